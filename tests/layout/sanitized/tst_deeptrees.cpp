// Token trees nested far deeper than the walks descend, parsed from text and
// built by hand: measured to a finite size, drawn on an image,
// written in every notation and freed, with no stack overflow and no memory
// or arithmetic error. Built with AddressSanitizer and
// UndefinedBehaviorSanitizer.

#include "jttest.h"
#include "layouttestsupport.h"
#include "treebuilder.h"

#include "model/jtesize.h"

#include <QThread>

#include <functional>
#include <memory>

using namespace LayoutTest;
using TreeBuilder::Builder;

// Wraps the tree built so far in one more level of a construct.
using Wrap = std::function<JTEToken*(Builder&, JTEToken*)>;
Q_DECLARE_METATYPE(Wrap)

class TestDeepTrees : public QObject
{
    Q_OBJECT

private slots:
    void parsedLines_data();
    void parsedLines();
    void builtNests_data();
    void builtNests();

private:
    static void measureDrawAndWrite(JTEquation6& equation, JTEOptions& options);
};

namespace {

constexpr int Levels = 50000;

QString nested(const QString& opening, int levels)
{
    return opening.repeated(levels) + QLatin1Char('x') + QString(levels, QLatin1Char(')'));
}

// Runs the work of a case. AddressSanitizer puts guard zones around the
// locals of every frame, which makes the walks' frames several times larger
// than the program's own; built with it, the work runs on a thread with a
// stack as many times larger. The ordinary build runs it on the main
// thread's stack, as the program does.
void onProgramSizedStack(const std::function<void()>& work)
{
#ifdef __SANITIZE_ADDRESS__
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(8 * 8 * 1024 * 1024);
    thread->start();
    thread->wait();
#else
    work();
#endif
}

} // namespace

void TestDeepTrees::measureDrawAndWrite(JTEquation6& equation, JTEOptions& options)
{
    QImage image = blankImage(QSize(400, 300));
    {
        QPainter painter;
        QVERIFY(JTEPaintSetup::begin(&painter, &image));
        const JTESize box = equation.GetExtent(&painter, options);
        QVERIFY(box.width >= 0 && box.width <= JTE_MAX_EXTENT);
        QVERIFY(box.height >= 0 && box.height <= JTE_MAX_EXTENT);
        QVERIFY(box.align >= -JTE_MAX_EXTENT && box.align <= JTE_MAX_EXTENT);
        equation.Draw(&painter, 10, 150, options);
    }

    QVERIFY(!equation.GetMathML().isEmpty());
    QVERIFY(!equation.GetLatex().isEmpty());
    QVERIFY(!equation.GetLibreOffice().isEmpty());
    QVERIFY(!equation.GetOMML(1.0).isEmpty());
    equation.GetFlatString();
    equation.GetExecuteString(true);
    equation.GetDisplayString(false, false);
    QString dump;
    equation.root.Report(dump, QString());
    QVERIFY(!dump.isEmpty());
}

void TestDeepTrees::parsedLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction chain, 100k characters") << QStringLiteral("a/").repeated(Levels) + QLatin1Char('a');
    QTest::newRow("nested 1/(") << nested(QStringLiteral("1/("), Levels);
    QTest::newRow("nested roots") << nested(QStringLiteral("sr("), Levels);
    QTest::newRow("nested groups") << nested(QStringLiteral("("), Levels);
    // Under the sanitizers a row costs tens of times its plain run (every
    // writer copies the strings of its deep rows), so the rows that show
    // them nothing new run in the ordinary build only: the shorter texts of
    // constructs that the rows above nest as deep, and the nested integrals,
    // whose parse the parser's robustness test and whose walks the built
    // integrals and limits below take under the sanitizers.
#ifndef __SANITIZE_ADDRESS__
    QTest::newRow("fraction chain, 20k characters") << QStringLiteral("a/").repeated(Levels / 5) + QLatin1Char('a');
    QTest::newRow("nested integrals") << nested(QStringLiteral("int("), Levels);
    QTest::newRow("nested groups, 20k characters") << nested(QStringLiteral("("), Levels / 5);
