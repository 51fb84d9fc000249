// Office Math elements as linear equation text: one rule per construct, the
// element's own text followed by its children's for everything else.

#include "import/jtommlelement.h"

#include "foundation/jtlocaleinfo.h"
#include "foundation/jtstrings.h"
#include "import/jtimporthelpers.h"
#include "options/jteoptions.h"

#include <QHash>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>

namespace {

const QChar combiningOverline(0x0305);
const QChar combiningDotAbove(0x0307);
const QChar combiningDiaeresis(0x0308);
const QChar combiningCircumflex(0x0302);
const QChar combiningRightArrowAbove(0x20D7);
const QChar combiningLeftArrowAbove(0x20D6);
const QChar combiningLeftRightArrowAbove(0x20E1);
const QChar combiningInvertedBreve(0x0311);
const QChar zeroWidthSpace(0x200B);
const QChar integralSign(0x222B);
const QChar summationSign(0x2211);
const QChar productSign(0x220F);

QString listSeparator()
{
    return QString(JTLocaleInfo().listSeparator);
}

// The text under a limit with the commas that part its approaches ("x→0,
// y→0", a comma and a thin space, as the editor writes them) unquoted, so
// that each approach reads as one again; any other comma stays quoted.
QString limitApproaches(const QString& limit)
{
    const QString separator = listSeparator();
    static const QString fontMarkers = QStringLiteral("((?:\\$%\\$.*?\\$#\\$)*)");
    const QRegularExpression approachComma(QRegularExpression::escape(QLatin1Char('"') + separator + QLatin1Char('"'))
                                           + fontMarkers + QChar(0x2009));
    return QString(limit).replace(approachComma, separator + QLatin1String("\\1"));
}

bool twoCapitals(const QString& text)
{
    return text.size() == 2 && isUpperCase(text);
}

bool oneSmallLetter(const QString& text)
{
    return text.size() == 1 && isLowerCase(text);
}

bool isCharacter(const QString& text, QChar c)
{
    return text.size() == 1 && text.at(0) == c;
}

// The bracket character as the linear text writes it: the divides sign,
// and the double bar or parallel sign, that converters and office suites
// write for the bars of a determinant or a norm are the editor's bars.
QString barBracket(const QString& bracket)
{
    if (isCharacter(bracket, QChar(0x2223)))
        return QStringLiteral("|");
    if (isCharacter(bracket, QChar(0x2016)) || isCharacter(bracket, QChar(0x2225)))
        return QStringLiteral("||");
    return bracket;
}

// Whether the character is a large operator, which takes limits under and
// over it: the n-ary sums, products, integrals, unions, intersections and
// the n-ary operators of the supplemental block.
bool isLargeOperator(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x220F && u <= 0x2211) || (u >= 0x222B && u <= 0x2233) || (u >= 0x22C0 && u <= 0x22C3)
           || (u >= 0x2A00 && u <= 0x2A1C);
}

// The keyword that takes the limits of the sign in brackets after it; empty
// for a sign the notation has no such keyword for.
QString operatorWord(const QString& sign)
{
    if (isCharacter(sign, integralSign))
        return QStringLiteral("int");
    if (isCharacter(sign, summationSign))
        return QStringLiteral("sigma");
    if (isCharacter(sign, productSign))
        return QStringLiteral("product");
    return QString();
}

// The HTML that the clipboard form wraps round elements and properties.
bool isHtmlWrapper(const QString& name)
{
    return name == QLatin1String("span") || name == QLatin1String("b") || name == QLatin1String("i");
}

// The first element named `name` among the children, looking into the HTML
// wrappers among them; elements that carry `attribute` only, when one is
// given.
const JTOMMLElement* findWrapped(const JTOMMLElement* parent, const QString& name,
                                 const QString& attribute = QString())
{
    for (const JTOMMLElement* child : parent->children) {
        if (child->name == name && (attribute.isEmpty() || child->attributes.hasAttribute(attribute)))
            return child;
        if (isHtmlWrapper(child->name)) {
            if (const JTOMMLElement* found = findWrapped(child, name, attribute))
                return found;
        }
    }
    return nullptr;
}

// Whether the element stands in a line by itself, outside every structure:
// only the HTML wrappers stand between it and the line.
bool standsInLine(const JTOMMLElement* element)
{
    const JTOMMLElement* above = element->parent;
    while (above && isHtmlWrapper(above->name))
        above = above->parent;
    return above && above->name == QLatin1String("oMath");
}

// The first child element, looking into the HTML wrappers; null when there
// is none.
JTOMMLElement* firstElement(const JTOMMLElement* parent)
{
    for (JTOMMLElement* child : parent->children) {
        if (child->name == JTOMMLElement::TextName)
            continue;
        if (!isHtmlWrapper(child->name))
            return child;
        if (JTOMMLElement* found = firstElement(child))
            return found;
    }
    return nullptr;
}

// Whether the text is a name of two letters or more that the notation has
// no keyword for that draws it upright, as its function names and units
// are drawn: read as it stands, its letters would be italic letters and
// keywords (det as δt).
bool isNameWithoutKeyword(const QString& text)
{
    static const QStringList keywords = [] {
        const JTEOptions options;
        return QStringList { options.FunctionsList, options.InverseFunctionsList, options.UnitsList,
                             QStringLiteral("lim") }
            .join(QLatin1Char(','))
            .split(QLatin1Char(','));
    }();
    return text.size() >= 2 && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); })
           && !keywords.contains(text);
}

// Whether the text is one of the named operators of mathematics, which
// office suites write as a run of plain letters and draw upright.
bool isNamedOperator(const QString& text)
{
    static const QStringList names = { "Corr", "Cov", "deg", "det",    "diag",   "dim", "exp", "gcd", "hom", "inf",
                                       "ker",  "lcm", "lg",  "liminf", "limsup", "max", "min", "Pr",  "sup", "Var" };
    return names.contains(text);
}

// Whether the text is a named operator whose letters stand as often for
// letters (a subscript tr, a product of r, a, n and k): the rank and the
// trace.
bool isNamedOperatorOrLetters(const QString& text)
{
    static const QStringList names = { "rank", "tr", "Tr" };
    return names.contains(text);
}

// The text without its white space of any kind.
QString withoutWhiteSpace(const QString& text)
{
    QString letters;
    for (const QChar c : text) {
        if (!c.isSpace())
            letters += c;
    }
    return letters;
}

bool isOn(const QString& value)
{
    return value == QLatin1String("on") || value == QLatin1String("1") || value == QLatin1String("true");
}

