// Random and pathological lines of linear text through Set: no crash, no
// hang, no memory error, and every token in at most one row. Built with
// AddressSanitizer and UndefinedBehaviorSanitizer.

#include "jttest.h"

#include "model/jtequation6.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>

// Each slot builds its own equations, so slots share only the alphabet cached on first use.
class TestParserRobustness : public QObject
{
    Q_OBJECT

private slots:
    void randomTexts();
    void randomFormattedTexts();
    void pathologicalTexts_data();
    void pathologicalTexts();

private:
    // Pieces random texts are made of: brackets, operators, keywords,
    // digits, letters, quotes and characters from outside ASCII.
    static QStringList alphabet();
    // Concatenates between zero and maxPieces pieces, each drawn uniformly from the alphabet, so
    // the empty text is one possible result.
    static QString randomText(QRandomGenerator& random, int maxPieces);
    static void randomOptions(QRandomGenerator& random, JTEOptions& options);
    // Walks the whole tree under the row and reports, through problem, the first null entry or the
    // first token reached a second time.
    static bool eachTokenOnce(const JTETokenList& root, QString& problem);
    // Builds a matrix text in which every cell holds the same cell text, so matrices can be nested
    // by passing a matrix as the cell.
    static QString matrixText(int rows, int columns, const QString& cell);
};

QStringList TestParserRobustness::alphabet()
{
    // The lambda runs once, on the first call, and every later call returns the same list.
    static const QStringList pieces = [] {
        QStringList list;
        // Each character of this string becomes a piece of its own, blank included, so random
        // texts mix single characters with the whole keywords added below.
        for (QChar c : QStringLiteral("()[]{}|#+-*/^\\&=<>,;`.~!:_@\"'?% 0123456789xyabcEPCo"))
            list << QString(c);
        // Multi-character pieces make random texts hit complete keywords and operator pairs, not
        // just the single characters they start with. The last pieces are a full character outside
        // the basic plane, which takes two UTF-16 units, and a high surrogate without its low
        // half.
        list << QStringLiteral("int") << QStringLiteral("sqrt") << QStringLiteral("sr")
             << QStringLiteral("root") << QStringLiteral("sin") << QStringLiteral("cos")
             << QStringLiteral("sin-1") << QStringLiteral("lim") << QStringLiteral("sum")
             << QStringLiteral("sigma") << QStringLiteral("product") << QStringLiteral("box")
             << QStringLiteral("so") << QStringLiteral("div") << QStringLiteral("arc")
             << QStringLiteral("pi") << QStringLiteral("PI") << QStringLiteral("->")
             << QStringLiteral("<=>") << QStringLiteral("+-") << QStringLiteral("!!")
             << QStringLiteral("|[") << QStringLiteral("]|") << QStringLiteral("(1)")
             << QStringLiteral("qf") << QStringLiteral("pv7") << QStringLiteral("xx")
             << QStringLiteral("::") << QStringLiteral("^^") << QStringLiteral(" :")
             << QStringLiteral("-->") << QStringLiteral("cm") << QStringLiteral("_and")
             << QStringLiteral("1.5E3") << QStringLiteral("5C2") << QStringLiteral("3P1")
             << QStringLiteral("^(") << QStringLiteral("\\(") << QStringLiteral("&&")
             << QString(QChar(0x00A0)) << QString(QChar(0x00BB)) << QString(QChar(0x00A7))
             << QString(QChar(0x07AC)) << QString(QChar(0x07AD)) << QString(QChar(0x2218))
             << QStringLiteral("é") << QStringLiteral("€") << QStringLiteral("∑")
             << QString::fromUcs4(U"\U0001D465") << QString(QChar(0xD835)); // a lone surrogate
        return list;
    }();
    return pieces;
}

QString TestParserRobustness::randomText(QRandomGenerator& random, int maxPieces)
{
    const QStringList& pieces = alphabet();
    QString text;
    // bounded(maxPieces + 1) yields 0 to maxPieces inclusive, so with 40 the empty text turns up
    // about once in 41 draws.
    const int count = random.bounded(maxPieces + 1);
    for (int i = 0; i < count; ++i)
        text += pieces.at(random.bounded(pieces.size()));
    return text;
}

