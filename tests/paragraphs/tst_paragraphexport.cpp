// The export strings of a paragraph: how the renderer joins its lines and
// each line its runs for the clipboard, and the text run's own forms in each
// notation.

#include "jttest.h"
#include "../layout/layouttestsupport.h"
#include "textboxfixture.h"

#include "export_text/jtelibreofficewriter.h"
#include "paragraphs/jtaeequationstring.h"
#include "paragraphs/jtvaruzodivorenderer.h"

using namespace LayoutTest;
using namespace ParagraphTest;

namespace {

// A renderer set from the HTML and measured, as a paint leaves it.
struct Measured {
    JTVaruZodivoRenderer renderer;
    explicit Measured(const QString& html, const JTEOptions& options = JTEOptions(EP_JTEQUATION5),
                      bool varuzodivo = false)
    {
        renderer.set(html, options, varuzodivo);
        QImage image = blankImage(QSize(400, 200));
        QPainter painter;
        JTEPaintSetup::begin(&painter, &image);
        renderer.size(&painter);
    }
    JTEquation6& equation(int line, int run) const
    {
        return dynamic_cast<JTAEEquationString&>(*renderer.lines().at(line).runs().at(run)).equation();
    }
};

QTextCharFormat styled(const QString& family, double size, bool bold, bool italic, const QColor& colour)
{
    QTextCharFormat format;
    format.setFontFamily(family);
    format.setFontPointSize(size);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setForeground(colour);
    return format;
}

// The Office Math of a lone text run in black 12 pt Times New Roman at the
// default zoom of 1.5 (18 pt in the text box), around the run's text.
QString plainTextRun(const QString& text)
{
    return QStringLiteral("<span style='font-size:12pt;line-height:107%;font-family:\"Times New Roman\";'>"
                          "<m:r><m:rPr><m:nor/></m:rPr><m:t>")
           + text + QStringLiteral("</m:t></m:r></span>");
}

// The entry text box's HTML of unformatted prose.
QString prose(const char* text)
{
    return TextBox().prose(QString::fromUtf8(text)).html();
}

// The characters the renderer draws, one run after another (each bracket
// and mark a character of the text's size).
QString drawnCharacters(JTVaruZodivoRenderer& renderer)
{
    RecordingDevice device;
    QPainter painter(&device);
    renderer.drawText(&painter, 0, 0, 0x21, 0.0, false);
    QString drawn;
    for (const DrawnText& text : qAsConst(device.engine.texts))
        drawn += text.text;
    return drawn;
}

// What the renderer of a sentence of prose gives otherwise than the
// sentence: its flat text, the characters it draws, and its LaTeX in both
// forms, which is to be latex; empty where all agree.
QString unlikeTheSentence(JTVaruZodivoRenderer& renderer, const QString& prose, const QString& latex)
{
    const QString drawn = drawnCharacters(renderer);
    const QString copies[] = {renderer.getFlatEquationText(), drawn, renderer.getLatex(), renderer.getMoodle()};
    const QString expected[] = {prose, prose, "\\begin{equation}" + latex + "\\end{equation}", "$$ " + latex + " $$"};
    for (int i = 0; i < 4; ++i) {
        if (copies[i] != expected[i])
            return copies[i] + " where " + expected[i] + " was expected";
    }
    return QString();
}

// The first of the texts that a copy of the renderer with text (LibreOffice,
// MathML, Office Math) does not carry as a text run, with that copy; empty
// where every copy carries every text.
QString missingTextRun(const JTVaruZodivoRenderer& renderer, const QStringList& texts)
{
    const QString libreOffice = renderer.getLibreOffice();
    const QString mathML = renderer.getMathML();
    const QString omml = renderer.getOMML();
    for (const QString& text : texts) {
        if (!libreOffice.contains(JTELibreOfficeWriter::text(text)))
            return text + " in " + libreOffice;
        // MathML keeps a text's last blank as a no-break space.
        QString kept = text;
        if (kept.endsWith(QLatin1Char(' ')))
            kept.back() = QChar(QChar::Nbsp);
        if (!mathML.contains("<mml:mtext>" + kept + "</mml:mtext>"))
            return text + " in " + mathML;
        if (!omml.contains("<m:t>" + text + "</m:t>"))
            return text + " in " + omml;
    }
    return QString();
}

} // namespace

class TestParagraphExport : public QObject
{
    Q_OBJECT

private slots:
    void emptyRenderer();
    void oneEquationLine();
    void twoLines();
    void mathMLLines_data();
    void mathMLLines();
    void textRunOfficeMath_data();
    void textRunOfficeMath();
    void textRunMathML_data();
    void textRunMathML();
    void flatText();
    void latex();
    void latexLines_data();
    void latexLines();
    void moodleReadsMathrm();
    void textRunLatexIsEscaped();
    void textRunCharacters_data();
    void textRunCharacters();
    void quoteAfterAnEquation_data();
    void quoteAfterAnEquation();
    void libreOffice_data();
    void libreOffice();
    void type_data();
    void type();
    void proseCopies_data();
    void proseCopies();
    void proseBrackets_data();
    void proseBrackets();
    void proseWordsInBrackets_data();
    void proseWordsInBrackets();
};

void TestParagraphExport::emptyRenderer()
{
    const JTVaruZodivoRenderer renderer;
    QCOMPARE(renderer.getOMML(), QStringLiteral("<m:oMathPara></m:oMathPara><tarvik>"));
    QCOMPARE(renderer.getMathML(), QString());
    QCOMPARE(renderer.getFlatEquationText(), QString());
    QCOMPARE(renderer.getLibreOffice(), QString());
    QCOMPARE(int(renderer.type()), int(AE_MULTILINE));
}

