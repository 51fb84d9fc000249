#include "foundation/jthtmlreader.h"

#include <algorithm>

namespace {

// The named references that Qt reads as a character of ASCII. Qt reads
// some 250 other names, each as a character beyond ASCII; those are read
// here as they are spelled, which is no letter, digit, quote, bracket or
// blank either, and ends no word where Qt's reading does not.
QString namedCharacter(QStringView name)
{
    static const struct
    {
        const char* name;
        char character;
    } names[] = { { "AMP", '&' },  { "GT", '>' },   { "LT", '<' },     { "QUOT", '"' }, { "amp", '&' },
                  { "apos", '\'' }, { "gt", '>' }, { "lt", '<' }, { "percnt", '%' }, { "quot", '"' } };
    for (const auto& named : names) {
        if (name == QLatin1String(named.name))
            return QString(QLatin1Char(named.character));
    }
    return QString();
}

// Reads the character reference whose "&" stands before `from`, as Qt
// does: up to ";" (or the end of the HTML) within nine characters and no
// blank. Answers where it ends, or -1 where Qt reads the "&" as itself.
int readReference(const QString& html, int from, QString& character)
{
    const int length = html.size();
    int position = from;
    int nameLength = 0;
    while (position < length) {
        const QChar c = html.at(position++);
        if (c.isSpace() || position - from > 9)
            return -1;
        if (c == QLatin1Char(';'))
            break;
        ++nameLength;
    }
    if (nameLength == 0)
        return -1;
    QStringView name = QStringView(html).mid(from, nameLength);
    character = namedCharacter(name);
    if (!character.isEmpty())
        return position;
    if (nameLength < 2 || name.at(0) != QLatin1Char('#'))
        return -1;
    name = name.mid(1);
    const bool hexadecimal = name.at(0).toLower() == QLatin1Char('x');
    bool read = false;
    const uint code = name.mid(hexadecimal ? 1 : 0).toString().toUInt(&read, hexadecimal ? 16 : 10);
    if (!read)
        return -1;
    // Qt reads 0x80 to 0x9f as the Windows characters there, none of
    // them ASCII.
    if (code >= 0x80 && code < 0xa0)
        character = QString(QChar::ReplacementCharacter);
    else
        character = QString::fromUcs4(&code, 1);
    return position;
}

// Adds [from, to) of the HTML to the word, its references read.
void addWithReferences(JTSpelledText& word, const QString& html, int from, int to)
{
    while (from < to) {
        const int ampersand = int(QStringView(html).mid(from, to - from).indexOf(QLatin1Char('&')));
        const int pieceEnd = ampersand < 0 ? to : from + ampersand;
        word.addSpelled(html, from, pieceEnd);
        if (pieceEnd == to)
            return;
        QString character;
        const int referenceEnd = readReference(html, pieceEnd + 1, character);
        if (referenceEnd < 0) {
            word.addSpelled(html, pieceEnd, pieceEnd + 1);
            from = pieceEnd + 1;
        } else {
            word.addReference(character, pieceEnd, referenceEnd);
            from = referenceEnd;
        }
    }
}

bool endsBareWord(const QString& html, int at)
{
    const QChar c = html.at(at);
    if (c == QLatin1Char('/'))
        return at + 2 < html.size() && html.at(at + 1) == QLatin1Char('>');
    return c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace();
}

} // namespace

int JTSpelledText::spelledAt(int index) const
{
    const auto after = std::upper_bound(places_.cbegin(), places_.cend(), index,
                                        [](int wanted, const QPair<int, int>& place) { return wanted < place.first; });
    if (after == places_.cbegin())
        return start;
    const QPair<int, int>& place = *(after - 1);
    return place.second + (index - place.first);
}

void JTSpelledText::addSpelled(const QString& spelled, int from, int to)
{
    if (from >= to)
        return;
    if (places_.isEmpty() || spelledAt(text.size()) != from)
        places_.append({ int(text.size()), from });
    // A text read as it is spelled shares it.
    if (text.isEmpty() && from == 0 && to == spelled.size())
        text = spelled;
    else
        text += QStringView(spelled).mid(from, to - from);
}

void JTSpelledText::addReference(const QString& character, int from, int to)
{
    if (places_.isEmpty() || spelledAt(text.size()) != from)
        places_.append({ int(text.size()), from });
    text += character;
    places_.append({ int(text.size()), to });
}

