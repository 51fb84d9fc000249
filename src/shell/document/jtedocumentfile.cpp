#include "shell/document/jtedocumentfile.h"

#include "foundation/jtglobals.h"
#include "foundation/jthtmlzoom.h"
#include "foundation/jtoldencoding.h"
#include "foundation/jtoutsidehtml.h"
#include "foundation/jtstreamcheck.h"
#include "foundation/jtversion.h"
#include "shell/document/jtedocumentfamilies.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int StreamVersion = QDataStream::Qt_4_6;
constexpr qint32 FormatTag = 1;
// Documents whose first writer version byte is above this are refused.
constexpr quint8 NewestReadableMajor = 5;
constexpr qint8 RecordVersion = 1;
// The target codes a document can hold; anything else reads as none.
constexpr int HighestTarget = 9;

const QString CollectionMarker = QStringLiteral("JTEquationCollection");
const QString CollectionClosing = QStringLiteral("/JTEquationCollection/");
const QString EquationMarker = QStringLiteral("JTEquationWidget");
const QString EquationClosing = QStringLiteral("/JTEquationWidget/");
// The smallest equation record: its marker and a record version of 0.
constexpr qint64 SmallestEquationRecord = 4 + 2 * 16 + 1;

// Lines of the older equation records.
constexpr int OldLineCount = 20;

qint64 bytesLeft(QDataStream& stream)
{
    return stream.device() ? stream.device()->bytesAvailable() : 0;
}

bool failed(QDataStream& stream)
{
    return stream.status() != QDataStream::Ok;
}

// A text whose length must fit in the bytes left.
QString readText(QDataStream& stream)
{
    QString text;
    readCheckedString(stream, text);
    return text;
}

// The program version 5.008.5 as the three writer version bytes.
void writeVersion(QDataStream& stream)
{
    const QStringList parts = versionString().split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i)
        stream << qint8(parts.value(i).toInt());
}

// The lines of an older equation joined into editor HTML, in the options'
// font at `viewZoom` times its size, as the text box would hold them.
QString htmlFromLines(const QStringList& lines, const QFont& optionsFont, double viewZoom)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QTextDocument box;
    box.setPlainText(text);
    QFont font = optionsFont;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * viewZoom);
    QTextCharFormat format;
    format.setFont(font);
    QTextCursor all(&box);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    return box.toHtml();
}

// The options block, the dropped text and the HTML that end both older
// equation records.
void finishOldRecord(QDataStream& stream, JTEDocumentEquation& equation, const QStringList& lines,
                     double viewZoom)
{
    if (!equation.options.loadPreQT(stream) && !failed(stream))
        stream.setStatus(QDataStream::ReadCorruptData);
    QString dropped;
    readOld(stream, dropped);
    if (!failed(stream))
        equation.html = htmlFromLines(lines, equation.options.Font, viewZoom);
}

enum class OldVersion { Three, Four };

// An older equation record from its header word on: version 4 adds a
// presence count ahead of the record version, and the line records carry
// four flags and a colour (not used) and write tabs as "»".
bool loadOldRecord(QDataStream& stream, JTEDocumentEquation& equation, double viewZoom, OldVersion old)
{
    const bool four = old == OldVersion::Four;
    QString word;
    readOld(stream, word);
    if (word != (four ? QLatin1String("JTE") : QLatin1String("JTE3DOC")))
        return false;
    if (four) {
        short present = 0;
        readOld(stream, present);
        if (present <= 0)
            return true;
    }
    unsigned short version = 0;
    readOld(stream, version);
    if (version != 1)
        return true;
    QStringList lines;
    for (int i = 0; i < OldLineCount; ++i) {
        QString line;
        readOld(stream, line);
        if (four) {
            for (int flag = 0; flag < 4; ++flag) {
                bool dropped = false;
                readOld(stream, dropped);
            }
            QColor dropped;
            readOldColorref(stream, dropped);
            line.replace(QChar(0x00BB), QLatin1Char('\t'));
        }
        lines << line;
    }
    finishOldRecord(stream, equation, lines, viewZoom);
    return true;
}

// The document record after its marker: the equations, each starting from
// `defaults`, and the selected index.
bool readCollection(QDataStream& stream, const JTEOptions& defaults, JTEDocumentContents& contents)
{
    qint8 version = 0;
    stream >> version;
    if (failed(stream))
        return false;
    if (version == 0)
        return true;
    qint32 count = 0;
    stream >> count;
    if (failed(stream) || count < 0 || count > bytesLeft(stream) / SmallestEquationRecord) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        JTEDocumentEquation equation;
        equation.options = defaults;
        stream >> equation;
        if (failed(stream))
            return false;
        contents.equations.push_back(std::move(equation));
    }
    qint32 selected = -1;
    stream >> selected;
    readText(stream); // the closing marker
    contents.selectedIndex = selected >= 0 && selected < count ? selected : -1;
    return !failed(stream);
}

using ReadResult = JTEDocumentFile::ReadResult;

// A version 3 or 4 document: its one equation, found by its header word.
ReadResult readOlder(QDataStream& stream, const JTEOptions& defaults, double viewZoom,
                     JTEDocumentContents& contents)
{
    QIODevice& device = *stream.device();
    stream.resetStatus();
    int version = 3;
    device.seek(0);
    if (!removeSerializeHeader(stream, QStringLiteral("JTE3DOC"), false)) {
        version = 4;
        device.seek(0);
        if (!removeSerializeHeader(stream, QStringLiteral("JTE"), true))
            return ReadResult::NotADocument;
    }
    LoadingVersion = version;
    FileFromQT = false;
    JTEDocumentEquation equation;
    equation.options = defaults;
    const bool headed = version == 3 ? equation.LoadFromV3(stream, viewZoom) : equation.LoadFromV4(stream, viewZoom);
    if (!headed)
        return ReadResult::NotADocument;
    if (failed(stream))
        return ReadResult::Damaged;
    contents.equations.push_back(std::move(equation));
    contents.selectedIndex = 0;
    return ReadResult::Read;
}

