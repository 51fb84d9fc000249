// The families the code names are drawn in the fonts that the install
// script installs, whatever other fonts a machine has: this program starts
// with a font configuration that prefers other fonts for each of them, and
// the stand-ins stay as they are.

#include "jttest.h"
#include "layouttestsupport.h"

#include "foundation/jtfontsubstitutes.h"
#include "layout/jtebracketsrender.h"
#include "layout/jtelayoutfonts.h"
#include "model/jtetokenfactory.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QGlyphRun>
#include <QMap>
#include <QRawFont>
#include <QTextEdit>
#include <QTextLayout>

using namespace LayoutTest;

namespace {

// Every family the code names, and the generic ones, prefer a math font and
// other fonts than the stand-ins.
FontConfiguration otherFontsFirst([] {
    QByteArray rules;
    for (const char* family : {"Cambria Math", "Cambria", "Symbol", "Times New Roman", "Arial", "serif",
                               "sans-serif", "Symbola", "Liberation Serif"}) {
        rules += QByteArray("<alias binding=\"strong\"><family>") + family
                 + "</family><prefer><family>DejaVu Math TeX Gyre</family><family>DejaVu Serif</family>"
                   "</prefer></alias>\n";
    }
    return rules + "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n";
}());

// The family of the font that draws `text` in `font`.
QString drawnIn(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.size() == 1 ? runs.first().rawFont().familyName().toLower() : QStringLiteral("several fonts");
}

} // namespace

class TestFontStandIns : public QObject
{
    Q_OBJECT

private slots:
    void standIns_data();
    void standIns();
    void bracketFont();
    void setSignsFromOneFont();
    void typedSignsDrawnAsTheirKeywords_data();
    void typedSignsDrawnAsTheirKeywords();
    void standInsChosenOnlyWhereTheFamilyHasThem();
    void textsThatMayTakeAStandIn();
};

void TestFontStandIns::standIns_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Greek letter") << "Cambria Math" << false << QString(QChar(0x03B1)) << "liberation serif";
    QTest::newRow("relation sign, bold") << "Cambria Math" << true << QString(QChar(0x2260)) << "liberation serif";
    QTest::newRow("greater or equal, bold") << "Cambria Math" << true << QString(QChar(0x2265)) << "liberation serif";
    QTest::newRow("tick") << "Cambria Math" << false << QString(QChar(0x2713)) << "symbola";
    QTest::newRow("circled number") << "Cambria Math" << false << QString(QChar(0x2460)) << "symbola";
    QTest::newRow("double-struck letter") << "Cambria Math" << false << QString(QChar(0x211D)) << "symbola";
    QTest::newRow("ring operator") << "Cambria Math" << false << QString(QChar(0x2218)) << "symbola";
    QTest::newRow("text") << "Times New Roman" << false << "x" << "liberation serif";
    QTest::newRow("sans text") << "Arial" << false << "x" << "liberation sans";
    QTest::newRow("Cambria text") << "Cambria" << false << "x" << "caladea";
    QTest::newRow("Symbol") << "Symbol" << false << "x" << "dejavu sans";
}

void TestFontStandIns::standIns()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFont font(family, 12);
    font.setBold(bold);
    QCOMPARE(drawnIn(font, text), expected);
    // The table the application registers names what is drawn.
    for (const JTFontSubstitute& substitute : fontSubstitutes())
        if (substitute.family == family)
            QVERIFY(substitute.standIns.join(',').toLower().contains(expected));
}

void TestFontStandIns::bracketFont()
{
    // The pieces of tall brackets come from Symbola.
    QImage image = blankImage(QSize(10, 10));
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    const QFont pieces = JTEBracketsRender::PieceFont(&painter, "(", QFont("Times New Roman", 12));
    QVERIFY(JTEBracketsRender::HasPieces(&painter, "(", QFont("Times New Roman", 12)));
    QCOMPARE(drawnIn(pieces, QString(QChar(0x239C))), QString("symbola"));
}

