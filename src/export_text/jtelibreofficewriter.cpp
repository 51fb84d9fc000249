#include "export_text/jtelibreofficewriter.h"

#include "export_text/jtecolumnchain.h"
#include "export_text/jtelibreofficesymbols.h"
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

bool isLetterOrDigit(QChar c)
{
    return isLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// LibreOffice reads a run of letters and digits as one word: a word followed
// by a letter or a digit ("%mum", "%pi2") gets one blank between them.
void append(QString& out, const QString& piece)
{
    if (!piece.isEmpty() && !out.isEmpty() && isLetterOrDigit(piece.at(0)) && isLetter(out.back()))
        out += QLatin1Char(' ');
    out += piece;
}

const JTEExportRow::Style RowStyle{QStringLiteral("*"), false, append};

QString joined(std::initializer_list<QString> pieces)
{
    return JTEExportRow::joined(RowStyle, pieces);
}

// A place that LibreOffice needs filled: "{}" when the text is empty.
QString filled(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("{}") : text;
}

// Measuring drops the quotation marks of quoted text, so the export is the
// same whether or not the equation was drawn; LibreOffice reads text between
// quotation marks.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + QString(text).remove(QLatin1Char('"')) + QLatin1Char('"');
}

// The two sides of a bracket group, by the kind of its bracket. A side with
// no bracket, a piecewise group's closing mark and a kind that has no
// delimiter take "none", so that every "left" has its "right" within the
// group's braces.
QString opening(QChar kind)
{
    switch (kind.unicode()) {
    case '(':
        return QStringLiteral("{left(");
    case '[':
        return QStringLiteral("{left[");
    case '{':
        return QStringLiteral("{left lbrace ");
    case '|':
        return QStringLiteral("{left lline ");
    }
    return QStringLiteral("{left none ");
}

QString closing(QChar kind)
{
    switch (kind.unicode()) {
    case ')':
        return QStringLiteral(" right)}");
    case ']':
        return QStringLiteral(" right]}");
    case '}':
        return QStringLiteral(" right rbrace}");
    case '|':
        return QStringLiteral(" right rline}");
    }
    return QStringLiteral(" right none}");
}

} // namespace

JTELibreOfficeWriter::JTELibreOfficeWriter(const JTEOptions& options) : options(options) {}

QString JTELibreOfficeWriter::row(const JTETokenList& list, const QString& prefix, const QString& suffix,
                                  int depth) const
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return joined({prefix, suffix});
    return JTEExportRow::walk(list, prefix, suffix, RowStyle,
                              [&](const JTEToken& t, const QString& previous, bool& consumed) {
                                  return token(t, previous, consumed, depth);
                              });
}

QString JTELibreOfficeWriter::plain(const JTETokenList& list, int depth) const
{
    return row(list, QString(), QString(), depth + 1);
}

QString JTELibreOfficeWriter::argument(const JTETokenList& list, int depth) const
{
    return filled(plain(list, depth));
}

QString JTELibreOfficeWriter::script(const QString& previous, const QString& mark, const JTETokenList& list,
                                     int depth) const
{
    return joined({filled(previous), mark, argument(list, depth)});
}

