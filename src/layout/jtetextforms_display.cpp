// The display text of a token tree: linear equation text written to be read
// or parsed again. Invisible grouping brackets are left out, exponents and
// square roots carry their own brackets, numbers take the locale's decimal
// point and the bar brackets keep their keyword forms.

#include "foundation/jtlocaleinfo.h"
#include "layout/jtetextformkinds.h"
#include "model/jtequation6.h"
#include "model/jtetoken.h"

namespace {

// Holds the two options and a locale read when it is built; each GetDisplayString makes a fresh
// one, so the decimal point and list separator follow the locale at the time of the call.
class DisplayWriter
{
public:
    DisplayWriter(bool useText, bool dropMultiply) : useText(useText), dropMultiply(dropMultiply) {}

    QString row(const JTETokenList& row, int depth) const
    {
        QString out;
        // Rows nested deeper than JTE_MAX_NESTING_DEPTH write nothing, which bounds the recursion
        // through child().
        if (depth > JTE_MAX_NESTING_DEPTH)
            return out;
        // Starting from TK_ERROR means the first token never gets a "*" before it.
        JTETokenTypes previous = TK_ERROR;
        for (const JTEToken* token : row.tokens) {
            if (token->type == TK_NOSPACE)
                continue;
            // Two number tokens side by side are parted by "*", so "2" then "3" gives "2*3"; a
            // skipped TK_NOSPACE between them leaves previous unchanged, so they still get it.
            if (previous == TK_NUMBER && token->type == TK_NUMBER)
                out += QLatin1Char('*');
            // A dropped multiplication still becomes previous, so it still keeps two numbers from
            // being joined by "*".
            if (!(token->type == TK_MULTIPLY && dropMultiply))
                out += this->token(*token, depth);
            previous = token->type;
        }
        return out;
    }

    QString token(const JTEToken& t, int depth) const
    {
        // Each child row is written one level deeper, so the depth cap applies along any chain of
        // nested groups.
        auto child = [&](const JTETokenList& list) { return row(list, depth + 1); };
        switch (t.type) {
        case TK_NUMBER:
            // With a locale decimal comma, "2.5" is written "2,5".
            return QString(t.text).replace(QLatin1Char('.'), locale.decimalPoint);
        case TK_GREEK:
            // Only the texts "p" and "q" are renamed; any other Greek text is written as stored.
            if (t.text == QLatin1String("p"))
                return QStringLiteral("pi");
            if (t.text == QLatin1String("q"))
                return QStringLiteral("th");
            return t.text;
        case TK_POWER:
            return QLatin1String("^(") + child(t.exponent()) + QLatin1Char(')');
        case TK_SQRT:
            return QLatin1String("sqrt(") + child(t.radicand()) + QLatin1Char(')');
        // The limits go in brackets after the name, parted by the locale separator and followed by
        // a blank, then the body comes; a "lim" writes its lower limit only.
        case TK_CODEDRAW2: {
            QString out = t.text;
            if (!t.lowerLimit().IsEmpty()) {
                out += QLatin1Char('(') + child(t.lowerLimit());
                if (!t.upperLimit().IsEmpty() && t.text != QLatin1String("lim"))
                    out += locale.listSeparator + child(t.upperLimit());
                out += QLatin1String(") ");
            }
            if (!t.body().IsEmpty())
                out += child(t.body());
            return out;
        }
        case TK_QUOTED:
        case TK_LITERAL:
            return JTETextForms::quoted(t.text);
        case TK_SPACE:
            return QStringLiteral(" ");
        case TK_OPEN:
            return QStringLiteral("(");
        case TK_CLOSE:
            return QStringLiteral(")");
        case TK_BRACKETS:
            return brackets(t.text, child(t.contents()));
        case TK_FRACTION:
        case TK_SMALLFRACTION:
            // An empty numerator drops the whole fraction, denominator included; otherwise "1"
            // over "2" gives "(1)/(2)".
            if (t.numerator().IsEmpty())
                return QString();
            return QLatin1Char('(') + child(t.numerator()) + QLatin1String(")/(") + child(t.denominator())
                   + QLatin1Char(')');
        case TK_ERROR:
        case TK_NOSPACE:
        case TK_OPENLOGICAL:
        case TK_CLOSELOGICAL:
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
        // The shared kinds take the locale's list separator between permutation and combination
        // operands.
        return JTETextForms::sharedForm(t, useText, locale.listSeparator, child);
    }

private:
    // A bracket group by its "opening,closing" text: bars in their keyword
    // forms, the invisible pair as its contents alone.
    static QString brackets(const QString& kinds, const QString& contents)
    {
        // Both bar spellings give the "|[...]|" keyword form, and "[|,|]" gives "[|...|]".
        if (kinds == QLatin1String("|,|") || kinds == QLatin1String("|[,]|"))
            return QLatin1String("|[") + contents + QLatin1String("]|");
        if (kinds == QLatin1String("[|,|]"))
            return QLatin1String("[|") + contents + QLatin1String("|]");
        if (kinds == QLatin1String(","))
            return contents;
        // Otherwise the first and last characters of the kinds text enclose the contents, so "(,)"
        // around "x" gives "(x)".
        return kinds.left(1) + contents + kinds.right(1);
    }

    bool useText;
    bool dropMultiply;
    JTLocaleInfo locale;
};

} // namespace

QString JTEToken::GetDisplayString(bool useText, bool dropMultiply) const
{
    return DisplayWriter(useText, dropMultiply).token(*this, 0);
}

QString JTETokenList::GetDisplayString(bool useText, bool dropMultiply) const
{
    return DisplayWriter(useText, dropMultiply).row(*this, 0);
}

QString JTEquation6::GetDisplayString(bool useText, bool dropMultiply) const
{
    QString out = root.GetDisplayString(useText, dropMultiply);
    // With AlwaysMakeSubscripts every backslash is removed from the finished text, including the
    // one sharedForm writes before each subscript.
    if (options->AlwaysMakeSubscripts)
        out.remove(QLatin1Char('\\'));
    return out;
}