void TestParagraphExport::oneEquationLine()
{
    const Measured measured(TextBox().equation("x^2+1").html());
    const JTEquation6& equation = measured.equation(0, 0);
    QVERIFY(!equation.GetMathML().isEmpty());
    QCOMPARE(measured.renderer.getOMML(), QStringLiteral("<m:oMathPara><m:oMath>") + equation.GetOMML(1.5)
                                              + QStringLiteral("</m:oMath></m:oMathPara><tarvik>"));
    QCOMPARE(measured.renderer.getMathML(), equation.GetMathML());
}

void TestParagraphExport::twoLines()
{
    const Measured measured(TextBox().equation("a=1").paragraph().text("so ").equation("b=2").html());
    const QString first = measured.equation(0, 0).GetOMML(1.5);
    const QString second = plainTextRun(QStringLiteral("so ")) + measured.equation(1, 1).GetOMML(1.5);
    QCOMPARE(measured.renderer.getOMML(), QStringLiteral("<m:oMathPara><m:oMath>") + first
                                              + QStringLiteral("<m:r><br></m:r></m:oMath><m:oMath>") + second
                                              + QStringLiteral("</m:oMath></m:oMathPara><tarvik>"));
    const QString cell = QStringLiteral("<mml:mtd columnalign=\"left\" style=\"text-align:-webkit-left\">");
    QCOMPARE(measured.renderer.getMathML(),
             "<mml:mtable><mml:mtr>" + cell + measured.equation(0, 0).GetMathML() + "</mml:mtd></mml:mtr><mml:mtr>"
                 + cell + "<mml:mtext>so\u00A0</mml:mtext>" + measured.equation(1, 1).GetMathML()
                 + "</mml:mtd></mml:mtr></mml:mtable>");
}

// Several lines are the rows of a table, each cell aligned for MathML 3
// readers and for browsers; where the display lines the equals signs up, a
// left-aligned line with a relation is parted before it into two columns.
void TestParagraphExport::mathMLLines_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("alignEquals");
    QTest::addColumn<QString>("expected");

    auto cell = [](const QString& side, const QString& inner, const QString& attributes = QString(),
                   const QString& style = QString()) {
        return "<mml:mtd columnalign=\"" + side + "\"" + attributes + " style=\"text-align:-webkit-" + side + style
               + "\">" + inner + "</mml:mtd>";
    };
    auto line = [&](const QString& side, const QString& inner) {
        return "<mml:mtr>" + cell(side, "<mml:mrow>" + inner + "</mml:mrow>") + "</mml:mtr>";
    };
    auto spanning = [&](const QString& side, const QString& inner) {
        return "<mml:mtr>" + cell(side, inner, " columnspan=\"2\"") + "</mml:mtr>";
    };
    auto parted = [&](const QString& before, const QString& after) {
        return "<mml:mtr>" + cell("right", "<mml:mrow>" + before + "</mml:mrow>", QString(), ";padding-right:0")
               + cell("left", after, QString(), ";padding-left:0") + "</mml:mtr>";
    };
    const QString aligned = QStringLiteral("<mml:mtable columnspacing=\"0\">");
    const QString x = QStringLiteral("<mml:mi>x</mml:mi>");
    const QString y = QStringLiteral("<mml:mi>y</mml:mi>");
    const QString one = QStringLiteral("<mml:mn>1</mml:mn>");
    const QString two = QStringLiteral("<mml:mn>2</mml:mn>");
    const QString equals = QStringLiteral("<mml:mo>=</mml:mo>");
    const QString plus = QStringLiteral("<mml:mo>+</mml:mo>");
    QTest::newRow("one line stays a row")
        << TextBox().equation("x").html() << false << "<mml:mrow>" + x + "</mml:mrow>";
    QTest::newRow("three lines, three table rows")
        << TextBox().equation("x").paragraph().equation("2").paragraph().equation("x").html() << false
        << "<mml:mtable>" + line("left", x) + line("left", two) + line("left", x) + "</mml:mtable>";
    QTest::newRow("each row aligned as its line")
        << TextBox().equation("x").paragraph(Qt::AlignRight).equation("2").paragraph(Qt::AlignHCenter)
               .equation("x").html()
        << false << "<mml:mtable>" + line("left", x) + line("right", two) + line("center", x) + "</mml:mtable>";
    QTest::newRow("lines parted at their relations")
        << TextBox().equation("x+1=2").paragraph().equation("x=1").html() << true
        << aligned + parted(x + plus + one, "<mml:mrow>" + equals + two + "</mml:mrow>")
               + parted(x, "<mml:mrow>" + equals + one + "</mml:mrow>") + "</mml:mtable>";
    QTest::newRow("a line that continues the one above has an empty left side")
        << TextBox().equation("x=1").paragraph().equation("=2").html() << true
        << aligned + parted(x, "<mml:mrow>" + equals + one + "</mml:mrow>")
               + parted("", "<mml:mrow>" + equals + two + "</mml:mrow>") + "</mml:mtable>";
    QTest::newRow("text after the aligned equation stays on the right side")
        << TextBox().equation("x=1").text(" so").paragraph().equation("y=2").html() << true
        << aligned + parted(x, "<mml:mrow>" + equals + one + "</mml:mrow><mml:mtext> so</mml:mtext>")
               + parted(y, "<mml:mrow>" + equals + two + "</mml:mrow>") + "</mml:mtable>";
    QTest::newRow("lines without a relation, beginning with text or not left-aligned span both columns")
        << TextBox().equation("x=1").paragraph().equation("x").paragraph().text("so ").equation("y=2")
               .paragraph(Qt::AlignRight).equation("y=1").html()
        << true
        << aligned + parted(x, "<mml:mrow>" + equals + one + "</mml:mrow>")
               + spanning("left", "<mml:mrow>" + x + "</mml:mrow>")
               + spanning("left", "<mml:mtext>so\u00A0</mml:mtext><mml:mrow>" + y + equals + two + "</mml:mrow>")
               + spanning("right", "<mml:mrow>" + y + equals + one + "</mml:mrow>") + "</mml:mtable>";
    QTest::newRow("one aligned line is no alignment")
        << TextBox().equation("x=1").paragraph().text("so ").equation("y=2").html() << true
        << "<mml:mtable>" + line("left", x + equals + one) + "<mml:mtr>"
               + cell("left", "<mml:mtext>so\u00A0</mml:mtext><mml:mrow>" + y + equals + two + "</mml:mrow>")
               + "</mml:mtr></mml:mtable>";
}