QString JTELibreOfficeWriter::token(const JTEToken& t, const QString& previous, bool& consumed, int depth) const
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
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_RAW:
        return t.text;
    case TK_POWER:
        consumed = true;
        return script(previous, QStringLiteral("^"), t.exponent(), depth);
    case TK_SUBSCRIPT:
        consumed = true;
        return script(previous, QStringLiteral("_"), t.subscript(), depth);
    case TK_ARCSINCOSTAN:
        return t.text.left(3) + QLatin1String("^{-1}");
    case TK_SQRT:
        return joined({QStringLiteral("sqrt"), argument(t.radicand(), depth)});
    case TK_ROOT: {
        QString index = plain(t.rootIndex(), depth);
        if (index.isEmpty() || index == QLatin1String("()"))
            index = QStringLiteral("{2}");
        return joined({QStringLiteral("nroot"), index, argument(t.radicand(), depth)});
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CODEDRAW2:
        return largeOperator(t, depth);
    case TK_SEPARATOR:
        return QString(locale.listSeparator);
    case TK_QUOTED:
    case TK_LITERAL:
        return quoted(t.text);
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
        return JTELibreOfficeSymbols::command(t.text);
    case TK_DEGREE:
        // The sign the layout draws, whatever character was typed for it.
        return QString(QChar(0x00B0));
    case TK_MODIFIER:
        return modifier(t, depth);
    case TK_ADD:
        return QStringLiteral("+");
    case TK_SUBTRACT:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return QStringLiteral(" div ");
    case TK_MULTIPLY:
        switch (options.MultiplyStyle) {
        case 0:
            return QStringLiteral(" times ");
        case 1:
            return QStringLiteral(".");
        case 2:
            return QStringLiteral("*");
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
        return QLatin1Char('{') + argument(t.numerator(), depth) + QLatin1String(" over ")
            + argument(t.denominator(), depth) + QLatin1Char('}');
    case TK_COLUMN:
        return column(t, depth);
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
        return QLatin1String(" widevec ") + argument(t.argument(), depth);
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_MATRIX:
        return matrix(t, depth);
    case TK_ARC:
        return QLatin1String(" widehat {") + plain(t.argument(), depth) + QLatin1Char('}');
    case TK_LONGDIV:
        // In the order of the flat text: the dividend, then the divisor.
        return plain(t.dividend(), depth) + QLatin1String(" div ") + plain(t.divisor(), depth);
    case TK_PERMUTATION:
        return selection(t, QStringLiteral("P"), depth);
    case TK_COMBINATION:
        return selection(t, QStringLiteral("C"), depth);
    case TK_CELLSEPARATOR:
        return QStringLiteral("Confused");
    }
    // A kind value outside the enumeration.
    return QStringLiteral("Confused");
}

QString JTELibreOfficeWriter::largeOperator(const JTEToken& t, int depth) const
{
    const QString& word = t.text;
    if (word == QLatin1String("lim"))
        return limit(t, depth);
    if (word == QLatin1String("int"))
        return integral(t, depth);
    if (word == QLatin1String("sigma") || word == QLatin1String("sum"))
        return operatorWithLimits(t, QStringLiteral(" sum "), QStringLiteral("csub{"), QStringLiteral("csup{"), depth);
    if (word == QLatin1String("product"))
        return operatorWithLimits(t, QStringLiteral(" prod "), QStringLiteral("csub{"), QStringLiteral("csup{"),
                                  depth);
    // A box, a stroke and an evaluation point have no form of their own
    // here: their contents in one group.
    if (word == QLatin1String("box") || word == QLatin1String("so") || word == QLatin1String("@"))
        return QLatin1Char('{') + plain(t.lowerLimit(), depth) + QLatin1Char('}');
    return QString();
}

QString JTELibreOfficeWriter::limit(const JTEToken& t, int depth) const
{
    // The operand follows in the row, where it may be missing; LibreOffice
    // rejects "lim" without a body, so the sign carries an empty one.
    if (t.lowerLimit().IsEmpty())
        return QStringLiteral(" lim {}");
    return QLatin1String(" lim csub{") + plain(t.lowerLimit(), depth) + QLatin1String("}{}");
}

QString JTELibreOfficeWriter::integral(const JTEToken& t, int depth) const
{
    switch (options.IntegralStyle) {
    case 0:
        return operatorWithLimits(t, QStringLiteral(" int "), QStringLiteral("_{"), QStringLiteral("^{"), depth);
    case 1:
        return operatorWithLimits(t, QStringLiteral(" int "), QStringLiteral("csub{"), QStringLiteral("csup{"), depth);
    }
    // A style that only a damaged document can carry: the sign and the body.
    return QLatin1String(" int ") + argument(t.body(), depth);
}

QString JTELibreOfficeWriter::operatorWithLimits(const JTEToken& t, const QString& word, const QString& lower,
                                                 const QString& upper, int depth) const
{
    QString out = word;
    if (!t.lowerLimit().IsEmpty())
        out += lower + plain(t.lowerLimit(), depth) + QLatin1String("} ");
    if (!t.upperLimit().IsEmpty())
        out += upper + plain(t.upperLimit(), depth) + QLatin1String("} ");
    // An operator without a body is not read.
    append(out, argument(t.body(), depth));
    return out;
}

