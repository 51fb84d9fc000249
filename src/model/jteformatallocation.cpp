// Format allocation: after a formatted parse every token learns the span of
// the source text that its characters came from. Token texts are found in
// the source text rewritten the way the parse read it, claiming the
// characters left to right.

#include "model/jteformatclaims.h"
#include "model/jtetoken.h"

void JTEToken::_allocateFormatHelper(JTEFormatClaims& claims, int& last)
{
    QString s = text;
    if (type == TK_QUOTED)
        s.remove(QLatin1Char('"'));
    if (s.isEmpty() || s == QLatin1String(",") || s == QLatin1String("(,)")) {
        formatIndex = last;
    } else {
        // A token a pass made from other characters (the "*" and "10" of
        // scientific notation) takes the format of the token before it.
        const int span = claims.claim(s);
        formatIndex = span >= 0 ? span : last;
    }
    last = formatIndex;
}

void JTEToken::_allocateFormatHelperBrackets(bool opening, JTEFormatClaims& claims, int& last)
{
    if (text.isEmpty() || text == QLatin1String(",")) {
        formatIndex = last;
    } else {
        const QString bracket = opening ? text.left(1) : text.right(1);
        const int span = claims.claim(bracket);
        if (span >= 0)
            formatIndex = span;
    }
    last = formatIndex;
}

void JTEToken::allocateFormats(JTEFormatClaims& claims, int& last)
{
    allocateFormats(claims, last, 0);
}

void JTEToken::allocateFormats(JTEFormatClaims& claims, int& last, int depth)
{
    // Visited in the order the construct is written in the linear text.
    const int below = depth + 1;
    switch (type) {
    case TK_BRACKETS:
        _allocateFormatHelperBrackets(true, claims, last);
        contents().allocateFormats(claims, last, below);
        _allocateFormatHelperBrackets(false, claims, last);
        break;
    case TK_FRACTION:
        numerator().allocateFormats(claims, last, below);
        _allocateFormatHelper(claims, last);
        denominator().allocateFormats(claims, last, below);
        break;
    case TK_ERROR:
    case TK_NUMBER:
    case TK_POWER:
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
        _allocateFormatHelper(claims, last);
        list1.allocateFormats(claims, last, below);
        list2.allocateFormats(claims, last, below);
        if (JTETokenList* third = existingList3())
            third->allocateFormats(claims, last, below);
        break;
    }
}

void JTETokenList::allocateFormats(JTEFormatClaims& claims, int& last)
{
    allocateFormats(claims, last, 0);
}

void JTETokenList::allocateFormats(JTEFormatClaims& claims, int& last,
                                   int depth)
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return;
    // Read without detaching: an empty row stays without storage of its own.
    for (JTEToken* token : qAsConst(tokens))
        if (token)
            token->allocateFormats(claims, last, depth);
}
