#include "export_text/jtecommandwriter.h"

#include "export_text/jtecolumnchain.h"
#include "export_text/jtelogickeywords.h"
#include "model/jtematrixgrid.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <QSet>

namespace {

QString filled(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("{}") : text;
}

// Whether the text is one atom of the notation: one character, one word
// of it, or a group or a quoted text that closes at its end. A backslash
// escapes the character after it; braces between quote marks (a null
// quote: none) are text.
bool isOneAtom(const QString& text, const JTECommandNotation& notation)
{
    if (text.size() == 1 || (notation.isWord && notation.isWord(text)))
        return true;
    const ushort quoteMark = notation.textQuote.unicode();
    const ushort* c = text.utf16();
    const ushort* const end = c + text.size();
    if (*c != '{' && (quoteMark == 0 || *c != quoteMark))
        return false;
    int depth = 0;
    bool quoted = false;
    for (; c < end; ++c) {
        if (*c == '\\')
            ++c;
        else if (quoteMark != 0 && *c == quoteMark)
            quoted = !quoted;
        else if (!quoted)
            depth += *c == '{' ? 1 : *c == '}' ? -1 : 0;
        // Where the first group or quoted text closes.
        if (depth == 0 && !quoted)
            return c == end - 1;
    }
    return false;
}

QString around(const JTECommandNotation::Pair& pair, const QString& inner)
{
    return pair.before + inner + pair.after;
}

JTECommandNotation::Bracket bracketKind(QChar side, const char* kinds)
{
    for (int i = 0; i < JTECommandNotation::NoBracket; ++i) {
        if (side == QLatin1Char(kinds[i]))
            return JTECommandNotation::Bracket(i);
    }
    return JTECommandNotation::NoBracket;
}

// Whether the token writes one prime or more ("'", "′", "″").
bool isPrime(const JTEToken* t)
{
    if (!t || t->type != TK_RAW || t->text.isEmpty())
        return false;
    const ushort first = t->text.at(0).unicode();
    return first == '\'' || (first >= 0x2032 && first <= 0x2034) || first == 0x2057;
}

// Whether the token's text is written as symbols: among them the degree
// sign, as a keyword or typed, which a command notation may write as a
// power.
bool writesSymbols(const JTEToken& t)
{
    return t.type == TK_SYMBOL || t.type == TK_SPACEDSYMBOL || t.type == TK_UNBOLDSYMBOL
           || t.type == TK_MTEXTRASYMBOL || t.type == TK_RAW;
}

const QChar DegreeSign(0x00B0);

// Whether the token's text ends in the degree sign.
bool writesDegreeSign(const JTEToken& t)
{
    return writesSymbols(t) && t.text.endsWith(DegreeSign);
}

// Whether the token begins with a sign that a command notation may write
// as a power: a prime or the degree sign.
bool startsWithPowerSign(const JTEToken* t)
{
    return t && (isPrime(t) || t->type == TK_DEGREE || (writesSymbols(*t) && t->text.startsWith(DegreeSign)));
}

// Whether what the token writes ends in a script: a power or a subscript
// with the base it took, an inverse function's power, the degree sign, the
// size of a combination or permutation, or the bounds of an evaluation
// bracket.
bool endsInScript(const JTEToken& t, bool consumed)
{
    return t.type == TK_POWER || (t.type == TK_SUBSCRIPT && consumed) || t.type == TK_ARCSINCOSTAN
           || t.type == TK_DEGREE || t.type == TK_PERMUTATION || t.type == TK_COMBINATION
           || (t.type == TK_BRACKETS && t.groupScripts().Count() == 2) || writesDegreeSign(t);
}

// Whether the token is an evaluation bar without a point of its own, which
// takes a subscript and a power after it as its bounds ("f@\(0)^(1)").
bool isBarWithoutPoint(const JTEToken& t)
{
    return t.type == TK_CODEDRAW2 && t.text == QLatin1String("@") && t.lowerLimit().IsEmpty();
}

// The kinds in the order of JTECommandNotation::Bracket.
const char OpeningKinds[] = "([{|";
const char ClosingKinds[] = ")]}|";

} // namespace

