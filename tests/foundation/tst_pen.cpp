/*
 * Tests JTPen, a QPen that also keeps its own point width and the width text, together with its
 * stream reader's repairs and JTPenBrush's fill brush. It also tests the helpers that turn older
 * pen and brush codes into Qt objects. rawPenRecord writes the record layout the reader expects
 * (QPen, points, text) with any values, so the reader can be given inconsistent input. keepMessage
 * and messages capture log output while one record is read.
 */
#include "jttest.h"

#include "foundation/jtpen.h"
#include "foundation/jtpenhelpers.h"

#include <QBuffer>
#include <QDataStream>
#include <QLoggingCategory>
#include <limits>

class TestPen : public QObject
{
    Q_OBJECT

private slots:
    void defaultPen();
    void fromQPen_data();
    void fromQPen();
    void widthFromText_data();
    void widthFromText();
    void widthTextFollowsLocale();
    void streamRoundTrip();
    void readingTracesOnlyWhenAsked();
    void streamReaderRepairs_data();
    void streamReaderRepairs();
    void truncatedStreamLeavesPen();
    void penBrush();
    void olderEncodingPens_data();
    void olderEncodingPens();
};

namespace {

// A QPen width that the record holds as not-a-number.
const double BadQPenWidth = 7.0;

// Gives the exact bytes QDataStream writes for a double, so a value can be found and replaced
// inside a record.
QByteArray doubleBytes(double value)
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << value;
    return bytes;
}

// Builds a record that JTPen's own writer never produces. When the pen width is BadQPenWidth,
// every copy of its encoding is replaced with a NaN encoding. 7.0 is exact in binary, so the ==
// test is reliable.
QByteArray rawPenRecord(const QPen& pen, double points, const QString& text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << pen << points << text;
    if (pen.widthF() == BadQPenWidth)
        bytes.replace(doubleBytes(BadQPenWidth), doubleBytes(std::numeric_limits<double>::quiet_NaN()));
    return bytes;
}

// A function-local static list lets keepMessage, a plain function usable as a Qt message handler,
// reach the list without globals.
QStringList& messages()
{
    static QStringList list;
    return list;
}

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messages().append(message);
}

} // namespace

void TestPen::defaultPen()
{
    const JTPen pen;
    QCOMPARE(pen.widthText(), QStringLiteral("1pt"));
    QCOMPARE(pen.widthF(), 1.0);
    QCOMPARE(pen.QPen::widthF(), 1.0);
    QCOMPARE(pen.resolutionFactor(), 72.0);
    QVERIFY(pen.dataValid());
}

void TestPen::fromQPen_data()
{
    QTest::addColumn<double>("qpenWidth");
    QTest::addColumn<bool>("assign");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("text");
    // Assigning a QPen rounds the point width to a quarter point: 1.1 becomes 1.0 and 1.125
    // becomes 1.25. Constructing from a QPen keeps 1.1 exactly.
    QTest::newRow("assign rounds down") << 1.1 << true << 1.0 << "1pt";
    QTest::newRow("assign rounds half up") << 1.125 << true << 1.25 << "1.25pt";
    QTest::newRow("construct keeps width") << 1.1 << false << 1.1 << "1.1pt";
}

void TestPen::fromQPen()
{
    QFETCH(double, qpenWidth);
    QFETCH(bool, assign);
    QFETCH(double, points);
    QFETCH(QString, text);
    QPen qpen(Qt::red);
    qpen.setWidthF(qpenWidth);

    JTPen pen;
    if (assign)
        pen = qpen;
    else
        pen = JTPen(qpen);
    QCOMPARE(pen.widthF(), points);
    QCOMPARE(pen.widthText(), text);
    // Neither path changes the width stored in the QPen part.
    QCOMPARE(pen.QPen::widthF(), qpenWidth);
    QCOMPARE(pen.color(), QColor(Qt::red));
}

