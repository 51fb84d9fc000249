/*
 * Converts MathML into the program's linear equation text in one pass of Qt's XML stream reader
 * per convert call. Token elements gather their characters, mapped to keywords through two symbol
 * tables, into a pending line. Structural elements record the text stack's height when they open;
 * when they close, they join or combine the pieces pushed since then into one piece.
 * Fixed-argument elements pop their arguments from the text stack, while mfenced and menclose pass
 * their attributes through a separate stack. The closing math element flushes the stack and the
 * line into the output.
 */
#include "import/jtmathmltojtequation.h"

#include "foundation/jtstrings.h"

#include <QLoggingCategory>

// Trace lines of the MathML reader. They carry the input, so they are off
// unless switched on: QT_LOGGING_RULES="jt.import.mathml.debug=true".
Q_LOGGING_CATEGORY(lcMathMLImport, "jt.import.mathml", QtInfoMsg)

namespace {

// Markers left after each cell and row text, so mtable can split its gathered text into matrix
// columns. Example: rows "a, b" and "c, d" give "a,c b,d ".
const QString CellEnd = QStringLiteral("$$$$");
const QString RowEnd = QStringLiteral("####");

// A token's text collects in characters and joins the pending line when the token closes.
bool isToken(const QString& name)
{
    return name == QLatin1String("mi") || name == QLatin1String("mn") || name == QLatin1String("mo")
        || name == QLatin1String("mtext");
}

// The elements that gather any number of pieces.
bool isCollecting(const QString& name)
{
    return name == QLatin1String("mrow") || name == QLatin1String("mtd") || name == QLatin1String("mtr")
        || name == QLatin1String("mtable") || name == QLatin1String("msqrt") || name == QLatin1String("mfenced");
}

// The number of arguments of an element with fixed arguments, else 0.
int argumentCount(const QString& name)
{
    if (name == QLatin1String("menclose"))
        return 1;
    if (name == QLatin1String("mfrac") || name == QLatin1String("mroot") || name == QLatin1String("msup")
        || name == QLatin1String("msub") || name == QLatin1String("mover") || name == QLatin1String("munder"))
        return 2;
    if (name == QLatin1String("msubsup") || name == QLatin1String("munderover"))
        return 3;
    return 0;
}

bool isStructural(const QString& name)
{
    return isCollecting(name) || argumentCount(name) > 0;
}

// Whether the base's leading run of capitals is two letters long: a vector
// named by two points, whose arrow the parser draws by itself.
bool isTwoCapitals(QString base)
{
    SpanIncluding(base, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return base.size() == 2;
}

// Example: subscript("x", "i") gives "x\(i)".
QString subscript(const QString& base, const QString& lower)
{
    return base + QLatin1String("\\(") + lower + QLatin1Char(')');
}

} // namespace

JTMathMLToJTEquation::JTMathMLToJTEquation()
{
    // A sentinel at depth 0: popElement never removes it, and convert resizes the stack back to
    // it.
    elementStack.append({ QStringLiteral("math"), 0 });
    // Keyword and decimal code pairs for JTAddSymbolPairs; for a code listed more than once, the
    // first keyword is the one written.
    QString symbols = QStringLiteral(
        ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,<=>,8660,+-,177,/ ,247,~=,8773,~~,8776,"
        "-=,8801,prop,8733,tri,8710,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,notelement,8713,"
        "notsubset,8836,propersubset,8834,subset,8838,tf,8756,pd,8706,nabla,8711,te,8707,fa,8704,es,8709,dp,183,"
        "',176,pi,960,th,952,al,945,be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,rh,961,SI,931,om,969,OM,937,"
        "si,963,ep,949,ze,950,et,951,io,953,ka,954,nu,957,xi,958,ta,964,up,965,ps,968,GA,915,DE,916,TH,920,LA,923,"
        "XI,926,PI,928,UP,933,PH,934,PS,936,int,8747,sum,8721,product,8719");
    JTAddSymbolPairs(symbols, symbolPairs);
    // These keywords are used only for characters inside an mo element.
    QString operators = QStringLiteral("CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469,-+,8723");
    JTAddSymbolPairs(operators, operatorPairs);
}

QString JTMathMLToJTEquation::convert(const QString& mathML)
{
    // All state is reset, so one object can convert several inputs in turn.
    reader.clear();
    reader.addData(mathML);
    output.clear();
    characters.clear();
    elementStack.resize(1);
    textStack.clear();
    lineQ.clear();
    attributeStack.clear();
    currentElement.clear();
    openElements.clear();
    qCDebug(lcMathMLImport) << mathML;
    // After raiseError, or any parse error, atEnd returns true, so too deep a nesting ends the
    // loop.
    while (!reader.atEnd()) {
        reader.readNext();
        add();
    }
    qCDebug(lcMathMLImport) << "Final Output" << output;
    return output;
}

void JTMathMLToJTEquation::add()
{
    qCDebug(lcMathMLImport) << "Add" << reader.tokenString() << reader.name() << reader.text();
    JTDispatchXmlEvent(
        reader, [this] { startElement(); }, [this] { endElement(); }, [this] { addCharacters(); });
    qCDebug(lcMathMLImport) << "lineQ:" << lineQ.join(QString());
}

void JTMathMLToJTEquation::startElement()
{
    currentElement = reader.name().toString();
    // Read before this element is added, so it tells whether the element's parent takes fixed
    // arguments.
    const bool argument = parentIsFixed();
    openElements.append(currentElement);
    // The depth counts every open element, transparent ones included.
    if (openElements.size() > MaxDepth) {
        reader.raiseError(QStringLiteral("Elements nested too deeply"));
        return;
    }
    if (isToken(currentElement)) {
        characters.clear();
        return;
    }
    // A transparent element that is an argument collects its pieces like an
    // mrow, so that it stays one argument.
    if (!isStructural(currentElement) && !argument)
        return;
    // Pending tokens belong to what came before this element, so they are pushed first; stackDepth
    // then marks where this element's own pieces begin.
    pushLine();
    pushElement();
    if (currentElement == QLatin1String("mfenced")) {
        const JTFencedBrackets brackets(reader.attributes());
        // Pushed as open, then close; buildStructure takes them back in reverse order.
        attributeStack << brackets.open << brackets.close;
    } else if (currentElement == QLatin1String("menclose")) {
        // An absent notation gives the empty text, so every menclose pushes exactly one entry for
        // buildFixed to take.
        attributeStack.append(reader.attributes().value(QLatin1String("notation")).toString());
    }
}

void JTMathMLToJTEquation::addCharacters()
{
    qCDebug(lcMathMLImport) << "Adding" << reader.text() << "from" << currentElement;
    // A token's text may arrive in several chunks, and each chunk is looked up on its own.
    characters += characterToCommand(reader.text().toString());
}

void JTMathMLToJTEquation::endElement()
{
    const QString name = reader.name().toString();
    if (!openElements.isEmpty())
        openElements.removeLast();
    // openElements now ends at the parent, so this asks whether the closing element is an
    // argument.
    const bool argument = parentIsFixed();
    if (isToken(name)) {
        lineQ.append(characters);
        qCDebug(lcMathMLImport) << "Add Characters" << characters;
        // As an argument, the token's text becomes one stack piece even when empty, so argument
        // counts stay right. Example: an mfrac of mi a and mi b pushes "a", then "b".
        if (argument)
            pushArgument();
    } else if (isStructural(name) || argument) {
        const JTMMLExtendedElement entry = popElement();
        // On a name mismatch, including the empty entry from an exhausted element stack, nothing
        // is built and the pieces stay on the stack.
        if (entry.name == name) {
            pushLine();
            // A non-structural element serving as an argument is joined into one piece.
            if (isStructural(name))
                buildStructure(entry);
            else
                textStack.append(popStack(entry.stackDepth));
        }
    } else if (name == QLatin1String("math")) {
        // The loose pieces and then any pending line form the equation text.
        output += textStack.join(QString()) + lineQ.join(QString());
        textStack.clear();
        lineQ.clear();
    }
}

void JTMathMLToJTEquation::buildStructure(const JTMMLExtendedElement& entry)
{
    const QString& name = entry.name;
    if (const int arguments = argumentCount(name)) {
        buildFixed(entry, arguments);
        return;
    }
    // Everything pushed since the element opened becomes one text.
    const QString gathered = popStack(entry.stackDepth);
    if (name == QLatin1String("mrow")) {
        textStack.append(gathered);
    } else if (name == QLatin1String("mtd")) {
        textStack.append(gathered + CellEnd);
    } else if (name == QLatin1String("mtr")) {
        textStack.append(gathered + RowEnd);
    } else if (name == QLatin1String("mtable")) {
        textStack.append(JTTableColumns(gathered, RowEnd, CellEnd));
    } else if (name == QLatin1String("msqrt")) {
        textStack.append(QLatin1String("sr(") + gathered + QLatin1Char(')'));
    } else if (name == QLatin1String("mfenced")) {
        // The close bracket was pushed last, so it comes off first.
        const QString close = attributeStack.takeLast();
        const QString open = attributeStack.takeLast();
        textStack.append(open + gathered + close);
    }
}

void JTMathMLToJTEquation::buildFixed(const JTMMLExtendedElement& entry, int arguments)
{
    const QString& name = entry.name;
    // Taken before the argument check, so the attribute stack stays balanced even when the element
    // is skipped.
    const QString notation = name == QLatin1String("menclose") ? attributeStack.takeLast() : QString();
    // With too few pieces above the element's depth, nothing is built and the pieces remain on the
    // stack as they are.
    if (textStack.size() - entry.stackDepth < arguments)
        return;
    if (name == QLatin1String("menclose")) {
        const QString content = popText();
        textStack.append(notation == QLatin1String("box") ? QLatin1String("box(") + content + QLatin1Char(')')
                                                          : content);
        return;
    }
    // Arguments come off in reverse order. Examples: munderover of sum, i=1 and n gives
    // "sum((i=1),(n))"; msubsup of C, n and k gives "kCn"; any other case gives
    // base\(under)^(over).
    if (arguments == 3) {
        const QString over = popText();
        const QString under = popText();
        const QString base = popText();
        if (name == QLatin1String("munderover") && (base == QLatin1String("sum") || base == QLatin1String("product")))
            textStack.append(base + QLatin1String("((") + under + QLatin1String("),(") + over + QLatin1String("))"));
        else if (name == QLatin1String("msubsup") && (base == QLatin1String("C") || base == QLatin1String("P")))
            textStack.append(over + base + under);
        else if (name == QLatin1String("msubsup") && base == QLatin1String("int"))
            textStack.append(QLatin1String("int((") + under + QLatin1String("),(") + over + QLatin1String("))"));
        else
            textStack.append(subscript(base, under) + QLatin1String("^(") + over + QLatin1Char(')'));
        return;
    }
    const QString second = popText();
    const QString first = popText();
    // Examples: mfrac of a and b gives "(a)/(b)"; mroot of x and 3 gives "(3)root(x)".
    if (name == QLatin1String("mfrac"))
        textStack.append(QLatin1Char('(') + first + QLatin1String(")/(") + second + QLatin1Char(')'));
    else if (name == QLatin1String("mroot"))
        textStack.append(QLatin1Char('(') + second + QLatin1String(")root(") + first + QLatin1Char(')'));
    else if (name == QLatin1String("msup"))
        textStack.append(first + QLatin1String("^(") + second + QLatin1Char(')'));
    else if (name == QLatin1String("msub"))
        textStack.append(subscript(first, second));
    else if (name == QLatin1String("munder"))
        textStack.append(first == QLatin1String("lim") ? QLatin1String("lim(") + second + QLatin1Char(')')
                                                       : subscript(first, second));
    else if (name == QLatin1String("mover"))
        textStack.append(accent(first, second));
}

QString JTMathMLToJTEquation::accent(const QString& base, const QString& accent) const
{
    // For a bar, a base already in parentheses gets only "_": "x" gives "(x)_" and "(a+b)" gives
    // "(a+b)_".
    if (accent == QLatin1String("-"))
        return base.startsWith(QLatin1Char('(')) ? base + QLatin1Char('_')
                                                 : QLatin1Char('(') + base + QLatin1String(")_");
    if (accent == QLatin1String("^"))
        return base + QLatin1String("^^");
    if (accent == QString(QChar(0x02D9)))
        return base + QLatin1Char(':');
    if (accent == QString(QChar(0x00A8)))
        return base + QLatin1String("::");
    if (accent == QString(QChar(0x2312)))
        return QLatin1String("arc(") + base + QLatin1Char(')');
    // A base that passes isTwoCapitals is written bare; any other base gets an arrow command.
    if (accent == QLatin1String("->"))
        return isTwoCapitals(base) ? base : QLatin1String("-->(") + base + QLatin1Char(')');
    if (accent == QString(QChar(0x20E1)))
        return isTwoCapitals(base) ? base : QLatin1String("<->(") + base + QLatin1Char(')');
    // Any other accent is dropped and only the base is kept.
    return base;
}

void JTMathMLToJTEquation::pushLine()
{
    // Only a non-empty line is pushed, unlike pushArgument, which pushes even an empty one.
    const QString line = lineQ.join(QString());
    if (!line.isEmpty())
        textStack.append(line);
    lineQ.clear();
}

void JTMathMLToJTEquation::pushArgument()
{
    textStack.append(lineQ.join(QString()));
    lineQ.clear();
}

void JTMathMLToJTEquation::pushElement()
{
    // Records the stack height at opening; the pieces above it belong to this element.
    elementStack.append({ reader.name().toString(), int(textStack.size()) });
}

JTMMLExtendedElement JTMathMLToJTEquation::popElement()
{
    if (elementStack.size() <= 1)
        return {};
    return elementStack.takeLast();
}

QString JTMathMLToJTEquation::popStack(int depth)
{
    // Clamped, so a depth beyond the stack's size gives the empty text instead of failing.
    const int from = qBound(0, depth, int(textStack.size()));
    const QString gathered = textStack.mid(from).join(QString());
    textStack.erase(textStack.begin() + from, textStack.end());
    return gathered;
}

QString JTMathMLToJTEquation::popText()
{
    // An empty stack gives the null text.
    return textStack.isEmpty() ? QString() : textStack.takeLast();
}

QString JTMathMLToJTEquation::characterToCommand(const QString& text) const
{
    QString keyword = JTSymbolKeyword(symbolPairs, text);
    // Operator keywords are tried only for mo characters, and only when no symbol keyword matched.
    if (keyword.isNull() && currentElement == QLatin1String("mo"))
        keyword = JTSymbolKeyword(operatorPairs, text);
    return keyword.isNull() ? text : keyword;
}

bool JTMathMLToJTEquation::parentIsFixed() const
{
    return !openElements.isEmpty() && argumentCount(openElements.last()) > 0;
}
