// What the window copies as Office Math, read back by the editor's own
// import. Each line of the project's corpora is written into the entry text
// box as a coloured equation, laid out and measured by the paragraph
// renderer, copied as the window copies it (the renderer's Office Math in
// the clipboard document), imported, loaded into the text box as the return
// to the editor loads it, and laid out twice: made an equation again with
// the varuzodivo switch off, and as it was loaded with the switch on, as a
// new equation reads it. It must come back drawn the same either way: the
// same texts and strokes painted at the same places and the same display
// text, blanks aside; and, where its linear text has one spelling only,
// with the same token tree and measures. Lines of another spelling are
// listed with the text they read back as and how they are drawn. A sentence
// of prose typed with the switch on comes back as the same words of text
// beside the same equations.

#include "jttest.h"
#include "../entry/entryfixture.h"
#include "../export_text/exportcorpus.h"
#include "../layout/layouttestsupport.h"
#include "formulacorpora.h"

#include "../shell/drawnruns.h"

#include "import/jtommltojtequation.h"
#include "paragraphs/jtaeequationstring.h"
#include "paragraphs/jtvaruzodivorenderer.h"
#include "shell/jtclipboarddocument.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextCursor>

namespace {

// How a line of another spelling is drawn when it comes back.
enum class Drawing {
    // Every text and stroke where it was.
    Alike,
    // The same texts, some of them elsewhere: the spelling moves them.
    SameTextsElsewhere,
    // The import reads a few characters as the ones word processors mean by
    // them, which draw otherwise.
    Otherwise,
};

// Lines written in a spelling that the import writes another way, with the
// text they read back as: the other spelling has another display text or
// token tree.
struct Respelling {
    QString readBack;
    const char* reason;
    Drawing drawing = Drawing::Alike;
};

const QHash<QString, Respelling>& respellings()
{
    const char* const inverse = "sin-1 reads back as sin^(-1), whose power stands a point off the inverse's";
    const char* const notation = "scientific notation reads back as a product with a power of ten";
    const char* const sum = "the sum sign reads back as sigma";
    const char* const arrow = "an arrow's argument reads back in brackets";
    const char* const rootOfColumn = "a root of a column (the comma after the root makes one) reads back with the "
                                     "column as its arguments";
    const char* const matrix = "a matrix reads back with the blanks the matrix wizard writes, which part its columns wider";
    static const QHash<QString, Respelling> lines = {
        { "2.5E3", { "2.5*10^(3)", notation } },
        { "6.02E23", { "6.02*10^(23)", notation } },
        { "sin-1 x", { "sin^(-1) x", inverse, Drawing::SameTextsElsewhere } },
        { "sin-1 x+cos-1 x=pi/2", { "sin^(-1) x+cos^(-1) x=(pi)/(2)", inverse, Drawing::SameTextsElsewhere } },
        { "acot x arcsec x arccosec x arccot x sin-1 x cos-1 x tan-1 x",
          { "acot x arcsec x arccosec x arccot x sin^(-1) x cos^(-1) x tan^(-1) x", inverse,
            Drawing::SameTextsElsewhere } },
        { "sum(k=1,n) k^2", { "sigma(k=1,n)k^(2) ", sum } },
        { "sum(i=1,n) i^2", { "sigma(i=1,n)i^(2) ", sum } },
        { "sum(k=1,n) 2k", { "sigma(k=1,n) 2k", sum } },
        { "a >= b <= c <> d != e =/ f =~ g -> h => i <=> j / k ~= l ~~ m -= n prop p",
          { "a >= b <= c <> d <> e <> f =~ g -> h => i <=> j / k =~ l ~~ m -= n prop p",
            "!= and =/ read back as <>, ~= as =~" } },
        { "tri ang inf perp $and $or element notelement notsubset propersubset subset tf pd nabla te fa dp es",
          { "tri ang inf perp $and $or element notelement notsubset propersubset subset tf pd nabla te fa \u00B7 es",
            "dp is copied as the middle dot, which Office Math also holds for the product sign of the middle-dot "
            "style: it reads back as that character, drawn narrower than the keyword's symbol",
            Drawing::SameTextsElsewhere } },
        { "CC ZZ RR QQ NN el -+ 30` o (0)(1)(2)(3)(4)(5)(6)(7)(8)(9) ck tk cr",
          { "CC ZZ RR QQ NN el -+ 30` o (0)(1)(2)(3)(4)(5)(6)(7)(8)(9) ck ck cr", "tk reads back as ck" } },
        { "-->v", { "-->(v)", arrow } },
        { "<--v", { "<--(v)", arrow } },
        { "<->v", { "<->(v)", arrow } },
        { "-->(-->yC", { "-->(-->(y)C)", arrow } },
        { "-->v + <--w + <->u", { "-->(v) + <--(w) + <->(u)", arrow } },
        { "lim(x->0+) 1/x", { "lim(x->0^(+)) (1)/(x)", "the sign of a one-sided limit reads back as a power" } },
        { "lim(x->0-, y->0+, z->1) f",
          { "lim(x->0^(-),y->0^(+),z->1) f", "the sign of a one-sided limit reads back as a power" } },
        { "[(1)&(2)  (3)&(4)]", { "[1,2  3,4  ]", matrix, Drawing::SameTextsElsewhere } },
        { "[(1)&(2)\u00A0(3)&(4)]", { "[1,2  3,4  ]", matrix, Drawing::SameTextsElsewhere } },
        { "[(5)&(6)!!(7)&(8)]", { "[5,6  7,8  ]", matrix, Drawing::SameTextsElsewhere } },
        { "[(a)&(b)&(c)  (d)&(e)]", { "[(a),(b),(c)  (d),(e)  ]", matrix, Drawing::SameTextsElsewhere } },
        { "[(a)&(b)&(c) (1000)&(2)&(x^2)]",
          { "[(a),(b),(c)  (1000),2,(x^(2))  ]", matrix, Drawing::SameTextsElsewhere } },
        { "{(x)&(-x) (x>=0)&(x<0)#", { "{(x),(-x)  (x>=0),(x<0)  #", matrix, Drawing::SameTextsElsewhere } },
        { "x<y & y>z",
          { "x<y , y>z", "an ampersand between blanks is a column of blank cells, which read back parted by a comma" } },
        { ExportCorpus::alphanumerics(),
          { ExportCorpus::alphanumerics().replace(QChar(0x210E), QLatin1Char('h')),
            "the italic small h, which word processors write for an italic h, reads back as h", Drawing::Otherwise } },
        { "\u210F \u03BF \u0391 \u2603 \u00E9 \u00DF \u2227 \u00AC \u2194 \u2190 \u2212 \u00D7",
          { "\u210F \u03BF \u0391 \u2603 \u00E9 \u00DF \u2227 \u00AC \u2194 \u2190 \u2212 *",
            "a typed times sign reads back as the product operator, drawn with its spacing",
            Drawing::SameTextsElsewhere } },
        { "(x\\1)", { "x\\(1)", "brackets round an indexed variable are an invisible group, which reads back as none" } },
        { "(a+b)^(a\\(n))/2", { "(a+b)^((a\\(n))/(2))", "a fraction in a power reads back in brackets" } },
        { "int(sr(x),(a+b)) x dx", { "int(sr(x,(a+b)))x  dx", rootOfColumn } },
        { "sigma(sr(x),5P2) f(x)", { "sigma((sr(x,5))P2)f(x) ", rootOfColumn } },
        { "5P2,", { "5P(2,)", "a column as a permutation's size reads back in brackets" } },
        { "x#", { "x\"#\"", "a closing mark without its bracket is drawn as its character, which Office Math text "
                              "means and the import quotes" } },
    };
    return lines;
}

// Sentences whose equations read back in another spelling, with the reason;
// their texts come back as they were.
const QHash<QString, const char*>& respelledSentences()
{
    static const QHash<QString, const char*> sentences = {};
    return sentences;
}

// The whole text of the box made one coloured equation, as the Equation
// button underlines it; the box's HTML.
QString equationHtml(QTextEdit* box)
{
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontUnderline(true);
    format.setForeground(QColor(0xC0, 0, 0));
    cursor.mergeCharFormat(format);
    return box->toHtml();
}

// The paragraph renderer of an equation widget after its paint, with the
// varuzodivo switch in the given state.
struct LaidOut {
    JTVaruZodivoRenderer renderer;

