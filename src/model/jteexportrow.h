#pragma once

#include "model/jtenumberedges.h"
#include "model/jtetoken.h"

#include <QString>

#include <initializer_list>

// The row walk that every export notation shares. A row is written token by
// token with the last token's output held back, because a power, a
// subscript or an evaluation bar takes the output of the token before it as
// its base: such a token reports the preceding text as consumed, and the
// held-back text then lives on only inside its output.
namespace JTEExportRow {

// Writes piece after out. A command notation parts a command word from a
// piece that would lengthen it ("\mu" before "m").
using Append = void (*)(QString& out, const QString& piece);

inline void appendPlain(QString& out, const QString& piece)
{
    out += piece;
}

struct Style {
    // Written between two numbers that stand next to each other (a
    // no-break space between them does not part them).
    QString numberJoin = QStringLiteral("*");
    // A multiplication sign writes nothing and takes nothing (MathML marks
    // multiplication by adjacency); it still parts two numbers.
    bool skipMultiply = false;
    Append append = appendPlain;
    // What a skipped multiplication sign writes where it stands between two
    // numbers that would otherwise run together (JTENumberEdges).
    QString numbersMultiply = QString();
};

// Whether a token stands between the two factors of a multiplication
// without being one: a blank, a no-break blank or another sign.
inline bool betweenFactors(const JTEToken& token)
{
    return token.type == TK_SPACE || token.type == TK_NOSPACE || token.type == TK_MULTIPLY;
}

// Tells, for the multiplication signs of a row read left to right, whether
// a sign stands between two numbers: the factor before it ends in one and
// the factor after it (past blanks and further signs) starts with one. Each
// factor is examined once, however many signs stand around it.
class NumberFactors
{
public:
    explicit NumberFactors(const JTETokenList& row) : row(row) {}

    // Every token that is not betweenFactors, in the order of the row.
    void factor(const JTEToken& token)
    {
        before = &token;
        beforeChecked = false;
    }

    bool multiplied(int signAt)
    {
        if (!before)
            return false;
        if (!beforeChecked) {
            beforeIsNumber = JTENumberEdges::endsWithNumber(*before);
            beforeChecked = true;
        }
        if (!beforeIsNumber)
            return false;
        if (afterAt <= signAt) {
            afterAt = signAt + 1;
            while (afterAt < row.Count() && betweenFactors(*row.tokens.at(afterAt)))
                ++afterAt;
            afterIsNumber = afterAt < row.Count() && JTENumberEdges::startsWithNumber(*row.tokens.at(afterAt));
        }
        return afterIsNumber;
    }

private:
    const JTETokenList& row;
    const JTEToken* before = nullptr;
    bool beforeChecked = false;
    bool beforeIsNumber = false;
    int afterAt = -1;
    bool afterIsNumber = false;
};

// The pieces one after the other, each written with the style's append.
inline QString joined(const Style& style, std::initializer_list<QString> pieces)
{
    QString out;
    for (const QString& piece : pieces)
        style.append(out, piece);
    return out;
}

// writeToken: QString (const JTEToken& token, const QString& preceding, bool& consumed).
// The prefix and suffix are written also around an empty row.
template <typename TokenWriter>
QString walk(const JTETokenList& row, const QString& prefix, const QString& suffix, const Style& style,
             TokenWriter&& writeToken)
{
    QString out = prefix;
    QString pending;
    JTETokenTypes previous = TK_ERROR;
    NumberFactors factors(row);
    for (int at = 0; at < row.Count(); ++at) {
        const JTEToken* token = row.tokens.at(at);
        if (token->type == TK_NOSPACE)
            continue;
        if (previous == TK_NUMBER && token->type == TK_NUMBER) {
            style.append(out, pending);
            style.append(out, style.numberJoin);
            pending.clear();
        }
        previous = token->type;
        if (style.skipMultiply && token->type == TK_MULTIPLY) {
            style.append(out, pending);
            pending.clear();
            if (!style.numbersMultiply.isEmpty() && factors.multiplied(at))
                style.append(out, style.numbersMultiply);
            continue;
        }
        if (!betweenFactors(*token))
            factors.factor(*token);
        bool consumed = false;
        QString current = writeToken(*token, pending, consumed);
        if (consumed) {
            style.append(out, current);
            pending.clear();
        } else {
            style.append(out, pending);
            pending = std::move(current);
        }
    }
    style.append(out, pending);
    style.append(out, suffix);
    return out;
}

} // namespace JTEExportRow
