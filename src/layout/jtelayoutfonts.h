#pragma once

#include <QFont>
#include <QFontMetrics>

class QPainter;

// Font measures shared by the layout routines. Every measure is taken at the
// resolution of the painter's device (72 dpi when there is none), so that the
// layout measures with the fonts that the painter draws.
namespace JTELayoutFonts {

// `font` as the painter's device resolves it, kept with its font engine so
// that the same font used again is not looked up again.
QFont resolved(const QPainter* painter, const QFont& font);

// The painter's current font; a default font when the painter is not active.
QFont currentFont(const QPainter* painter);

// Makes `font` the painter's font when the painter is active.
void setFont(QPainter* painter, const QFont& font);

// The metrics of `font` on the painter's device.
QFontMetrics metrics(const QPainter* painter, const QFont& font);

// `font` in `family` alone (setFamily keeps a font's list of families,
// which takes precedence over the family).
QFont withFamily(QFont font, const QString& family);

// The font that stands in for `font` when heights and descents are measured:
// "Cambria Math" is measured as "Cambria".
QFont measuredAs(QFont font);

// The metrics of the painter's current font measured as `measuredAs` says.
QFontMetrics cambriaMetrics(const QPainter* painter);

} // namespace JTELayoutFonts
