#include "layout/jtelayoutfonts.h"

#include "layout/jtepaintsetup.h"

#include <QImage>
#include <QPainter>

namespace JTELayoutFonts {

namespace {

// Stands in for the device of a painter that has none.
QPaintDevice* referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMetre = qRound(JTEPaintSetup::LayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

} // namespace

QFont currentFont(const QPainter* painter)
{
    return painter && painter->isActive() ? painter->font() : QFont();
}

void setFont(QPainter* painter, const QFont& font)
{
    if (painter && painter->isActive())
        painter->setFont(font);
}

QFontMetrics metrics(const QPainter* painter, const QFont& font)
{
    QPaintDevice* device = painter ? painter->device() : nullptr;
    return QFontMetrics(font, device ? device : referenceDevice());
}

QFont withFamily(QFont font, const QString& family)
{
    font.setFamilies(QStringList());
    font.setFamily(family);
    return font;
}

QFont measuredAs(QFont font)
{
    if (font.family() == QLatin1String("Cambria Math"))
        return withFamily(font, QStringLiteral("Cambria"));
    return font;
}

QFontMetrics cambriaMetrics(const QPainter* painter)
{
    return metrics(painter, measuredAs(currentFont(painter)));
}

} // namespace JTELayoutFonts
