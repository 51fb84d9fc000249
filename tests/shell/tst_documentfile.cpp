#include "fontsizespellings.h"
#include "jttest.h"
#include "oldencodingwriter.h"
#include "outsidelengths.h"
#include "readparagraphs.h"

#include "foundation/jtc.h"
#include "foundation/jtglobals.h"
#include "foundation/jtoutsidehtml.h"
#include "shell/document/jtedocumentfile.h"

#include <QBuffer>
#include <QDataStream>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <limits>

using ReadResult = JTEDocumentFile::ReadResult;

Q_DECLARE_METATYPE(ReadResult)

// The ".jte" format: the current version written byte for byte and read
// back; versions 3 and 4 read; damaged files refused whole.
class TestDocumentFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void writtenByteForByte();
    void writerVersionBytes_data();
    void writerVersionBytes();
    void noEquations();
    void recordWithoutHeader();
    void damagedDocuments_data();
    void damagedDocuments();
    void everyPrefixIsRefused();
    void notDocuments_data();
    void notDocuments();
    void olderVersions_data();
    void olderVersions();
    void olderVersionFromTheLastHeaderBeforeItsEnd();
    void olderVersionAfterTheCurrentHeader();
    void olderVersionTruncated();
    void familyListsAreReadAsOneFamily_data();
    void familyListsAreReadAsOneFamily();
    void sizesAreKeptAtEveryViewZoom_data();
    void sizesAreKeptAtEveryViewZoom();
    void sizesTheSizeBoxRefusesAreTakenOut_data();
    void sizesTheSizeBoxRefusesAreTakenOut();
    void sizesInEverySpelling_data();
    void sizesInEverySpelling();
    void lengthsTheBoxCannotLayOutAreTakenOut_data();
    void lengthsTheBoxCannotLayOutAreTakenOut();
    void picturesAreKeptAsTheyAre_data();
    void picturesAreKeptAsTheyAre();
    void tablesLaidOutInATableAreKept();
    void longListsReadAsTheyLook_data();
    void longListsReadAsTheyLook();

private:
    JTTest::FontSizeSpellings spellings;
};

namespace {

constexpr double ViewZoom = 1.5;

JTEDocumentContents sampleContents()
{
    JTEDocumentContents contents;
    contents.target = 7;
    contents.relatedPath = QStringLiteral("/home/u/report.docx");
    for (int i = 0; i < 3; ++i) {
        JTEDocumentEquation equation;
        equation.html = QStringLiteral("<p>x^%1 + 1</p>").arg(i + 2);
        equation.mode = i == 1 ? EM_VARUZODIVO : EM_EQUATION;
        equation.options.TabWidth = 20 + i;
        equation.options.Font = QFont(QStringLiteral("Arial"), 14 + i);
        equation.options.GeneralPen.setWidthF(0.5 * (i + 1));
        equation.options.AlignEquals = i == 2;
        contents.equations.push_back(equation);
    }
    contents.selectedIndex = 1;
    contents.geometry = QByteArray("geometry\x01\x02", 10);
    contents.state = QByteArray("state");
    return contents;
}

QByteArray written(const JTEDocumentContents& contents)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!JTEDocumentFile::write(buffer, contents))
        return QByteArray();
    return buffer.data();
}

ReadResult readBytes(const QByteArray& bytes, JTEDocumentContents& contents, double viewZoom = ViewZoom)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return JTEDocumentFile::read(buffer, JTEOptions(), viewZoom, contents);
}

// The HTML of a document's one equation once the document is read; a null
// text where it is not read.
QString readEquation(const QString& html)
{
    JTEDocumentContents contents;
    contents.equations.resize(1);
    contents.equations.front().html = html;
    JTEDocumentContents read;
    if (readBytes(written(contents), read) != ReadResult::Read || read.equations.size() != 1)
        return QString();
    return read.equations.front().html;
}

QByteArray optionsBytes(const JTEOptions& options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << options;
    return bytes;
}

