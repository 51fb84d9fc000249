// The calculator's programs: the compiler's scan of an execute text into
// operations in written order, the number reader, and the conversion into
// postfix order with its bounded stack.

#include "calc/jtcalcstack.h"
#include "calc/jtcalculator.h"
#include "calc/jtnumberreader.h"
#include "calcprogram.h"
#include "jttest.h"

using CalcTest::programOf;

// Each slot is a Qt Test case. Every _data slot fills the rows that its partner slot reads with
// QFETCH, so the column names and types must match between the two.
class TestCalcProgram : public QObject
{
    Q_OBJECT

private slots:
    void compile_data();
    void compile();
    void compileReadsTheLocalesSeparators();
    void numberReader_data();
    void numberReader();
    void postfix_data();
    void postfix();
    void postfixStackIsBounded();
    void stackRefusesWhenFull();
    void valueStackMarksItsEntries();
    void stripDeleted();
    void translateNotesAnglesAndSign();
    void reportOp();
};

// Each row gives an execute text and the program String2RawExec should build from it, written as
// Report() spells it: operations in written order, separated by spaces. The last column says
// whether compiling succeeds. Failing rows also fix how much is kept; "2*+3", for example, keeps
// 2, an entry reported as #0, and 3.
void TestCalcProgram::compile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("ok");
    // A multiplication is added between a number, letter or closing bracket and a following
    // function, letter or opening bracket. The row "(2)3" shows that a number after a closing
    // bracket gets none.
    QTest::newRow("number before a function") << "2SIN(X)" << "2 * sin ( x )" << true;
    QTest::newRow("two letters multiply") << "XY" << "x * y" << true;
    QTest::newRow("number before a bracket") << "2(3)" << "2 * ( 3 )" << true;
    QTest::newRow("bracket before a bracket") << "(2)(3)" << "( 2 ) * ( 3 )" << true;
    QTest::newRow("bracket before a number") << "(2)3" << "( 2 ) 3" << true;
    // A minus joins the number only when no operand comes before it. After a number or a closing
    // bracket it subtracts. Before a function it becomes -1 times that function.
    QTest::newRow("minus at the start joins the number") << "-1*3" << "-1 * 3" << true;
    QTest::newRow("minus after a number subtracts") << "2-1*3" << "2 - 1 * 3" << true;
    QTest::newRow("minus after a bracket subtracts") << "(2)-X" << "( 2 ) - x" << true;
    QTest::newRow("minus before a function negates") << "2*-SIN(1)" << "2 * -1 * sin ( 1 )" << true;
    // Names that begin alike, such as ACOSEC and COS, must be matched longest first. ARCTAN is
    // reported as atan.
    QTest::newRow("longer names first") << "ACOSEC(2)+COSH(1)+ARCTAN(1)+LOG(3)"
                                        << "acosec ( 2 ) + cosh ( 1 ) + atan ( 1 ) + log ( 3 )" << true;
    QTest::newRow("lower case is read as upper case") << "sr(4)-exp(x)" << "sqrt ( 4 ) - exp ( x )" << true;
    // The characters U+03C0 and U+03B8 are read as pi and q. A number written before pi gets a
    // multiplication.
    QTest::newRow("pi and theta") << QString("2%1+%2").arg(QChar(0x03C0)).arg(QChar(0x03B8)) << "2 * pi + q"
                                  << true;
    const QString atLeast(QChar(0x2265));
    // A comparison sign is kept as its own symbol. The comma between 2 and 3 becomes an entry
    // reported as #58.
    QTest::newRow("relations and separators") << "X" + atLeast + "2,3" << "x " + atLeast + " 2 #58 3" << true;
    QTest::newRow("factorial") << "(5)!" << "( 5 ) !" << true;
    QTest::newRow("operator after a factorial") << "3!+4!*2" << "3 ! + 4 ! * 2" << true;
    // A second factorial sign makes compiling fail, and the scan ends with an entry reported as #0
    // after the 3.
    QTest::newRow("two factorial signs") << "3!!" << "3 #0" << false;
    // A factorial sign ends its operand, as a closing bracket does.
    QTest::newRow("minus after a factorial subtracts") << "5!-1*1" << "5 ! - 1 * 1" << true;
    QTest::newRow("number after a factorial") << "3!2" << "3 ! * 2" << true;
    QTest::newRow("bracket after a factorial") << "3!(SIN(1))" << "3 ! * ( sin ( 1 ) )" << true;
    QTest::newRow("letter after a factorial") << "3!X" << "3 ! * x" << true;
    // Empty text compiles to an empty program and still counts as success.
    QTest::newRow("empty text") << "" << "" << true;
    QTest::newRow("two operators in a row") << "2*+3" << "2 #0 3" << false;
    QTest::newRow("unknown word") << "2+FOO" << "2 + #0" << false;
    // A point with no digits becomes the number 0 and fails. A trailing minus or a doubled minus
    // fails and keeps only the operand before it.
    QTest::newRow("number without digits") << "2*." << "2 * 0" << false;
    QTest::newRow("minus before nothing") << "2-" << "2" << false;
    QTest::newRow("two minus signs") << "2--1" << "2" << false;
}

