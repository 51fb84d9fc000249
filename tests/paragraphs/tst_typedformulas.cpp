// A formula typed into a new equation, where the varuzodivo switch is on,
// draws as the same text typed with the switch off, which makes it one
// equation: the rules that find mathematics in prose never turn what the
// parser reads as mathematics into text or into another construct. Every
// line of the project's formula corpora is typed both ways; the lines that
// the word scorer itself rates partly as prose are listed with the reason.

#include "jttest.h"
#include "formulacorpora.h"
#include "../shell/drawnruns.h"
#include "textboxfixture.h"

#include "layout/jtepaintsetup.h"

#include <QHash>

using namespace ParagraphTest;

namespace {

// Lines that the switch on draws otherwise, each with the words that the
// scorer rates prose in it: they stay text.
const QHash<QString, const char*>& proseLines()
{
    static const QHash<QString, const char*> lines = {
        {"a-b*c", "a-b*c"},
        {"a*b*c", "a*b*c"},
        {"a.b", "a.b"},
        {"a&b", "a&b"},
        {"a)", "a)"},
        {"y = -f", "-f"},
        {"box", "box"},
        {"so", "so"},
        {"sigma x/(y/(z/w))", "sigma"},
        {"el -+ 7", "el"},
        {"z: + 1", "z:"},
        {"y_ + b_ + x: + v:: + a^^", "v::"},
        {"1 cm 2 km 3 mm 4 L 5 mL 6 cL 7 kL 8 ML 9 mg 10 kg", "mL, cL and kL"},
        {"tri ang inf perp $and $or element notelement notsubset propersubset subset tf pd nabla te fa dp es",
         "es"},
        {"CC ZZ RR QQ NN el -+ 30` o (0)(1)(2)(3)(4)(5)(6)(7)(8)(9) ck tk cr", "el"},
        {"pi th al be ch de ph ga la mu rh SI om OM si ep ze et io ka nu xi ta up ps GA DE TH LA XI PI UP PH PS",
         "up"},
        {QString::fromUtf8("y″+y′+y‴=0 ∮ ∬ a⌢b ı ȷ x\u0303+y\u0308 a\u200Bb\u2062c a\u2009b\u2003c 1990–2000"),
         "a⌢b, a\u200Bb\u2062c and a\u2009b\u2003c"},
        {QString::fromUtf8("⋃\\(i=1)^(n) A\\i+⋂\\(i)B\\i+∐^(n)C+⨁⨂ a∤b∥c ‖v‖ ⌊x⌋+⌈y⌉ A† p⟹q ⋮ ⋱"),
         "a∤b∥c, ‖v‖ and p⟹q"},
    };
    return lines;
}

// The corpora, and formulas whose limits, brackets and equation numbers
// the rules of prose once read otherwise.
QStringList typedLines()
{
    return FormulaCorpora::all()
           << "int(0, 1) 3x^2 dx=1"
           << "sigma(n=0, inf) 1/2^n=2"
           << "product(k=1, n) k=n!"
           << "sr(a, b)"
           << "(1)  (2)  (3)"
           << "a=(1)  (2)  (3)"
           << "(x)  (1)  (2)"
           << "(x,y,z)"
           << "(a-b)"
           << "(-b)"
           << QString::fromUtf8("(n→∞)")
           << QString::fromUtf8("(i≠j)")
           << "(ab)"
           << "(n!)"
           << QString::fromUtf8("(f∘g)")
           << "[a,b]"
           << "{p,q}"
           << "x:"
           << "x = 5 ."
           << QString::fromUtf8("S={x∈R: x>0}");
}

QImage drawn(const QString& html, bool varuzodivo)
{
    JTVaruZodivoRenderer renderer;
    renderer.set(html, JTEOptions(EP_JTEQUATION5), varuzodivo);
    QImage probe(1, 1, QImage::Format_ARGB32);
    QPainter measure;
    JTEPaintSetup::begin(&measure, &probe);
    const JTESize extent = renderer.size(&measure);
    measure.end();
    QImage image(qMax(1, extent.width + 20), qMax(1, extent.height + 20), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    renderer.drawText(&painter, 10, 10, 0x21, 0.0, false);
    painter.end();
    return image;
}

} // namespace

class TestTypedFormulas : public QObject
{
    Q_OBJECT

private slots:
    void typedWithTheSwitchOnDrawsAsAnEquation_data();
    void typedWithTheSwitchOnDrawsAsAnEquation();
    void formulaInProseReadsAsTyped_data();
    void formulaInProseReadsAsTyped();
};

void TestTypedFormulas::typedWithTheSwitchOnDrawsAsAnEquation_data()
{
    QTest::addColumn<QString>("text");
    for (const QString& line : typedLines())
        QTest::newRow(qPrintable(line)) << line;
}

void TestTypedFormulas::typedWithTheSwitchOnDrawsAsAnEquation()
{
    QFETCH(QString, text);
    const QString typedOn = TextBox().prose(text).html();
    const QString typedOff = TextBox().equation(text).html();
    const bool alike = drawn(typedOn, true) == drawn(typedOff, false);
    const char* reason = proseLines().value(text);
    if (reason) {
        QVERIFY2(!alike, qPrintable(QStringLiteral("listed as prose (%1) but draws alike").arg(reason)));
    } else if (!alike) {
        // The runs drawn each way say what differs.
        const JTEOptions options(EP_JTEQUATION5);
        QFAIL(qPrintable(drawnRuns(typedOn, options, true).join(QLatin1String(" | ")) + QLatin1String(" for ")
                         + drawnRuns(typedOff, options, false).join(QLatin1String(" | "))));
    }
}

// A formula inside a sentence, found by varuzodivo, is the equation that
// the same formula typed with the switch off makes: the arguments of a
// keyword keep their separator, a double colon its dots, and a bracket
// holding a formula stays mathematics.
void TestTypedFormulas::formulaInProseReadsAsTyped_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("formula");
    QTest::newRow("integral") << "The area int(0, 1) 3x^2 dx=1 holds." << "int(0, 1) 3x^2 dx=1";
    QTest::newRow("sum") << "so sigma(n=0, inf) 1/2^n=2 here" << "sigma(n=0, inf) 1/2^n=2";
    QTest::newRow("product") << "then product(k=1, n) k=n! holds" << "product(k=1, n) k=n!";
    QTest::newRow("limit") << "so lim(x->0, y) f here" << "lim(x->0, y) f";
    QTest::newRow("root") << "then sr(a, b) here" << "sr(a, b)";
    QTest::newRow("integral in brackets") << "so (int(0, 1) x dx) here" << "(int(0, 1) x dx)";
    QTest::newRow("two dots") << "then x:: + k x = 0 holds" << "x:: + k x = 0";
    QTest::newRow("pair without blank") << "We take (a,b) here." << "(a,b)";
    QTest::newRow("interval without blank") << "We take [a,b] here." << "[a,b]";
}

void TestTypedFormulas::formulaInProseReadsAsTyped()
{
    QFETCH(QString, sentence);
    QFETCH(QString, formula);
    const JTEOptions options(EP_JTEQUATION5);
    QStringList equations = drawnRuns(TextBox().prose(sentence).html(), options, true);
    equations.erase(std::remove_if(equations.begin(), equations.end(),
                                   [](const QString& run) { return run.startsWith(QLatin1String("text:")); }),
                    equations.end());
    QCOMPARE(equations, drawnRuns(TextBox().equation(formula + QLatin1Char(' ')).html(), options, false));
}

JT_TEST_MAIN(TestTypedFormulas)
#include "tst_typedformulas.moc"