void TestParserRobustness::randomOptions(QRandomGenerator& random, JTEOptions& options)
{
    // Starts from the defaults so that fields this function does not set never carry over from the
    // previous draw.
    options = JTEOptions();
    // coin(k) is true with chance k in eight. bounded(8) gives 0 to 7, so coin(1) holds only for 0
    // and coin(2) for 0 or 1. Options that are on by default are mostly kept on through !coin(1),
    // and the others are mostly left off.
    const auto coin = [&](int inEight) { return int(random.bounded(8)) < inEight; };
    options.MinimalParsing = coin(1);
    options.ReloadKeywordTables = !coin(1);
    options.DetectEquationMarker = coin(2);
    options.LetterODegree = coin(2);
    options.BacktickDegree = !coin(1);
    options.DetectSubscripts = !coin(1);
    options.AlwaysMakeSubscripts = coin(1);
    options.DetectColumnVectors = !coin(1);
    options.DetectMatrices = !coin(1);
    options.UseAutomaticVectors = !coin(1);
    // bounded(3) gives LowerCase the value 0, 1 or 2, each with the same chance.
    options.LowerCase = random.bounded(3);
    options.ColumnAfterBrackets = !coin(1);
    options.ShrinkNonAlgebraicFractions = !coin(1);
    options.MixedNumeralsAlternate = coin(2);
    options.DetectCombPerm = !coin(1);
    options.DetectScientificNotation = !coin(1);
    options.UseWingdings = !coin(1);
    options.DetectQuotedText = !coin(1);
}

bool TestParserRobustness::eachTokenOnce(const JTETokenList& root, QString& problem)
{
    // Iterative, so deep trees are walked without recursion.
    QSet<const JTEToken*> seen;
    // Used as a stack. The order of the walk does not matter, because only membership in seen is
    // checked.
    QVector<const JTETokenList*> rows{&root};
    while (!rows.isEmpty()) {
        const JTETokenList* row = rows.takeLast();
        for (const JTEToken* token : row->tokens) {
            if (!token) {
                problem = QStringLiteral("null token in a row");
                return false;
            }
            // The same pointer reached twice means two rows, or two places in one row, hold the
            // same token.
            if (seen.contains(token)) {
                problem = QStringLiteral("token in two places");
                return false;
            }
            seen.insert(token);
            // Empty child lists are pushed as well. They are popped again without effect.
            rows << &token->list1 << &token->list2 << &token->list3();
        }
    }
    return true;
}

void TestParserRobustness::randomTexts()
{
    // The fixed seed makes every run draw the same texts, so a failure can be repeated from the
    // text printed in its message.
    QRandomGenerator random(4711);
    // One equation is kept across all iterations, so its parse runs on state left by the previous
    // text. forceReparse is needed because Set skips unchanged text and options, and QVERIFY on
    // Set asserts that a parse really happened.
    JTEquation6 reused;
    for (int i = 0; i < 3000; ++i) {
        const QString text = randomText(random, 40);
        JTEOptions options;
        randomOptions(random, options);
        JTEquation6 fresh;
        QVERIFY(fresh.Set(text, options));
        reused.forceReparse = true;
        QVERIFY(reused.Set(text, options));
        QString problem;
        QVERIFY2(eachTokenOnce(fresh.root, problem), qPrintable(problem + QStringLiteral(": ") + text));
        QVERIFY2(eachTokenOnce(reused.root, problem), qPrintable(problem + QStringLiteral(": ") + text));
        QString dump;
        // The result is discarded. Report visits every token, which lets the sanitizers check each
        // read.
        fresh.root.Report(dump, QString());
    }
}

void TestParserRobustness::randomFormattedTexts()
{
    QRandomGenerator random(815);
    JTEquation6 equation;
    for (int i = 0; i < 2000; ++i) {
        // The text cut into random spans, sometimes with spans that do not
        // add up to it.
        const QString text = randomText(random, 30);
        QList<QString> spans;
        QList<JTFontColor> formats;
        int at = 0;
        while (at < text.size()) {
            // The span length lies between 1 and the smaller of 6 and the characters left, so the
            // spans never run past the end. For example, with 2 characters left, bounded(2) gives
            // a length of 1 or 2.
            const int length = 1 + random.bounded(qMin(6, text.size() - at));
            spans << text.mid(at, length);
            formats << JTFontColor{QFont(), QColor(Qt::red)};
            at += length;
        }
        // One time in ten the last span is dropped, so the spans no longer cover the whole text
        // and there is one more format than there are spans.
        if (random.bounded(10) == 0 && !spans.isEmpty())
            spans.removeLast();
        JTEOptions options;
        randomOptions(random, options);
        // Half the time the flag is left clear, and Set may skip the parse. That is why its return
        // value is not checked here.
        equation.forceReparse = random.bounded(2) == 0;
        equation.Set(text, spans, formats, options);
        QString problem;
        QVERIFY2(eachTokenOnce(equation.root, problem), qPrintable(problem + QStringLiteral(": ") + text));
    }
}

