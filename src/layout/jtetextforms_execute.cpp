// The flat text of a token tree, written for evaluation: powers with "^",
// roots as fractional powers, bars as function calls, fractions as divisions
// in brackets and an explicit "*" between neighbouring factors; and the
// execute text that the calculator reads, rewritten from the flat text, in
// which a mixed numeral is written as the sum of its parts.

#include "layout/jtetextformkinds.h"
#include "layout/jtetextforms.h"
#include "model/jtequation6.h"
#include "model/jtetoken.h"

namespace {

// Whether a "*" stands between neighbouring tokens of these kinds.
bool impliesMultiplication(JTETokenTypes previous, JTETokenTypes current)
{
    const bool factor = current == TK_NUMBER || current == TK_VARIABLE || current == TK_BRACKETS
                        || current == TK_GREEK;
    switch (previous) {
    case TK_NUMBER:
    case TK_VARIABLE:
    case TK_BRACKETS:
    case TK_GREEK:
    case TK_POWER:
        return factor;
    case TK_FRACTION:
        return current == TK_VARIABLE || current == TK_GREEK;
    case TK_ERROR:
    case TK_FUNCTION:
    case TK_ARCSINCOSTAN:
    case TK_SQRT:
    case TK_ROOT:
    case TK_ROOTBASE:
    case TK_CODEDRAW2:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_MODIFIER:
    case TK_ADD:
    case TK_SUBTRACT:
    case TK_DIVIDE:
    case TK_MULTIPLY:
    case TK_RAW:
    case TK_QUOTED:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_SUBSCRIPT:
    case TK_ABVECTOR:
    case TK_EQUAL:
    case TK_LCVECTOR:
    case TK_COLUMN:
    case TK_PARAMETER:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_GREATER:
    case TK_LESS:
    case TK_DEGREE:
    case TK_TAB:
    case TK_MATRIX:
    case TK_ABS:
    case TK_ARC:
    case TK_LONGDIV:
    case TK_PERMUTATION:
    case TK_COMBINATION:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_DELTA:
    case TK_SMALLFRACTION:
    case TK_UNBOLDSYMBOL:
    case TK_EQUATIONMARKER:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_CELLSEPARATOR:
    case TK_LITERAL:
    case TK_EQUATIONNUMBER:
        break;
    }
    return false;
}

// Whether the tokens from i on are a mixed numeral: as the parser marks it, a
// whole number, the emptied blank after it (the only kind of token that a
// tree holds as TK_ERROR) and its fraction; or of that shape where the parser
// leaves it unmarked, inside the last two tokens of a row ("5*(2 1/2)").
bool startsMixedNumeral(const JTETokenList& row, int i)
{
    const JTETokenTypes whole = row.TokenAt(i);
    return ((whole == TK_NUMBER || whole == TK_WHOLENUMBER) && row.TokenAt(i + 1) == TK_ERROR
            && i + 2 < row.Count())
           || row.MixedNumeralFraction(i);
}

class FlatWriter
{
public:
    // The execute form writes a mixed numeral as the sum of its parts, so
    // that the calculator reads one number ("2 3/4" is 2.75, not 2 times 3/4).
    explicit FlatWriter(bool execute = false) : execute(execute) {}

    QString row(const JTETokenList& row, bool flag, int depth) const
    {
        QString out;
        if (depth > JTE_MAX_NESTING_DEPTH)
            return out;
        JTETokenTypes previous = TK_ERROR;
        for (int i = 0; i < row.Count(); ++i) {
            const JTEToken* token = row.tokens.at(i);
            if (token->type == TK_SPACE || token->type == TK_NOSPACE)
                continue;
            if (impliesMultiplication(previous, token->type))
                out += QLatin1Char('*');
            if (execute && startsMixedNumeral(row, i)) {
                out += mixedNumeral(*token, *row.tokens.at(i + 2), flag, depth);
                previous = TK_BRACKETS;
                i += 2;
                continue;
            }
            out += this->token(*token, flag, depth);
            previous = token->type;
        }
        return out;
    }