void TestParagraphExport::mathMLLines()
{
    QFETCH(QString, html);
    QFETCH(bool, alignEquals);
    QFETCH(QString, expected);
    JTEOptions options(EP_JTEQUATION5);
    options.AlignEquals = alignEquals;
    const Measured measured(html, options);
    QCOMPARE(measured.renderer.getMathML(), expected);
}

void TestParagraphExport::textRunOfficeMath_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bold italic red 18 pt Cambria")
        << TextBox().text("hi", styled("Cambria", 18, true, true, Qt::red)).html()
        << QStringLiteral("<b><i><span style='font-size:12pt;line-height:107%;font-family:\"Cambria\";"
                          "color:#ff0000;'><m:r><m:rPr><m:nor/></m:rPr><m:t>hi</m:t></m:r></span></i></b>");
    QTest::newRow("three blanks") << TextBox().text("a   b").html()
                                  << plainTextRun(QStringLiteral("a &nbsp; b"));
    QTest::newRow("markup characters escaped before the blanks")
        << TextBox().text("a<b  &c").html() << plainTextRun(QStringLiteral("a&lt;b &nbsp;&amp;c"));
    QTest::newRow("size with a fraction")
        << TextBox().text("t", styled("Times New Roman", 16, false, false, Qt::black)).html()
        << QStringLiteral("<span style='font-size:10.666667pt;line-height:107%;font-family:\"Times New Roman\";'>"
                          "<m:r><m:rPr><m:nor/></m:rPr><m:t>t</m:t></m:r></span>");
}

void TestParagraphExport::textRunOfficeMath()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    // CSS sizes take "." in every locale.
    for (const QString& locale : JTTest::testLocales()) {
        const JTTest::ScopedLocale scoped(locale);
        const Measured measured(html);
        QCOMPARE(measured.renderer.getOMML(), QStringLiteral("<m:oMathPara><m:oMath>") + expected
                                                  + QStringLiteral("</m:oMath></m:oMathPara><tarvik>"));
    }
}

void TestParagraphExport::textRunMathML_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trailing blank") << "a b " << QStringLiteral("<mml:mtext>a b\u00A0</mml:mtext>");
    QTest::newRow("leading blank stays") << " a" << QStringLiteral("<mml:mtext> a</mml:mtext>");
    QTest::newRow("escaped") << "x<y & z" << QStringLiteral("<mml:mtext>x&lt;y &amp; z</mml:mtext>");
}

void TestParagraphExport::textRunMathML()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const Measured measured(TextBox().text(text).html());
    QCOMPARE(measured.renderer.getMathML(), expected);
}

void TestParagraphExport::flatText()
{
    const Measured measured(TextBox().text("if ").equation("x=1").paragraph().equation("y=2").html());
    QCOMPARE(measured.renderer.getFlatEquationText(), QStringLiteral("if x=1y=2"));
}

void TestParagraphExport::latex()
{
    const JTVaruZodivoRenderer empty;
    QCOMPARE(empty.getLatex(), QStringLiteral("\\begin{equation}\\end{equation}"));
    QCOMPARE(empty.getMoodle(), QStringLiteral("$$  $$"));

    const Measured oneLine(TextBox().text("if ").equation("x=1").html());
    const QString equation = oneLine.equation(0, 1).GetLatex();
    QVERIFY(!equation.isEmpty());
    QCOMPARE(oneLine.renderer.getLatex(),
             QStringLiteral("\\begin{equation}\\text{if }") + equation + QStringLiteral("\\end{equation}"));
    QCOMPARE(oneLine.renderer.getMoodle(), QStringLiteral("$$ \\text{if }") + equation + QStringLiteral(" $$"));

}

// Several lines are the rows of an environment inside the outer form, so
// that LaTeX shows them as lines; where the display aligns the equals signs
// the rows are aligned at the same relations.
void TestParagraphExport::latexLines_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("alignEquals");
    QTest::addColumn<QString>("lines");

    const QString solving = TextBox().equation("2x+3=7").paragraph().equation("2x=4").paragraph().equation("x=2").html();
    QTest::newRow("lines one under another") << solving << false
                                             << "\\begin{gathered}2{x}+3=7 \\\\ 2{x}=4 \\\\ {x}=2\\end{gathered}";
    QTest::newRow("aligned at the equals signs")
        << solving << true << "\\begin{aligned}2{x}+3&=7 \\\\ 2{x}&=4 \\\\ {x}&=2\\end{aligned}";
    QTest::newRow("a line that continues the one above")
        << TextBox().equation("(a+b)^2=a^2+2ab+b^2").paragraph().equation("=c").html() << true
        << "\\begin{aligned}{{\\left({a}+{b} \\right)}^{2}}&={a}^{2}+2{a}{b}+{b}^{2} \\\\ &={c}\\end{aligned}";
    QTest::newRow("a line without a relation and one beginning with text")
        << TextBox().equation("y<3").paragraph().equation("x").paragraph().text("so ").equation("z=1").html() << true
        << "\\begin{aligned}{y}&<3 \\\\ {x} \\\\ \\text{so }{z}=1\\end{aligned}";
    QTest::newRow("one aligned line is no alignment")
        << TextBox().equation("a=1").paragraph().text("so ").equation("b=2").html() << true
        << "\\begin{gathered}{a}=1 \\\\ \\text{so }{b}=2\\end{gathered}";
    QTest::newRow("a single line stays as it is") << TextBox().equation("x=2").html() << true << "{x}=2";
}

