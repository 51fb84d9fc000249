// The element tree of the Office Math import: construction, the queries on
// an element's children and the symbol pairs.

#include "import/jtommlelement.h"

#include "foundation/jtlocaleinfo.h"
#include "foundation/jtsetlogicsigns.h"
#include "import/jtimporthelpers.h"
#include "model/jtequation6.h"
#include "model/jteparsehelpers.h"

#include <QHash>
#include <QVector>

#include <algorithm>

namespace {

// The symbol characters of Office Math, each after the keyword that the
// linear notation writes for it. The times sign and the middle dot stay
// characters here: the importer reads the one the reader's equation draws
// the product operator with as that operator.
const char* const symbolDefinition =
    ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,<=>,8660,+-,177,-+,8723,/ ,247,"
    "~=,8773,~~,8776,-=,8801,prop,8733,tri,8710,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,"
    "element,8712,notelement,8713,notsubset,8836,propersubset,8834,subset,8838,tf,8756,pd,8706,"
    "nabla,8711,te,8707,fa,8704,es,8709,`,176,pi,960,th,952,al,945,be,946,ch,967,de,948,"
    "ph,966,ga,947,la,955,mu,956,rh,961,SI,931,om,969,OM,937,si,963,ep,949,ze,950,et,951,io,953,"
    "ka,954,nu,957,xi,958,ta,964,up,965,ps,968,GA,915,DE,916,TH,920,LA,923,XI,926,PI,928,UP,933,"
    "PH,934,PS,936,int,8747,sum,8721,product,8719,[|,10214,|],10215,au,197";

// Double-struck capitals, the script l, the ring, tick and cross, the
// invisible plus of a mixed numeral (a blank between whole number and
// fraction), and the placeholders the importer writes for the entities of
// the greater-than and less-than signs.
const char* const supplementaryDefinition =
    "CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469,-+,8723,el,8467,o,8728,ck,10003,cr,10007, ,8292,"
    "> ,%%gt%%,< ,%%lt%%";

JTOMMLElement::SymbolPairs readPairs(const char* definition)
{
    QString text = QString::fromUtf8(definition);
    JTOMMLElement::SymbolPairs pairs;
    JTOMMLElement::_addSymbolPairs(text, pairs);
    return pairs;
}

// The character mapping of characterToCommand in one pass: each character
// of the lists with the first keyword written for it, apart for the signs
// whose keywords are symbols and those written with letters. The
// placeholders are the only entries longer than one character; they begin
// with '%'.
struct SymbolMap
{
    QHash<QChar, QString> symbols;
    QHash<QChar, QString> words;
    JTOMMLElement::SymbolPairs placeholders;

