#include "export_text/jtemathmlwriter.h"

#include "export_text/jtecolumnchain.h"
#include "model/jtematrixgrid.h"
#include "foundation/jtmarkup.h"
#include "model/jteexportrow.h"
#include "model/jtequation6.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

namespace {

const QString EmptyRow = QStringLiteral("<mml:mrow></mml:mrow>");
const QString Confused = QStringLiteral("<mml:mtext>Confused</mml:mtext>");

// MathML Core draws no menclose, so the marks that the display draws around
// or through a construct are the CSS of an mrow: the frame of a box; the
// ")" of a long division with its bar over the dividend; and a stroke from
// the top left corner down to the bottom right one, the middle line of a
// gradient towards the top right corner, which passes through the other two.
const QString BoxOpen = QStringLiteral("<mml:mrow style=\"border:0.06em solid;padding:0.2em\">");
const QString DivisionOpen = QStringLiteral("<mml:mrow style=\"border-top:0.06em solid\"><mml:mo>)</mml:mo>");
const QString StrokeOpen = QStringLiteral(
    "<mml:mrow style=\"background:linear-gradient(to top right,transparent calc(50% - 0.03em),"
    "currentColor calc(50% - 0.03em),currentColor calc(50% + 0.03em),transparent calc(50% + 0.03em))\">");

QString element(const QString& open, const QString& text, const QString& close)
{
    return open + JTMarkupText(text) + close;
}

QString mi(const QString& text)
{
    return element(QStringLiteral("<mml:mi>"), text, QStringLiteral("</mml:mi>"));
}

QString mo(const QString& text)
{
    return element(QStringLiteral("<mml:mo>"), text, QStringLiteral("</mml:mo>"));
}

QString mtext(const QString& text)
{
    return element(QStringLiteral("<mml:mtext>"), text, QStringLiteral("</mml:mtext>"));
}

// Whether raw text is one sign that an operator element draws: a
// mathematical sign, an arrow, a bracket, a double bar or a dagger.
bool isSign(const QString& text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    switch (c.category()) {
    case QChar::Symbol_Math:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
        return true;
    default:
        break;
    }
    const ushort u = c.unicode();
    return (u >= 0x2190 && u <= 0x21FF) || u == 0x2016 || u == 0x2020 || u == 0x2021;
}

// An accent over a base that is already one element.
QString over(const QString& base, const QString& mark)
{
    return QLatin1String("<mml:mover accent=\"true\">") + base + mo(mark) + QLatin1String("</mml:mover>");
}

// An arrow over a base that is already one element, stretched across the
// whole of it as the display draws it.
QString arrowAcross(const QString& base, QChar arrow)
{
    return QLatin1String("<mml:mover accent=\"true\">") + base
        + element(QStringLiteral("<mml:mo stretchy=\"true\">"), QString(arrow), QStringLiteral("</mml:mo>"))
        + QLatin1String("</mml:mover>");
}

// The text that a measured token holds: measuring drops the quotation marks
// of quoted text, so the export is the same whether or not it was drawn.
QString unquoted(const QString& text)
{
    return QString(text).remove(QLatin1Char('"'));
}

// One side of a bracket group's "opening,closing" text: a side that is the
// comma itself has no bracket ("(," is a group left open), and the closing
// mark of a piecewise group is not drawn.
QString fence(const QString& side)
{
    if (side == QLatin1String(","))
        return QString();
    if (side == QLatin1String("#"))
        return QStringLiteral(" ");
    return side;
}

} // namespace

// Two numbers that stand next to each other with no sign are parted by "*".
JTEMathMLWriter::JTEMathMLWriter(const JTEOptions& options)
    : options(options), rowStyle{QStringLiteral("<mml:mo>*</mml:mo>"), JTEExportRow::appendPlain}
{
}

QString JTEMathMLWriter::row(const JTETokenList& list, const QString& prefix, const QString& suffix, int depth) const
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return prefix + suffix;
    return JTEExportRow::walk(list, prefix, suffix, rowStyle,
                              [&](const JTEToken& t, const QString& previous, bool& consumed) {
                                  return token(t, previous, consumed, depth);
                              });
}