void TestParagraphExport::latexLines()
{
    QFETCH(QString, html);
    QFETCH(bool, alignEquals);
    QFETCH(QString, lines);
    JTEOptions options(EP_JTEQUATION5);
    options.AlignEquals = alignEquals;
    const Measured measured(html, options);
    QCOMPARE(measured.renderer.getLatex(), "\\begin{equation}" + lines + "\\end{equation}");
    QCOMPARE(measured.renderer.getMoodle(), "$$ " + lines + " $$");
}

// The Moodle form writes every "\operatorname" of the equations as
// "\mathrm"; text typed by the user is escaped, so it has none.
void TestParagraphExport::moodleReadsMathrm()
{
    const Measured measured(TextBox().text("\\operatorname ").equation("sinh x").html());
    const QString latex = measured.equation(0, 1).GetLatex();
    QVERIFY(latex.contains(QStringLiteral("\\operatorname")));
    QCOMPARE(measured.renderer.getMoodle(), QStringLiteral("$$ \\text{$\\backslash{}$operatorname }")
                                                + QString(latex).replace(QStringLiteral("\\operatorname"),
                                                                         QStringLiteral("\\mathrm"))
                                                + QStringLiteral(" $$"));
}

void TestParagraphExport::textRunLatexIsEscaped()
{
    const Measured measured(TextBox().text("50% of $x_1 & {a}").html());
    QCOMPARE(measured.renderer.getLatex(),
             QStringLiteral("\\begin{equation}\\text{50$\\%$ of \\$x$\\_$1 $\\&$ \\{a\\}}\\end{equation}"));
    // Characters the text font has no glyph for are set in math or named.
    const Measured signs(TextBox().text(QString::fromUtf8("café → ☃")).html());
    QCOMPARE(signs.renderer.getLatex(),
             QString::fromUtf8("\\begin{equation}\\text{café $\\to$ [U+2603]}\\end{equation}"));
}

// Characters of prose in a form that pdflatex sets: dashes and quotation
// marks are the text font's ligatures in the LaTeX copy and the characters
// themselves in the Moodle copy, which MathJax draws; a zero-width space
// that a converter wrote is nothing, a letter and a combining mark are the
// letter they make or the accent over it.
void TestParagraphExport::textRunCharacters_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("varuzodivo");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("moodle");

    QTest::newRow("dash between days") << prose("Open Mon\u2013Fri, \u201Call day\u201D.") << true
                                       << "\\text{Open Mon--Fri, ``all day''.}"
                                       << QString::fromUtf8("\\text{Open Mon\u2013Fri, \u201Call day\u201D.}");
    QTest::newRow("single quotation marks and an apostrophe")
        << prose("He said \u2018no\u2019 and didn\u2019t.") << true << "\\text{He said `no' and didn't.}"
        << QString::fromUtf8("\\text{He said \u2018no\u2019 and didn\u2019t.}");
    QTest::newRow("dash between numbers, drawn as an equation") << prose("the 1990\u20132000 range") << true
                                                                << "\\text{the }1990\\text{--}2000~\\text{range}"
                                                                << QString::fromUtf8("\\text{the }1990\\text{\u2013}2000~\\text{range}");
    QTest::newRow("zero-width space and a decomposed accent")
        << TextBox().text(QString::fromUtf8("cafe\u0301\u200B au lait")).html() << false
        << QString::fromUtf8("\\text{caf\u00E9 au lait}") << QString::fromUtf8("\\text{caf\u00E9 au lait}");
    // pdflatex's text font sets a straight double quote as a closing one,
    // and MathJax draws it so: each is the opening or the closing quotation
    // mark by its place in the line, after the equation before it too.
    QTest::newRow("straight double quotes in prose")
        << prose("He said \"yes\" (or \"no\") to x=1.") << true
        << "\\text{He said ``yes'' (or ``no'') to }{x}=1\\text{.}"
        << QString::fromUtf8("\\text{He said \u201Cyes\u201D (or \u201Cno\u201D) to }{x}=1\\text{.}");
    QTest::newRow("straight double quotes in text")
        << TextBox().text("\"a\" and \"b\"").html() << false << "\\text{``a'' and ``b''}"
        << QString::fromUtf8("\\text{\u201Ca\u201D and \u201Cb\u201D}");
    QTest::newRow("a quote after an equation that begins the line")
        << TextBox().equation("x=2").text("\" on the board.").html() << false << "{x}=2\\text{'' on the board.}"
        << QString::fromUtf8("{x}=2\\text{\u201D on the board.}");
    const QString quotedEquation = QStringLiteral("\\text{He wrote ``}{x}=2\\text{'' on the board.}");
    const QString quotedEquationMoodle = QString::fromUtf8("\\text{He wrote \u201C}{x}=2\\text{\u201D on the board.}");
    for (const bool varuzodivo : {true, false}) {
        const char* state = varuzodivo ? "on" : "off";
        QTest::addRow("quotes around a marked equation, varuzodivo %s", state)
            << TextBox().text("He wrote \"").equation("x=2").text("\" on the board.").html() << varuzodivo
            << quotedEquation << quotedEquationMoodle;
        // Typed, the quoted words are prose.
        QTest::addRow("quotes around a formula typed in prose, varuzodivo %s", state)
            << prose("He wrote \"x=2\" on the board.") << varuzodivo << "\\text{He wrote ``x=2'' on the board.}"
            << QString::fromUtf8("\\text{He wrote \u201Cx=2\u201D on the board.}");
    }
    // A straight single quote opens by its place, and closes (or is an
    // apostrophe) elsewhere; double quotes pair as typed, between equations
    // the user marked too.
    for (const bool varuzodivo : {true, false}) {
        const char* state = varuzodivo ? "on" : "off";
        QTest::addRow("straight single quotes, varuzodivo %s", state)
            << prose("We call it 'the gap', don't we?") << varuzodivo << "\\text{We call it `the gap', don't we?}"
            << QString::fromUtf8("\\text{We call it \u2018the gap', don't we?}");
        QTest::addRow("single quotes round a marked equation, varuzodivo %s", state)
            << TextBox().text("So '").equation("a<b").text("' holds, \"c\" too.").html() << varuzodivo
            << "\\text{So `}{a}<{b}\\text{' holds, ``c'' too.}"
            << QString::fromUtf8("\\text{So \u2018}{a}<{b}\\text{' holds, \u201Cc\u201D too.}");
    }
    QTest::newRow("single quotes round a formula typed in prose")
        << prose("She wrote \"y=2x\" and then 'y=3x' on the sheet.") << true
        << "\\text{She wrote ``y=2x'' and then `}{y}=3{x}\\text{' on the sheet.}"
        << QString::fromUtf8("\\text{She wrote \u201Cy=2x\u201D and then \u2018}{y}=3{x}\\text{' on the sheet.}");
    QTest::newRow("combining tilde over a letter") << TextBox().text(QString::fromUtf8("x\u0303 is near")).html()
                                                   << false << "\\text{$\\tilde{\\text{x}}$ is near}"
                                                   << "\\text{$\\tilde{\\text{x}}$ is near}";
}

