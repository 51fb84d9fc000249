#include "foundation/jtsettingsfilecheck.h"

#include "foundation/jtinisyntax.h"
#include "foundation/jtstreamcheck.h"
#include "foundation/jtwholefile.h"

#include <QDataStream>
#include <QFile>
#include <QTextCodec>

namespace {

// Type numbers of QVariant's stream form at the version Qt writes into
// settings files (Qt 4.0's numbering), for the types the program stores:
// numbers, texts and byte arrays (which reach this form inside a list or a
// map), colours, fonts and pens, and lists and maps of them.
enum StoredType : quint32 {
    StoredInvalid = 0,
    StoredBool = 1,
    StoredInt = 2,
    StoredUInt = 3,
    StoredLongLong = 4,
    StoredULongLong = 5,
    StoredDouble = 6,
    StoredMap = 8,
    StoredList = 9,
    StoredString = 10,
    StoredStringList = 11,
    StoredByteArray = 12,
    StoredFont = 64,
    StoredColor = 67,
    StoredPen = 77,
};

// Lists and maps nest no deeper than this; Qt's reader recurses through them.
constexpr int MaxNesting = 16;

bool storedVariantFits(QDataStream& in, int depth);

// A count of elements, each of at least `elementSize` bytes, that all fit.
template<typename ElementFits>
bool elementsFit(QDataStream& in, int elementSize, ElementFits fits)
{
    quint32 count = 0;
    if (!countFitsStream(in, count, elementSize))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        if (!fits())
            return false;
    }
    return true;
}

bool storedVariantFits(QDataStream& in, int depth)
{
    quint32 type = 0;
    in >> type;
    if (in.status() != QDataStream::Ok)
        return false;
    switch (type) {
    case StoredInvalid: // followed by an empty text in this stream version
    case StoredString:
        return stringFitsStream(in);
    case StoredBool:
        return skipFitting(in, 1);
    case StoredInt:
    case StoredUInt:
        return skipFitting(in, 4);
    case StoredLongLong:
    case StoredULongLong:
    case StoredDouble:
        return skipFitting(in, 8);
    case StoredByteArray:
        return bytesFitStream(in);
    case StoredStringList:
        return elementsFit(in, 4, [&in] { return stringFitsStream(in); });
    case StoredList:
        // Each element at least its type.
        return depth < MaxNesting && elementsFit(in, 4, [&in, depth] { return storedVariantFits(in, depth + 1); });
    case StoredMap:
        // Each entry at least its key's length and its value's type.
        return depth < MaxNesting && elementsFit(in, 8, [&in, depth] {
                   return stringFitsStream(in) && storedVariantFits(in, depth + 1);
               });
    case StoredFont:
        return fontFitsStream(in);
    case StoredColor:
        return colorFitsStream(in);
    case StoredPen:
        return penFitsStream(in);
    }
    return false;
}

// Whether Qt, taking `text` for a value, decodes a binary form that must
// not reach its reader. Qt decodes "@Variant(...)" and "@DateTime(...)"
// through the same variant reader; the program never stores the second.
// Qt escapes every byte of 0x80 or more that it writes in a binary form; one
// written as itself is read as one character by one reader and as several
// by another (a file that starts with a byte-order mark is read as UTF-8 by
// the first reader of the file only), which would shift the bytes that
// follow.
bool isDamagedVariant(const QString& text, bool rawHighBytes)
{
    if (!JTIni::isBinaryText(text))
        return false;
    if (rawHighBytes || text.startsWith(QLatin1String("@DateTime(")))
        return true;
    // As Qt's reader takes it: every character as one byte, the closing
    // parenthesis included.
    QByteArray payload = text.mid(int(qstrlen("@Variant("))).toLatin1();
    QDataStream in(&payload, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_4_0);
    return !storedVariantFits(in, 0);
}

bool holdsLineBreak(const QByteArray& text)
{
    return text.contains('\n') || text.contains('\r');
}

// The line break that ends a line, when there is one at `pos`.
int lineBreakLength(const QByteArray& ini, int pos)
{
    if (ini.mid(pos, 2) == "\r\n")
        return 2;
    return pos < ini.size() && (ini.at(pos) == '\n' || ini.at(pos) == '\r') ? 1 : 0;
}

} // namespace

bool isDamagedValue(const JTIni::Value& value)
{
    if (value.isList && !JTIni::listIsDecoded(value.texts))
        return false;
    for (int i = 0; i < value.texts.size(); ++i) {
        if (isDamagedVariant(value.texts.at(i), value.rawHighBytes.at(i)))
            return true;
    }
    return false;
}

QByteArray withDamagedValuesDropped(const QByteArray& ini, QStringList* keys)
{
    QTextCodec* codec = JTIni::valueCodec(ini);
    int pos = codec ? JTIni::byteOrderMark().size() : 0;
    QByteArray repaired;
    QByteArray group;
    bool dropped = false;
    int copied = 0;
    JTIni::Line line;
    while (JTIni::readLine(ini, pos, line)) {
        if (ini.at(line.start) == '[') {
            group = JTIni::sectionName(ini, line);
            continue;
        }
        if (line.equals < 0 || !isDamagedValue(JTIni::unescapedValue(ini, line.equals + 1, line.end, codec)))
            continue;
        repaired += ini.mid(copied, line.start - copied);
        // Qt's reader takes the keys before the first section from the
        // file's start, so that a byte-order mark there belongs to the key
        // of the line it begins; a line break keeps it from the next key.
        if (codec && !holdsLineBreak(repaired.mid(JTIni::byteOrderMark().size())))
            repaired += '\n';
        copied = line.end + lineBreakLength(ini, line.end);
        dropped = true;
        if (keys) {
            const QByteArray key = ini.mid(line.start, line.equals - line.start).trimmed();
            keys->append(QString::fromLatin1(group.isEmpty() ? key : group + '/' + key));
        }
    }
    if (!dropped)
        return ini;
    repaired += ini.mid(copied);
    // A byte-order mark that began a line inside the file must not come to
    // begin the file, which would then be read as UTF-8.
    if (!codec && repaired.startsWith(JTIni::byteOrderMark()))
        repaired.prepend('\n');
    return repaired;
}

namespace {

// The keys of the damaged values of the settings file at `path`, and in
// `repaired` its text without them; none for a missing or unreadable file.
QStringList damagedKeysOf(const QString& path, QByteArray& repaired)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    repaired = withDamagedValuesDropped(file.readAll(), &keys);
    return keys;
}

} // namespace

QStringList damagedSettingsKeys(const QString& path)
{
    QByteArray repaired;
    return damagedKeysOf(path, repaired);
}

QStringList repairSettingsFile(const QString& path, QString* problem)
{
    QByteArray repaired;
    const QStringList keys = damagedKeysOf(path, repaired);
    if (keys.isEmpty())
        return keys;
    QString reason;
    if (JTWholeFile::replace(path, repaired, &reason)) {
        qWarning("Settings file %s: damaged values dropped: %s", qPrintable(path), qPrintable(keys.join(", ")));
    } else {
        qWarning("Settings file %s holds damaged values (%s) and cannot be written: %s; they are read without them",
                 qPrintable(path), qPrintable(keys.join(", ")), qPrintable(reason));
        if (problem)
            *problem = reason;
    }
    return keys;
}