// The combining accent that a spacing accent character stands for: office
// suites and converters write accents as spacing characters, and arrows
// over a base as the arrows themselves.
QChar combiningTwin(QChar mark)
{
    static const QHash<QChar, QChar> twins = {
        { QChar(0x00AF), combiningOverline },   { QChar(0x203E), combiningOverline },
        { QChar(0x0304), combiningOverline },   { QChar('_'), combiningOverline },
        { QChar('^'), combiningCircumflex },    { QChar(0x02C6), combiningCircumflex },
        { QChar(0x02D9), combiningDotAbove },   { QChar(0x00A8), combiningDiaeresis },
        { QChar('~'), QChar(0x0303) },          { QChar(0x02DC), QChar(0x0303) },
        { QChar(0x00B4), QChar(0x0301) },       { QChar('`'), QChar(0x0300) },
        { QChar(0x2192), combiningRightArrowAbove }, { QChar(0x2190), combiningLeftArrowAbove },
        { QChar(0x2194), combiningLeftRightArrowAbove },
    };
    return twins.value(mark, mark);
}

// Whether the character is a mark that the accent rule reads: a combining
// accent, or a spacing character that stands for one.
bool isAccentMark(QChar mark)
{
    return combiningTwin(mark) != mark || mark.category() == QChar::Mark_NonSpacing;
}

// The text of a single mark set over or under a base, font markers and
// blanks aside, quoted or not; a null character for anything else.
QChar singleMark(const QString& visible)
{
    QString mark = visible.trimmed();
    if (mark.size() == 3 && mark.startsWith(QLatin1Char('"')) && mark.endsWith(QLatin1Char('"')))
        mark = mark.mid(1, 1);
    return mark.size() == 1 && isAccentMark(mark.at(0)) ? mark.at(0) : QChar();
}

// The editor's over-bar: after a single character, else after the group.
QString overlined(const QString& base)
{
    const QString visible = jtRemoveFontMarkers(base);
    if (visible.size() == 1)
        return base + QLatin1Char('_');
    // Two capitals side by side would be a vector: a mark that draws nothing
    // parts them.
    QString group = base;
    if (twoCapitals(visible))
        group.insert(jtFirstVisibleCharacter(base) + 1, QLatin1String("!!"));
    return QLatin1Char('(') + group + QLatin1String(")_");
}

// The base of scripts that stand on nothing (a pre-script, an isotope's
// numbers): empty quoted text, which is as tall as a letter, so that a power
// is raised and a subscript lowered against it at the start of a line too,
// as beside a letter, and which parts the scripts from the text before.
QString emptyBase()
{
    return QStringLiteral("\"\"");
}

// The text without the zero-width spaces that writers put for an empty
// base.
QString withoutZeroWidthSpaces(QString text)
{
    return text.remove(zeroWidthSpace);
}

// Whether a logic keyword ("_and", "_or", ...) begins at `at`: the editor
// copies one whose sign its options leave unset as the keyword's text.
bool beginsLogicKeyword(const QString& text, int at)
{
    static const QStringList keywords = [] {
        QString definition = JTEOptions().logicList();
        JTSymbolPairs pairs;
        JTAddSymbolPairs(definition, pairs);
        QStringList words;
        for (const auto& pair : qAsConst(pairs))
            words << pair.first;
        return words;
    }();
    return std::any_of(keywords.cbegin(), keywords.cend(),
                       [&](const QString& keyword) { return text.midRef(at).startsWith(keyword); });
}

// Whether the character of Office Math text at `at` is one that the linear
// text reads as notation instead of as itself: the list separator (a column
// of cells), the subscript markers "\" and "§", the bar "_", the power
// "^", the closing mark "#", the cell separator "&", the dollar sign that
// begins keywords ("$and" is ∩; the reader holds it as DollarSign), and a
// colon after anything but a blank (the dot over a letter; " :" is the
// notation's own colon).
bool isNotationCharacter(const QString& text, int at, QChar separator)
{
    static const QString notation = QStringLiteral("\\\u00A7_^#&") + JTOMMLElement::DollarSign;
    const QChar c = text.at(at);
    if (c == QLatin1Char('_') && beginsLogicKeyword(text, at))
        return false;
    if (c == QLatin1Char(':')) {
        const int before = jtLastVisibleCharacter(text, at);
        return before < 0 || text.at(before) != QLatin1Char(' ');
    }
    return c == separator || notation.contains(c);
}

// The text with every character that the linear text would read as
// notation quoted, outside quoted text and font markers, so that it is
// drawn as the character it is, and each digit after a letter, which would
// be the letter's power (m1 as m¹), parted from it.
QString quotedNotation(const QString& text)
{
    const QChar separator = listSeparator().at(0);
    return jtReplaceVisibleCharacters(text, [&](int at, bool quoted) {
        const QChar c = text.at(at);
        if (quoted)
            return QString(c);
        if (isNotationCharacter(text, at, separator))
            return QLatin1Char('"') + QString(c) + QLatin1Char('"');
        const int before = jtLastVisibleCharacter(text, at);
        if (c.isDigit() && before >= 0 && jtIsAsciiLetter(text.at(before)))
            return QLatin1String("!!") + c;
        return QString(c);
    });
}

// Double-struck C, R, Z, N and Q are written twice in the linear notation;
// the font markers in the text keep their family names.
QString doubledCapitals(const QString& text)
{
    static const QString doubled = QStringLiteral("CRZNQ");
    QString result;
    result.reserve(text.size() + 8);
    int i = 0;
    while (i < text.size()) {
        if (text.midRef(i, 3) == QLatin1String("$%$")) {
            const int close = text.indexOf(QLatin1String("$#$"), i);
            const int end = close < 0 ? text.size() : close + 3;
            result += text.midRef(i, end - i);
            i = end;
            continue;
        }
        const QChar c = text.at(i++);
        result += c;
        if (doubled.contains(c))
            result += c;
    }
    return result;
}

bool isOpeningGroupBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}

// Whether the closing bracket at `at` ends the group of a power or a
// subscript, which the parser keeps with its marker, or a denominator, whose
// fraction the parser groups first.
bool closesKeptGroup(const QString& text, int at)
{
    int depth = 0;
    for (int i = at; i >= 0; i = jtLastVisibleCharacter(text, i)) {
        if (jtIsClosingBracket(text.at(i)))
            ++depth;
        else if (isOpeningGroupBracket(text.at(i)) && --depth == 0) {
            const int before = jtLastVisibleCharacter(text, i);
            return before >= 0
                   && (text.at(before) == QLatin1Char('^') || text.at(before) == QLatin1Char('\\')
                       || text.at(before) == QLatin1Char('/'));
        }
    }
    return false;
}