void TestParserRobustness::pathologicalTexts_data()
{
    QTest::addColumn<QString>("text");
    const QList<QPair<const char*, QString>> patterns = {
        {"opening brackets", QStringLiteral("(")},
        {"closing brackets", QStringLiteral(")")},
        {"bars", QStringLiteral("|")},
        {"quotes", QStringLiteral("\"")},
        {"fraction chain", QStringLiteral("a/")},
        {"power chain", QStringLiteral("x^")},
        {"subscript chain", QStringLiteral("x\\")},
        {"nested roots", QStringLiteral("sr(")},
        {"nested integrals", QStringLiteral("int(a,b)(")},
        {"functions", QStringLiteral("sin")},
        {"cells", QStringLiteral("(1&")},
        {"columns", QStringLiteral("(1,")},
        {"letters", QStringLiteral("a")},
        {"digits and points", QStringLiteral("1.")},
        {"nested roots with indices", QStringLiteral("(2)root(")},
        {"bracketed exponents", QStringLiteral("x^(")},
        {"powered functions", QStringLiteral("sin^2(")},
        {"nested limits", QStringLiteral("lim(x->0+(")},
        {"long divisions", QStringLiteral("6div")},
        {"combinations", QStringLiteral("5C")},
        {"vectors", QStringLiteral("-->(")},
        {"arcs", QStringLiteral("arc(")},
        {"matrices in cells", QStringLiteral("[(1)&(")},
        {"quadratic formulas", QStringLiteral("x=(-b+-sr(b^2-4ac))/(2a) ")},
    };
    // Each pattern repeated 10,000 times (10,000 levels of the constructs
    // that open a group) and to 100,000 characters.
    for (const auto& pattern : patterns) {
        // For example, "int(a,b)(" repeated 10,000 times gives 90,000 characters and 10,000
        // unclosed groups.
        QTest::addRow("%s, 10000 times", pattern.first) << pattern.second.repeated(10000);
        // The integer division rounds down. "int(a,b)(" has 9 characters and gets 11,111 copies,
        // 99,999 characters in all, while a one-character pattern gets exactly 100,000 copies.
        QTest::addRow("%s, 100k characters", pattern.first) << pattern.second.repeated(100000 / pattern.second.size());
    }
    // 1,500 groups, each nested in the previous one and all of them closed.
    QTest::newRow("nested groups") << QString(1500, QLatin1Char('(')) + QString(1500, QLatin1Char(')'));
    // After "2", each ")root(2)" closes one bracket and starts a root, giving 333 roots whose
    // indices contain one another.
    QTest::newRow("roots in indices")
        << QString(333, QLatin1Char('(')) + QStringLiteral("2") + QStringLiteral(")root(2)").repeated(333);
    // 700 nested groups, each raised to a power as it is closed.
    QTest::newRow("powered groups")
        << QString(700, QLatin1Char('(')) + QStringLiteral("a") + QStringLiteral(")^2").repeated(700);
    QTest::newRow("60 by 60 matrix") << matrixText(60, 60, QStringLiteral("1"));
    QTest::newRow("matrix of matrices") << matrixText(5, 5, matrixText(3, 3, QStringLiteral("x")));
    // chopped(1) removes the closing bracket of the 60-by-1 matrix. A second column of only two
    // cells is then appended, so the columns differ in length.
    QTest::newRow("ragged matrix") << matrixText(60, 1, QStringLiteral("1")).chopped(1) + QStringLiteral("  (1)&(2)]");
}

// "[(cell)&(cell)...  (cell)&...]": a matrix written column by column.
QString TestParserRobustness::matrixText(int rows, int columns, const QString& cell)
{
    // "(cell)&" repeated once per row, with the last "&" chopped. With 2 rows and cell "1":
    // "(1)&(1)&" becomes "(1)&(1)".
    const QString column = (QLatin1Char('(') + cell + QStringLiteral(")&")).repeated(rows).chopped(1);
    // Columns are separated by two blanks, the trailing two are chopped, and the result is
    // bracketed. With 2 by 2 and cell "1": "[(1)&(1)  (1)&(1)]".
    return QLatin1Char('[') + (column + QStringLiteral("  ")).repeated(columns).chopped(2) + QLatin1Char(']');
}

void TestParserRobustness::pathologicalTexts()
{
    QFETCH(QString, text);
    JTEOptions options;
    JTEquation6 equation;
    // Only Set falls inside the timed span. The walk and the dump that follow it are not timed.
    QElapsedTimer timer;
    timer.start();
    QVERIFY(equation.Set(text, options));
    // elapsed() is in milliseconds, so 30000 is the half minute named in the message.
    QVERIFY2(timer.elapsed() < 30000, "parsing took more than half a minute");
    QString problem;
    QVERIFY2(eachTokenOnce(equation.root, problem), qPrintable(problem));
    QString dump;
    equation.root.Report(dump, QString());
    // Every pattern text is non-empty, and the check requires Report to have written something for
    // it.
    QVERIFY(!dump.isEmpty());
}

JT_TEST_MAIN(TestParserRobustness)
#include "tst_parserrobustness.moc"
