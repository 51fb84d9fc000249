// The element tree of the Office Math import: construction, the queries on
// an element's children and the symbol pairs.

#include "import/jtommlelement.h"

#include "foundation/jtlocaleinfo.h"
#include "import/jtimporthelpers.h"

#include <QHash>
#include <QVector>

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
// of the lists with the first keyword written for it. The placeholders are
// the only entries longer than one character; they begin with '%'.
struct SymbolMap
{
    QHash<QChar, QString> characters;
    JTOMMLElement::SymbolPairs placeholders;

    SymbolMap()
    {
        for (const auto* list : { &JTOMMLElement::symbolPairs(), &JTOMMLElement::supplementaryPairs() }) {
            for (const auto& pair : *list) {
                if (pair.second.size() == 1) {
                    if (!characters.contains(pair.second.at(0)))
                        characters.insert(pair.second.at(0), pair.first);
                } else {
                    placeholders.append(pair);
                }
            }
        }
    }
};

const SymbolMap& symbolMap()
{
    static const SymbolMap map;
    return map;
}

// Whether the character opens a bracket group or quoted text.
bool opensGroupOrText(QChar c)
{
    return !c.isNull() && QStringLiteral("([{|\"").contains(c);
}

} // namespace

const QString JTOMMLElement::TextName = QStringLiteral("#text");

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
    into->text += characterToCommand(characters);
    into->sourceText += characters;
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
        const auto found = quoted ? map.characters.constEnd() : map.characters.constFind(c);
        if (found != map.characters.constEnd()) {
            result.append(found.value());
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
    QString result;
    // Where a child that asks something of the text after it ends.
    QVector<QPair<int, FollowingText>> ends;
    for (JTOMMLElement* child : qAsConst(children)) {
        result += characterToCommand(child->convert());
        if (child->followingText != FollowingText::AsWritten)
            ends.append({ result.size(), child->followingText });
    }
    // From the last, so that a change leaves the earlier places as they are.
    for (auto end = ends.crbegin(); end != ends.crend(); ++end) {
        const int next = jtFirstVisibleCharacter(result, end->first);
        const QChar c = next < result.size() ? result.at(next) : QChar();
        if (end->second == FollowingText::PartedFromCells) {
            if (c.isLetter() || jtBeginsNumber(c) || opensGroupOrText(c))
                result.insert(end->first, QLatin1Char(' '));
        } else if (c == QLatin1Char(' ')) {
            // Only a blank that stands apart, before another one or at the
            // end, is the one taken in; a blank before a word parts the two.
            const int after = jtFirstVisibleCharacter(result, next + 1);
            if (after == result.size() || result.at(after) == QLatin1Char(' '))
                result.remove(next, 1);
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

bool jtBeginsNumber(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == JTLocaleInfo().decimalPoint;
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
