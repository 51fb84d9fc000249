#pragma once

#include "foundation/jtoutsidehtml.h"
#include "layout/jtequationaligner.h"
#include "model/jtemeasurekey.h"
#include "model/jtesize.h"
#include "model/jtfontcolor.h"
#include "options/jteoptions.h"
#include "options/jtesharedoptions.h"
#include "paragraphs/jtautoquate1.h"
#include "paragraphs/jtfontpool.h"
#include "paragraphs/jtfoundtext.h"
#include "paragraphs/jthtmlblocks.h"
#include "paragraphs/jtprosescores.h"
#include "paragraphs/jtvaruzodivoparagraph.h"

#include <QString>
#include <QVector>
#include <vector>

class QPainter;

// Draws the content of one equation widget: the HTML of the entry text box
// split into lines (one per paragraph) of text runs and equation runs (an
// underlined stretch is an equation). In varuzodivo mode the text is prose
// and the word scorer first underlines the words that are mathematics.
//
// The widget calls set, size and drawText on every paint. set rebuilds only
// when its input changed, and then reads the new HTML as an edit of the last
// one: only the paragraphs between the two texts' common beginning and end
// are read again (with the words of the prose around them that the edit may
// decide anew), their lines alone are measured again, and the equals signs
// are re-aligned only in the lines whose spacers change. The cost of a
// keystroke follows what it changed, not the length of the paragraph.
class JTVaruZodivoRenderer
{
public:
    // The view zoom used when the settings hold none, or no usable one.
    static constexpr double DefaultViewZoom = 1.5;

    JTVaruZodivoRenderer();
    ~JTVaruZodivoRenderer();
    JTVaruZodivoRenderer(const JTVaruZodivoRenderer&) = delete;
    JTVaruZodivoRenderer& operator=(const JTVaruZodivoRenderer&) = delete;

    // Rebuilds the lines from `html` unless the html, the options (as far as
    // they change the drawing) and `detect` are those of the last rebuild;
    // `force` defeats that test. `detect` turns varuzodivo on. `unzoomed`
    // rebuilds with every size divided by the view zoom, for a picture at a
    // zoom of 1. Always returns true.
    bool set(QString html, const JTEOptions& options, bool detect, bool force = false, bool unzoomed = false);

    // The extent of the whole block: width, height, and the distance from the
    // first line's baseline to the bottom. Measures (and aligns the equals
    // signs) only with an active painter; otherwise returns the last extent.
    // The lines are measured again for a painter whose measure key (device
    // resolution, application fonts) is not the last one's.
    JTESize size(QPainter* painter);

    // Draws all lines anchored at (x, y) and turned by `angle` degrees about
    // it. Flags: 0x01 x is the left edge, 0x02 the right edge (else the
    // centre); 0x20 y is the top, 0x40 the bottom, 0x10 the first line's
    // baseline (else the middle). With `marker`, a line of the colour
    // RGB(255, 255, 254) marks the first line's baseline across the block.
    // Records the line boundaries.
    void drawText(QPainter* painter, int x, int y, int flags, double angle, bool marker);

    // The whole content for the clipboard, read from the runs as last
    // measured or drawn. Office Math: each line in an "m:oMath" element
    // inside one "m:oMathPara", lines but the last ending in a break run,
    // then the marker tag "<tarvik>" by which the program knows its own
    // clipboard HTML.
    QString getOMML() const;
    // MathML: a single line as it is, several lines as the rows of a table,
    // each aligned as its paragraph, or at its relation where the display
    // lines the equals signs up; no math element around them.
    QString getMathML() const;
    // LaTeX: the lines in an equation environment; for Moodle, in the form
    // that Moodle's MathJax draws, between "$$ " and " $$". Several lines are the rows of a "gathered"
    // environment, or of an "aligned" one at the relations where the
    // display lines the equals signs up.
    QString getLatex() const;
    QString getMoodle() const;
    // LibreOffice's formula text: the lines joined by " newline "; text runs
    // are quoted text between the equations.
    QString getLibreOffice() const;
    // What the content is made of, for the LaTeX exports.
    JTVaruZodivoType type() const;
    // The lines' texts run together with no separator.
    QString getFlatEquationText() const;

    // `html` with every point size of its styles divided by the view zoom.
    QString deZoom(const QString& html) const;

    // 0, then the bottom of each line as last drawn, in the coordinates of
    // the anchored block (from the block's top with top-left anchoring).
    const QVector<int>& lineBoundaries() const { return m_lineBoundaries; }
    double viewZoom() const { return m_viewZoom; }
    const std::vector<JTVaruZodivoParagraph>& lines() const { return m_lines; }
    // The font and colour of the text's body, from which every run starts.
    const JTFontColor& base() const { return m_base; }
    // In varuzodivo mode, the prose handed to the word scorer.
    const QString& plainText() const;
    // How many lines the last rebuild read from the HTML: every line where
    // it read the whole text, the lines an edit changed and those beside
    // them where it read an edit.
    int linesRead() const { return m_linesRead; }

