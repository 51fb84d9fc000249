#pragma once

#include "foundation/jtlocaleinfo.h"
#include "model/jtfontcolor.h"

#include <QHash>
#include <QList>
#include <QString>

class JTEOptions;
class JTEToken;
class JTETokenList;

// Writes a token tree as Office Math Markup in the form that word processors
// read from clipboard HTML and paste as native equations: m: elements whose
// runs hold their text directly (no m:t), with each token's font, size,
// colour, bold and italic carried by HTML around its markup (<b>, <i> and a
// styled <span>). The result is a fragment: it declares no namespace and
// writes no m:oMath element. Text that comes from tokens is escaped; the
// markup the writer owns (&nbsp;, and &#62; and &#60; for the relation
// signs) is written as it is.
class JTEOMMLWriter
{
public:
    // formatIndex is the running format index that every style opening sets
    // to its token's; every point size is divided by scale (the view zoom).
    JTEOMMLWriter(const JTEOptions& options, int& formatIndex, const QList<JTFontColor>& formats, double scale);

    // prefix, the row's markup and suffix; both are written around an empty
    // row too. A prefix ending in "<m:r>" puts one run around the whole row.
    QString row(const JTETokenList& tokens, const QString& prefix, const QString& suffix, int depth = 0);
    // One token; consumed tells whether it took the preceding text (the
    // markup of the token before it) as its base.
    QString token(const JTEToken& token, const QString& preceding, bool& consumed, int depth = 0);

    QString styleStart(const JTEToken& token, bool scaled);
    QString styleEnd(const JTEToken& token);

    static bool isNumberFraction(const JTEToken& token);

private:
    struct StyleSpan {
        QString opening;
        QString closing;
    };
    // The unscaled span of the token, made once per format and kind.
    const StyleSpan& span(const JTEToken& token);
    StyleSpan makeSpan(const JTEToken& token, bool scaled) const;

    // The token's style opening, the content and its style closing.
    QString styled(const JTEToken& token, const QString& content);
    // The properties element's own content: the style span around the
    // control properties.
    QString controlProperties(const JTEToken& token);
    // An accent object with the character over the body.
    QString accent(const JTEToken& token, QChar character, const QString& body);

    QString brackets(const JTEToken& token, int depth);
    QString delimiters(const JTEToken& token, const QString& opening, const QString& closing, int depth,
                       const QString& separator = QString());
    QString column(const JTEToken& token, int depth);
    QString selection(const JTEToken& token, QChar letter, int depth);
    QString modifier(const JTEToken& token, int depth);
    QString capitalsVector(const JTEToken& token);
    QString letterVector(const JTEToken& token);
    QString extraSymbol(const JTEToken& token);

    // The drawn operator words.
    QString operatorWord(const JTEToken& token, const QString& preceding, bool& consumed, int depth);
    QString limit(const JTEToken& token, int depth);
    QString nary(const JTEToken& token, const QString& location, QChar sign, int depth);
    QString borderBox(const JTEToken& token, const QString& properties, int depth);
    QString evaluationBar(const JTEToken& token, const QString& preceding, int depth);
    QString longDivision(const JTEToken& token, int depth);
    QString matrix(const JTEToken& token, int depth);

    const JTEOptions& options;
    int& formatIndex;
    const QList<JTFontColor>& formats;
    double scale;
    JTLocaleInfo locale;
    QHash<quint64, StyleSpan> spans;
};