JTECommandWriter::JTECommandWriter(const JTECommandNotation& notation, const JTEOptions& options)
    : table(notation), options(options)
{
}

QString JTECommandWriter::joined(std::initializer_list<QString> pieces) const
{
    return JTEExportRow::joined(table.row, pieces);
}

QString JTECommandWriter::filledPart(const QString& text) const
{
    return table.fillsEmptyParts ? filled(text) : text;
}

QString JTECommandWriter::row(const JTETokenList& list, const QString& prefix, const QString& suffix, int depth) const
{
    return walk(list, prefix, suffix, depth, nullptr, QString());
}

QString JTECommandWriter::markedRow(const JTETokenList& list, int index, const QString& mark) const
{
    const JTEToken* marked = index >= 0 && index < list.Count() ? list.GetAt(index) : nullptr;
    return walk(list, QString(), QString(), 0, marked, mark);
}

QString JTECommandWriter::walk(const JTETokenList& list, const QString& prefix, const QString& suffix, int depth,
                               const JTEToken* marked, const QString& mark) const
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return joined({prefix, suffix});
    // The walk meets the tokens in order, so the index of the one it writes
    // is found by stepping on from the last.
    int at = 0;
    const auto following = [&](const JTEToken& t) -> const JTEToken* {
        while (at < list.Count() && list.GetAt(at) != &t)
            ++at;
        return at + 1 < list.Count() ? list.GetAt(at + 1) : nullptr;
    };
    const auto withoutRightOperand = [&](const JTEToken& t) {
        const JTEToken* next = following(t);
        return !next || (table.needsLeftOperand && table.needsLeftOperand(*next));
    };
    // The token written after t: the walk writes nothing for a no-space.
    const auto writtenAfter = [&](const JTEToken& t) {
        const JTEToken* next = following(t);
        for (int i = at + 2; next && next->type == TK_NOSPACE; ++i)
            next = i < list.Count() ? list.GetAt(i) : nullptr;
        return next;
    };
    // Whether a script follows on what t wrote: a prime or a degree sign
    // that the notation writes as a power, or a power or a subscript that
    // takes t's text as its base. After a token that took a base of its
    // own, the walk has written it, and a script takes an empty base.
    const auto scriptFollows = [&](const JTEToken& t, bool consumed) {
        if (!table.groupsScriptBeforeScript)
            return false;
        const JTEToken* next = writtenAfter(t);
        return startsWithPowerSign(next)
               || (!consumed && next && (next->type == TK_POWER || next->type == TK_SUBSCRIPT));
    };
    // The scripts that an evaluation bar took as its bounds write nothing
    // of their own.
    QSet<const JTEToken*> bounds;
    const auto ofType = [](const JTEToken* t, JTETokenTypes type) { return t && t->type == type ? t : nullptr; };
    const auto write = [&](const JTEToken& t, const QString& previous, bool& consumed) {
        if (bounds.contains(&t))
            return QString();
        if (isBarWithoutPoint(t)) {
            const JTEToken* lower = ofType(writtenAfter(t), TK_SUBSCRIPT);
            const JTEToken* upper = ofType(writtenAfter(lower ? *lower : t), TK_POWER);
            bounds << lower << upper;
            const JTEToken& last = upper ? *upper : lower ? *lower : t;
            const QString written = evaluationBar(t, lower, upper, depth);
            return &last != &t && scriptFollows(last, false) ? grouped(written) : written;
        }
        if (table.danglingOperator && withoutRightOperand(t)) {
            const QString dangling = table.danglingOperator(t, options);
            if (!dangling.isEmpty()) {
                consumed = false;
                return dangling;
            }
        }
        const QString written = token(t, previous, consumed, depth);
        return endsInScript(t, consumed) && scriptFollows(t, consumed) ? grouped(written) : written;
    };
    return JTEExportRow::walk(list, prefix, suffix, table.row,
                              [&](const JTEToken& t, const QString& previous, bool& consumed) {
                                  QString out = write(t, previous, consumed);
                                  if (&t == marked)
                                      out.prepend(mark);
                                  return out;
                              });
}