// The array already holds the number 99 before compiling. No expected report contains 99, so each
// row also checks that String2RawExec replaces what was there instead of appending to it.
void TestCalcProgram::compile()
{
    QFETCH(QString, text);
    QFETCH(QString, program);
    QFETCH(bool, ok);
    // The C locale makes '.' the decimal point and ',' the list separator, so the texts and
    // reports do not depend on the machine's locale.
    JTTest::ScopedLocale locale("C");
    JTCalculator calculator;
    JTExecArray compiled;
    compiled.AddExec(OP_NUMBER, 99);
    QCOMPARE(calculator.String2RawExec(text, compiled), ok);
    QCOMPARE(compiled.Report(), program);
}

// Under de_DE, ',' is the decimal point and ';' separates. Reporting under C then shows 2,5 stored
// as the number 2.5 and ';' stored as the same #58 entry that ',' gives under C. The compiled
// program therefore does not depend on the locale it was built in.
void TestCalcProgram::compileReadsTheLocalesSeparators()
{
    JTExecArray program;
    {
        // The inner scope ends de_DE before Report() runs, so the number is written with '.'.
        JTTest::ScopedLocale locale("de_DE");
        QVERIFY(JTCalculator().String2RawExec("2,5*X;3", program));
    }
    JTTest::ScopedLocale locale("C");
    QCOMPARE(program.Report(), QString("2.5 * x #58 3"));
}

// String2Decimal reads a number that may contain a slash, pi and e. For example, "3pi/4" is 3*pi/4
// = 2.3562. A missing numerator or denominator counts as 1, and a lone minus counts as -1, so
// "-/2" is -0.5 and "2/" is 2. Other letters are skipped, so "ab2" is 2. Reading stops at a second
// point, so "1.2.3" is 1.2.
void TestCalcProgram::numberReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("pi in a quotient") << "3pi/4" << 2.356194490192345;
    QTest::newRow("lone minus over 2") << "-/2" << -0.5;
    QTest::newRow("slash alone") << "/" << 1.0;
    QTest::newRow("nothing after the slash") << "2/" << 2.0;
    QTest::newRow("decimal") << "2.5" << 2.5;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("e") << "e" << 2.718281828459045;
    QTest::newRow("constant letters have no value") << "ab2" << 2.0;
    QTest::newRow("no digits") << "x" << 0.0;
    QTest::newRow("two decimal points") << "1.2.3" << 1.2;
}

void TestCalcProgram::numberReader()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(String2Decimal(text), value);
    // EvaluateEx gets the same text upper-cased and with ',' in place of '.'. It must return the
    // same value, so the two readers agree on every row.
    QCOMPARE(double(EvaluateEx(text.toUpper().replace('.', ','))), value);
}

