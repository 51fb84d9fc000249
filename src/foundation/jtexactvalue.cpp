/*
 * Recognises a double as an exact form by trying a fraction n/d, then the square root of a
 * fraction, first for |x|, then for |x|/pi, then for |x|/e. d comes from a fixed list, and a
 * product counts as whole within 0.00001. Roots are reduced to
 * coefficient*sqrt(radicand)/denominator by dividing out squares of the first 100 primes. getExact
 * writes the form found, with "sr(p)" for each prime of the radicand. The prime table is sieved
 * once, up to 7919, and shared by all functions here.
 */
#include "foundation/jtexactvalue.h"

#include "foundation/jtc.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double E = 2.718281828459045;
constexpr double NearTolerance = 0.00001;
// The primes that radicands are built from and whose squares are divided out.
constexpr int RootPrimeCount = 100;

// Tried in this order: the common denominators first.
constexpr int CandidateDenominators[] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  12,  15,  16,  18,  20,  24,  25,  27,  30,  32,  33,
    36,  40,  45,  50,  60,  70,  75,  80,  90,  100, 150, 180, 200, 250, 300, 360, 400, 500, 600, 700, 720,
    750, 800, 900, 1000, 11, 13,  14,  17,  19,  21,  22,  23,  26,  28,  29,  31,  34,  35,  37,  38,  39,
    41,  42,  43,  44,  45,  46,  47,  48,  49,  51,  52,  53,  54,  55,  56,  57,  58,  59,  61,  62,  63,
    64,  65,  66,  67,  68,  69,  71,  72,  73,  74,  76,  77,  78,  79,  81,  82,  83,  84,  85,  86,  87,
    88,  89,  91,  92,  93,  94,  95,  96,  97,  98,  99,  110, 120, 125, 130, 140, 160, 170, 180, 190};
// Adding or removing an entry breaks the build until this count is changed.
static_assert(sizeof(CandidateDenominators) / sizeof(int) == 125, "125 candidate denominators");

// The first 1000 primes, 2 to 7919.
const QVector<int>& primes()
{
    // A function-local static: the sieve runs on the first call only, and every later call shares
    // the table.
    static const QVector<int> table = [] {
        constexpr int limit = 7919;
        QVector<bool> composite(limit + 1, false);
        QVector<int> found;
        found.reserve(1000);
        for (int n = 2; n <= limit; ++n) {
            if (composite[n])
                continue;
            found.append(n);
            // Marking starts at n*n, since each smaller multiple of n has a smaller prime factor
            // already marked.
            for (long long m = static_cast<long long>(n) * n; m <= limit; m += n)
                composite[static_cast<int>(m)] = true;
        }
        return found;
    }();
    return table;
}

// The whole number nearest to v (halves away from zero) when v lies within
// the search tolerance of it and fits an int.
bool nearWhole(double v, long long& whole)
{
    // Values beyond the int range are refused, since the numerator is stored in an int.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<int>::max())
        return false;
    const double rounded = std::round(v);
    if (std::fabs(v - rounded) > NearTolerance)
        return false;
    whole = static_cast<long long>(rounded);
    return true;
}

bool isPerfectSquare(long long n, long long& root)
{
    if (n < 0)
        return false;
    // The rounded root is squared back to check exactly: 50 gives root 7, and 49 is not 50.
    root = static_cast<long long>(std::llround(std::sqrt(static_cast<double>(n))));
    return root * root == n;
}

// Sets the form to coefficient * sqrt(radicand) / denominator with every
// square factor of the radicand divided out. False when the radicand left
// does not fit the form's field or has a prime factor beyond the root primes.
bool setRootForm(JTRational& form, long long radicand, long long denominator)
{
    if (radicand < 0 || denominator <= 0 || denominator > std::numeric_limits<int>::max())
        return false;
    long long coefficient = 1;
    long long rest = radicand;
    // For radicand 72: 4 divides it, giving 18 and coefficient 2; 9 then divides 18, giving 2 and
    // coefficient 6, so 6*sqrt(2).
    for (int i = 0; i < RootPrimeCount && rest > 1; ++i) {
        const long long square = static_cast<long long>(primes().at(i)) * primes().at(i);
        while (rest % square == 0) {
            rest /= square;
            coefficient *= primes().at(i);
        }
    }
    long long unfactored = rest;
    // After the first pass no root prime's square divides rest, so each root prime divides it at
    // most once, and unfactored reaches 1 only when rest is built of root primes alone.
    for (int i = 0; i < RootPrimeCount && unfactored > 1; ++i)
        if (unfactored % primes().at(i) == 0)
            unfactored /= primes().at(i);
    if (rest > std::numeric_limits<unsigned short>::max() || unfactored > 1
        || coefficient > std::numeric_limits<int>::max())
        return false;
    // A radicand of 0 leaves numerator 0, which marks no exact form.
    form.numerator = rest != 0 ? static_cast<int>(coefficient) : 0;
    form.denominator = static_cast<int>(denominator);
    form.radicand = static_cast<unsigned short>(rest);
    form.pi = false;
    form.e = false;
    return true;
}