    // "(2+(3/4))", or "(-2-(3/4))" for a negative whole number.
    QString mixedNumeral(const JTEToken& whole, const JTEToken& fraction, bool flag, int depth) const
    {
        const QChar sign = whole.text.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('+');
        return QLatin1Char('(') + whole.text + sign + token(fraction, flag, depth) + QLatin1Char(')');
    }

    QString token(const JTEToken& t, bool flag, int depth) const
    {
        // Child rows are always written with the flag off.
        auto child = [&](const JTETokenList& list) { return row(list, false, depth + 1); };
        switch (t.type) {
        case TK_NUMBER:
            return t.text;
        case TK_GREEK:
            return t.text == QLatin1String("p") ? QString(QChar(0x03C0)) : t.text;
        case TK_POWER:
            return QLatin1Char('^') + child(t.exponent());
        case TK_SQRT:
            return QLatin1String("sqrt") + child(t.radicand());
        case TK_CODEDRAW2: {
            // The limits only; the body is not written.
            QString out = t.text;
            if (!t.lowerLimit().IsEmpty()) {
                out += QLatin1Char('(') + child(t.lowerLimit());
                if (!t.upperLimit().IsEmpty() && t.text != QLatin1String("lim"))
                    out += QLatin1Char(',') + child(t.upperLimit());
                out += QLatin1Char(')');
            }
            return out;
        }
        case TK_QUOTED:
        case TK_LITERAL:
            return flag ? QString() : JTETextForms::quoted(t.text);
        case TK_OPEN:
        case TK_OPENLOGICAL:
            return QStringLiteral("(");
        case TK_CLOSE:
        case TK_CLOSELOGICAL:
            return QStringLiteral(")");
        case TK_BRACKETS:
            if (t.text == QLatin1String("|,|") || t.text == QLatin1String("|[,]|"))
                return QLatin1String("(abs(") + child(t.contents()) + QLatin1String("))");
            if (t.text == QLatin1String("[|,|]"))
                return QLatin1String("(gint(") + child(t.contents()) + QLatin1String("))");
            return QLatin1Char('(') + child(t.contents()) + QLatin1Char(')');
        case TK_FRACTION:
        case TK_SMALLFRACTION:
            if (t.numerator().IsEmpty())
                return QString();
            return QLatin1Char('(') + child(t.numerator()) + QLatin1Char('/') + child(t.denominator())
                   + QLatin1Char(')');
        case TK_ERROR:
        case TK_SPACE:
        case TK_NOSPACE:
        case TK_TAB:
        case TK_MATRIX:
        case TK_DELTA:
        case TK_EQUATIONMARKER:
            return QString();
        case TK_FUNCTION:
        case TK_ARCSINCOSTAN:
        case TK_ROOT:
        case TK_ROOTBASE:
        case TK_SEPARATOR:
        case TK_UNIT:
        case TK_SYMBOL:
        case TK_SPACEDSYMBOL:
        case TK_MODIFIER:
        case TK_ADD:
        case TK_SUBTRACT:
        case TK_DIVIDE:
        case TK_MULTIPLY:
        case TK_RAW:
        case TK_VARIABLE:
        case TK_SUBSCRIPT:
        case TK_ABVECTOR:
        case TK_EQUAL:
        case TK_LCVECTOR:
        case TK_COLUMN:
        case TK_PARAMETER:
        case TK_IVRIGHT:
        case TK_IVLEFT:
        case TK_IVBOTH:
        case TK_GREATER:
        case TK_LESS:
        case TK_DEGREE:
        case TK_ABS:
        case TK_ARC:
        case TK_LONGDIV:
        case TK_PERMUTATION:
        case TK_COMBINATION:
        case TK_WHOLENUMBER:
        case TK_WDSYMBOL:
        case TK_UNBOLDSYMBOL:
        case TK_DOUBLESTRUCK:
        case TK_MTEXTRASYMBOL:
        case TK_CELLSEPARATOR:
        case TK_EQUATIONNUMBER:
            break;
        }
        return JTETextForms::sharedForm(t, flag, QLatin1Char(','), child);
    }

private:
    const bool execute;
};

// A power of a trigonometric function, "(sin^(2)*(x))", becomes the power of
// the function's value, "((sin(x))^(2))". Returns false when the text at i is
// no such power or its brackets do not close.
bool rewriteFunctionPower(QString& s, int i)
{
    static const char* const shortNames[] = {"(sin^(", "(cos^(", "(tan^(", "(cot^(", "(sec^("};
    int caret = -1;
    for (const char* name : shortNames) {
        if (s.midRef(i, 6) == QLatin1String(name))
            caret = i + 4;
    }
    if (s.midRef(i, 8) == QLatin1String("(cosec^("))
        caret = i + 6;
    if (caret < 0 || FindClosingBracket(s, i) == -1)
        return false;
    const int exponentEnd = FindClosingBracket(s, caret + 1);
    if (exponentEnd == -1)
        return false;
    // The character after the exponent is the "*" before the argument.
    const int argumentStart = exponentEnd + 2;
    const int argumentEnd = FindClosingBracket(s, argumentStart);
    if (argumentEnd == -1)
        return false;
    s = s.left(i) + QLatin1Char('(') + s.mid(i, caret - i) + s.mid(argumentStart, argumentEnd - argumentStart)
        + QLatin1String("))") + s.mid(caret, exponentEnd - caret) + s.mid(argumentEnd);
    return true;
}

// A logarithm to a base, "(log\(2)(8))", becomes "(log(8))/(log(2))".
bool rewriteLogarithm(QString& s, int f)
{
    if (s.midRef(f, 6) != QLatin1String("(log\\(") || FindClosingBracket(s, f) == -1)
        return false;
    const int baseEnd = FindClosingBracket(s, f + 5);
    if (baseEnd == -1)
        return false;
    const int argumentEnd = FindClosingBracket(s, baseEnd + 1);
    if (argumentEnd == -1)
        return false;
    s = s.left(f) + QLatin1String("(log") + s.mid(baseEnd + 1, argumentEnd - baseEnd - 1)
        + QLatin1String("))/(log(") + s.mid(f + 6, baseEnd - f - 6) + s.mid(argumentEnd);
    return true;
}

} // namespace