// The equations' HTML, options block and mode side by side.
QStringList describe(const std::vector<JTEDocumentEquation>& equations)
{
    QStringList result;
    for (const JTEDocumentEquation& equation : equations)
        result << equation.html + QLatin1Char('|') + QString::fromLatin1(optionsBytes(equation.options).toHex())
                      + QLatin1Char('|') + QString::number(equation.mode);
    return result;
}

// Big-endian stream bytes of a value.
template<typename T>
QByteArray streamed(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << value;
    return bytes;
}

// The plain text and the first character's point size of editor HTML.
QPair<QString, double> textAndSize(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(document.begin());
    cursor.movePosition(QTextCursor::NextCharacter);
    return { document.toPlainText(), cursor.charFormat().font().pointSizeF() };
}

JTEOptions oldOptions()
{
    JTEOptions options;
    options.Font = QFont(QStringLiteral("Times New Roman"), 10);
    options.TabWidth = 33;
    return options;
}

// A version 3 equation record from its header word on; `closing` is the
// text that ends it.
QByteArray v3Record(const QStringList& lines, const QString& closing = QStringLiteral("/JTE3DOC/"))
{
    JTTest::OldWriter w;
    w.text(QStringLiteral("JTE3DOC")).little<quint16>(1);
    for (int i = 0; i < 20; ++i)
        w.text(lines.value(i));
    w.bytes += JTTest::preQtOptionsRecord(oldOptions(), 6);
    w.text(closing);
    return w.bytes;
}

QByteArray v4Record(const QStringList& lines)
{
    JTTest::OldWriter w;
    w.text(QStringLiteral("JTE")).little<qint16>(1).little<quint16>(1);
    for (int i = 0; i < 20; ++i) {
        w.text(lines.value(i));
        w.flags({ true, false, true, false });
        w.colorref(Qt::red);
    }
    w.bytes += JTTest::preQtOptionsRecord(oldOptions(), 6);
    w.text(QStringLiteral("end"));
    return w.bytes;
}

// Editor HTML of the body's and a span's point size; the span's text reads
// like a style.
QString sizedHtml(double body, double span)
{
    return QStringLiteral("<body style=\" font-size:%1pt;\"><p><span style=\" font-size:%2pt;\">"
                          "font-size:10pt;</span></p>")
        .arg(body)
        .arg(span);
}

// Bytes ahead of the record, as a file of the older program holds them.
const QByteArray OldPrefix("\x11\x22\x33\x44older file header", 21);

} // namespace

void TestDocumentFile::roundTrip()
{
    const JTEDocumentContents source = sampleContents();
    const QByteArray bytes = written(source);
    JTEDocumentContents read;
    LoadingVersion = 0;
    FileFromQT = false;
    QCOMPARE(readBytes(bytes, read), ReadResult::Read);
    QCOMPARE(LoadingVersion, 5);
    QVERIFY(FileFromQT);
    QCOMPARE(describe(read.equations), describe(source.equations));
    QCOMPARE(read.selectedIndex, 1);
    QCOMPARE(read.target, 7);
    QCOMPARE(read.relatedPath, source.relatedPath);
    QCOMPARE(read.geometry, source.geometry);
    QCOMPARE(read.state, source.state);
    QCOMPARE(written(read), bytes);
}

void TestDocumentFile::writtenByteForByte()
{
    const JTEDocumentContents source = sampleContents();
    QByteArray expected = QByteArray("\0\0\0\x01\x05\x08\x05\x07", 8);
    expected += streamed(source.relatedPath) + streamed(QStringLiteral("JTEquationCollection"));
    expected += QByteArray("\x01\0\0\0\x03", 5);
    for (const JTEDocumentEquation& equation : source.equations) {
        expected += streamed(QStringLiteral("JTEquationWidget")) + QByteArray(1, '\x01');
        expected += streamed(equation.html) + optionsBytes(equation.options) + streamed(qint32(equation.mode));
        expected += streamed(QStringLiteral("/JTEquationWidget/"));
    }
    expected += QByteArray("\0\0\0\x01", 4) + streamed(QStringLiteral("/JTEquationCollection/"));
    expected += streamed(source.geometry) + streamed(source.state) + streamed(1.5);
    QCOMPARE(written(source).toHex(), expected.toHex());

    // No related document is written as a null text.
    JTEDocumentContents unrelated = source;
    unrelated.relatedPath.clear();
    QCOMPARE(written(unrelated).mid(8, 4), QByteArray("\xff\xff\xff\xff"));
}

