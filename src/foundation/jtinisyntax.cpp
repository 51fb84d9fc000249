/*
 * Reads and writes INI text the way Qt's QSettings does. readLine cuts the bytes into logical
 * lines and skips comments. entries groups those lines under their section prefixes and gives each
 * key with its start, "=" and end positions in the whole data. unescapedValue and variantOf turn a
 * value's bytes into texts and then into a QVariant. escapedKey and escapedValue go the other way,
 * so that what they write reads back the same. valueCodec decides from a leading byte-order mark
 * whether value bytes are read as UTF-8 or as Latin-1, and entries skips that mark only when
 * valueCodec finds it.
 */
#include "foundation/jtinisyntax.h"

#include <QDataStream>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTextCodec>

#include <algorithm>
#include <iterator>

namespace JTIni {

namespace {

bool isIniSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

int hexValue(char ch)
{
    // Gives -1 for any byte that is no hexadecimal digit, so callers test for >= 0.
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
    // 0 means the code names no single character. "0" is not in the table, so unescapedValue reads
    // "\0" as an octal number instead.
    return 0;
}

void chopTrailingBlanks(QString& text, int limit)
{
    // Blanks at positions up to `limit` stay. For "a\t " with limit 1, the text becomes "a".
    int end = text.size();
    while (end > limit && (text.at(end - 1) == QLatin1Char(' ') || text.at(end - 1) == QLatin1Char('\t')))
        --end;
    text.truncate(end);
}

// The arguments of "@Rect(1 2 3 4)" and the like, split at blanks from the
// opening parenthesis at `open` on; each ")" ends an argument
// (QSettingsPrivate::splitArgs).
QStringList splitArguments(const QString& text, int open)
{
    QStringList arguments;
    QString argument;
    for (int i = open + 1; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char(')')) {
            // The argument is not cleared here. For "@Size(3 4)" with the "(" at 5, the list ends
            // as "3", "4".
            arguments.append(argument);
        } else if (ch == QLatin1Char(' ')) {
            arguments.append(argument);
            argument.clear();
        } else {
            argument.append(ch);
        }
    }
    return arguments;
}

// QSettingsPrivate::stringToVariant.
QVariant variantOfText(const QString& text)
{
    // Only a text starting with "@" can be a marked form. Any other text is a plain string.
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        // "@ByteArray(" is 11 characters, and size - 12 also drops the ")". For "@ByteArray(ab)",
        // the size is 14, so this takes mid(11, 2) = "ab".
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return text.midRef(11, text.size() - 12).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return text.mid(8, text.size() - 9);
        if (isBinaryText(text)) {
            // "@DateTime(" has 10 characters and "@Variant(" has 9. The stream version must match
            // the one textOfVariant writes with, or the bytes read back differently.
            const bool dateTime = text.at(1) == QLatin1Char('D');
            QByteArray bytes = text.midRef(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant result;
            stream >> result;
            return result;
        }
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList arguments = splitArguments(text, 5);
            // A wrong count of arguments falls through to the end, where the text stays a string.
            if (arguments.size() == 4)
                return QRect(arguments[0].toInt(), arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt());
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QStringList arguments = splitArguments(text, 5);
            if (arguments.size() == 2)
                return QSize(arguments[0].toInt(), arguments[1].toInt());
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList arguments = splitArguments(text, 6);
            if (arguments.size() == 2)
                return QPoint(arguments[0].toInt(), arguments[1].toInt());
        } else if (text == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    // A doubled "@" is how textOfVariant protects a plain text. One "@" is dropped, so "@@x" reads
    // as "@x".
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text;
}

// The text that stands for a value: plain for texts and numbers (a leading
// "@" doubled), a marked form for byte arrays, geometry and everything else,
// which is written as a stream of bytes (QSettingsPrivate::variantToString).
QString textOfVariant(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QKeySequence: {
        QString text = value.toString();
        // variantOfText reads "@String(...)" back as the text between the parentheses.
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        // The doubled "@" stops variantOfText from taking the text for a marked form.
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    case QMetaType::QRect: {
        const QRect rect = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", rect.x(), rect.y(), rect.width(), rect.height());
    }
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return QString::asprintf("@Size(%d %d)", size.width(), size.height());
    }
    case QMetaType::QPoint: {
        const QPoint point = value.toPoint();
        return QString::asprintf("@Point(%d %d)", point.x(), point.y());
    }
    default:
        break;
    }
    // Every type not handled above is written as a QDataStream of the variant. Date-times use a
    // later stream version, the one variantOfText reads them with.
    const bool dateTime = value.userType() == QMetaType::QDateTime;
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        stream << value;
    }
    return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QLatin1String(bytes.constData(), bytes.size())
        + QLatin1Char(')');
}

