#include "export_text/jtelatexcharacters.h"

#include "export_text/jtecombiningaccents.h"
#include "export_text/jtelatexsymbols.h"
#include "foundation/jtlatexescape.h"
#include "foundation/jtstrings.h"

#include <QVector>

#include <algorithm>
#include <utility>

namespace {

bool isLetter(uint c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isCapital(uint c)
{
    return c >= 'A' && c <= 'Z';
}

QString character(uint c)
{
    return QString::fromUcs4(&c, 1);
}

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Whether text ends with a control word: a backslash that is not itself
// escaped, then letters.
bool endsWithControlWord(const QString& text)
{
    int i = text.size();
    while (i > 0 && isLetter(text.at(i - 1).unicode()))
        --i;
    if (i == text.size())
        return false;
    int backslashes = 0;
    for (; i > 0 && text.at(i - 1) == QLatin1Char('\\'); --i)
        ++backslashes;
    return backslashes % 2 == 1;
}

// The alphabets of the mathematical alphanumeric symbols, in the order of
// the block's Latin letters.
enum class Style {
    Bold,
    Italic,
    BoldItalic,
    Script,
    BoldScript,
    Fraktur,
    DoubleStruck,
    BoldFraktur,
    SansSerif,
    SansSerifBold,
    SansSerifItalic,
    SansSerifBoldItalic,
    Monospace,
};

// A character of the block: its alphabet and the plain character it is
// drawn from (a Latin letter, a digit, a Greek letter, nabla or partial).
struct Styled {
    Style style;
    uint base;
};

// The letters that the block leaves out because the letterlike symbols
// held them first.
struct Hole {
    ushort code;
    Style style;
    char letter;
};

const Hole Holes[] = {
    {0x210E, Style::Italic, 'h'},       {0x212C, Style::Script, 'B'},       {0x2130, Style::Script, 'E'},
    {0x2131, Style::Script, 'F'},       {0x210B, Style::Script, 'H'},       {0x2110, Style::Script, 'I'},
    {0x2112, Style::Script, 'L'},       {0x2133, Style::Script, 'M'},       {0x211B, Style::Script, 'R'},
    {0x212F, Style::Script, 'e'},       {0x210A, Style::Script, 'g'},       {0x2134, Style::Script, 'o'},
    {0x212D, Style::Fraktur, 'C'},      {0x210C, Style::Fraktur, 'H'},      {0x2111, Style::Fraktur, 'I'},
    {0x211C, Style::Fraktur, 'R'},      {0x2128, Style::Fraktur, 'Z'},      {0x2102, Style::DoubleStruck, 'C'},
    {0x210D, Style::DoubleStruck, 'H'}, {0x2115, Style::DoubleStruck, 'N'}, {0x2119, Style::DoubleStruck, 'P'},
    {0x211A, Style::DoubleStruck, 'Q'}, {0x211D, Style::DoubleStruck, 'R'}, {0x2124, Style::DoubleStruck, 'Z'},
};

const uint LatinStart = 0x1D400;
const uint LatinAlphabet = 52;
const uint GreekStart = 0x1D6A8;
const uint GreekAlphabet = 58;
const uint DigitStart = 0x1D7CE;
const Style GreekStyles[] = {Style::Bold, Style::Italic, Style::BoldItalic, Style::SansSerifBold,
                             Style::SansSerifBoldItalic};
const Style DigitStyles[] = {Style::Bold, Style::DoubleStruck, Style::SansSerif, Style::SansSerifBold,
                             Style::Monospace};

bool styledCharacter(uint c, Styled& out)
{
    if (c >= LatinStart && c < LatinStart + 13 * LatinAlphabet) {
        const uint index = (c - LatinStart) % LatinAlphabet;
        out = {Style((c - LatinStart) / LatinAlphabet), index < 26 ? 'A' + index : 'a' + index - 26};
        return true;
    }
    if (c >= GreekStart && c < GreekStart + 5 * GreekAlphabet) {
        // The plain letter is the character's compatibility decomposition.
        const QString plain = character(c).normalized(QString::NormalizationForm_KD);
        out = {GreekStyles[(c - GreekStart) / GreekAlphabet], plain.size() == 1 ? plain.at(0).unicode() : 0u};
        return out.base != 0;
    }
    if (c >= DigitStart && c < DigitStart + 5 * 10) {
        out = {DigitStyles[(c - DigitStart) / 10], '0' + (c - DigitStart) % 10};
        return true;
    }
    const auto hole = std::find_if(std::begin(Holes), std::end(Holes), [c](const Hole& h) { return h.code == c; });
    if (hole == std::end(Holes))
        return false;
    out = {hole->style, uint(hole->letter)};
    return true;
}

QString wrapped(const char* command, const QString& argument)
{
    return QLatin1String(command) + QLatin1Char('{') + argument + QLatin1Char('}');
}

// A Latin letter or a digit in an alphabet. Where amsmath and amssymb have
// no such letter (double-struck small letters and digits, script small
// letters, slanted sans-serif), the nearest alphabet they have.
QString letterForm(Style style, uint letter)
{
    const QString ch = character(letter);
    switch (style) {
    case Style::Bold:
        return wrapped("\\mathbf", ch);
    case Style::Italic:
        return wrapped("\\mathit", ch);
    case Style::BoldItalic:
        return wrapped("\\boldsymbol", ch);
    case Style::Script:
        return isCapital(letter) ? wrapped("\\mathcal", ch) : wrapped("\\mathit", ch);
    case Style::BoldScript:
        return wrapped("\\boldsymbol", isCapital(letter) ? wrapped("\\mathcal", ch) : ch);
    case Style::Fraktur:
        return wrapped("\\mathfrak", ch);
    case Style::DoubleStruck:
        return isCapital(letter) ? wrapped("\\mathbb", ch) : wrapped("\\mathbf", ch);
    case Style::BoldFraktur:
        return wrapped("\\boldsymbol", wrapped("\\mathfrak", ch));
    case Style::SansSerif:
    case Style::SansSerifItalic:
        return wrapped("\\mathsf", ch);
    case Style::SansSerifBold:
    case Style::SansSerifBoldItalic:
        return wrapped("\\boldsymbol", wrapped("\\mathsf", ch));
    case Style::Monospace:
        return wrapped("\\mathtt", ch);
    }
    return ch;
}

// Greek capitals that look like Latin ones, and small omicron: LaTeX has no
// command for them and sets the Latin letter.
uint latinLookalike(uint c)
{
    static const char capitals[] = "AB??EZH?IK?MN?O?P??T??X";
    if (c >= 0x0391 && c <= 0x03A7 && capitals[c - 0x0391] != '?')
        return uint(capitals[c - 0x0391]);
    return c == 0x03BF ? 'o' : 0;
}

// The command of a symbol character, or an empty text.
QString symbolCommand(uint c)
{
    if (c > 0xFFFF)
        return QString();
    const QString text = character(c);
    const QString command = JTELatexSymbols::command(text);
    return command != text ? command : QString();
}

// A Greek letter, nabla or partial in one of the block's alphabets.
QString greekForm(Style style, uint base)
{
    if (const uint latin = latinLookalike(base))
        return letterForm(style, latin);
    const QString command = symbolCommand(base);
    if (command.isEmpty())
        return QString();
    const bool capital = base >= 0x0391 && base <= 0x03A9;
    switch (style) {
    case Style::Italic:
        return capital ? wrapped("\\mathit", command) : command;
    case Style::BoldItalic:
    case Style::SansSerifBoldItalic:
        return wrapped("\\boldsymbol", capital ? wrapped("\\mathit", command) : command);
    case Style::Bold:
    case Style::SansSerifBold:
        return wrapped("\\boldsymbol", command);
    // The block has no Greek letters in these alphabets.
    case Style::Script:
    case Style::BoldScript:
    case Style::Fraktur:
    case Style::DoubleStruck:
    case Style::BoldFraktur:
    case Style::SansSerif:
    case Style::SansSerifItalic:
    case Style::Monospace:
        break;
    }
    return command;
}

// The characters of Latin-1 and Latin Extended-A that the default text
// font of pdflatex cannot set.
bool textFontSets(uint c)
{
    static const ushort unset[] = {0x00AB, 0x00BB, 0x00D0, 0x00DE, 0x00F0, 0x00FE, 0x0104, 0x0105, 0x0110,
                                   0x0111, 0x0118, 0x0119, 0x0126, 0x0127, 0x012E, 0x012F, 0x0138, 0x013F,
                                   0x0140, 0x0149, 0x014A, 0x014B, 0x0166, 0x0167, 0x0172, 0x0173, 0x017F};
    return c >= 0x00A0 && c <= 0x017F && std::find(std::begin(unset), std::end(unset), c) == std::end(unset);
}

QString codePoint(uint c)
{
    return QStringLiteral("[U+%1]").arg(c, 4, 16, QLatin1Char('0')).toUpper();
}

// A circled digit, or an empty text for any other character: pdflatex's
// text command, or MathJax's enclosure, which the form loads itself.
QString circledDigit(uint c, JTELatexForm form)
{
    int digit = -1;
    if (c == 0x24EA)
        digit = 0;
    else if (c >= 0x2460 && c <= 0x2468)
        digit = int(c - 0x2460) + 1;
    if (digit < 0)
        return QString();
    switch (form) {
    case JTELatexForm::Latex:
        return QStringLiteral("\\text{\\textcircled{%1}}").arg(digit);
    case JTELatexForm::Moodle:
        return QStringLiteral("\\require{enclose}\\enclose{circle}{%1}").arg(digit);
    }
    return QString();
}

// Characters that take no room: zero-width spaces and joiners, the
// invisible operators (function application, times, separator, plus) that
// converters write between letters, and the byte-order mark.
bool isInvisible(uint c)
{
    return (c >= 0x200B && c <= 0x200D) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// A space of fixed width, as the math-mode space nearest to it; an empty
// text for any other character.
QString spaceForm(uint c)
{
    switch (c) {
    case 0x2001:
    case 0x2003:
    case 0x3000:
        return QStringLiteral("\\quad");
    case 0x2000:
    case 0x2002:
    case 0x2007:
        return QStringLiteral("\\enspace");
    case 0x2004:
    case 0x2008:
        return QStringLiteral("\\;");
    case 0x2005:
    case 0x205F:
        return QStringLiteral("\\:");
    case 0x2006:
    case 0x2009:
    case 0x200A:
    case 0x202F:
        return QStringLiteral("\\,");
    }
    return QString();
}

// Dashes and quotation marks in text. pdflatex sets them from ligatures of
// ASCII characters, which MathJax shows as they stand; MathJax draws the
// character itself, which pdflatex reads as well, so the Moodle form writes
// the character where the table gives it no spelling. A hyphen is one in
// both.
struct Punctuation {
    ushort code;
    const char* latex;
    const char* moodle;
};

const Punctuation Punctuations[] = {
    {0x2010, "-", "-"},      {0x2011, "-", "-"},      {0x2012, "--", nullptr}, {0x2013, "--", nullptr},
    {0x2014, "---", nullptr}, {0x2015, "---", nullptr}, {0x2018, "`", nullptr},  {0x2019, "'", nullptr},
    {0x201C, "``", nullptr},  {0x201D, "''", nullptr},
};

// The text-mode spelling of a dash or a quotation mark, or an empty text.
QString punctuation(uint c, JTELatexForm form)
{
    const auto mark = std::find_if(std::begin(Punctuations), std::end(Punctuations),
                                   [c](const Punctuation& p) { return p.code == c; });
    if (mark == std::end(Punctuations))
        return QString();
    switch (form) {
    case JTELatexForm::Latex:
        return QLatin1String(mark->latex);
    case JTELatexForm::Moodle:
        return mark->moodle ? QString(QLatin1String(mark->moodle)) : character(c);
    }
    return QString();
}

// In a text run, ASCII characters that the text font joins into one glyph
// when they stand together.
bool formLigature(QChar first, QChar second)
{
    static const char* const pairs[] = {"--", "``", "''", "!`", "?`"};
    return std::any_of(std::begin(pairs), std::end(pairs),
                       [=](const char* pair) { return first == QLatin1Char(pair[0]) && second == QLatin1Char(pair[1]); });
}

// Writes piece after out in a text run. In the LaTeX form an empty group
// parts the two where they would meet in a ligature ("--{}-" keeps an en
// dash before a hyphen); MathJax makes none, and shows the group.
void appendText(QString& out, const QString& piece, JTELatexForm form)
{
    if (form == JTELatexForm::Latex && !out.isEmpty() && !piece.isEmpty() && formLigature(out.back(), piece.front()))
        out += QLatin1String("{}");
    out += piece;
}

// A combining mark over the character before it, as the math accent that
// draws it; none for any other character.
const char* accentCommand(uint c)
{
    const JTECombiningAccents::Accent* accent = JTECombiningAccents::find(c);
    return accent ? accent->latex : nullptr;
}

// The base of the combining marks at the start of a text: none there.
const uint NoBase = 0xFFFFFFFF;

bool isStraightQuote(uint c)
{
    return c == '"' || c == '\'';
}

// A straight quote, which the text font of pdflatex sets as a closing one
// and MathJax draws as one: the opening or the closing quotation mark. A
// closing single quote stays as typed, the apostrophe of "it's" too.
QString quotationMark(uint quote, bool opens, JTELatexForm form)
{
    if (quote == '\'')
        return opens ? punctuation(0x2018, form) : QStringLiteral("'");
    return punctuation(opens ? 0x201C : 0x201D, form);
}

// A character and the combining marks after it that are written as accents
// over it.
struct Cluster {
    uint base = NoBase;
    QVector<const char*> accents;
};

// The text's characters with their marks. A letter and a mark that make a
// letter of its own (e and the combining acute) are that letter.
QVector<Cluster> clusters(const QString& text)
{
    QVector<Cluster> out;
    for (const uint c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        const char* accent = accentCommand(c);
        if (!accent) {
            out.append(Cluster{c, {}});
            continue;
        }
        if (out.isEmpty())
            out.append(Cluster());
        out.last().accents.append(accent);
    }
    return out;
}

QString accented(const Cluster& cluster, QString base)
{
    for (const char* accent : cluster.accents)
        base = wrapped(accent, base);
    return base;
}

// The math-mode form of one character outside ASCII, or an empty text
// where pdflatex has none.
QString mathForm(uint c, JTELatexForm form)
{
    QString written = symbolCommand(c);
    if (written.isEmpty())
        written = circledDigit(c, form);
    if (!written.isEmpty())
        return written;
    switch (c) {
    case 0x1D6A4:
        return QStringLiteral("\\imath");
    case 0x1D6A5:
        return QStringLiteral("\\jmath");
    }
    Styled styled;
    if (styledCharacter(c, styled))
        return styled.base < 0x80 ? letterForm(styled.style, styled.base) : greekForm(styled.style, styled.base);
    if (const uint latin = latinLookalike(c))
        return isCapital(latin) ? wrapped("\\mathrm", character(latin)) : character(latin);
    if (textFontSets(c))
        return wrapped("\\text", character(c));
    const QString space = spaceForm(c);
    if (!space.isEmpty())
        return space;
    const QString mark = punctuation(c, form);
    if (!mark.isEmpty())
        return wrapped("\\text", mark);
    // A character that stands for plain ones (a ligature, a full-width
    // letter): those.
    const QString compatible = character(c).normalized(QString::NormalizationForm_KD);
    if (isAscii(compatible) && std::all_of(compatible.cbegin(), compatible.cend(), [](QChar k) { return k.isPrint(); }))
        return JTLatexMathText(compatible);
    return QString();
}

// One character in math mode: nothing for one that takes no room, and the
// code point for one without a form.
QString mathPiece(uint c, JTELatexForm form)
{
    if (c == NoBase || isInvisible(c))
        return QString();
    if (c < 0x80)
        return JTLatexMathText(character(c));
    const QString written = mathForm(c, form);
    return written.isEmpty() ? wrapped("\\text", codePoint(c)) : written;
}

// The characters from the one at first on, in math mode.
void appendMath(QString& out, const QVector<Cluster>& characters, int first, JTELatexForm form)
{
    for (int i = first; i < characters.size(); ++i)
        JTELatexCharacters::append(out, accented(characters.at(i), mathPiece(characters.at(i).base, form)));
}

// The base of accents in a text run, set in math mode: a letter or digit
// in the text font.
QString textBase(uint c, JTELatexForm form)
{
    if (c < 0x80 && (isLetter(c) || (c >= '0' && c <= '9')))
        return wrapped("\\text", character(c));
    return mathPiece(c, form);
}

} // namespace

namespace JTELatexCharacters {

void append(QString& out, const QString& piece)
{
    if (!piece.isEmpty() && isLetter(piece.at(0).unicode()) && endsWithControlWord(out))
        out += QLatin1Char(' ');
    out += piece;
}

QString math(const QString& text, JTELatexForm form)
{
    // A symbol of the table, the common case, at once.
    const QString command = JTELatexSymbols::command(text);
    if (command != text)
        return command;
    if (isAscii(text))
        return JTLatexMathText(text);
    QString out;
    appendMath(out, clusters(text), 0, form);
    return out;
}

QString overPrevious(const QString& previous, const QString& text, JTELatexForm form)
{
    const QVector<Cluster> characters = clusters(text);
    if (characters.isEmpty() || characters.front().base != NoBase)
        return QString();
    QString out = accented(characters.front(), previous);
    appendMath(out, characters, 1, form);
    return out;
}

QString text(const QString& text, JTELatexForm form, const QVector<bool>& opening)
{
    if (isAscii(text) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\'')))
        return JTLatexText(text);
    QString out;
    QString plain;
    const auto write = [&](const QString& piece) {
        appendText(out, JTLatexText(plain), form);
        plain.clear();
        appendText(out, piece, form);
    };
    const auto inMath = [](const QString& formula) { return QLatin1Char('$') + formula + QLatin1Char('$'); };
    uint last = NoBase;
    int quote = 0;
    for (const Cluster& cluster : clusters(text)) {
        const uint c = cluster.base;
        const uint previous = std::exchange(last, c);
        const bool opens = isStraightQuote(c)
                           && (quote < opening.size() ? opening.at(quote)
                                                      : previous != NoBase && quoteOpensAfter(previous));
        quote += isStraightQuote(c) ? 1 : 0;
        if (!cluster.accents.isEmpty()) {
            write(inMath(accented(cluster, textBase(c, form))));
            continue;
        }
        if (isStraightQuote(c)) {
            write(quotationMark(c, opens, form));
            continue;
        }
        if (c < 0x80 || textFontSets(c)) {
            plain += character(c);
            continue;
        }
        if (isInvisible(c))
            continue;
        const QString mark = punctuation(c, form);
        if (!mark.isEmpty()) {
            write(mark);
            continue;
        }
        const QString written = mathForm(c, form);
        write(written.isEmpty() ? codePoint(c) : inMath(written));
    }
    appendText(out, JTLatexText(plain), form);
    return out;
}

} // namespace JTELatexCharacters