// The parser reads what stands right before the list separator of an
// operator's limits as a column's first cell: it takes the brackets of a
// group there as the cell's own and hides them, and it puts a blank cell
// after a lower limit that ends in a sign no cell takes in (a degree sign, a
// prime, a plus sign). The lower limit is written so that it reads back as
// it is drawn: a group at its end in brackets of its own; a sign at its end
// without the blank that the parser puts back, or, where no blank follows
// the sign, the limit in brackets that make it the cell.
QString limitBeforeSeparator(const QString& lower)
{
    QString written = lower;
    const int last = jtLastVisibleCharacter(written, written.size());
    const bool blankAfter = last >= 0 && written.at(last) == QLatin1Char(' ');
    if (blankAfter)
        written.remove(last, 1);
    const int end = jtLastVisibleCharacter(written, written.size());
    if (end < 0)
        return written;
    const QChar c = written.at(end);
    const bool hiddenGroup = jtIsClosingBracket(c) && !closesKeptGroup(written, end);
    const bool signWithoutBlank =
        !blankAfter && !c.isLetterOrNumber() && !jtIsClosingBracket(c) && c != QLatin1Char('|');
    return hiddenGroup || signWithoutBlank ? QLatin1Char('(') + written + QLatin1Char(')') : written;
}

// Whether the character at `at` stands between other items of its group:
// something visible, not a blank, before it and after it, and neither the
// group's own bracket.
bool standsBetweenItems(const QString& text, int at)
{
    const int before = jtLastVisibleNonBlank(text, at);
    const int after = jtFirstVisibleNonBlank(text, at + 1);
    return before >= 0 && after < text.size() && !isOpeningGroupBracket(text.at(before))
           && !jtIsClosingBracket(text.at(after));
}

// The converted text of a slot (a part of a structure, or a line) with the
// bars of its character data (held as WrittenBar) written out. The parser
// pairs bars as an absolute value's; a bar with a partner at its bracket
// depth stays a bar. A lone bar between other items (a conditional
// probability's, a divisibility's) would open an absolute value that takes
// the rest of the slot and its closing bracket: it is quoted, as the
// separator of delimiters is. Bars in quoted text, and a lone one at the
// edge of its group, stay as they are.
QString withBarsWritten(const QString& text)
{
    const QChar written = JTOMMLElement::WrittenBar;
    if (!text.contains(written))
        return text;
    // The bar waiting for its partner at each open bracket depth; -1 for
    // none.
    QVector<int> waiting { -1 };
    QVector<bool> lone(text.size(), false);
    bool quoted = false;
    for (int at = jtFirstVisibleCharacter(text); at < text.size(); at = jtFirstVisibleCharacter(text, at + 1)) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == written) {
            waiting.last() = waiting.last() < 0 ? at : -1;
        } else if (isOpeningGroupBracket(c)) {
            waiting.append(-1);
        } else if (jtIsClosingBracket(c)) {
            if (waiting.last() >= 0)
                lone[waiting.last()] = true;
            if (waiting.size() > 1)
                waiting.removeLast();
            else
                waiting.last() = -1;
        }
    }
    for (const int at : qAsConst(waiting)) {
        if (at >= 0)
            lone[at] = true;
    }
    QString result;
    result.reserve(text.size());
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c != written)
            result += c;
        else if (lone.at(at) && standsBetweenItems(text, at))
            result += QLatin1String("\"|\"");
        else
            result += QLatin1Char('|');
    }
    return result;
}

// Whether the element's conversion is a whole slot: a part of a structure
// or a line of the paragraph.
bool isSlot(const QString& name)
{
    static const QStringList slotNames = { "oMath", "e", "num", "den", "sub", "sup", "lim", "deg", "fName" };
    return slotNames.contains(name);
}

// The runs and structures of the element's content side by side, looking
// into the HTML wrappers round them; properties aside.
void collectContent(JTOMMLElement* parent, QVector<JTOMMLElement*>& items)
{
    for (JTOMMLElement* child : qAsConst(parent->children)) {
        if (isHtmlWrapper(child->name))
            collectContent(child, items);
        else if (!child->name.endsWith(QLatin1String("Pr")))
            items.append(child);
    }
}

} // namespace

QString JTOMMLElement::convert()
{
    if (!converted) {
        conversion = isSlot(name) ? withBarsWritten(convertOnce()) : convertOnce();
        converted = true;
    }
    return conversion;
}

QString JTOMMLElement::convertOnce()
{
    using Rule = QString (JTOMMLElement::*)();
    static const QHash<QString, Rule> rules = {
        { QStringLiteral("oMath"), &JTOMMLElement::line },
        { QStringLiteral("r"), &JTOMMLElement::run },
        { QStringLiteral("func"), &JTOMMLElement::function },
        { TextName, &JTOMMLElement::textChild },
        { QStringLiteral("f"), &JTOMMLElement::fraction },
        { QStringLiteral("sSup"), &JTOMMLElement::superscript },
        { QStringLiteral("sSub"), &JTOMMLElement::subscript },
        { QStringLiteral("sSubSup"), &JTOMMLElement::subSuperscript },
        { QStringLiteral("d"), &JTOMMLElement::delimiters },
        { QStringLiteral("rad"), &JTOMMLElement::radical },
        { QStringLiteral("acc"), &JTOMMLElement::accent },
        { QStringLiteral("sPre"), &JTOMMLElement::preScript },
        { QStringLiteral("limLow"), &JTOMMLElement::lowerLimit },
        { QStringLiteral("borderBox"), &JTOMMLElement::borderBox },
        { QStringLiteral("nary"), &JTOMMLElement::naryOperator },
        { QStringLiteral("m"), &JTOMMLElement::matrix },
        { QStringLiteral("bar"), &JTOMMLElement::bar },
        { QStringLiteral("limUpp"), &JTOMMLElement::upperLimit },
        { QStringLiteral("eqArr"), &JTOMMLElement::equationArray },
        { QStringLiteral("mr"), &JTOMMLElement::matrixRow },
        { QStringLiteral("span"), &JTOMMLElement::span },
    };
    const auto rule = rules.constFind(name);
    return rule == rules.constEnd() ? ownText() : (this->*rule.value())();
}

QString JTOMMLElement::property(const QString& properties, const QString& child, const QString& defaultValue) const
{
    const QString value = QStringLiteral("m:val");
    const JTOMMLElement* element = _listElement(properties);
    const JTOMMLElement* found = element ? findWrapped(element, child, value) : nullptr;
    return found ? found->attributes.value(value).toString() : defaultValue;
}

bool JTOMMLElement::flag(const QString& properties, const QString& child) const
{
    const JTOMMLElement* element = _listElement(properties);
    const JTOMMLElement* found = element ? findWrapped(element, child) : nullptr;
    if (!found)
        return false;
    const QString value = QStringLiteral("m:val");
    return !found->attributes.hasAttribute(value) || isOn(found->attributes.value(value).toString());
}

QString JTOMMLElement::ownText()
{
    const QString own = characters();
    const QString converted = _listConvert();
    if (!jtRemoveFontMarkers(own).isEmpty())
        leadingNumber = false;
    return own + converted;
}

