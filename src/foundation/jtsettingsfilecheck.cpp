#include "foundation/jtsettingsfilecheck.h"

#include "foundation/jtexchangefile.h"
#include "foundation/jtinisyntax.h"
#include "foundation/jtstreamcheck.h"
#include "foundation/jtwholefile.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextCodec>

namespace {

// Type numbers of QVariant's stream form. A settings file holds
// "@Variant(...)" at Qt 4.0's numbering and "@DateTime(...)" at Qt 5.6's,
// which moved the types from the key sequence on down by one.
enum StreamType : quint32 {
    TypeInvalid = 0,
    TypeBool = 1,
    TypeInt = 2,
    TypeUInt = 3,
    TypeLongLong = 4,
    TypeULongLong = 5,
    TypeDouble = 6,
    TypeChar = 7,
    TypeMap = 8,
    TypeList = 9,
    TypeString = 10,
    TypeStringList = 11,
    TypeByteArray = 12,
    TypeBitArray = 13,
    TypeDate = 14,
    TypeTime = 15,
    TypeDateTime = 16,
    TypeUrl = 17,
    TypeRect = 19,
    TypeRectF = 20,
    TypeSize = 21,
    TypeSizeF = 22,
    TypeLine = 23,
    TypeLineF = 24,
    TypePoint = 25,
    TypePointF = 26,
    TypeHash = 28,
    TypeFont = 64,
    TypeBrush = 66,
    TypeColor = 67,
    TypePolygon = 71,
    TypePenQt5 = 76,
    TypePenQt4 = 77,
};

// Lists and maps nest no deeper than this; Qt's reader recurses through them.
constexpr int MaxNesting = 16;

// Walks a variant in Qt's stream form. The program reads numbers, texts
// and byte arrays (which reach this form inside a list or a map), dates,
// colours, fonts and pens, and lists and maps of them. Other types whose
// form is known here are checked but not read; at a type whose form is not
// known the walk stops, as the bytes that follow cannot be placed.
class VariantWalk
{
public:
    explicit VariantWalk(QDataStream& in)
        : in(in)
    {
    }

    SettingsValueUse use()
    {
        if (!fits(0))
            return SettingsValueUse::Damaged;
        return unread ? SettingsValueUse::Kept : SettingsValueUse::Read;
    }

private:
    // Whether the variant at the stream's position fits in the bytes left;
    // true where the walk stopped.
    bool fits(int depth)
    {
        const bool qt5 = in.version() >= QDataStream::Qt_5_0;
        quint32 type = 0;
        in >> type;
        // From Qt 4.2 on, a flag for null values follows the type.
        if (in.version() >= QDataStream::Qt_4_2)
            skipFitting(in, 1);
        if (in.status() != QDataStream::Ok)
            return false;
        switch (type) {
        case TypeInvalid: // followed by an empty text before Qt 5.0
            return qt5 || stringFitsStream(in);
        case TypeString:
            return stringFitsStream(in);
        case TypeBool:
            return skipFitting(in, 1);
        case TypeInt:
        case TypeUInt:
            return skipFitting(in, 4);
        case TypeLongLong:
        case TypeULongLong:
        case TypeDouble:
            return skipFitting(in, 8);
        case TypeByteArray:
            return bytesFitStream(in);
        case TypeDate: // the Julian day
            return skipFitting(in, qt5 ? 8 : 4);
        case TypeStringList:
            return elementsFit(4, [this] { return stringFitsStream(in); });
        case TypeList:
            // Each element at least its type.
            return depth < MaxNesting && elementsFit(4, [this, depth] { return fits(depth + 1); });
        case TypeMap:
            // Each entry at least its key's length and its value's type.
            return depth < MaxNesting
                && elementsFit(8, [this, depth] { return stringFitsStream(in) && fits(depth + 1); });
        case TypeFont:
            return fontFitsStream(in);
        case TypeColor:
            return colorFitsStream(in);
        case TypeChar:
            return unreadFits(skipFitting(in, 2));
        case TypeTime: // milliseconds since midnight
            return unreadFits(skipFitting(in, 4));
        case TypeDateTime:
            return unreadFits(dateTimeFits());
        case TypeBitArray: {
            quint32 bits = 0;
            in >> bits;
            return unreadFits(in.status() == QDataStream::Ok && skipFitting(in, (qint64(bits) + 7) / 8));
        }
        case TypeUrl: // its text, encoded
            return unreadFits(bytesFitStream(in));
        case TypeSize:
        case TypePoint:
            return unreadFits(skipFitting(in, 8));
        case TypeRect:
        case TypeLine:
        case TypeSizeF:
        case TypePointF:
            return unreadFits(skipFitting(in, 16));
        case TypeRectF:
        case TypeLineF:
            return unreadFits(skipFitting(in, 32));
        case TypeHash:
            unread = true;
            return depth < MaxNesting
                && elementsFit(8, [this, depth] { return stringFitsStream(in) && fits(depth + 1); });
        case TypeBrush:
            return unreadFits(brushFitsStream(in));
        case TypePolygon: // its points
            return unreadFits(elementsFit(8, [this] { return skipFitting(in, 8); }));
        }
        if (type == (qt5 ? TypePenQt5 : TypePenQt4))
            return penFitsStream(in);
        unread = true;
        stopped = true;
        return true;
    }

