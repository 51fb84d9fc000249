/*
 * Turns a stream of Office Math XML events into linear text such as "(a)/(b)" or "x^(2)" without
 * building a tree. add passes start, end and character events to handlers that share two stacks:
 * one of open elements, and a row stack of finished text pieces. Character text is queued on lineQ
 * when a run or number ends, and a flush turns that queue into one named row entry whenever a
 * tracked element opens or closes. A closing element takes its pieces by name, or by the row depth
 * recorded when it opened, and pushes one combined piece. At oMathPara, everything left is
 * appended to working.
 */
#include "import/jtommleventreader.h"

#include "import/jtimporthelpers.h"
#include "import/jtimportlog.h"

#include <QXmlStreamReader>

namespace {

// Appended at the ends of table cells and rows, so that JTTableColumns can split the gathered
// table text back into its grid.
const QString CellEnd = QStringLiteral("$$$$");
const QString RowEnd = QStringLiteral("####");

bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

// An on-off property of Office Math: on when its value is absent or names
// on.
bool isOn(const QXmlStreamReader& reader)
{
    // An absent attribute reads as an empty string, which is not in the off list, so it counts as
    // on.
    const QString value = reader.attributes().value(QLatin1String("m:val")).toString();
    return !isOneOf(value, { "off", "0", "false" });
}

} // namespace

JTOMMLEventReader::JTOMMLEventReader()
{
    reset();
}

void JTOMMLEventReader::reset()
{
    working.clear();
    characters.clear();
    // The bottom entry is a sentinel that popElement never removes, so an unmatched end tag gets
    // an empty entry instead of emptying the stack.
    elementStack = { { QStringLiteral("math"), QString(), 0 } };
    rowStack.clear();
    lineQ.clear();
    textStack.clear();
    lastElement.clear();
    depth = 0;
    degreeHidden = false;
    inRadical = false;
}

void JTOMMLEventReader::add(QXmlStreamReader& reader)
{
    qCDebug(lcImport) << "Add" << reader.tokenString() << reader.name() << reader.text();
    JTDispatchXmlEvent(
        reader,
        [&] {
            // The count rises here and falls on every end event, so it tracks the current nesting;
            // raiseError makes the reader stop, so no deeper start is handled.
            if (++depth > MaxDepth)
                reader.raiseError(QStringLiteral("Elements nested more than %1 deep").arg(MaxDepth));
            else
                startElement(reader);
        },
        [&] {
            --depth;
            endElement(reader.name().toString());
        },
        [&] {
            qCDebug(lcImport) << "Adding" << reader.text() << "from" << lastElement;
            characters += reader.text();
        });
    qCDebug(lcImport) << "lineQ:" << lineQ.join(QString());
    qCDebug(lcImport) << "mimoString: " << characters;
}

void JTOMMLEventReader::startElement(const QXmlStreamReader& reader)
{
    const QString name = reader.name().toString();
    lastElement = name;
    if (isOneOf(name, { "mo", "mi", "mn", "mtext" })) {
        characters.clear();
        return;
    }
    if (name == QLatin1String("degHide")) {
        degreeHidden = isOn(reader);
        return;
    }
    // An e is tracked only as a radical's body; elsewhere it is transparent, like every unlisted
    // element.
    const bool radicalBody = name == QLatin1String("e") && inRadical;
    if (!radicalBody
        && !isOneOf(name, { "mfenced", "sSup", "f", "num", "sup", "den", "deg", "msub", "msubsup", "munderover",
                            "mover", "munder", "menclose", "r", "rad", "mroot", "mtable", "mtr", "mtd" }))
        return;
    // Flushing before the push keeps earlier text below the element's recorded depth, so that text
    // is not gathered as the element's content.
    pushLine(name);
    pushElement(name);
    if (name == QLatin1String("r") || radicalBody) {
        characters.clear();
    } else if (name == QLatin1String("rad")) {
        degreeHidden = false;
        inRadical = true;
    } else if (name == QLatin1String("mfenced")) {
        const JTFencedBrackets brackets(reader.attributes());
        textStack << brackets.open << brackets.close;
    } else if (name == QLatin1String("menclose")) {
        textStack << reader.attributes().value(QLatin1String("notation")).toString();
    }
}

void JTOMMLEventReader::endElement(const QString& name)
{
    // Only runs, numbers and mtext queue their text; the text of mi and mo is cleared at their
    // start and never queued.
    if (isOneOf(name, { "r", "mn", "mtext" })) {
        lineQ.append(characters);
        qCDebug(lcImport) << "Add Characters" << characters;
    }
    QString content;
    if (name == QLatin1String("e") && inRadical) {
        if (gatherContent(name, content))
            pushRowStack(name, content);
        inRadical = false;
    } else if (isOneOf(name, { "r", "sup", "deg", "num", "den" })) {
        if (gatherContent(name, content))
            pushRowStack(name, content);
    } else if (name == QLatin1String("mtd")) {
        if (gatherContent(name, content))
            pushRowStack(name, content + CellEnd);
    } else if (name == QLatin1String("mtr")) {
        if (gatherContent(name, content))
            pushRowStack(name, content + RowEnd);
    } else if (name == QLatin1String("mtable")) {
        if (gatherContent(name, content))
            pushRowStack(name, JTTableColumns(content, RowEnd, CellEnd));
    } else if (name == QLatin1String("rad")) {
        endRadical();
    } else if (name == QLatin1String("mfenced")) {
        endFenced();
    } else if (name == QLatin1String("sSup")) {
        endSuperscript();
    } else if (name == QLatin1String("f")) {
        endFraction();
    } else if (name == QLatin1String("oMathPara")) {
        // Row entries are joined from bottom to top, which is document order, and then any text
        // still queued. Both are cleared for the next paragraph, while working grows until reset.
        for (const JTOMMLExtendedElement& entry : qAsConst(rowStack))
            working += entry.text;
        working += lineQ.join(QString());
        rowStack.clear();
        lineQ.clear();
    }
}

