// The Office Math import: the cut and clean-up of the clipboard HTML, the
// reading into the element tree and the conversion.

#include "import/jtommltojtequation.h"

#include "foundation/jtsettingclamp.h"
#include "foundation/jtsettingsplaces.h"
#include "import/jthtmlforxml.h"
#include "import/jtimportlog.h"
#include "import/jtimporthelpers.h"

#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QXmlStreamReader>

namespace {

// Declares the prefixes of the word processor's HTML so that the reader
// accepts them; elements are matched by local name, never by namespace.
const char* const xmlOpening = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                               " xmlns:w=\"urn:schemas-microsoft-com:office:word\""
                               " xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\""
                               " xmlns=\"http://www.w3.org/TR/REC-html40\">";

const QChar italicSmallH(0x210E);

// The decimal codes of mathematical letters with what replaces their
// references: the plain letter for seven styles of Latin letters, the
// keyword for italic Greek letters.
QHash<uint, QString> buildLetterTable()
{
    static const uint smallBases[] = { 119834, 119886, 119938, 120250, 120302, 120354, 120406 };
    static const uint capitalBases[] = { 119808, 119860, 119912, 120224, 120276, 120328, 120380 };
    static const char* const greek =
        "120587 pi 120579 th 120572 al 120573 be 120594 ch 120575 de 120576 ep 120593 ph 120574 ga 120582 la "
        "120583 mu 120590 si 120588 rh 120577 ze 120596 om 120578 et 120580 io 120581 ka 120584 nu 120585 xi "
        "120591 ta 120592 up 120595 ps 120564 SI 120549 DE 120570 OM 120548 GA 120553 TH 120561 PI 120556 LA "
        "120559 XI 120566 UP 120567 PH 120569 PS";
    QHash<uint, QString> table;
    for (int letter = 0; letter < 26; ++letter) {
        for (const uint base : smallBases)
            table.insert(base + letter, QString(QChar('a' + letter)));
        for (const uint base : capitalBases)
            table.insert(base + letter, QString(QChar('A' + letter)));
    }
    const QStringList pairs = QString::fromLatin1(greek).split(QLatin1Char(' '));
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        table.insert(pairs.at(i).toUInt(), pairs.at(i + 1));
    // The italic small h stands outside the block of mathematical letters.
    table.insert(italicSmallH.unicode(), QStringLiteral("h"));
    return table;
}

} // namespace

JTOMMLToJTEquation::JTOMMLToJTEquation()
    : zoom(viewZoomSetting(JTSettingsPlaces::programSettings().value(QStringLiteral("BaseDoc/viewZoom"))))
{
}

JTOMMLToJTEquation::~JTOMMLToJTEquation() = default;

void JTOMMLToJTEquation::_replaceUnicode(QString& text)
{
    static const QHash<uint, QString> letters = buildLetterTable();
    QString out;
    out.reserve(text.size());
    int i = 0;
    for (int at = text.indexOf(QLatin1String("&#")); at >= 0; at = text.indexOf(QLatin1String("&#"), i)) {
        out += text.midRef(i, at - i);
        uint code = 0;
        int length = 0;
        bool hex = false;
        // Decimal references are read as written, without leading zeros; of
        // the hexadecimal ones only the italic small h.
        const bool read = jtReadCharacterReference(text, at, &code, &length, &hex);
        const bool leadingZero = !hex && text.at(at + 2) == QLatin1Char('0');
        if (read && !leadingZero && (!hex || code == italicSmallH.unicode()) && letters.contains(code)) {
            out += letters.value(code);
            i = at + length;
        } else {
            out += QLatin1String("&#");
            i = at + 2;
        }
    }
    out += text.midRef(i);
    out.replace(italicSmallH, QLatin1Char('h'));
    text = out;
}