QString JTECommandWriter::plain(const JTETokenList& list, int depth) const
{
    return row(list, QString(), QString(), depth + 1);
}

QString JTECommandWriter::grouped(const QString& text) const
{
    if (text.isEmpty())
        return QStringLiteral("{}");
    return isOneAtom(text, table) ? text : QLatin1Char('{') + text + QLatin1Char('}');
}

QString JTECommandWriter::argument(const JTETokenList& list, int depth) const
{
    const QString text = plain(list, depth);
    // A variable or an invisible bracket group alone writes one group of
    // its own: its text need not be read again.
    const JTEToken* only = list.Count() == 1 ? list.GetAt(0) : nullptr;
    const bool ownGroup = only
                          && (only->type == TK_VARIABLE
                              || (only->type == TK_BRACKETS && only->text == QLatin1String(",") && only->modifier != 4
                                  && only->groupScripts().Count() != 2));
    return ownGroup && !text.isEmpty() ? text : grouped(text);
}

QString JTECommandWriter::script(const QString& previous, const QString& mark, const JTETokenList& list,
                                 int depth) const
{
    return joined({filled(previous), mark, argument(list, depth)});
}

QString JTECommandWriter::token(const JTEToken& t, const QString& previous, bool& consumed, int depth) const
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
        // The brackets the parser puts around operands have no text.
        return t.text.isEmpty() ? QString() : table.loneBracket(t.text, t.type == TK_OPEN);
    case TK_NUMBER:
        return QString(t.text).replace(QLatin1Char('.'), locale.decimalPoint);
    case TK_WHOLENUMBER:
        return t.text;
    case TK_POWER:
        consumed = true;
        return script(previous, QStringLiteral("^"), t.exponent(), depth);
    case TK_SUBSCRIPT:
        // The sign of a large operator stays for a power after it, which
        // then writes both limits on it ("\bigcup_{i=1}^{n}").
        if (table.takesLimits && table.takesLimits(previous))
            return joined({QStringLiteral("_"), argument(t.subscript(), depth)});
        consumed = true;
        return script(previous, QStringLiteral("_"), t.subscript(), depth);
    case TK_FUNCTION:
        return around(table.functionName, t.text);
    case TK_ARCSINCOSTAN:
        return around(table.functionName, t.text.left(3)) + QLatin1String("^{-1}");
    case TK_SQRT:
        return joined({table.squareRoot, argument(t.radicand(), depth)});
    case TK_ROOT: {
        QString index = plain(t.rootIndex(), depth);
        index = index.isEmpty() || index == QLatin1String("()") ? QStringLiteral("{2}") : grouped(index);
        return joined({table.root.before, index, table.root.after, argument(t.radicand(), depth)});
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CODEDRAW2:
        return largeOperator(t, depth);
    case TK_SEPARATOR:
        return QString(locale.listSeparator);
    case TK_UNIT:
        return table.unit(t.text);
    case TK_QUOTED:
    case TK_LITERAL:
        return table.quoted(t.text);
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER: {
        // A logic keyword that the options give no symbol keeps its text.
        const QString logic = JTELogicKeywords::defaultSymbol(t.text);
        return table.symbol(logic.isEmpty() ? t.text : logic);
    }
    case TK_RAW:
        if (table.overPrevious) {
            const QString marked = table.overPrevious(previous, t.text);
            if (!marked.isEmpty()) {
                consumed = true;
                return marked;
            }
        }
        return table.raw(t.text);
    case TK_DEGREE:
        return table.degree;
    case TK_MODIFIER:
        return modifier(t, depth);
    case TK_ADD:
        return QStringLiteral("+");
    case TK_SUBTRACT:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return table.divide;
    case TK_MULTIPLY:
        if (options.MultiplyStyle >= 0 && options.MultiplyStyle < int(table.multiply.size()))
            return table.multiply[options.MultiplyStyle];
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
        return joined({table.fraction[0], argument(t.numerator(), depth), table.fraction[1],
                       argument(t.denominator(), depth), table.fraction[2]});
    case TK_COLUMN:
        return column(t, depth);
    case TK_IVRIGHT:
        return underArrow(table.indicatedVectors[0], t.argument(), depth);
    case TK_IVLEFT:
        return underArrow(table.indicatedVectors[1], t.argument(), depth);
    case TK_IVBOTH:
        return underArrow(table.indicatedVectors[2], t.argument(), depth);
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_MATRIX:
        return matrix(t, depth);
    case TK_ARC:
        return around(table.arc, plain(t.argument(), depth));
    case TK_LONGDIV:
        // In the order of the flat text: the dividend, then the divisor.
        return joined({plain(t.dividend(), depth), table.longDivision, plain(t.divisor(), depth)});
    case TK_PERMUTATION:
        return selection(t, table.permutation, depth);
    case TK_COMBINATION:
        return selection(t, table.combination, depth);
    case TK_CELLSEPARATOR:
        return QStringLiteral("Confused");
    }
    // A kind value outside the enumeration.
    return QStringLiteral("Confused");
}