    SymbolMap()
    {
        const auto hasLetter = [](const QString& keyword) {
            return std::any_of(keyword.cbegin(), keyword.cend(), [](QChar c) { return c.isLetter(); });
        };
        for (const auto* list : { &JTOMMLElement::symbolPairs(), &JTOMMLElement::supplementaryPairs() }) {
            for (const auto& pair : *list) {
                if (pair.second.size() != 1) {
                    placeholders.append(pair);
                    continue;
                }
                const QChar c = pair.second.at(0);
                if (!symbols.contains(c) && !words.contains(c))
                    (hasLetter(pair.first) ? words : symbols).insert(c, pair.first);
            }
        }
    }
};

const SymbolMap& symbolMap()
{
    static const SymbolMap map;
    return map;
}

// The text with the signs of the map replaced by their keywords, the words
// too where asked; quoted text is left alone.
QString replaceSigns(const QString& text, bool words)
{
    const SymbolMap& map = symbolMap();
    QString result;
    result.reserve(text.size());
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c.unicode() < 0x80 && c != QLatin1Char('%')) {
            result.append(c);
            continue;
        }
        const QString keyword =
            quoted ? QString() : map.symbols.value(c, words ? map.words.value(c) : QString());
        if (!keyword.isEmpty()) {
            result.append(keyword);
            continue;
        }
        bool replaced = false;
        for (const auto& placeholder : map.placeholders) {
            if (text.midRef(i, placeholder.second.size()) == placeholder.second) {
                // In quoted text the sign stands without its blank.
                result.append(quoted ? placeholder.first.trimmed() : placeholder.first);
                i += placeholder.second.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result.append(c);
    }
    return result;
}

// Whether the visible text ends in a closing bracket, which a number after
// it would be the power of.
bool endsInClosingBracket(const QString& text)
{
    const int last = jtLastVisibleCharacter(text, text.size());
    return last >= 0 && jtIsClosingBracket(text.at(last));
}

// The letters and digits that stand next to each other before (or after)
// the position, font markers aside; as many as a keyword could reach into.
QString adjacentWord(const QString& text, int at, bool forward)
{
    const int reach = 16;
    QString word;
    for (int i = forward ? jtFirstVisibleCharacter(text, at + 1) : jtLastVisibleCharacter(text, at);
         word.size() < reach && i >= 0 && i < text.size() && text.at(i).isLetterOrNumber()
         && text.at(i).unicode() < 0x80;
         i = forward ? jtFirstVisibleCharacter(text, i + 1) : jtLastVisibleCharacter(text, i)) {
        if (forward)
            word += text.at(i);
        else
            word.prepend(text.at(i));
    }
    return word;
}

// Whether the visible text `before` ends in a letter and `after` begins
// with a digit, which would be the letter's power (m1 as m¹).
bool digitAfterLetter(const QString& before, const QString& after)
{
    const int last = jtLastVisibleCharacter(before, before.size());
    const int first = jtFirstVisibleCharacter(after);
    return last >= 0 && first < after.size() && jtIsAsciiLetter(before.at(last)) && after.at(first).isDigit();
}

// The number that the visible text begins with in brackets.
void bracketLeadingNumber(QString& text)
{
    const int first = jtFirstVisibleCharacter(text);
    int end = first;
    for (int at = first; at < text.size() && jtBeginsNumber(text.at(at)); at = jtFirstVisibleCharacter(text, at + 1))
        end = at + 1;
    text.insert(end, QLatin1Char(')'));
    text.insert(first, QLatin1Char('('));
}

// Whether the visible text ends in a letter or a number, which a number
// after it would join.
bool endsInWord(const QString& text)
{
    const int last = jtLastVisibleCharacter(text, text.size());
    return last >= 0 && (text.at(last).isLetter() || jtBeginsNumber(text.at(last)));
}

QString latexOf(const QString& text, const JTEOptions& options = JTEOptions())
{
    JTEquation6 equation;
    JTEOptions copy = options;
    equation.Set(text, copy);
    return equation.GetLatex();
}

// Whether the keyword of the sign at `at` reads the same between the
// letters and digits beside it as parted from them.
bool readsAlike(const QString& text, int at, const QString& keyword, const QString& parted)
{
    const QString before = adjacentWord(text, at, false);
    const QString after = adjacentWord(text, at, true);
    return latexOf(before + keyword + after) == latexOf(before + parted + after);
}

// Whether the letters that end `before` and begin `after` read otherwise
// joined than parted by "!!": a keyword across the two, as a C before C₂
// would make the double-struck capital. Two capitals read as a vector
// joined, which is no keyword and depends on what stands around them: the
// comparison leaves vectors out. The answers are kept, a bounded number of
// them.
bool joinsIntoKeyword(const QString& before, const QString& after)
{
    const int last = jtLastVisibleCharacter(before, before.size());
    const int first = jtFirstVisibleCharacter(after);
    if (last < 0 || first >= after.size() || !jtIsAsciiLetter(before.at(last)) || !jtIsAsciiLetter(after.at(first)))
        return false;
    const QString left = adjacentWord(before, before.size(), false);
    const QString right = adjacentWord(after, first - 1, true);
    static QHash<QString, bool> known;
    const QString key = left + QLatin1Char(' ') + right;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return found.value();
    if (known.size() >= 4096)
        known.clear();
    JTEOptions options;
    options.UseAutomaticVectors = false;
    const bool joins =
        latexOf(left + right, options) != latexOf(left + QLatin1String("!!") + right, options);
    known.insert(key, joins);
    return joins;
}

// Whether the keyword takes a bracket group right after it as its own (the
// limits of an integral): the group must be parted from it.
bool takesBracketAfter(const QString& keyword, QChar opening)
{
    static QHash<QString, bool> known;
    const QString key = keyword + opening;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return found.value();
    static const QHash<QChar, QChar> closing = {
        { QLatin1Char('('), QLatin1Char(')') },
        { QLatin1Char('['), QLatin1Char(']') },
        { QLatin1Char('{'), QLatin1Char('}') },
        { QLatin1Char('|'), QLatin1Char('|') },
    };
    const QString group = opening + QStringLiteral("x") + closing.value(opening);
    const bool takes = latexOf(keyword + group) != latexOf(keyword + QLatin1String("!!") + group);
    known.insert(key, takes);
    return takes;
}

// Whether the text is white space alone that lays out markup: it holds a
// line break. The blanks and tabs of a run (a no-break space is read as a
// blank) hold none.
bool isLayoutWhiteSpace(const QString& text)
{
    bool lineBreak = false;
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
        lineBreak = lineBreak || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }
    return lineBreak;
}

