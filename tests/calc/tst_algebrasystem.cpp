/*
 * Tests the text helpers of JTAlgebraSystem1 on fixed strings, and the shared CAS object on
 * requests answered by the library. Each _data slot lists rows that its twin slot fetches and
 * compares. Later tests capture standard output through a descriptor swap and run refused requests
 * inside a temporary current folder. The last test starts a helper program to see how it ends.
 */
#include "jttest.h"

#include "calc/jtalgebrasystem1.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

// The text operations, and requests answered by the real Mathomatic library.
class TestAlgebraSystem : public QObject
{
    Q_OBJECT

private slots:
    void relationship_data();
    void relationship();
    void extractPower_data();
    void extractPower();
    void replaceSqrt_data();
    void replaceSqrt();
    void extractDenominator_data();
    void extractDenominator();
    void matchingBracket();
    void solveAndSimplify();
    void findDenominator();
    void modulusAsCircle();
    void modulusWithoutItsShapeChangesNothing();
    void rootsAndVariablesAreAnswered();
    void hostileRequestsAreRefused_data();
    void hostileRequestsAreRefused();
    void integerDivisionByZeroStillStopsTheProgram();
};

void TestAlgebraSystem::relationship_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("lhs");
    QTest::addColumn<QString>("rhs");
    // The equals sign at index 3 is taken over the > at index 1, so the left side is a>b.
    QTest::newRow("equals before greater") << "a>b=c" << 3 << "a>b" << "c";
    QTest::newRow("greater or equal") << QString("x") + QChar(0x2265) + "1" << 1 << "x" << "1";
    // Without a relation, the position is -1 and both sides are the whole text.
    QTest::newRow("none") << "x+1" << -1 << "x+1" << "x+1";
}

void TestAlgebraSystem::relationship()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, lhs);
    QFETCH(QString, rhs);
    QCOMPARE(JTAlgebraSystem1::_relationship(text), position);
    QCOMPARE(JTAlgebraSystem1::_lhs(text), lhs);
    QCOMPARE(JTAlgebraSystem1::_rhs(text), rhs);
}

void TestAlgebraSystem::extractPower_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("found");
    QTest::newRow("bracketed base") << "(y-2)^3" << "3" << "y-2" << true;
    QTest::newRow("bracketed power") << "y^(1/2)" << "1/2" << "y" << true;
    // An unbracketed power runs to the end of the text and the base back to its start, so 2x^2+1
    // splits into 2x and 2+1.
    QTest::newRow("unbracketed runs to the ends") << "2x^2+1" << "2+1" << "2x" << true;
    // With no ^, the power reads 1, the base is the whole text, and the call reports false.
    QTest::newRow("no power") << "y" << "1" << "y" << false;
}

void TestAlgebraSystem::extractPower()
{
    QFETCH(QString, text);
    QFETCH(QString, power);
    QFETCH(QString, base);
    QFETCH(bool, found);
    QString p, b;
    QCOMPARE(JTAlgebraSystem1::_extractpower(text, p, b), found);
    QCOMPARE(p, power);
    QCOMPARE(b, base);
}

void TestAlgebraSystem::replaceSqrt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one root") << "sqrt(x+1)" << "(x+1)^0.5";
    QTest::newRow("nested, outside in") << "sqrt(sqrt(x))" << "((x)^0.5)^0.5";
    QTest::newRow("unmatched ends the rewriting") << "sqrt(x+sqrt(2)" << "sqrt(x+sqrt(2)";
}

void TestAlgebraSystem::replaceSqrt()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    JTAlgebraSystem1::replaceSqrt(text);
    QCOMPARE(text, expected);
}

void TestAlgebraSystem::extractDenominator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("out");
    QTest::newRow("one bracketed fraction") << "((x+1)/(x-2))" << true << "(x-2)";
    QTest::newRow("no bracket before the slash") << "1/x" << false << "1/x";
    QTest::newRow("bracket after the slash does not end the text") << "(a)/(b)+1" << false << "(a)/(b)+1";
}

void TestAlgebraSystem::extractDenominator()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, out);
    QString result;
    QCOMPARE(JTAlgebraSystem1::_extractdenominator(text, result), found);
    QCOMPARE(result, out);
}

void TestAlgebraSystem::matchingBracket()
{
    QCOMPARE(JTAlgebraSystem1::_findmatchingbracket("(a(b)c)", 0), 6);
    // The search runs both ways: from the closing bracket at 6 it finds the opening one at 0.
    QCOMPARE(JTAlgebraSystem1::_findmatchingbracket("(a(b)c)", 6), 0);
    QCOMPARE(JTAlgebraSystem1::_findmatchingbracket("(ab", 0), -1);
    // Index 1 holds a letter and index 9 lies past the end; both give -1, as an unmatched bracket
    // does.
    QCOMPARE(JTAlgebraSystem1::_findmatchingbracket("(ab", 1), -1);
    QCOMPARE(JTAlgebraSystem1::_findmatchingbracket("(ab", 9), -1);
}

void TestAlgebraSystem::solveAndSimplify()
{
    QString answer;
    QVERIFY(CAS.Solve("x^2-4=0", "x", answer));
    // The two roots, 2 and -2, come back as one equation with the factor sign.
    QCOMPARE(answer, QStringLiteral("x=2*sign"));
    QVERIFY(CAS.Simplify("(x+1)*(x+1)", answer));
    QCOMPARE(answer, QStringLiteral("(1+x)^2"));
    QVERIFY(!CAS.Simplify("2/", answer));
    // A refused simplification still fills the answer, so callers must go by the returned flag.
    QVERIFY(!answer.isEmpty());
}