QString JTECommandWriter::underArrow(const JTECommandNotation::Pair& arrow, const JTETokenList& row, int depth) const
{
    const bool enclosing = arrow.before.endsWith(QLatin1Char('{')) && arrow.after.startsWith(QLatin1Char('}'));
    return around(arrow, enclosing ? filled(plain(row, depth)) : argument(row, depth));
}

QString JTECommandWriter::largeOperator(const JTEToken& t, int depth) const
{
    const QString& word = t.text;
    if (word == QLatin1String("lim"))
        return limit(t, depth);
    if (word == QLatin1String("int"))
        return integral(t, depth);
    if (word == QLatin1String("sigma") || word == QLatin1String("sum"))
        return operatorWithLimits(t, table.sum, &table.underLimits, depth);
    if (word == QLatin1String("product"))
        return operatorWithLimits(t, table.product, &table.underLimits, depth);
    if (word == QLatin1String("box"))
        return around(table.box, plain(t.lowerLimit(), depth));
    if (word == QLatin1String("so"))
        return around(table.strike, plain(t.lowerLimit(), depth));
    if (word == QLatin1String("@"))
        return evaluationBar(t, nullptr, nullptr, depth);
    return QString();
}

QString JTECommandWriter::evaluationBar(const JTEToken& t, const JTEToken* lower, const JTEToken* upper,
                                        int depth) const
{
    QString out = table.evaluationBar;
    // The point, or else the subscript after the bar; an empty point stays
    // where no bound follows.
    if (!lower || !t.lowerLimit().IsEmpty())
        table.row.append(out, table.evaluationBounds.before + QLatin1Char('{') + plain(t.lowerLimit(), depth)
                                  + QLatin1Char('}'));
    else
        table.row.append(out, table.evaluationBounds.before + argument(lower->subscript(), depth));
    if (upper)
        table.row.append(out, table.evaluationBounds.after + argument(upper->exponent(), depth));
    table.row.append(out, table.evaluationEnd);
    return out;
}

QString JTECommandWriter::limit(const JTEToken& t, int depth) const
{
    if (t.lowerLimit().IsEmpty())
        return table.limit;
    return around(table.limitBelow, plain(t.lowerLimit(), depth));
}

QString JTECommandWriter::integral(const JTEToken& t, int depth) const
{
    switch (options.IntegralStyle) {
    case 0:
        return operatorWithLimits(t, table.integral, &table.besideLimits, depth);
    case 1:
        return operatorWithLimits(t, table.integral, &table.underLimits, depth);
    }
    // A style that only a damaged document can carry: the sign and the body.
    return operatorWithLimits(t, table.integral, nullptr, depth);
}

QString JTECommandWriter::operatorWithLimits(const JTEToken& t, const QString& sign,
                                             const JTECommandNotation::Pair* limits, int depth) const
{
    QString out = sign;
    if (limits) {
        if (!t.lowerLimit().IsEmpty())
            out += limits->before + plain(t.lowerLimit(), depth) + QLatin1String("} ");
        if (!t.upperLimit().IsEmpty())
            out += limits->after + plain(t.upperLimit(), depth) + QLatin1String("} ");
    }
    table.row.append(out, filledPart(plain(t.body(), depth)));
    return out;
}

