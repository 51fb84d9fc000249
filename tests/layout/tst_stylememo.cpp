// The styles a memo hands out: each token gets the font and colour its own
// kind, format and levels give it, also where tokens differ in one of them
// alone and take turns; and a drawing with options that differ from the last
// drawing's in any one option a style reads is drawn in styles made anew.

#include "jttest.h"
#include "layouttestsupport.h"

#include "layout/jtestylememo.h"
#include "model/jtetoken.h"
#include "model/jtetokenfactory.h"
#include "options/jteoptions.h"

class TestStyleMemo : public QObject
{
    Q_OBJECT

private slots:
    void eachTokenGetsItsOwnStyle();
    void everyOptionAStyleReadsMakesItAnew_data();
    void everyOptionAStyleReadsMakesItAnew();
};

namespace {

// An option that a token's style reads: an equation whose drawing shows it,
// the options it is drawn with (from the defaults) and the change made to it.
struct StyleOption {
    const char* name;
    const char* text;
    void (*prepare)(JTEOptions&);
    void (*change)(JTEOptions&);
};

const QColor Red(200, 0, 0);

void defaults(JTEOptions&)
{
}
// Each kind in its own font and colour.
void kindsApart(JTEOptions& o)
{
    o.UseOneFont = false;
}

const StyleOption styleOptions[] = {
    {"Font", "x+1", defaults, [](JTEOptions& o) { o.Font.setFamily(QStringLiteral("Arial")); }},
    {"FontColor", "2+3", defaults, [](JTEOptions& o) { o.FontColor = Red; }},
    {"FracLevelMax", "2 1/2", defaults, [](JTEOptions& o) { o.FracLevelMax = 0; }},
    {"FracLevelRatio", "2 1/2", defaults, [](JTEOptions& o) { o.FracLevelRatio = 0.5; }},
    {"PowerLevelMax", "x^2", defaults, [](JTEOptions& o) { o.PowerLevelMax = 0; }},
    {"PowerLevelRatio", "x^2", defaults, [](JTEOptions& o) { o.PowerLevelRatio = 0.5; }},
    {"UseOneFont", "sin(x)", [](JTEOptions& o) { o.FunctionColor = Red; }, [](JTEOptions& o) { o.UseOneFont = false; }},
    {"FunctionsBold", "sin(x)", defaults, [](JTEOptions& o) { o.FunctionsBold = !o.FunctionsBold; }},
    {"FunctionsItalic", "sin(x)", defaults, [](JTEOptions& o) { o.FunctionsItalic = !o.FunctionsItalic; }},
    {"FunctionFont", "sin(x)", kindsApart, [](JTEOptions& o) { o.FunctionFont = QStringLiteral("Arial"); }},
    {"FunctionColor", "sin(x)", kindsApart, [](JTEOptions& o) { o.FunctionColor = Red; }},
    {"UnitsBold", "5cm", defaults, [](JTEOptions& o) { o.UnitsBold = !o.UnitsBold; }},
    {"UnitsItalic", "5cm", defaults, [](JTEOptions& o) { o.UnitsItalic = !o.UnitsItalic; }},
    {"UnitsFont", "5cm", kindsApart, [](JTEOptions& o) { o.UnitsFont = QStringLiteral("Arial"); }},
    {"UnitColor", "5cm", kindsApart, [](JTEOptions& o) { o.UnitColor = Red; }},
    {"GreekBold", "pi", defaults, [](JTEOptions& o) { o.GreekBold = !o.GreekBold; }},
    {"GreekItalic", "pi", defaults, [](JTEOptions& o) { o.GreekItalic = !o.GreekItalic; }},
    {"GreekColor", "pi", kindsApart, [](JTEOptions& o) { o.GreekColor = Red; }},
    {"VariablesBold", "x", defaults, [](JTEOptions& o) { o.VariablesBold = !o.VariablesBold; }},
    {"VariablesItalic", "x", defaults, [](JTEOptions& o) { o.VariablesItalic = !o.VariablesItalic; }},
    {"VariableColor", "x", kindsApart, [](JTEOptions& o) { o.VariableColor = Red; }},
    {"MultiplyStyle", "2*3", defaults, [](JTEOptions& o) { o.MultiplyStyle = 1; }},
    {"redTicks", "ck", defaults, [](JTEOptions& o) { o.redTicks = true; }},
    {"ThickVinculum", "1/2", defaults, [](JTEOptions& o) { o.ThickVinculum = true; }},
    {"GeneralPen", "1/2", defaults, [](JTEOptions& o) { o.GeneralPen.setStyle(Qt::DotLine); }},
};

QImage drawn(const QString& text, const JTEOptions& options)
{
    JTEOptions parsed = options;
    JTESize box;
    return LayoutTest::renderEquation(text, parsed, 4.0, &box);
}

} // namespace

void TestStyleMemo::everyOptionAStyleReadsMakesItAnew_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(styleOptions)); ++i)
        QTest::newRow(styleOptions[i].name) << i;
}

void TestStyleMemo::everyOptionAStyleReadsMakesItAnew()
{
    QFETCH(int, index);
    const StyleOption& option = styleOptions[index];
    const QString text = QString::fromUtf8(option.text);
    JTEOptions before;
    option.prepare(before);
    JTEOptions after = before;
    option.change(after);
    // Options unlike both in the font, which the styles of every token read.
    JTEOptions other = after;
    other.Font.setPointSizeF(other.Font.pointSizeF() * 2);

    const QImage drawnBefore = drawn(text, before);
    const QImage drawnNext = drawn(text, after);
    drawn(text, other);
    const QImage drawnAfresh = drawn(text, after);
    // The option shows in the drawing, and the drawing that followed one
    // with the option as it was shows it as well.
    QVERIFY(drawnAfresh != drawnBefore);
    QVERIFY(drawnNext == drawnAfresh);
}

void TestStyleMemo::eachTokenGetsItsOwnStyle()
{
    JTEOptions options;
    options.UseOneFont = false;
    options.VariableColor = QColor(200, 0, 0);
    QList<JTFontColor> formats;
    for (int i = 0; i < 3; ++i)
        formats.append({QFont(QStringLiteral("Arial"), 10 + 3 * i), QColor(0, 40 * i, 200)});

    JTETokenFactory factory;
    QList<JTEToken*> tokens;
    for (JTETokenTypes type : {TK_VARIABLE, TK_NUMBER, TK_FUNCTION}) {
        for (int format : {-2, -1, 0, 2}) {
            for (int fraction : {0, 1, 3}) {
                for (double script : {0.0, 0.25, 0.5, 1.0, 2.75}) {
                    JTEToken* token = factory.Create(type);
                    token->formatIndex = format;
                    token->fractionLevel = fraction;
                    token->powerLevel = script;
                    tokens.append(token);
                }
            }
        }
    }
    const JTEStyleMemo memo(options, formats);
    // Twice, so that the second round finds every style kept.
    for (int round = 0; round < 2; ++round) {
        for (const JTEToken* token : qAsConst(tokens)) {
            const JTFontColor expected = token->_fontColor(options, formats, true);
            const JTFontColor& got = JTEStyleMemo::style(*token, options, formats).fontColor;
            QCOMPARE(got.font, expected.font);
            QCOMPARE(got.color, expected.color);
        }
    }
}

JT_TEST_MAIN(TestStyleMemo)
#include "tst_stylememo.moc"
