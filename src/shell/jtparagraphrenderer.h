/*
 * Implements JTEquationRenderer by forwarding each call, with its arguments unchanged, to the
 * JTVaruZodivoRenderer it holds. It keeps no other state, so sizes, drawing, line boundaries and
 * every export format all come from that one object.
 */
#pragma once

#include "paragraphs/jtvaruzodivorenderer.h"
#include "shell/jtequationrenderer.h"

// The renderer of the product's equations: the paragraph renderer, which
// splits the editor's rich text into lines of text and equation runs.
class JTParagraphRenderer : public JTEquationRenderer
{
public:
    void set(const QString& html, const JTEOptions& options, bool detect, bool force, bool unzoomed) override
    {
        paragraphs.set(html, options, detect, force, unzoomed);
    }
    JTESize size(QPainter* painter) override { return paragraphs.size(painter); }
    void drawText(QPainter* painter, int x, int y, int anchor, double rotation, bool mark) override
    {
        paragraphs.drawText(painter, x, y, anchor, rotation, mark);
    }
    QVector<int> lineBoundaries() const override { return paragraphs.lineBoundaries(); }
    QString getOMML() const override { return paragraphs.getOMML(); }
    QString getMathML() const override { return paragraphs.getMathML(); }
    QString getLatex() const override { return paragraphs.getLatex(); }
    QString getMoodle() const override { return paragraphs.getMoodle(); }
    QString getLibreOffice() const override { return paragraphs.getLibreOffice(); }
    QString getFlatEquationText() const override { return paragraphs.getFlatEquationText(); }

    // This member is public, so code holding a JTParagraphRenderer can reach the paragraph
    // renderer's own members directly. Whatever is set through it is what the overrides then
    // report.
    JTVaruZodivoRenderer paragraphs;
};
