#include "jttest.h"

#include "paragraphs/jtautoquate1.h"
#include "paragraphs/jtprosescores.h"

#include <QRandomGenerator>

// The prose scores kept paragraph by paragraph: after every edit, the
// equations they place are those of the whole text scored afresh, beside
// quotes left open, stray quotes and quotes typed or deleted anywhere in
// the text.
class TestProseScores : public QObject
{
    Q_OBJECT

private slots:
    void editsScoreAsTheWholeText_data();
    void editsScoreAsTheWholeText();
};

namespace {

using Ranges = QVector<QPair<int, int>>;

// The equations of the whole text, scored afresh.
Ranges wholeText(const QStringList& paragraphs)
{
    QVector<int> paragraphEnds;
    int end = -1;
    for (const QString& paragraph : paragraphs) {
        end += paragraph.size() + 1;
        paragraphEnds.append(end);
    }
    Ranges ranges;
    for (const QPair<int, int>& range : JTAutoquate1().equationList(paragraphs.join(QLatin1Char(' ')), paragraphEnds))
        ranges.append(range);
    return ranges;
}

// The equations of the kept scores, placed in the whole text.
Ranges keptScores(const JTProseScores& scores, const QStringList& paragraphs)
{
    Ranges ranges;
    int offset = 0;
    for (int i = 0; i < scores.count(); ++i) {
        for (const QPair<int, int>& range : scores.ranges(i))
            ranges.append(qMakePair(offset + range.first, range.second));
        offset += paragraphs.at(i).size() + 1;
    }
    return ranges;
}

// Each step's text (paragraphs parted by "\n") read as an edit of the last:
// the paragraphs between their common first and last ones are replaced.
void applyStep(JTProseScores& scores, const QStringList& before, const QStringList& after)
{
    int first = 0;
    while (first < before.size() && first < after.size() && before.at(first) == after.at(first))
        ++first;
    int common = 0;
    while (common < before.size() - first && common < after.size() - first
           && before.at(before.size() - 1 - common) == after.at(after.size() - 1 - common))
        ++common;
    scores.replace(first, before.size() - first - common, after.mid(first, after.size() - first - common));
    scores.settle();
}

// Edits at random, a fixed sequence: words, formulas and quotes typed into
// paragraphs, paragraphs added and removed; `more` are typed too.
QStringList randomSteps(quint32 seed, int count, const QStringList& more = {})
{
    const QStringList pieces = QStringList{"x=2", "\"",    "the", "I",  "A",  "\"yes\"", "(x,",     "y)",
                                           "sin", "cat\"", "\"a", "on", "be", "said:",   "\"x=1\"", "f(x)"}
                               + more;
    QRandomGenerator random(seed);
    QStringList text{"so it is", "Let \"the cat\" be", "I A be", "x=2 on \"the", "board\" here"};
    QStringList steps{text.join(QLatin1Char('\n'))};
    for (int step = 0; step < count; ++step) {
        const int at = int(random.bounded(text.size()));
        switch (random.bounded(5)) {
        case 0:
            text.insert(at, pieces.at(int(random.bounded(pieces.size()))));
            break;
        case 1:
            if (text.size() > 1)
                text.removeAt(at);
            break;
        default: {
            QStringList words = text.at(at).split(QLatin1Char(' '));
            const int word = int(random.bounded(words.size() + 1));
            if (random.bounded(3) == 0 && word < words.size())
                words.removeAt(word);
            else
                words.insert(word, pieces.at(int(random.bounded(pieces.size()))));
            text[at] = words.join(QLatin1Char(' '));
        }
        }
        steps << text.join(QLatin1Char('\n'));
    }
    return steps;
}

} // namespace