QPair<QString, QString> JTEMathMLWriter::parted(const JTETokenList& list, int at) const
{
    // The relation a row is parted at takes nothing before it as its base,
    // so each side is written as a row of its own.
    JTETokenList before;
    JTETokenList after;
    before.tokens = list.tokens.mid(0, at);
    after.tokens = list.tokens.mid(at);
    const QString open = QStringLiteral("<mml:mrow>");
    const QString close = QStringLiteral("</mml:mrow>");
    return {row(before, open, close), row(after, open, close)};
}

QString JTEMathMLWriter::mrow(const JTETokenList& list, int depth) const
{
    return row(list, QStringLiteral("<mml:mrow>"), QStringLiteral("</mml:mrow>"), depth + 1);
}

QString JTEMathMLWriter::script(const JTETokenList& list, int depth) const
{
    if (depth + 1 > JTE_MAX_NESTING_DEPTH)
        return EmptyRow;
    // Tokens whose element stands in the result; a large operator without
    // limits writes its sign and its body side by side.
    int elements = 0;
    bool single = true;
    const QString inner = JTEExportRow::walk(
        list, QString(), QString(), rowStyle, [&](const JTEToken& t, const QString& previous, bool& consumed) {
            QString out = token(t, previous, consumed, depth + 1);
            if (consumed && !previous.isEmpty())
                --elements;
            if (!out.isEmpty()) {
                ++elements;
                single = single && t.type != TK_CODEDRAW2;
            }
            return out;
        });
    if (elements == 1 && single && !inner.isEmpty())
        return inner;
    return QLatin1String("<mml:mrow>") + inner + QLatin1String("</mml:mrow>");
}

