#pragma once

#include "model/jtemeasurekey.h"
#include "paragraphs/jtaebase.h"
#include "paragraphs/jtshapedtext.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

// A run of plain text, drawn in one font and colour. Tabs stop every
// TabWidth points.
class JTAETextString : public JTAEBase
{
public:
    JTAETextString() = default;

    // Takes the text, font and colour of a span element (its style applied
    // to `base`), or of plain text in `base`. The text is decoded here, once.
    void set(const QString& piece, const JTFontColor& base, const JTESharedOptions& options) override;
    void shareFonts(JTFontPool& pool) override;
    void drawText(QPainter* painter, double& x, double y) override;
    JTESize size(QPainter* painter) override;
    void releaseShapedText() override { m_shaped.clear(); }

    // An underlined run is part of an equation.
    bool isEquation() const override { return m_font.underline(); }
    QString text() const override { return m_text; }

    // The text in LaTeX's text construct, its special characters escaped; a
    // straight double quote opens or closes by what stands before it in the
    // line.
    QString toLatex(JTVaruZodivoType type, JTELatexForm form, const QVector<bool>& opening) const override;
    // The text as LibreOffice's quoted text, so that the formula reads the
    // words between its equations as the display shows them.
    QString toLibreOffice() const override;
    // The text as MathML text; a trailing blank becomes a no-break space,
    // which MathML does not strip.
    QString toMathML() const override;
    // An Office Math run carrying the font, size and colour as HTML around
    // it; two blanks in a row keep their width as " &nbsp;".
    QString toOMML(double zoom) const override;
    const QFont& font() const { return m_font; }
    const QColor& color() const { return m_color; }

private:
    // Where a tab at x moves the text to.
    int nextTabStop(int x) const;
    // Shapes the segments for the painter's font and device.
    void shapeSegments(QPainter* painter);

    QString m_text;
    QFont m_font;
    QColor m_color;
    JTESize m_extent;
    int m_tabWidth = 0;
    // The key of the painter the extent was measured with; none before the
    // first measure.
    JTEMeasureKey m_measuredFor;
    // The text between tabs, and where each piece starts in the run; made
    // by size.
    QStringList m_segments;
    QVector<int> m_segmentLefts;
    // The segments shaped by the last drawing, kept for the next one, and
    // the ascent of the font they were shaped in.
    std::vector<std::unique_ptr<JTShapedText>> m_shaped;
    int m_shapedAscent = 0;
};
