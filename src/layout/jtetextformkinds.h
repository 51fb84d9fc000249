#pragma once

#include <QChar>
#include <QString>

#include <functional>

class JTEToken;
class JTETokenList;

// The part of the linear text forms that the flat and the display text write
// alike, shared by both writers.
namespace JTETextForms {

// Writes a child row in the form being written.
using ChildWriter = std::function<QString(const JTETokenList&)>;

// The text of a token of a kind that both forms write the same way: plain
// texts, keywords, signs, roots, scripts, columns, arcs, long divisions,
// permutations and combinations (whose operands `operandSeparator` parts).
// useText writes spaced symbols by their character instead of their keyword.
// Any other kind writes "TK_CONFUSED".
QString sharedForm(const JTEToken& token, bool useText, QChar operandSeparator, const ChildWriter& child);

// Quoted text between quotation marks. The parser keeps the quotation marks
// in the token's text until the text is measured; they are written once
// either way.
QString quoted(const QString& text);

} // namespace JTETextForms