QString JTOMMLElement::characters() const
{
    // Office Math text means its characters as they stand: a list
    // separator is a sign of its row, a backslash a sign and no subscript.
    return quotedNotation(text);
}

QString JTOMMLElement::sourceContent() const
{
    QString content = sourceText;
    for (const JTOMMLElement* child : children) {
        if (child->name == TextName || child->name == QLatin1String("t"))
            content += child->sourceContent();
    }
    return content;
}

QString JTOMMLElement::line()
{
    return proseApartFromMathematics(ownText());
}

QString JTOMMLElement::run()
{
    // The limit inferior or superior, written with any white space or over
    // several runs: read as it stands it would be the limit keyword and more
    // keywords ("lim inf" as lim ∞).
    if (takenIntoName)
        return QString();
    if (!limitName.isEmpty())
        return QLatin1Char('"') + limitName + QLatin1Char('"');
    // Normal text is the linear text's quoted text; the reader put
    // placeholders for the escaped signs. Standing in a line by itself it is
    // held as prose beside the equations (a paragraph's text, as the editor
    // writes it), unless it is marked literal as the editor writes the
    // quoted text of an equation; the line decides, once its neighbours are
    // known, whether it stays prose.
    if (flag(QStringLiteral("rPr"), QStringLiteral("nor"))) {
        QString quoted = sourceContent();
        quoted.replace(QLatin1String("%%gt%%"), QLatin1String(">"));
        quoted.replace(QLatin1String("%%lt%%"), QLatin1String("<"));
        if (!flag(QStringLiteral("rPr"), QStringLiteral("lit")) && standsInLine(this))
            return proseText(quoted);
        return QLatin1Char('"') + quoted.remove(QLatin1Char('"')) + QLatin1Char('"');
    }
    const QString runText = uprightLetters.isEmpty() ? ownText() : uprightLetters;
    // A name that the writer set upright (a function's name, a run of plain
    // style or runs of upright letters, a named operator) stays the upright
    // name it was, and so do letters that the run holds as written and that
    // the notation would read with signs among them (the o of Cov as the
    // ring operator). The rank and the trace are letters in an italic run,
    // unless the run has no style at all and what follows it is their
    // operand, as an office suite writes a function that it sets upright.
    const QString style = property(QStringLiteral("rPr"), QStringLiteral("sty"), QString());
    if (isNameWithoutKeyword(runText)
        && (namesFunction || style == QLatin1String("p") || isNamedOperator(runText)
            || (runText == sourceContent() && lettersReadWithSigns(runText))
            || (isNamedOperatorOrLetters(runText) && style.isEmpty() && beforeOperand)))
        return QLatin1Char('"') + runText + QLatin1Char('"');
    const QString script = property(QStringLiteral("rPr"), QStringLiteral("scr"), QString());
    if (script == QLatin1String("double-struck"))
        return doubledCapitals(runText);
    // The script small l is the keyword "el".
    if (script == QLatin1String("script") && runText == QLatin1String("l"))
        return QStringLiteral("el");
    return runText;
}

void JTOMMLElement::markNames()
{
    QVector<JTOMMLElement*> items;
    collectContent(this, items);
    markLimitNames(items);
    markUprightLetters(items);
    markOperands(items);
}

void JTOMMLElement::markLimitNames(const QVector<JTOMMLElement*>& items)
{
    // The letters of the limit names as far as their runs may reach: a
    // writer splits a name between its words, never inside one.
    static const QStringList wholeWords = { QStringLiteral("lim"), QStringLiteral("liminf"),
                                            QStringLiteral("limsup") };
    const auto isRun = [&](int at) { return at < items.size() && items.at(at)->name == QLatin1String("r"); };
    for (int first = 0; first < items.size(); ++first) {
        // The letters of the runs from the first on, as long as each run
        // adds a whole word or white space alone.
        QString letters;
        QString written;
        for (int last = first; isRun(last); ++last) {
            const QString content = items.at(last)->sourceContent();
            letters += withoutWhiteSpace(content);
            written += content;
            if (!wholeWords.contains(letters))
                break;
            if (letters == wholeWords.first())
                continue;
            // The name as the writer spaced it, any white space one blank.
            items.at(first)->limitName = written.simplified();
            for (int taken = first + 1; taken <= last; ++taken)
                items.at(taken)->takenIntoName = true;
            break;
        }
    }
}

void JTOMMLElement::markUprightLetters(const QVector<JTOMMLElement*>& items)
{
    // A converter writes each letter of an upright name (\mathrm{Cov}) as a
    // run of its own; read one by one the letters would be italic letters
    // and keywords.
    const auto uprightLetter = [](const JTOMMLElement* item) {
        const QString content = item->sourceContent();
        return item->name == QLatin1String("r") && item->limitName.isEmpty() && !item->takenIntoName
               && content.size() == 1 && jtIsAsciiLetter(content.at(0))
               && item->property(QStringLiteral("rPr"), QStringLiteral("sty"), QString()) == QLatin1String("p");
    };
    for (int first = 0; first < items.size();) {
        QString letters;
        int last = first;
        for (; last < items.size() && uprightLetter(items.at(last)); ++last)
            letters += items.at(last)->sourceContent();
        if (letters.size() >= 2) {
            items.at(first)->uprightLetters = letters;
            for (int taken = first + 1; taken < last; ++taken)
                items.at(taken)->takenIntoName = true;
        }
        first = qMax(last, first + 1);
    }
}

void JTOMMLElement::markOperands(const QVector<JTOMMLElement*>& items)
{
    const auto isRun = [&](int at) { return items.at(at)->name == QLatin1String("r"); };
    for (int at = 0; at < items.size(); ++at) {
        if (!isRun(at) || !isNamedOperatorOrLetters(items.at(at)->sourceContent()))
            continue;
        // The first item after it with something written in it.
        for (int next = at + 1; next < items.size(); ++next) {
            const JTOMMLElement* item = items.at(next);
            if (item->name != QLatin1String("r") && item->name != TextName) {
                items.at(at)->beforeOperand = true;
                break;
            }
            const QString content = item->sourceContent().trimmed();
            if (content.isEmpty())
                continue;
            const QChar c = content.at(0);
            items.at(at)->beforeOperand = c.isLetterOrNumber() || isOpeningGroupBracket(c) || c == QLatin1Char('"');
            break;
        }
    }
}

QString JTOMMLElement::function()
{
    if (JTOMMLElement* name = functionNameRun())
        name->namesFunction = true;
    return ownText();
}