void TestProseScores::editsScoreAsTheWholeText_data()
{
    QTest::addColumn<QStringList>("steps");

    const QString lines = QStringLiteral("so it is\nShe said \"yes\" here\nI A be\nthe cat\nx=2 and y");
    QTest::newRow("typing beside a quotation") << QStringList{lines, QString(lines).replace("the cat", "the x=1"),
                                                              QString(lines).replace("so it is", "so it is y")};
    QTest::newRow("typing in a quotation") << QStringList{lines, QString(lines).replace("\"yes\"", "\"yes x=1\""),
                                                          QString(lines).replace("\"yes\"", "\"y\"")};
    QTest::newRow("an opening quote typed, then its closing one")
        << QStringList{lines, QString(lines).replace("I A be", "I \"A be"),
                       QString(lines).replace("I A be", "I \"A be").replace("x=2 and", "x=2\" and")};
    QTest::newRow("a closing quote deleted and typed again")
        << QStringList{lines, QString(lines).replace("\"yes\" here", "\"yes here"), lines};
    // A quote after a letter closes a quotation begun before the text when
    // the quotes after it pair: a quote typed at the end reads it anew.
    const QString stray = QStringLiteral("x=2\" on the board.\nso \"a\" and\nthe cat");
    QTest::newRow("a stray quote read anew by a quote typed after it")
        << QStringList{stray, QString(stray).replace("the cat", "the \"cat"), stray};
    const QString across = QStringLiteral("he said \"a\nb x=1\nc\" and x=1\nthen I A");
    QTest::newRow("a quote left open and a stray quote paragraphs later, edited between")
        << QStringList{across, QString(across).replace("b x=1", "b y=2"), QString(across).replace("b x=1\n", ""),
                       QString(across).replace("b x=1", "b\nnew\n")};
    QTest::newRow("a quote left open and a stray quote paragraphs later, each taken away")
        << QStringList{across, QString(across).replace("\"a", "\"a\""), QString(across).replace("c\"", "c")};
    QTest::newRow("paragraphs removed and added around quotes") << QStringList{lines,
                                                                               QString(lines).replace("so it is\n", ""),
                                                                               QString(lines).replace("\nthe cat", ""),
                                                                               "\"" + lines,
                                                                               lines + "\n\"",
                                                                               lines};
    QTest::newRow("empty paragraphs after a quote left open")
        << QStringList{"a \"b\n\n\nc\" x=1", "a \"b\n\nx=2\nc\" x=1", "a b\n\n\nc\" x=1"};
    // Empty paragraphs (a table's end, an empty cell) carry the decision of
    // the word before them on to the words after.
    QTest::newRow("empty paragraphs between mathematical words")
        << QStringList{"so x=2\n\nI A\n\nbe", "so x=2\n\nI A\n\nbe y", "so x\n\nI A\n\nbe", "so x=2\n\n\nI A",
                       "so x=2\nI A\n\n"};
    // A word of the language in capitals reads the words beside it in its
    // paragraph alone.
    QTest::newRow("words in capitals beside formulas")
        << QStringList{"x = 2\nTV is on\nAB", "x = 2\nTV = on\nAB", "x = 2\nTV\nAB is", "so AB\n= CD\nGNU"};
    // A capital taken from a line of two decides the lines of two after it
    // anew.
    QTest::newRow("a capital taken from a line of capitals")
        << QStringList{"co\nde x=5\nIA\nI A\nI A\nI A", "co\nde x=5\nIA\n A\nI A\nI A",
                       "co\nde x=5\nIA\nI A\nI A\nI A"};
    QTest::newRow("random edits, first sequence") << randomSteps(1, 150);
    QTest::newRow("random edits, second sequence") << randomSteps(7, 150);
    QTest::newRow("random edits with words in capitals") << randomSteps(11, 150, {"TV", "AB", "=", "GNU"});
}

void TestProseScores::editsScoreAsTheWholeText()
{
    QFETCH(QStringList, steps);
    JTProseScores scores;
    QStringList paragraphs = steps.first().split(QLatin1Char('\n'));
    scores.reset(paragraphs);
    scores.settle();
    QCOMPARE(keptScores(scores, paragraphs), wholeText(paragraphs));
    for (int step = 1; step < steps.size(); ++step) {
        const QStringList next = steps.at(step).split(QLatin1Char('\n'));
        applyStep(scores, paragraphs, next);
        paragraphs = next;
        QVERIFY2(scores.text() == paragraphs.join(QLatin1Char(' ')), qPrintable(QString::number(step)));
        const Ranges kept = keptScores(scores, paragraphs);
        const Ranges whole = wholeText(paragraphs);
        QVERIFY2(kept == whole, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(steps.at(step))));
    }
}

JT_TEST_MAIN(TestProseScores)
#include "tst_prosescores.moc"
