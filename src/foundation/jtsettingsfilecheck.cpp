#include "foundation/jtsettingsfilecheck.h"

#include "foundation/jtstreamcheck.h"
#include "foundation/jtwholefile.h"

#include <QDataStream>
#include <QFile>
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

// The escape codes of an INI value that stand for one character each.
char namedEscape(char code)
{
    static const char escapes[][2] = { { 'a', '\a' }, { 'b', '\b' }, { 'f', '\f' }, { 'n', '\n' },
        { 'r', '\r' },  { 't', '\t' }, { 'v', '\v' }, { '"', '"' }, { '?', '?' }, { '\'', '\'' },
        { '\\', '\\' } };
    for (const auto& escape : escapes) {
        if (code == escape[0])
            return escape[1];
    }
    return 0;
}

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

void chopTrailingBlanks(QString& text, int limit)
{
    int end = text.size();
    while (end > limit && (text.at(end - 1) == QLatin1Char(' ') || text.at(end - 1) == QLatin1Char('\t')))
        --end;
    text.truncate(end);
}

// A value as Qt's INI reader unescapes it: the texts of a list (texts
// separated by commas outside quotes) or the one text of a plain value.
struct IniValue
{
    bool isList = false;
    QString text;
    QStringList list;
};

// Follows Qt's reader step by step: blanks are skipped at the start of a
// text and after a closing quote, so that quoted pieces with blanks between
// them join into one text; an unquoted text loses the blanks it ends with,
// but never one written as an escape, and none when the value ends inside
// an escape.
IniValue unescapedValue(const QByteArray& data, int from, int to, QTextCodec* codec)
{
    IniValue value;
    QString& current = value.text;
    bool inQuotes = false;
    bool currentIsQuoted = false;
    bool chopBlanks = true;
    int i = from;
    const auto skipBlanks = [&] {
        while (i < to && isBlank(data.at(i)))
            ++i;
    };
    skipBlanks();
    // Blanks before this length came from escapes and stay.
    int chopLimit = 0;
    while (i < to) {
        const char ch = data.at(i);
        if (ch == '\\') {
            if (++i >= to) {
                chopBlanks = false;
                break;
            }
            const char code = data.at(i++);
            if (const char named = namedEscape(code)) {
                current += QLatin1Char(named);
            } else if (code == 'x' && i >= to) {
                chopBlanks = false;
                break;
            } else if ((code == 'x' && hexValue(data.at(i)) >= 0) || (code >= '0' && code <= '7')) {
                const bool hex = code == 'x';
                uint number = hex ? 0 : uint(code - '0');
                while (i < to && (hex ? hexValue(data.at(i)) >= 0 : data.at(i) >= '0' && data.at(i) <= '7'))
                    number = hex ? (number << 4) + uint(hexValue(data.at(i++))) : (number << 3) + uint(data.at(i++) - '0');
                current += QChar(ushort(number));
                if (i >= to) {
                    chopBlanks = false;
                    break;
                }
            } else if ((code == '\n' || code == '\r') && i < to) {
                const char next = data.at(i);
                if ((next == '\n' || next == '\r') && next != code)
                    ++i;
            }
            chopLimit = current.size();
        } else if (ch == '"') {
            ++i;
            currentIsQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = current.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!currentIsQuoted)
                chopTrailingBlanks(current, chopLimit);
            value.isList = true;
            value.list.append(current);
            current.clear();
            currentIsQuoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            int j = i + 1;
            while (j < to && data.at(j) != '\\' && data.at(j) != '"' && data.at(j) != ',')
                ++j;
            current += codec ? codec->toUnicode(data.constData() + i, j - i)
                             : QString::fromLatin1(data.constData() + i, j - i);
            i = j;
        }
    }
    if (chopBlanks && !currentIsQuoted)
        chopTrailingBlanks(current, chopLimit);
    if (value.isList)
        value.list.append(current);
    return value;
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

// Whether Qt, taking `text` for a value, decodes a binary form that must
// not reach its reader. Qt decodes "@Variant(...)" and "@DateTime(...)"
// through the same variant reader; the program never stores the second.
bool isDamagedVariant(const QString& text)
{
    static const QLatin1String variant("@Variant(");
    if (!text.endsWith(QLatin1Char(')')))
        return false;
    if (text.startsWith(QLatin1String("@DateTime(")))
        return true;
    if (!text.startsWith(variant))
        return false;
    // As Qt's reader takes it: every character as one byte, the closing
    // parenthesis included.
    QByteArray payload = text.mid(variant.size()).toLatin1();
    QDataStream in(&payload, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_4_0);
    return !storedVariantFits(in, 0);
}

// Whether Qt decodes the texts of a list one by one: it does once one of
// them begins with "@" (and not "@@", an escaped "@").
bool listIsDecoded(const QStringList& texts)
{
    return std::any_of(texts.begin(), texts.end(), [](const QString& text) {
        return text.startsWith(QLatin1Char('@')) && !text.startsWith(QLatin1String("@@"));
    });
}

bool holdsDamagedVariant(const IniValue& value)
{
    if (!value.isList)
        return isDamagedVariant(value.text);
    return listIsDecoded(value.list) && std::any_of(value.list.begin(), value.list.end(), isDamagedVariant);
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
        if (!holdsDamagedVariant(unescapedValue(ini, line.equals + 1, line.end, codec)))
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

QStringList repairSettingsFile(const QString& path, std::optional<QByteArray>* unwritten)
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
    QString problem;
    if (JTWholeFile::replace(path, repaired, &problem)) {
        qWarning("Settings file %s: damaged values dropped: %s", qPrintable(path), qPrintable(keys.join(", ")));
    } else {
        qWarning("Settings file %s holds damaged values (%s) and cannot be written: %s", qPrintable(path),
                 qPrintable(keys.join(", ")), qPrintable(problem));
        if (unwritten)
            *unwritten = repaired;
    }
    return keys;
}
