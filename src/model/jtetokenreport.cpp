// The token dump: one line per token, indented by the path of child rows
// that leads to it. A developer's tool and the oracle of the parser tests.

#include "model/jtetoken.h"

#include "foundation/jtc.h"

namespace {

// Indexed by token type value, so the order must follow JTETokenTypes entry for entry; the 60
// names cover values 0 to 59.
const char* const tokenTypeNames[] = {
    "TK_ERROR", "TK_NUMBER", "TK_POWER", "TK_FUNCTION", "TK_ARCSINCOSTAN", "TK_SQRT", "TK_ROOT",
    "TK_ROOTBASE", "TK_CODEDRAW2", "TK_SEPARATOR", "TK_UNIT", "TK_SYMBOL", "TK_SPACEDSYMBOL",
    "TK_GREEK", "TK_MODIFIER", "TK_ADD", "TK_SUBTRACT", "TK_DIVIDE", "TK_MULTIPLY", "TK_RAW",
    "TK_QUOTED", "TK_SPACE", "TK_NOSPACE", "TK_OPEN", "TK_CLOSE", "TK_OPENLOGICAL",
    "TK_CLOSELOGICAL", "TK_VARIABLE", "TK_SUBSCRIPT", "TK_ABVECTOR", "TK_EQUAL", "TK_LCVECTOR",
    "TK_BRACKETS", "TK_FRACTION", "TK_COLUMN", "TK_PARAMETER", "TK_IVRIGHT", "TK_IVLEFT",
    "TK_IVBOTH", "TK_GREATER", "TK_LESS", "TK_DEGREE", "TK_TAB", "TK_MATRIX", "TK_ABS", "TK_ARC",
    "TK_LONGDIV", "TK_PERMUTATION", "TK_COMBINATION", "TK_WHOLENUMBER", "TK_WDSYMBOL", "TK_DELTA",
    "TK_SMALLFRACTION", "TK_UNBOLDSYMBOL", "TK_EQUATIONMARKER", "TK_DOUBLESTRUCK",
    "TK_MTEXTRASYMBOL",
    // 57 and 58 have no name of their own in the dump.
    "TK_CONFUSED", "TK_CONFUSED", "TK_EQUATIONNUMBER"};

QLatin1String typeName(int type)
{
    // A value outside the table, negative or 60 and above, prints as TK_CONFUSED, the same as 57
    // and 58.
    if (type < 0 || type >= int(sizeof(tokenTypeNames) / sizeof(tokenTypeNames[0])))
        return QLatin1String("TK_CONFUSED");
    return QLatin1String(tokenTypeNames[type]);
}

QLatin1String overMark(int modifier)
{
    // Values 1 to 4 give a one-character mark appended after the text; any other value adds
    // nothing.
    switch (modifier) {
    case 1: return QLatin1String(".");
    case 2: return QLatin1String(":");
    case 3: return QLatin1String("^");
    case 4: return QLatin1String("_");
    default: return QLatin1String("");
    }
}

} // namespace

void JTETokenList::Report(QString& out, QString prefix) const
{
    Report(out, prefix, 0);
}

void JTETokenList::Report(QString& out, const QString& prefix, int depth) const
{
    // Each token gets one line that starts with the prefix, its index as formatted by JTC and " -
    // "; a null entry ends its line right there.
    for (int i = 0; i < tokens.size(); ++i) {
        out += prefix;
        out += JTC(double(i), -1);
        out += QLatin1String(" - ");
        if (tokens.at(i))
            tokens.at(i)->Report(out, prefix, depth);
        else
            out += QLatin1String("\r\n");
    }
}

void JTEToken::Report(QString& out, QString prefix) const
{
    Report(out, prefix, 0);
}

void JTEToken::Report(QString& out, const QString& prefix, int depth) const
{
    // The token's own line comes first, and the lines of its child rows follow it.
    out += typeName(type);
    out += QStringLiteral(" align = %1, adjust = %2").arg(size.align).arg(size.adjust);
    if (!text.isEmpty())
        out += QLatin1String(" \"") + text + overMark(modifier) + QLatin1Char('"');
    // A zero delta is left out, and a nonzero one is set off by blanks on both sides.
    if (delta() != 0)
        out += QLatin1Char(' ') + QString::number(delta()) + QLatin1Char(' ');
    out += QLatin1String("\r\n");
    // At the nesting limit the token's own line is still written, but its child rows are not.
    if (depth >= JTE_MAX_NESTING_DEPTH)
        return;
    const std::array<const JTETokenList*, 3> lists = childLists();
    // Empty child rows print nothing. Each level adds " n " for list n, so an item of list 2 under
    // an item of list 1 starts with " 1  2 " after the outer prefix.
    for (int n = 0; n < 3; ++n)
        if (!lists[n]->tokens.isEmpty())
            lists[n]->Report(out, prefix + QStringLiteral(" %1 ").arg(n + 1), depth + 1);
}
