// The alignment of relation signs across the equations of a paragraph: the
// search for the leading and inner relation, the spacer widths, continuation
// lines and the spacer operations of an equation.

#include "jttest.h"
#include "layouttestsupport.h"
#include "treebuilder.h"

#include "layout/jtequationaligner.h"

using namespace LayoutTest;

namespace {

// Equations parsed, measured and aligned on a 72 dpi image.
class Paragraph
{
public:
    explicit Paragraph(const QStringList& lines)
    {
        JTEPaintSetup::begin(&painter, &image);
        for (const QString& line : lines) {
            equations.push_back(parse(line, options));
            measure(*equations.back());
            aligner.equations << equations.back().get();
        }
    }

    void measure(JTEquation6& equation)
    {
        equation.GetExtent(&painter, options);
        equation.root.SetxOffsets();
    }

    void align()
    {
        aligner.align();
        for (auto& equation : equations)
            measure(*equation);
    }

    JTEquation6& operator[](int i) { return *equations.at(i); }

    // The x offset of the first token of the kind in the root row.
    int xOf(int line, JTETokenTypes type)
    {
        for (const JTEToken* token : equations.at(line)->root.tokens)
            if (token->type == type)
                return token->xOffset;
        return -1;
    }

    int deltaCount(int line)
    {
        int count = 0;
        for (const JTEToken* token : equations.at(line)->root.tokens)
            count += token->type == TK_DELTA;
        return count;
    }

    JTEOptions options;
    QImage image = blankImage(QSize(400, 200));
    QPainter painter;
    std::vector<std::unique_ptr<JTEquation6>> equations;
    JTEquationAligner aligner;
};

const QString LessEqual(QChar(0x2264));
const QString RightArrow(QChar(0x2192));

} // namespace

class TestAlignment : public QObject
{
    Q_OBJECT

private slots:
    void innerRelationsLineUp();
    void continuationLinesStandUnderTheFirst();
    void continuationLinesDrawUnderTheFirst();
    void leadingRelationsLineUpTheirRightSides();
    void relationKinds_data();
    void relationKinds();
    void searchRecords();
    void latin1Search();
    void singleEquationUnchanged();
    void realignReplacesSpacers();
    void spacerOperations();
};

void TestAlignment::innerRelationsLineUp()
{
    Paragraph p({"x+1=2", "y=10"});
    QVERIFY(p.xOf(0, TK_EQUAL) > p.xOf(1, TK_EQUAL));
    p.align();
    QCOMPARE(p[0].shift, 0);
    QVERIFY(p[1].shift > 0);
    QCOMPARE(p.xOf(1, TK_EQUAL), p.xOf(0, TK_EQUAL));
    QCOMPARE(p.aligner.max, p[1].shift);
    QVERIFY(p[0].extentDirty == false); // measured again after the alignment
}

void TestAlignment::continuationLinesStandUnderTheFirst()
{
    Paragraph p({"a=b", "=c", "=d"});
    p.align();
    const int first = p.xOf(0, TK_EQUAL);
    QVERIFY(first > 0);
    QCOMPARE(p.xOf(1, TK_EQUAL), first);
    QCOMPARE(p.xOf(2, TK_EQUAL), first);
    QCOMPARE(p[1].innerRelation.offset, 0);
    QCOMPARE(p[1].shift, first);
    // Their relations now follow a spacer, so they measure as the first's.
    QCOMPARE(p[1].root.GetAt(1)->size.width, p[0].root.GetAt(1)->size.width);
}

void TestAlignment::continuationLinesDrawUnderTheFirst()
{
    JTEOptions options;
    std::vector<std::unique_ptr<JTEquation6>> lines;
    JTEquationAligner aligner;
    RecordingDevice device;
    QPainter painter(&device);
    for (const QString& text : {QString("a=b"), QString("=c")}) {
        lines.push_back(parse(text, options));
        lines.back()->GetExtent(&painter, options);
        aligner.equations << lines.back().get();
    }
    aligner.align();
    for (auto& line : lines)
        line->Draw(&painter, 10, 50, options);
    QList<qreal> equalsAt;
    for (const DrawnText& drawn : qAsConst(device.engine.texts))
        if (drawn.text == "=")
            equalsAt << drawn.position.x();
    QCOMPARE(equalsAt.size(), 2);
    QCOMPARE(equalsAt.at(1), equalsAt.at(0));
}

void TestAlignment::leadingRelationsLineUpTheirRightSides()
{
    Paragraph p({"=a", "<=b", "x"});
    p.align();
    // The text after each leading relation starts at the same x; a line
    // without a relation is moved by the widest relation and gap
    const int after0 = p.xOf(0, TK_VARIABLE);
    QCOMPARE(p.xOf(1, TK_VARIABLE), after0);
    QCOMPARE(p.xOf(2, TK_VARIABLE), after0);
    // (less the room its row keeps for the italic letter's ink).
    QCOMPARE(p[2].leadWidthPad,
             qMax(p[0].leadingRelation.width, p[1].leadingRelation.width) - p[2].root.inkLead());
}

void TestAlignment::relationKinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("equalsClass");
    QTest::newRow("equals") << "a=b" << int(TK_EQUAL) << true;
    QTest::newRow("greater") << "a>b" << int(TK_GREATER) << true;
    QTest::newRow("less or equal") << "a<=b" << int(TK_SPACEDSYMBOL) << true;
    QTest::newRow("not equal") << "a!=b" << int(TK_SPACEDSYMBOL) << true;
    QTest::newRow("arrow") << "a->b" << int(TK_SPACEDSYMBOL) << false;
    QTest::newRow("implies") << "a=>b" << int(TK_SPACEDSYMBOL) << false;
    QTest::newRow("plus is none") << "a+b" << 0 << false;
    QTest::newRow("proportional is none") << "a prop b" << 0 << false;
}

