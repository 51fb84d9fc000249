#pragma once

#include <QFont>
#include <QString>

class QSettings;

// Font helpers of the entry editor.

// A font size is used only when 0 < size <= 1000 points.
bool jteIsUsableFontSize(double points);

// The size steps of the toolbar's Increase and Decrease buttons, in points.
double jteIncreasedFontSize(double points);
double jteDecreasedFontSize(double points);

// The view zoom: key viewZoom of group "BaseDoc"; 1.5 when missing or
// outside (0, 10].
double jteReadViewZoom(QSettings& settings);

// The style sheet that shows unformatted text in the font:
// font: 18pt "Cambria";
// The size is written with a decimal point in every locale, as style sheets
// read it.
QString jteFontStyleSheet(const QFont& font);
