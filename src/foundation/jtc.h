#pragma once

#include <QString>

// The value that the text-to-number reading returns for unreadable text when
// the caller asks for errors. It is an internal signal, never a result.
constexpr double JTErrorValue = 1000000000001.2;

// The number as the shortest fixed-point text of the current locale:
// `precision` digits after the decimal point (-1 meaning 6), trailing zeros
// and a trailing decimal point cut, "-0" written "0", no group separators.
QString JTC(double value, int precision = -1);

// A computed value as text, in fixed notation with JTC's rules. A whole
// number is written with the shortest digits that read back as the same
// double, the rest filled with zeros (2^70 is "1180591620717411300000",
// 10^15+1 is "1000000000000001"). Any other number is rounded to at most 15
// significant digits and at most `precision` decimals, so that the binary
// noise of its last bits is not written (1.15*10^8 is "115000000", not
// "114999999.99999999"); a number of more than 15 whole digits is rounded to
// its units (1586013452313430.75 is "1586013452313431").
QString JTCResult(double value, int precision);

// The number as CSS and XML read it, whatever the locale: "." as the
// decimal point, at most six decimals, trailing zeros and a trailing point
// cut, "-0" written "0", no group separators.
QString JTCssNumber(double value);

// Reads a number from text: ',' counts as '.', a quotient written with '/'
// is divided out, "pi" (or "p") and a lower-case 'e' in the numerator are
// factors. Empty text, or a numerator or denominator that does not read,
// gives JTErrorValue when `errorFlag` is set and 0 otherwise. "1/0" is an
// infinity.
double JTC(QString text, bool errorFlag = false);

// Converts to int, truncating toward zero, with the range checked first:
// the error value and NaN give `fallback`; infinities and values beyond the
// int range give the nearest int limit.
int JTToInt(double value, int fallback = 0);