#endif
}

void TestDeepTrees::parsedLines()
{
    QFETCH(QString, text);
    onProgramSizedStack([&] {
        JTEOptions options;
        auto equation = parse(text, options);
        measureDrawAndWrite(*equation, options);
    });
}

void TestDeepTrees::builtNests_data()
{
    QTest::addColumn<Wrap>("wrap");
    const QList<QPair<const char*, Wrap>> constructs = {
        {"fractions", [](Builder& b, JTEToken* in) {
             return b.token(TK_FRACTION, "/", {b.group({in})}, {b.num("2")});
         }},
        {"small fractions", [](Builder& b, JTEToken* in) {
             return b.token(TK_SMALLFRACTION, "/", {in}, {b.num("2")});
         }},
        {"columns", [](Builder& b, JTEToken* in) { return b.token(TK_COLUMN, "", {in}, {b.var("b")}); }},
        {"bracket groups", [](Builder& b, JTEToken* in) { return b.token(TK_BRACKETS, "(,)", {in}); }},
        {"bracket groups with scripts", [](Builder& b, JTEToken* in) {
             return b.token(TK_BRACKETS, "(,)", {b.var("a")}, {in, b.num("2")});
         }},
        {"powers", [](Builder& b, JTEToken* in) { return b.group({b.var("x"), b.token(TK_POWER, "^", {in})}); }},
        {"subscripts", [](Builder& b, JTEToken* in) {
             return b.group({b.var("x"), b.token(TK_SUBSCRIPT, "\\", {in})});
         }},
        {"square roots", [](Builder& b, JTEToken* in) { return b.token(TK_SQRT, "sqrt", {b.group({in})}); }},
        {"roots", [](Builder& b, JTEToken* in) {
             return b.token(TK_ROOT, "root", {b.num("8")}, {b.group({in})});
         }},
        {"integrals", [](Builder& b, JTEToken* in) {
             return b.token(TK_CODEDRAW2, "int", {b.num("0")}, {b.num("1")}, {in});
         }},
        {"limits", [](Builder& b, JTEToken* in) { return b.token(TK_CODEDRAW2, "lim", {in}, {}, {b.var("y")}); }},
        {"boxes", [](Builder& b, JTEToken* in) { return b.token(TK_CODEDRAW2, "box", {in}); }},
        {"bars", [](Builder& b, JTEToken* in) { return b.token(TK_MODIFIER, "_", {in}); }},
        {"arcs", [](Builder& b, JTEToken* in) { return b.token(TK_ARC, "arc", {in}); }},
        {"vectors", [](Builder& b, JTEToken* in) { return b.token(TK_IVBOTH, "<->", {in}); }},
        {"inverse functions", [](Builder& b, JTEToken* in) { return b.token(TK_ARCSINCOSTAN, "sin-1", {in}); }},
        {"matrices", [](Builder& b, JTEToken* in) {
             return b.token(TK_MATRIX, "", {b.group({in}), b.token(TK_SPACE, " "), b.group({b.num("2")})});
         }},
        {"long divisions", [](Builder& b, JTEToken* in) { return b.token(TK_LONGDIV, "div", {in}, {b.num("4")}); }},
        {"combinations", [](Builder& b, JTEToken* in) {
             return b.token(TK_COMBINATION, "C", {in}, {b.num("5")});
         }},
    };
    for (const auto& construct : constructs)
        QTest::newRow(construct.first) << construct.second;
}

void TestDeepTrees::builtNests()
{
    QFETCH(Wrap, wrap);
    onProgramSizedStack([&] {
        JTEOptions options;
        auto equation = std::make_unique<JTEquation6>();
        Builder b(*equation);
        JTEToken* inner = b.var("x");
        for (int i = 0; i < Levels; ++i)
            inner = wrap(b, inner);
        b.root({b.var("y"), b.token(TK_EQUAL, "="), inner});
        measureDrawAndWrite(*equation, options);
    });
}

JT_TEST_MAIN(TestDeepTrees)
#include "tst_deeptrees.moc"
