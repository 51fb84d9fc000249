#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The families that stand in for the font families the code names, so that
// a drawing does not depend on which other fonts a machine has: each named
// family is replaced by fonts that the install script installs, the first
// for the characters it has and the last, Symbola, for every other character
// drawn (Greek, relation signs, arrows, ticks, circled numbers, double-struck
// letters). A family that is installed itself is used as it is.
struct JTFontSubstitute {
    QString family;
    QStringList standIns;
};

// "Cambria Math", "Cambria", "Symbol", "Times New Roman" and "Arial" with
// their stand-ins.
const QVector<JTFontSubstitute>& fontSubstitutes();

// Registers the stand-ins with the application's fonts. Called once the
// application object exists, before any font is resolved; calling it again
// changes nothing.
void registerFontSubstitutes();
