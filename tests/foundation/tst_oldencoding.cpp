/*
 * Tests readers for an older binary encoding in which numbers are little-endian whatever byte
 * order the QDataStream is set to. OldBytes builds input byte by byte, and OldStream reads it
 * through a QBuffer and QDataStream over its own copy. Each test calls readOld and its variants in
 * the order the bytes were written. It then checks the values, the stream status and how many
 * bytes were consumed. Length-prefixed strings, colours, rectangles, font, pen and brush records,
 * finding a header word and moving the read position are covered.
 */
#include "jttest.h"

#include "foundation/jtoldencoding.h"
#include "foundation/jtpen.h"

#include <QBrush>
#include <QBuffer>
#include <QDataStream>
#include <QFont>
#include <QPen>
#include <QtEndian>
#include <cstring>
#include <limits>

class TestOldEncoding : public QObject
{
    Q_OBJECT

private slots:
    void stringCount_data();
    void stringCount();
    void strings_data();
    void strings();
    void oversizedCountFailsCleanly();
    void numbers();
    void truncatedNumbersReadZero();
    void colorsPointsAndRects();
    void fontRecord_data();
    void fontRecord();
    void pens();
    void brushes();
    void serializeHeader();
    void positioning();
};

namespace {

// Builds data in the older little-endian encoding.
class OldBytes
{
public:
    // Appends each int as a single byte, so rows can spell bytes such as 0xff as plain numbers.
    OldBytes& bytes(std::initializer_list<int> values)
    {
        for (int value : values)
            data_.append(char(value));
        return *this;
    }
    OldBytes& raw(const QByteArray& bytes)
    {
        data_.append(bytes);
        return *this;
    }
    template<typename T>
    OldBytes& little(T value)
    {
        char buffer[sizeof(T)];
        qToLittleEndian(value, buffer);
        data_.append(buffer, int(sizeof(T)));
        return *this;
    }
    // Copies the double's bits into an integer with memcpy so little() can write them least
    // significant byte first.
    OldBytes& real(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        return little(bits);
    }
    // A face name padded to 32 bytes.
    OldBytes& face(const QByteArray& name)
    {
        // leftJustified with truncation pads a short name with zero bytes and cuts a longer one to
        // 32, so a 40-byte name leaves no terminator.
        return raw(name.leftJustified(32, '\0', true));
    }
    QByteArray data() const { return data_; }

private:
    QByteArray data_;
};

// A read stream over a private copy of the data.
struct OldStream
{
    // Members are built in declaration order, so bytes exists before the buffer takes its address.
    // The data is assigned before the buffer opens, so the buffer reads that copy.
    explicit OldStream(const QByteArray& data) : buffer(&bytes), stream(&buffer)
    {
        bytes = data;
        buffer.open(QIODevice::ReadOnly);
    }
    qint64 pos() const { return buffer.pos(); }

    QByteArray bytes;
    QBuffer buffer;
    QDataStream stream;
};

// The record is 52 bytes: height and weight as 32-bit ints, then the italic byte padded to four,
// the 32-byte face, the colour bytes 10, 20, 30, 0 and a trailing zero int.
QByteArray fontRecordBytes(int height, int weight, int italic, const QByteArray& face)
{
    return OldBytes()
        .little<qint32>(height).little<qint32>(weight)
        .bytes({italic, 0, 0, 0})
        .face(face)
        .bytes({10, 20, 30, 0})
        .little<qint32>(0)
        .data();
}

} // namespace

void TestOldEncoding::stringCount_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint64>("count");
    QTest::addColumn<qint64>("bytesUsed");

    // A first byte below 0xff is the count itself. 0xff escapes to a 16-bit count, 0xffff there
    // escapes to a 32-bit one, and 0xffffffff to a 64-bit one. 0xff 0xfe 0xff is a wide marker
    // followed by a count read the same way.
    QTest::newRow("one byte") << QByteArray::fromHex("05") << quint64(5) << qint64(1);
    QTest::newRow("two bytes") << QByteArray::fromHex("ff3412") << quint64(0x1234) << qint64(3);
    QTest::newRow("wide marker") << QByteArray::fromHex("fffeff07") << quint64(7) << qint64(4);
    QTest::newRow("four bytes") << QByteArray::fromHex("ffffff10000000") << quint64(16) << qint64(7);
    QTest::newRow("eight bytes") << QByteArray::fromHex("ffffffffffffff0000000001000000")
                                 << (quint64(1) << 32) << qint64(15);
    QTest::newRow("wide marker, then two bytes")
        << QByteArray::fromHex("fffeffff2001") << quint64(0x120) << qint64(6);
}

