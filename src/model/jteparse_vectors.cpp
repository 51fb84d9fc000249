// Automatic vectors: a pair of capitals such as AB, and lower-case letters
// in vector equations such as v = 3i + 2j.

#include "model/jteparsehelpers.h"
#include "model/jtequation6.h"

#include <cstring>

using namespace JTEParse;

namespace {

bool isSingleLetterVariable(const JTEToken* token, char from, char to)
{
    if (!token || token->type != TK_VARIABLE || token->text.size() != 1)
        return false;
    const QChar letter = token->text.at(0);
    return letter >= QLatin1Char(from) && letter <= QLatin1Char(to);
}

bool isCapital(const JTEToken* token)
{
    return isSingleLetterVariable(token, 'A', 'Z');
}

bool isLowerCaseLetter(const JTEToken* token)
{
    return isSingleLetterVariable(token, 'a', 'z');
}

// Whether text is one of the single letters: it is read for every variable
// of a row, so no string is compared.
bool isOneOf(const QString& text, const char* letters)
{
    if (text.size() != 1)
        return false;
    const ushort letter = text.at(0).unicode();
    return letter > 0 && letter < 128 && std::strchr(letters, char(letter)) != nullptr;
}

bool isUnitVectorLetter(const QString& text)
{
    return isOneOf(text, "ijk");
}

bool isCoordinateLetter(const QString& text)
{
    return isOneOf(text, "xyzZ");
}

void makeLowerCaseVectors(JTETokenList& row)
{
    for (JTEToken* token : row.tokens)
        if (isLowerCaseLetter(token))
            token->Retype(TK_LCVECTOR, token->text);
}

// A row is a vector equation when it uses i, j or k, never x, y, z or Z,
// and after its first equals sign no letters but i, j and k. Child lists
// decide for themselves.
void guessLowerCaseVectors(JTETokenList& row, int depth)
{
    bool equalsSeen = false;
    bool unitVectorSeen = false;
    bool disqualified = false;
    for (JTEToken* token : row.tokens) {
        if (token->type == TK_EQUAL)
            equalsSeen = true;
        if (token->type == TK_VARIABLE) {
            const bool unitVector = isUnitVectorLetter(token->text);
            if (isCoordinateLetter(token->text) || (equalsSeen && !unitVector))
                disqualified = true;
            unitVectorSeen = unitVectorSeen || unitVector;
        }
        if (canDescend(depth))
            forEachChildList(token, [&](JTETokenList& list) { guessLowerCaseVectors(list, depth + 1); });
    }
    if (unitVectorSeen && !disqualified)
        makeLowerCaseVectors(row);
}

void selectLowerCaseVectors(JTETokenList& row, const JTEOptions& options, int depth)
{
    for (JTEToken* token : row.tokens) {
        if (isLowerCaseLetter(token) && options.*LetterFlags[token->text.at(0).unicode() - 'a'])
            token->Retype(TK_LCVECTOR, token->text);
        if (canDescend(depth))
            forEachChildList(token,
                             [&](JTETokenList& list) { selectLowerCaseVectors(list, options, depth + 1); });
    }
}

} // namespace

void JTEquation6::FindABVectors()
{
    // The row is compacted in one pass: the second letter of a pair leaves
    // it, and the pair, no longer a capital, is the token before the next.
    QList<JTEToken*>& tokens = root.tokens;
    const int count = tokens.size();
    const auto at = [&](int p) { return p < count ? tokens.at(p) : nullptr; };
    int kept = 0;
    for (int p = 0; p < count; ++p) {
        JTEToken* first = tokens.at(p);
        const JTEToken* before = kept > 0 ? tokens.at(kept - 1) : nullptr;
        const JTEToken* second = at(p + 1);
        // Exactly two capitals side by side: "ABC" stays three letters.
        const bool pair = isCapital(first) && isCapital(second) && !isCapital(at(p + 2)) && !isCapital(before);
        if (pair)
            first->Retype(TK_ABVECTOR, first->text + second->text);
        if (kept != p)
            tokens[kept] = first;
        ++kept;
        if (pair)
            ++p;
    }
    tokens.erase(tokens.begin() + kept, tokens.end());
}

void JTETokenList::FindLowerCaseVectors(JTEOptions& options)
{
    if (options.LowerCase == 1)
        guessLowerCaseVectors(*this, 0);
    else if (options.LowerCase == 2)
        selectLowerCaseVectors(*this, options, 0);
}