bool isOpeningBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{') || c == QLatin1Char('|');
}

// Whether the row or a row below it holds a token of a kind that `wanted`
// accepts.
template <typename Wanted>
bool holdsKind(const JTETokenList& row, Wanted wanted)
{
    for (JTEToken* token : row.tokens) {
        if (wanted(token->type))
            return true;
        bool found = false;
        JTEParse::forEachChildList(
            token, [&found, &wanted](const JTETokenList& list) { found = found || holdsKind(list, wanted); });
        if (found)
            return true;
    }
    return false;
}

// Whether the parser's tree of a short text holds a token of a kind that
// `wanted` accepts. The answers are kept in `known`, a bounded number of
// them.
template <typename Wanted>
bool parsedTextHolds(QHash<QString, bool>& known, const QString& text, Wanted wanted)
{
    const auto found = known.constFind(text);
    if (found != known.constEnd())
        return found.value();
    JTEquation6 equation;
    JTEOptions options;
    equation.Set(text, options);
    const bool holds = holdsKind(equation.root, wanted);
    if (known.size() >= 1024)
        known.clear();
    known.insert(text, holds);
    return holds;
}

// Whether the parser reads the letter between the neighbours as a
// permutation or combination.
bool readsAsSelection(const QString& before, QChar letter, const QString& after)
{
    static QHash<QString, bool> known;
    return parsedTextHolds(known, before + letter + after,
                           [](JTETokenTypes kind) { return kind == TK_PERMUTATION || kind == TK_COMBINATION; });
}

// For each position of the text, whether a bar stands there that the
// parser reads as closing bars, as it pairs them: a bar opens when none is
// open, closes after anything but a bar, and of two bars in a row the
// second opens unless the first closed (a norm's double bars). Quoted text
// and the font markers hold no bars; each line is read on its own.
QVector<bool> closingBars(const QString& text)
{
    QVector<bool> closing(text.size(), false);
    int open = 0;
    bool lastWasClosing = true;
    bool afterBar = false;
    bool quoted = false;
    for (int at = jtFirstVisibleCharacter(text); at < text.size(); at = jtFirstVisibleCharacter(text, at + 1)) {
        const QChar c = text.at(at);
        if (c == JTOMMLElement::SelectionLetter)
            continue;
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('|')) {
            afterBar = false;
            if (text.midRef(at).startsWith(QLatin1String("%%br%%")))
                open = 0;
            continue;
        }
        const bool opening = open == 0 || (afterBar && !lastWasClosing);
        closing[at] = !opening;
        open += opening ? 1 : -1;
        lastWasClosing = !opening;
        afterBar = true;
    }
    return closing;
}