int FindClosingBracket(const QString& text, int pos)
{
    if (pos < 0 || pos >= text.size())
        return -1;
    if (text.at(pos) != QLatin1Char('('))
        return pos;
    int depth = 1;
    for (int q = pos + 1; q < text.size(); ++q) {
        if (text.at(q) == QLatin1Char('('))
            ++depth;
        else if (text.at(q) == QLatin1Char(')') && --depth == 0)
            return q;
    }
    return -1;
}

QString JTEToken::GetFlatString(bool flag) const
{
    return FlatWriter().token(*this, flag, 0);
}

QString JTETokenList::GetFlatString(bool flag) const
{
    return FlatWriter().row(*this, flag, 0);
}

QString JTEquation6::GetFlatString() const
{
    return root.GetFlatString(false);
}

QString JTEquation6::GetExecuteString(bool negate) const
{
    QString s = FlatWriter(true).row(root, true, 0);
    for (int i = 0; i < s.size(); ++i)
        rewriteFunctionPower(s, i);
    for (int f = 0; f < s.size(); ++f)
        rewriteLogarithm(s, f);
    if (negate) {
        for (int i = 0; i < s.size(); ++i) {
            if (s.at(i) == QLatin1Char('-'))
                s.replace(i, 1, QStringLiteral("-1*"));
        }
    }
    return s;
}
