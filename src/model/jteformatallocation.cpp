// Format allocation: after a formatted parse every token learns the span of
// the source text that its characters came from. Token texts are found in
// T, the source text rewritten the way the parse read it, claiming the
// characters left to right.

#include "model/jtetoken.h"

namespace {

// The span that position x of T falls in; the number of spans beyond them.
int spanOf(int x, const QList<QString>& spans)
{
    for (int i = 0; i < spans.size(); ++i) {
        if (x < spans.at(i).size())
            return i;
        x -= spans.at(i).size();
    }
    return spans.size();
}

// Finds s in T at a position whose first character is still unclaimed,
// claims its characters and returns the position, or -1.
int claim(const QString& s, const QString& T, QBitArray& used)
{
    int pos = T.indexOf(s);
    while (pos >= 0 && pos < used.size() && used.testBit(pos))
        pos = T.indexOf(s, pos + 1);
    if (pos < 0)
        return -1;
    for (int i = pos; i < qMin(pos + s.size(), used.size()); ++i)
        used.setBit(i);
    return pos;
}

} // namespace

void JTEToken::_allocateFormatHelper(QString& T, QBitArray& used, QList<QString>& S, int& last)
{
    QString s = text;
    if (type == TK_QUOTED)
        s.remove(QLatin1Char('"'));
    if (s.isEmpty() || s == QLatin1String(",") || s == QLatin1String("(,)")) {
        formatIndex = last;
    } else {
        // A token a pass made from other characters (the "*" and "10" of
        // scientific notation) takes the format of the token before it.
        const int pos = claim(s, T, used);
        formatIndex = pos >= 0 ? spanOf(pos, S) : last;
    }
    last = formatIndex;
}

void JTEToken::_allocateFormatHelperBrackets(bool opening, QString& T, QBitArray& used,
                                             QList<QString>& S, int& last)
{
    if (text.isEmpty() || text == QLatin1String(",")) {
        formatIndex = last;
    } else {
        const QString bracket = opening ? text.left(1) : text.right(1);
        const int pos = claim(bracket, T, used);
        if (pos >= 0)
            formatIndex = spanOf(pos, S);
    }
    last = formatIndex;
}

void JTEToken::allocateFormats(QString& T, QBitArray& used, QList<QString>& S, int& last)
{
    allocateFormats(T, used, S, last, 0);
}

void JTEToken::allocateFormats(QString& T, QBitArray& used, QList<QString>& S, int& last, int depth)
{
    // Visited in the order the construct is written in the linear text.
    const int below = depth + 1;
    switch (type) {
    case TK_BRACKETS:
        _allocateFormatHelperBrackets(true, T, used, S, last);
        list1.allocateFormats(T, used, S, last, below);
        _allocateFormatHelperBrackets(false, T, used, S, last);
        break;
    case TK_FRACTION:
        list1.allocateFormats(T, used, S, last, below);
        _allocateFormatHelper(T, used, S, last);
        list2.allocateFormats(T, used, S, last, below);
        break;
    default:
        _allocateFormatHelper(T, used, S, last);
        list1.allocateFormats(T, used, S, last, below);
        list2.allocateFormats(T, used, S, last, below);
        list3.allocateFormats(T, used, S, last, below);
        break;
    }
}

void JTETokenList::allocateFormats(QString& T, QBitArray& used, QList<QString>& S, int& last)
{
    allocateFormats(T, used, S, last, 0);
}

void JTETokenList::allocateFormats(QString& T, QBitArray& used, QList<QString>& S, int& last,
                                   int depth)
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return;
    for (JTEToken* token : tokens)
        if (token)
            token->allocateFormats(T, used, S, last, depth);
}