    LaidOut(const QString& html, bool varuzodivo)
    {
        renderer.set(html, JTEOptions(EP_JTEQUATION5), varuzodivo);
        LayoutTest::RecordingDevice device;
        QPainter painter(&device);
        renderer.size(&painter);
        renderer.drawText(&painter, 0, 0, 0x21, 0.0, false);
        // Where each text and stroke is drawn: a sign drawn without its
        // spacing moves what follows it, a stroke of another mark is
        // another line.
        const auto point = [](QPointF p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };
        for (const LayoutTest::DrawnText& text : qAsConst(device.engine.texts)) {
            if (!text.text.trimmed().isEmpty()) {
                texts << text.text;
                drawn << text.text + QStringLiteral(" at ") + point(text.position);
            }
        }
        for (const QLineF& line : qAsConst(device.engine.lines))
            drawn << QStringLiteral("line ") + point(line.p1()) + QStringLiteral(" to ") + point(line.p2());
        for (const QPolygonF& polygon : qAsConst(device.engine.polygons)) {
            QStringList corners;
            for (const QPointF& corner : polygon)
                corners << point(corner);
            drawn << QStringLiteral("polygon ") + corners.join(QLatin1Char(' '));
        }
    }

    // The equation of the only line, or null.
    const JTEquation6* equation() const
    {
        const auto& lines = renderer.lines();
        if (lines.size() != 1 || lines.front().runs().size() != 1)
            return nullptr;
        const auto* run = dynamic_cast<const JTAEEquationString*>(lines.front().runs().front().get());
        return run ? &run->equation() : nullptr;
    }

