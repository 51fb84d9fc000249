#pragma once

// Support for the layout tests: a paint device that records what is drawn
// on it at 72 dpi, images prepared for equation drawing, and the ink of an
// image.

#include "foundation/jtinkbounds.h"
#include "layout/jtepaintsetup.h"
#include "model/jtequation6.h"

#include <QFile>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>
#include <QTextItem>
#include <QVector>

#include <cmath>
#include <memory>

namespace LayoutTest {

struct DrawnText {
    QPointF position; // the baseline's left end, in painter units
    QString text;
    QFont font;
    QColor color; // the pen's
};

// Records text, lines, polygons and rectangles in painter units (the device
// is untransformed: 72 dpi, one unit per point).
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyFont)
            font = state.font();
        if (state.state() & QPaintEngine::DirtyTransform)
            transform = state.transform();
        if (state.state() & QPaintEngine::DirtyPen)
            pen = state.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts.append({transform.map(p), item.text(), item.font(), pen.color()});
    }
    void drawLines(const QLineF* lineArray, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.append(transform.map(lineArray[i]));
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        polygons.append(transform.map(QPolygonF(QVector<QPointF>(points, points + count))));
    }
    void drawRects(const QRectF* rectArray, int count) override
    {
        for (int i = 0; i < count; ++i)
            rects.append(transform.mapRect(rectArray[i]));
    }
    Type type() const override { return QPaintEngine::User; }

    QVector<DrawnText> texts;
    QVector<QLineF> lines;
    QVector<QPolygonF> polygons;
    QVector<QRectF> rects;
    QFont font;
    QPen pen;
    QTransform transform;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            return int(2000 * 25.4 / 72);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }
};

// Points fontconfig at a configuration of its own (`rules` inside
// <fontconfig>, with a cache in a temporary folder). Made before the
// application object, as a global of the test program.
class FontConfiguration
{
public:
    explicit FontConfiguration(const QByteArray& rules)
    {
        const QString path = folder.filePath("fonts.conf");
        QFile conf(path);
        if (conf.open(QIODevice::WriteOnly)) {
            conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n" + rules
                       + "<cachedir>" + folder.filePath("cache").toUtf8() + "</cachedir>\n</fontconfig>\n");
        }
        qputenv("FONTCONFIG_FILE", path.toLocal8Bit());
    }

private:
    QTemporaryDir folder;
};

// A box of the given height, depth below the baseline and width.
inline JTESize boxOf(int height, int align, int width = 0)
{
    JTESize size;
    size.width = width;
    size.height = height;
    size.align = align;
    return size;
}

// A transparent image of the size, prepared for equation drawing; the painter
// is begun on it at the scale.
// How a painter stands when text is drawn on it: as begun, scaled, or moved
// and turned.
enum class PainterStance { Plain, Scaled, Rotated };

inline void applyStance(QPainter& painter, PainterStance stance)
{
    if (stance == PainterStance::Scaled)
        painter.scale(1.75, 1.75);
    if (stance == PainterStance::Rotated) {
        painter.translate(120, 10);
        painter.rotate(17);
    }
}

// Each text the device recorded: its text, the start of its baseline and its font.
inline QStringList recordedTexts(const RecordingDevice& device)
{
    QStringList texts;
    for (const DrawnText& drawn : qAsConst(device.engine.texts))
        texts << QStringLiteral("%1 at %2,%3 in %4")
                     .arg(drawn.text)
                     .arg(drawn.position.x())
                     .arg(drawn.position.y())
                     .arg(drawn.font.toString());
    return texts;
}

inline QImage blankImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The bounding rectangle of the pixels with any ink (alpha above the
// threshold), in image pixels; a null rectangle when there is none.
inline QRect inkBounds(const QImage& image, int alphaThreshold = 40)
{
    return JTInkBounds(image, alphaThreshold);
}

// Parses `text` with `options` and returns the equation (tokens in its factory).
inline std::unique_ptr<JTEquation6> parse(const QString& text, JTEOptions& options)
{
    auto equation = std::make_unique<JTEquation6>();
    equation->Set(text, options);
    return equation;
}

// The margin around an equation rendered by renderEquation, in points.
constexpr int RenderMargin = 10;

// The equation measured and drawn on an image of its box with a margin, at
// `scale` pixels per point; the box is at (RenderMargin, RenderMargin) points.
inline QImage renderEquation(JTEquation6& equation, const JTEOptions& options, double scale, JTESize* box)
{
    QImage probe = blankImage(QSize(1, 1));
    QPainter measurer;
    JTEPaintSetup::begin(&measurer, &probe);
    *box = equation.GetExtent(&measurer, options);
    measurer.end();

    QImage image = blankImage(QSize(int(std::ceil((box->width + 2 * RenderMargin) * scale)),
                                    int(std::ceil((box->height + 2 * RenderMargin) * scale))));
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image, scale);
    equation.Draw(&painter, RenderMargin, RenderMargin + box->height - box->align, options);
    return image;
}

// The same for the equation of the text.
inline QImage renderEquation(const QString& text, JTEOptions& options, double scale, JTESize* box)
{
    return renderEquation(*parse(text, options), options, scale, box);
}

// Where the ink of an image from renderEquation lies outside the box by more
// than the one pixel that antialiasing may add; empty when it lies inside.
inline QString inkOutsideBox(const QImage& image, const JTESize& box, double scale)
{
    const QRect ink = inkBounds(image);
    if (ink.isNull())
        return QStringLiteral("no ink");
    const QRectF allowed = QRectF(RenderMargin * scale, RenderMargin * scale, box.width * scale, box.height * scale)
                               .adjusted(-1, -1, 1, 1);
    if (allowed.contains(QRectF(ink)))
        return QString();
    return QStringLiteral("ink %1,%2 %3x%4 outside box %5,%6 %7x%8")
        .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
        .arg(allowed.x()).arg(allowed.y()).arg(allowed.width()).arg(allowed.height());
}

} // namespace LayoutTest