void TestFontStandIns::setSignsFromOneFont()
{
    // The set and logic signs of an equation come from one font, drawn
    // alike, so that intersection and union, of which the first stand-in
    // has one, pair in size and weight.
    const QString signs = QStringLiteral("\u2229\u222A\u2282\u2283\u2286\u2287\u2227\u2228\u2208\u2209");
    JTEOptions options;
    options.Font = QFont("Times New Roman", 48);
    JTETokenFactory factory;
    JTETokenList row;
    for (const QChar sign : signs) {
        JTEToken* token = factory.Create(TK_SYMBOL);
        token->text = sign;
        row.Add(token);
    }
    RecordingDevice device;
    QPainter painter(&device);
    row.GetExtent(&painter, options, &factory, {});
    JTStrikeOutInfo strikeOut;
    row.Draw(&painter, 0, 100, 0, options, &factory, {}, strikeOut);

    QMap<QString, QString> families; // sign: the family that draws it
    QMap<QString, QSize> inks;
    for (const DrawnText& drawn : qAsConst(device.engine.texts)) {
        families.insert(drawn.text, drawnIn(drawn.font, drawn.text));
        inks.insert(drawn.text, JTELayoutFonts::inkRect(&painter, drawn.font, drawn.text).size());
    }
    QCOMPARE(families.size(), signs.size());
    QStringList fonts = families.values();
    fonts.removeDuplicates();
    QCOMPARE(fonts, QStringList{"symbola"});
    const QSize intersection = inks.value(QString(QChar(0x2229)));
    const QSize unionSign = inks.value(QString(QChar(0x222A)));
    QVERIFY2(qAbs(intersection.width() - unionSign.width()) <= 1 && qAbs(intersection.height() - unionSign.height()) <= 1,
             qPrintable(QString("intersection %1x%2, union %3x%4")
                            .arg(intersection.width()).arg(intersection.height())
                            .arg(unionSign.width()).arg(unionSign.height())));
}

