// The document reader on damaged files: every prefix of a valid document,
// absurd counts and lengths, random damage and cut older documents give a
// refusal, never a crash or a memory error. Built with AddressSanitizer and
// UndefinedBehaviorSanitizer.

#include "damagedstreams.h"
#include "jttest.h"
#include "oldencodingwriter.h"

#include "shell/document/jtedocumentfile.h"

#include <QBuffer>
#include <QRandomGenerator>

using ReadResult = JTEDocumentFile::ReadResult;

class TestDocumentRobustness : public QObject
{
    Q_OBJECT

private slots:
    void everyPrefixOfADocument();
    void absurdCountsAndLengths();
    void randomDamage();
    void everyPrefixOfOlderDocuments();
};

namespace {

// The written bytes take in a related path, three equations whose options carry a dashed pen with
// a gradient brush, a selection and 40 bytes of geometry, so damage can land in many kinds of
// field.
QByteArray validDocument()
{
    JTEDocumentContents contents;
    contents.relatedPath = QStringLiteral("/home/u/host.docx");
    for (int i = 0; i < 3; ++i) {
        JTEDocumentEquation equation;
        equation.html = QStringLiteral("<p>equation %1</p>").arg(i);
        QPen pen = JTTest::dashedPen();
        pen.setBrush(JTTest::gradientBrush());
        equation.options.GeneralPen = pen;
        contents.equations.push_back(equation);
    }
    contents.selectedIndex = 2;
    contents.geometry = QByteArray(40, 'g');
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JTEDocumentFile::write(buffer, contents);
    return buffer.data();
}

// Reads from an in-memory buffer into contents that are thrown away. Only the result counts.
ReadResult readBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    JTEDocumentContents contents;
    return JTEDocumentFile::read(buffer, JTEOptions(), 1.5, contents);
}

// Builds bytes by hand with the older writer. The "JTE" header adds a 16-bit value and, for each
// of the 20 text lines, flags and a colour. Both layouts end with an options record and a closing
// text.
QByteArray olderDocument(const QString& header)
{
    JTTest::OldWriter w;
    w.bytes = "older program's file\x01\x02";
    w.text(header);
    if (header == QLatin1String("JTE"))
        w.little<qint16>(1);
    w.little<quint16>(1);
    for (int i = 0; i < 20; ++i) {
        w.text(QStringLiteral("line %1").arg(i));
        if (header == QLatin1String("JTE"))
            w.flags({ true, true, false, false }).colorref(Qt::blue);
    }
    w.bytes += JTTest::preQtOptionsRecord(JTEOptions(), 6);
    w.text(header == QLatin1String("JTE") ? QStringLiteral("end") : QStringLiteral("/JTE3DOC/"));
    return w.bytes;
}

} // namespace

// Every document cut before the eight bytes of its view zoom is refused;
// one cut where the documents of earlier releases end, or inside the zoom,
// is read.
void TestDocumentRobustness::everyPrefixOfADocument()
{
    const QByteArray bytes = validDocument();
    QCOMPARE(readBytes(bytes), ReadResult::Read);
    // The full document was read just above, so the loop stops one byte short of it. For a
    // 500-byte document, prefixes 0 to 491 must be refused and 492 to 499 read.
    const int earlierEnd = bytes.size() - 8;
    for (int length = 0; length < bytes.size(); ++length) {
        const bool read = readBytes(bytes.left(length)) == ReadResult::Read;
        QVERIFY2(read == (length >= earlierEnd), qPrintable(QString::number(length)));
    }
}

void TestDocumentRobustness::absurdCountsAndLengths()
{
    const QByteArray bytes = validDocument();
    // The match plus one points at the bytes 00 00 00 03, a big-endian 3 that matches the three
    // equations written.
    const int countAt = bytes.indexOf(QByteArray("\x01\0\0\0\x03", 5)) + 1;
    // Read as signed 32-bit big-endian values, these are the largest int, the smallest int and -1.
    for (const QByteArray& count : { QByteArray("\x7f\xff\xff\xff"), QByteArray("\x80\0\0\0", 4),
                                     QByteArray("\xff\xff\xff\xff") }) {
        QByteArray damaged = bytes;
        damaged.replace(countAt, 4, count);
        QCOMPARE(readBytes(damaged), ReadResult::Damaged);
    }
    // Every 32-bit length or count of the document set past the end.
    for (int at = 8; at + 4 <= bytes.size(); ++at) {
        QByteArray damaged = bytes;
        damaged.replace(at, 4, QByteArray("\x7f\xff\xff\xfe"));
        readBytes(damaged);
    }
}

void TestDocumentRobustness::randomDamage()
{
    const QByteArray bytes = validDocument();
    // The fixed seed makes every run apply the same 3000 sets of damage, so a failure can be
    // repeated.
    QRandomGenerator random(21);
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = bytes;
        // Between one and six bytes change in each round. The index is drawn below the size, so it
        // stays inside the data.
        const int changes = 1 + int(random.bounded(6));
        for (int i = 0; i < changes; ++i)
            damaged[int(random.bounded(damaged.size()))] = char(random.bounded(256));
        readBytes(damaged);
    }
}

void TestDocumentRobustness::everyPrefixOfOlderDocuments()
{
    for (const QString& header : { QStringLiteral("JTE3DOC"), QStringLiteral("JTE") }) {
        const QByteArray bytes = olderDocument(header);
        // Only the whole document must be read. Its prefixes are checked just for crashes and
        // sanitizer reports.
        QCOMPARE(readBytes(bytes), ReadResult::Read);
        for (int length = 0; length < bytes.size(); ++length)
            readBytes(bytes.left(length));
    }
}

JT_TEST_MAIN(TestDocumentRobustness)
#include "tst_documentrobustness.moc"
