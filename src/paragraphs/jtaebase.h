#pragma once

#include "export_text/jtelatexform.h"
#include "model/jtesize.h"
#include "options/jtesharedoptions.h"
#include "paragraphs/jtvaruzodivotype.h"

#include <QString>
#include <QVector>

class JTFontPool;
class QPainter;
struct JTFontColor;

// One run of a paragraph line: a stretch of text drawn with the painter's
// text functions, or an equation drawn by the equation engine. A line owns
// its runs through this base.
class JTAEBase
{
public:
    JTAEBase() = default;
    virtual ~JTAEBase() = default;
    JTAEBase(const JTAEBase&) = delete;
    JTAEBase& operator=(const JTAEBase&) = delete;

    // Builds the run from one piece of a paragraph: a "span" element of the
    // editor's HTML or the text between two of them. `base` is the font and
    // colour the piece starts from.
    virtual void set(const QString& piece, const JTFontColor& base, const JTESharedOptions& options) = 0;
    // Takes the pool's copies of the run's fonts that it holds alike.
    virtual void shareFonts(JTFontPool& pool) = 0;
    // Draws the run with its baseline at y from x, and advances x by the
    // width measured by the last `size`.
    virtual void drawText(QPainter* painter, double& x, double y) = 0;
    // Measures the run: width, height and the depth below the baseline.
    virtual JTESize size(QPainter* painter) = 0;
    // Lets go of what drawing kept to draw the run faster the next time.
    virtual void releaseShapedText() {}

    virtual bool isEquation() const = 0;
    // The run's text: the decoded text of a text run, the linear text of an
    // equation run.
    virtual QString text() const = 0;

    // The run in the export notations. An equation run exports its equation
    // as last measured or drawn; zoom is the view zoom that every point size
    // is divided by. `opening` tells, for each straight quote of a text
    // run's text in order, whether it is an opening mark as its line reads
    // it (JTQuoteReader).
    virtual QString toLatex(JTVaruZodivoType type, JTELatexForm form, const QVector<bool>& opening) const = 0;
    virtual QString toLibreOffice() const = 0;
    virtual QString toMathML() const = 0;
    virtual QString toOMML(double zoom) const = 0;
};
