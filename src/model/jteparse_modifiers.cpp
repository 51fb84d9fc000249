// Over-marks, scientific notation, combination letters and the bracket pair
// after each power sign and subscript marker.

#include "foundation/jtstrings.h"
#include "model/jteparsehelpers.h"
#include "model/jtequation6.h"

using namespace JTEParse;

namespace {

// The over-mark at i takes its base; returns the position it ends up at.
int attachModifierBase(JTETokenList& row, int i, JTETokenFactory* factory)
{
    JTEToken* mark = row.tokens.at(i);
    if (mark->type != TK_MODIFIER)
        return i;
    JTEToken* prev = row.tokens.at(i - 1);
    const JTETokenTypes next = row.TokenAt(i + 1);

    if (prev->type == TK_VARIABLE || prev->type == TK_GREEK) {
        mark->list1.RemoveAll();
        mark->list1.Add(prev);
        row.RemoveAt(i - 1);
        return i - 1;
    }
    const bool decimalBefore = prev->type == TK_NUMBER
                               || (prev->type == TK_QUOTED && prev->text == QLatin1String("."));
    if (mark->text == QLatin1String("_") && next == TK_NUMBER && decimalBefore) {
        // The bar over the repeating digits of a decimal: "1.2_3".
        mark->list1.RemoveAll();
        mark->list1.Add(row.tokens.at(i + 1));
        row.RemoveAt(i + 1);
    } else if (prev->type == TK_NUMBER) {
        // The mark covers the last digit only.
        JTEToken* digit = newToken(factory, TK_NUMBER, prev->text.right(1));
        prev->text.chop(1);
        prev->dirty = true;
        mark->list1.RemoveAll();
        mark->list1.Add(digit);
    } else if (prev->type == TK_MODIFIER) {
        mark->list1.RemoveAll();
        mark->list1.Add(newToken(factory, TK_SPACE, QStringLiteral(" ")));
    }
    return i;
}

void applyModifiers(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    if (row.Count() < 2)
        return;
    // Backwards, so of two adjacent marks the later one is treated first;
    // the token at position 0 is never a mark with a base.
    for (int i = row.Count() - 1; i >= 1; --i) {
        i = attachModifierBase(row, i, factory);
        if (canDescend(depth))
            forEachChildList(row.tokens.at(i),
                             [&](JTETokenList& list) { applyModifiers(list, factory, depth + 1); });
    }
}

bool isCapitalE(const JTEToken* token)
{
    return token->type == TK_VARIABLE && token->text == QLatin1String("E");
}

void findScientificNotation(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    if (row.Count() < 3)
        return;
    // Every change happens after e, so the positions before it stay put.
    for (int e = row.Count() - 2; e >= 1; --e) {
        JTEToken* letter = row.tokens.at(e);
        const bool negative = row.TokenAt(e + 1) == TK_SUBTRACT && row.TokenAt(e + 2) == TK_NUMBER;
        if (isCapitalE(letter) && row.TokenAt(e - 1) == TK_NUMBER
            && (row.TokenAt(e + 1) == TK_NUMBER || negative)) {
            // mantissa E exponent -> mantissa * 10 ^ (exponent)
            row.InsertCopyAt(qMin(e + (negative ? 3 : 2), row.Count()), TK_CLOSE, factory);
            row.InsertCopyAt(e + 1, TK_OPEN, factory);
            row.InsertCopyAt(e + 1, TK_POWER, factory);
            row.InsertAt(e + 1, newToken(factory, TK_NUMBER, QStringLiteral("10")));
            letter->Retype(TK_MULTIPLY, QStringLiteral("*"));
        }
        if (canDescend(depth))
            forEachChildList(row.tokens.at(e),
                             [&](JTETokenList& list) { findScientificNotation(list, factory, depth + 1); });
    }
}

bool isLowerCaseVariable(JTETokenTypes type, const QString& text)
{
    return type == TK_VARIABLE && isLowerCase(text);
}

bool canFollowCombPerm(const JTEToken* token)
{
    return token->type == TK_NUMBER || token->type == TK_OPEN || isLowerCaseVariable(token->type, token->text);
}

bool canPrecedeCombPerm(const JTEToken* token)
{
    return token->type == TK_NUMBER || token->type == TK_CLOSE || isLowerCaseVariable(token->type, token->text);
}

void findCombPerm(JTETokenList& row, int depth)
{
    if (row.Count() < 3)
        return;
    for (int i = row.Count() - 2; i >= 1; --i) {
        JTEToken* letter = row.tokens.at(i);
        const bool isC = letter->text == QLatin1String("C");
        const bool isP = letter->text == QLatin1String("P");
        if (letter->type == TK_VARIABLE && (isC || isP) && canFollowCombPerm(row.tokens.at(i + 1))
            && canPrecedeCombPerm(row.tokens.at(i - 1)))
            letter->Retype(isC ? TK_COMBINATION : TK_PERMUTATION, letter->text);
        if (canDescend(depth))
            forEachChildList(letter, [&](JTETokenList& list) { findCombPerm(list, depth + 1); });
    }
}

// The length of the run that a power sign or subscript marker at i takes as
// its script when no bracket follows it.
int scriptRunLength(const JTETokenList& row, int i)
{
    int length = 0;
    for (int p = i + 1; p < row.Count(); ++p, ++length) {
        const JTETokenTypes type = row.TokenAt(p);
        if (!isOperandToken(type) && !(length > 0 && type == TK_POWER))
            break;
    }
    return length;
}

} // namespace

void JTETokenList::ApplyModifiers(JTETokenFactory* factory)
{
    if (factory)
        applyModifiers(*this, factory, 0);
}

void JTETokenList::FindScientificNotation(JTETokenFactory* factory)
{
    if (factory)
        findScientificNotation(*this, factory, 0);
}

void JTETokenList::FindCombPerm()
{
    findCombPerm(*this, 0);
}

void JTEquation6::FixPowerAndSubBrackets()
{
    // A marker in the last position is left alone.
    for (int i = 0; i < root.Count() - 1; ++i) {
        const JTETokenTypes type = root.TokenAt(i);
        if (type != TK_POWER && type != TK_SUBSCRIPT)
            continue;
        if (root.TokenAt(i + 1) == TK_OPEN) {
            const int close = root.FindClosingBracket(i + 1);
            if (groupShowsBars(root, i + 1, close)) {
                // "x^|y|": the bars stay inside the script's own group.
                root.InsertCopyAt(i + 1, TK_OPEN, &factory);
                if (close >= 0)
                    root.InsertCopyAt(close + 2, TK_CLOSE, &factory);
                continue;
            }
            blankBracket(root.tokens.at(i + 1));
            if (close >= 0)
                blankBracket(root.tokens.at(close));
        } else {
            const int run = scriptRunLength(root, i);
            root.InsertCopyAt(i + 1, TK_OPEN, &factory);
            root.InsertCopyAt(i + run + 2, TK_CLOSE, &factory);
        }
    }
}
