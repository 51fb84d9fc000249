#include "foundation/jtsettingsfilecheck.h"

#include "foundation/jtstreamcheck.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <QVector>

#include <algorithm>

namespace {

// One logical line of an INI file, as Qt's reader splits the file: a line
// ends at a line break outside double quotes, a backslash takes the next
// character (a line break included) with it, and a ";" outside quotes ends
// the line's content.
struct IniLine
{
    int start = 0;
    int end = 0;
    int equals = -1;
};

bool isIniSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool readIniLine(const QByteArray& data, int& pos, IniLine& line)
{
    const int size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.start = pos;
    while (line.start < size && isIniSpace(data.at(line.start)))
        ++line.start;
    int i = line.start;
    while (i < size) {
        const char ch = data.at(i++);
        if (ch == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = data.at(i++);
                if (i < size) {
                    const char next = data.at(i);
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == line.start + 1) {
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < size && isIniSpace(data.at(i)))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.end = i;
    return line.end > line.start;
}

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// A value as Qt unescapes it: the texts of a list (values separated by
// commas outside quotes) or the one text of a plain value. The spaces Qt
// trims around a text are kept here; the caller trims them.
QStringList unescapedValue(const QByteArray& data, int from, int to, QTextCodec* codec)
{
    static const char escapes[][2] = { { 'a', '\a' }, { 'b', '\b' }, { 'f', '\f' }, { 'n', '\n' },
        { 'r', '\r' },  { 't', '\t' }, { 'v', '\v' }, { '"', '"' }, { '?', '?' }, { '\'', '\'' },
        { '\\', '\\' } };
    QStringList texts{ QString() };
    bool inQuotes = false;
    int i = from;
    while (i < to && (data.at(i) == ' ' || data.at(i) == '\t'))
        ++i;
    while (i < to) {
        const char ch = data.at(i);
        if (ch == '\\') {
            if (++i >= to)
                break;
            const char code = data.at(i++);
            bool named = false;
            for (const auto& escape : escapes) {
                if (code == escape[0]) {
                    texts.last() += QLatin1Char(escape[1]);
                    named = true;
                    break;
                }
            }
            if (named)
                continue;
            if (code == 'x' && i < to && hexValue(data.at(i)) >= 0) {
                uint value = 0;
                while (i < to && hexValue(data.at(i)) >= 0)
                    value = (value << 4) + uint(hexValue(data.at(i++)));
                texts.last() += QChar(ushort(value));
            } else if (code >= '0' && code <= '7') {
                uint value = uint(code - '0');
                while (i < to && data.at(i) >= '0' && data.at(i) <= '7')
                    value = (value << 3) + uint(data.at(i++) - '0');
                texts.last() += QChar(ushort(value));
            } else if ((code == '\n' || code == '\r') && i < to) {
                const char next = data.at(i);
                if ((next == '\n' || next == '\r') && next != code)
                    ++i;
            }
        } else if (ch == '"') {
            ++i;
            inQuotes = !inQuotes;
        } else if (ch == ',' && !inQuotes) {
            ++i;
            texts.append(QString());
        } else {
            int j = i + 1;
            while (j < to && data.at(j) != '\\' && data.at(j) != '"' && data.at(j) != ',')
                ++j;
            texts.last() += codec ? codec->toUnicode(data.constData() + i, j - i)
                                  : QString::fromLatin1(data.constData() + i, j - i);
            i = j;
        }
    }
    return texts;
}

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

// Whether a value text, as Qt unescaped it, is a variant that Qt's reader
// must not see.
bool isDamagedVariant(const QString& text)
{
    static const QLatin1String prefix("@Variant(");
    if (!text.startsWith(prefix) || !text.endsWith(QLatin1Char(')')))
        return false;
    // As Qt's reader takes it: every character as one byte, the closing
    // parenthesis included.
    QByteArray payload = text.mid(prefix.size()).toLatin1();
    QDataStream in(&payload, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_4_0);
    return !storedVariantFits(in, 0);
}

// The group that a section line "[name]" opens, as written.
QByteArray sectionName(const QByteArray& ini, const IniLine& line)
{
    const int closing = ini.indexOf(']', line.start);
    const int end = closing >= 0 && closing < line.end ? closing : line.end;
    return ini.mid(line.start + 1, end - line.start - 1);
}

// The line break that ends a line, when there is one at `pos`.
int lineBreakLength(const QByteArray& ini, int pos)
{
    if (ini.mid(pos, 2) == "\r\n")
        return 2;
    return pos < ini.size() && (ini.at(pos) == '\n' || ini.at(pos) == '\r') ? 1 : 0;
}

} // namespace

QByteArray withDamagedValuesDropped(const QByteArray& ini, QStringList* keys)
{
    // A file that begins with the UTF-8 byte-order mark is read as UTF-8.
    QTextCodec* codec = nullptr;
    int pos = 0;
    if (ini.startsWith("\xef\xbb\xbf")) {
        codec = QTextCodec::codecForName("UTF-8");
        pos = 3;
    }
    QByteArray repaired;
    QByteArray group;
    bool dropped = false;
    int copied = 0;
    IniLine line;
    while (readIniLine(ini, pos, line)) {
        if (ini.at(line.start) == '[') {
            group = sectionName(ini, line);
            continue;
        }
        if (line.equals < 0)
            continue;
        const QStringList texts = unescapedValue(ini, line.equals + 1, line.end, codec);
        if (std::none_of(texts.begin(), texts.end(), [](const QString& text) { return isDamagedVariant(text.trimmed()); }))
            continue;
        repaired += ini.mid(copied, line.start - copied);
        copied = line.end + lineBreakLength(ini, line.end);
        dropped = true;
        if (keys) {
            const QByteArray key = ini.mid(line.start, line.equals - line.start).trimmed();
            keys->append(QString::fromLatin1(group.isEmpty() ? key : group + '/' + key));
        }
    }
    return dropped ? repaired + ini.mid(copied) : ini;
}

QStringList repairSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ini = file.readAll();
    file.close();
    QStringList keys;
    const QByteArray repaired = withDamagedValuesDropped(ini, &keys);
    if (keys.isEmpty())
        return keys;
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(repaired) == repaired.size() && out.commit())
        qWarning("Settings file %s: damaged values dropped: %s", qPrintable(path), qPrintable(keys.join(", ")));
    else
        qWarning("Settings file %s holds damaged values (%s) and cannot be written", qPrintable(path),
                 qPrintable(keys.join(", ")));
    return keys;
}