// A text escaped so that the value reader gives it back: control and
// non-ASCII characters as "\x" escapes (a hexadecimal digit after one
// escaped too), quoted where it holds a separator or starts or ends with a
// blank (QSettingsPrivate::iniEscapedString, without a codec).
void appendEscaped(const QString& text, QByteArray& result)
{
    static const char escapes[][2] = { { '\0', '0' }, { '\a', 'a' }, { '\b', 'b' }, { '\f', 'f' }, { '\n', 'n' },
        { '\r', 'r' }, { '\t', 't' }, { '\v', 'v' }, { '"', '"' }, { '\\', '\\' } };
    // Several texts can be appended to one result by escapedValue. `start` lets the quotes wrap
    // only this text.
    const int start = result.size();
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const QChar character : text) {
        const uint ch = character.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // After a "\x" escape or "\0", the reader would take a following hexadecimal digit into
        // the number, so that digit is escaped too. A digit escaped here leaves the flag set, so
        // "é1a" becomes "\xe9\x31\x61".
        if (escapeNextIfDigit && ch < 0x80 && hexValue(char(ch)) >= 0) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        const auto named = std::find_if(std::begin(escapes), std::end(escapes),
                                        [ch](const char(&escape)[2]) { return uint(uchar(escape[0])) == ch; });
        if (named != std::end(escapes)) {
            result += '\\';
            result += (*named)[1];
            escapeNextIfDigit = ch == '\0';
        } else if (ch <= 0x1F || ch >= 0x7F) {
            result += "\\x" + QByteArray::number(ch, 16);
            escapeNextIfDigit = true;
        } else {
            result += char(ch);
        }
    }
    // Only a space can stand at either end, because tabs and line breaks are already escaped. " a"
    // is written "\" a\"".
    if (needsQuotes || (start < result.size() && (result.at(start) == ' ' || result.at(result.size() - 1) == ' '))) {
        result.insert(start, '"');
        result += '"';
    }
}

} // namespace

// QConfFileSettingsPrivate::readIniLine.
bool readLine(const QByteArray& data, int& pos, Line& line)
{
    const int size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.start = pos;
    // Leading blanks and line breaks are skipped, so blank lines never make a line of their own.
    while (line.start < size && isIniSpace(data.at(line.start)))
        ++line.start;
    int i = line.start;
    while (i < size) {
        const char ch = data.at(i++);
        // Only the first "=" outside quotes splits key from value. Later ones belong to the value.
        if (ch == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                // The line ends before the break. pos stays on it, and the next call skips it as
                // space.
                --i;
                break;
            }
        } else if (ch == '\\') {
            // The byte after a backslash is taken whatever it is, so an escaped "=", ";", quote or
            // line break does not count. A CR LF or LF CR pair after the backslash is taken whole
            // as one continuation.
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
            // A ";" first on the line makes it a comment. The comment and the space after it are
            // skipped, and the line starts after them.
            if (i == line.start + 1) {
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < size && isIniSpace(data.at(i)))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                // A ";" outside quotes later in the line ends the line there. The next call then
                // starts at the ";" and skips the rest as a comment.
                --i;
                break;
            }
        }
    }
    pos = i;
    line.end = i;
    // This is false once nothing is left. A comment running to the end of the data also ends the
    // reading.
    return line.end > line.start;
}

