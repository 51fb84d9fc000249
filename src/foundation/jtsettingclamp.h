#pragma once

// Clamps a number read from the settings into [min, max]: the value is first
// limited to max, then raised to min, so min wins when min > max.
int checkSetting(int value, int min, int max);

// The same for doubles; a value that is not a number gives min, and a max
// that is not a number leaves the upper side open.
double checkSetting(double value, double min, double max);

class QFont;
class QVariant;

// The view zoom of the display, the renderer and the text box: used only
// when 0 < zoom <= MaxViewZoom; anything else, and a value that is not a
// number, reads as DefaultViewZoom.
constexpr double DefaultViewZoom = 1.5;
constexpr double MaxViewZoom = 10.0;
double viewZoomSetting(const QVariant& stored);

// A font size read from the settings or a document is used only when
// 0 < size <= MaxFontSize, in points, or in pixels for a font sized in
// pixels; otherwise the font takes `fallbackPoints` points.
constexpr double MaxFontSize = 1000.0;
void checkFontSize(QFont& font, double fallbackPoints);