void TestPen::widthFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("valid");
    // The expected points are hundredths of a millimetre divided by 35.2777777777. So 0.5mm is 50
    // / 35.28 ≈ 1.42pt, and 0.5in is 1270 / 35.28 = 36pt (2540 / 2 is integer division).
    // Unreadable text is kept as given, but both widths fall to 0.25 and dataValid turns false.
    QTest::newRow("millimetres") << "0.5mm" << 50 / 35.2777777777 << true;
    QTest::newRow("bare number") << "2" << 2.0 << true;
    QTest::newRow("inches") << "0.5in" << 2540 / 2 / 35.2777777777 << true;
    QTest::newRow("unreadable") << "abc" << 0.25 << false;
}

void TestPen::widthFromText()
{
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, valid);
    JTPen pen;
    pen.setWidth(text);
    QCOMPARE(pen.widthText(), text);
    QCOMPARE(pen.widthF(), points);
    // Unlike assigning a QPen, setting the width from text also sets the QPen width.
    QCOMPARE(pen.QPen::widthF(), points);
    QCOMPARE(pen.dataValid(), valid);
}

void TestPen::widthTextFollowsLocale()
{
    for (const QString& locale : JTTest::testLocales()) {
        JTTest::ScopedLocale scoped(locale);
        JTPen pen;
        pen.setWidthF(1.5);
        // The width text uses the current locale's decimal point, for example "1,5pt" where the
        // comma is the separator.
        QCOMPARE(pen.widthText(), QString(QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("5pt")));
        QVERIFY(pen.dataValid());
    }
}

void TestPen::streamRoundTrip()
{
    JTPen pen(QColor(10, 20, 30));
    pen.setStyle(Qt::DashLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setWidth(QStringLiteral("2mm"));

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << pen;
    }
    QDataStream in(bytes);
    JTPen read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The width text reads back exactly as given ("2mm"), not converted to points.
    QCOMPARE(static_cast<const QPen&>(read), static_cast<const QPen&>(pen));
    QCOMPARE(read.widthF(), pen.widthF());
    QCOMPARE(read.widthText(), QStringLiteral("2mm"));
}

// A document holds hundreds of pens: reading one writes no message unless
// the trace of the readers is switched on.
void TestPen::readingTracesOnlyWhenAsked()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << JTPen(QColor(Qt::red));
    }
    // The first pass clears the filter rules and the second turns on the jt.streams debug
    // category. The handler is installed only around the read and restored before QCOMPARE, so
    // test output is not captured.
    for (const bool traced : { false, true }) {
        QLoggingCategory::setFilterRules(traced ? QStringLiteral("jt.streams.debug=true") : QString());
        messages().clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        QDataStream in(bytes);
        JTPen read;
        in >> read;
        qInstallMessageHandler(previous);
        QCOMPARE(messages().size(), traced ? 1 : 0);
    }
    // Clears the filter rules so later tests start without the trace.
    QLoggingCategory::setFilterRules(QString());
}

void TestPen::streamReaderRepairs_data()
{
    QTest::addColumn<double>("qpenWidth");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expectedPoints");
    QTest::addColumn<double>("expectedQPenWidth");
    QTest::addColumn<QString>("expectedText");
    // Repairs expected from the reader: a negative width becomes 0, and 30pt becomes 2pt. When the
    // text disagrees with the points, the points win and the text is rebuilt. A consistent record
    // keeps its own QPen width (3.0). NaN points fall back to 1pt, and a NaN QPen width takes the
    // points (1.5).
    QTest::newRow("negative") << 1.0 << -3.0 << "-3pt" << 0.0 << 0.0 << "0pt";
    QTest::newRow("too wide") << 30.0 << 30.0 << "30pt" << 2.0 << 2.0 << "2pt";
    QTest::newRow("text disagrees") << 3.0 << 1.5 << "3pt" << 1.5 << 1.5 << "1.5pt";
    QTest::newRow("consistent keeps QPen width") << 3.0 << 1.5 << "1.5pt" << 1.5 << 3.0 << "1.5pt";
    QTest::newRow("not a number") << 1.0 << std::numeric_limits<double>::quiet_NaN() << "x" << 1.0 << 1.0
                                  << "1pt";
    // A QPen cannot be given such a width; the record is patched after writing.
    QTest::newRow("QPen width not a number") << BadQPenWidth << 1.5 << "1.5pt" << 1.5 << 1.5 << "1.5pt";
}