// sqrt(g / d) as a root form: g over a square d keeps d's root as the
// denominator, otherwise sqrt(g*d)/d.
bool setRootOfFraction(JTRational& form, long long g, long long d)
{
    long long root = 0;
    // g = 1, d = 4 gives sqrt(1)/2; g = 1, d = 2 is not a square and gives sqrt(2)/2.
    if (isPerfectSquare(d, root))
        return setRootForm(form, g, root);
    return setRootForm(form, g * d, d);
}

bool findFraction(JTRational& form, double a)
{
    for (int d : CandidateDenominators) {
        long long n = 0;
        // For a = 0.75, d = 1, 2 and 3 give 0.75, 1.5 and 2.25; d = 4 gives 3, so the form is 3/4.
        if (nearWhole(d * a, n)) {
            form.numerator = static_cast<int>(n);
            form.denominator = d;
            // A plain fraction carries no root, whatever the form held before.
            form.radicand = 1;
            return true;
        }
    }
    return false;
}

bool findRootOfFraction(JTRational& form, double square)
{
    for (int d : CandidateDenominators) {
        long long g = 0;
        // For a = 0.7071..., the square 0.5 times d = 2 gives 1, so setRootOfFraction(1, 2) yields
        // sqrt(2)/2.
        if (!nearWhole(square * d, g))
            continue;
        // A radicand that the form cannot hold ends this step.
        JTRational candidate = form;
        if (!setRootOfFraction(candidate, g, d))
            return false;
        form = candidate;
        return true;
    }
    return false;
}

} // namespace

namespace JTMath {

int round(long double x)
{
    const long double whole = std::floor(x);
    // Halves go up for negatives too: -2.5 has floor -3 and fraction 0.5, giving -2.
    return static_cast<int>(x - whole >= 0.5L ? whole + 1 : whole);
}

double round(long double x, int places)
{
    const long double scale = std::pow(10.0L, places);
    // round(1.25, 1): 12.5 + 0.5 floors to 13, giving 1.3.
    return static_cast<double>(std::floor(x * scale + 0.5L) / scale);
}

} // namespace JTMath

QChar GetDigit(double x, int place)
{
    // For x = 123 and place 1: 12.3 modulo 10 is 2.3, giving "2". The 1e-9 nudge lifts a quotient
    // such as 2.9999999999 to 3 before truncation.
    double c = std::fmod(x / std::pow(10.0, place), 10.0);
    c += x >= 0 ? 1e-9 : -1e-9;
    // A nudge past 10 wraps to "0".
    if (c >= 10)
        return QLatin1Char('0');
    // fmod keeps the sign of x, so negatives are taken as their absolute value.
    return QLatin1Char(static_cast<char>('0' + static_cast<int>(std::fabs(c)) % 10));
}

bool isInt(double x)
{
    return std::fabs(x - std::floor(x + 0.5)) <= 1e-8;
}

bool isSquare(double x)
{
    if (x < 0)
        return false;
    const double root = std::sqrt(x);
    return std::fabs(root - std::floor(root + 0.5)) <= 1e-8;
}

bool isPrime(int n)
{
    // The search needs an ascending table, which the sieve gives; n above 7919 is never found.
    return std::binary_search(primes().begin(), primes().end(), n);
}

int HCF(int a, int b)
{
    long long x = std::llabs(static_cast<long long>(a));
    long long y = std::llabs(static_cast<long long>(b));
    long long result = 1;
    if (x == 0 || y == 0)
        return 1;
    for (int p : primes()) {
        // HCF(12, 18): 2 divides both, giving 6, 9 and result 2; 3 then gives 2, 3 and result 6; 5
        // exceeds 2, so 6 is returned.
        if (x == 1 || y == 1 || p > std::min(x, y))
            break;
        while (x % p == 0 && y % p == 0) {
            x /= p;
            y /= p;
            result *= p;
        }
    }
    return static_cast<int>(result);
}

