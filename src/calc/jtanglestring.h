#pragma once

#include "foundation/jtanglemeasure.h"

#include <QString>

// The text of an angle given in radians: degrees with the degree sign,
// gradians with "^g", radians as a reduced multiple of pi where the angle
// is a whole number of quarter degrees ("pi/2"), else with "^(rad)". An
// unknown unit gives an empty text. It lives with the exact fractions that
// reduce the multiples of pi.
QString AngleString(double radians, JTAngleMeasureUnit unit, int precision);