void TestAlignment::relationKinds()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(bool, equalsClass);
    Paragraph p({text});
    p[0].FillTokenOffsetList(0);
    QCOMPARE(p[0].innerRelation.type, type);
    QCOMPARE(p[0].innerRelation.equalsClass, equalsClass);
    QCOMPARE(p[0].innerRelation.index >= 0, type != 0);
}

void TestAlignment::searchRecords()
{
    Paragraph p({"=a b= c"});
    JTEquation6& e = p[0];
    e.FillTokenOffsetList(0);
    const JTETokenList& row = e.root;
    // = a blank b = blank c
    QCOMPARE(row.Count(), 7);
    const JTEAlignmentPoint& a = e.leadingRelation;
    QCOMPARE(a.index, 0);
    QCOMPARE(a.x, 0);
    QCOMPARE(a.nextIndex, 1);
    QCOMPARE(a.gapAfter, 0);
    const JTEAlignmentPoint& b = e.innerRelation;
    QCOMPARE(b.index, 4);
    QCOMPARE(b.x, row.GetAt(4)->xOffset);
    QCOMPARE(b.prevIndex, 3);
    QCOMPARE(b.prevRight, b.x);
    QCOMPARE(b.gapBefore, 0);
    QCOMPARE(b.nextIndex, 6);
    QCOMPARE(b.gapAfter, row.GetAt(5)->size.width);
    QCOMPARE(b.offset, b.prevRight - a.nextX);
    QCOMPARE(b.shiftIndex, 1);
    e.FillTokenOffsetList(1);
    QCOMPARE(e.innerRelation.shiftIndex, 4);

    // A lone relation: the text after it would start at its right edge.
    Paragraph lone({"="});
    lone[0].FillTokenOffsetList(0);
    QCOMPARE(lone[0].leadingRelation.nextIndex, 1);
    QCOMPARE(lone[0].leadingRelation.nextX, lone[0].root.GetAt(0)->size.width);
    QCOMPARE(lone[0].innerRelation.index, -1);
}

void TestAlignment::latin1Search()
{
    JTEquation6 e;
    TreeBuilder::Builder b(e);
    b.root({b.var("a"), b.token(TK_SPACEDSYMBOL, "@"), b.var("b"), b.token(TK_UNBOLDSYMBOL, "\\"), b.var("c")});
    e.FillTokenOffsetList(e.options);
    QCOMPARE(e.innerRelation.index, 1);
    QVERIFY(e.innerRelation.equalsClass);
    QCOMPARE(e.innerRelation.shiftIndex, -1);
    // The Unicode relations are not found by the older search.
    b.root({b.var("a"), b.token(TK_SPACEDSYMBOL, LessEqual), b.token(TK_SYMBOL, "\\")});
    e.FillTokenOffsetList(e.options);
    QCOMPARE(e.innerRelation.index, 2);
    QVERIFY(!e.innerRelation.equalsClass);
}

void TestAlignment::singleEquationUnchanged()
{
    Paragraph p({"x+1=2"});
    p[0].AddDelta(1, 7);
    const int count = p[0].root.Count();
    p.aligner.align();
    QCOMPARE(p[0].root.Count(), count);
    QCOMPARE(p[0].TotalDeltas(), 7);
    QCOMPARE(p.aligner.max, 0);
}

void TestAlignment::realignReplacesSpacers()
{
    Paragraph p({"x+1=2", "y=10"});
    p.align();
    const int x = p.xOf(0, TK_EQUAL);
    const int deltas = p.deltaCount(1);
    const int tokens = p[1].factory.Count();
    p.align();
    QCOMPARE(p.deltaCount(1), deltas);
    // The spacers are reused: aligning again does not grow the factory.
    QCOMPARE(p[1].factory.Count(), tokens);
    QCOMPARE(p.xOf(0, TK_EQUAL), x);
    QCOMPARE(p.xOf(1, TK_EQUAL), x);
}

void TestAlignment::spacerOperations()
{
    Paragraph p({"a+b"});
    JTEquation6& e = p[0];
    e.AddDelta(0, 0);  // a spacer of no width is inserted too
    e.AddDelta(3, 5);
    e.AddDelta(5, 9);  // past the end: ignored
    e.AddDelta(-1, 9); // ignored
    QCOMPARE(e.root.Count(), 5);
    QCOMPARE(e.TotalDeltas(), 5);
    QCOMPARE(e.root.TokenAt(0), TK_DELTA);
    QCOMPARE(e.root.TokenAt(3), TK_DELTA);

    e.ClearDeltas();
    QCOMPARE(e.root.Count(), 3);
    QCOMPARE(e.TotalDeltas(), 0);

    // Move b to x = 40 with a spacer before it.
    e.root.SetxOffsets();
    const int bx = e.root.GetAt(2)->xOffset;
    e.ApplyOffset(2, 40, 2);
    QCOMPARE(e.TotalDeltas(), 40 - bx);
    e.ApplyOffset(7, 40, 0); // no such token: nothing
    QCOMPARE(e.root.Count(), 4);
    e.root.RecalcExtent();
    e.extentDirty = true;
    p.measure(e);
    QCOMPARE(e.root.GetAt(3)->xOffset, 40);
}

JT_TEST_MAIN(TestAlignment)
#include "tst_alignment.moc"
