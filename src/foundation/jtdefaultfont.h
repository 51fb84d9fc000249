#pragma once

#include <QFont>

// The fallback font of the entry editor and the preferences:
// "Times New Roman", 12 points, normal weight, upright.
QFont JTDefaultFont();