// The neighbour of a letter P or C that could be a permutation's operand,
// as the parser reads it in a short text: the letters and digits beside it,
// or a bracket group for a bracket or for a bar that closes (before the
// letter) or opens (after it) an absolute value or a norm; empty for
// anything else.
QString selectionOperand(const QString& text, int at, bool forward, const QVector<bool>& closingBar)
{
    const QString word = adjacentWord(text, at, forward);
    if (!word.isEmpty())
        return word;
    const int next = forward ? jtFirstVisibleCharacter(text, at + 1) : jtLastVisibleCharacter(text, at);
    if (next < 0 || next >= text.size())
        return QString();
    const QChar c = text.at(next);
    if (c == QLatin1Char('|'))
        return forward != closingBar.at(next) ? QStringLiteral("|x|") : QString();
    static const QHash<QChar, QString> groups = {
        { QLatin1Char('('), QStringLiteral("(x)") }, { QLatin1Char(')'), QStringLiteral("(x)") },
        { QLatin1Char('['), QStringLiteral("[x]") }, { QLatin1Char(']'), QStringLiteral("[x]") },
        { QLatin1Char('{'), QStringLiteral("{x}") }, { QLatin1Char('}'), QStringLiteral("{x}") },
    };
    const bool opening = c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
    return forward == opening ? groups.value(c) : QString();
}

} // namespace

const QString JTOMMLElement::TextName = QStringLiteral("#text");
// Noncharacters, which no text means.
const QChar JTOMMLElement::DollarSign(0xFDD0);
const QChar JTOMMLElement::WrittenBar(0xFDD1);
const QChar JTOMMLElement::SelectionLetter(0xFDD2);
const QChar JTOMMLElement::OpeningBar(0xFDD3);
const QChar JTOMMLElement::ClosingBar(0xFDD4);

JTOMMLElement::JTOMMLElement() = default;

JTOMMLElement::JTOMMLElement(JTOMMLElement* parent)
    : parent(parent)
{
}

JTOMMLElement::~JTOMMLElement()
{
    qDeleteAll(children);
}

void JTOMMLElement::setAttributes(const QXmlStreamAttributes& attributes)
{
    this->attributes = attributes;
}

void JTOMMLElement::addCharacters(const QString& characters)
{
    // Word processors wrap their clipboard HTML into short lines and other
    // writers indent their XML: white space that holds a line break stands
    // between elements and is no content. The text element keeps whatever
    // it holds.
    if (name != QLatin1String("t") && isLayoutWhiteSpace(characters))
        return;
    JTOMMLElement* into = this;
    // Text between children keeps its place: the editor's own copy writes
    // the sign between two numbers there.
    if (!children.isEmpty() && !characters.trimmed().isEmpty()) {
        into = children.last();
        if (into->name != TextName) {
            into = new JTOMMLElement(this);
            into->name = TextName;
            children.append(into);
        }
    }
    QString read = characters;
    read.remove(DollarSign);
    read.remove(WrittenBar);
    read.remove(SelectionLetter);
    read.remove(OpeningBar);
    read.remove(ClosingBar);
    read.replace(QLatin1Char('$'), DollarSign);
    // The bars that a sign's keyword holds ("[|" of ⟦) are brackets.
    into->text += symbolsToCommands(QString(read).replace(QLatin1Char('|'), WrittenBar));
    into->sourceText += read;
}

void JTOMMLElement::_addSymbolPairs(QString& definition, SymbolPairs& pairs)
{
    JTAddSymbolPairs(definition, pairs);
}

const JTOMMLElement::SymbolPairs& JTOMMLElement::symbolPairs()
{
    static const SymbolPairs pairs = readPairs(symbolDefinition);
    return pairs;
}

const JTOMMLElement::SymbolPairs& JTOMMLElement::supplementaryPairs()
{
    static const SymbolPairs pairs = readPairs(supplementaryDefinition);
    return pairs;
}

QString JTOMMLElement::characterToCommand(const QString& text)
{
    // No keyword holds a character or placeholder of the lists, so one pass
    // over the text gives what replacing pair after pair gives.
    return replaceSigns(text, true);
}

QString JTOMMLElement::symbolsToCommands(const QString& text)
{
    return replaceSigns(text, false);
}