JTOMMLElement* JTOMMLElement::functionNameRun() const
{
    static const QStringList aroundName = { QStringLiteral("sSup"), QStringLiteral("sSub"),
                                            QStringLiteral("sSubSup"), QStringLiteral("limLow"),
                                            QStringLiteral("limUpp") };
    const JTOMMLElement* name = _listElement(QStringLiteral("fName"));
    JTOMMLElement* inside = name ? firstElement(name) : nullptr;
    if (inside && aroundName.contains(inside->name)) {
        const JTOMMLElement* base = inside->_listElement(QStringLiteral("e"));
        inside = base ? firstElement(base) : nullptr;
    }
    return inside && inside->name == QLatin1String("r") ? inside : nullptr;
}

QString JTOMMLElement::textChild()
{
    // The editor writes a bare "*" between two numbers that only a
    // no-break space parts.
    if (sourceText.trimmed() == QLatin1String("*"))
        return QStringLiteral("!!");
    return ownText();
}

QString JTOMMLElement::fraction()
{
    const QString numerator = _listEntry(QStringLiteral("num"), QString());
    const QString denominator = _listEntry(QStringLiteral("den"), QString());
    // A fraction without a bar (a binomial coefficient in its brackets) is
    // a column of two cells.
    if (property(QStringLiteral("fPr"), QStringLiteral("type"), QString()) == QLatin1String("noBar"))
        return column({ numerator, denominator });
    return QLatin1Char('(') + numerator + QLatin1String(")/(") + denominator + QLatin1Char(')');
}

QString JTOMMLElement::scriptPart(const QString& name)
{
    return withoutZeroWidthSpaces(_listEntry(name, QString()));
}

QString JTOMMLElement::superscript()
{
    followingText = FollowingText::PartedFromNumber;
    // A power with nothing in it yet ends its row: "x^".
    const QString base = scriptPart(QStringLiteral("e"));
    const QString exponent = _listEntry(QStringLiteral("sup"), QString());
    if (exponent.isEmpty())
        return base + QLatin1Char('^');
    return base + QLatin1String("^(") + exponent + QLatin1Char(')');
}

QString JTOMMLElement::subscript()
{
    followingText = FollowingText::PartedFromNumber;
    const QString base = scriptPart(QStringLiteral("e"));
    const QString sub = _listEntry(QStringLiteral("sub"), QString());
    // Converters write a limit as the word lim with a subscript.
    if (jtRemoveFontMarkers(base) == QLatin1String("lim"))
        return base + QLatin1Char('(') + sub + QLatin1Char(')');
    // After an evaluation bar the subscript is its point: " @(p)".
    const QString opening = base.endsWith(QLatin1Char('@')) ? QStringLiteral("(") : QStringLiteral("\\(");
    return base + opening + sub + QLatin1Char(')');
}

QString JTOMMLElement::subSuperscript()
{
    followingText = FollowingText::PartedFromNumber;
    const QString base = scriptPart(QStringLiteral("e"));
    const QString sub = _listEntry(QStringLiteral("sub"), QString());
    const QString sup = _listEntry(QStringLiteral("sup"), QString());
    const QString letter = jtRemoveFontMarkers(base);
    // The editor's own combination or permutation of this form: its bold
    // letter, in no run, with the pool above and the size below. A letter
    // in a run is a letter with a subscript and a power (C₁²).
    if (selectionLetterBase() && (letter == QLatin1String("C") || letter == QLatin1String("P")))
        return selection(sup, base, sub);
    // Limits after a bracket, as the bounds of an evaluation: "[F(x)](a),(b)".
    const QString visible = letter.trimmed();
    if (!visible.isEmpty() && (jtIsClosingBracket(visible.back()) || visible.back() == QLatin1Char('|')))
        return base + QLatin1Char('(') + sub + QLatin1Char(')') + listSeparator() + QLatin1Char('(') + sup
               + QLatin1Char(')');
    // A subscript with a power as the editor writes it; without a base the
    // scripts stand before what follows.
    const QString scripts = QLatin1String("\\(") + sub + QLatin1String(")^(") + sup + QLatin1Char(')');
    return (visible.isEmpty() ? emptyBase() : base) + scripts;
}

QString JTOMMLElement::delimitedParts()
{
    // Office Math's default separator is the bar. The linear text has no
    // separator of a bracket's parts: it stands as quoted text.
    QString separator = barBracket(property(QStringLiteral("dPr"), QStringLiteral("sepChr"), QStringLiteral("|")));
    separator.remove(QLatin1Char('"'));
    if (!separator.isEmpty())
        separator = QLatin1Char('"') + separator + QLatin1Char('"');
    QStringList parts;
    for (JTOMMLElement* child : qAsConst(children)) {
        if (child->name == QLatin1String("e"))
            parts << child->convert();
    }
    return parts.join(separator);
}

QString JTOMMLElement::delimiters()
{
    followingText = FollowingText::PartedFromNumber;
    const QString base = delimitedParts();
    // Without properties Office Math draws parentheses.
    if (!_listElement(QStringLiteral("dPr")))
        return QLatin1Char('(') + base + QLatin1Char(')');
    QString opening = barBracket(property(QStringLiteral("dPr"), QStringLiteral("begChr"), QStringLiteral("(")));
    QString closing = barBracket(property(QStringLiteral("dPr"), QStringLiteral("endChr"), QStringLiteral(")")));
    // No opening bracket and a closing bar: the evaluation bar, whose point
    // the enclosing subscript writes. What stands inside is the bar's base,
    // unless it is only the blank before the bar.
    if (opening.isEmpty() && closing == QLatin1String("|")) {
        if (jtRemoveFontMarkers(base).trimmed().isEmpty())
            return QStringLiteral(" @");
        return base + QLatin1Char('@');
    }
    if (const JTOMMLElement* bar = longDivisionBar()) {
        JTOMMLElement* dividend = bar->_listElement(QStringLiteral("e"));
        return QLatin1String("div(") + (dividend ? dividend->convert() : QString()) + QLatin1Char(')');
    }
    // An opening bracket without a closing one (a piecewise function) is
    // closed by the mark "#", so that nothing after it falls inside; a
    // blank closing bracket, or none with a blank separator, is the
    // editor's group left open.
    const bool blankSeparator =
        property(QStringLiteral("dPr"), QStringLiteral("sepChr"), QString()) == QLatin1String(" ");
    if (closing == QLatin1String(" ") || (closing.isEmpty() && blankSeparator))
        closing.clear();
    else if (!opening.isEmpty() && closing.isEmpty())
        closing = QLatin1Char('#');
    // The parser pairs bars with each other: a bar that a bracket of
    // another kind (or none) pairs with is written once the bars around it
    // are known.
    const QString bar = QStringLiteral("|");
    if (opening == bar && closing != bar)
        opening = OpeningBar;
    else if (closing == bar && opening != bar)
        closing = ClosingBar;
    return characterToCommand(opening) + base + characterToCommand(closing);
}