void TestDocumentFile::writerVersionBytes_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<bool>("accepted");
    for (int major = 0; major <= 5; ++major)
        QTest::addRow("%d", major) << major << true;
    QTest::newRow("6") << 6 << false;
    QTest::newRow("255") << 255 << false;
}

void TestDocumentFile::writerVersionBytes()
{
    QFETCH(int, major);
    QFETCH(bool, accepted);
    QByteArray bytes = written(sampleContents());
    bytes[4] = char(major);
    LoadingVersion = 42;
    JTEDocumentContents read;
    QCOMPARE(readBytes(bytes, read), accepted ? ReadResult::Read : ReadResult::NewerVersion);
    QCOMPARE(LoadingVersion, accepted ? 5 : 42);
    QCOMPARE(read.equations.size(), accepted ? size_t(3) : size_t(0));
}

void TestDocumentFile::noEquations()
{
    JTEDocumentContents empty;
    JTEDocumentContents read = sampleContents();
    QCOMPARE(readBytes(written(empty), read), ReadResult::Read);
    QVERIFY(read.equations.empty());
    QCOMPARE(read.selectedIndex, -1);
}

// A first tag other than 1 followed by a document record: the record is
// read as the current format.
void TestDocumentFile::recordWithoutHeader()
{
    const QByteArray bytes = written(sampleContents());
    const int record = 8 + streamed(sampleContents().relatedPath).size();
    JTEDocumentContents read;
    QCOMPARE(readBytes(QByteArray(4, '\0') + bytes.mid(record), read), ReadResult::Read);
    QCOMPARE(describe(read.equations), describe(sampleContents().equations));
}

void TestDocumentFile::damagedDocuments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray bytes = written(sampleContents());
    const int relatedAt = 8;
    const int countAt = relatedAt + streamed(sampleContents().relatedPath).size()
        + streamed(QStringLiteral("JTEquationCollection")).size() + 1;
    auto patched = [&](int at, const QByteArray& with) {
        QByteArray damaged = bytes;
        damaged.replace(at, with.size(), with);
        return damaged;
    };
    QTest::newRow("count 2^31 - 1") << patched(countAt, QByteArray("\x7f\xff\xff\xff"));
    QTest::newRow("negative count") << patched(countAt, QByteArray("\xff\xff\xff\xfe"));
    QTest::newRow("count one too many") << patched(countAt, QByteArray("\0\0\0\x04", 4));
    QTest::newRow("text length past the end") << patched(relatedAt, QByteArray("\x7f\xff\xff\xfe"));
    QTest::newRow("equation marker") << patched(countAt + 8, QByteArray("X"));
    QTest::newRow("options block") << patched(bytes.indexOf(QByteArray("\0J\0T\0E\0O\0p", 10), countAt) + 1, QByteArray("Q"));
}

void TestDocumentFile::damagedDocuments()
{
    QFETCH(QByteArray, bytes);
    JTEDocumentContents read = sampleContents();
    read.target = 3;
    QCOMPARE(readBytes(bytes, read), ReadResult::Damaged);
    QCOMPARE(read.target, 3);
}

// Every document cut before its view zoom is refused. One cut where the
// documents of earlier releases end, or inside the view zoom, is read
// whole, as naming no zoom.
void TestDocumentFile::everyPrefixIsRefused()
{
    const JTEDocumentContents source = sampleContents();
    const QByteArray bytes = written(source);
    const int zoomStart = bytes.size() - 8;
    for (int length = 0; length < bytes.size(); ++length) {
        JTEDocumentContents read;
        read.selectedIndex = 77;
        const ReadResult result = readBytes(bytes.left(length), read);
        if (length < zoomStart) {
            QVERIFY2(result != ReadResult::Read, qPrintable(QString::number(length)));
            QCOMPARE(read.selectedIndex, 77);
        } else {
            QVERIFY2(result == ReadResult::Read, qPrintable(QString::number(length)));
            QCOMPARE(read.equations.size(), source.equations.size());
            QCOMPARE(read.equations.back().html, source.equations.back().html);
            QCOMPARE(read.state, source.state);
        }
    }
}

