#pragma once

struct JTESize;
class QPainter;
class QPaintDevice;
class QRectF;

// Equations are laid out and drawn in points, one point per painter unit, as
// on a 72 dpi device. Qt sizes a font by the logical resolution of the device
// it is drawn on, so every device an equation is drawn on is presented at 72
// logical dpi and a higher resolution comes from the painter's scale: the
// geometry is then the same on every device and every machine.
namespace JTEPaintSetup {

constexpr int LayoutDpi = 72;

// Presents `device` at 72 logical dpi (an image's dots per metre, the
// resolution of an SVG generator or a PDF writer), begins `painter` on it,
// scales it by `scale` device pixels per point and switches on antialiased
// drawing. A printer is given a resolution of 72 dpi by its owner before this
// call (the core does not link Qt's print support). A device that cannot be
// presented at 72 dpi, such as a widget, is refused: the function returns
// false without beginning the painter, and the screen shows an image prepared
// here at scale (screen logical dpi / 72) x device pixel ratio instead. An
// image painted at a scale gets its final resolution (72 x scale dpi) after
// the painter has ended.
bool begin(QPainter* painter, QPaintDevice* device, double scale = 1.0);

// The part of the plane that drawing can reach, in the painter's
// coordinates: the painter's clip, else the rectangle of a raster device (an
// image, a pixmap, a widget). Other devices without a clip (printers,
// pictures, SVG) keep everything drawn, so for them the whole plane counts.
// Drawing skips what lies outside it.
QRectF reachableArea(const QPainter* painter);

// While the outermost one is open over a painter, reachableArea works the
// area out again only when the painter's transform changes: within one
// drawing the painter keeps its device, and the rows of an equation ask for
// the area one after another.
class AreaPass
{
public:
    explicit AreaPass(const QPainter* painter);
    ~AreaPass();
    AreaPass(const AreaPass&) = delete;
    AreaPass& operator=(const AreaPass&) = delete;

private:
    bool opened = false;
};

// Whether a token measured to `size`, drawn at x with its baseline at y,
// reaches into `reachable`, with a margin for ink just outside its box. An
// empty box counts as reaching, since its ink lies outside it.
bool reaches(const QRectF& reachable, int x, int y, const JTESize& size);

} // namespace JTEPaintSetup