const JTOMMLElement* JTOMMLElement::longDivisionBar() const
{
    const QString dPr = QStringLiteral("dPr");
    if (property(dPr, QStringLiteral("begChr"), QString()) != QLatin1String(")")
        || !property(dPr, QStringLiteral("endChr"), QStringLiteral(")")).isEmpty())
        return nullptr;
    const JTOMMLElement* base = _listElement(QStringLiteral("e"));
    const JTOMMLElement* bar = base ? findWrapped(base, QStringLiteral("bar")) : nullptr;
    if (!bar || bar->property(QStringLiteral("barPr"), QStringLiteral("pos"), QString()) != QLatin1String("top"))
        return nullptr;
    return bar;
}

QString JTOMMLElement::radical()
{
    const QString radicand = _listEntry(QStringLiteral("e"), QString());
    if (flag(QStringLiteral("radPr"), QStringLiteral("degHide")))
        return QLatin1String("sr(") + radicand + QLatin1Char(')');
    return QLatin1Char('(') + _listEntry(QStringLiteral("deg"), QString()) + QLatin1String(")root(") + radicand
           + QLatin1Char(')');
}

QString JTOMMLElement::accent()
{
    // Office Math's default accent is the circumflex.
    QString mark = property(QStringLiteral("accPr"), QStringLiteral("chr"), QString());
    return accentOver(mark.isEmpty() ? QString(combiningCircumflex) : mark);
}

QString JTOMMLElement::accentOver(QString mark)
{
    if (mark.size() == 1)
        mark = combiningTwin(mark.at(0));
    const QString base = _listEntry(QStringLiteral("e"), QString());
    const QString visible = jtRemoveFontMarkers(base);
    const auto enclosed = [&base](const char* prefix) { return QLatin1String(prefix) + base + QLatin1Char(')'); };
    if (isCharacter(mark, combiningOverline))
        return capitalsVectorBase() ? base : overlined(base);
    if (isCharacter(mark, combiningDotAbove))
        return base + QLatin1Char(':');
    // Over anything but the editor's own vectors, whose marks the options
    // choose, an arrow is written out.
    if (isCharacter(mark, combiningRightArrowAbove))
        return capitalsVectorBase() || (oneSmallLetter(visible) && boldLetterBase()) ? base : enclosed("-->(");
    if (isCharacter(mark, combiningLeftArrowAbove))
        return enclosed("<--(");
    if (isCharacter(mark, combiningLeftRightArrowAbove))
        return capitalsVectorBase() ? base : enclosed("<->(");
    if (isCharacter(mark, combiningDiaeresis))
        return base + QLatin1String("::");
    // Over nothing the hat is the editor's mark after a group, which it
    // draws after what stands before it.
    if (isCharacter(mark, combiningCircumflex))
        return visible.size() <= 1 ? base + QLatin1String("^^") : enclosed("arc(");
    // An arc over a blank is the keyword and its blank.
    if (isCharacter(mark, combiningInvertedBreve))
        return visible.trimmed().isEmpty() ? QLatin1String("arc") + base : enclosed("arc(");
    // The tilde below and accents the notation has no mark for keep their
    // base.
    return base;
}

bool JTOMMLElement::boldLetterBase() const
{
    const JTOMMLElement* base = _listElement(QStringLiteral("e"));
    const JTOMMLElement* bold = base ? base->_listElement(QStringLiteral("b")) : nullptr;
    return bold && bold->children.isEmpty() && oneSmallLetter(bold->text);
}

bool JTOMMLElement::capitalsVectorBase() const
{
    const JTOMMLElement* base = _listElement(QStringLiteral("e"));
    return base && base->children.isEmpty() && twoCapitals(base->text);
}

QString JTOMMLElement::preScript()
{
    JTOMMLElement* base = _listElement(QStringLiteral("e"));
    const QString visible = base ? jtRemoveFontMarkers(base->convert()) : QString();
    JTOMMLElement* letterScript = base ? base->_listElement(QStringLiteral("sSub")) : nullptr;
    const QString sub = QStringLiteral("sub");
    const QString sup = QStringLiteral("sup");
    // Blanks and the zero-width spaces that writers put for an empty script.
    const auto blank = [this](const QString& script) {
        return withoutZeroWidthSpaces(_listEntryRaw(script, QString())).trimmed().isEmpty();
    };
    // A permutation or combination written as a pre-script in front of a
    // subscripted "P" or "C": the pool is the script that is not blank.
    if (letterScript && (visible.startsWith(QLatin1Char('C')) || visible.startsWith(QLatin1Char('P')))
        && (blank(sub) || blank(sup))) {
        const QString pool =
            blank(sub) ? (blank(sup) ? QString() : _listEntry(sup, QString())) : _listEntry(sub, QString());
        return selection(pool, visible.left(1), letterScript->_listEntry(sub, QString()));
    }
    // Any other pre-script (an isotope): the scripts stand before the base,
    // after an empty base that keeps them from the text before them. A base
    // of a zero-width space is none: the scripts stand before what follows.
    QString result = emptyBase();
    if (!blank(sub))
        result += QLatin1String("\\(") + _listEntry(sub, QString()) + QLatin1Char(')');
    if (!blank(sup))
        result += QLatin1String("^(") + _listEntry(sup, QString()) + QLatin1Char(')');
    return result + (base ? withoutZeroWidthSpaces(base->convert()) : QString());
}

QString JTOMMLElement::selection(const QString& pool, const QString& letter, const QString& size)
{
    // The parser takes a number or a small letter beside the letter whole as
    // an operand; anything else is bracketed, and the parser drops the
    // brackets of an operand.
    const auto bare = [](const QString& operand) {
        const QString visible = jtRemoveFontMarkers(operand);
        return (visible.size() == 1 && isLowerCase(visible))
               || (!visible.isEmpty() && std::all_of(visible.cbegin(), visible.cend(), jtBeginsNumber));
    };
    const auto written = [&](const QString& operand) {
        return bare(operand) ? operand : QLatin1Char('(') + operand + QLatin1Char(')');
    };
    leadingNumber = bare(pool) && jtStartsWithNumber(pool);
    followingText = bare(size) ? FollowingText::PartedFromCells : FollowingText::PartedFromNumber;
    lastCell = size;
    QString marked = letter;
    marked.insert(jtFirstVisibleCharacter(letter), SelectionLetter);
    return written(pool) + marked + written(size);
}

bool JTOMMLElement::selectionLetterBase() const
{
    const JTOMMLElement* base = _listElement(QStringLiteral("e"));
    return base && !findWrapped(base, QStringLiteral("r")) && findWrapped(base, QStringLiteral("b"));
}