QString JTOMMLToJTEquation::prepare(const QString& html)
{
    const int start = html.indexOf(QLatin1String("<m:oMathPara"));
    QString cut;
    if (start >= 0) {
        const QString closing = QStringLiteral("</m:oMathPara>");
        const int end = html.indexOf(closing, start);
        cut = end < 0 ? html.mid(start) : html.mid(start, end + closing.size() - start);
    }
    QString text = QLatin1String(xmlOpening) + cut + QLatin1String("</html>");
    text.replace(QLatin1String("<br>"), QLatin1String("%%br%%"));
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&gt;"), QLatin1String("%%gt%%"));
    text.replace(QLatin1String("&lt;"), QLatin1String("%%lt%%"));
    text.replace(QLatin1String("lang=EN-US "), QString());
    int unpaired = 0;
    text = jtRemoveBareSpans(text, &unpaired);
    for (int i = 0; i < unpaired; ++i)
        qCDebug(lcImport) << "Oh Crap!!!!!!!!!!!";
    text = jtNamedEntitiesAsReferences(jtQuoteAttributeValues(text));
    qCDebug(lcImport).noquote() << text;
    _replaceUnicode(text);
    return text;
}

QString JTOMMLToJTEquation::convert(const QString& html)
{
    root = std::make_unique<JTOMMLElement>();
    root->name = QStringLiteral("r");
    current = root.get();
    depth = 0;
    officeMath = false;
    runs.clear();
    events.reset();

    QXmlStreamReader reader(prepare(html));
    while (!reader.atEnd()) {
        reader.readNext();
        addToTree(reader);
    }
    if (reader.hasError())
        qCDebug(lcImport) << "Reading stopped:" << reader.errorString() << "at line" << reader.lineNumber()
                          << "column" << reader.columnNumber();
    qCDebug(lcImport).noquote() << root->report(QString());

    // Bars outside every slot are as the writer wrote them.
    QString text = recurringDecimals(JTOMMLElement::signsInContext(
        JTOMMLElement::selectionLettersInContext(JTOMMLElement::delimiterBarsInContext(
            root->convert().replace(JTOMMLElement::WrittenBar, QLatin1Char('|'))))));
    text.replace(QLatin1String("%%br%%\n  "), QLatin1String("\n"));
    text.replace(QLatin1String("%%br%%"), QLatin1String("\n"));
    qCDebug(lcImport) << "Pre Build Formats" << text;
    // One character for another: the format runs keep their places.
    return productOperators(_buildFormats(text).replace(JTOMMLElement::DollarSign, QLatin1Char('$')));
}

QString JTOMMLToJTEquation::productOperators(QString text) const
{
    if (productSign.size() != 1)
        return text;
    bool quoted = false;
    for (const JTOMMLFormatEntry& run : qAsConst(runs)) {
        if (run.prose)
            continue;
        for (int i = run.start; i < run.start + run.length; ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && c == productSign.at(0))
                text[i] = QLatin1Char('*');
        }
    }
    return text;
}

QString JTOMMLToJTEquation::recurringDecimals(QString text)
{
    // The editor writes the point of a recurring decimal as text and the
    // bar over the digits after it, which read back as "." and "3_";
    // linear text writes them "._3". Font markers may stand between.
    static const QRegularExpression barredDigits(
        QStringLiteral("\"\\.\"((?:\\$%\\$.*?\\$#\\$)*)(\\d+)((?:\\$%\\$.*?\\$#\\$)*)_"));
    return text.replace(barredDigits, QStringLiteral(".\\1_\\2\\3"));
}

void JTOMMLToJTEquation::addToTree(QXmlStreamReader& reader)
{
    qCDebug(lcImport) << "Add" << reader.tokenString() << reader.name() << reader.text();
    JTDispatchXmlEvent(
        reader, [&] { start(reader); },
        [&] {
            if (current->parent) {
                current = current->parent;
                --depth;
            }
        },
        [&] { addText(reader); });
}

void JTOMMLToJTEquation::start(QXmlStreamReader& reader)
{
    if (depth >= MaxDepth) {
        reader.raiseError(QStringLiteral("Elements nested more than %1 deep").arg(MaxDepth));
        return;
    }
    auto element = new JTOMMLElement(current);
    element->name = reader.name().toString();
    element->setAttributes(reader.attributes());
    if (!element->attributes.isEmpty())
        qCDebug(lcImport) << element->name << element->attributes.first().qualifiedName();
    current->children.append(element);
    current = element;
    ++depth;
    if (element->name == QLatin1String("oMathPara"))
        officeMath = true;
}

void JTOMMLToJTEquation::addText(const QXmlStreamReader& reader)
{
    current->addCharacters(reader.text().toString());
}
