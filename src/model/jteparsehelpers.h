#pragma once

#include "model/jtetoken.h"
#include "model/jtetokenfactory.h"

// Row edits shared by the structure passes of the parser: they move runs of
// tokens between rows, find operand groups and blank brackets.
namespace JTEParse {

// Whether a recursive pass may still descend one level below `depth`.
inline bool canDescend(int depth)
{
    return depth < JTE_MAX_NESTING_DEPTH;
}

inline bool isSpaceToken(JTETokenTypes type)
{
    return type == TK_SPACE || type == TK_NOSPACE;
}

// Numbers, units, Greek letters and variables: the tokens that make up a
// plain operand.
inline bool isOperandToken(JTETokenTypes type)
{
    return type == TK_NUMBER || type == TK_UNIT || type == TK_GREEK || type == TK_VARIABLE;
}

// A bracket with an empty text is drawn as nothing.
inline void blankBracket(JTEToken* token)
{
    token->text.clear();
    token->dirty = true;
}

// Bars ("|", "[|", "|[" and their closing forms) say something about their
// contents (an absolute value, an integer part); round, square and curly
// brackets only group. A pass that takes a bracket group as an operand or
// argument hides the grouping brackets alone.
inline bool isBarText(const QString& text)
{
    return text.contains(QLatin1Char('|'));
}

// Whether the group that opens at `open` and closes at `close` (-1 when it
// is left open) shows bars, which stay when the group becomes an operand.
template <typename Row>
bool groupShowsBars(const Row& row, int open, int close)
{
    return isBarText(row.InfoAt(open)) || (close >= 0 && isBarText(row.InfoAt(close)));
}

// Whether the operator word takes its limits as arguments parted by
// commas: "int(0,1)", "sum(k=1,n)", "lim(x->0,y->0)".
bool takesArguments(const QString& word);

// A fresh token of the factory with the given kind and text.
JTEToken* newToken(JTETokenFactory* factory, JTETokenTypes type, const QString& text = QString());

// Appends the tokens from..to (inclusive) of row to dest and removes them
// from row. An empty range (to < from) moves nothing.
void moveRange(JTETokenList& row, int from, int to, JTETokenList& dest);

// Replaces the tokens from..to (inclusive) of row by the one token.
void replaceRange(JTETokenList& row, int from, int to, JTEToken* token);

// The last position of the argument group that starts at p: the matching
// closing bracket of an opening bracket (the row's last position when it has
// none), p itself for any other token, and p - 1 (an empty group) when p is
// past the end of the row.
int argumentGroupEnd(const JTETokenList& row, int p);

// The first position of the bracket group that ends with the closing
// bracket at q, or -1 when q holds no closing bracket with a partner.
int leftGroupStart(const JTETokenList& row, int q);

// The function words, inverse functions, square roots and arcs: the tokens
// that may take an argument.
inline bool isFunctionLike(JTETokenTypes type)
{
    return type == TK_FUNCTION || type == TK_ARCSINCOSTAN || type == TK_SQRT || type == TK_ARC;
}

// Where the function word, inverse function, square root or arc at a
// position finds its argument, as AddFunctionAndSqrtLogicalBrackets brackets
// it. A number written right after a function word is its power still to be
// written out ("sin2 x", "log2 x"), so that passes before AddImpliedPowers
// see the same argument.
struct FunctionArgument {
    enum Form {
        None,      // no argument: the token takes none, or a power without its group
        Plain,     // a run of argument tokens after the word and its spaces
        Bracketed, // the user's bracket group right after the word and its spaces
        Powered,   // a function word with a power or subscript and an argument after it
    };
    Form form = None;
    // Plain: the first argument token; Powered: the position after the
    // exponent group.
    int start = 0;
    // The position after the argument: after its closing bracket, or the
    // row's size when a bracket is left open.
    int end = 0;
    // Bracketed: the bracket has a partner. Powered: the argument is a
    // bracket group.
    bool closed = false;
    bool bracketed = false;
};
// Row is a JTETokenList or a JTERowTree, here and in midfixOperandEnd.
template <typename Row>
FunctionArgument functionArgument(const Row& row, int i);

// The position after the right operand of a root, long division,
// combination or permutation word at o, as AddMidfixLogicalBrackets takes
// it: a bracket group (to the row's end when it is left open), or the run of
// numbers, units, Greek letters and variables after the word.
template <typename Row>
int midfixOperandEnd(const Row& row, int o);

// Runs pass on each non-empty child list of token (1, 2, then 3). Every
// walk over the tree asks this of each token, most of which have none.
template <typename Pass>
void forEachChildList(JTEToken* token, Pass pass)
{
    if (!token->list1.IsEmpty())
        pass(token->list1);
    if (!token->list2.IsEmpty())
        pass(token->list2);
    JTETokenList* third = token->existingList3();
    if (third && !third->IsEmpty())
        pass(*third);
}

// Runs pass on the child lists of every token of row, a row at `depth`,
// unless the rows below are too deep.
template <typename Pass>
void forEachChildListOfRow(const JTETokenList& row, int depth, Pass pass)
{
    if (canDescend(depth))
        for (JTEToken* token : row.tokens)
            forEachChildList(token, pass);
}

} // namespace JTEParse