QString JTOMMLElement::signsInContext(const QString& text)
{
    const QHash<QChar, QString>& words = symbolMap().words;
    const auto visible = [&text](int at) { return at >= 0 && at < text.size() ? text.at(at) : QChar(); };
    // Whether the sign before was parted from what follows it: one "!!"
    // parts two signs.
    bool partedBefore = false;
    return jtReplaceVisibleCharacters(text, [&](int at, bool quoted) -> QString {
        const QChar c = text.at(at);
        const auto word = quoted ? words.constEnd() : words.constFind(c);
        const bool afterParted = partedBefore;
        partedBefore = false;
        if (word == words.constEnd())
            return c;
        // A letter or another such sign before the keyword, or one of them
        // or a digit after it, would run into it, and so would a bracket
        // group after an operator that takes one as its limits.
        const QChar before = visible(jtLastVisibleCharacter(text, at));
        const QChar after = visible(jtFirstVisibleCharacter(text, at + 1));
        const bool joinsBefore = before.isLetter() || words.contains(before);
        const bool joinsAfter = after.isLetterOrNumber() || words.contains(after)
                                || (isOpeningBracket(after) && takesBracketAfter(word.value(), after));
        if (!joinsBefore && !joinsAfter)
            return word.value();
        if (isSetOrLogicSign(c))
            return c;
        const QLatin1String part("!!");
        const QString parted = (joinsBefore && !afterParted ? part : QLatin1String()) + word.value()
                               + (joinsAfter ? part : QLatin1String());
        // A sign that is no letter is parted from letters, between which
        // prose detection would not find its keyword; a letter (a Greek
        // letter, a double-struck capital) only where the letters beside it
        // would read otherwise.
        const bool letterReadsAlike = c.isLetter() && !words.contains(before) && !words.contains(after)
                                      && readsAlike(text, at, word.value(), parted);
        partedBefore = !letterReadsAlike && joinsAfter;
        return letterReadsAlike ? word.value() : parted;
    });
}

bool JTOMMLElement::lettersReadWithSigns(const QString& letters)
{
    // The kinds of token that draw a sign or a construct in place of the
    // letters of their keyword.
    static const QVector<JTETokenTypes> signs = { TK_SYMBOL,  TK_SPACEDSYMBOL, TK_UNBOLDSYMBOL, TK_MTEXTRASYMBOL,
                                                  TK_WDSYMBOL, TK_CODEDRAW2,   TK_SQRT,         TK_ROOT,
                                                  TK_ARC,      TK_LONGDIV };
    static QHash<QString, bool> known;
    return std::all_of(letters.cbegin(), letters.cend(), jtIsAsciiLetter)
           && parsedTextHolds(known, letters, [](JTETokenTypes kind) { return signs.contains(kind); });
}

QString JTOMMLElement::delimiterBarsInContext(const QString& text)
{
    if (!text.contains(OpeningBar) && !text.contains(ClosingBar))
        return text;
    const QChar bar = QLatin1Char('|');
    const auto isBar = [&](QChar c) { return c == bar || c == OpeningBar || c == ClosingBar; };
    // The bar keywords, which the parser reads before single bars.
    const auto keywordAt = [&](int at) {
        const QStringRef pair = text.midRef(at, 2);
        return pair == QLatin1String("[|") || pair == QLatin1String("]|") || pair == QLatin1String("|[")
               || pair == QLatin1String("|]");
    };
    QString result;
    result.reserve(text.size() + 8);
    // The bars open, counted as the parser counts them.
    int open = 0;
    bool quoted = false;
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('\n'))
            open = 0;
        if (quoted || !isBar(c)) {
            result += c;
            continue;
        }
        if (c == bar) {
            if (keywordAt(at)) {
                result += text.midRef(at, 2);
                ++at;
            } else {
                open += open == 0 ? 1 : -1;
                result += c;
            }
            continue;
        }
        // An opening bar written plain leaves a bar open after its group:
        // the next bar of delimiters would close it.
        int next = at + 1;
        while (next < text.size() && text.at(next) != OpeningBar && text.at(next) != ClosingBar
               && text.at(next) != QLatin1Char('\n'))
            ++next;
        const bool opening = c == OpeningBar;
        const bool delimitersAfter = next < text.size() && text.at(next) != QLatin1Char('\n');
        if (opening ? open == 0 && !delimitersAfter : open > 0) {
            open += opening ? 1 : -1;
            result += bar;
        } else {
            result += opening ? QLatin1String("|[") : QLatin1String("]|");
        }
    }
    return result;
}

