// Over-marks, scientific notation, combination letters and the bracket pair
// after each power sign and subscript marker.

#include "foundation/jtstrings.h"
#include "model/jteparsehelpers.h"
#include "model/jtequation6.h"
#include "model/jterowsweep.h"

#include <QVector>

#include <algorithm>
#include <functional>
#include <queue>
#include <vector>

using namespace JTEParse;

namespace {

// The over-mark takes its base from the token before it, prev, or from the
// front of what the sweep has passed. Returns whether prev went into it.
bool attachModifierBase(JTEToken* mark, JTEToken* prev, JTERowSweep& swept, JTETokenFactory* factory)
{
    const JTETokenTypes next = swept.front();
    if (prev->type == TK_VARIABLE || prev->type == TK_GREEK) {
        mark->argument().RemoveAll();
        mark->argument().Add(prev);
        return true;
    }
    const bool decimalBefore = prev->type == TK_NUMBER
                               || (prev->type == TK_QUOTED && prev->text == QLatin1String("."));
    if (mark->text == QLatin1String("_") && next == TK_NUMBER && decimalBefore) {
        // The bar over the repeating digits of a decimal: "1.2_3".
        mark->argument().RemoveAll();
        mark->argument().Add(swept.takeFront());
    } else if (prev->type == TK_NUMBER) {
        // The mark covers the last digit only.
        JTEToken* digit = newToken(factory, TK_NUMBER, prev->text.right(1));
        prev->text.chop(1);
        prev->dirty = true;
        mark->argument().RemoveAll();
        mark->argument().Add(digit);
    } else if (prev->type == TK_MODIFIER) {
        mark->argument().RemoveAll();
        mark->argument().Add(newToken(factory, TK_SPACE, QStringLiteral(" ")));
    }
    return false;
}

void applyModifiers(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    if (row.Count() < 2)
        return;
    const auto descend = [&](JTETokenList& list) { applyModifiers(list, factory, depth + 1); };
    // Backwards, so of two adjacent marks the later one is treated first;
    // the token at position 0 is never a mark with a base, and is not
    // descended.
    if (std::none_of(row.tokens.cbegin(), row.tokens.cend(),
                     [](const JTEToken* token) { return token->type == TK_MODIFIER; })) {
        if (canDescend(depth))
            for (int i = row.Count() - 1; i >= 1; --i)
                forEachChildList(row.tokens.at(i), descend);
        return;
    }
    // The row is rebuilt in one sweep; a base before a mark leaves it.
    JTERowSweep swept(row.Count());
    int i = row.Count() - 1;
    for (; i >= 1; --i) {
        JTEToken* token = row.tokens.at(i);
        if (token->type == TK_MODIFIER && attachModifierBase(token, row.tokens.at(i - 1), swept, factory))
            --i;
        if (canDescend(depth))
            forEachChildList(token, descend);
        swept.push(token);
    }
    if (i == 0)
        swept.push(row.tokens.at(0));
    row.tokens = swept.row();
}

bool isCapitalE(const JTEToken* token)
{
    return token->type == TK_VARIABLE && token->text == QLatin1String("E");
}

void findScientificNotation(JTETokenList& row, JTETokenFactory* factory, int depth)
{
    if (row.Count() < 3)
        return;
    // The first and the last token are never read as the letter, nor
    // descended.
    const auto descend = [&](JTEToken* token) {
        if (canDescend(depth))
            forEachChildList(token, [&](JTETokenList& list) { findScientificNotation(list, factory, depth + 1); });
    };
    const QList<JTEToken*>& tokens = row.tokens;
    const int count = tokens.size();
    if (std::none_of(tokens.cbegin(), tokens.cend(), isCapitalE)) {
        for (int e = count - 2; e >= 1; --e)
            descend(tokens.at(e));
        return;
    }
    // Every change happens after e, so the row is rebuilt in one sweep from
    // its end: the swept part, kept reversed (its front last), is what
    // follows e, with the insertions made so far.
    std::vector<JTEToken*> swept;
    swept.reserve(count + count / 2);
    const auto sweptType = [&](int fromFront) {
        return fromFront < int(swept.size()) ? swept[swept.size() - 1 - fromFront]->type : TK_ERROR;
    };
    swept.push_back(tokens.at(count - 1));
    for (int e = count - 2; e >= 1; --e) {
        JTEToken* letter = tokens.at(e);
        const bool negative = sweptType(0) == TK_SUBTRACT && sweptType(1) == TK_NUMBER;
        if (isCapitalE(letter) && tokens.at(e - 1)->type == TK_NUMBER && (sweptType(0) == TK_NUMBER || negative)) {
            // mantissa E exponent -> mantissa * 10 ^ (exponent)
            JTEToken* close = newToken(factory, TK_CLOSE);
            JTEToken* open = newToken(factory, TK_OPEN);
            JTEToken* power = newToken(factory, TK_POWER, QStringLiteral("^"));
            JTEToken* ten = newToken(factory, TK_NUMBER, QStringLiteral("10"));
            // The exponent (a number, or a minus and a number) goes into
            // the bracket pair.
            JTEToken* lead = swept.back();
            swept.pop_back();
            JTEToken* digits = nullptr;
            if (negative) {
                digits = swept.back();
                swept.pop_back();
            }
            swept.push_back(close);
            if (digits)
                swept.push_back(digits);
            swept.insert(swept.end(), {lead, open, power, ten});
            letter->Retype(TK_MULTIPLY, QStringLiteral("*"));
        }
        descend(letter);
        swept.push_back(letter);
    }
    swept.push_back(tokens.at(0));
    row.tokens = QList<JTEToken*>(swept.crbegin(), swept.crend());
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

// The number of tokens from a position on that a script run could hold
// (numbers, units, Greek letters, variables and power signs), asked for
// positions that only grow: each run is walked once.
class ScriptStretches
{
public:
    explicit ScriptStretches(const JTETokenList& row) : row(row) {}

    int from(int p)
    {
        if (p < runStart || p >= runEnd) {
            runStart = p;
            runEnd = p;
            while (runEnd < row.Count() && inRun(row.TokenAt(runEnd)))
                ++runEnd;
        }
        return runEnd - p;
    }

private:
    static bool inRun(JTETokenTypes type) { return isOperandToken(type) || type == TK_POWER; }

    const JTETokenList& row;
    int runStart = 0;
    int runEnd = 0;
};

bool isScriptMarker(const JTEToken* token)
{
    return token->type == TK_POWER || token->type == TK_SUBSCRIPT;
}

// The partner of each opening bracket that follows a script marker in the
// row, by the opening bracket's position (-1 when it has none, and for
// every other position).
QVector<int> scriptGroupPartners(const JTETokenList& row)
{
    QVector<int> partner(row.Count(), -1);
    QVector<int> open;
    for (int p = 0; p < row.Count(); ++p) {
        const JTETokenTypes type = row.TokenAt(p);
        if (type == TK_OPEN) {
            open.append(p);
        } else if (type == TK_CLOSE && !open.isEmpty()) {
            const int opening = open.takeLast();
            if (opening > 0 && isScriptMarker(row.tokens.at(opening - 1)))
                partner[opening] = p;
        }
    }
    return partner;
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

// Each power sign or subscript marker gets its script in a bracket pair.
// The row is rebuilt in one sweep: a blank closing bracket that belongs
// further on waits, counted at the position it goes before, until the
// sweep gets there. The closing brackets that wait never stand inside a
// script run or a bracket group that a later marker reads, so the runs and
// the partners of the brackets can be read from the row as it was.
void JTEquation6::FixPowerAndSubBrackets()
{
    const int count = root.Count();
    const int markers = int(std::count_if(root.tokens.cbegin(), root.tokens.cend(), isScriptMarker));
    if (markers == 0)
        return;
    ScriptStretches stretch(root);
    const QVector<int> partner = scriptGroupPartners(root);
    // The positions that blank closing brackets wait for, the nearest on
    // top, one entry for each bracket.
    std::priority_queue<int, std::vector<int>, std::greater<int>> waiting;
    const auto waitsAt = [&waiting](int pos) { return !waiting.empty() && waiting.top() == pos; };
    // Each marker adds at most an opening and a closing bracket.
    QList<JTEToken*> result;
    result.reserve(count + 2 * markers);
    const auto addBlank = [&](JTETokenTypes type) { result.append(newToken(&factory, type)); };
    for (int i = 0; i < count; ++i) {
        for (; waitsAt(i); waiting.pop())
            addBlank(TK_CLOSE);
        JTEToken* token = root.tokens.at(i);
        result.append(token);
        // A marker in the last position is left alone.
        const bool last = i == count - 1 && waiting.empty();
        if (!isScriptMarker(token) || last)
            continue;
        if (!waitsAt(i + 1) && root.TokenAt(i + 1) == TK_OPEN) {
            const int close = partner.at(i + 1);
            if (groupShowsBars(root, i + 1, close)) {
                // "x^|y|": the bars stay inside the script's own group.
                addBlank(TK_OPEN);
                if (close >= 0)
                    waiting.push(close + 1);
                continue;
            }
            blankBracket(root.tokens.at(i + 1));
            if (close >= 0)
                blankBracket(root.tokens.at(close));
        } else {
            // A waiting closing bracket right after the marker gives an
            // empty run.
            addBlank(TK_OPEN);
            if (!waitsAt(i + 1) && isOperandToken(root.TokenAt(i + 1)))
                waiting.push(i + 1 + stretch.from(i + 1));
            else
                addBlank(TK_CLOSE);
        }
    }
    for (; !waiting.empty(); waiting.pop())
        addBlank(TK_CLOSE);
    root.tokens = result;
}
