// Every token kind, measured and drawn after a variable: the box is sane,
// measuring again gives the same box, and the ink lies inside the box.

#include "jttest.h"
#include "layouttestsupport.h"
#include "treebuilder.h"

#include "layout/jtepaintsetup.h"

using namespace LayoutTest;
using TreeBuilder::Builder;

namespace {

// The words that the kinds which read their text know; every other kind
// gets a plain text.
QStringList wordsOf(JTETokenTypes kind)
{
    switch (kind) {
    case TK_BRACKETS:
        return {"(,)", "[,]", "{,}", "{,#", "|,|", "[|,|]", ",", "(,"};
    case TK_CODEDRAW2:
        return {"int", "sigma", "sum", "product", "lim", "box", "so", "@", "AB"};
    case TK_MODIFIER:
        return {"_", ".", ":", "::", "^^", "AB"};
    case TK_ARCSINCOSTAN:
        return {"sin", "cos", "tan"};
    case TK_ERROR:
    case TK_NUMBER:
    case TK_POWER:
    case TK_FUNCTION:
    case TK_SQRT:
    case TK_ROOT:
    case TK_ROOTBASE:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_ADD:
    case TK_SUBTRACT:
    case TK_DIVIDE:
    case TK_MULTIPLY:
    case TK_RAW:
    case TK_QUOTED:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_VARIABLE:
    case TK_SUBSCRIPT:
    case TK_ABVECTOR:
    case TK_EQUAL:
    case TK_LCVECTOR:
    case TK_FRACTION:
    case TK_COLUMN:
    case TK_PARAMETER:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_GREATER:
    case TK_LESS:
    case TK_DEGREE:
    case TK_TAB:
    case TK_MATRIX:
    case TK_ABS:
    case TK_ARC:
    case TK_LONGDIV:
    case TK_PERMUTATION:
    case TK_COMBINATION:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_DELTA:
    case TK_SMALLFRACTION:
    case TK_UNBOLDSYMBOL:
    case TK_EQUATIONMARKER:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_CELLSEPARATOR:
    case TK_LITERAL:
    case TK_EQUATIONNUMBER:
        break;
    }
    return {"AB"};
}

// The box as text, for messages.
QString describe(const JTESize& box)
{
    return QStringLiteral("%1x%2 depth %3").arg(box.width).arg(box.height).arg(box.align);
}

// The equation measured again from scratch on a probe image.
JTESize measure(JTEquation6& equation, const JTEOptions& options)
{
    QImage probe = blankImage(QSize(1, 1));
    QPainter painter;
    JTEPaintSetup::begin(&painter, &probe);
    equation.root.RecalcExtent();
    equation.extentDirty = true;
    return equation.GetExtent(&painter, options);
}

} // namespace

class TestEveryKind : public QObject
{
    Q_OBJECT

private slots:
    void measuredAndDrawn_data();
    void measuredAndDrawn();
};

void TestEveryKind::measuredAndDrawn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("filled");
    for (int kind = TK_ERROR; kind <= TK_EQUATIONNUMBER; ++kind) {
        for (const QString& text : wordsOf(JTETokenTypes(kind))) {
            for (bool filled : {true, false})
                QTest::addRow("kind %d \"%s\"%s", kind, qPrintable(text), filled ? "" : ", no child rows")
                    << kind << text << filled;
        }
    }
}

void TestEveryKind::measuredAndDrawn()
{
    // Each kind with something in every child row and with nothing, in
    // each value of the options that choose how a construct is drawn.
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, filled);
    const double scale = 3;
    for (int value = 0; value <= 4; ++value) {
        JTEOptions options;
        options.DoubleCaps = options.DisplayVect = options.IntegralStyle = options.MultiplyStyle =
            options.PermCombStyle = value;
        JTEquation6 equation;
        Builder b{equation};
        JTEToken* token = filled ? b.token(JTETokenTypes(kind), text, {b.var("a")}, {b.num("1")}, {b.var("c")})
                                 : b.token(JTETokenTypes(kind), text);
        // The parser never leaves a box or a stroke empty: it puts a blank
        // in it.
        if (kind == TK_CODEDRAW2 && (text == "box" || text == "so") && !filled)
            token->lowerLimit().Add(b.token(TK_SPACE, " "));
        b.root({b.var("x"), token});
        const QString where = QStringLiteral("option value %1: ").arg(value);

        JTESize box;
        const QImage image = renderEquation(equation, options, scale, &box);
        QVERIFY2(box.width > 0 && box.height > 0 && box.align >= 0 && box.align <= box.height,
                 qPrintable(where + describe(box)));
        QVERIFY2(token->size.width >= 0 && token->size.height >= 0 && token->size.width <= box.width,
                 qPrintable(where + "token " + describe(token->size) + " in " + describe(box)));
        const JTESize again = measure(equation, options);
        QVERIFY2(again.width == box.width && again.height == box.height && again.align == box.align,
                 qPrintable(where + describe(box) + ", then " + describe(again)));

        const QString outside = inkOutsideBox(image, box, scale);
        QVERIFY2(outside.isEmpty(), qPrintable(where + outside));
    }
}

JT_TEST_MAIN(TestEveryKind)
#include "tst_everykind.moc"
