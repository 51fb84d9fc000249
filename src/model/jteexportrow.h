#pragma once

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
    Append append = appendPlain;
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
    for (const JTEToken* token : row.tokens) {
        if (token->type == TK_NOSPACE)
            continue;
        if (previous == TK_NUMBER && token->type == TK_NUMBER) {
            style.append(out, pending);
            style.append(out, style.numberJoin);
            pending.clear();
        }
        previous = token->type;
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
