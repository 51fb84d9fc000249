/*
 * Rebuilds Qt 5's reading of CSS in two passes. The constructor replaces each hex escape by its
 * character, recording in a JTSpelledText where each piece was spelled. next then cuts that text
 * into tokens from position_ on. lexem and after read a span as Qt does, without escape
 * backslashes, and urlAddress and closingQuote find the address of a "url(" argument. next,
 * urlAddress and skipTo all move the one shared position_, so urlAddress must be called right
 * after the Function token of "url(".
 */
#include "foundation/jtcssreader.h"

#include <algorithm>

namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool isCssBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || isLineBreak(c);
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

bool isNameLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-')
           || c.unicode() > 0xff;
}

// Qt's largest hex escape: six digits, of a character up to FFFF.
constexpr int HexEscapeDigits = 6;

} // namespace

JTCssReader::JTCssReader(const QString& css)
{
    const int length = css.size();
    int copied = 0;
    int at = css.indexOf(QLatin1Char('\\'));
    while (at >= 0) {
        int digits = 0;
        // Up to six hex digits are taken after each backslash: "\61" gives two digits and code
        // 0x61, and a seventh digit stays in the text.
        while (at + 1 + digits < length && digits < HexEscapeDigits && isHexDigit(css.at(at + 1 + digits)))
            ++digits;
        bool read = false;
        const uint code = css.midRef(at + 1, digits).toUInt(&read, 16);
        // With no digits, or a code above FFFF, the backslash stays in the text for the tokenizer,
        // and the search resumes just after it.
        if (digits == 0 || !read || code > 0xffff) {
            at = css.indexOf(QLatin1Char('\\'), at + 1);
            continue;
        }
        // The text since the previous escape goes in as spelled, then the escape's character as a
        // reference to its span [at, copied), which read() uses to map back to the CSS given.
        read_.addSpelled(css, copied, at);
        copied = at + 1 + digits;
        read_.addReference(QString(QChar(ushort(code))), at, copied);
        at = css.indexOf(QLatin1Char('\\'), copied);
    }
    // The tail after the last escape, or the whole CSS when there is none, completes the text.
    read_.addSpelled(css, copied, length);
}

bool JTCssReader::next(JTCssToken& token)
{
    const QString& text = read_.text;
    const int length = text.size();
    if (position_ >= length)
        return false;
    // The kind defaults to Other, which a character matched by no branch below keeps.
    token = JTCssToken();
    token.start = position_;
    const QChar c = text.at(position_);
    if (isCssBlank(c)) {
        token.kind = JTCssToken::Blank;
        while (position_ < length && isCssBlank(text.at(position_)))
            ++position_;
    } else if (c == QLatin1Char('/') && position_ + 1 < length && text.at(position_ + 1) == QLatin1Char('*')) {
        token.kind = JTCssToken::Blank;
        const int close = text.indexOf(QLatin1String("*/"), position_ + 2);
        // An unclosed comment runs to the end of the CSS.
        position_ = close < 0 ? length : close + 2;
    } else if (isQuote(c)) {
        token.kind = JTCssToken::String;
        position_ = stringEnd(position_);
    } else if (nameCharacterLength(position_) > 0
               || (c == QLatin1Char('@') && nameCharacterLength(position_ + 1) > 0)) {
        token.kind = c == QLatin1Char('@') ? JTCssToken::AtKeyword : JTCssToken::Name;
        if (c == QLatin1Char('@'))
            ++position_;
        while (position_ < length) {
            if (isNameLetter(text.at(position_))) {
                ++position_;
                continue;
            }
            // Inside a name a backslash escape takes two characters; a backslash before a hex
            // digit or a line break ends the name.
            const int escape = nameCharacterLength(position_);
            if (escape == 0)
                break;
            position_ += escape;
        }
        // Only a Name directly followed by "(" becomes a Function, so "url (" reads as a Name, a
        // Blank and an Open. The "(" belongs to the token, hence end - 1 in isUrlFunction.
        if (token.kind == JTCssToken::Name && position_ < length && text.at(position_) == QLatin1Char('(')) {
            token.kind = JTCssToken::Function;
            ++position_;
        }
    } else {
        ++position_;
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
            token.kind = JTCssToken::Open;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
            token.kind = JTCssToken::Close;
        else if (c == QLatin1Char(';'))
            token.kind = JTCssToken::Semicolon;
    }
    token.end = position_;
    return true;
}

QString JTCssReader::lexem(int from, int to) const
{
    QString read;
    read.reserve(to - from);
    for (int at = from; at < to; ++at) {
        // The backslash drops out and the character after it is kept; a backslash as the last
        // character of the range is kept.
        if (read_.text.at(at) == QLatin1Char('\\') && at + 1 < to)
            ++at;
        read += read_.text.at(at);
    }
    return read;
}

int JTCssReader::after(int from, int to, QLatin1String word) const
{
    int at = from;
    for (const char expected : word) {
        if (at + 1 < to && read_.text.at(at) == QLatin1Char('\\'))
            ++at;
        // Each letter of word may be spelled with a backslash before it, and the CSS character is
        // lowered before comparing, so word must be given in lower case.
        if (at >= to || read_.text.at(at).toLower() != QLatin1Char(expected))
            return -1;
        ++at;
    }
    return at;
}