    // The marker's colour, by which a reader of the picture finds the baseline.
    static QColor markerColor();

private:
    // Reads the whole HTML into lines; `keepUnchangedLines` keeps the lines
    // whose paragraph did not change.
    void rebuildAll(bool keepUnchangedLines);
    // Reads the HTML as an edit of the last one and makes again only the
    // lines it touched; false when the edit cannot be read so (the HTML is
    // then read as a whole).
    bool editLines();
    // The varuzodivo underlines of the whole private document, from its
    // words scored anew. Like underlineParagraphs and underline, returns the
    // text found for each of its paragraphs.
    QVector<JTFoundText> underlineEquations();
    // `apart` tells, for each paragraph, whether the next stands in another
    // table cell; without it the document's own tables tell.
    QVector<JTFoundText> underline(const QVector<QPair<int, int>>& ranges, const QVector<bool>* apart = nullptr);
    // The varuzodivo underlines of the paragraphs [first, last], which the
    // private document holds, from the paragraph scores.
    QVector<JTFoundText> underlineParagraphs(int first, int last);
    // The texts of `count` paragraphs of the private document from `first`,
    // as the word scorer reads them.
    QStringList paragraphTexts(int first, int count) const;
    // The block elements of the private document's HTML, each as a "p"
    // element (JTHtmlBlocks), and its body font; `paragraphs` gets the
    // paragraph that each piece was written for.
    QStringList documentPieces(JTFontColor& base, QVector<int>& paragraphs);
    // Replaces the lines [from, end) by lines of `pieces`, with the text
    // that varuzodivo found in each, reusing a line whose paragraph and
    // found text are unchanged and the parse of an unchanged equation.
    void replaceLines(int from, int end, const QStringList& pieces, const QVector<JTFoundText>& found,
                      bool keepUnchangedLines);
    void collectAlignedEquations();
    // Whether the display lines up the equals signs of the lines: with the
    // option on, where at least two of them begin with an equation.
    bool equalsAligned() const;
    // The lines' LaTeX joined by " \\ ".
    QString latexLines(JTELatexForm form) const;
    // Lets go of every line's extent and of the spacers that line up the
    // equals signs, which were measured under another measure key: the
    // next `size` measures and lines up every line again.
    void forgetMeasures();
    void measureLines(QPainter* painter);
    void alignEquations(QPainter* painter);
    JTESize blockExtent() const;

    QVector<int> m_lineBoundaries;
    QString m_html;
    // Built from the paragraph scores when an edit made it stale.
    mutable QString m_plainText;
    mutable bool m_plainTextStale = false;
    JTFontColor m_base;
    double m_viewZoom = DefaultViewZoom;
    // The zoom that the point sizes of m_html are held at: the view zoom,
    // or 1 for a picture at a zoom of 1.
    double m_htmlZoom = DefaultViewZoom;
    std::vector<JTVaruZodivoParagraph> m_lines;
    int m_linesRead = 0;
    // Qt normalises the HTML through it, without the sizes and lengths that
    // the text box would refuse, without pictures (no part of an equation)
    // and without loading what the HTML names, and the varuzodivo underlines
    // are applied to it.
    JTOutsideHtmlDocument m_document;
    JTAutoquate1 m_scorer;
    // The HTML's paragraphs, and the scores of their words in varuzodivo
    // mode, for reading the next HTML as an edit.
    JTHtmlBlocks m_blocks;
    JTProseScores m_proseScores;
    JTEquationAligner m_aligner;
    // The line of each of the aligner's equations.
    QVector<int> m_alignedLines;
    // For each line, the index of its equation in the last alignment, or -1
    // when the line was built, measured or given spacers since.
    std::vector<int> m_lastAlignIndices;
    JTEOptions m_options;
    JTEOptions m_zoomedOptions;
    // The zoomed options that the equation runs built since the last `set`
    // share.
    JTESharedOptions m_runOptions;
    // The fonts of the runs, kept once for all runs alike.
    JTFontPool m_fontPool;
    bool m_detect = false;
    // The key of the painter the lines were measured and lined up with.
    JTEMeasureKey m_measuredFor;
    // Whether the equals signs of the current lines have been lined up.
    bool m_aligned = false;
    // Whether lines may hold the spacers of an alignment.
    bool m_spacersPlaced = false;
};