void TestParagraphExport::textRunCharacters()
{
    QFETCH(QString, html);
    QFETCH(bool, varuzodivo);
    QFETCH(QString, latex);
    QFETCH(QString, moodle);
    const Measured measured(html, JTEOptions(EP_JTEQUATION5), varuzodivo);
    QCOMPARE(measured.renderer.getLatex(), "\\begin{equation}" + latex + "\\end{equation}");
    QCOMPARE(measured.renderer.getMoodle(), "$$ " + moodle + " $$");
}

// A straight quote right after an equation closes a quotation that began
// before it: it opens no quoted text of the notation, so it is text beside
// the equation, drawn and copied in every notation, and the quotation
// after it is one of its own. So it reads with the switch on as with the
// switch off; quotes that pair inside a formula stay its quoted text.
void TestParagraphExport::quoteAfterAnEquation_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("varuzodivo");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("moodle");
    // The text runs, as every notation with text carries them.
    QTest::addColumn<QStringList>("texts");
    // What the display draws, blanks aside.
    QTest::addColumn<QString>("shown");

    const QString onTheBoard = QStringLiteral("\" on \"the\" board.");
    const QString latexOnTheBoard = QStringLiteral("{x}=2\\text{'' on ``the'' board.}");
    const QString moodleOnTheBoard = QString::fromUtf8("{x}=2\\text{\u201D on \u201Cthe\u201D board.}");
    for (const bool varuzodivo : {true, false}) {
        const char* state = varuzodivo ? "on" : "off";
        QTest::addRow("marked equation before a quote, varuzodivo %s", state)
            << TextBox().equation("x=2").text("\" on the board.").html() << varuzodivo
            << "{x}=2\\text{'' on the board.}" << QString::fromUtf8("{x}=2\\text{\u201D on the board.}")
            << QStringList{"\" on the board."} << "x=2\"ontheboard.";
        QTest::addRow("marked equation before a quote and a quoted word, varuzodivo %s", state)
            << TextBox().equation("x=2").text(onTheBoard).html() << varuzodivo << latexOnTheBoard
            << moodleOnTheBoard << QStringList{onTheBoard} << "x=2\"on\"the\"board.";
        QTest::addRow("marked equation before a quote and a full stop, varuzodivo %s", state)
            << TextBox().equation("x=2").text("\".").html() << varuzodivo << "{x}=2\\text{''.}"
            << QString::fromUtf8("{x}=2\\text{\u201D.}") << QStringList{"\"."} << "x=2\".";
    }
    // Quotes between two marked equations pair as typed: the one after the
    // first equation opens.
    QTest::newRow("quotes between marked equations, varuzodivo on")
        << TextBox().text("Type ").equation("x").text("\"").equation("y").text("\" z").html() << true
        << "\\text{Type }{x}\\text{``}{y}\\text{''}~{z}"
        << QString::fromUtf8("\\text{Type }{x}\\text{\u201C}{y}\\text{\u201D}~{z}") << QStringList{"Type ", "\""}
        << "Typex\"y\"z";
    QTest::newRow("quotes between marked equations, varuzodivo off")
        << TextBox().text("Type ").equation("x").text("\"").equation("y").text("\" z").html() << false
        << "\\text{Type }{x}\\text{``}{y}\\text{'' z}"
        << QString::fromUtf8("\\text{Type }{x}\\text{\u201C}{y}\\text{\u201D z}") << QStringList{"Type ", "\"", "\" z"}
        << "Typex\"y\"z";
    QTest::newRow("typed formula before a quote and a quoted word")
        << prose("x=2\" on \"the\" board.") << true << latexOnTheBoard << moodleOnTheBoard
        << QStringList{onTheBoard} << "x=2\"on\"the\"board.";
    QTest::newRow("typed formula in a sentence before a quote")
        << prose("He said x=2\" and then \"y\" here.") << true
        << "\\text{He said }{x}=2\\text{'' and then ``y'' here.}"
        << QString::fromUtf8("\\text{He said }{x}=2\\text{\u201D and then \u201Cy\u201D here.}")
        << QStringList{"He said ", "\" and then \"y\" here."} << "Hesaidx=2\"andthen\"y\"here.";
    QTest::newRow("quoted text of a formula") << prose("f(x)=x\" for \"x>0") << true
                                              << "{f}{\\left({x} \\right)}={x}\\text{ for }{x}>0"
                                              << "{f}{\\left({x} \\right)}={x}\\text{ for }{x}>0" << QStringList{}
                                              << "f(x)=xforx>0";
}