JTHtmlReader::JTHtmlReader(const QString& html)
    : html_(html)
    , length_(html.size())
{
}

bool JTHtmlReader::next(JTHtmlTag& tag)
{
    const int opening = html_.indexOf(QLatin1Char('<'), position_);
    if (opening < 0) {
        position_ = length_;
        return false;
    }
    tag = JTHtmlTag();
    tag.start = opening;
    position_ = opening + 1;
    skipBlanks();
    if (position_ < length_ && html_.at(position_) == QLatin1Char('!')) {
        tag.kind = JTHtmlTag::Declaration;
        skipDeclaration();
        tag.end = position_;
        return true;
    }
    if (position_ < length_ && html_.at(position_) == QLatin1Char('/')) {
        tag.kind = JTHtmlTag::Closing;
        ++position_;
        tag.name = word();
        tag.name.text = tag.name.text.toLower().trimmed();
    } else {
        tag.name = word();
        tag.name.text = tag.name.text.toLower();
        if (position_ < length_ && html_.at(position_).isSpace())
            readAttributes(tag);
    }
    while (position_ < length_ && html_.at(position_) != QLatin1Char('>')) {
        if (html_.at(position_) == QLatin1Char('/'))
            tag.selfClosed = tag.kind == JTHtmlTag::Opening;
        ++position_;
    }
    position_ = std::min(position_ + 1, length_);
    tag.end = position_;
    return true;
}

void JTHtmlReader::addText(int from, int to, JTSpelledText& text) const
{
    addWithReferences(text, html_, from, to);
}

void JTHtmlReader::skipBlanks()
{
    while (position_ < length_ && html_.at(position_).isSpace() && html_.at(position_) != QChar::ParagraphSeparator)
        ++position_;
}

// After "<!": a comment where a "-" follows with two characters after it
// at least, which ends after "-->", or another declaration up to ">".
void JTHtmlReader::skipDeclaration()
{
    ++position_;
    if (position_ + 2 < length_ && html_.at(position_) == QLatin1Char('-')) {
        const int end = html_.indexOf(QLatin1String("-->"), position_ + 3);
        position_ = end < 0 ? length_ : end + 3;
        return;
    }
    const int end = html_.indexOf(QLatin1Char('>'), position_);
    position_ = end < 0 ? length_ : end + 1;
}

JTHtmlWord JTHtmlReader::word()
{
    JTHtmlWord read;
    read.start = position_;
    const QChar quote = position_ < length_ ? html_.at(position_) : QChar();
    if (quote == QLatin1Char('"')) {
        const int close = html_.indexOf(quote, position_ + 1);
        const int end = close < 0 ? length_ : close;
        addWithReferences(read, html_, position_ + 1, end);
        position_ = close < 0 ? length_ : close + 1;
    } else if (quote == QLatin1Char('\'')) {
        // A quote after a backslash is part of the word.
        int close = position_ + 1;
        while (close < length_
               && !(html_.at(close) == QLatin1Char('\'') && html_.at(close - 1) != QLatin1Char('\\')))
            ++close;
        read.addSpelled(html_, position_ + 1, close);
        position_ = std::min(close + 1, length_);
    } else {
        int end = position_;
        // A reference is read as part of the word: none that Qt reads
        // holds a character that ends one.
        while (end < length_ && !endsBareWord(html_, end))
            ++end;
        addWithReferences(read, html_, position_, end);
        position_ = end;
    }
    read.end = position_;
    return read;
}

void JTHtmlReader::readAttributes(JTHtmlTag& tag)
{
    while (position_ < length_) {
        skipBlanks();
        if (position_ < length_ && (html_.at(position_) == QLatin1Char('>') || html_.at(position_) == QLatin1Char('/')))
            break;
        const QString key = word().text.toLower();
        if (key.isEmpty())
            break;
        skipBlanks();
        JTHtmlWord value;
        value.start = value.end = position_;
        value.text = QStringLiteral("1");
        if (position_ < length_ && html_.at(position_) == QLatin1Char('=')) {
            ++position_;
            skipBlanks();
            value = word();
        }
        if (!value.text.isEmpty())
            tag.attributes.append({ key, value });
    }
}