void TestOldEncoding::stringCount()
{
    QFETCH(QByteArray, data);
    QFETCH(quint64, count);
    QFETCH(qint64, bytesUsed);
    OldStream in(data);
    QCOMPARE(lenQString(in.stream), count);
    // The position shows that the escapes and the count itself are consumed, and nothing more.
    QCOMPARE(in.pos(), bytesUsed);
    QCOMPARE(in.stream.status(), QDataStream::Ok);
}

void TestOldEncoding::strings_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << OldBytes().bytes({5}).raw("Arial").data() << QStringLiteral("Arial");
    QTest::newRow("empty") << OldBytes().bytes({0}).data() << QString();
    QTest::newRow("stops at a zero byte")
        << OldBytes().bytes({5}).raw(QByteArray("ab\0cd", 5)).data() << QStringLiteral("ab");
    QTest::newRow("UTF-8") << OldBytes().bytes({2}).raw("\xc3\xa9").data() << QStringLiteral("\u00e9");
    // After the wide marker the count 3 still covers three bytes, "abc".
    QTest::newRow("wide marker counts bytes")
        << OldBytes().bytes({0xff, 0xfe, 0xff, 3}).raw("abc").data() << QStringLiteral("abc");
}

void TestOldEncoding::strings()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    // The trailing 7 must be the next byte read, showing that the string read consumed exactly its
    // counted bytes.
    OldStream in(data + "\x07");
    // Starting from "old" shows that the reader replaces the target even when the result is empty.
    QString read = QStringLiteral("old");
    readOld(in.stream, read);
    QCOMPARE(read, text);
    unsigned char next = 0;
    readOld(in.stream, next);
    QCOMPARE(next, 7);
    QCOMPARE(in.stream.status(), QDataStream::Ok);
}

void TestOldEncoding::oversizedCountFailsCleanly()
{
    // A count of 10000 is skipped whole when the bytes are there.
    {
        OldStream in(OldBytes().bytes({0xff}).little<quint16>(10000).raw(QByteArray(10000, 'x'))
                         .bytes({9}).data());
        QString read = QStringLiteral("old");
        readOld(in.stream, read);
        // The text is discarded; only the position moves past it.
        QVERIFY(read.isEmpty());
        unsigned char next = 0;
        readOld(in.stream, next);
        QCOMPARE(next, 9);
        QCOMPARE(in.stream.status(), QDataStream::Ok);
    }
    // A count beyond the data marks the stream corrupt; nothing further is read.
    const QList<QByteArray> damaged = {
        OldBytes().bytes({200}).raw("short").data(),
        OldBytes().bytes({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}).little<quint64>(~quint64(0)).data(),
        OldBytes().bytes({0xff, 0xff, 0xff}).little<quint32>(0x7fffffff).raw("abcd").data(),
    };
    // The inputs give a count of 200 over 5 bytes, the largest 64-bit count, and a 32-bit count of
    // 0x7fffffff over 4 bytes.
    for (const QByteArray& data : damaged) {
        OldStream in(data);
        const qint64 start = in.buffer.size();
        QString read = QStringLiteral("old");
        readOld(in.stream, read);
        QVERIFY(read.isEmpty());
        QCOMPARE(in.stream.status(), QDataStream::ReadCorruptData);
        QVERIFY(in.pos() <= start);
        int after = 1;
        // Once the stream is marked corrupt, a later read yields 0 instead of the bytes that
        // remain.
        readOld(in.stream, after);
        QCOMPARE(after, 0);
    }
    // A count that itself is cut short.
    OldStream cut(QByteArray::fromHex("ffff"));
    // Only 0xff and one byte of the 16-bit count exist, so the read ends with ReadPastEnd rather
    // than ReadCorruptData.
    QString read;
    readOld(cut.stream, read);
    QVERIFY(read.isEmpty());
    QCOMPARE(cut.stream.status(), QDataStream::ReadPastEnd);
}

