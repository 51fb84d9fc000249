// The Office Math methods of the equation, its rows and tokens: thin calls
// into the writer.

#include "export_omml/jteommlwriter.h"
#include "model/jtequation6.h"
#include "model/jtetoken.h"

QString JTEquation6::GetOMML(double scale) const
{
    // The running index starts at -2, which is neither -1 (no style) nor an index into formats;
    // each style opening of a styled token replaces it with that token's index.
    int formatIndex = -2;
    return JTEOMMLWriter(options, formatIndex, formats, scale).row(root, QString(), QString());
}

QString JTETokenList::GetOMML(const QString& prefix, const QString& suffix, const JTEOptions& options,
                              int& formatIndex, const QList<JTFontColor>& formats, double scale) const
{
    // Each call builds a new writer, so its cache of style spans lasts only for this call, while
    // formatIndex carries the running index back to the caller.
    return JTEOMMLWriter(options, formatIndex, formats, scale).row(*this, prefix, suffix);
}

QString JTEToken::GetOMML(const QString& preceding, bool& consumed, const JTEOptions& options, int& formatIndex,
                          const QList<JTFontColor>& formats, double scale) const
{
    return JTEOMMLWriter(options, formatIndex, formats, scale).token(*this, preceding, consumed);
}

QString JTEToken::styleOMMLStart(const JTEOptions& options, int& formatIndex, const QList<JTFontColor>& formats,
                                 double scale, bool scaled) const
{
    return JTEOMMLWriter(options, formatIndex, formats, scale).styleStart(*this, scaled);
}

QString JTEToken::styleOMMLEnd(const JTEOptions& options, const QList<JTFontColor>& formats) const
{
    // The writer needs a mutable index, and this local copy keeps the token's own field untouched.
    int unchanged = formatIndex;
    // A scale of 1.0 is enough here, because a closing holds only </span>, </i> and </b>, which
    // the point size never changes.
    return JTEOMMLWriter(options, unchanged, formats, 1.0).styleEnd(*this);
}

bool JTEToken::isNumberFraction() const
{
    // True only for a fraction whose numerator and denominator each begin with a group holding a
    // single number token.
    return JTEOMMLWriter::isNumberFraction(*this);
}