void TestPen::streamReaderRepairs()
{
    QFETCH(double, qpenWidth);
    QFETCH(double, points);
    QFETCH(QString, text);
    QFETCH(double, expectedPoints);
    QFETCH(double, expectedQPenWidth);
    QFETCH(QString, expectedText);
    QPen qpen(Qt::green);
    qpen.setWidthF(qpenWidth);
    const QByteArray bytes = rawPenRecord(qpen, points, text);

    QDataStream in(bytes);
    JTPen pen;
    in >> pen;
    // A repaired record still leaves the stream Ok, because bad values are corrected, not
    // rejected.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(pen.widthF(), expectedPoints);
    QCOMPARE(pen.QPen::widthF(), expectedQPenWidth);
    QCOMPARE(pen.widthText(), expectedText);
    QCOMPARE(pen.color(), QColor(Qt::green));
}

void TestPen::truncatedStreamLeavesPen()
{
    QPen qpen(Qt::green);
    const QByteArray bytes = rawPenRecord(qpen, 1.5, QStringLiteral("1.5pt"));
    // Cutting three bytes breaks the width text, so the read fails. The pen keeps its blue colour
    // and "1pt" text, which shows a failed read assigns nothing.
    QDataStream in(bytes.left(bytes.size() - 3));
    JTPen pen{QColor(Qt::blue)};
    in >> pen;
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(pen.color(), QColor(Qt::blue));
    QCOMPARE(pen.widthText(), QStringLiteral("1pt"));
}

void TestPen::penBrush()
{
    JTPenBrush pen;
    QCOMPARE(pen.widthText(), QStringLiteral("1pt"));
    // A new JTPenBrush fills solid light gray.
    QCOMPARE(pen.fillBrush.color(), QColor(QStringLiteral("lightgray")));
    QCOMPARE(pen.fillBrush.style(), Qt::SolidPattern);

    pen.fillBrush = QBrush(Qt::yellow, Qt::Dense3Pattern);
    pen.setWidthF(40); // repaired on reading
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << pen;
    }
    QDataStream in(bytes);
    JTPenBrush read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.fillBrush, pen.fillBrush);
    // The fill brush survives the round trip, and the 40pt width comes back as 2pt through the
    // same repair as a plain JTPen.
    QCOMPARE(read.widthF(), 2.0);
}

void TestPen::olderEncodingPens_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("width");
    const QColor red(Qt::red);
    // Y2 codes 32800 to 32811 give a style and a width, and 32812, outside that range, falls back
    // to a solid 1pt pen. GDI style 4 gives dash-dot-dot, and the unknown style 9 falls back to
    // solid 1pt.
    QTest::newRow("Y2 first") << QPenFromJTY2Pen(32800, red) << int(Qt::DotLine) << 0.25;
    QTest::newRow("Y2 solid") << QPenFromJTY2Pen(32801, red) << int(Qt::SolidLine) << 0.25;
    QTest::newRow("Y2 last") << QPenFromJTY2Pen(32811, red) << int(Qt::DotLine) << 4.0;
    QTest::newRow("Y2 unknown") << QPenFromJTY2Pen(32812, red) << int(Qt::SolidLine) << 1.0;
    QTest::newRow("GDI dash-dot-dot") << QPenFromJTGDIPen(4, red, 94) << int(Qt::DashDotDotLine) << 2.0;
    QTest::newRow("GDI unknown") << QPenFromJTGDIPen(9, red, 47) << int(Qt::SolidLine) << 1.0;
}

void TestPen::olderEncodingPens()
{
    QFETCH(QPen, pen);
    QFETCH(int, style);
    QFETCH(double, width);
    QCOMPARE(int(pen.style()), style);
    QCOMPARE(pen.widthF(), width);
    QCOMPARE(pen.color(), QColor(Qt::red));
    // GDI brush code 54 gives no brush and code 0 gives a solid one, whatever the colour.
    QCOMPARE(QBrushFromJTGDIBrush(54, Qt::red).style(), Qt::NoBrush);
    QCOMPARE(QBrushFromJTGDIBrush(0, Qt::red).style(), Qt::SolidPattern);
}

JT_TEST_MAIN(TestPen)
#include "tst_pen.moc"