void TestAlgebraSystem::findDenominator()
{
    QString answer;
    QVERIFY(CAS.FindDenominator("((x+1)/(x-2))", answer));
    QCOMPARE(answer, QStringLiteral("(x-2)"));
    QVERIFY(CAS.FindDenominator("1/x+1/y", answer));
    QVERIFY2(answer.contains('x') && answer.contains('y'), qPrintable(answer));
    QVERIFY(!CAS.FindDenominator("1/2+1/3", answer));
}

void TestAlgebraSystem::modulusAsCircle()
{
    QString result;
    QVERIFY(CAS.ConvertZMagnitude("abs(z-(3+4*i#))=2", result));
    // The real and imaginary parts of the centre become the x and y offsets, and the radius 2 is
    // squared to 4.
    QCOMPARE(result, QStringLiteral("(x-(3))^(2)+(y-(4*1))^(2)=4"));
}

void TestAlgebraSystem::modulusWithoutItsShapeChangesNothing()
{
    QString result = QStringLiteral("kept");
    QVERIFY(!CAS.ConvertZMagnitude("abs(z-1=2", result));
    QVERIFY(!CAS.ConvertZMagnitude("abs(z-1)", result));
    QVERIFY(!CAS.ConvertZMagnitude("abs(x-1)=2", result));
    QCOMPARE(result, QStringLiteral("kept"));
}

// The library lists roots and variables instead of returning them: the
// answer is the listing, and nothing reaches standard output.
void TestAlgebraSystem::rootsAndVariablesAreAnswered()
{
    QTemporaryFile standardOutput;
    QVERIFY(standardOutput.open());
    // Flushing before each swap sends buffered output to the descriptor that was current when it
    // was written.
    std::fflush(stdout);
    const int savedOutput = dup(STDOUT_FILENO);
    // Descriptor 1 now points at the temporary file; the saved copy restores it afterwards.
    dup2(standardOutput.handle(), STDOUT_FILENO);

    QString roots;
    QString variables;
    // Asks for the 3 cube roots of 8: 2, and -1 plus or minus 1.73205080757 times i.
    const bool rootsFound = CAS.Roots(3, 8, 0, roots);
    const bool variablesFound = CAS.FindVariables("a*x+b*y", variables);

    std::fflush(stdout);
    // The descriptor is restored before any check, so output from a failing check reaches the
    // console.
    dup2(savedOutput, STDOUT_FILENO);
    close(savedOutput);
    QVERIFY(rootsFound);
    QCOMPARE(roots, QStringLiteral("Thepolarcoordinatesare:\n8amplitudeand\n0radians(0degrees).\n\n"
                                   "The3rootsof(8)^(1/3)are:\n\n2\n-1+1.73205080757*i\n-1-1.73205080757*i"));
    QVERIFY(variablesFound);
    QCOMPARE(variables, QStringLiteral("double\t\ta;\ndouble\t\tx;\ndouble\t\tb;\ndouble\t\ty;"));
    // An empty capture shows that the library printed nothing itself.
    QCOMPARE(standardOutput.readAll(), QByteArray());
}

void TestAlgebraSystem::hostileRequestsAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("redirected variable") << "solve" << "x > f";
    QTest::newRow("command through Process") << "process" << "read f";
    QTest::newRow("redirected command") << "process" << "simplify > f";
    QTest::newRow("control character") << "simplify" << "x+1\nread f";
    QTest::newRow("too long") << "simplify" << QString(2000, 'x');
}

void TestAlgebraSystem::hostileRequestsAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The requests name the file f without a folder, so it must sit in the current folder; it
    // holds 4 bytes.
    QDir::setCurrent(dir.path());
    QFile f(dir.filePath("f"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x=1\n");
    f.close();

    QString answer;
    bool accepted = true;
    if (kind == "solve")
        accepted = CAS.Solve("x^2=4", text, answer);
    else if (kind == "process")
        accepted = CAS.Process(text, answer, true);
    else
        accepted = CAS.Simplify(text, answer);
    // The old folder is restored before the checks, since a failing check returns at once and the
    // temporary folder is then removed.
    QDir::setCurrent(previous);
    QVERIFY(!accepted);
    // f keeps its 4 bytes and no other file appeared, so no request wrote to the folder.
    QCOMPARE(QFileInfo(dir.filePath("f")).size(), qint64(4));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"f"});
}

void TestAlgebraSystem::integerDivisionByZeroStillStopsTheProgram()
{
    const pid_t child = fork();
    // The child replaces itself with the helper program. Exit code 127 means the exec failed; it
    // is an ordinary exit, so the signal check rejects it.
    if (child == 0) {
        execl(DIVISION_BY_ZERO_PROGRAM, DIVISION_BY_ZERO_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // waitpid returns the child's id once it has ended, and the status then tells whether a signal
    // ended it.
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status), qPrintable(QString::number(status)));
    // Only SIGFPE passes; any other signal or a normal exit fails the test.
    QCOMPARE(WTERMSIG(status), SIGFPE);
}

JT_TEST_MAIN(TestAlgebraSystem)
#include "tst_algebrasystem.moc"