QString JTEMathMLWriter::token(const JTEToken& t, const QString& previous, bool& consumed, int depth) const
{
    consumed = false;
    switch (t.type) {
    case TK_ERROR:
    case TK_NOSPACE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_PARAMETER:
    case TK_TAB:
    case TK_ABS:
    case TK_DELTA:
    case TK_EQUATIONMARKER:
        return QString();
    case TK_OPEN:
    case TK_CLOSE:
        // A bracket without a partner, drawn as its text at the size of the
        // text beside it; the brackets the parser puts around operands
        // have no text.
        if (t.text.isEmpty())
            return QString();
        return element(QStringLiteral("<mml:mo stretchy=\"false\">"), t.text, QStringLiteral("</mml:mo>"));
    case TK_NUMBER:
        return element(QStringLiteral("<mml:mn>"), QString(t.text).replace(QLatin1Char('.'), locale.decimalPoint),
                       QStringLiteral("</mml:mn>"));
    case TK_WHOLENUMBER:
        return element(QStringLiteral("<mml:mn>"), t.text, QStringLiteral("</mml:mn>"));
    case TK_POWER:
        consumed = true;
        return QLatin1String("<mml:msup><mml:mrow>") + previous + QLatin1String("</mml:mrow>")
            + script(t.exponent(), depth) + QLatin1String("</mml:msup>");
    case TK_SUBSCRIPT:
        consumed = true;
        return QLatin1String("<mml:msub>") + (previous.isEmpty() ? EmptyRow : previous) + mrow(t.subscript(), depth)
            + QLatin1String("</mml:msub>");
    case TK_FUNCTION:
        return element(QStringLiteral("<mml:mi mathvariant=\"normal\">"), t.text, QStringLiteral("</mml:mi>"));
    case TK_ARCSINCOSTAN:
        return element(QStringLiteral("<mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">"), t.text.left(3),
                       QStringLiteral("</mml:mi></mml:mrow>"
                                      "<mml:mrow><mml:mo>-</mml:mo><mml:mn>1</mml:mn></mml:mrow></mml:msup>"));
    case TK_SQRT:
        return row(t.radicand(), QStringLiteral("<mml:msqrt>"), QStringLiteral("</mml:msqrt>"), depth + 1);
    case TK_ROOT:
        return row(t.radicand(), QStringLiteral("<mml:mroot><mml:mrow>"),
                   QLatin1String("</mml:mrow>") + mrow(t.rootIndex(), depth) + QLatin1String("</mml:mroot>"),
                   depth + 1);
    case TK_ROOTBASE:
        return mtext(QStringLiteral("TK_ROOTBASE"));
    case TK_CODEDRAW2:
        return largeOperator(t, depth);
    case TK_SEPARATOR:
        return mo(QString(locale.listSeparator));
    case TK_UNIT:
        return mtext(t.text);
    case TK_RAW:
        return isSign(t.text) ? mo(t.text) : mtext(t.text);
    case TK_QUOTED:
    case TK_LITERAL:
        return mtext(unquoted(t.text));
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_VARIABLE:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
        return mi(t.text);
    case TK_DEGREE:
        // The sign the layout draws, whatever character was typed for it.
        return mi(QString(QChar(0x00B0)));
    case TK_MODIFIER:
        return modifier(t, depth);
    case TK_ADD:
        return QStringLiteral("<mml:mo>+</mml:mo>");
    case TK_SUBTRACT:
        return QStringLiteral("<mml:mo>-</mml:mo>");
    case TK_DIVIDE:
        return QStringLiteral("<mml:mo>/</mml:mo>");
    case TK_MULTIPLY:
        return mo(options.multiplySign());
    case TK_SPACE:
        return mi(QString(QChar(0x00A0)));
    case TK_ABVECTOR:
        return capitalsVector(t);
    case TK_EQUAL:
        return QStringLiteral("<mml:mo>=</mml:mo>");
    case TK_LCVECTOR:
        return letterVector(t);
    case TK_BRACKETS:
        return brackets(t, depth);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (t.numerator().IsEmpty())
            return QString();
        return QLatin1String("<mml:mfrac>") + mrow(t.numerator(), depth) + mrow(t.denominator(), depth)
            + QLatin1String("</mml:mfrac>");
    case TK_COLUMN:
        return column(t, depth);
    case TK_IVRIGHT:
        return overArrow(t, QChar(0x2192), depth);
    case TK_IVLEFT:
        return overArrow(t, QChar(0x2190), depth);
    case TK_IVBOTH:
        return overArrow(t, QChar(0x2194), depth);
    case TK_GREATER:
        return QStringLiteral("<mml:mo>&gt;</mml:mo>");
    case TK_LESS:
        return QStringLiteral("<mml:mo>&lt;</mml:mo>");
    case TK_MATRIX:
        return matrix(t, depth);
    case TK_ARC:
        return row(t.argument(), QStringLiteral("<mml:mover><mml:mrow>"),
                   QLatin1String("</mml:mrow>") + mo(QString(QChar(0x2312))) + QLatin1String("</mml:mover>"),
                   depth + 1);
    case TK_LONGDIV:
        // The divisor, then the dividend under the division sign.
        return QLatin1String("<mml:mrow>") + mrow(t.divisor(), depth)
            + row(t.dividend(), DivisionOpen, QStringLiteral("</mml:mrow>"), depth + 1)
            + QLatin1String("</mml:mrow>");
    case TK_PERMUTATION:
        return selection(t, QStringLiteral("P"), depth);
    case TK_COMBINATION:
        return selection(t, QStringLiteral("C"), depth);
    case TK_CELLSEPARATOR:
        return Confused;
    }
    // A kind value outside the enumeration.
    return Confused;
}

QString JTEMathMLWriter::largeOperator(const JTEToken& t, int depth) const
{
    const QString& word = t.text;
    if (word == QLatin1String("lim"))
        return limit(t, depth);
    if (word == QLatin1String("int"))
        return integral(t, depth);
    if (word == QLatin1String("sigma") || word == QLatin1String("sum"))
        return operatorWithLimits(t, QString(QChar(0x2211)), true, depth);
    if (word == QLatin1String("product"))
        return operatorWithLimits(t, QString(QChar(0x220F)), true, depth);
    if (word == QLatin1String("box"))
        return row(t.lowerLimit(), BoxOpen, QStringLiteral("</mml:mrow>"), depth + 1);
    if (word == QLatin1String("so"))
        return row(t.lowerLimit(), StrokeOpen, QStringLiteral("</mml:mrow>"), depth + 1);
    if (word == QLatin1String("@"))
        // The evaluation bar with the point below it.
        return QLatin1String("<mml:msub><mml:mo>|</mml:mo>") + mrow(t.lowerLimit(), depth)
            + QLatin1String("</mml:msub>");
    return QString();
}

QString JTEMathMLWriter::limit(const JTEToken& t, int depth) const
{
    return QLatin1String("<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim</mml:mi></mml:mrow>")
        + mrow(t.lowerLimit(), depth) + QLatin1String("</mml:munder>");
}

QString JTEMathMLWriter::integral(const JTEToken& t, int depth) const
{
    const QString sign(QChar(0x222B));
    // A style that only a damaged document can carry: the sign and the body,
    // as if there were no limits.
    if (options.IntegralStyle != 0 && options.IntegralStyle != 1)
        return bareOperator(t, sign, depth);
    return operatorWithLimits(t, sign, options.IntegralStyle == 1, depth);
}

QString JTEMathMLWriter::operatorWithLimits(const JTEToken& t, const QString& sign, bool underOver, int depth) const
{
    if (t.lowerLimit().IsEmpty() && t.upperLimit().IsEmpty())
        return bareOperator(t, sign, depth);
    const QString construct = underOver ? QStringLiteral("munderover") : QStringLiteral("msubsup");
    return QLatin1String("<mml:mrow><mml:") + construct + QLatin1String("><mml:mo stretchy=\"false\">") + sign
        + QLatin1String("</mml:mo>") + mrow(t.lowerLimit(), depth) + mrow(t.upperLimit(), depth)
        + QLatin1String("</mml:") + construct + QLatin1Char('>') + mrow(t.body(), depth)
        + QLatin1String("</mml:mrow>");
}

QString JTEMathMLWriter::bareOperator(const JTEToken& t, const QString& sign, int depth) const
{
    return QLatin1String("<mml:mrow><mml:mo stretchy=\"false\">") + sign + QLatin1String("</mml:mo></mml:mrow>")
        + mrow(t.body(), depth);
}

QString JTEMathMLWriter::brackets(const JTEToken& t, int depth) const
{
    const QString& kinds = t.text;
    QString group;
    if (kinds == QLatin1String("|,|") || kinds == QLatin1String("|[,]|"))
        group = fenced(QStringLiteral("|"), QStringLiteral("|"), t.contents(), depth);
    else if (kinds == QLatin1String("[|,|]"))
        group = fenced(QString(QChar(0x27E6)), QString(QChar(0x27E7)), t.contents(), depth);
    else if (kinds == QLatin1String(","))
        group = mrow(t.contents(), depth);
    else
        group = fenced(fence(kinds.left(1)), fence(kinds.right(1)), t.contents(), depth);
    // A bar over the group (its text is then empty).
    if (t.modifier == 4)
        group = over(group, QStringLiteral("-"));
    // The bounds of an evaluation bracket: the upper value, then the lower.
    const JTETokenList& bounds = t.groupScripts();
    if (bounds.Count() == 2)
        return QLatin1String("<mml:msubsup>") + group + bound(*bounds.GetAt(1), depth)
            + bound(*bounds.GetAt(0), depth) + QLatin1String("</mml:msubsup>");
    return group;
}

QString JTEMathMLWriter::bound(const JTEToken& value, int depth) const
{
    // A bound is written without a row walk, which would check the nesting.
    if (depth + 1 > JTE_MAX_NESTING_DEPTH)
        return EmptyRow;
    bool consumed = false;
    const QString written = token(value, QString(), consumed, depth + 1);
    // A bracket group is one element; the parser puts each value in one.
    if (value.type == TK_BRACKETS)
        return written;
    return QLatin1String("<mml:mrow>") + written + QLatin1String("</mml:mrow>");
}

QString JTEMathMLWriter::fenced(const QString& open, const QString& close, const JTETokenList& contents,
                                int depth) const
{
    QString out = QStringLiteral("<mml:mrow>");
    if (!open.isEmpty())
        out += mo(open);
    out += mrow(contents, depth);
    if (!close.isEmpty())
        out += mo(close);
    out += QLatin1String("</mml:mrow>");
    return out;
}

QString JTEMathMLWriter::column(const JTEToken& t, int depth) const
{
    const QVector<const JTETokenList*> cells = JTEColumnChain::cells(t);
    if (cells.isEmpty())
        return QString();
    QString out = QStringLiteral("<mml:mtable>");
    for (const JTETokenList* cell : cells)
        out += row(*cell, QStringLiteral("<mml:mtr><mml:mtd>"), QStringLiteral("</mml:mtd></mml:mtr>"), depth + 1);
    out += QLatin1String("</mml:mtable>");
    return out;
}

QString JTEMathMLWriter::matrix(const JTEToken& t, int depth) const
{
    const JTEMatrixGrid grid(t);
    QString out = QStringLiteral("<mml:mrow><mml:mtable>");
    for (int r = 0; r < grid.rows(); ++r) {
        out += QLatin1String("<mml:mtr>");
        for (int c = 0; c < grid.columns(); ++c) {
            out += QLatin1String("<mml:mtd>");
            if (const JTEToken* cell = grid.cell(r, c)) {
                bool consumed = false;
                out += token(*cell, QString(), consumed, depth + 1);
            }
            out += QLatin1String("</mml:mtd>");
        }
        out += QLatin1String("</mml:mtr>");
    }
    out += QLatin1String("</mml:mtable></mml:mrow>");
    return out;
}

QString JTEMathMLWriter::modifier(const JTEToken& t, int depth) const
{
    const QString& kind = t.text;
    QString mark;
    if (kind == QLatin1String("_"))
        mark = QStringLiteral("-");
    else if (kind == QLatin1String("^^"))
        mark = QStringLiteral("^");
    else if (kind == QLatin1String(":"))
        mark = QStringLiteral(".");
    else if (kind == QLatin1String("::"))
        mark = QString(QChar(0x00A8));
    else
        return QString();
    return over(mrow(t.argument(), depth), mark);
}

QString JTEMathMLWriter::overArrow(const JTEToken& t, QChar arrow, int depth) const
{
    return arrowAcross(mrow(t.argument(), depth), arrow);
}

QString JTEMathMLWriter::capitalsVector(const JTEToken& t) const
{
    const QString letters = QLatin1String("<mml:mrow>") + mi(t.text.left(1)) + mi(t.text.right(1))
        + QLatin1String("</mml:mrow>");
    switch (options.DoubleCaps) {
    case 0:
        return letters;
    case 1:
        return over(letters, QString(QChar(0x2192)));
    case 2:
        return over(letters, QStringLiteral("_"));
    case 3:
        return arrowAcross(letters, QChar(0x2194));
    }
    return QString();
}

QString JTEMathMLWriter::letterVector(const JTEToken& t) const
{
    const QString bold = element(QStringLiteral("<mml:mrow><mml:mi mathvariant=\"bold\">"), t.text,
                                 QStringLiteral("</mml:mi></mml:mrow>"));
    switch (options.DisplayVect) {
    case 0:
        return bold;
    case 1:
        return QLatin1String("<mml:munder accentunder=\"false\">") + bold
            + QLatin1String("<mml:mo>_</mml:mo></mml:munder>");
    case 2:
        return QLatin1String("<mml:munder accentunder=\"true\">") + bold
            + QLatin1String("<mml:mo>~</mml:mo></mml:munder>");
    case 3:
        return over(bold, QString(QChar(0x2192)));
    }
    return QString();
}

QString JTEMathMLWriter::selection(const JTEToken& t, const QString& letter, int depth) const
{
    // n as the superscript, r as the subscript.
    return QLatin1String("<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">") + letter
        + QLatin1String("</mml:mi></mml:mrow>") + mrow(t.selectionSize(), depth) + mrow(t.selectionPool(), depth)
        + QLatin1String("</mml:msubsup>");
}

QString JTEToken::GetMathML(const QString& prev, bool& consumed, const JTEOptions& options) const
{
    return JTEMathMLWriter(options).token(*this, prev, consumed);
}

QString JTETokenList::GetMathML(const QString& prefix, const QString& suffix, const JTEOptions& options) const
{
    return JTEMathMLWriter(options).row(*this, prefix, suffix);
}

QString JTEquation6::GetMathML() const
{
    return root.GetMathML(QStringLiteral("<mml:mrow>"), QStringLiteral("</mml:mrow>"), options);
}