void TestDocumentFile::notDocuments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("three bytes") << QByteArray("\0\0\0", 3);
    QTest::newRow("text") << QByteArray("Dear reader, this is a letter.\n");
    QTest::newRow("header word at the first byte") << QByteArray("JTE3DOC and more words");
    JTTest::OldWriter misnamed;
    misnamed.text(QStringLiteral("JTE3DOCS"));
    QTest::newRow("header word inside a longer word") << OldPrefix + misnamed.bytes;
}

void TestDocumentFile::notDocuments()
{
    QFETCH(QByteArray, bytes);
    JTEDocumentContents read;
    QCOMPARE(readBytes(bytes, read), ReadResult::NotADocument);
}

void TestDocumentFile::olderVersions_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");

    const QStringList lines = { QStringLiteral("a\u00bbb"), QStringLiteral("second line"), QString(),
                                QStringLiteral("after a gap") };
    const QString joined = QStringLiteral("\nsecond line\n\nafter a gap");
    QTest::newRow("version 3 keeps the marks") << OldPrefix + v3Record(lines) << 3
                                               << QStringLiteral("a\u00bbb") + joined;
    QTest::newRow("version 4 turns them into tabs") << OldPrefix + v4Record(lines) << 4
                                                    << QStringLiteral("a\tb") + joined;
}

void TestDocumentFile::olderVersions()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, version);
    QFETCH(QString, text);
    JTEDocumentContents read;
    FileFromQT = true;
    QCOMPARE(readBytes(bytes, read), ReadResult::Read);
    QCOMPARE(LoadingVersion, version);
    QVERIFY(!FileFromQT);
    QCOMPARE(read.equations.size(), size_t(1));
    QCOMPARE(read.selectedIndex, 0);
    const JTEDocumentEquation& equation = read.equations.front();
    // The lines joined, trailing empty lines gone, in the options' font at
    // the view zoom.
    QCOMPARE(textAndSize(equation.html), qMakePair(text, 10 * ViewZoom));
    QCOMPARE(equation.options.TabWidth, 33);
    QCOMPARE(equation.mode, EM_VARUZODIVO);
}

void TestDocumentFile::olderVersionFromTheLastHeaderBeforeItsEnd()
{
    JTTest::OldWriter decoys;
    decoys.text(QStringLiteral("JTE3DOC")).little<quint16>(7).text(QStringLiteral("JTE3DOC")).text(QStringLiteral("x"));
    const QByteArray after = QByteArray("JTE3DOC trailing words");
    const QByteArray bytes = OldPrefix + decoys.bytes + v3Record({ QStringLiteral("the real one") }) + after;
    JTEDocumentContents read;
    QCOMPARE(readBytes(bytes, read), ReadResult::Read);
    QCOMPARE(textAndSize(read.equations.front().html).first, QStringLiteral("the real one"));
}

// An older document whose first bytes happen to read as the current header
// without its document record is read from its own header.
void TestDocumentFile::olderVersionAfterTheCurrentHeader()
{
    const QByteArray header = QByteArray("\0\0\0\x01\x05\x08\x05\0\xff\xff\xff\xff", 12) + streamed(QStringLiteral("old"));
    JTEDocumentContents read;
    QCOMPARE(readBytes(header + OldPrefix + v3Record({ QStringLiteral("kept") }), read), ReadResult::Read);
    QCOMPARE(LoadingVersion, 3);
    QCOMPARE(textAndSize(read.equations.front().html).first, QStringLiteral("kept"));

    // Without an older header it is a damaged current document.
    QCOMPARE(readBytes(header + OldPrefix, read), ReadResult::Damaged);
}