QString JTOMMLElement::lowerLimit()
{
    // Converters write the limits of a union or an intersection so.
    const QString operatorLimits = largeOperatorLimits(QStringLiteral("limUpp"));
    if (!operatorLimits.isNull())
        return operatorLimits;
    const QString base = _listEntry(QStringLiteral("e"), QString());
    const QString visible = jtRemoveFontMarkers(base).trimmed();
    const QString limit = _listEntry(QStringLiteral("lim"), QString());
    if (visible.isEmpty() || visible == QLatin1String("lim"))
        return QLatin1String("lim(") + limitApproaches(limit) + QLatin1Char(')');
    // The editor draws no marks under a base (a bar, an arrow): the base
    // stays; anything else under it is the nearest it draws, a subscript.
    if (!singleMark(jtRemoveFontMarkers(limit)).isNull())
        return base;
    followingText = FollowingText::PartedFromNumber;
    return base + QLatin1String("\\(") + limit + QLatin1Char(')');
}

QString JTOMMLElement::upperLimit()
{
    // A mark over a base (an arrow, a bar) is its accent.
    const QChar mark = singleMark(_listEntryRaw(QStringLiteral("lim"), QString()));
    if (!mark.isNull())
        return accentOver(mark);
    const QString operatorLimits = largeOperatorLimits(QStringLiteral("limLow"));
    return operatorLimits.isNull() ? ownText() : operatorLimits;
}

QString JTOMMLElement::bar()
{
    // The editor draws no bar below a base, which Office Math's default
    // position is.
    if (property(QStringLiteral("barPr"), QStringLiteral("pos"), QString()) != QLatin1String("top"))
        return _listEntry(QStringLiteral("e"), QString());
    return overlined(_listEntry(QStringLiteral("e"), QString()));
}

QString JTOMMLElement::borderBox()
{
    // Struck through with every side hidden: the editor's strike-out.
    const QString properties = QStringLiteral("borderBoxPr");
    bool struckOut = flag(properties, QStringLiteral("strikeH"));
    for (const char* side : { "hideTop", "hideBot", "hideLeft", "hideRight" })
        struckOut = struckOut && flag(properties, QLatin1String(side));
    return QLatin1String(struckOut ? "so(" : "box(") + _listEntry(QStringLiteral("e"), QString()) + QLatin1Char(')');
}

QString JTOMMLElement::signWithLimits(const QString& sign, const QString& lower, const QString& upper)
{
    const QString word = operatorWord(sign);
    if (word.isEmpty()) {
        // A sign the notation has no keyword for takes its limits as
        // scripts, the nearest the editor draws.
        followingText = FollowingText::PartedFromNumber;
        const auto written = [](const QString& limit) { return !jtRemoveFontMarkers(limit).trimmed().isEmpty(); };
        return sign + (written(lower) ? QLatin1String("\\(") + lower + QLatin1Char(')') : QString())
               + (written(upper) ? QLatin1String("^(") + upper + QLatin1Char(')') : QString());
    }
    // Empty brackets keep what follows from reading as limits.
    if (upper.isNull())
        return word + QLatin1Char('(') + lower + QLatin1Char(')');
    return word + QLatin1Char('(') + limitBeforeSeparator(lower) + listSeparator() + upper + QLatin1Char(')');
}

QString JTOMMLElement::naryOperator()
{
    const QString body = _listEntry(QStringLiteral("e"), QString());
    // Office Math's default operator is the integral.
    const QString chr = property(QStringLiteral("naryPr"), QStringLiteral("chr"), QString());
    const QString sign = chr.isEmpty() ? QString(integralSign) : chr;
    // A hidden or empty limit is none; a limit of blanks is written empty,
    // and the parser puts its blank back.
    const QString naryPr = QStringLiteral("naryPr");
    const auto limit = [&](const char* script, const char* hide) {
        const QString written = _listEntry(QLatin1String(script), QString());
        if (flag(naryPr, QLatin1String(hide)) || written.isEmpty())
            return QString();
        return jtRemoveFontMarkers(written).trimmed().isEmpty() ? QStringLiteral("") : written;
    };
    const QString operatorText = signWithLimits(sign, limit("sub", "subHide"), limit("sup", "supHide"));
    if (!jtStartsWithNumber(body))
        return operatorText + body;
    // A number right after the limits' closing bracket would be its power:
    // a blank keeps it the body. The editor's own copy has that blank after
    // the operator, where the editor keeps the blank typed before a body.
    if (!operatorWord(sign).isEmpty()) {
        followingText = FollowingText::BlankTakenIn;
        return operatorText + QLatin1Char(' ') + body;
    }
    return operatorText + (operatorText.endsWith(QLatin1Char(')')) ? QStringLiteral("!!") : QString()) + body;
}

JTOMMLElement* JTOMMLElement::largeOperator(JTOMMLElement* element)
{
    if (!element)
        return nullptr;
    const QString visible = jtRemoveFontMarkers(element->convert()).trimmed();
    return visible.size() == 1 && isLargeOperator(visible.at(0)) ? element : nullptr;
}

QString JTOMMLElement::largeOperatorLimits(const QString& otherLimits)
{
    JTOMMLElement* base = _listElement(QStringLiteral("e"));
    const QString limit = _listEntry(QStringLiteral("lim"), QString());
    const bool lowerHere = name == QLatin1String("limLow");
    // The limit on the other side, when the base is the sign with it.
    if (base && base->children.size() == 1 && base->children.first()->name == otherLimits) {
        JTOMMLElement* inner = base->children.first();
        if (JTOMMLElement* sign = largeOperator(inner->_listElement(QStringLiteral("e")))) {
            const QString other = inner->_listEntry(QStringLiteral("lim"), QString());
            return signWithLimits(jtRemoveFontMarkers(sign->convert()).trimmed(), lowerHere ? limit : other,
                                  lowerHere ? other : limit);
        }
    }
    if (JTOMMLElement* sign = largeOperator(base))
        return signWithLimits(jtRemoveFontMarkers(sign->convert()).trimmed(), lowerHere ? limit : QString(),
                              lowerHere ? QString() : limit);
    return QString();
}