// Each program is written in Report() spelling and built by programOf. RawExec2FunctionExec then
// converts it to postfix in place. fold decides how letters are rewritten: with it, y, h and q all
// become x; without it, y and h become y and q becomes x.
void TestCalcProgram::postfix_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("fold");
    QTest::addColumn<QString>("postfix");
    QTest::addColumn<bool>("ok");
    QTest::newRow("multiplication before addition") << "2 + 3 * 4" << true << "2 3 4 * +" << true;
    QTest::newRow("from the left") << "2 * 3 + 4" << true << "2 3 * 4 +" << true;
    // Power groups from the right, so in 2 ^ 3 ^ 2 both operands of the inner power come out
    // first.
    QTest::newRow("power from the right") << "2 ^ 3 ^ 2" << true << "2 3 2 ^ ^" << true;
    QTest::newRow("power before multiplication") << "2 ^ 3 * 2" << true << "2 3 ^ 2 *" << true;
    QTest::newRow("function with its bracket") << "sin ( 2 ) * 3" << true << "2 sin 3 *" << true;
    // A function with no bracket takes the whole product after it, so sin 2 * 3 is the sine of 6.
    QTest::newRow("function without a bracket") << "sin 2 * 3" << true << "2 3 * sin" << true;
    QTest::newRow("factorial follows its operand") << "( 2 + 3 ) !" << true << "2 3 + !" << true;
    QTest::newRow("subtraction in brackets") << "2 - ( 3 - 4 )" << true << "2 3 4 - -" << true;
    // A relation does not wait for the operators after it: x = 2 + 3 comes out as (x = 2) + 3.
    QTest::newRow("relation leaves at the end") << "x = 2 + 3" << true << "x 2 = 3 +" << true;
    QTest::newRow("folded letters") << "y + h + q" << true << "x x + x +" << true;
    QTest::newRow("unfolded letters") << "y + h + q" << false << "y y + x +" << true;
    // Conversion stops at an entry reported as #0. A program that begins with one converts to
    // nothing and still succeeds.
    QTest::newRow("program beginning with the end marker") << "#0 2 +" << true << "" << true;
    // A bracket that is never closed makes the conversion fail, but the output built so far is
    // kept. A closing bracket with no opening one is dropped, and the conversion succeeds.
    QTest::newRow("bracket never closed") << "2 * ( 3 + 4" << true << "2 3 4 +" << false;
    QTest::newRow("closing bracket without an opening one") << "2 + 3 ) * 4" << true << "2 3 + 4 *" << true;
}

void TestCalcProgram::postfix()
{
    QFETCH(QString, program);
    QFETCH(bool, fold);
    QFETCH(QString, postfix);
    QFETCH(bool, ok);
    JTExecArray converted = programOf(program);
    // The report is compared even when the conversion fails, so the program left behind after a
    // failure is fixed too.
    QCOMPARE(JTCalculator::RawExec2FunctionExec(converted, fold), ok);
    QCOMPARE(converted.Report(), postfix);
}

void TestCalcProgram::postfixStackIsBounded()
{
    // 199 codes wait at most.
    JTExecArray deepest = programOf(QString("( ").repeated(199) + "2" + QString(" )").repeated(199));
    // 199 open brackets fit in the waiting stack, and the brackets around 2 disappear completely
    // in postfix.
    QVERIFY(JTCalculator::RawExec2FunctionExec(deepest, true));
    QCOMPARE(deepest.Report(), QString("2"));
    JTExecArray tooDeep = programOf(QString("( ").repeated(200) + "2" + QString(" )").repeated(200));
    // One more bracket makes 200 waiting codes, and the conversion returns false.
    QVERIFY(!JTCalculator::RawExec2FunctionExec(tooDeep, true));
    // Separators wait until the end.
    JTExecArray list = programOf(QString("1 #58 ").repeated(200) + "1");
    // 200 separators wait together just as 200 brackets do, so this list fails as well.
    QVERIFY(!JTCalculator::RawExec2FunctionExec(list, true));
}

// Pop on an empty stack returns 0 and leaves the count at 0. Pushes 1 to Capacity all succeed, and
// the next one is refused. The count and top then show that Capacity is 199, the same limit the
// bracket test reaches.
void TestCalcProgram::stackRefusesWhenFull()
{
    CIntStack stack;
    QCOMPARE(stack.Pop(), 0);
    QCOMPARE(stack.Count(), 0);
    for (int i = 1; i <= CIntStack::Capacity; ++i)
        QVERIFY(stack.Push(i));
    QVERIFY(!stack.Push(200));
    QCOMPARE(stack.Count(), 199);
    QCOMPARE(stack.Peek(), 199);
    QCOMPARE(stack.Pop(), 199);

    // The bool stack gives false from Peek and Pop when it is empty.
    CboolStack flags;
    QCOMPARE(flags.Peek(), false);
    QVERIFY(flags.Push(true));
    QCOMPARE(flags.Peek(), true);
    QCOMPARE(flags.Pop(), true);
    QCOMPARE(flags.Pop(), false);
}