void TestOldEncoding::numbers()
{
    // The first 0xfe is read as unsigned char and the second as signed char, where it is -2. The 1
    // is read as bool, and 1, 0, 0, 0 as a four-byte BOOL. Then come 16-, 32- and 64-bit values
    // and a double.
    OldStream in(OldBytes()
                     .bytes({0xfe, 0xfe, 1})
                     .bytes({1, 0, 0, 0})
                     .little<qint16>(-2).little<quint16>(65000)
                     .little<qint32>(-123456).little<quint32>(4000000000u)
                     .little<qint64>(-5).little<quint64>(1ull << 40)
                     .real(1.5)
                     .data());
    // The stream's own byte order plays no part.
    in.stream.setByteOrder(QDataStream::BigEndian);

    unsigned char byte = 0;
    signed char character = 0;
    bool flag = false;
    bool wideFlag = false;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned int ui = 0;
    long long ll = 0;
    unsigned long long ull = 0;
    double d = 0;
    readOld(in.stream, byte);
    readOld(in.stream, character);
    readOld(in.stream, flag);
    readOldBOOL(in.stream, wideFlag);
    readOld(in.stream, s);
    readOld(in.stream, us);
    readOld(in.stream, i);
    readOld(in.stream, ui);
    readOld(in.stream, ll);
    readOld(in.stream, ull);
    readOld(in.stream, d);

    QCOMPARE(byte, 0xfe);
    QCOMPARE(character, -2);
    QVERIFY(flag);
    QVERIFY(wideFlag);
    QCOMPARE(s, -2);
    QCOMPARE(us, 65000);
    QCOMPARE(i, -123456);
    QCOMPARE(ui, 4000000000u);
    QCOMPARE(ll, -5LL);
    QCOMPARE(ull, 1ull << 40);
    QCOMPARE(d, 1.5);
    QCOMPARE(in.stream.status(), QDataStream::Ok);
    // Every byte must be consumed: readOldBOOL takes four bytes where readOld into a bool takes
    // one.
    QVERIFY(in.buffer.atEnd());
}

void TestOldEncoding::truncatedNumbersReadZero()
{
    OldStream in(OldBytes().bytes({1, 2, 3, 4, 5, 6, 7}).data());
    double d = 9;
    // Seven bytes are one short of a double, which then reads as 0.
    readOld(in.stream, d);
    QCOMPARE(d, 0.0);
    QCOMPARE(in.stream.status(), QDataStream::ReadPastEnd);

    OldStream shortInt(OldBytes().bytes({0x34, 0x12}).data());
    int i = 9;
    readOld(shortInt.stream, i);
    // The two bytes present are kept as the int's low bytes, giving 0x1234, while the status still
    // reports the shortfall.
    QCOMPARE(i, 0x1234);
    QCOMPARE(shortInt.stream.status(), QDataStream::ReadPastEnd);
}

void TestOldEncoding::colorsPointsAndRects()
{
    OldStream in(OldBytes()
                     .bytes({10, 20, 30, 99})
                     .bytes({10, 20, 30, 40})
                     .little<qint32>(-3).little<qint32>(4)
                     .little<qint32>(1).little<qint32>(2).little<qint32>(11).little<qint32>(22)
                     .little<qint32>(0).little<qint32>(0)
                     .little<qint32>(std::numeric_limits<qint32>::min()).little<qint32>(1)
                     .data());
    QColor colorref;
    QColor color;
    QPoint point;
    QRect rect;
    // A colour reference is stored red, green, blue, and its fourth byte is replaced by full
    // opacity. readOld's QColor is stored blue, green, red, alpha.
    readOldColorref(in.stream, colorref);
    readOld(in.stream, color);
    readOldCPoint(in.stream, point);
    // The stored right and bottom are reduced by one, since QRect's edges are inclusive: 11 and 22
    // become 10 and 21, giving width 10.
    readOld(in.stream, rect);
    QCOMPARE(colorref, QColor(10, 20, 30, 255));
    QCOMPARE(color, QColor(30, 20, 10, 40));
    QCOMPARE(point, QPoint(-3, 4));
    QCOMPARE(rect, QRect(QPoint(1, 2), QPoint(10, 21)));
    QCOMPARE(rect.width(), 10);
    // The lowest stored edge does not wrap round.
    readOld(in.stream, rect);
    QCOMPARE(rect.right(), std::numeric_limits<int>::min());
    // The stored right, INT_MIN, stays as it is, while the stored bottom 1 becomes 0.
    QCOMPARE(rect.bottom(), 0);
}