QString JTELibreOfficeWriter::brackets(const JTEToken& t, int depth) const
{
    const QString& kinds = t.text;
    QString before;
    QString after;
    if (kinds == QLatin1String("|,|") || kinds == QLatin1String("|[,]|")) {
        before = QStringLiteral("{lline ");
        after = QStringLiteral(" rline}");
    } else if (kinds == QLatin1String("[|,|]")) {
        before = QStringLiteral("{ldbracket ");
        after = QStringLiteral(" rdbracket}");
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
        return QLatin1String(" overline{") + group + QLatin1Char('}');
    return group;
}

QString JTELibreOfficeWriter::column(const JTEToken& t, int depth) const
{
    const QVector<const JTETokenList*> cells = JTEColumnChain::cells(t);
    if (cells.isEmpty())
        return QString();
    QStringList rows;
    for (const JTETokenList* cell : cells)
        rows.append(argument(*cell, depth));
    return QLatin1String("stack {") + rows.join(QLatin1String(" # ")) + QLatin1String(" }");
}

QString JTELibreOfficeWriter::matrix(const JTEToken& t, int depth) const
{
    QStringList rows;
    for (const QVector<const JTEToken*>& cells : JTEMatrixGrid(t).writtenRows()) {
        QStringList written;
        for (const JTEToken* cell : cells) {
            bool consumed = false;
            written.append(filled(token(*cell, QString(), consumed, depth + 1)));
        }
        // A row without cells would end the matrix early.
        rows.append(filled(written.join(QLatin1Char('#'))));
    }
    return QLatin1String(" matrix {") + rows.join(QLatin1String("##")) + QLatin1Char('}');
}

QString JTELibreOfficeWriter::modifier(const JTEToken& t, int depth) const
{
    const QString& kind = t.text;
    QString accent;
    if (kind == QLatin1String("_"))
        accent = QStringLiteral(" bar ");
    else if (kind == QLatin1String("^^"))
        accent = QStringLiteral(" hat ");
    else if (kind == QLatin1String(":"))
        accent = QStringLiteral(" dot ");
    else if (kind == QLatin1String("::"))
        accent = QStringLiteral(" ddot ");
    else
        return QString();
    return accent + argument(t.argument(), depth);
}

QString JTELibreOfficeWriter::capitalsVector(const JTEToken& t) const
{
    const QString letters = t.text.left(1) + t.text.right(1);
    switch (options.DoubleCaps) {
    case 0:
        return letters;
    case 1:
    case 3:
        return QLatin1String(" widevec{") + letters + QLatin1Char('}');
    case 2:
        return QLatin1String(" overline{") + letters + QLatin1Char('}');
    }
    return QString();
}

QString JTELibreOfficeWriter::letterVector(const JTEToken& t) const
{
    switch (options.DisplayVect) {
    case 0:
        return QLatin1String(" bold{") + t.text + QLatin1Char('}');
    case 1:
        return QLatin1String(" underline{ bold{") + t.text + QLatin1String("}}");
    case 2:
        return QLatin1String(" bold{") + t.text + QLatin1String("} csub{\"~\"}");
    case 3:
        return QLatin1String(" bold{ vec{") + t.text + QLatin1String("}}");
    }
    return QString();
}

QString JTELibreOfficeWriter::selection(const JTEToken& t, const QString& letter, int depth) const
{
    const QString n = argument(t.selectionPool(), depth);
    const QString r = argument(t.selectionSize(), depth);
    switch (options.PermCombStyle) {
    case 0:
        return joined({letter, QStringLiteral("^"), n, QStringLiteral("_"), r});
    case 1:
        return joined({letter, QStringLiteral(" lsub"), n, QStringLiteral("_"), r});
    case 2:
        return joined({letter, QStringLiteral(" lsup"), n, QStringLiteral("_"), r});
    }
    return QString();
}

QString JTEToken::GetLibreOffice(const QString& prev, bool& consumed, const JTEOptions& options) const
{
    return JTELibreOfficeWriter(options).token(*this, prev, consumed);
}

QString JTETokenList::GetLibreOffice(const QString& prefix, const QString& suffix, const JTEOptions& options) const
{
    return JTELibreOfficeWriter(options).row(*this, prefix, suffix);
}

QString JTEquation6::GetLibreOffice() const
{
    return root.GetLibreOffice(QString(), QString(), options);
}
