#include "jttest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cctype>

// The dictionaries of the fuzz targets load in libFuzzer, which stops at the
// first line it cannot read and runs nothing. The fuzz targets build only
// with clang, so the lines are checked here by libFuzzer's rules.
namespace {

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Why libFuzzer refuses a dictionary line; empty when it reads it. Blank
// lines and "#" comments are skipped; an entry is a value in double quotes,
// after an optional `name=`, that is not empty. Inside the quotes only
// printable ASCII and the escapes \\, \" and \xNN are read.
QString refusal(const QByteArray& line)
{
    const QByteArray entry = line.trimmed();
    if (entry.isEmpty() || entry.startsWith('#'))
        return {};
    const int open = entry.indexOf('"');
    if (open < 0 || !entry.endsWith('"') || entry.size() - open < 3)
        return QStringLiteral("no value in double quotes");
    static const QRegularExpression name(QStringLiteral("^([A-Za-z0-9_]+=)?$"));
    if (!name.match(QString::fromLatin1(entry.left(open))).hasMatch())
        return QStringLiteral("\"%1\" is no name=").arg(QString::fromLatin1(entry.left(open)));
    const QByteArray value = entry.mid(open + 1, entry.size() - open - 2);
    for (int i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c < 0x20 || c > 0x7e)
            return QStringLiteral("byte 0x%1 is no printable ASCII").arg(uchar(c), 2, 16, QLatin1Char('0'));
        if (c != '\\')
            continue;
        const QByteArray escaped = value.mid(i + 1, 3);
        if (escaped.startsWith('\\') || escaped.startsWith('"')) {
            i += 1;
        } else if (escaped.size() == 3 && escaped.at(0) == 'x' && isHexDigit(escaped.at(1))
                   && isHexDigit(escaped.at(2))) {
            i += 3;
        } else {
            return QStringLiteral("escape \\%1 is none of \\\\, \\\" and \\xNN")
                .arg(QString::fromLatin1(escaped.left(1)));
        }
    }
    return {};
}

} // namespace

class TestFuzzDictionaries : public QObject
{
    Q_OBJECT

private slots:
    void linesAreReadAsLibFuzzerReadsThem_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("read");
        QTest::newRow("plain value") << QByteArray("\"@Variant(\"") << true;
        QTest::newRow("named value between blanks") << QByteArray("  kw1=\"a b\"\t") << true;
        QTest::newRow("escapes") << QByteArray("\"\\\\\\\"\\x0d\\x0A\"") << true;
        QTest::newRow("comment") << QByteArray("# \"\\t\" is refused") << true;
        QTest::newRow("blank") << QByteArray(" \t") << true;
        QTest::newRow("tab escape") << QByteArray("\"@Var\\\"\\t\\\"iant(\"") << false;
        QTest::newRow("octal escape") << QByteArray("\"\\100\"") << false;
        QTest::newRow("short hex escape") << QByteArray("\"\\x4\"") << false;
        QTest::newRow("backslash before the closing quote") << QByteArray("\"a\\\"") << false;
        QTest::newRow("raw tab") << QByteArray("\"a\tb\"") << false;
        QTest::newRow("not ASCII") << QByteArray("\"\xc3\xa9\"") << false;
        QTest::newRow("empty value") << QByteArray("kw=\"\"") << false;
        QTest::newRow("no closing quote") << QByteArray("\"abc") << false;
        QTest::newRow("name without =") << QByteArray("kw1\"a\"") << false;
    }
    void linesAreReadAsLibFuzzerReadsThem()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, read);
        QCOMPARE(refusal(line).isEmpty(), read);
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
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

JT_TEST_MAIN(TestFuzzDictionaries)
#include "tst_fuzzdictionaries.moc"