void TestParagraphExport::quoteAfterAnEquation()
{
    QFETCH(QString, html);
    QFETCH(bool, varuzodivo);
    QFETCH(QString, latex);
    QFETCH(QString, moodle);
    QFETCH(QStringList, texts);
    QFETCH(QString, shown);
    Measured measured(html, JTEOptions(EP_JTEQUATION5), varuzodivo);
    QCOMPARE(drawnCharacters(measured.renderer).remove(QLatin1Char(' ')), shown);
    QCOMPARE(measured.renderer.getLatex(), "\\begin{equation}" + latex + "\\end{equation}");
    QCOMPARE(measured.renderer.getMoodle(), "$$ " + moodle + " $$");
    const QString missing = missingTextRun(measured.renderer, texts);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

// Text runs are LibreOffice's quoted text between the equations, blanks and
// all, so that the formula reads as the display: a double quote inside is
// escaped; LibreOffice has no escape for a backslash, so one before the
// closing quote is parted from it by a blank; it drops a tab, so a tab is a
// blank.
void TestParagraphExport::libreOffice_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("varuzodivo");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text only") << TextBox().text("words").html() << false << "\"words\"";
    QTest::newRow("two lines of text") << TextBox().text("one").paragraph().text("two").html() << false
                                       << "\"one\" newline \"two\"";
    QTest::newRow("text around an equation")
        << TextBox().text("if ").equation("x=1").text(" holds").html() << false << "\"if \"{x}=1\" holds\"";
    QTest::newRow("quotes, backslashes and a tab")
        << TextBox().text("say \"hi\"\tC:\\temp\\").equation("x").html() << false
        << "\"say \\\"hi\\\" C:\\temp\\ \"{x}";
    QTest::newRow("equations of a sentence with their punctuation")
        << prose("Let x=3, then x^2=9.") << true << "\"Let \"{x}=3\", then \"{x}^{2}=9\".\"";
    QTest::newRow("equations of a sentence parted by a comma and a word")
        << prose("for x\u2208A, y\u2208B and z\u2208C") << true
        << QString::fromUtf8("\"for \"{x}\u2208{A}\", \"{y}\u2208{B}~\"and \"{z}\u2208{C}");
}

void TestParagraphExport::libreOffice()
{
    QFETCH(QString, html);
    QFETCH(bool, varuzodivo);
    QFETCH(QString, expected);
    QCOMPARE(Measured(html, JTEOptions(EP_JTEQUATION5), varuzodivo).renderer.getLibreOffice(), expected);
}

void TestParagraphExport::type_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("type");

    QTest::newRow("one equation") << TextBox().equation("x=1").html() << int(AE_EQUATION_ONLY);
    QTest::newRow("begins with text") << TextBox().text("so ").equation("x=1").html() << int(AE_WITH_TEXT);
    QTest::newRow("two lines of equations") << TextBox().equation("x=1").paragraph().equation("y=2").html()
                                            << int(AE_MULTILINE);
}

void TestParagraphExport::type()
{
    QFETCH(QString, html);
    QTEST(int(Measured(html).renderer.type()), "type");
}

