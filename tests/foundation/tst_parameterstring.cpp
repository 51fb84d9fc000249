/*
 * Tests JTParameterString, whose public data holds "key:value" entries joined by ';', and the file
 * that JTClipboardLogger writes. Each slot builds its own objects. The only outside state used is
 * the application clipboard, which the logger test sets before logging.
 */
#include "jttest.h"

#include "foundation/jtc.h"
#include "foundation/jtclipboardlogger.h"
#include "foundation/jtparameterstring.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

// Parameter strings and the clipboard logger: the framework's small text
// records.
class TestParameterString : public QObject
{
    Q_OBJECT

private slots:
    void setReplacesOrAppends();
    void missingValues();
    void numbers_data();
    void numbers();
    void typeEntry();
    void emptyEntriesLastUntilTheNextSet();
    void loggerWritesTheClipboard();
};

// Set keeps the position of an existing key and only swaps its value, so "a:1;b:2" becomes
// "a:3;b:2". A new key is appended after a ';'.
void TestParameterString::setReplacesOrAppends()
{
    JTParameterString p;
    p.Set("a", "1");
    QCOMPARE(p.data, QStringLiteral("a:1"));
    p.Set("b", "2");
    QCOMPARE(p.data, QStringLiteral("a:1;b:2"));
    p.Set("a", "3");
    QCOMPARE(p.data, QStringLiteral("a:3;b:2"));
    QCOMPARE(p.Get("b"), QStringLiteral("2"));
}

void TestParameterString::missingValues()
{
    JTParameterString p;
    // Assigning data directly skips Set, so entries in any form can be tested. A missing key and
    // an entry without ':' ("flag") both read as an empty QString. The numeric getters report
    // absence as JTErrorValue and INT_MIN.
    p.data = QStringLiteral("a:3;b:2;flag");
    QCOMPARE(p.Get("c"), QString());
    QCOMPARE(p.Get("flag"), QString());
    QCOMPARE(p.GetDouble("c"), JTErrorValue);
    QCOMPARE(p.GetInt("c"), INT_MIN);
}

void TestParameterString::numbers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("asInt");
    QTest::newRow("whole") << "42" << 42;
    // GetInt truncates rather than rounds, so -2.7 gives -2, not -3.
    QTest::newRow("truncated toward zero") << "-2.7" << -2;
    QTest::newRow("unreadable") << "abc" << INT_MIN;
    // 10000000000 is above INT_MAX (2147483647), so GetInt reports INT_MIN instead of a wrapped
    // value.
    QTest::newRow("beyond int") << "10000000000" << INT_MIN;
    QTest::newRow("infinite") << "1/0" << INT_MIN;
}

void TestParameterString::numbers()
{
    QFETCH(QString, stored);
    QFETCH(int, asInt);
    JTParameterString p;
    p.Set("n", stored);
    QCOMPARE(p.GetInt("n"), asInt);

    p.Set("x", 0.5);
    // Doubles are stored in the same text form JTC gives, and a whole value has no fractional
    // part: 3.0 is stored as "3".
    QCOMPARE(p.Get("x"), JTC(0.5));
    p.Set("x", 3.0);
    QCOMPARE(p.Get("x"), QStringLiteral("3"));
}

void TestParameterString::typeEntry()
{
    JTParameterString p;
    // GetType is empty until SetType is called. SetType puts its "*PST*" entry ahead of entries
    // added later by Set.
    QCOMPARE(p.GetType(), QString());
    p.SetType("Box");
    p.Set("width", "2.5");
    QCOMPARE(p.data, QStringLiteral("*PST*:Box;width:2.5"));
    QCOMPARE(p.GetType(), QStringLiteral("Box"));
}

void TestParameterString::emptyEntriesLastUntilTheNextSet()
{
    JTParameterString p;
    // Get leaves data untouched, so the empty entry between ";;" survives reading. The rewrite
    // done by Set drops it.
    p.data = QStringLiteral("a:1;;b:2");
    QCOMPARE(p.Get("b"), QStringLiteral("2"));
    QCOMPARE(p.data, QStringLiteral("a:1;;b:2"));
    p.Set("c", "3");
    QCOMPARE(p.data, QStringLiteral("a:1;b:2;c:3"));
}

void TestParameterString::loggerWritesTheClipboard()
{
    // QTemporaryDir removes the log file when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.log"));
    // The known clipboard text makes the expected log predictable: a "text/plain" line, the text,
    // then the codes 97 and 98 of 'a' and 'b'.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
    {
        // The inner block ends the logger's lifetime before the file is opened for reading.
        JTClipboardLogger logger(path, false);
        logger.log(QStringLiteral("label"));
    }
    QFile file(path);
    // The log must not be readable by the group or by other users.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString log = QString::fromUtf8(file.readAll());
    QVERIFY2(log.contains(QStringLiteral(" label\n")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("text/plain\nab\n\n97 98 ")));
    QVERIFY(log.endsWith(QStringLiteral("\n\n")));

    // A second logger with the same name empties the file again.
    {
        JTClipboardLogger again(path, false);
    }
    // The handle opened above is reused. A size of 0 shows the second logger truncated the file.
    QVERIFY(file.seek(0));
    QCOMPARE(file.size(), 0);
}

JT_TEST_MAIN(TestParameterString)
#include "tst_parameterstring.moc"