    QString display() const { return equation()->GetDisplayString(false, false).remove(QLatin1Char(' ')); }

    // The token dump, measures included.
    QString tree() const
    {
        QString dump;
        equation()->root.Report(dump, QString());
        return dump;
    }

    // The texts painted, in order; the same with their places, and the
    // strokes.
    QStringList texts;
    QStringList drawn;
};

} // namespace

class TestOfficeMathRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void copiedEquationComesBack_data();
    void copiedEquationComesBack();
    void copiedSentenceComesBack_data();
    void copiedSentenceComesBack();
    void quotesBesideMarkedEquationsComeBack_data();
    void quotesBesideMarkedEquationsComeBack();
};

void TestOfficeMathRoundTrip::copiedEquationComesBack_data()
{
    QTest::addColumn<QString>("text");
    for (const QString& line : FormulaCorpora::all())
        QTest::newRow(qPrintable(line)) << line;
}

void TestOfficeMathRoundTrip::copiedEquationComesBack()
{
    QFETCH(QString, text);
    EntryFixture entry;
    QTextCursor(entry.box()->document()).insertText(text);
    const LaidOut copied(equationHtml(entry.box()), false);
    QVERIFY(copied.equation());

    JTOMMLToJTEquation importer;
    const QString back = importer.convert(JTClipboardDocument::officeMathHtml(copied.renderer.getOMML()));
    const auto respelling = respellings().constFind(text);
    const Drawing drawing = respelling == respellings().cend() ? Drawing::Alike : respelling->drawing;
    const bool comparesPlaces = drawing == Drawing::Alike;
    const QStringList expected = comparesPlaces ? copied.drawn : copied.texts;
    if (respelling != respellings().cend())
        QVERIFY2(back == respelling->readBack, qPrintable(back + QStringLiteral(" (") + respelling->reason + ')'));

    QStringList drawnOff;
    for (const bool varuzodivo : { false, true }) {
        entry.bar->ui.varuzodivo->setChecked(varuzodivo);
        entry.bar->setJTFormattedText(back, importer.formats());
        const LaidOut imported(varuzodivo ? entry.box()->toHtml() : equationHtml(entry.box()), varuzodivo);
        const QString readBack =
            QStringLiteral("switch %1: read back as %2").arg(varuzodivo ? "on" : "off", back);
        QVERIFY2(imported.equation(), qPrintable(readBack));
        if (varuzodivo)
            QVERIFY2(imported.drawn == drawnOff,
                     qPrintable(readBack + QStringLiteral(": draws ") + imported.drawn.join(QLatin1Char('|'))
                                + QStringLiteral(" for ") + drawnOff.join(QLatin1Char('|'))));
        else
            drawnOff = imported.drawn;
        const QStringList drawn = comparesPlaces ? imported.drawn : imported.texts;
        QVERIFY2(drawing == Drawing::Otherwise || drawn == expected,
                 qPrintable(readBack + QStringLiteral(": draws ") + drawn.join(QLatin1Char('|'))
                            + QStringLiteral(" for ") + expected.join(QLatin1Char('|'))));
        if (respelling != respellings().cend())
            continue;
        QVERIFY2(imported.display() == copied.display(),
                 qPrintable(readBack + QStringLiteral(": displays ") + imported.display()));
        QVERIFY2(imported.tree() == copied.tree(), qPrintable(readBack + QStringLiteral("\n") + imported.tree()));
    }
}

