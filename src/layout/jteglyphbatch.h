#pragma once

#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QVector>

class QPainter;

// A glyph run of a shaped text, with its parts as a batch takes them and the
// box its glyphs' ink lies in (as the font gives it), from the start of the
// text's baseline.
struct JTEShapedRun {
    explicit JTEShapedRun(const QGlyphRun& run = QGlyphRun());

    QGlyphRun run;
    QRawFont font;
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    QRectF ink;
};

// Draws the glyph runs of texts on a raster painter in batches: each call
// costs the painter far more than the glyphs it draws, and a row's tokens
// take turns in a few fonts. While a Batch is open, the glyphs of the texts
// drawn are kept, per font and pen, and drawn one call per font and pen when
// the outermost batch closes, or before drawing other than texts (see
// OtherDrawing). Glyphs of one font and pen keep their order, and a text
// joins the glyphs of its font kept earlier only where it cannot touch a
// pixel of the glyphs kept since, so that every pixel is blended as drawing
// each text at once blends it. Glyphs large enough for the engine to fill as
// outlines are drawn at once.
namespace JTEGlyphBatch {

// Keeps the glyphs of the texts drawn on the painter while the outermost one
// is open, and draws them when it closes.
class Batch
{
public:
    explicit Batch(QPainter* painter);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    bool opened = false;
};

// Opened, when `drawsOtherInk`, around drawing other than texts kept (lines,
// paths, texts the painter draws itself) within a batch: draws the glyphs
// kept first, and has the texts drawn while it is open drawn at once, in
// their order among the other ink.
class OtherDrawing
{
public:
    explicit OtherDrawing(QPainter* painter, bool drawsOtherInk = true)
    {
        if (drawsOtherInk)
            open(painter);
    }
    ~OtherDrawing()
    {
        if (opened)
            close();
    }
    OtherDrawing(const OtherDrawing&) = delete;
    OtherDrawing& operator=(const OtherDrawing&) = delete;

private:
    void open(QPainter* painter);
    void close();

    bool opened = false;
};

// Keeps the runs of a text drawn with its baseline starting at
// `baselineStart`, when the painter's glyphs can be kept; false when the
// caller is to draw them at once. `largestPixelSize` is the largest pixel
// size of the runs' fonts.
bool keep(QPainter* painter, const QPointF& baselineStart, const QVector<JTEShapedRun>& runs,
          qreal largestPixelSize);

// Draws the glyphs kept for the painter, before it draws a text itself.
void drawKept(QPainter* painter);

} // namespace JTEGlyphBatch
