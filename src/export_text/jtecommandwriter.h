#pragma once

#include "export_text/jtecommandnotation.h"
#include "foundation/jtlocaleinfo.h"

#include <QString>

#include <initializer_list>

class JTEOptions;
class JTEToken;
class JTETokenList;

// Writes a token tree in a command notation, with the spellings of its
// table. A row is written by the shared export row walk; a power or a
// subscript takes what the token before it wrote as its base. A child row
// that is a command's argument is one group: a variable and an invisible
// bracket group write their own braces, any other row gets them, and a row
// that writes nothing is "{}". Numbers take the locale's decimal point.
class JTECommandWriter
{
public:
    JTECommandWriter(const JTECommandNotation& notation, const JTEOptions& options);

    // The prefix, the row's tokens and the suffix; an empty row gives the
    // prefix and the suffix. depth counts the rows above; below the nesting
    // bound nothing more is written.
    QString row(const JTETokenList& row, const QString& prefix, const QString& suffix, int depth = 0) const;
    // The row with mark written right before the token at index, or the
    // row alone where index is outside it.
    QString markedRow(const JTETokenList& row, int index, const QString& mark) const;
    // One token with its child rows. previous is what the token before it in
    // its row wrote; consumed tells whether this token took it as its base.
    QString token(const JTEToken& token, const QString& previous, bool& consumed, int depth = 0) const;

private:
    // The row with mark before the token marked (none for a null one).
    QString walk(const JTETokenList& row, const QString& prefix, const QString& suffix, int depth,
                 const JTEToken* marked, const QString& mark) const;
    QString joined(std::initializer_list<QString> pieces) const;
    // "{}" for an empty part that the notation reads as missing.
    QString filledPart(const QString& text) const;
    // The child row alone.
    QString plain(const JTETokenList& row, int depth) const;
    // The text as the one argument of a command: in braces unless it is one
    // atom already (a character, a word, a group, a quoted text), "{}" when
    // empty. A construct of several atoms (a subscripted letter, a column)
    // is then one argument wherever it stands.
    QString grouped(const QString& text) const;
    // The child row as the one argument of a command.
    QString argument(const JTETokenList& row, int depth) const;
    // previous (or "{}" when there is none) with the script after mark.
    QString script(const QString& previous, const QString& mark, const JTETokenList& row, int depth) const;

    // The row under an arrow: as it is where the arrow's pair encloses it
    // in braces, else as one argument.
    QString underArrow(const JTECommandNotation::Pair& arrow, const JTETokenList& row, int depth) const;
    QString largeOperator(const JTEToken& token, int depth) const;
    QString limit(const JTEToken& token, int depth) const;
    QString integral(const JTEToken& token, int depth) const;
    // The sign, the limits that are not empty (when limits is given, after
    // its openings), then the body.
    QString operatorWithLimits(const JTEToken& token, const QString& sign, const JTECommandNotation::Pair* limits,
                               int depth) const;
    // The evaluation bar with its point, or with the subscript and the
    // power after it (either may be null) as its bounds.
    QString evaluationBar(const JTEToken& token, const JTEToken* lower, const JTEToken* upper, int depth) const;
    QString brackets(const JTEToken& token, int depth) const;
    QString column(const JTEToken& token, int depth) const;
    QString matrix(const JTEToken& token, int depth) const;
    QString modifier(const JTEToken& token, int depth) const;
    QString capitalsVector(const JTEToken& token) const;
    QString letterVector(const JTEToken& token) const;
    QString selection(const JTEToken& token, const QString& letter, int depth) const;

    const JTECommandNotation& table;
    const JTEOptions& options;
    JTLocaleInfo locale;
};