QString JTOMMLElement::matrix()
{
    QString rows;
    bool oneColumn = true;
    QString lastRowFirstCell;
    for (JTOMMLElement* child : qAsConst(children)) {
        if (child->name == QLatin1String("mr")) {
            const QString row = child->convert();
            rows += row + QLatin1String("$mr$");
            lastRowFirstCell = row.left(row.indexOf(QLatin1String("$me$")));
            const auto isCell = [](const JTOMMLElement* cell) { return cell->name == QLatin1String("e"); };
            const auto cells = std::count_if(child->children.cbegin(), child->children.cend(), isCell);
            oneColumn = oneColumn && cells <= 1;
        }
    }
    const QString text = _matrixDefnToString(rows, standsAloneInBrackets());
    if (!oneColumn || jtRemoveFontMarkers(text).endsWith(QLatin1Char(' ')))
        return text;
    // Several columns end in blanks; a single one is a bare column of cells
    // (the editor's own column vector), or, with control properties, the
    // editor's matrix of one column, which a blank ends.
    const JTOMMLElement* properties = _listElement(QStringLiteral("mPr"));
    if (properties && findWrapped(properties, QStringLiteral("ctrlPr"))) {
        // A blank last cell is written empty; the blank that ends the
        // matrix stands after it wherever the matrix stands.
        if (jtRemoveFontMarkers(text).endsWith(listSeparator()))
            return text + QLatin1Char(' ');
        followingText = FollowingText::PartedFromAll;
    } else {
        followingText = FollowingText::PartedFromCells;
        lastCell = cellText(lastRowFirstCell, false);
    }
    return text;
}

bool JTOMMLElement::standsAloneInBrackets()
{
    // Up through the HTML wrappers to the part, nothing visible beside.
    const JTOMMLElement* inner = this;
    JTOMMLElement* above = parent;
    for (; above; inner = above, above = above->parent) {
        for (JTOMMLElement* sibling : qAsConst(above->children)) {
            if (sibling != inner && !jtRemoveFontMarkers(sibling->convert()).trimmed().isEmpty())
                return false;
        }
        if (!isHtmlWrapper(above->name))
            break;
    }
    JTOMMLElement* group = above && above->name == QLatin1String("e") ? above->parent : nullptr;
    if (!group || group->name != QLatin1String("d"))
        return false;
    const auto isPart = [](const JTOMMLElement* child) { return child->name == QLatin1String("e"); };
    if (std::count_if(group->children.cbegin(), group->children.cend(), isPart) != 1)
        return false;
    // Without properties the delimiters are parentheses.
    return !group->_listElement(QStringLiteral("dPr"))
           || !barBracket(group->property(QStringLiteral("dPr"), QStringLiteral("begChr"), QStringLiteral("(")))
                   .isEmpty();
}

QString JTOMMLElement::column(const QStringList& cells)
{
    QStringList written;
    for (const QString& cell : cells)
        written << cellText(cell, false);
    followingText = FollowingText::PartedFromCells;
    lastCell = written.isEmpty() ? QString() : written.last();
    return written.join(listSeparator());
}

QString JTOMMLElement::equationArray()
{
    // Each line a cell; the ampersands that align the lines, which the text
    // quoted, are no characters of the line.
    QStringList lines;
    for (JTOMMLElement* child : qAsConst(children)) {
        if (child->name == QLatin1String("e"))
            lines << child->_listConvert().remove(QLatin1String("\"&\""));
    }
    return column(lines);
}

QString JTOMMLElement::matrixRow()
{
    QString cells;
    for (JTOMMLElement* child : qAsConst(children)) {
        if (child->name == QLatin1String("e"))
            cells += child->_listConvert() + QLatin1String("$me$");
    }
    return cells;
}

QString JTOMMLElement::cellText(const QString& cell, bool bracketLetter)
{
    const QString visible = jtRemoveFontMarkers(cell);
    // The parser fills a cell that nothing is written into with a blank; a
    // blank written there would stand beside the cell as well.
    if (visible.trimmed().isEmpty())
        return QString();
    // A sign alone (the dots ⋮ ⋯ ⋱ of a matrix) would stand between the
    // cells instead of in one.
    const QChar only = visible.size() == 1 ? visible.at(0) : QChar();
    const bool sign = !only.isNull() && !only.isLetterOrNumber() && !only.isSpace();
    const bool bracketed = visible.size() >= 2 || sign || (bracketLetter && only.isLetter());
    return bracketed ? QLatin1Char('(') + cell + QLatin1Char(')') : cell;
}

QString JTOMMLElement::_matrixDefnToString(const QString& rows, bool inBrackets)
{
    const QStringList parts = rows.split(QStringLiteral("$mr$"));
    const int rowCount = parts.size() - 1;
    QVector<QStringList> cells;
    int columnCount = 0;
    for (const QString& part : parts) {
        cells.append(part.split(QStringLiteral("$me$")));
        columnCount = qMax(columnCount, cells.last().size() - 1);
    }
    if (rowCount <= 0 || columnCount <= 0)
        return QString();
    // A row shorter than the longest has empty cells at its end.
    const auto cellAt = [&](int row, int column) {
        return column < cells[row].size() ? cells[row][column] : QString();
    };
    const auto visible = [](const QString& cell) { return jtRemoveFontMarkers(cell); };
    // Several columns are a matrix, whose parser fills a short column with
    // empty cells again: a column leaves out its empty cells at the end.
    QVector<int> rowsWritten(columnCount, rowCount);
    for (int column = 0; column < columnCount; ++column) {
        while (columnCount > 1 && rowsWritten[column] > 0
               && visible(cellAt(rowsWritten[column] - 1, column)).isEmpty())
            --rowsWritten[column];
    }
    // A column of one cell is a column only as the matrix wizard writes
    // it, every cell in parentheses and each column ending in two blanks.
    bool wizardGrid = false;
    for (int column = 0; inBrackets && column < columnCount; ++column)
        wizardGrid = wizardGrid || (rowsWritten[column] == 1 && !visible(cellAt(0, column)).isEmpty());
    const QString separator = listSeparator();
    QString result;
    for (int column = 0; column < columnCount; ++column) {
        QStringList column_;
        // A matrix's cells of one letter are bracketed as the matrix
        // wizard writes them, so that prose detection reads the matrix
        // whole.
        for (int row = 0; row < rowsWritten[column]; ++row) {
            const QString cell = cellAt(row, column);
            column_ << (wizardGrid && !visible(cell).isEmpty() ? QLatin1Char('(') + cell + QLatin1Char(')')
                                                                : cellText(cell, columnCount > 1));
        }
        result += column_.join(separator);
        // The columns of a matrix each end in two blanks, as the matrix
        // wizard writes them; a single column is a column of cells.
        if (columnCount > 1 || wizardGrid)
            result += QLatin1String("  ");
    }
    return result;
}

QString JTOMMLElement::span()
{
    // A line break inside the span ends the line after the span; the
    // indent a word processor writes after a break goes with it.
    const bool lineBreak = text.contains(QLatin1String("%%br%%"));
    QString content = characters();
    content.replace(QLatin1String("%%br%%\n  "), QString());
    content.remove(QStringLiteral("%%br%%"));
    const QString converted = _listConvert();
    if (!jtRemoveFontMarkers(content).isEmpty())
        leadingNumber = false;
    return _fontstring(attributes.value(QStringLiteral("style")).toString()) + content + converted
           + QLatin1String("$%$$#$") + (lineBreak ? QStringLiteral("\n") : QString());
}