// SetCol and SetStr mark the top entry. On an empty stack the marks are lost, so GetCol gives 0
// and GetStr gives an empty string. A new Push starts with column -1 and no string. Popping 4
// brings back the 3 and "x" put on 2.5.
void TestCalcProgram::valueStackMarksItsEntries()
{
    CLongDoubleStack stack;
    stack.SetCol(5);
    stack.SetStr("floor");
    QCOMPARE(stack.GetCol(), 0);
    QCOMPARE(stack.GetStr(), QString());
    QCOMPARE(stack.Peek(), 0.0L);
    QVERIFY(stack.Push(2.5L));
    QCOMPARE(stack.GetCol(), -1);
    stack.SetCol(3);
    stack.SetStr("x");
    QVERIFY(stack.Push(4));
    QCOMPARE(stack.GetStr(), QString());
    QCOMPARE(stack.Pop(), 4.0L);
    QCOMPARE(stack.GetCol(), 3);
    QCOMPARE(stack.GetStr(), QStringLiteral("x"));
    // 2.5 is still held, so Capacity - 1 more pushes fill the stack and the next one is refused.
    for (int i = 1; i < CLongDoubleStack::Capacity; ++i)
        QVERIFY(stack.Push(i));
    QVERIFY(!stack.Push(0));
}

// StripDeleted removes every OP_DELETED entry and keeps the rest in order. A program with none
// keeps its 3 items, deleted entries at the end and in the middle both go, and a program of only
// deleted entries ends empty.
void TestCalcProgram::stripDeleted()
{
    JTExecArray program;
    program.AddExec(OP_NUMBER, 2);
    program.AddExec(OP_ADD);
    program.AddExec(OP_NUMBER, 3);
    program.StripDeleted();
    QCOMPARE(program.items.size(), 3);
    program.AddExec(OP_DELETED);
    // items is reachable directly, so a deleted entry can be placed between 2 and + without
    // AddExec.
    program.items.insert(1, JTExec(OP_DELETED, 0));
    program.StripDeleted();
    QCOMPARE(program.Report(), JTExecArray(programOf("2 + 3")).Report());
    JTExecArray deletedOnly;
    deletedOnly.AddExec(OP_DELETED);
    deletedOnly.AddExec(OP_DELETED);
    deletedOnly.StripDeleted();
    QVERIFY(deletedOnly.items.isEmpty());
}

// String2RawExec records whether the text used an angle function such as sin, and whether it used
// sgn. sqrt and abs set neither flag. Each half uses a new calculator, so the flags start fresh.
void TestCalcProgram::translateNotesAnglesAndSign()
{
    JTCalculator plain;
    JTExecArray program;
    QVERIFY(plain.String2RawExec("sqrt(4)+abs(2)", program));
    QVERIFY(!plain.angleUsed);
    QVERIFY(!plain.sgnUsed);
    JTCalculator trigonometric;
    QVERIFY(trigonometric.String2RawExec("sin(30)+sgn(2)", program));
    QVERIFY(trigonometric.angleUsed);
    QVERIFY(trigonometric.sgnUsed);
}

void TestCalcProgram::reportOp()
{
    JTTest::ScopedLocale locale("C");
    QCOMPARE(JTExec(OP_NUMBER, 2.5).ReportOp(), QString("2.5"));
    QCOMPARE(JTExec(OP_NUMBER, 1.0 / 3).ReportOp(), QString("0.33333333"));
    QCOMPARE(JTExec(OP_LOGBASE, 0).ReportOp(), QString("log\\"));
    QCOMPARE(JTExec(OP_GREATEREQUAL, 0).ReportOp(), QString(QChar(0x2265)));
    for (int nameless : { 0, 14, 54, 57, 58, 62, 68, -1 })
        QCOMPARE(JTExec(JTOpCode(nameless), 0).ReportOp(), QString());
}

JT_TEST_MAIN(TestCalcProgram)
#include "tst_calcprogram.moc"