ReadResult readCurrent(QDataStream& stream, const JTEOptions& defaults, double viewZoom,
                       JTEDocumentContents& contents)
{
    quint8 major = 0;
    stream >> major;
    if (failed(stream))
        return ReadResult::Damaged;
    if (major > NewestReadableMajor)
        return ReadResult::NewerVersion;
    LoadingVersion = 5;
    FileFromQT = true;
    qint8 minor = 0;
    qint8 build = 0;
    quint8 target = 0;
    stream >> minor >> build >> target;
    contents.target = target <= HighestTarget ? target : 0;
    contents.relatedPath = readText(stream);
    if (failed(stream))
        return ReadResult::Damaged;
    if (readText(stream) != CollectionMarker) {
        // An older document whose first bytes happen to read as this header;
        // they hold no target and no host document.
        if (failed(stream))
            return ReadResult::Damaged;
        contents.target = 0;
        contents.relatedPath.clear();
        const ReadResult older = readOlder(stream, defaults, viewZoom, contents);
        return older == ReadResult::NotADocument ? ReadResult::Damaged : older;
    }
    if (!readCollection(stream, defaults, contents))
        return ReadResult::Damaged;
    readCheckedBytes(stream, contents.geometry);
    readCheckedBytes(stream, contents.state);
    // The view zoom it was saved at, where earlier releases end. A zoom cut
    // short, or one the program does not work at, is read as none.
    if (!failed(stream) && bytesLeft(stream) >= qint64(sizeof(double))) {
        double saved = 0;
        stream >> saved;
        if (isViewZoom(saved))
            contents.viewZoom = saved;
    }
    return failed(stream) ? ReadResult::Damaged : ReadResult::Read;
}

// A file whose first tag is not the format tag: a document record without
// the header, or a version 3 or 4 document.
ReadResult readWithoutTag(QDataStream& stream, const JTEOptions& defaults, double viewZoom,
                          JTEDocumentContents& contents)
{
    if (readText(stream) == CollectionMarker) {
        LoadingVersion = 5;
        FileFromQT = true;
        return readCollection(stream, defaults, contents) ? ReadResult::Read : ReadResult::Damaged;
    }
    return readOlder(stream, defaults, viewZoom, contents);
}

} // namespace

bool JTEDocumentEquation::LoadFromV3(QDataStream& stream, double viewZoom)
{
    return loadOldRecord(stream, *this, viewZoom, OldVersion::Three);
}

bool JTEDocumentEquation::LoadFromV4(QDataStream& stream, double viewZoom)
{
    return loadOldRecord(stream, *this, viewZoom, OldVersion::Four);
}

QDataStream& operator<<(QDataStream& stream, const JTEDocumentEquation& equation)
{
    return stream << EquationMarker << RecordVersion << equation.html << equation.options << qint32(equation.mode)
                  << EquationClosing;
}

QDataStream& operator>>(QDataStream& stream, JTEDocumentEquation& equation)
{
    if (readText(stream) != EquationMarker) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    qint8 version = 0;
    stream >> version;
    if (version == 0)
        return stream;
    equation.html = readText(stream);
    qint32 mode = 0;
    stream >> equation.options >> mode;
    readText(stream); // the closing marker
    equation.mode = mode == EM_VARUZODIVO ? EM_VARUZODIVO : EM_EQUATION;
    return stream;
}

bool JTEDocumentFile::write(QIODevice& device, const JTEDocumentContents& contents)
{
    QDataStream stream(&device);
    stream.setVersion(StreamVersion);
    stream << FormatTag;
    writeVersion(stream);
    stream << qint8(contents.target) << contents.relatedPath;
    stream << CollectionMarker << RecordVersion << qint32(contents.equations.size());
    for (const JTEDocumentEquation& equation : contents.equations)
        stream << equation;
    stream << qint32(contents.selectedIndex) << CollectionClosing << contents.geometry << contents.state
           << contents.viewZoom;
    return stream.status() == QDataStream::Ok;
}

JTEDocumentFile::ReadResult JTEDocumentFile::read(QIODevice& device, const JTEOptions& defaults, double viewZoom,
                                                  JTEDocumentContents& contents)
{
    if (!device.seek(0))
        return ReadResult::NotADocument;
    QDataStream stream(&device);
    stream.setVersion(StreamVersion);
    qint32 tag = 0;
    stream >> tag;
    if (failed(stream))
        return ReadResult::NotADocument;
    JTEDocumentContents read;
    read.viewZoom = viewZoom;
    const ReadResult result = tag == FormatTag ? readCurrent(stream, defaults, viewZoom, read)
                                               : readWithoutTag(stream, defaults, viewZoom, read);
    if (result != ReadResult::Read)
        return result;
    for (JTEDocumentEquation& equation : read.equations) {
        equation.html = htmlWithoutRefused(
            htmlWithUsableFontSizes(htmlWithOneFamilyEach(equation.html), read.viewZoom, viewZoom), viewZoom);
    }
    read.viewZoom = viewZoom;
    contents = std::move(read);
    return result;
}
