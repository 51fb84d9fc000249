#pragma once

// Rounding, digit extraction, tests for whole numbers, squares and primes, a
// highest common factor, and the recognition of a floating-point number as
// an exact form (a fraction, a fraction of a square root, either times pi
// or times e) written as linear equation text, e.g. (sr(2))/2 for 0.7071...

#include <QChar>
#include <QString>

// In a namespace of their own so that they never clash with std::round.
namespace JTMath {
// floor(x), plus 1 when the fraction is at least one half (halves round up).
int round(long double x);
// x rounded half up to `places` decimals.
double round(long double x, int places);
} // namespace JTMath

// The character of the decimal digit of x at the power of ten `place`
// (0 units, 1 tens, -1 tenths).
QChar GetDigit(double x, int place);
bool isInt(double x);
bool isSquare(double x);
// Whether n is one of the first 1000 primes (2 to 7919).
bool isPrime(int n);
// The highest common factor as far as the table primes reach; 1 when either
// argument is 0.
int HCF(int a, int b);

struct JTRational {
    int numerator = 0;      // 0 means no exact form
    int denominator = 0;
    bool pi = false;
    bool e = false;
    unsigned short radicand = 1; // square-free; 1 (or 0) means no root
};

class JTExactValue
{
public:
    // Takes x and, when search is set, looks for its exact form; returns
    // whether one was found.
    bool Set(double x, bool search);

    // The first candidate denominator d for which d*x lies within tolerance
    // of a whole number.
    static bool findRational(JTRational& form, double x, double tolerance);
    // The exact form of x; false, leaving the form as it was, when none is found.
    static bool findExact(JTRational& form, double x);
    // Turns the form n/d into the form of its square root.
    static void sqrtRational(JTRational& form);
    static bool isSquare(short n);

    // The linear text of the form found; empty when there is none.
    QString getExact() const;
    // The root part of that text, one "sr(p)" per prime factor of the radicand.
    QString getSqrtString() const;

    double value = 0.0;
    bool found = false;
    JTRational form;
};

// "0" for |x| <= 0.001; otherwise the exact text of x when search finds one,
// else JTC(x, precision).
QString exact(double x, int precision, bool search);