void TestOfficeMathRoundTrip::copiedSentenceComesBack_data()
{
    QTest::addColumn<QString>("sentence");
    for (const QString& sentence : ExportCorpus::proseSentences())
        QTest::newRow(qPrintable(sentence)) << sentence;
}

// The sentence's runs drawn (see drawnRuns), pasted with the switch in
// either state, are those typed; a sentence whose equations read back in
// another spelling keeps its texts.
void TestOfficeMathRoundTrip::copiedSentenceComesBack()
{
    QFETCH(QString, sentence);
    const JTEOptions options(EP_JTEQUATION5);
    const auto textsOf = [](const QStringList& runs) {
        return runs.filter(QRegularExpression(QStringLiteral("^text:")));
    };
    EntryFixture entry;
    entry.bar->ui.varuzodivo->setChecked(true);
    QTextCursor(entry.box()->document()).insertText(sentence);
    const QString typed = entry.box()->toHtml();
    const LaidOut copied(typed, true);
    const QStringList expected = drawnRuns(typed, options, true);
    const bool respelled = respelledSentences().contains(sentence);

    JTOMMLToJTEquation importer;
    const QString back = importer.convert(JTClipboardDocument::officeMathHtml(copied.renderer.getOMML()));
    for (const bool varuzodivo : { true, false }) {
        entry.bar->ui.varuzodivo->setChecked(varuzodivo);
        entry.bar->setJTFormattedText(back, importer.formats());
        const QStringList drawn = drawnRuns(entry.box()->toHtml(), options, varuzodivo);
        QVERIFY2(respelled ? textsOf(drawn) == textsOf(expected) : drawn == expected,
                 qPrintable(QStringLiteral("switch %1: read back as %2: draws %3 for %4")
                                .arg(varuzodivo ? "on" : "off", back, drawn.join(QLatin1String(" | ")),
                                     expected.join(QLatin1String(" | ")))));
    }
}

void TestOfficeMathRoundTrip::quotesBesideMarkedEquationsComeBack_data()
{
    // The pieces typed in turn: those after "=" marked as equations.
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("quote before an equation") << QStringList{"\"", "=a+b", "\" is a sum."};
    QTest::newRow("quotes between equations") << QStringList{"Type ", "=x", "\"", "=y", "\" z"};
    QTest::newRow("single quotes round an equation, double ones after it")
        << QStringList{"So '", "=a<b", "' holds, \"c\" too."};
    QTest::newRow("double and single quotes in prose")
        << QStringList{"She wrote \"y=2x\" and then 'y=3x' on the sheet."};
}

// Quotes the user typed beside equations the user marked, or in prose, are
// drawn, and come back from the Office Math copy where they stood, with the
// switch on and off.
void TestOfficeMathRoundTrip::quotesBesideMarkedEquationsComeBack()
{
    QFETCH(QStringList, pieces);
    const JTEOptions options(EP_JTEQUATION5);
    for (const bool varuzodivo : {true, false}) {
        EntryFixture entry;
        entry.bar->ui.varuzodivo->setChecked(varuzodivo);
        QTextCursor cursor(entry.box()->document());
        QTextCharFormat marked;
        marked.setFontUnderline(true);
        QString quotes;
        for (const QString& piece : qAsConst(pieces)) {
            const bool equation = piece.startsWith(QLatin1Char('='));
            cursor.insertText(equation ? piece.mid(1) : piece, equation ? marked : QTextCharFormat());
            if (!equation)
                quotes += QString(piece).remove(QRegularExpression(QStringLiteral("[^\"']")));
        }
        const QString typed = entry.box()->toHtml();
        const QStringList expected = drawnRuns(typed, options, varuzodivo);
        QCOMPARE(expected.filter(QStringLiteral("text:"))
                     .join(QString())
                     .remove(QRegularExpression(QStringLiteral("[^\"']"))),
                 quotes);

        const LaidOut copied(typed, varuzodivo);
        JTOMMLToJTEquation importer;
        const QString back = importer.convert(JTClipboardDocument::officeMathHtml(copied.renderer.getOMML()));
        entry.bar->setJTFormattedText(back, importer.formats());
        const QStringList drawn = drawnRuns(entry.box()->toHtml(), options, varuzodivo);
        QVERIFY2(drawn == expected,
                 qPrintable(QStringLiteral("switch %1: read back as %2: draws %3 for %4")
                                .arg(varuzodivo ? "on" : "off", back, drawn.join(QLatin1String(" | ")),
                                     expected.join(QLatin1String(" | ")))));
    }
}

JT_TEST_MAIN(TestOfficeMathRoundTrip)
#include "tst_officemathroundtrip.moc"
