#pragma once

#include <QFont>
#include <QString>
#include <QTextCharFormat>

class QSettings;
class QTextEdit;

// Font helpers of the entry editor.

// A font size is used only when 0 < size <= 1000 points (isUsableFontSize):
// the sizes that the size box accepts.
bool jteIsUsableFontSize(double points);

// The size steps of the toolbar's Increase and Decrease buttons, in points.
double jteIncreasedFontSize(double points);
double jteDecreasedFontSize(double points);

// The view zoom: key viewZoom of group "BaseDoc"; 1.5 when missing or
// outside [0.1, 10] (viewZoomSetting).
double jteReadViewZoom(QSettings& settings);

// The style sheet that shows unformatted text in the font:
// font: 18pt "Cambria";
// The size is written with a decimal point in every locale, as style sheets
// read it.
QString jteFontStyleSheet(const QFont& font);

// The format that gives text `family` alone (see jteSetFontFamily).
QTextCharFormat jteFamilyFormat(const QString& family);

// Sets the family of the box's selection, or of what is typed next, to
// `family` alone. Qt keeps the list of families that its HTML reading gave
// the text beside a family set later and writes both as one list, which the
// equation reads back as one name that no font has; the list is replaced.
void jteSetFontFamily(QTextEdit* box, const QString& family);