namespace {

// Where the test draws: in an equation as the library parses it, with the
// library's default options and keywords of the user's for the signs those
// have none for; or in the window's text box, which takes the text as prose
// (varuzodivo) with the options a first start writes, and there also with
// the logic options naming the signs the first start leaves unnamed.
enum class Drawn { Library, Window, WindowLogicSigns };

JTEOptions optionsFor(Drawn where)
{
    JTEOptions options;
    if (where == Drawn::Library) {
        options.Font = QFont("Times New Roman", 18);
        options.SymbolsList += QStringLiteral(",usersps,8835,userspe,8839,usernsps,8837,usernsbe,8840,usernspe,8841,"
                                              "userand,8743,useror,8744");
        return options;
    }
    options.readSettings(QStringLiteral("Default Equation Options"));
    if (where == Drawn::WindowLogicSigns) {
        options.logicAnd = QStringLiteral("8743");
        options.logicIff = QStringLiteral("8839");
        options.logicNot = QStringLiteral("8837");
        options.logicNor = QStringLiteral("8840");
        options.logicQed = QStringLiteral("8841");
    }
    return options;
}

void draw(const QString& text, Drawn where, JTEOptions& options, QPainter* painter)
{
    if (where == Drawn::Library) {
        const std::unique_ptr<JTEquation6> equation = parse(text, options);
        equation->GetExtent(painter, options);
        equation->Draw(painter, 0, 100, options);
        return;
    }
    QTextEdit box;
    box.document()->setDefaultFont(QFont("Times New Roman", 18));
    box.setPlainText(text);
    JTVaruZodivoRenderer renderer;
    renderer.set(box.toHtml(), options, true);
    renderer.size(painter);
    renderer.drawText(painter, 0, 0, 0x21, 0.0, false);
}

// The sign as `text` draws it: the font it is drawn in, and its ink's size
// at 4 times the resolution; none when the sign is not drawn on its own.
struct DrawnSign {
    QFont font;
    QSize ink;
};

DrawnSign drawnSign(const QString& text, const QString& sign, Drawn where)
{
    JTEOptions options = optionsFor(where);
    RecordingDevice device;
    QPainter painter(&device);
    draw(text, where, options, &painter);
    for (const DrawnText& drawn : qAsConst(device.engine.texts)) {
        if (drawn.text == sign) {
            QFont large = drawn.font;
            large.setPointSizeF(large.pointSizeF() * 4);
            return {drawn.font, JTELayoutFonts::inkRect(&painter, large, sign).size()};
        }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Drawn)

void TestFontStandIns::typedSignsDrawnAsTheirKeywords_data()
{
    QTest::addColumn<Drawn>("where");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("spelled");
    QTest::addColumn<bool>("bold");
    const auto row = [](Drawn where, const QString& typed, const QString& spelled, bool bold) {
        QTest::addRow("%s %s", where == Drawn::Library ? "library:" : "window:", qPrintable(typed))
            << where << typed << spelled << bold;
    };
    // Between capitals, each sign against a keyword of the default lists or
    // of the user's.
    const std::pair<const char*, const char*> keywords[] = {
        {"\u2229", "$and"},     {"\u222A", "$or"},       {"\u2282", "propersubset"}, {"\u2283", "usersps"},
        {"\u2286", "subset"},   {"\u2287", "userspe"},   {"\u2284", "notsubset"},    {"\u2285", "usernsps"},
        {"\u2288", "usernsbe"}, {"\u2289", "usernspe"},  {"\u2208", "element"},      {"\u2209", "notelement"},
        {"\u2227", "userand"},  {"\u2228", "useror"}};
    for (const auto& [sign, keyword] : keywords)
        row(Drawn::Library, QStringLiteral("A%1B").arg(sign), QStringLiteral("A %1 B").arg(keyword), true);
    // Beside small letters.
    row(Drawn::Library, "x\u2208A", "x element A", true);
    row(Drawn::Library, "p\u2228q", "p useror q", true);
    // In the window: the set keywords' symbols are bold, the logic keywords'
    // signs never, whatever stands beside the typed sign.
    row(Drawn::Window, "A\u2208B", "A element B", true);
    row(Drawn::Window, "x\u2208A", "x element A", true);
    row(Drawn::Window, "n\u2208N", "n element N", true);
    row(Drawn::Window, "k\u2209S", "k notelement S", true);
    row(Drawn::Window, "p\u2282q", "p propersubset q", true);
    row(Drawn::Window, "p\u2283q", "p _imp q", false);
    row(Drawn::Window, "P\u2283Q", "P _imp Q", false);
    row(Drawn::Window, "p\u2228q", "p _or q", false);
    row(Drawn::WindowLogicSigns, "p\u2227q", "p _and q", false);
    row(Drawn::WindowLogicSigns, "p\u2287q", "p _iff q", false);
    row(Drawn::WindowLogicSigns, "p\u2285q", "p _not q", false);
    row(Drawn::WindowLogicSigns, "p\u2288q", "p _nor q", false);
    row(Drawn::WindowLogicSigns, "p\u2289q", "p _qed q", false);
}

void TestFontStandIns::typedSignsDrawnAsTheirKeywords()
{
    // A set or logic sign typed or pasted as a character is drawn from the
    // font its keyword is drawn from, in the same size and weight.
    QFETCH(Drawn, where);
    QFETCH(QString, typed);
    QFETCH(QString, spelled);
    QFETCH(bool, bold);
    const QString sign = typed.mid(1, 1);
    const DrawnSign fromKeyword = drawnSign(spelled, sign, where);
    QVERIFY(!fromKeyword.ink.isEmpty());
    QCOMPARE(fromKeyword.font.bold(), bold);
    const DrawnSign typedSign = drawnSign(typed, sign, where);
    QVERIFY2(!typedSign.ink.isEmpty(), "the typed sign is drawn on its own");
    QCOMPARE(drawnIn(typedSign.font, sign), QStringLiteral("symbola"));
    QCOMPARE(typedSign.font, fromKeyword.font);
    QCOMPARE(typedSign.ink, fromKeyword.ink);
}

void TestFontStandIns::standInsChosenOnlyWhereTheFamilyHasThem()
{
    // A family that chooses no stand-ins chooses none for any text, so that
    // the layout may skip asking.
    const QStringList texts{QStringLiteral("\u2229"), QStringLiteral("\u2229\u222A"), QStringLiteral("x"),
                            QStringLiteral("\u2229x"), QString()};
    QStringList families{QStringLiteral("Liberation Serif"), QStringLiteral("Symbola")};
    for (const JTFontSubstitute& substitute : fontSubstitutes())
        families << substitute.family;
    for (const QString& family : qAsConst(families)) {
        bool chosen = false;
        for (const QString& text : texts)
            chosen = chosen || !chosenStandIn(family, text).isEmpty();
        QCOMPARE(choosesStandIns(family), chosen);
    }
    QVERIFY(choosesStandIns(QStringLiteral("Cambria Math")));
}

void TestFontStandIns::textsThatMayTakeAStandIn()
{
    // Every text some family draws from its last stand-in may take one, in
    // the order its characters come; letters, digits and ASCII signs, and
    // texts that start with them, take none.
    for (const JTFontSubstitute& substitute : fontSubstitutes()) {
        for (const QChar c : substitute.fromLastStandIn) {
            QVERIFY(mayTakeStandIn(QString(c)));
            QCOMPARE(chosenStandIn(substitute.family, QString(c)), substitute.standIns.last());
        }
        if (!substitute.fromLastStandIn.isEmpty())
            QVERIFY(mayTakeStandIn(substitute.fromLastStandIn + 'x'));
    }
    for (const QString& text : {QString(), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("+"),
                                QStringLiteral("x\u2229")}) {
        QVERIFY2(!mayTakeStandIn(text), qPrintable(text));
        QVERIFY(chosenStandIn(QStringLiteral("Cambria Math"), text).isEmpty());
    }
}

JT_TEST_MAIN(TestFontStandIns)
#include "tst_fontstandins.moc"
