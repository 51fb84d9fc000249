#include "export_text/jtelatexwriter.h"

#include "export_text/jtecolumnchain.h"
#include "export_text/jtelatexsymbols.h"
#include "foundation/jtlatexescape.h"
#include "model/jteexportrow.h"
#include "model/jtematrixgrid.h"
#include "model/jtequation6.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

namespace {

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Whether text ends with a control word: a backslash that is not itself
// escaped, then letters.
bool endsWithControlWord(const QString& text)
{
    int i = text.size();
    while (i > 0 && isLetter(text.at(i - 1)))
        --i;
    if (i == text.size())
        return false;
    int backslashes = 0;
    for (; i > 0 && text.at(i - 1) == QLatin1Char('\\'); --i)
        ++backslashes;
    return backslashes % 2 == 1;
}

// A letter after a control word would lengthen it ("\mum"): one blank parts
// them.
void append(QString& out, const QString& piece)
{
    if (!piece.isEmpty() && isLetter(piece.at(0)) && endsWithControlWord(out))
        out += QLatin1Char(' ');
    out += piece;
}

const JTEExportRow::Style RowStyle{QStringLiteral("*"), false, append};

QString joined(std::initializer_list<QString> pieces)
{
    return JTEExportRow::joined(RowStyle, pieces);
}

// The command of a symbol character; any other text stands for itself.
QString symbol(const QString& text)
{
    const QString command = JTELatexSymbols::command(text);
    return command != text ? command : JTLatexMathText(text);
}

// Measuring drops the quotation marks of quoted text, so the export is the
// same whether or not the equation was drawn.
QString unquoted(const QString& text)
{
    return QString(text).remove(QLatin1Char('"'));
}

// The two sides of a bracket group, by the kind of its bracket. A side with
// no bracket, a piecewise group's closing mark and a kind that has no
// delimiter take the invisible delimiter, so that every "\left" has its
// "\right" within the group's braces.
QString opening(QChar kind)
{
    switch (kind.unicode()) {
    case '(':
        return QStringLiteral("{\\left(");
    case '[':
        return QStringLiteral("{\\left[");
    case '{':
        return QStringLiteral("{\\left \\{ ");
    case '|':
        return QStringLiteral("{\\left | ");
    }
    return QStringLiteral("{\\left.");
}

QString closing(QChar kind)
{
    switch (kind.unicode()) {
    case ')':
        return QStringLiteral(" \\right)}");
    case ']':
        return QStringLiteral(" \\right]}");
    case '}':
        return QStringLiteral(" \\right \\}}");
    case '|':
        return QStringLiteral(" \\right |}");
    }
    return QStringLiteral("\\right.}");
}

} // namespace

JTELatexWriter::JTELatexWriter(const JTEOptions& options) : options(options) {}

QString JTELatexWriter::moodle(const QString& latex)
{
    return QString(latex).replace(QLatin1String("\\operatorname"), QLatin1String("\\mathrm"));
}

QString JTELatexWriter::row(const JTETokenList& list, const QString& prefix, const QString& suffix, int depth) const
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return joined({prefix, suffix});
    return JTEExportRow::walk(list, prefix, suffix, RowStyle,
                              [&](const JTEToken& t, const QString& previous, bool& consumed) {
                                  return token(t, previous, consumed, depth);
                              });
}

QString JTELatexWriter::plain(const JTETokenList& list, int depth) const
{
    return row(list, QString(), QString(), depth + 1);
}

QString JTELatexWriter::argument(const JTETokenList& list, int depth) const
{
    const QString out = plain(list, depth);
    return out.isEmpty() ? QStringLiteral("{}") : out;
}

QString JTELatexWriter::script(const QString& previous, const QString& mark, const JTETokenList& list,
                               int depth) const
{
    return joined({previous.isEmpty() ? QStringLiteral("{}") : previous, mark, argument(list, depth)});
}