QString JTOMMLElement::selectionLettersInContext(const QString& text)
{
    const QVector<bool> closingBar = closingBars(text);
    return jtReplaceVisibleCharacters(text, [&](int at, bool quoted) -> QString {
        const QChar c = text.at(at);
        if (c == SelectionLetter)
            return QString();
        if (quoted || (c != QLatin1Char('P') && c != QLatin1Char('C')))
            return c;
        const int before = jtLastVisibleCharacter(text, at);
        if (before >= 0 && text.at(before) == SelectionLetter)
            return c;
        const QString pool = selectionOperand(text, at, false, closingBar);
        const QString size = selectionOperand(text, at, true, closingBar);
        if (pool.isEmpty() || size.isEmpty() || !readsAsSelection(pool, c, size))
            return c;
        return QLatin1String("!!") + c;
    });
}

JTOMMLElement* JTOMMLElement::_listElement(const QString& name) const
{
    for (JTOMMLElement* child : children) {
        if (child->name == name)
            return child;
    }
    return nullptr;
}

QString JTOMMLElement::_listAttribute(const QString& child, const QString& attribute,
                                      const QString& defaultValue) const
{
    for (const JTOMMLElement* element : children) {
        if (element->name == child && element->attributes.hasAttribute(attribute))
            return element->attributes.value(attribute).toString();
    }
    return defaultValue;
}

QString JTOMMLElement::_listEntry(const QString& name, const QString& defaultValue)
{
    JTOMMLElement* child = _listElement(name);
    return child ? child->convert() : defaultValue;
}

QString JTOMMLElement::_listEntryRaw(const QString& name, const QString& defaultValue)
{
    JTOMMLElement* child = _listElement(name);
    return child ? jtRemoveFontMarkers(child->convert()) : defaultValue;
}

QString JTOMMLElement::_listConvert()
{
    markNames();
    QString result;
    // Where a child that asks something of the text after it ends.
    struct End {
        int at;
        const JTOMMLElement* child;
    };
    QVector<End> ends;
    bool visibleBefore = false;
    // What the child before asks of the text after it, which is settled
    // below.
    FollowingText askedBefore = FollowingText::AsWritten;
    for (JTOMMLElement* child : qAsConst(children)) {
        QString converted = symbolsToCommands(child->convert());
        // A number after a closing bracket would be its power: a no-space,
        // which draws nothing, parts them. A number that must stand alone
        // would join a letter or number before it, and the letters of two
        // elements may read as one keyword; the last cell of a column that
        // a letter follows is bracketed below, which parts them.
        if (endsInClosingBracket(result) && jtStartsWithNumber(converted))
            result += QLatin1String("!!");
        else if (child->leadingNumber && endsInWord(result))
            bracketLeadingNumber(converted);
        else if ((askedBefore != FollowingText::PartedFromCells && joinsIntoKeyword(result, converted))
                 || (askedBefore == FollowingText::AsWritten && digitAfterLetter(result, converted)))
            result += QLatin1String("!!");
        // What the first visible child asks of the text before it, the
        // element asks of the text before the element.
        if (!visibleBefore) {
            leadingNumber = child->leadingNumber;
            visibleBefore = jtFirstVisibleCharacter(converted) < converted.size();
        }
        result += converted;
        askedBefore = child->followingText;
        if (askedBefore != FollowingText::AsWritten)
            ends.append({ int(result.size()), child });
    }
    // What the last child asks of the text after it, when no text of this
    // element follows it, the element asks of the text after the element.
    if (!ends.isEmpty() && jtFirstVisibleCharacter(result, ends.last().at) == result.size()) {
        followingText = ends.last().child->followingText;
        lastCell = ends.last().child->lastCell;
    }
    // From the last, so that a change leaves the earlier places as they are.
    for (auto end = ends.crbegin(); end != ends.crend(); ++end) {
        const int next = jtFirstVisibleCharacter(result, end->at);
        const QChar c = next < result.size() ? result.at(next) : QChar();
        const bool number = jtBeginsNumber(c);
        switch (end->child->followingText) {
        case FollowingText::AsWritten:
            break;
        case FollowingText::PartedFromNumber:
            if (number)
                result.insert(end->at, QLatin1Char(' '));
            break;
        case FollowingText::PartedFromCells: {
            // The cell's characters end where the element's visible text
            // ends; font markers may stand between them.
            const QString cell = jtRemoveFontMarkers(end->child->lastCell);
            const int cellEnd = jtLastVisibleCharacter(result, end->at) + 1;
            int cellAt = cellEnd;
            for (int i = 0; i < cell.size() && cellAt > 0; ++i)
                cellAt = jtLastVisibleCharacter(result, cellAt);
            if (c.isLetter() && !cell.isEmpty() && !cell.startsWith(QLatin1Char('(')) && cellAt >= 0
                && jtRemoveFontMarkers(result.mid(cellAt, cellEnd - cellAt)) == cell) {
                result.insert(cellEnd, QLatin1Char(')'));
                result.insert(cellAt, QLatin1Char('('));
            } else if (number || c.isLetter()) {
                result.insert(end->at, QLatin1Char(' '));
            }
            break;
        }
        case FollowingText::PartedFromAll:
            if (!c.isNull() && !c.isSpace() && !result.midRef(next).startsWith(QLatin1String("%%br%%")))
                result.insert(end->at, QLatin1Char(' '));
            break;
        case FollowingText::BlankTakenIn:
            if (c == QLatin1Char(' ')) {
                // Only a blank that stands apart, before another one or at
                // the end, is the one taken in; a blank before a word parts
                // the two.
                const int after = jtFirstVisibleCharacter(result, next + 1);
                if (after == result.size() || result.at(after) == QLatin1Char(' '))
                    result.remove(next, 1);
            }
            break;
        }
    }
    return result;
}

