#include "jttest.h"
#include "processwaits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

// The dictionaries of the fuzz targets load in libFuzzer, which stops at the
// first line it cannot read and runs nothing. The fuzz targets build only
// with clang, so the lines are checked here by libFuzzer's rules; where
// clang can build a fuzz target, libFuzzer itself reads every line of the
// table and every dictionary too.
namespace {

// Characters as libFuzzer's reader takes them, in the C locale.
bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isPrintable(char c)
{
    return c >= 0x20 && c <= 0x7e;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Why libFuzzer refuses a dictionary line; empty when it reads it. Rule
// for rule as ParseDictionaryFile() and ParseOneDictionaryEntry() of
// libFuzzer's FuzzerUtil.cpp: a line that is blank, or whose first
// non-blank is "#", is skipped. Of any other line, blanks at both ends
// aside, the last character must be a double quote, and the entry is what
// stands between the first double quote and that one, which must not be
// empty; what comes before the first quote is not looked at. Inside, every
// byte must be printable ASCII or a blank, and a backslash must begin \\,
// \" or \xNN.
QString refusal(const QByteArray& line)
{
    int pos = 0;
    while (pos < line.size() && isSpace(line.at(pos)))
        ++pos;
    if (pos == line.size() || line.at(pos) == '#')
        return {};
    int left = 0;
    int right = line.size() - 1;
    while (left < right && isSpace(line.at(left)))
        ++left;
    while (right > left && isSpace(line.at(right)))
        --right;
    if (right - left < 2)
        return QStringLiteral("too short for a value in double quotes");
    if (line.at(right) != '"')
        return QStringLiteral("does not end with a double quote");
    --right;
    while (left < right && line.at(left) != '"')
        ++left;
    if (left >= right)
        return QStringLiteral("no value in double quotes");
    for (pos = left + 1; pos <= right; ++pos) {
        const char c = line.at(pos);
        if (!isPrintable(c) && !isSpace(c))
            return QStringLiteral("byte 0x%1 is neither printable ASCII nor a blank")
                .arg(uchar(c), 2, 16, QLatin1Char('0'));
        if (c != '\\')
            continue;
        if (pos + 1 <= right && (line.at(pos + 1) == '\\' || line.at(pos + 1) == '"')) {
            pos += 1;
        } else if (pos + 3 <= right && line.at(pos + 1) == 'x' && isHexDigit(line.at(pos + 2))
                   && isHexDigit(line.at(pos + 3))) {
            pos += 3;
        } else {
            return QStringLiteral("escape \\%1 is none of \\\\, \\\" and \\xNN")
                .arg(QString::fromLatin1(line.mid(pos + 1, 1)));
        }
    }
    return {};
}

} // namespace

class TestFuzzDictionaries : public QObject
{
    Q_OBJECT

private slots:
    // An empty fuzz target built with clang, where clang and its fuzzer
    // runtime are there.
    void initTestCase()
    {
        const QString clang = QStandardPaths::findExecutable(QStringLiteral("clang++"));
        if (clang.isEmpty()) {
            fuzzerMissing = QStringLiteral("no clang++");
            return;
        }
        QFile source(folder.filePath(QStringLiteral("empty.cpp")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("#include <cstddef>\n#include <cstdint>\n"
                     "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n");
        source.close();
        const QString target = folder.filePath(QStringLiteral("empty"));
        QString output;
        if (run(clang, { QStringLiteral("-fsanitize=fuzzer"), source.fileName(), QStringLiteral("-o"), target },
                120000, &output)
            == 0)
            fuzzer = target;
        else
            fuzzerMissing = QStringLiteral("clang++ builds no fuzz target: ") + output;
    }

    void linesAreReadAsLibFuzzerReadsThem_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("read");
        QTest::newRow("plain value") << QByteArray("\"@Variant(\"") << true;
        QTest::newRow("named value between blanks") << QByteArray("  kw1=\"a b\"\t") << true;
        QTest::newRow("escapes") << QByteArray("\"\\\\\\\"\\x0d\\x0A\"") << true;
        QTest::newRow("comment") << QByteArray("# \"\\t\" is refused") << true;
        QTest::newRow("blank") << QByteArray(" \t") << true;
        QTest::newRow("raw tab") << QByteArray("\"a\tb\"") << true;
        QTest::newRow("name without =") << QByteArray("kw1\"a\"") << true;
        QTest::newRow("a quote inside") << QByteArray("\"a\"b\"") << true;
        QTest::newRow("tab escape") << QByteArray("\"@Var\\\"\\t\\\"iant(\"") << false;
        QTest::newRow("octal escape") << QByteArray("\"\\100\"") << false;
        QTest::newRow("short hex escape") << QByteArray("\"\\x4\"") << false;
        QTest::newRow("backslash before the closing quote") << QByteArray("\"a\\\"") << false;
        QTest::newRow("not ASCII") << QByteArray("\"\xc3\xa9\"") << false;
        QTest::newRow("empty value") << QByteArray("kw=\"\"") << false;
        QTest::newRow("no closing quote") << QByteArray("\"abc") << false;
        QTest::newRow("text after the closing quote") << QByteArray("\"a\" b") << false;
    }
    void linesAreReadAsLibFuzzerReadsThem()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, read);
        QCOMPARE(refusal(line).isEmpty(), read);
    }