void TestDocumentFile::olderVersionTruncated()
{
    const QByteArray bytes = OldPrefix + v3Record({ QStringLiteral("line") });
    // From the end of the header word on.
    for (int length = OldPrefix.size() + 8; length < bytes.size(); ++length) {
        JTEDocumentContents read;
        QVERIFY2(readBytes(bytes.left(length), read) != ReadResult::Read, qPrintable(QString::number(length)));
    }
}

// The sizes of an equation's HTML are held at the view zoom of the text
// box. A document names the zoom it was saved at, and its sizes are read at
// the zoom of the reader, so that an equation keeps its sizes; a document
// of an earlier release names none and is read as held at the reader's
// zoom, and so is one whose zoom is cut short or is none the program works
// at (a damaged file), instead of its sizes being multiplied past what the
// size box takes. Only the styles change, never the text.
void TestDocumentFile::sizesAreKeptAtEveryViewZoom_data()
{
    QTest::addColumn<QByteArray>("savedZoom"); // the bytes after the state
    QTest::addColumn<double>("readingZoom");
    QTest::addColumn<QString>("read");
    const QString stored = sizedHtml(18, 27);
    QTest::newRow("saved at 150 %, read at 200 %") << streamed(1.5) << 2.0 << sizedHtml(24, 36);
    QTest::newRow("saved at 200 %, read at 100 %") << streamed(2.0) << 1.0 << sizedHtml(9, 13.5);
    QTest::newRow("saved and read at 200 %") << streamed(2.0) << 2.0 << stored;
    QTest::newRow("saved at the smallest zoom") << streamed(MinViewZoom) << 1.5 << sizedHtml(270, 405);
    QTest::newRow("saved at the largest zoom") << streamed(MaxViewZoom) << 1.5 << sizedHtml(2.7, 4.05);
    QTest::newRow("earlier release, read at 200 %") << QByteArray() << 2.0 << stored;
    QTest::newRow("negative zoom") << streamed(-2.0) << 3.0 << stored;
    QTest::newRow("zero zoom") << streamed(0.0) << 1.5 << stored;
    QTest::newRow("tiny zoom") << streamed(1e-6) << 1.5 << stored;
    QTest::newRow("tinier zoom") << streamed(1e-300) << 1.5 << stored;
    QTest::newRow("denormal zoom") << streamed(5e-324) << 1.5 << stored;
    QTest::newRow("below the smallest zoom") << streamed(MinViewZoom * 0.99) << 1.5 << stored;
    QTest::newRow("above the largest zoom") << streamed(MaxViewZoom * 1.01) << 1.5 << stored;
    QTest::newRow("huge zoom") << streamed(1e300) << 1.5 << stored;
    QTest::newRow("infinite zoom") << streamed(std::numeric_limits<double>::infinity()) << 1.5 << stored;
    QTest::newRow("zoom not a number") << streamed(std::numeric_limits<double>::quiet_NaN()) << 1.5 << stored;
    QTest::newRow("zoom cut to 1 byte") << streamed(2.0).left(1) << 1.5 << stored;
    QTest::newRow("zoom cut to 7 bytes") << streamed(2.0).left(7) << 1.5 << stored;
}

void TestDocumentFile::sizesAreKeptAtEveryViewZoom()
{
    QFETCH(QByteArray, savedZoom);
    QFETCH(double, readingZoom);
    JTEDocumentContents contents;
    contents.equations.resize(1);
    contents.equations.front().html = sizedHtml(18, 27);
    QByteArray bytes = written(contents);
    bytes.chop(8);
    JTEDocumentContents read;
    QCOMPARE(readBytes(bytes + savedZoom, read, readingZoom), ReadResult::Read);
    QTEST(read.equations.front().html, "read");
    // Written again, the document names the zoom it is now held at.
    QCOMPARE(read.viewZoom, readingZoom);
    QVERIFY(written(read).endsWith(streamed(readingZoom)));
}