QString JTOMMLElement::report(const QString& indent) const
{
    QString line = indent + name + QLatin1String(": ") + text;
    for (const QXmlStreamAttribute& attribute : attributes)
        line += QLatin1String("a: ") + attribute.qualifiedName() + QLatin1String(" v: ") + attribute.value();
    line += QLatin1String("\r\n");
    const QString deeper = indent + QLatin1Char(' ');
    for (const JTOMMLElement* child : children)
        line += child->report(deeper);
    return line;
}

int jtFirstVisibleCharacter(const QString& text, int from)
{
    int at = from;
    while (text.midRef(at, 3) == QLatin1String("$%$")) {
        const int close = text.indexOf(QLatin1String("$#$"), at);
        if (close < 0)
            break;
        at = close + 3;
    }
    return at;
}

int jtLastVisibleCharacter(const QString& text, int before)
{
    int at = before;
    while (at >= 3 && text.midRef(at - 3, 3) == QLatin1String("$#$")) {
        const int open = text.lastIndexOf(QLatin1String("$%$"), at - 3);
        if (open < 0)
            break;
        at = open;
    }
    return at - 1;
}

int jtFirstVisibleNonBlank(const QString& text, int from)
{
    int at = jtFirstVisibleCharacter(text, from);
    while (at < text.size() && text.at(at).isSpace())
        at = jtFirstVisibleCharacter(text, at + 1);
    return at;
}

int jtLastVisibleNonBlank(const QString& text, int before)
{
    int at = jtLastVisibleCharacter(text, before);
    while (at >= 0 && text.at(at).isSpace())
        at = jtLastVisibleCharacter(text, at);
    return at;
}

bool jtBeginsNumber(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == JTLocaleInfo().decimalPoint;
}

bool jtIsAsciiLetter(QChar c)
{
    return c.unicode() < 0x80 && c.isLetter();
}

bool jtIsClosingBracket(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}');
}

bool jtStartsWithNumber(const QString& text)
{
    const int first = jtFirstVisibleCharacter(text);
    return first < text.size() && jtBeginsNumber(text.at(first));
}

QString jtRemoveFontMarkers(QString text)
{
    int open = text.indexOf(QLatin1String("$%$"));
    while (open >= 0) {
        const int close = text.indexOf(QLatin1String("$#$"), open);
        if (close < 0)
            break;
        text.remove(open, close + 3 - open);
        // The removal may join a "$%$" across the gap.
        open = text.indexOf(QLatin1String("$%$"), qMax(0, open - 2));
    }
    return text;
}
