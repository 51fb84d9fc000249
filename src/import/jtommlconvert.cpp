// Office Math elements as linear equation text: one rule per construct, the
// element's own text followed by its children's for everything else.

#include "import/jtommlelement.h"

#include "foundation/jtlocaleinfo.h"
#include "foundation/jtstrings.h"

#include <QHash>

#include <algorithm>

namespace {

const QChar combiningOverline(0x0305);
const QChar combiningDotAbove(0x0307);
const QChar combiningDiaeresis(0x0308);
const QChar combiningTildeBelow(0x0330);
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
// blanks aside; a null character for anything else.
QChar singleMark(const QString& visible)
{
    const QString mark = visible.trimmed();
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

// The text without the zero-width spaces that writers put for an empty
// base.
QString withoutZeroWidthSpaces(QString text)
{
    return text.remove(zeroWidthSpace);
}

// Every list separator of the text that stands outside quoted text and font
// markers, quoted.
QString quotedSeparators(const QString& text)
{
    const QChar separator = listSeparator().at(0);
    return jtReplaceVisibleCharacters(text, [&](int at, bool quoted) {
        const QChar c = text.at(at);
        return !quoted && c == separator ? QLatin1Char('"') + QString(c) + QLatin1Char('"') : QString(c);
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

} // namespace

QString JTOMMLElement::convert()
{
    if (!converted) {
        conversion = convertOnce();
        converted = true;
    }
    return conversion;
}

QString JTOMMLElement::convertOnce()
{
    using Rule = QString (JTOMMLElement::*)();
    static const QHash<QString, Rule> rules = {
        { QStringLiteral("r"), &JTOMMLElement::run },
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
    return characters() + _listConvert();
}

QString JTOMMLElement::characters() const
{
    // A list separator in Office Math text is a sign of its row; the
    // linear text would make a column of it.
    return quotedSeparators(text);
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

QString JTOMMLElement::run()
{
    // Normal text is the linear text's quoted text; the reader put
    // placeholders for the escaped signs. Standing in a line by itself it is
    // prose beside the equations (a paragraph's text, as the editor writes
    // it), unless it is marked literal as the editor writes the quoted text
    // of an equation.
    if (flag(QStringLiteral("rPr"), QStringLiteral("nor"))) {
        QString quoted = sourceContent();
        quoted.replace(QLatin1String("%%gt%%"), QLatin1String(">"));
        quoted.replace(QLatin1String("%%lt%%"), QLatin1String("<"));
        if (!flag(QStringLiteral("rPr"), QStringLiteral("lit")) && standsInLine(this))
            return proseText(quoted);
        return QLatin1Char('"') + quoted.remove(QLatin1Char('"')) + QLatin1Char('"');
    }
    const QString runText = ownText();
    const QString script = property(QStringLiteral("rPr"), QStringLiteral("scr"), QString());
    if (script == QLatin1String("double-struck"))
        return doubledCapitals(runText);
    // The script small l is the keyword "el".
    if (script == QLatin1String("script") && runText == QLatin1String("l"))
        return QStringLiteral("el");
    return runText;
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
    // A combination or permutation: "5C2".
    if (letter == QLatin1String("C") || letter == QLatin1String("P"))
        return sup + base + sub;
    // Limits after a bracket, as the bounds of an evaluation: "[F(x)](a),(b)".
    const QString visible = letter.trimmed();
    if (!visible.isEmpty() && (jtIsClosingBracket(visible.back()) || visible.back() == QLatin1Char('|')))
        return base + QLatin1Char('(') + sub + QLatin1Char(')') + listSeparator() + QLatin1Char('(') + sup
               + QLatin1Char(')');
    // A subscript with a power as the editor writes it; without a base the
    // scripts stand before what follows.
    const QString scripts = QLatin1String("\\(") + sub + QLatin1String(")^(") + sup + QLatin1Char(')');
    return (visible.isEmpty() ? QStringLiteral("!!") : base) + scripts;
}

QString JTOMMLElement::delimiters()
{
    followingText = FollowingText::PartedFromNumber;
    const QString base = _listEntry(QStringLiteral("e"), QString());
    // Without properties Office Math draws parentheses.
    if (!_listElement(QStringLiteral("dPr")))
        return QLatin1Char('(') + base + QLatin1Char(')');
    const QString opening = property(QStringLiteral("dPr"), QStringLiteral("begChr"), QStringLiteral("("));
    QString closing = property(QStringLiteral("dPr"), QStringLiteral("endChr"), QStringLiteral(")"));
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
    // closed by the mark "#", so that nothing after it falls inside; a blank
    // closing bracket is a group left open.
    if (!opening.isEmpty() && closing.isEmpty())
        closing = QLatin1Char('#');
    else if (closing == QLatin1String(" "))
        closing.clear();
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
    // A permutation or combination written as a pre-script in front of a
    // subscripted "P" or "C".
    JTOMMLElement* base = _listElement(QStringLiteral("e"));
    const QString visible = base ? jtRemoveFontMarkers(base->convert()) : QString();
    JTOMMLElement* letterScript = base ? base->_listElement(QStringLiteral("sSub")) : nullptr;
    const QString sub = QStringLiteral("sub");
    const QString sup = QStringLiteral("sup");
    if (letterScript && (visible.startsWith(QLatin1Char('C')) || visible.startsWith(QLatin1Char('P')))) {
        followingText = FollowingText::PartedFromNumber;
        const QString right = letterScript->_listEntry(sub, QString());
        const QString letter = visible.left(1);
        QString result;
        for (const QString& script : { sub, sup }) {
            if (_listEntryRaw(script, QString()) != QLatin1String(" "))
                result += _listEntry(script, QString()) + letter + right;
        }
        return result;
    }
    // Any other pre-script (an isotope): the scripts stand before the base,
    // after a mark that keeps them from the text before them.
    const auto written = [this](const QString& script) {
        return !_listEntryRaw(script, QString()).trimmed().isEmpty();
    };
    QString result = QStringLiteral("!!");
    if (written(sub))
        result += QLatin1String("\\(") + _listEntry(sub, QString()) + QLatin1Char(')');
    if (written(sup))
        result += QLatin1String("^(") + _listEntry(sup, QString()) + QLatin1Char(')');
    return result + (base ? base->convert() : QString());
}

QString JTOMMLElement::lowerLimit()
{
    const QString base = _listEntry(QStringLiteral("e"), QString());
    const QString visible = jtRemoveFontMarkers(base).trimmed();
    const QString limit = _listEntry(QStringLiteral("lim"), QString());
    if (visible.isEmpty() || visible == QLatin1String("lim"))
        return QLatin1String("lim(") + limit + QLatin1Char(')');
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
    return mark.isNull() ? ownText() : accentOver(mark);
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

QString JTOMMLElement::naryOperator()
{
    const QString body = _listEntry(QStringLiteral("e"), QString());
    // Office Math's default operator is the integral.
    const QString sign = property(QStringLiteral("naryPr"), QStringLiteral("chr"), QString());
    QString word;
    if (sign.isEmpty() || isCharacter(sign, integralSign))
        word = QStringLiteral("int");
    else if (isCharacter(sign, summationSign))
        word = QStringLiteral("sigma");
    else if (isCharacter(sign, productSign))
        word = QStringLiteral("product");
    else
        return body;
    // A hidden or empty limit is none; a limit of blanks is written empty,
    // and the parser puts its blank back.
    const QString naryPr = QStringLiteral("naryPr");
    const auto absent = [&](const char* script, const char* hide) {
        return flag(naryPr, QLatin1String(hide)) || _listEntry(QLatin1String(script), QString()).isEmpty();
    };
    const auto limit = [&](const char* script) {
        const QString written = _listEntry(QLatin1String(script), QString());
        return jtRemoveFontMarkers(written).trimmed().isEmpty() ? QString() : written;
    };
    const bool lowerAbsent = absent("sub", "subHide");
    const bool upperAbsent = absent("sup", "supHide");
    // A number right after the limits' closing bracket would be its power:
    // a blank keeps it the body. The editor's own copy has that blank after
    // the operator, where the editor keeps the blank typed before a body.
    QString bodyText = body;
    if (jtStartsWithNumber(body)) {
        bodyText.prepend(QLatin1Char(' '));
        followingText = FollowingText::BlankTakenIn;
    }
    // Empty brackets keep the body from reading as limits.
    if (lowerAbsent && upperAbsent)
        return word + QLatin1String("()") + bodyText;
    const QString lower = lowerAbsent ? QString() : limit("sub");
    if (upperAbsent)
        return word + QLatin1Char('(') + lower + QLatin1Char(')') + bodyText;
    const QString upper = limit("sup");
    return word + QLatin1Char('(') + lower + listSeparator() + upper + QLatin1Char(')') + bodyText;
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
    const QString text = _matrixDefnToString(rows);
    if (!oneColumn || jtRemoveFontMarkers(text).endsWith(QLatin1Char(' ')))
        return text;
    // Several columns end in blanks; a single one is a bare column of cells
    // (the editor's own column vector), or, with control properties, the
    // editor's matrix of one column, which a blank ends.
    const JTOMMLElement* properties = _listElement(QStringLiteral("mPr"));
    if (properties && findWrapped(properties, QStringLiteral("ctrlPr"))) {
        followingText = FollowingText::PartedFromAll;
    } else {
        followingText = FollowingText::PartedFromCells;
        lastCell = cellText(lastRowFirstCell, false);
    }
    return text;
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
    // Each line a cell; the ampersands that align the lines are no cell
    // separators of the column.
    QStringList lines;
    for (JTOMMLElement* child : qAsConst(children)) {
        if (child->name == QLatin1String("e"))
            lines << child->_listConvert().remove(QLatin1Char('&'));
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
    const bool bracketed = visible.size() >= 2 || (bracketLetter && visible.size() == 1 && visible.at(0).isLetter());
    return bracketed ? QLatin1Char('(') + cell + QLatin1Char(')') : cell;
}

QString JTOMMLElement::_matrixDefnToString(const QString& rows)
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
    const QString separator = listSeparator();
    QString result;
    for (int column = 0; column < columnCount; ++column) {
        // Several columns are a matrix, whose parser fills a short column
        // with empty cells again.
        int rowsWritten = rowCount;
        while (columnCount > 1 && rowsWritten > 0 && visible(cellAt(rowsWritten - 1, column)).isEmpty())
            --rowsWritten;
        QStringList column_;
        // A matrix's cells of one letter are bracketed as the matrix
        // wizard writes them, so that prose detection reads the matrix
        // whole.
        for (int row = 0; row < rowsWritten; ++row)
            column_ << cellText(cellAt(row, column), columnCount > 1);
        result += column_.join(separator);
        // The columns of a matrix each end in two blanks, as the matrix
        // wizard writes them; a single column is a column of cells.
        if (columnCount > 1)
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
    return _fontstring(attributes.value(QStringLiteral("style")).toString()) + content + _listConvert()
           + QLatin1String("$%$$#$") + (lineBreak ? QStringLiteral("\n") : QString());
}