// A point size of an equation's style that stands for a size the size box
// refuses, once the zoom it is held at is taken out, is taken out of the
// style, so that the text takes the text box's size instead of a size that
// draws nothing; so is one whose move to the reader's zoom would leave the
// size box's range. The sizes beside it are kept.
void TestDocumentFile::sizesTheSizeBoxRefusesAreTakenOut_data()
{
    QTest::addColumn<QString>("span"); // the span's size as written
    QTest::addColumn<double>("savedZoom");
    QTest::addColumn<QString>("read"); // the span's style as read at 150 %
    QTest::newRow("largest size kept") << "1500" << 1.5 << " font-size:1500pt;";
    QTest::newRow("largest size moved") << "2000" << 2.0 << " font-size:1500pt;";
    QTest::newRow("smallest zoom, largest size") << "100" << MinViewZoom << " font-size:1500pt;";
    QTest::newRow("blown up at the same zoom") << "27000000" << 1.5 << "";
    QTest::newRow("moved past the largest size") << "101" << MinViewZoom << "";
    QTest::newRow("just past the largest size") << "1500.01" << 1.5 << "";
    QTest::newRow("zero") << "0" << 1.5 << "";
    QTest::newRow("negative") << "-3" << 2.0 << "";
    QTest::newRow("infinite") << "inf" << 1.5 << "";
    QTest::newRow("not a number") << "nan" << 2.0 << "";
    QTest::newRow("302 digits") << QString(QLatin1Char('9')).repeated(302) << 1.5 << "";
    QTest::newRow("moved to less than a millionth") << "0.0000001" << 2.0 << "";
}

void TestDocumentFile::sizesTheSizeBoxRefusesAreTakenOut()
{
    QFETCH(QString, span);
    QFETCH(double, savedZoom);
    QFETCH(QString, read);
    const QString bodyStart = QStringLiteral("<body style=\" font-size:%1pt;\"><p><span style=\"")
                                  .arg(JTCssNumber(12 * savedZoom));
    const QString spanEnd = QStringLiteral("\">x</span></p>");
    JTEDocumentContents contents;
    contents.viewZoom = savedZoom;
    contents.equations.resize(1);
    contents.equations.front().html = bodyStart + QStringLiteral(" font-size:%1pt;").arg(span) + spanEnd;
    JTEDocumentContents readContents;
    QCOMPARE(readBytes(written(contents), readContents, 1.5), ReadResult::Read);
    QCOMPARE(readContents.equations.front().html,
             QStringLiteral("<body style=\" font-size:18pt;\"><p><span style=\"") + read + spanEnd);
}

JT_TEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"

// A style of the text box's HTML that names a list of families, as the box
// wrote it before, is read with one of them: the first that the font table
// names or that is installed, else the first that is not generic; a list of
// generic families alone gives none. The rest of the HTML is read as it is.
void TestDocumentFile::familyListsAreReadAsOneFamily_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    const QString span = QStringLiteral("<p><span style=\"%1\">x</span></p>");
    QTest::newRow("list") << span.arg(" font-family:'Times New Roman','Cambria';")
                          << span.arg(" font-family:'Times New Roman';");
    QTest::newRow("unknown first family, body and span")
        << "<body style=\" font-family:'No Such Family','Liberation Serif'; font-size:12pt;\">"
               + span.arg(" font-family:'serif', 'Arial'; font-weight:700;")
        << "<body style=\" font-family:'Liberation Serif'; font-size:12pt;\">"
               + span.arg(" font-family:'Arial'; font-weight:700;");
    QTest::newRow("name with an apostrophe") << span.arg(" font-family:'serif',&quot;O'Brien&quot;;")
                                             << span.arg(" font-family:&quot;O'Brien&quot;;");
    QTest::newRow("last in its style") << span.arg("font-family:'No Such Family','Arial'")
                                       << span.arg("font-family:'Arial'");
    QTest::newRow("generic families only") << span.arg(" font-family:'serif','sans-serif'; font-size:14pt;")
                                           << span.arg("  font-size:14pt;");
    const QStringList kept = {
        span.arg(" font-family:'No Such Family';"),
        "<p>font-family:'Times New Roman','Cambria';</p>",
        span.arg(" font-family:'A'B','Arial';"),
        span.arg(" font-family:'A','Arial"),
    };
    for (const QString& html : kept)
        QTest::newRow(qPrintable("kept: " + html)) << html << html;
}

