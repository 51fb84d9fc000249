#pragma once

#include "foundation/jtlocaleinfo.h"
#include "model/jteexportrow.h"

#include <QPair>
#include <QString>

class JTEOptions;
class JTEToken;
class JTETokenList;

// Writes a token tree as presentation MathML, every element with the prefix
// "mml:" (the caller declares it on the root element). A row is written by
// the shared export row walk; a power or a subscript takes what the token
// before it wrote as its base. Token texts are escaped; the numbers take the
// locale's decimal point. Brackets are written as "mml:mo" fences in an
// "mml:mrow", the form that renders where "mml:mfenced" is not implemented,
// and every multiplication sign that the display draws is written.
class JTEMathMLWriter
{
public:
    explicit JTEMathMLWriter(const JTEOptions& options);

    // The prefix, the row's tokens and the suffix; an empty row gives the
    // prefix and the suffix. depth counts the rows above; below the nesting
    // bound nothing more is written.
    QString row(const JTETokenList& row, const QString& prefix, const QString& suffix, int depth = 0) const;
    // The row parted before its token at `at`, each side in an "mml:mrow":
    // the two cells of a line that lines up with other lines at that token.
    QPair<QString, QString> parted(const JTETokenList& row, int at) const;
    // One token with its child rows. previous is what the token before it in
    // its row wrote; consumed tells whether this token took it as its base.
    QString token(const JTEToken& token, const QString& previous, bool& consumed, int depth = 0) const;

private:
    // A child row in one "mml:mrow".
    QString mrow(const JTETokenList& row, int depth) const;
    // A child row as one element: a row of one token that writes one
    // element is that element, any other row is wrapped in an "mml:mrow".
    QString script(const JTETokenList& row, int depth) const;

    QString largeOperator(const JTEToken& token, int depth) const;
    QString limit(const JTEToken& token, int depth) const;
    QString integral(const JTEToken& token, int depth) const;
    // The integral, sum and product signs: the bare sign followed by the body
    // when there are no limits, else the sign with its limits under and over
    // it (underOver) or beside it, and the body.
    QString operatorWithLimits(const JTEToken& token, const QString& sign, bool underOver, int depth) const;
    QString bareOperator(const JTEToken& token, const QString& sign, int depth) const;
    QString brackets(const JTEToken& token, int depth) const;
    // One value of an evaluation bracket's bounds, as one element.
    QString bound(const JTEToken& value, int depth) const;
    QString fenced(const QString& open, const QString& close, const JTETokenList& contents, int depth) const;
    QString column(const JTEToken& token, int depth) const;
    QString matrix(const JTEToken& token, int depth) const;
    QString modifier(const JTEToken& token, int depth) const;
    QString overArrow(const JTEToken& token, QChar arrow, int depth) const;
    QString capitalsVector(const JTEToken& token) const;
    QString letterVector(const JTEToken& token) const;
    QString selection(const JTEToken& token, const QString& letter, int depth) const;

    const JTEOptions& options;
    const JTEExportRow::Style rowStyle;
    JTLocaleInfo locale;
};