// In varuzodivo prose the copies say what the display draws: punctuation
// after a mathematical word stays text beside its equation, and words of
// prose joined by a sign stay text, whatever marks stand around them, in
// every notation. An equation the user marks is read as typed, punctuation
// and all.
void TestParagraphExport::proseCopies_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("varuzodivo");
    QTest::addColumn<QString>("latex");
    // The text runs, as every notation with text carries them.
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("comma after x\u2208A") << prose("for x\u2208A, y\u2208B and z\u2208C") << true
                                          << "\\text{for }{x}\\in{A}\\text{, }{y}\\in{B}~\\text{and }{z}\\in{C}"
                                          << QStringList{"for ", ", ", "and "};
    QTest::newRow("comma before then") << prose("let x\u2208A, then y\u2208B holds") << true
                                       << "\\text{let }{x}\\in{A}\\text{, then }{y}\\in{B}~\\text{holds}"
                                       << QStringList{"let ", ", then ", "holds"};
    QTest::newRow("comma and full stop after equations") << prose("Let x=3, then x^2=9.") << true
                                                         << "\\text{Let }{x}=3\\text{, then }{x}^{2}=9\\text{.}"
                                                         << QStringList{"Let ", ", then ", "."};
    QTest::newRow("colon after p\u2227q") << prose("if p\u2227q: done") << true
                                         << "\\text{if }{p}\\wedge{q}\\text{: done}" << QStringList{"if ", ": done"};
    QTest::newRow("comma after A\u222AB") << prose("A\u222AB, A\u2229B and A\u2282B") << true
                                          << "{A}\\cup{B}\\text{, }{A}\\cap{B}~\\text{and }{A}\\subset{B}"
                                          << QStringList{", ", "and "};
    QTest::newRow("capital before a comma")
        << prose("The points A, B and C are collinear.") << true
        << "\\text{The points }{A}\\text{, }{B}~\\text{and }{C}~\\text{are collinear.}"
        << QStringList{"The points ", ", ", "and ", "are collinear."};
    QTest::newRow("Tom\u2227Jerry") << prose("Tom\u2227Jerry is a cartoon") << true
                                   << "\\text{Tom$\\wedge$Jerry is a cartoon}"
                                   << QStringList{QString::fromUtf8("Tom\u2227Jerry is a cartoon")};
    QTest::newRow("rock\u2228roll") << prose("rock\u2228roll") << true << "\\text{rock$\\vee$roll}"
                                   << QStringList{QString::fromUtf8("rock\u2228roll")};
    QTest::newRow("caf\u00E9\u222Ath\u00E9") << prose("caf\u00E9\u222Ath\u00E9") << true
                                             << QString::fromUtf8("\\text{caf\u00E9$\\cup$th\u00E9}")
                                             << QStringList{QString::fromUtf8("caf\u00E9\u222Ath\u00E9")};
    const auto text = [](const char* sentence, const char* latex) {
        const QString prose = QString::fromUtf8(sentence);
        QTest::newRow(sentence) << TextBox().prose(prose).html() << true << QString::fromUtf8(latex)
                                << QStringList{prose};
    };
    text("Do you like rock\u2228roll?", "\\text{Do you like rock$\\vee$roll?}");
    text("I love rock\u2228roll!", "\\text{I love rock$\\vee$roll!}");
    text("The show (Tom\u2227Jerry) is old.", "\\text{The show (Tom$\\wedge$Jerry) is old.}");
    text("Tom\u2227Jerry's friends are here.", "\\text{Tom$\\wedge$Jerry's friends are here.}");
    QTest::newRow("ab\u222Acd") << prose("then ab\u222Acd holds") << true
                                << "\\text{then }{a}{b}\\cup{c}{d}~\\text{holds}" << QStringList{"then ", "holds"};
    QTest::newRow("Ax\u2208By") << prose("so Ax\u2208By here") << true
                                << "\\text{so }{A}{x}\\in{B}{y}~\\text{here}" << QStringList{"so ", "here"};
    QTest::newRow("marked by the user") << TextBox().equation(QString::fromUtf8("p\u2227q:")).html() << false
                                        << "{p}\\wedge\\dot{q}" << QStringList{};
}