void TestDocumentFile::familyListsAreReadAsOneFamily()
{
    QFETCH(QString, stored);
    QTEST(readEquation(stored), "read");
}

// A document saved at View Zoom 150 % whose HTML a user edited, opened at
// 150 % and at 250 %: a font size that the size box would refuse never
// reaches the text box, however CSS spells it, and one that it would take
// is read as CSS reads it and kept at every zoom.
void TestDocumentFile::sizesInEverySpelling_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<double>("readingZoom");
    QTest::addColumn<QString>("size");
    QVERIFY(spellings.written);
    for (const double zoom : { 1.5, 2.5 }) {
        for (const JTTest::FontSizeSpelling& spelling : spellings.rows())
            QTest::addRow("%s, read at %g %%", spelling.name, zoom * 100) << spelling.html << zoom << spelling.size;
    }
}

void TestDocumentFile::sizesInEverySpelling()
{
    QFETCH(QString, html);
    QFETCH(double, readingZoom);
    constexpr double savedZoom = 1.5;
    JTEDocumentContents contents;
    contents.viewZoom = savedZoom;
    contents.equations.resize(1);
    contents.equations.front().html = html;
    JTEDocumentContents read;
    QCOMPARE(readBytes(written(contents), read, readingZoom), ReadResult::Read);
    // Read into a document as the text box reads it.
    JTOutsideHtmlDocument box;
    box.setHtml(read.equations.front().html);
    QTextCursor cursor(&box);
    cursor.setPosition(box.toPlainText().indexOf(QLatin1Char('x')) + 1);
    // The size as the document wrote it, at the zoom it was saved at.
    QTEST(JTTest::sizeBoxSize(cursor.charFormat(), readingZoom / savedZoom), "size");
}

// A document whose equation's HTML gives the layout a length far beyond what
// the text box can lay out, of each kind, or tables nested too deep: the
// equation read holds its text and none of them, so that Qt lays it out,
// pictures and all, at the size of a few lines.
void TestDocumentFile::lengthsTheBoxCannotLayOutAreTakenOut_data()
{
    JTTest::addOutsideLengthRows();
}

void TestDocumentFile::lengthsTheBoxCannotLayOutAreTakenOut()
{
    QFETCH(QString, html);
    JTOutsideHtmlDocument laidOut;
    laidOut.setHtml(readEquation(html));
    QVERIFY2(laidOut.toPlainText().contains(QLatin1String("x=1")), qPrintable(laidOut.toPlainText()));
    const qreal extent = JTTest::largestLaidOutExtent(&laidOut);
    QVERIFY2(extent <= JTTest::SaneExtent, qPrintable(QString::number(extent)));
}

// The pictures in the text that Qt reads from the HTML, in order, each
// with its address and size.
QStringList picturesOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat picture = format.toImageFormat();
                pictures << QStringLiteral("%1 %2x%3").arg(picture.name()).arg(picture.width()).arg(picture.height());
            }
        }
    }
    return pictures;
}

// An equation that holds pictures, as a user's document may, some of them
// given by long "data:" addresses in the spellings that mail and browsers
// write, or in those that Qt's CSS reader reads behind the text, is read as
// it was written, once with nothing else to take out and once beside a
// length that is taken out, where it is written again from Qt's reading:
// each of its pictures has its address and size again.
void TestDocumentFile::picturesAreKeptAsTheyAre_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("behind");
    const QString prefix = QStringLiteral("data:image/png;base64,");
    QString lines;
    for (int line = 0; line < 40; ++line)
        lines += QString(76, QLatin1Char('A')) + QStringLiteral("\r\n");
    const QString inReferences = QStringLiteral("<span style=\"background:url(&quot;%1&quot;)\">z</span>");
    const QString inOnePiece = prefix + QString(3000, QLatin1Char('A'));
    QTest::newRow("in one piece") << inOnePiece << inReferences.arg(inOnePiece);
    QTest::newRow("in lines of 76 characters") << prefix + lines << inReferences.arg(prefix + lines);
    const QString splitByBlanks = prefix + QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    QTest::newRow("split by blanks") << splitByBlanks << inReferences.arg(splitByBlanks);
    QTest::newRow("hex escape in the scheme")
        << inOnePiece << QStringLiteral("<span style=\"background:url(d\\61ta%1)\">z</span>").arg(inOnePiece.mid(4));
    QTest::newRow("comment before the address")
        << inOnePiece << QStringLiteral("<span style=\"background:url(/*x*/%1)\">z</span>").arg(inOnePiece);
    QTest::newRow("sheet after an end tag")
        << inOnePiece
        << QStringLiteral("<style></b>span{background-image:url(%1)}</style><span>z</span>").arg(inOnePiece);
}