QString JTELatexWriter::token(const JTEToken& t, const QString& previous, bool& consumed, int depth) const
{
    consumed = false;
    switch (t.type) {
    case TK_ERROR:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_PARAMETER:
    case TK_TAB:
    case TK_ABS:
    case TK_DELTA:
    case TK_EQUATIONMARKER:
        return QString();
    case TK_NUMBER:
        return QString(t.text).replace(QLatin1Char('.'), locale.decimalPoint);
    case TK_WHOLENUMBER:
        return t.text;
    case TK_POWER:
        consumed = true;
        return script(previous, QStringLiteral("^"), t.exponent(), depth);
    case TK_SUBSCRIPT:
        consumed = true;
        return script(previous, QStringLiteral("_"), t.subscript(), depth);
    case TK_FUNCTION:
        return QLatin1String("\\operatorname{") + t.text + QLatin1Char('}');
    case TK_ARCSINCOSTAN:
        return QLatin1String("\\operatorname{") + t.text.left(3) + QLatin1String("}^{-1}");
    case TK_SQRT:
        return joined({QStringLiteral("\\sqrt"), argument(t.radicand(), depth)});
    case TK_ROOT: {
        QString index = plain(t.rootIndex(), depth);
        if (index.isEmpty() || index == QLatin1String("()"))
            index = QStringLiteral("{2}");
        return QLatin1String("\\sqrt[") + index + QLatin1Char(']') + argument(t.radicand(), depth);
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CODEDRAW2:
        return largeOperator(t, depth);
    case TK_SEPARATOR:
        return QString(locale.listSeparator);
    case TK_UNIT:
        return JTLatexMathText(t.text);
    case TK_QUOTED:
    case TK_LITERAL:
        return QLatin1String("\\text{") + JTLatexText(unquoted(t.text)) + QLatin1Char('}');
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
    // Raw text too: the plus-minus keyword makes a raw sign.
    case TK_RAW:
        return symbol(t.text);
    case TK_DEGREE:
        return QStringLiteral("^{\\circ}");
    case TK_MODIFIER:
        return modifier(t, depth);
    case TK_ADD:
        return QStringLiteral("+");
    case TK_SUBTRACT:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return QStringLiteral("\\div");
    case TK_MULTIPLY:
        switch (options.MultiplyStyle) {
        case 0:
            return QStringLiteral("\\times");
        case 1:
            return QStringLiteral(".");
        case 2:
            return QStringLiteral("\\ast");
        }
        return QString();
    case TK_SPACE:
        return QStringLiteral("~");
    case TK_VARIABLE:
        return QLatin1Char('{') + t.text + QLatin1Char('}');
    case TK_ABVECTOR:
        return capitalsVector(t);
    case TK_EQUAL:
        return QStringLiteral("=");
    case TK_LCVECTOR:
        return letterVector(t);
    case TK_BRACKETS:
        return brackets(t, depth);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (t.numerator().IsEmpty())
            return QString();
        return joined({QStringLiteral("\\frac"), argument(t.numerator(), depth), argument(t.denominator(), depth)});
    case TK_COLUMN:
        return column(t, depth);
    case TK_IVRIGHT:
        return QLatin1String("\\overset{\\rightarrow}") + argument(t.argument(), depth);
    case TK_IVLEFT:
        return QLatin1String("\\overset{\\leftarrow}") + argument(t.argument(), depth);
    case TK_IVBOTH:
        return QLatin1String("\\overset{\\leftrightarrow} ") + argument(t.argument(), depth);
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_MATRIX:
        return matrix(t, depth);
    case TK_ARC:
        return QLatin1String("\\widehat {") + plain(t.argument(), depth) + QLatin1Char('}');
    case TK_LONGDIV:
        // In the order of the flat text: the dividend, then the divisor.
        return joined({plain(t.dividend(), depth), QStringLiteral("\\div "), plain(t.divisor(), depth)});
    case TK_PERMUTATION:
        return selection(t, QStringLiteral("\\textrm{P}"), depth);
    case TK_COMBINATION:
        return selection(t, QStringLiteral("\\textrm{C}"), depth);
    case TK_CELLSEPARATOR:
        return QStringLiteral("Confused");
    }
    // A kind value outside the enumeration.
    return QStringLiteral("Confused");
}

QString JTELatexWriter::largeOperator(const JTEToken& t, int depth) const
{
    const QString& word = t.text;
    if (word == QLatin1String("lim"))
        return limit(t, depth);
    if (word == QLatin1String("int"))
        return operatorWithLimits(t, QStringLiteral("\\int"), options.IntegralStyle == 0 || options.IntegralStyle == 1,
                                  depth);
    if (word == QLatin1String("sigma") || word == QLatin1String("sum"))
        return operatorWithLimits(t, QStringLiteral("\\sum"), true, depth);
    if (word == QLatin1String("product"))
        return operatorWithLimits(t, QStringLiteral("\\prod"), true, depth);
    if (word == QLatin1String("box"))
        return QLatin1String("\\boxed{") + plain(t.lowerLimit(), depth) + QLatin1Char('}');
    if (word == QLatin1String("so"))
        // LaTeX has no strike-out in math: the contents alone.
        return QLatin1Char('{') + plain(t.lowerLimit(), depth) + QLatin1Char('}');
    if (word == QLatin1String("@"))
        // The evaluation bar with the point below it.
        return QLatin1String("\\Big|_{") + plain(t.lowerLimit(), depth) + QLatin1Char('}');
    return QString();
}

QString JTELatexWriter::limit(const JTEToken& t, int depth) const
{
    if (t.lowerLimit().IsEmpty())
        return QStringLiteral("\\lim");
    return QLatin1String("\\lim_{") + plain(t.lowerLimit(), depth) + QLatin1Char('}');
}

QString JTELatexWriter::operatorWithLimits(const JTEToken& t, const QString& sign, bool withLimits, int depth) const
{
    QString out = sign;
    if (withLimits) {
        if (!t.lowerLimit().IsEmpty())
            out += QLatin1String("_{") + plain(t.lowerLimit(), depth) + QLatin1String("} ");
        if (!t.upperLimit().IsEmpty())
            out += QLatin1String("^{") + plain(t.upperLimit(), depth) + QLatin1String("} ");
    }
    append(out, plain(t.body(), depth));
    return out;
}

QString JTELatexWriter::brackets(const JTEToken& t, int depth) const
{
    const QString& kinds = t.text;
    QString before;
    QString after;
    if (kinds == QLatin1String("|,|") || kinds == QLatin1String("|[,]|")) {
        before = QStringLiteral("{\\left | ");
        after = QStringLiteral(" \\right |}");
    } else if (kinds == QLatin1String("[|,|]")) {
        before = QStringLiteral("{\\lbrack\\!\\lbrack ");
        after = QStringLiteral(" \\rbrack\\!\\rbrack}");
    } else if (kinds == QLatin1String(",")) {
        before = QStringLiteral("{");
        after = QStringLiteral("}");
    } else if (!kinds.isEmpty()) {
        before = opening(kinds.front());
        after = closing(kinds.back());
    }
    const QString group = joined({before, plain(t.contents(), depth), after});
    // A bar over the group (its text is then empty).
    if (t.modifier == 4)
        return QLatin1String("\\overline{") + group + QLatin1Char('}');
    return group;
}

QString JTELatexWriter::column(const JTEToken& t, int depth) const
{
    const QVector<const JTETokenList*> cells = JTEColumnChain::cells(t);
    if (cells.isEmpty())
        return QString();
    QStringList rows;
    for (const JTETokenList* cell : cells)
        rows.append(plain(*cell, depth));
    return QLatin1String("\\begin{matrix}") + rows.join(QLatin1String("\\\\\n")) + QLatin1String("\n\\end{matrix}");
}

QString JTELatexWriter::matrix(const JTEToken& t, int depth) const
{
    QStringList rows;
    for (const QVector<const JTEToken*>& cells : JTEMatrixGrid(t).writtenRows()) {
        QStringList written;
        for (const JTEToken* cell : cells) {
            bool consumed = false;
            written.append(token(*cell, QString(), consumed, depth + 1));
        }
        rows.append(written.join(QLatin1Char('&')));
    }
    return QLatin1String("\\begin{matrix}") + rows.join(QLatin1String("\\\\\n")) + QLatin1String("\n\\end{matrix}");
}

QString JTELatexWriter::modifier(const JTEToken& t, int depth) const
{
    const QString& kind = t.text;
    QString accent;
    if (kind == QLatin1String("_"))
        accent = QStringLiteral("\\bar");
    else if (kind == QLatin1String("^^"))
        accent = QStringLiteral("\\hat");
    else if (kind == QLatin1String(":"))
        accent = QStringLiteral("\\dot");
    else if (kind == QLatin1String("::"))
        accent = QStringLiteral("\\ddot");
    else
        return QString();
    return joined({accent, argument(t.argument(), depth)});
}

QString JTELatexWriter::capitalsVector(const JTEToken& t) const
{
    const QString letters = t.text.left(1) + t.text.right(1);
    switch (options.DoubleCaps) {
    case 0:
        return letters;
    case 1:
    case 3:
        return QLatin1String("\\vec{") + letters + QLatin1Char('}');
    case 2:
        return QLatin1String("\\overline{") + letters + QLatin1Char('}');
    }
    return QString();
}

QString JTELatexWriter::letterVector(const JTEToken& t) const
{
    switch (options.DisplayVect) {
    case 0:
        return QLatin1String("\\bold{") + t.text + QLatin1Char('}');
    case 1:
        return QLatin1String("\\underline{\\bold{") + t.text + QLatin1String("}}");
    case 2:
        return QLatin1String("\\underset{\\sim}{\\bold{") + t.text + QLatin1String("}}");
    case 3:
        return QLatin1String("\\bold{\\vec{") + t.text + QLatin1String("}}");
    }
    return QString();
}

QString JTELatexWriter::selection(const JTEToken& t, const QString& letter, int depth) const
{
    const QString n = argument(t.selectionPool(), depth);
    const QString r = argument(t.selectionSize(), depth);
    switch (options.PermCombStyle) {
    case 0:
        return letter + QLatin1Char('^') + n + QLatin1Char('_') + r;
    case 1:
        return QLatin1Char('_') + n + letter + QLatin1Char('_') + r;
    case 2:
        return QLatin1Char('^') + n + letter + QLatin1Char('_') + r;
    }
    return QString();
}

QString JTEToken::GetLatex(const QString& prev, bool& consumed, const JTEOptions& options) const
{
    return JTELatexWriter(options).token(*this, prev, consumed);
}

QString JTETokenList::GetLatex(const QString& prefix, const QString& suffix, const JTEOptions& options) const
{
    return JTELatexWriter(options).row(*this, prefix, suffix);
}

QString JTEquation6::GetLatex() const
{
    return root.GetLatex(QString(), QString(), options);
}
