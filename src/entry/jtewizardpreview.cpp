#include "jtewizardpreview.h"

#include "layout/jtepaintsetup.h"
#include "model/jtequation6.h"
#include "options/jteoptions.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace JTEWizardPreview {

namespace {

// Equation anchors: the drawing point is the centre of the box.
constexpr int kCentredHorizontally = 4;
constexpr int kCentredVertically = 128;

} // namespace

double fittedPointSize(double pointSize, const QSize& available, const QSize& measured)
{
    if (available.isEmpty() || measured.isEmpty())
        return 0.0;
    const double scale = std::min(double(available.width()) / measured.width(),
                                  double(available.height()) / measured.height());
    return pointSize * 0.9 * scale;
}

void paint(QWidget* widget, const QRect& reference, const QString& text)
{
    // The equation is laid out at 72 dpi, one point per painter unit, in a
    // picture of the widget's size at its device pixel ratio; the fitting
    // makes the point size of the layout irrelevant to what is seen.
    const double ratio = widget->devicePixelRatioF();
    QImage picture(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return;
    picture.fill(Qt::transparent);
    QPainter painter;
    if (!JTEPaintSetup::begin(&painter, &picture, ratio))
        return;

    JTEquation6 equation;
    JTEOptions options(EP_JTEQUATION5);
    equation.Set(text, options);
    const JTESize extent = equation.GetExtent(&painter, options);
    const double pointSize =
        fittedPointSize(options.Font.pointSizeF(), reference.size(), QSize(extent.width, extent.height));
    if (!(pointSize > 0.0))
        return;
    options.Font.setPointSizeF(pointSize);
    equation.Set(text, options);
    equation.hAlign = kCentredHorizontally;
    equation.vAlign = kCentredVertically;
    equation.Draw(&painter, (reference.left() + reference.right()) / 2, (reference.top() + reference.bottom()) / 2,
                  options);
    painter.end();

    picture.setDevicePixelRatio(ratio);
    QPainter(widget).drawImage(0, 0, picture);
}

} // namespace JTEWizardPreview