void TestParagraphExport::proseCopies()
{
    QFETCH(QString, html);
    QFETCH(bool, varuzodivo);
    QFETCH(QString, latex);
    QFETCH(QStringList, texts);
    const Measured measured(html, JTEOptions(EP_JTEQUATION5), varuzodivo);
    QCOMPARE(measured.renderer.getLatex(), "\\begin{equation}" + latex + "\\end{equation}");
    QCOMPARE(measured.renderer.getMoodle(), "$$ " + latex + " $$");
    const QString missing = missingTextRun(measured.renderer, texts);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

// A bracket that one word of prose opens and a later one closes keeps the
// words between in one equation with their punctuation, which stays
// punctuation: the display draws the sentence as it reads, and every copy
// writes the pair of brackets as one group around the punctuation and the
// words.
void TestParagraphExport::proseBrackets_data()
{
    QTest::addColumn<QString>("prose");
    QTest::addColumn<QString>("latex");
    // The equation's LibreOffice text.
    QTest::addColumn<QString>("libreOffice");
    QTest::addColumn<QString>("punctuation");
    QTest::addColumn<QString>("closing");

    QTest::newRow("pair") << "The pair (x, y) lies on the circle."
                          << "\\text{The pair }{\\left({x}\\text{,}~{y} \\right)}~\\text{lies on the circle.}"
                          << "{left({x}\",\"~{y} right)}~" << "," << ")";
    QTest::newRow("arguments") << "Let g(x, y)=x+y be given."
                               << "\\text{Let }{g}{\\left({x}\\text{,}~{y} \\right)}={x}+{y}~\\text{be given.}"
                               << "{g}{left({x}\",\"~{y} right)}={x}+{y}~" << "," << ")";
    QTest::newRow("point") << "The point (1, 2) lies on the line."
                           << "\\text{The point }{\\left(1\\text{,}~2 \\right)}~\\text{lies on the line.}"
                           << "{left(1\",\"~2 right)}~" << "," << ")";
    QTest::newRow("interval") << "The interval [0, 1] is closed."
                              << "\\text{The interval }{\\left[0\\text{,}~1 \\right]}~\\text{is closed.}"
                              << "{left[0\",\"~1 right]}~" << "," << "]";
    QTest::newRow("set") << "The set {1, 2, 3} has three elements."
                         << "\\text{The set }{\\left \\{ 1\\text{,}~2\\text{,}~3 \\right \\}}~"
                            "\\text{has three elements.}"
                         << "{left lbrace 1\",\"~2\",\"~3 right rbrace}~" << "," << "}";
    QTest::newRow("set with a colon")
        << QString::fromUtf8("Let S={x\u2208R: x>0} be the positive reals.")
        << "\\text{Let }{S}={\\left \\{ {x}\\in{R}\\text{:}~{x}>0 \\right \\}}~\\text{be the positive reals.}"
        << QString::fromUtf8("{S}={left lbrace {x}\u2208{R}\":\"~{x}>0 right rbrace}~") << ":" << "}";
    QTest::newRow("half-open interval") << "It is [0, 1) here."
                                        << "\\text{It is }{\\left[0\\text{,}~1 \\right)}~\\text{here.}"
                                        << "{left[0\",\"~1 right)}~" << "," << ")";
    // A letter alone before the closing bracket belongs to the pair.
    QTest::newRow("open interval of letters")
        << "The open interval (a, b) is empty unless a<b."
        << "\\text{The open interval }{\\left({a}\\text{,}~{b} \\right)}~\\text{is empty unless }{a}<{b}\\text{.}"
        << "{left({a}\",\"~{b} right)}~" << "," << ")";
    QTest::newRow("pair of letters") << "The pair (c, d) is ordered."
                                     << "\\text{The pair }{\\left({c}\\text{,}~{d} \\right)}~\\text{is ordered.}"
                                     << "{left({c}\",\"~{d} right)}~" << "," << ")";
    QTest::newRow("pair before a comma")
        << "The pairs (m, n), (p, q) differ."
        << "\\text{The pairs }{\\left({m}\\text{,}~{n} \\right)}\\text{, }{\\left({p}\\text{,}~{q} \\right)}~"
           "\\text{differ.}"
        << "{left({m}\",\"~{n} right)}\", \"{left({p}\",\"~{q} right)}~" << "," << ")";
    QTest::newRow("set of letters") << "The set {a, b, c} is finite."
                                    << "\\text{The set }{\\left \\{ {a}\\text{,}~{b}\\text{,}~{c} \\right \\}}~"
                                       "\\text{is finite.}"
                                    << "{left lbrace {a}\",\"~{b}\",\"~{c} right rbrace}~" << "," << "}";
    QTest::newRow("nested arguments")
        << "Let h=f(g(x, y), z) here."
        << "\\text{Let }{h}={f}{\\left({g}{\\left({x}\\text{,}~{y} \\right)}\\text{,}~{z} \\right)}~\\text{here.}"
        << "{h}={f}{left({g}{left({x}\",\"~{y} right)}\",\"~{z} right)}~" << "," << ")";
    QTest::newRow("letters named again in prose")
        << "Write (a, b) for the gcd of a and b."
        << "\\text{Write }{\\left({a}\\text{,}~{b} \\right)}~\\text{for the gcd of a and b.}"
        << "{left({a}\",\"~{b} right)}~" << "," << ")";
}

void TestParagraphExport::proseBrackets()
{
    QFETCH(QString, prose);
    QFETCH(QString, latex);
    QFETCH(QString, libreOffice);
    QFETCH(QString, punctuation);
    QFETCH(QString, closing);
    Measured measured(TextBox().prose(prose).html(), JTEOptions(EP_JTEQUATION5), true);
    const QString unlike = unlikeTheSentence(measured.renderer, prose, latex);
    QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
    const QString libre = measured.renderer.getLibreOffice();
    QVERIFY2(libre.contains(libreOffice), qPrintable(libre));
    const QString mathML = measured.renderer.getMathML();
    QVERIFY2(mathML.contains("<mml:mtext>" + punctuation + "</mml:mtext>"), qPrintable(mathML));
    QVERIFY2(mathML.contains("<mml:mo>" + closing + "</mml:mo></mml:mrow>"), qPrintable(mathML));
    const QString omml = measured.renderer.getOMML();
    // The punctuation is the equation's own quoted text, which a paste
    // brings back into the equation, not prose beside it.
    QVERIFY2(omml.contains("<m:rPr><m:lit/><m:nor/></m:rPr>" + punctuation + "</m:r>"), qPrintable(omml));
    QVERIFY2(omml.contains("<m:endChr m:val=\"" + closing + "\"/>"), qPrintable(omml));
}

// Brackets make no word mathematics: words of prose in brackets are drawn
// and copied as text, a closing bracket that pairs with one of prose stays
// text beside the equation before it, and a number alone in brackets in
// running text is a reference, drawn as typed, in every notation.
void TestParagraphExport::proseWordsInBrackets_data()
{
    QTest::addColumn<QString>("prose");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QStringList>("texts");

    const auto prose = [](const char* sentence) {
        const QString text = QString::fromUtf8(sentence);
        QTest::newRow(sentence) << text << "\\text{" + text + "}" << QStringList{text};
    };
    prose("The answer is given later (see below).");
    prose("Take two (i.e. a pair) now.");
    prose("Note (1) and (2) hold.");
    prose("See eq. (3), which holds.");
    QTest::newRow("for x\u22600") << QString::fromUtf8("The graph of y=2x (for x\u22600) is a line.")
                                << "\\text{The graph of }{y}=2{x}~\\text{(for }{x}\\neq0\\text{) is a line.}"
                                << QStringList{"The graph of ", "(for ", ") is a line."};
    QTest::newRow("which is 0") << "It is small (which is 0, see above) here."
                                << "\\text{It is small (which is }0\\text{, see above) here.}"
                                << QStringList{"It is small (which is ", ", see above) here."};
}

void TestParagraphExport::proseWordsInBrackets()
{
    QFETCH(QString, prose);
    QFETCH(QString, latex);
    QFETCH(QStringList, texts);
    Measured measured(TextBox().prose(prose).html(), JTEOptions(EP_JTEQUATION5), true);
    const QString unlike = unlikeTheSentence(measured.renderer, prose, latex);
    QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
    const QString missing = missingTextRun(measured.renderer, texts);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

JT_TEST_MAIN(TestParagraphExport)
#include "tst_paragraphexport.moc"