    // A count of elements, each of at least `elementSize` bytes, that all
    // fit, up to one where the walk stopped.
    template<typename ElementFits>
    bool elementsFit(int elementSize, ElementFits elementFits)
    {
        quint32 count = 0;
        if (!countFitsStream(in, count, elementSize))
            return false;
        for (quint32 i = 0; i < count && !stopped; ++i) {
            if (!elementFits())
                return false;
        }
        return true;
    }

    // A date and a time, and the kind of the time with its offset from UTC.
    bool dateTimeFits()
    {
        if (in.version() < QDataStream::Qt_5_0)
            return skipFitting(in, 4 + 4 + 1);
        qint8 timeSpec = 0;
        if (!skipFitting(in, 8 + 4))
            return false;
        in >> timeSpec;
        if (in.status() != QDataStream::Ok)
            return false;
        if (timeSpec == Qt::OffsetFromUTC)
            return skipFitting(in, 4);
        // A time zone's form is not known here.
        stopped = stopped || timeSpec == Qt::TimeZone;
        return true;
    }

    bool unreadFits(bool fits)
    {
        unread = true;
        return fits;
    }

    QDataStream& in;
    bool unread = false;
    bool stopped = false;
};

// How the program takes `text`, one of a value's texts. Qt decodes
// "@Variant(...)" and "@DateTime(...)" through the same variant reader, at
// different stream versions. Qt escapes every byte of 0x80 or more that it
// writes in a binary form; one written as itself is read as one character
// by one reader and as several by another (a file that starts with a
// byte-order mark is read as UTF-8 by the first reader of the file only),
// which would shift the bytes that follow.
SettingsValueUse textUse(const QString& text, bool rawHighBytes)
{
    if (!JTIni::isBinaryText(text))
        return SettingsValueUse::Read;
    if (rawHighBytes)
        return SettingsValueUse::Damaged;
    const bool dateTime = text.startsWith(QLatin1String("@DateTime("));
    // As Qt's reader takes it: every character as one byte, the closing
    // parenthesis included.
    QByteArray payload = text.mid(int(qstrlen(dateTime ? "@DateTime(" : "@Variant("))).toLatin1();
    QDataStream in(&payload, QIODevice::ReadOnly);
    in.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
    return VariantWalk(in).use();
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

SettingsValueUse entryUse(const QByteArray& ini, const JTIni::Entry& entry, QTextCodec* codec)
{
    return settingsValueUse(JTIni::unescapedValue(ini, entry.line.equals + 1, entry.line.end, codec));
}

} // namespace

SettingsValueUse settingsValueUse(const JTIni::Value& value)
{
    if (value.isList && !JTIni::listIsDecoded(value.texts))
        return SettingsValueUse::Read;
    SettingsValueUse use = SettingsValueUse::Read;
    for (int i = 0; i < value.texts.size(); ++i) {
        switch (textUse(value.texts.at(i), value.rawHighBytes.at(i))) {
        case SettingsValueUse::Read:
            break;
        case SettingsValueUse::Kept:
            use = SettingsValueUse::Kept;
            break;
        case SettingsValueUse::Damaged:
            return SettingsValueUse::Damaged;
        }
    }
    return use;
}

QByteArray withDamagedValuesDropped(const QByteArray& ini, QStringList* keys)
{
    QTextCodec* codec = JTIni::valueCodec(ini);
    // The lines that go, found in the order Qt reads them, by where they
    // end, which is where they end in the file too: each damaged value's,
    // and every line of a key whose last value is damaged.
    QHash<QString, QVector<int>> lineEndsOfKey;
    QSet<QString> damagedKeys;
    QSet<int> droppedLineEnds;
    for (const JTIni::Entry& entry : JTIni::entries(ini)) {
        if (entryUse(ini, entry, codec) == SettingsValueUse::Damaged) {
            damagedKeys.insert(entry.key);
            droppedLineEnds.insert(entry.line.end);
        } else {
            damagedKeys.remove(entry.key);
        }
        lineEndsOfKey[entry.key].append(entry.line.end);
    }
    for (const QString& key : qAsConst(damagedKeys)) {
        for (const int end : lineEndsOfKey.value(key))
            droppedLineEnds.insert(end);
    }
    if (droppedLineEnds.isEmpty())
        return ini;

    int pos = codec ? JTIni::byteOrderMark().size() : 0;
    QByteArray repaired;
    QByteArray group;
    int copied = 0;
    JTIni::Line line;
    while (JTIni::readLine(ini, pos, line)) {
        if (ini.at(line.start) == '[') {
            group = JTIni::sectionName(ini, line);
            continue;
        }
        if (line.equals < 0 || !droppedLineEnds.contains(line.end))
            continue;
        repaired += ini.mid(copied, line.start - copied);
        // Qt's reader takes the keys before the first section from the
        // file's start, so that a byte-order mark there belongs to the key
        // of the line it begins; a line break keeps it from the next key.
        if (codec && !holdsLineBreak(repaired.mid(JTIni::byteOrderMark().size())))
            repaired += '\n';
        copied = line.end + lineBreakLength(ini, line.end);
        if (keys) {
            const QByteArray key = ini.mid(line.start, line.equals - line.start).trimmed();
            const QString name = QString::fromLatin1(group.isEmpty() ? key : group + '/' + key);
            if (!keys->contains(name))
                keys->append(name);
        }
    }
    repaired += ini.mid(copied);
    // A byte-order mark that began a line inside the file must not come to
    // begin the file, which would then be read as UTF-8.
    if (!codec && repaired.startsWith(JTIni::byteOrderMark()))
        repaired.prepend('\n');
    return repaired;
}

QMap<QString, QByteArray> keptValues(const QByteArray& ini)
{
    QTextCodec* codec = JTIni::valueCodec(ini);
    QMap<QString, QByteArray> kept;
    for (const JTIni::Entry& entry : JTIni::entries(ini)) {
        if (entryUse(ini, entry, codec) != SettingsValueUse::Read)
            kept.insert(entry.key, ini.mid(entry.line.equals + 1, entry.line.end - entry.line.equals - 1));
        else
            kept.remove(entry.key);
    }
    return kept;
}

namespace {

// The keys of the damaged values of the settings file at `path`, and in
// `repaired` its text without them; none for a missing or unreadable file,
// or one that is not a regular file, which is never waited on.
QStringList damagedKeysOf(const QString& path, QByteArray& repaired)
{
    QFile file;
    if (!JTExchangeFile::openForReading(file, path, JTExchangeFile::Links::Follow, JTExchangeFile::Owner::Anyone))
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
