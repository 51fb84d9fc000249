#pragma once

#include "foundation/jtlocaleinfo.h"

#include <QString>

class JTEOptions;
class JTEToken;
class JTETokenList;

// Writes a token tree as LaTeX for math mode, without delimiters (the
// commands of amsmath and amssymb). A row is written by the shared export
// row walk; a power or a subscript takes what the token before it wrote as
// its base. Child rows carry no braces of their own: a variable and an
// invisible bracket group write their own, and a row that an argument needs
// but that writes nothing is "{}". A command word is parted from a letter
// that follows it by one blank. Quoted text, units and raw text escape
// LaTeX's special characters; numbers take the locale's decimal point.
class JTELatexWriter
{
public:
    explicit JTELatexWriter(const JTEOptions& options);

    // The prefix, the row's tokens and the suffix; an empty row gives the
    // prefix and the suffix. depth counts the rows above; below the nesting
    // bound nothing more is written.
    QString row(const JTETokenList& row, const QString& prefix, const QString& suffix, int depth = 0) const;
    // One token with its child rows. previous is what the token before it in
    // its row wrote; consumed tells whether this token took it as its base.
    QString token(const JTEToken& token, const QString& previous, bool& consumed, int depth = 0) const;

    // The form that Moodle's formula filter reads: every "\operatorname"
    // written as "\mathrm".
    static QString moodle(const QString& latex);

private:
    // The child row alone.
    QString plain(const JTETokenList& row, int depth) const;
    // The child row as the one argument of a command: "{}" when it writes
    // nothing.
    QString argument(const JTETokenList& row, int depth) const;
    // previous (or "{}" when there is none) with the script after mark.
    QString script(const QString& previous, const QString& mark, const JTETokenList& row, int depth) const;

    QString largeOperator(const JTEToken& token, int depth) const;
    QString limit(const JTEToken& token, int depth) const;
    // The integral, sum and product signs: the limits that are not empty as
    // sub- and superscript (when withLimits), then the body.
    QString operatorWithLimits(const JTEToken& token, const QString& sign, bool withLimits, int depth) const;
    QString brackets(const JTEToken& token, int depth) const;
    QString column(const JTEToken& token, int depth) const;
    QString matrix(const JTEToken& token, int depth) const;
    QString modifier(const JTEToken& token, int depth) const;
    QString capitalsVector(const JTEToken& token) const;
    QString letterVector(const JTEToken& token) const;
    QString selection(const JTEToken& token, const QString& letter, int depth) const;

    const JTEOptions& options;
    JTLocaleInfo locale;
};
