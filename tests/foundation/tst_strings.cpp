/*
 * Tests the helpers in jtstrings: trimming and stripping by a character or a set, leading spans,
 * case checks, membership in zero-terminated arrays, hex parsing, loading a text file and the
 * fixed HTML header and footer. Each data row gives an input and the exact result the helper must
 * produce, including empty strings and characters outside the expected range.
 */
#include "jttest.h"

#include "foundation/jtstrings.h"

#include <QTemporaryDir>

class TestStrings : public QObject
{
    Q_OBJECT

private slots:
    void trimming_data();
    void trimming();
    void spans();
    void letterCase_data();
    void letterCase();
    void zeroTerminatedLists();
    void hexDigits_data();
    void hexDigits();
    void files();
    void html();
};

void TestStrings::trimming_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("right zeros") << "right 0" << "1.500" << "1.5";
    // Trimming '0' from "000" removes everything, so a text made only of the trimmed character
    // ends empty.
    QTest::newRow("right all") << "right 0" << "000" << "";
    QTest::newRow("right empty") << "right 0" << "" << "";
    QTest::newRow("left blanks") << "left  " << "  x " << "x ";
    // Any mix of characters from the set ".,;" is trimmed from the right end: "ab.,;." keeps "ab".
    QTest::newRow("right set") << "right set" << "ab.,;." << "ab";
    // Only the left end is trimmed, so the trailing '.' in ",;.ab." stays.
    QTest::newRow("left set") << "left set" << ",;.ab." << "ab.";
    QTest::newRow("strip all but digits") << "strip" << "a1b2" << "12";
}

void TestStrings::trimming()
{
    QFETCH(QString, operation);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString set = QStringLiteral(".,;");
    // The operation column picks the helper; any other name, here only "strip", falls through to
    // StripAllBut with the ten digits.
    if (operation == QLatin1String("right 0"))
        TrimRight(text, QLatin1Char('0'));
    else if (operation == QLatin1String("left  "))
        TrimLeft(text, QLatin1Char(' '));
    else if (operation == QLatin1String("right set"))
        TrimRight(text, set);
    else if (operation == QLatin1String("left set"))
        TrimLeft(text, set);
    else
        StripAllBut(text, QStringLiteral("0123456789"));
    QCOMPARE(text, expected);
}

// SpanIncluding keeps the leading run of characters in the set, so a first character outside it
// gives an empty string; SpanExcluding keeps what comes before the first character in the set.
void TestStrings::spans()
{
    QString text = QStringLiteral("ABc");
    SpanIncluding(text, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(text, QStringLiteral("AB"));
    text = QStringLiteral("cAB");
    SpanIncluding(text, QStringLiteral("AB"));
    QCOMPARE(text, QString());
    text = QStringLiteral("ab,c");
    SpanExcluding(text, QStringLiteral(","));
    QCOMPARE(text, QStringLiteral("ab"));
}

void TestStrings::letterCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("lower");
    QTest::newRow("capitals") << "ABC" << true << false;
    QTest::newRow("mixed") << "AbC" << false << false;
    // An empty string counts as both upper and lower case, while a digit makes "x1" neither.
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("small with digit") << "x1" << false << false;
    QTest::newRow("small") << "xyz" << false << true;
    // A non-ASCII capital counts as neither upper nor lower case.
    QTest::newRow("accented") << QString::fromUtf8("Ä") << false << false;
}

void TestStrings::letterCase()
{
    QFETCH(QString, text);
    QFETCH(bool, upper);
    QFETCH(bool, lower);
    QCOMPARE(isUpperCase(text), upper);
    QCOMPARE(isLowerCase(text), lower);
}

// in searches an array up to its first zero: '.' counts as a member of Digits, the zero itself
// never matches, and entries after it are not searched, so 9 is not found after 0 and nothing is
// found in emptyChars.
void TestStrings::zeroTerminatedLists()
{
    QVERIFY(in(QLatin1Char('5'), Digits));
    QVERIFY(in(QLatin1Char('.'), Digits));
    QVERIFY(!in(QLatin1Char('a'), Digits));
    QVERIFY(!in(QChar(0), Digits));
    const QChar emptyChars[] = {QChar(0), QLatin1Char('a')};
    QVERIFY(!in(QLatin1Char('a'), emptyChars));

    const int ints[] = {3, 7, 0, 9};
    QVERIFY(in(7, ints));
    QVERIFY(!in(9, ints));
    QVERIFY(!in(0, ints));
    const double doubles[] = {0.5, 2.25, 0.0};
    QVERIFY(in(2.25, doubles));
    // Doubles match only by exact value, so 2.2500001 is not 2.25.
    QVERIFY(!in(2.2500001, doubles));
}

void TestStrings::hexDigits_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("value");
    QTest::newRow("ff") << "ff" << 255;
    QTest::newRow("FF") << "FF" << 255;
    // A character that is not a hex digit counts as 0: "1G" is 1 × 16 + 0 = 16.
    QTest::newRow("G counts as 0") << "1G" << 16;
    // A ninth digit gives 0 for "100000000", while "7fffffff" fills eight digits up to the largest
    // int.
    QTest::newRow("ninth digit adds nothing") << "100000000" << 0;
    QTest::newRow("eight digits") << "7fffffff" << 0x7fffffff;
    QTest::newRow("empty") << "" << 0;
}

void TestStrings::hexDigits()
{
    QFETCH(QString, digits);
    QFETCH(int, value);
    QCOMPARE(hexToInt(digits), value);
    // The single-character form gives 11 for 'b' and 0 for a non-hex 'z'.
    QCOMPARE(hexToInt(QLatin1Char('b')), 11);
    QCOMPARE(hexToInt(QLatin1Char('z')), 0);
}

void TestStrings::files()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is written in binary mode with a "\r\n", so the test sees the loader turn it into
    // "\n" while keeping the final newline.
    file.write("first\r\nsecond\n");
    file.close();
    QCOMPARE(JTLoadStringFromFile(path), QStringLiteral("first\nsecond\n"));
    // A missing file gives an empty string rather than an error.
    QCOMPARE(JTLoadStringFromFile(dir.filePath(QStringLiteral("missing"))), QString());
}

void TestStrings::html()
{
    // Every header line ends in "\r\n" and the body is left open; the footer has no line breaks.
    QCOMPARE(HTMLHeader(QStringLiteral("T")),
             QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" "
                            "content=\"text/html;charset=utf-8\">\r\n<title>T</title>\r\n</head>\r\n<body>\r\n"));
    QCOMPARE(HTMLFooter(), QStringLiteral("</body></html>"));
}

JT_TEST_MAIN(TestStrings)
#include "tst_strings.moc"