// QConfFileSettingsPrivate::readIniFile gathers the pieces of each group,
// and readIniSection reads each piece.
QVector<Entry> entries(const QByteArray& data)
{
    // Each group's pieces of text, from the line after its section line to
    // the next section line.
    struct Piece
    {
        int from;
        int to;
    };
    // QMap orders the groups by prefix, so the entries come out grouped in sorted order, not in
    // file order. A group's pieces keep their file order.
    QMap<QString, QVector<Piece>> groups;
    QString prefix;
    int pieceStart = 0;
    int pos = valueCodec(data) ? byteOrderMark().size() : 0;
    Line line;
    while (readLine(data, pos, line)) {
        // A line starting with "[" is a section line. The text read since the last one belongs to
        // the prefix before it, and the first piece always goes to the empty prefix.
        if (data.at(line.start) == '[') {
            groups[prefix].append({ pieceStart, line.start });
            prefix = sectionPrefix(data, line);
            // The next piece starts after the section line as readLine ended it.
            pieceStart = pos;
        }
    }
    groups[prefix].append({ pieceStart, data.size() });

    QVector<Entry> result;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        for (const Piece& piece : group.value()) {
            // Each piece is read on its own, as Qt reads it.
            const QByteArray text = data.mid(piece.from, piece.to - piece.from);
            // Each piece is read from its own start, so positions are offset by piece.from when
            // stored.
            pos = 0;
            while (readLine(text, pos, line)) {
                // Lines without "=" make no entry.
                if (line.equals < 0)
                    continue;
                // The blanks that may stand between a key and its "=".
                int keyEnd = line.equals;
                while (keyEnd > line.start && (text.at(keyEnd - 1) == ' ' || text.at(keyEnd - 1) == '\t'))
                    --keyEnd;
                Entry entry;
                entry.key = group.key() + unescapedKey(text, line.start, keyEnd);
                entry.line = { piece.from + line.start, piece.from + line.end, piece.from + line.equals };
                result.append(entry);
            }
        }
    }
    return result;
}

const QByteArray& byteOrderMark()
{
    static const QByteArray mark("\xef\xbb\xbf");
    // One static copy serves both the test in valueCodec and the skip in entries.
    return mark;
}

// Follows Qt's reader (QSettingsPrivate::iniUnescapedStringList) step by
// step: blanks are skipped at the start of a
// text and after a closing quote, so that quoted pieces with blanks between
// them join into one text; an unquoted text loses the blanks it ends with,
// but never one written as an escape, and none when the value ends inside
// an escape.
Value unescapedValue(const QByteArray& data, int from, int to, QTextCodec* codec)
{
    Value value;
    // As in Qt's reader, an empty text is null where a comma came before it,
    // and empty but not null otherwise.
    QString current;
    current.reserve(to - from);
    // Records, for each text, whether any byte at or above 0x80 was read unescaped, as opposed to
    // coming from an escape.
    bool currentHasRawHighBytes = false;
    bool inQuotes = false;
    bool currentIsQuoted = false;
    // This becomes false when the value ends inside an escape, so trailing blanks are then kept.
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
            // A backslash as the last byte adds nothing and ends the value.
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
            // Any escape protects the text so far from chopping, even one that added nothing.
            chopLimit = current.size();
        } else if (ch == '"') {
            ++i;
            currentIsQuoted = true;
            inQuotes = !inQuotes;
            // After a closing quote, blanks are skipped, so "a" "b" reads as "ab". A quoted text
            // is never chopped.
            if (!inQuotes) {
                skipBlanks();
                chopLimit = current.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!currentIsQuoted)
                chopTrailingBlanks(current, chopLimit);
            value.isList = true;
            value.texts.append(current);
            value.rawHighBytes.append(currentHasRawHighBytes);
            current.clear();
            currentHasRawHighBytes = false;
            currentIsQuoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            // Plain bytes are decoded in one run, up to the next backslash, quote or comma. Inside
            // quotes, a comma only ends a run, and the next run takes it in.
            int j = i + 1;
            while (j < to && data.at(j) != '\\' && data.at(j) != '"' && data.at(j) != ',')
                ++j;
            // The check stops once a high byte has been found.
            for (int k = i; k < j && !currentHasRawHighBytes; ++k)
                currentHasRawHighBytes = uchar(data.at(k)) >= 0x80;
            // Without a codec, the bytes are read as Latin-1.
            current += codec ? codec->toUnicode(data.constData() + i, j - i)
                             : QString::fromLatin1(data.constData() + i, j - i);
            i = j;
        }
    }
    if (chopBlanks && !currentIsQuoted)
        chopTrailingBlanks(current, chopLimit);
    value.texts.append(current);
    value.rawHighBytes.append(currentHasRawHighBytes);
    return value;
}