    // The table above is libFuzzer's.
    void libFuzzerReadsTheLinesSo_data() { linesAreReadAsLibFuzzerReadsThem_data(); }
    void libFuzzerReadsTheLinesSo()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, read);
        if (fuzzer.isEmpty())
            QSKIP(qPrintable(fuzzerMissing));
        const std::optional<bool> loads = libFuzzerLoads(line + '\n');
        QVERIFY2(loads, "libFuzzer did not end");
        QCOMPARE(*loads, read);
    }

    void everyDictionaryLoads()
    {
        const QDir folder(QStringLiteral(JT_FUZZ_DIR));
        const QStringList dictionaries = folder.entryList({ QStringLiteral("*.dict") }, QDir::Files, QDir::Name);
        QVERIFY2(!dictionaries.isEmpty(), qPrintable(folder.path()));
        QStringList problems;
        for (const QString& name : dictionaries) {
            QFile file(folder.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
            const QByteArray text = file.readAll();
            // libFuzzer refuses an empty file too.
            if (text.isEmpty())
                problems << name + QStringLiteral(": empty");
            const QList<QByteArray> lines = text.split('\n');
            for (int i = 0; i < lines.size(); ++i) {
                const QString why = refusal(lines.at(i));
                if (!why.isEmpty())
                    problems << QStringLiteral("%1:%2: %3").arg(name).arg(i + 1).arg(why);
            }
            if (!fuzzer.isEmpty() && libFuzzerLoads(text) != std::optional<bool>(true))
                problems << name + QStringLiteral(": not loaded by libFuzzer");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

private:
    // Runs the program within `limitMs`, killed on overrun: its exit code,
    // none when it did not end by itself.
    static std::optional<int> run(const QString& program, const QStringList& arguments, int limitMs,
                                  QString* output = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        const bool ended = JTTest::hasEnded(process, limitMs);
        JTTest::stop(process);
        if (output)
            *output = QString::fromLocal8Bit(process.readAll());
        if (!ended || process.exitStatus() != QProcess::NormalExit)
            return std::nullopt;
        return process.exitCode();
    }

    // Whether libFuzzer loads the dictionary, running nothing; none when it
    // did not end.
    std::optional<bool> libFuzzerLoads(const QByteArray& dictionary)
    {
        QFile file(folder.filePath(QStringLiteral("line.dict")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(dictionary) != dictionary.size())
            return std::nullopt;
        file.close();
        const std::optional<int> exitCode
            = run(fuzzer, { QStringLiteral("-dict=") + file.fileName(), QStringLiteral("-runs=0") }, 30000);
        if (!exitCode)
            return std::nullopt;
        return *exitCode == 0;
    }

    QTemporaryDir folder;
    QString fuzzer;
    QString fuzzerMissing;
};

JT_TEST_MAIN(TestFuzzDictionaries)
#include "tst_fuzzdictionaries.moc"