void TestOldEncoding::fontRecord_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points"); // -1: the default size stays
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    // A negative height gives the point size as its magnitude. A positive or implausibly large
    // height leaves a default QFont's size rather than the 77 set before reading. Weight 700 reads
    // as bold and 400 does not; italic byte 1 reads as italic and 0xff does not.
    QTest::newRow("Arial 12 bold italic") << fontRecordBytes(-12, 700, 1, "Arial")
                                          << QStringLiteral("Arial") << 12 << true << true;
    QTest::newRow("weight 400 is normal") << fontRecordBytes(-20, 400, 0, "Cambria")
                                          << QStringLiteral("Cambria") << 20 << false << false;
    QTest::newRow("italic byte 0xFF") << fontRecordBytes(-12, 400, 0xff, "Arial")
                                      << QStringLiteral("Arial") << 12 << false << false;
    QTest::newRow("positive height") << fontRecordBytes(15, 400, 0, "Arial")
                                     << QStringLiteral("Arial") << -1 << false << false;
    QTest::newRow("absurd height") << fontRecordBytes(-2000000000, 400, 0, "Arial")
                                   << QStringLiteral("Arial") << -1 << false << false;
    QTest::newRow("face fills 32 bytes") << fontRecordBytes(-12, 400, 0, QByteArray(40, 'F'))
                                         << QString(32, QLatin1Char('F')) << 12 << false << false;
}

void TestOldEncoding::fontRecord()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);

    OldStream in(data);
    QFont font(QStringLiteral("Other"), 77);
    QColor color;
    // One call fills both the font and the colour from the record.
    readOld(in.stream, font, color);

    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), points == -1 ? QFont().pointSize() : points);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(color, QColor(10, 20, 30));
    // 52 bytes: the whole record, trailing int included, is consumed.
    QCOMPARE(in.pos(), qint64(52));
}

void TestOldEncoding::pens()
{
    // The expected style, width and colour come from the first three fields; the double after them
    // is not checked here.
    const QByteArray logPen = OldBytes()
                                  .little<qint32>(0).little<qint32>(65538)
                                  .bytes({255, 0, 0, 0})
                                  .real(94)
                                  .data();
    {
        OldStream in(logPen);
        QPen pen;
        readOldLogPen(in.stream, pen);
        QCOMPARE(pen.style(), Qt::DotLine);
        QCOMPARE(pen.widthF(), 2.0);
        QCOMPARE(pen.color(), QColor(Qt::red));
    }
    {
        OldStream in(logPen);
        // JTPen reads the same record and reports its width as text in points.
        JTPen pen;
        readOldLogPen(in.stream, pen);
        QCOMPARE(pen.widthF(), 2.0);
        QCOMPARE(pen.widthText(), QStringLiteral("2pt"));
    }
    {
        // Style 3 gives DashDotLine and the colour bytes are blue, green, red, alpha. The width
        // double divided by 35.27777777777777 gives 1.5, the same divisor the length tests use.
        OldStream in(OldBytes().little<qint32>(3).bytes({0, 0, 255, 255}).real(35.27777777777777 * 1.5).data());
        QPen pen;
        readOld(in.stream, pen);
        QCOMPARE(pen.style(), Qt::DashDotLine);
        QCOMPARE(pen.color(), QColor(Qt::red));
        QVERIFY(qAbs(pen.widthF() - 1.5) < 1e-9);
    }
    {
        // A damaged width draws nothing rather than a negative pen.
        OldStream in(OldBytes().little<qint32>(9).bytes({0, 0, 0, 255}).real(-40).data());
        QPen pen;
        readOld(in.stream, pen);
        // The unknown style 9 also reads as a solid line.
        QCOMPARE(pen.style(), Qt::SolidLine);
        QCOMPARE(pen.widthF(), 0.0);
    }
}