bool JTOMMLEventReader::gatherContent(const QString& name, QString& content)
{
    const JTOMMLExtendedElement entry = popElement();
    // On a mismatch the popped entry is not pushed back, and the caller pushes nothing.
    if (entry.name != name)
        return false;
    pushLine(name);
    content = popStack(entry.depth);
    return true;
}

void JTOMMLEventReader::endRadical()
{
    if (popElement().name != QLatin1String("rad"))
        return;
    pushLine(QStringLiteral("rad"));
    if (rowStack.size() < 2)
        return;
    const QString body = popRowStack(QStringLiteral("e"));
    const QString degree = popRowStack(QStringLiteral("deg"));
    // With degHide on, a body x gives "sr(x)"; otherwise degree 3 and body x give "(3)root(x)".
    pushRowStack(QStringLiteral("rad"), degreeHidden ? QLatin1String("sr(") + body + QLatin1Char(')')
                                                     : QLatin1Char('(') + degree + QLatin1String(")root(") + body
                                            + QLatin1Char(')'));
}

void JTOMMLEventReader::endFenced()
{
    const JTOMMLExtendedElement entry = popElement();
    if (entry.name != QLatin1String("mfenced"))
        return;
    pushLine(QStringLiteral("mfenced"));
    // The open bracket was pushed before the close one, so the close bracket comes off first.
    const QString close = takeText();
    const QString contents = popStack(entry.depth);
    const QString open = takeText();
    pushRowStack(QStringLiteral("mfenced"), open + contents + close);
}

void JTOMMLEventReader::endSuperscript()
{
    pushLine(QStringLiteral("sSup"));
    const JTOMMLExtendedElement entry = popElement();
    if (entry.name != QLatin1String("sSup") || rowStack.size() < 2)
        return;
    const QString sup = popRowStack(QStringLiteral("sup"));
    // The base is everything else the superscript holds; a base of several
    // runs or constructs is grouped, so that the power takes all of it.
    const int pieces = rowStack.size() - qMin(entry.depth, int(rowStack.size()));
    QString base = popStack(entry.depth);
    // Example: with entries "a" and "b" above the start once the sup is removed, pieces is 2 and
    // the result is "(ab)^(2)"; a lone "x" gives "x^(2)".
    if (pieces > 1)
        base = QLatin1Char('(') + base + QLatin1Char(')');
    pushRowStack(QStringLiteral("sSup"), base + QLatin1String("^(") + sup + QLatin1Char(')'));
}

void JTOMMLEventReader::endFraction()
{
    // No flush happens here, because num and den have already flushed their own text when they
    // ended.
    if (popElement().name != QLatin1String("f") || rowStack.size() < 2)
        return;
    // Both arguments are found by name, so their order on the stack does not matter; a and b give
    // "(a)/(b)".
    const QString denominator = popRowStack(QStringLiteral("den"));
    const QString numerator = popRowStack(QStringLiteral("num"));
    pushRowStack(QStringLiteral("f"), QLatin1Char('(') + numerator + QLatin1String(")/(") + denominator
                     + QLatin1Char(')'));
}

void JTOMMLEventReader::pushLine(const QString& name)
{
    const QString line = lineQ.join(QString());
    if (!line.isEmpty())
        pushRowStack(name, line);
    lineQ.clear();
}

void JTOMMLEventReader::pushElement(const QString& name)
{
    // The depth is the current row-stack size, so every entry pushed until the element closes
    // counts as its content.
    elementStack.append({ name, QString(), int(rowStack.size()) });
}

void JTOMMLEventReader::pushRowStack(const QString& name, const QString& text)
{
    rowStack.append({ name, text, 0 });
}

JTOMMLExtendedElement JTOMMLEventReader::popElement()
{
    if (elementStack.size() <= 1)
        return {};
    return elementStack.takeLast();
}

QString JTOMMLEventReader::popStack(int depth)
{
    QString gathered;
    // The clamp makes a depth past the top gather nothing and a negative depth gather the whole
    // stack.
    const int from = qBound(0, depth, int(rowStack.size()));
    for (int i = from; i < rowStack.size(); ++i)
        gathered += rowStack.at(i).text;
    rowStack.resize(from);
    return gathered;
}

QString JTOMMLEventReader::popRowStack(const QString& name)
{
    // Searching from the top picks the innermost match, which belongs to the construct that is
    // closing.
    for (int i = rowStack.size() - 1; i >= 0; --i)
        if (rowStack.at(i).name == name)
            return rowStack.takeAt(i).text;
    return QString();
}

QString JTOMMLEventReader::takeText()
{
    return textStack.isEmpty() ? QString() : textStack.takeLast();
}