// QSettingsPrivate::iniUnescapedKey.
QString unescapedKey(const QByteArray& data, int from, int to)
{
    QString key;
    int i = from;
    while (i < to) {
        const char ch = data.at(i);
        if (ch == '\\') {
            // This mirrors escapedKey, which writes "/" as a backslash.
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        // A "%" as the last byte stays as written.
        if (ch != '%' || i == to - 1) {
            key += QLatin1Char(ch);
            ++i;
            continue;
        }
        // "%U" takes four hexadecimal digits, and a plain "%" takes two. "%41" and "%U0041" both
        // read "A".
        const bool wide = data.at(i + 1) == 'U';
        const int firstDigit = wide ? i + 2 : i + 1;
        const int digits = wide ? 4 : 2;
        bool ok = false;
        const int code = firstDigit + digits > to ? 0 : data.mid(firstDigit, digits).toInt(&ok, 16);
        // Too few digits, or ones that do not parse, leave the "%" as written, and reading goes on
        // after it.
        if (!ok) {
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(code);
        i = firstDigit + digits;
    }
    return key;
}

// The byte-order mark test of QConfFileSettingsPrivate::readIniFile.
QTextCodec* valueCodec(const QByteArray& data)
{
    // A null codec makes unescapedValue read bytes as Latin-1.
    return data.startsWith(byteOrderMark()) ? QTextCodec::codecForName("UTF-8") : nullptr;
}

QByteArray sectionName(const QByteArray& data, const Line& line)
{
    const int closing = data.indexOf(']', line.start);
    // The name runs to the first "]" within the line, or else to the line's end, so "[a]b" names
    // "a".
    const int end = closing >= 0 && closing < line.end ? closing : line.end;
    return data.mid(line.start + 1, end - line.start - 1);
}

// The section names of QConfFileSettingsPrivate::readIniFile.
QString sectionPrefix(const QByteArray& data, const Line& line)
{
    const QByteArray name = sectionName(data, line).trimmed();
    // "general" in any case is the top level. "%general" names a group literally called "general".
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
    // Section names are unescaped like keys, so "[a%2Fb]" gives the prefix "a/b/".
    return unescapedKey(name, 0, name.size()) + QLatin1Char('/');
}

bool isBinaryText(const QString& text)
{
    return text.endsWith(QLatin1Char(')'))
        && (text.startsWith(QLatin1String("@Variant(")) || text.startsWith(QLatin1String("@DateTime(")));
}

bool listIsDecoded(const QStringList& texts)
{
    // A single element with one leading "@" makes the whole list be read as variants.
    return std::any_of(texts.begin(), texts.end(), [](const QString& text) {
        return text.startsWith(QLatin1Char('@')) && !text.startsWith(QLatin1String("@@"));
    });
}

// QSettingsPrivate::stringListToVariantList, for a list.
QVariant variantOf(const Value& value)
{
    if (!value.isList)
        return variantOfText(value.texts.value(0));
    if (listIsDecoded(value.texts)) {
        QVariantList values;
        for (const QString& text : value.texts)
            values.append(variantOfText(text));
        return values;
    }
    QStringList texts = value.texts;
    for (QString& text : texts) {
        if (text.startsWith(QLatin1String("@@")))
            text.remove(0, 1);
    }
    return texts;
}

// QSettingsPrivate::iniEscapedKey.
QByteArray escapedKey(const QString& key)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    QByteArray result;
    for (const QChar character : key) {
        uint ch = character.unicode();
        // "/" is written as a backslash, which unescapedKey reads back as "/".
        if (ch == '/') {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            result += char(ch);
        } else if (ch <= 0xFF) {
            // Characters up to 0xFF become "%" and two upper-case digits, so a space is "%20" and
            // "é" is "%E9".
            result += '%';
            result += hexDigits[ch / 16];
            result += hexDigits[ch % 16];
        } else {
            // Wider characters become "%U" and four digits, from the highest nibble down.
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += hexDigits[(ch >> shift) & 0xF];
        }
    }
    return result;
}

// QSettingsPrivate::variantListToStringList and iniEscapedStringList.
QByteArray escapedValue(const QVariant& value)
{
    QByteArray result;
    // A list of one stays one value, as a list, so that it reads back as a
    // list; a list of none is written as an invalid value.
    if (value.userType() == QMetaType::QStringList
        || (value.userType() == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList values = value.toList();
        if (values.isEmpty())
            return "@Invalid()";
        for (int i = 0; i < values.size(); ++i) {
            // The reader skips the blanks after each comma, so the space does not reach the next
            // text.
            if (i > 0)
                result += ", ";
            // Each element is escaped, and quoted where needed, on its own.
            appendEscaped(textOfVariant(values.at(i)), result);
        }
        return result;
    }
    // A one-element variant list reaches textOfVariant's default case and is written as a streamed
    // variant.
    appendEscaped(textOfVariant(value), result);
    return result;
}

} // namespace JTIni
