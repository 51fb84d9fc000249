// Mixed numerals and the fraction and power level of every token, from
// which the layout scales each token's font.

#include "foundation/jtc.h"
#include "model/jteparsehelpers.h"
#include "options/jteoptions.h"

#include <cmath>

using namespace JTEParse;

namespace {

void findMixedNumerals(JTETokenList& row, bool alternate, int depth)
{
    if (row.Count() < 3)
        return;
    for (int v = row.Count() - 3; v >= 0; --v) {
        JTEToken* whole = row.tokens.at(v);
        if (JTEToken* fraction = row.MixedNumeralFraction(v)) {
            if (alternate)
                whole->Retype(TK_WHOLENUMBER, whole->text);
            else
                fraction->ChangeToken(TK_FRACTION, TK_SMALLFRACTION);
            // Nothing is drawn between the whole number and the fraction.
            row.tokens.at(v + 1)->Retype(TK_ERROR, QString());
        }
        if (canDescend(depth))
            forEachChildList(whole, [&](JTETokenList& list) { findMixedNumerals(list, alternate, depth + 1); });
    }
}

// The power levels of a token's three child lists, relative to its own;
// a negative value leaves the list unvisited.
struct ChildLevels {
    double list1;
    double list2;
    double list3;
};

ChildLevels childPowerLevels(const JTEToken* token)
{
    switch (token->type) {
    case TK_POWER:
    case TK_COMBINATION:
    case TK_PERMUTATION:
        return {1, 1, -1};
    case TK_SUBSCRIPT:
        return {1.5, 1.5, -1};
    case TK_ROOT:
    case TK_BRACKETS:
        return {0, 1, -1};
    case TK_CODEDRAW2:
        if (token->text == QLatin1String("@"))
            return {1.25, 1, 0};
        if (token->text == QLatin1String("box") || token->text == QLatin1String("so"))
            return {0, 1, 0};
        return {1, 1, 0};
    case TK_ERROR:
    case TK_NUMBER:
    case TK_FUNCTION:
    case TK_ARCSINCOSTAN:
    case TK_SQRT:
    case TK_ROOTBASE:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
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
    case TK_VARIABLE:
    case TK_ABVECTOR:
    case TK_EQUAL:
    case TK_LCVECTOR:
    case TK_FRACTION:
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
    return {0, 0, -1};
}

// Sets the fraction level and the script level of the token and of those
// below it; a negative level is not set, and not set below. Only the small
// fraction of a mixed numeral shrinks what it holds, and a code-draw body
// keeps the fraction level it was made with.
void setLevels(JTEToken* token, int fractionLevel, double powerLevel, int depth)
{
    if (fractionLevel >= 0)
        token->fractionLevel = qint16(fractionLevel);
    if (powerLevel >= 0)
        token->powerLevel = float(powerLevel);
    // Most tokens have no child rows.
    const JTETokenList* third = token->existingList3();
    if (!canDescend(depth) || (token->list1.IsEmpty() && token->list2.IsEmpty() && !third))
        return;
    const int childFraction = fractionLevel >= 0 && token->type == TK_SMALLFRACTION ? fractionLevel + 1 : fractionLevel;
    const ChildLevels offsets = powerLevel >= 0 ? childPowerLevels(token) : ChildLevels{-1, -1, -1};
    const auto childPower = [powerLevel](double offset) { return offset >= 0 ? powerLevel + offset : -1.0; };
    const struct {
        const JTETokenList* list;
        int fraction;
        double power;
    } lists[] = {{&token->list1, childFraction, childPower(offsets.list1)},
                 {&token->list2, childFraction, childPower(offsets.list2)},
                 {third, -1, childPower(offsets.list3)}};
    for (const auto& list : lists)
        if (list.list && (list.fraction >= 0 || list.power >= 0))
            for (JTEToken* child : list.list->tokens)
                setLevels(child, list.fraction, list.power, depth + 1);
}

} // namespace

JTEToken* JTETokenList::MixedNumeralFraction(int v) const
{
    if (v < 0 || v + 2 >= Count())
        return nullptr;
    const JTEToken* whole = tokens.at(v);
    // The third token is the fraction itself, or the bracket group that the
    // fraction passes leave around it.
    JTEToken* fraction = tokens.at(v + 2);
    if (fraction->type == TK_BRACKETS && fraction->contents().TokenAt(0) == TK_FRACTION)
        fraction = fraction->contents().GetAt(0);
    if (whole->type != TK_NUMBER || !isSpaceToken(TokenAt(v + 1)) || fraction->type != TK_FRACTION)
        return nullptr;
    const double value = JTC(whole->text, true);
    const bool isWhole = std::isfinite(value) && value - std::floor(value) <= 1e-8;
    return isWhole && fraction->numerator().Numeric() && fraction->denominator().Numeric() ? fraction : nullptr;
}

void JTETokenList::FindMixedNumerals(JTEOptions& options)
{
    findMixedNumerals(*this, options.MixedNumeralsAlternate, 0);
}

void JTETokenList::SetLevels()
{
    for (JTEToken* token : tokens)
        setLevels(token, 0, 0.0, 0);
}
