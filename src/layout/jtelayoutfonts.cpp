#include "layout/jtelayoutfonts.h"

#include "layout/jtepaintsetup.h"

#include <QCache>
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

QPaintDevice* deviceOf(const QPainter* painter)
{
    QPaintDevice* device = painter ? painter->device() : nullptr;
    return device ? device : referenceDevice();
}

struct FontKey {
    QFont font;
    int dpi;
    bool operator==(const FontKey& other) const { return dpi == other.dpi && font == other.font; }
};

// Qt's hash of a font leaves out its point size, in which the layout's fonts
// mostly differ.
uint qHash(const FontKey& key, uint seed = 0)
{
    return ::qHash(key.font, seed) ^ ::qHash(key.font.pointSizeF(), seed) ^ uint(key.dpi);
}

} // namespace

QFont resolved(const QPainter* painter, const QFont& font)
{
    // Fonts made afresh for every token would each look their font engine up
    // again; a font kept here carries its engine from one use to the next.
    thread_local QCache<FontKey, QFont> fonts(256);
    QPaintDevice* device = deviceOf(painter);
    const FontKey key{font, device->logicalDpiY()};
    if (const QFont* known = fonts.object(key))
        return *known;
    auto* made = new QFont(font, device);
    fonts.insert(key, made);
    return *made;
}

QFont currentFont(const QPainter* painter)
{
    return painter && painter->isActive() ? painter->font() : QFont();
}

void setFont(QPainter* painter, const QFont& font)
{
    if (painter && painter->isActive())
        painter->setFont(resolved(painter, font));
}

QFontMetrics metrics(const QPainter* painter, const QFont& font)
{
    return QFontMetrics(resolved(painter, font), deviceOf(painter));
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