bool JTExactValue::Set(double x, bool search)
{
    value = x;
    // The form is cleared so that one from an earlier Set cannot survive.
    form = JTRational();
    // With search off, found stays false and exact() writes the decimal text.
    found = search ? findExact(form, x) : false;
    return found;
}

bool JTExactValue::findRational(JTRational& form, double x, double tolerance)
{
    for (int d : CandidateDenominators) {
        const double scaled = d * x;
        // Products that are not finite or pass the int range skip to the next denominator;
        // radicand, pi and e keep what form held.
        if (!std::isfinite(scaled) || std::fabs(scaled) > std::numeric_limits<int>::max())
            continue;
        const double n = std::round(scaled);
        if (std::fabs(scaled - n) <= tolerance) {
            form.numerator = static_cast<int>(n);
            form.denominator = d;
            return true;
        }
    }
    return false;
}

bool JTExactValue::findExact(JTRational& form, double x)
{
    const double a = std::fabs(x);
    JTRational candidate = form;
    candidate.pi = candidate.e = false;
    // A plain fraction is tried first, so 0.5 becomes 1/2 rather than a root; the pi step runs
    // only when neither fits |x|, and the e step only when pi fails too.
    bool found = findFraction(candidate, a) || findRootOfFraction(candidate, a * a);
    if (!found) {
        found = findFraction(candidate, a / Pi) || findRootOfFraction(candidate, a * a / (Pi * Pi));
        candidate.pi = found;
    }
    if (!found) {
        found = findFraction(candidate, a / E) || findRootOfFraction(candidate, a * a / (E * E));
        candidate.e = found;
    }
    if (!found)
        return false;
    // The search ran on |x|, so the sign goes onto the numerator.
    if (x < 0)
        candidate.numerator = -candidate.numerator;
    form = candidate;
    return true;
}

void JTExactValue::sqrtRational(JTRational& form)
{
    JTRational root = form;
    // n/d is passed as g and d, so 1/2 becomes sqrt(2)/2; the form stays as it was when the root
    // cannot be held.
    if (setRootOfFraction(root, form.numerator, form.denominator))
        form = root;
}

bool JTExactValue::isSquare(short n)
{
    const double root = std::sqrt(static_cast<double>(n));
    return std::fabs(root - std::floor(root)) <= 1e-8;
}

QString JTExactValue::getExact() const
{
    // Numerator 0 means no form, so nothing is written and exact() falls back to JTC.
    if (form.numerator == 0)
        return QString();
    const bool hasRoot = form.radicand > 1;
    QString out;
    if (form.denominator != 1)
        out += QLatin1Char('(');
    // A numerator of 1 is left out before a root, pi or e: sqrt(2)/2 writes "(sr(2))/2", while 3/4
    // writes "(3)/4".
    if (!(form.numerator == 1 && (hasRoot || form.pi || form.e)))
        out += JTC(form.numerator, -1);
    if (hasRoot)
        out += getSqrtString();
    if (form.pi)
        out += QLatin1String("pi");
    if (form.e)
        out += QLatin1String("e");
    if (form.denominator != 1)
        out += QLatin1String(")/") + JTC(form.denominator, -1);
    return out;
}

QString JTExactValue::getSqrtString() const
{
    QString out;
    int rest = form.radicand;
    // Each prime of the square-free radicand is written once: radicand 6 gives "sr(2)sr(3)".
    for (int i = 0; i < RootPrimeCount && rest >= primes().at(i); ++i) {
        const int p = primes().at(i);
        if (rest % p == 0) {
            out += QLatin1String("sr(") + JTC(p, -1) + QLatin1Char(')');
            rest /= p;
        }
    }
    return out;
}

QString exact(double x, int precision, bool search)
{
    // Values within 0.001 of zero print as "0" without any search.
    if (std::fabs(x) <= 0.001)
        return QStringLiteral("0");
    JTExactValue value;
    value.Set(x, search);
    const QString text = value.found ? value.getExact() : QString();
    // Where no form is found, or its text is empty, the decimal text from JTC is used.
    return text.isEmpty() ? JTC(x, precision) : text;
}