void TestDocumentFile::picturesAreKeptAsTheyAre()
{
    QFETCH(QString, data);
    QFETCH(QString, behind);
    const QString pictures =
        QStringLiteral("<img alt=\"a>b\" src=\"%1\" /><img src=\"/tmp/picture.png\" width=\"20\" height=\"20\" />"
                       "<img src=\"http://example.invalid/picture.png\" />%2")
            .arg(data, behind);
    JTEDocumentContents contents;
    contents.equations.resize(2);
    contents.equations[0].html = QStringLiteral("<p>y=%1 and more</p>").arg(pictures);
    contents.equations[1].html = QStringLiteral("<p style=\"line-height:1e9px\">y=%1 and more</p>").arg(pictures);
    JTEDocumentContents read;
    QCOMPARE(readBytes(written(contents), read), ReadResult::Read);
    QCOMPARE(read.equations[0].html, contents.equations[0].html);
    QVERIFY(!read.equations[1].html.contains(QLatin1String("line-height")));
    const QStringList kept = { QStringLiteral("%1 0x0").arg(data), QStringLiteral("/tmp/picture.png 20x20"),
                               QStringLiteral("http://example.invalid/picture.png 0x0") };
    QCOMPARE(picturesOf(contents.equations[1].html), kept);
    QCOMPARE(picturesOf(read.equations[1].html), kept);
}

// A page of small tables laid out in the rows of another keeps its tables.
void TestDocumentFile::tablesLaidOutInATableAreKept()
{
    const QString cells = QStringLiteral("<tr><td>a</td><td>b</td><td>c</td><td>d</td><td>e</td></tr>").repeated(10);
    const QString page =
        QStringLiteral("<table>") + QStringLiteral("<tr><td><table>%1</table></td></tr>").arg(cells).repeated(12)
        + QStringLiteral("</table><p style=\"line-height:1e9px\">x=1</p>");
    JTOutsideHtmlDocument laidOut;
    laidOut.setHtml(readEquation(page));
    int tables = 0;
    for (QTextFrame* frame : laidOut.rootFrame()->childFrames())
        tables += 1 + frame->childFrames().size();
    QCOMPARE(tables, 13);
}

// An equation that holds a long unordered list is opened with the list read
// as lists of MaxListItems items at most, which Qt lays out as the one
// list: every item, its formats, its bullet and its nested list as Qt reads
// them from the document. A long ordered list is read as it is.
void TestDocumentFile::longListsReadAsTheyLook_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("split");
    QString items;
    for (int item = 0; item < 2 * MaxListItems + 10; ++item)
        items += QStringLiteral("<li><b>x</b>=%1<ul><li>y=2</li></ul></li>").arg(item);
    QTest::newRow("unordered") << QStringLiteral("<p>Take</p><ul style=\"margin-bottom:20px\">") + items
                                      + QStringLiteral("</ul><p>z=3</p>")
                               << true;
    QTest::newRow("ordered") << QStringLiteral("<ol>") + items + QStringLiteral("</ol>") << false;
}

void TestDocumentFile::longListsReadAsTheyLook()
{
    QFETCH(QString, html);
    QFETCH(bool, split);
    const QString read = readEquation(html);
    QTextDocument stored;
    stored.setHtml(html);
    QTextDocument opened;
    opened.setHtml(read);
    QCOMPARE(JTTest::paragraphs(opened), JTTest::paragraphs(stored));
    QCOMPARE(read != html, split);
    QCOMPARE(JTTest::longestList(opened) <= MaxListItems, split);
}