void TestOldEncoding::brushes()
{
    // Style 54 reads as no brush and 0 as a solid brush, with colour bytes reversed. The log-brush
    // record starts with a 64-bit zero, keeps alpha 128 and ends with a 32-bit zero. All of these
    // bytes are consumed, as atEnd shows.
    OldStream in(OldBytes()
                     .little<qint32>(54).bytes({1, 2, 3, 255})
                     .little<qint32>(0).bytes({1, 2, 3, 255})
                     .little<quint64>(0).bytes({1, 2, 3, 128}).little<qint32>(0)
                     .data());
    QBrush none;
    QBrush solid;
    QBrush logical;
    readOld(in.stream, none);
    readOld(in.stream, solid);
    readOldLogBrush(in.stream, logical);
    QCOMPARE(none.style(), Qt::NoBrush);
    QCOMPARE(solid.style(), Qt::SolidPattern);
    QCOMPARE(solid.color(), QColor(3, 2, 1));
    QCOMPARE(logical.style(), Qt::SolidPattern);
    QCOMPARE(logical.color(), QColor(3, 2, 1, 128));
    QVERIFY(in.buffer.atEnd());
}

void TestOldEncoding::serializeHeader()
{
    // The word appears at 10, 200 and 5500, and inside "/JTE/" at 4999.
    QByteArray data(6000, '.');
    data.replace(10, 3, "JTE");
    data.replace(200, 3, "JTE");
    data.replace(4999, 5, "/JTE/");
    data.replace(5500, 3, "JTE");

    OldStream last(data);
    QVERIFY(removeSerializeHeader(last.stream, QStringLiteral("JTE"), false));
    // With false the position lands one byte before the word at 200; neither the slashed word nor
    // the one at 5500 is chosen.
    QCOMPARE(last.pos(), qint64(199));

    OldStream first(data);
    QVERIFY(removeSerializeHeader(first.stream, QStringLiteral("JTE"), true));
    // With true the first occurrence, at 10, is chosen and the position lands at 9.
    QCOMPARE(first.pos(), qint64(9));

    // Without a slashed form the last occurrence counts.
    QByteArray plain(300, '.');
    plain.replace(20, 7, "JTE3DOC");
    plain.replace(100, 7, "JTE3DOC");
    OldStream noPath(plain);
    QVERIFY(removeSerializeHeader(noPath.stream, QStringLiteral("JTE3DOC"), false));
    QCOMPARE(noPath.pos(), qint64(99));

    // A word repeated all through the searched bytes: the last one counts
    // (the parse benchmark times the walk, which stays linear).
    QByteArray repeated;
    while (repeated.size() < 500000)
        repeated += "JTE.";
    OldStream many(repeated);
    QVERIFY(removeSerializeHeader(many.stream, QStringLiteral("JTE"), false));
    // The last "JTE." begins four bytes from the end, so the position is one byte before it.
    QCOMPARE(many.pos(), qint64(repeated.size() - 5));

    OldStream missing(QByteArray(100, 'x'));
    QVERIFY(!removeSerializeHeader(missing.stream, QStringLiteral("JTE"), false));
}

void TestOldEncoding::positioning()
{
    OldStream in(QByteArray("abcdefghijklmnop"));
    moveForward(in.stream, 5);
    QCOMPARE(in.pos(), qint64(5));
    // Moving forward past the end leaves the position where it was instead of clamping it.
    moveForward(in.stream, 10000);
    QCOMPARE(in.pos(), qint64(5));
    lookAhead(in.stream, 40);
    QCOMPARE(in.pos(), qint64(5));
    QCOMPARE(markLocation(in.stream), qint64(5));
    moveBack(in.stream, 2);
    QCOMPARE(in.pos(), qint64(3));
    // Moving back past the start stops at 0, and none of these moves changes the stream status.
    moveBack(in.stream, 20);
    QCOMPARE(in.pos(), qint64(0));
    QCOMPARE(in.stream.status(), QDataStream::Ok);
}

JT_TEST_MAIN(TestOldEncoding)
#include "tst_oldencoding.moc"