JTCssToken JTCssReader::urlAddress()
{
    const QString& text = read_.text;
    const int length = text.size();
    JTCssToken address;
    // The default is an empty span at the end of the CSS, returned when nothing but blanks and
    // comments follows "url(".
    address.start = address.end = length;
    JTCssToken token;
    bool read = next(token);
    while (read && token.kind == JTCssToken::Blank)
        read = next(token);
    if (!read)
        return address;
    if (token.kind == JTCssToken::String) {
        address.kind = JTCssToken::String;
        // The address ends at the quote as written (closingQuote), while position_ stays where
        // next left it (stringEnd); the two differ where a line break ends the string unclosed.
        address.start = token.start + 1;
        address.end = closingQuote(token.start);
        return address;
    }
    // Up to the ")" that closes the argument: one outside strings, comments
    // and escapes, past as many "(" as were opened, as Qt's tokens count
    // them.
    address.start = token.start;
    const ushort* characters = text.utf16();
    int depth = 0;
    int at = token.start;
    while (at < length) {
        const ushort c = characters[at];
        // Letters, digits and most signs count for nothing here.
        if ((c > ')' && c != '/' && c != '\\') || c < '"') {
            ++at;
            continue;
        }
        switch (c) {
        case ')':
            // depth is tested before it drops: in "url(a(b))" the "(" makes depth 1, the first ")"
            // sees 1 and leaves 0, and the second ")" sees 0 and closes.
            if (depth-- == 0) {
                address.end = at;
                position_ = at + 1;
                return withoutEscapedQuotes(address);
            }
            ++at;
            break;
        case '(':
            ++depth;
            ++at;
            break;
        case '\\':
            // The backslash skips itself and the character after it, so an escaped ")" never
            // closes the argument.
            at += 2;
            break;
        case '/':
            ++at;
            if (at < length && characters[at] == '*') {
                const int close = text.indexOf(QLatin1String("*/"), at + 1);
                at = close < 0 ? length : close + 2;
            }
            break;
        case '"':
        case '\'':
            // Quoted text is skipped as Qt reads strings, so a ")" inside quotes never closes the
            // argument.
            at = stringEnd(at);
            break;
        default:
            ++at;
            break;
        }
    }
    // Without a closing ")" the address runs to the end of the CSS, and reading stops there.
    position_ = length;
    return withoutEscapedQuotes(address);
}

// Qt reads an escaped quote as a quote, and leaves out the first and last
// characters of an address that begins with one.
JTCssToken JTCssReader::withoutEscapedQuotes(JTCssToken address) const
{
    const QString& text = read_.text;
    // At least three characters are needed: the start moves past the backslash and quote, and the
    // end drops the last character.
    if (address.start + 2 < address.end && text.at(address.start) == QLatin1Char('\\')
        && isQuote(text.at(address.start + 1))) {
        address.start += 2;
        --address.end;
    }
    return address;
}


int JTCssReader::closingQuote(int opening) const
{
    const QString& text = read_.text;
    const QChar quote = text.at(opening);
    int at = opening + 1;
    // The first quote with no backslash between at and it is taken. Each backslash found skips
    // itself and the next character, and when that skip passes close, the quote is searched for
    // again from the new at.
    int close = text.indexOf(quote, at);
    while (close >= 0) {
        const int backslash = int(QStringView(text).mid(at, close - at).indexOf(QLatin1Char('\\')));
        if (backslash < 0)
            return close;
        // For 'a\'b' at 0: close is 3, the backslash at 2 moves at to 4, past close, so close
        // becomes 5. No backslash lies in [4, 5), so 5 is returned.
        at += backslash + 2;
        if (close < at)
            close = text.indexOf(quote, at);
    }
    // With no unescaped quote left, the string runs to the end of the CSS.
    return text.size();
}

void JTCssReader::skipTo(int position)
{
    // position_ never moves back and never passes the text's end: at 10, skipTo(4) keeps 10.
    position_ = std::max(position_, std::min(position, int(read_.text.size())));
}

// A character of a name, or an escape: a backslash and the character it
// takes in.
int JTCssReader::nameCharacterLength(int at) const
{
    const QString& text = read_.text;
    if (at >= text.size())
        return 0;
    if (isNameLetter(text.at(at)))
        return 1;
    if (text.at(at) != QLatin1Char('\\') || at + 1 >= text.size())
        return 0;
    const QChar escaped = text.at(at + 1);
    // A backslash before a hex digit survives the constructor only where its code exceeded FFFF,
    // and it is no name escape; nor is one before a line break.
    return isLineBreak(escaped) || isHexDigit(escaped) ? 0 : 2;
}

// After the string that opens at `from`: after its closing quote, or at
// the line break or the backslash before a hex digit that ends it unclosed,
// or at the end of the CSS.
int JTCssReader::stringEnd(int from) const
{
    const QString& text = read_.text;
    const int length = text.size();
    const QChar quote = text.at(from);
    int at = from + 1;
    while (at < length) {
        const QChar c = text.at(at);
        if (c == quote)
            return at + 1;
        if (isLineBreak(c))
            return at;
        if (c == QLatin1Char('\\')) {
            // A backslash at the very end, or before a hex digit, ends the string unclosed at the
            // backslash.
            if (at + 1 >= length || isHexDigit(text.at(at + 1)))
                return at;
            // A line break of "\r\n" is taken in whole.
            const bool crlf = text.midRef(at + 1, 2) == QLatin1String("\r\n");
            // A backslash before "\r\n" takes three characters, so the "\n" cannot end the string.
            at += crlf ? 3 : 2;
            continue;
        }
        ++at;
    }
    return length;
}

bool isUrlFunction(const JTCssReader& reader, const JTCssToken& token)
{
    // end - 1 leaves out the "(" that closes a Function token.
    return token.kind == JTCssToken::Function
           && reader.lexem(token.start, token.end - 1).compare(QLatin1String("url"), Qt::CaseInsensitive) == 0;
}