QString JTECommandWriter::brackets(const JTEToken& t, int depth) const
{
    const QString& kinds = t.text;
    JTECommandNotation::Pair sides;
    if (kinds == QLatin1String("|,|") || kinds == QLatin1String("|[,]|"))
        sides = table.absoluteBars;
    else if (kinds == QLatin1String("[|,|]"))
        sides = table.doubleBrackets;
    else if (kinds == QLatin1String(","))
        sides = {QStringLiteral("{"), QStringLiteral("}")};
    else if (!kinds.isEmpty())
        sides = {table.openings[bracketKind(kinds.front(), OpeningKinds)],
                 table.closings[bracketKind(kinds.back(), ClosingKinds)]};
    QString group = joined({sides.before, plain(t.contents(), depth), sides.after});
    // A bar over the group (its text is then empty).
    if (t.modifier == 4)
        group = around(table.groupBar, group);
    // An evaluation bracket: its bounds as the group's sub- and superscript.
    // The bounds are tokens, not rows, so their depth is bounded here.
    const JTETokenList& bounds = t.groupScripts();
    if (bounds.Count() != 2 || depth >= JTE_MAX_NESTING_DEPTH)
        return group;
    const auto bound = [&](int i) {
        bool consumed = false;
        return grouped(token(*bounds.GetAt(i), QString(), consumed, depth + 1));
    };
    return joined({group, table.groupBounds.before, bound(1), table.groupBounds.after, bound(0)});
}

QString JTECommandWriter::column(const JTEToken& t, int depth) const
{
    const QVector<const JTETokenList*> cells = JTEColumnChain::cells(t);
    if (cells.isEmpty())
        return QString();
    QStringList rows;
    for (const JTETokenList* cell : cells)
        rows.append(filledPart(plain(*cell, depth)));
    return around(table.column, rows.join(table.columnSeparator));
}

QString JTECommandWriter::matrix(const JTEToken& t, int depth) const
{
    QStringList rows;
    for (const QVector<const JTEToken*>& cells : JTEMatrixGrid(t).writtenRows()) {
        QStringList written;
        for (const JTEToken* cell : cells) {
            bool consumed = false;
            written.append(filledPart(token(*cell, QString(), consumed, depth + 1)));
        }
        // A row without cells would end a LibreOffice matrix early.
        rows.append(filledPart(written.join(table.matrixCellSeparator)));
    }
    return around(table.matrix, rows.join(table.matrixRowSeparator));
}

QString JTECommandWriter::modifier(const JTEToken& t, int depth) const
{
    static const std::array<QString, 4> kinds{QStringLiteral("_"), QStringLiteral("^^"), QStringLiteral(":"),
                                              QStringLiteral("::")};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (t.text == kinds[i])
            return joined({table.accents[i], argument(t.argument(), depth)});
    }
    return QString();
}

QString JTECommandWriter::capitalsVector(const JTEToken& t) const
{
    const QString letters = t.text.left(1) + t.text.right(1);
    switch (options.DoubleCaps) {
    case 0:
        return letters;
    case 1:
        return around(table.capitalsArrow, letters);
    case 2:
        return around(table.capitalsBar, letters);
    case 3:
        return around(table.indicatedVectors[2], letters);
    }
    return QString();
}

QString JTECommandWriter::letterVector(const JTEToken& t) const
{
    if (options.DisplayVect < 0 || options.DisplayVect >= int(table.letterVector.size()))
        return QString();
    const JTECommandNotation::Pair& form = table.letterVector[options.DisplayVect];
    return around(form, t.text);
}

QString JTECommandWriter::selection(const JTEToken& t, const QString& letter, int depth) const
{
    if (options.PermCombStyle < 0 || options.PermCombStyle >= int(table.selection.size()))
        return QString();
    const JTECommandNotation::Selection& form = table.selection[options.PermCombStyle];
    const QString n = argument(t.selectionPool(), depth);
    const QString r = argument(t.selectionSize(), depth);
    const QString sub = QStringLiteral("_");
    if (form.letterFirst)
        return joined({letter, form.poolMark, n, sub, r});
    return joined({form.poolMark, n, letter, sub, r});
}
