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
// when MinViewZoom <= zoom <= MaxViewZoom (as far below 100 % as the
// largest is above it); anything else, and a value that is not a number,
// reads as DefaultViewZoom. So these are the zooms that the program works
// at and that a document can name.
constexpr double DefaultViewZoom = 1.5;
constexpr double MaxViewZoom = 10.0;
constexpr double MinViewZoom = 1.0 / MaxViewZoom;
bool isViewZoom(double zoom);
double viewZoomSetting(const QVariant& stored);

// A font size read from the settings or a document, or chosen in the size
// box, is used only when 0 < size <= MaxFontSize, in points, or in pixels
// for a font sized in pixels; checkFontSize gives any other font
// `fallbackPoints` points.
constexpr double MaxFontSize = 1000.0;
bool isUsableFontSize(double size);
void checkFontSize(QFont& font, double fallbackPoints);
