// The stack machine: runs a program in postfix order on a stack of extended
// numbers. A failing operation pushes an undefined value (NaN); any value
// that is not a finite double (an overflow, a number too large to read), a
// missing operand or a full stack fails the run.

#include "calc/jtcalcstack.h"
#include "calc/jtcalculator.h"
#include "foundation/jtc.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double E = 2.718281828459045;
constexpr double Undefined = std::numeric_limits<double>::quiet_NaN();
// Below this a cosine or sine counts as 0: the tangent, secant, cosecant
// and cotangent of such an angle are undefined.
constexpr double Singular = 1e-8;

bool isOdd(double whole)
{
    return std::fmod(whole, 2.0) != 0;
}

// base^exponent by std::pow: a whole exponent gives the exact power wherever
// a double holds it (10^15 is 1000000000000000), any other the nearest
// double. A power of e (the constant, or a number equal to the double nearest
// it) goes through std::exp: std::pow would carry the difference between e
// and that double into the power, off from the 13th digit for e^709. 0 to
// a negative power is undefined, to the power 0 it is 1 and to a positive
// power 0, as std::pow gives. A negative base
// takes a whole exponent, or a fractional one with an odd denominator up to
// 31 (the cube root of -8 is -2) while the power's logarithm stays at most
// 20; any other power of it is undefined. A power beyond the largest double
// is infinite and fails the run.
double power(double base, double exponent)
{
    const double magnitude = std::fabs(exponent);
    if (base == 0)
        return exponent < 0 ? Undefined : std::pow(base, exponent);
    if (base == E)
        return std::exp(exponent);
    const double c = std::pow(std::fabs(base), exponent);
    if (base > 0)
        return c;

    if (magnitude == 0.5)
        return Undefined;
    if (magnitude == std::floor(magnitude))
        return isOdd(magnitude) ? -c : c;
    for (int denominator = 3; denominator <= 31; denominator += 2) {
        const double numerator = std::round(denominator * magnitude);
        if (std::fabs(denominator * magnitude - numerator) > 1e-8)
            continue;
        if (magnitude * std::log(std::fabs(base)) > 20)
            return Undefined;
        return isOdd(numerator) ? -c : c;
    }
    return Undefined;
}

// The machine of one run.
class Machine
{
public:
    Machine(double x, bool degrees) : x(x), factor(degrees ? Pi / 180 : 1) {}

    bool run(const JTExecArray& program, double& result)
    {
        for (const JTExec& exec : program.items) {
            if (exec.op == OP_END)
                break;
            perform(exec);
        }
        result = double(pop());
        return !failed && std::isfinite(result);
    }

private:
    long double pop()
    {
        if (stack.Empty())
            failed = true; // an operand is missing
        return stack.Pop();
    }

    // A value that does not fit a double fails the run, though the stack
    // holds extended numbers.
    void push(long double value)
    {
        if (!std::isfinite(double(value)) || !stack.Push(value))
            failed = true;
    }

    void perform(const JTExec& exec)
    {
        switch (exec.op) {
        case OP_X:
            push(x);
            return;
        case OP_NUMBER:
            push(exec.value);
            return;
        case OP_PI:
            push(Pi);
            return;
        case OP_E:
            push(E);
            return;
        case OP_MULTIPLY: {
            const double a = pop();
            push(a * double(pop()));
            return;
        }
        case OP_DIVIDE: {
            const double a = pop();
            const double b = pop();
            push(a != 0 ? b / a : Undefined);
            return;
        }
        case OP_ADD: {
            const double a = pop();
            push(a + double(pop()));
            return;
        }
        case OP_SUBTRACT: {
            const double a = pop();
            push(double(pop()) - a);
            return;
        }
        case OP_POWER: {
            const double exponent = pop();
            push(power(pop(), exponent));
            return;
        }
        case OP_FACTORIAL:
            push(factorial(pop()));
            return;
        case OP_ABS:
            push(std::fabs(pop()));
            return;
        case OP_GINT:
            push(std::floor(double(pop())));
            return;
        case OP_SGN: {
            const double a = pop();
            push(a > 0 ? 1 : a < 0 ? -1 : 0);
            return;
        }
        case OP_EXP:
            push(std::exp(pop()));
            return;
        case OP_LN: {
            const double a = pop();
            push(a > 0 ? std::log(a) : Undefined);
            return;
        }
        case OP_LOG: {
            const double a = pop();
            push(a > 0 ? std::log(a) / 2.302585092994046 : Undefined);
            return;
        }
        case OP_SQRT: {
            const double a = pop();
            push(a >= 0 ? std::sqrt(a) : Undefined);
            return;
        }
        case OP_NORMAL: {
            const double a = pop();
            push(std::exp(-0.5 * a * a) / 2.5066282746310002);
            return;
        }
        case OP_COSH:
        case OP_SINH:
        case OP_TANH:
            push(hyperbolic(exec.op, pop()));
            return;
        case OP_SIN:
        case OP_COS:
        case OP_TAN:
        case OP_SEC:
        case OP_COSEC:
        case OP_COT:
            push(trigonometric(exec.op, double(pop()) * factor));
            return;
        case OP_ASIN:
        case OP_ACOS:
        case OP_ATAN:
        case OP_ASEC:
        case OP_ACOSEC:
        case OP_ACOT:
            push(inverseTrigonometric(exec.op, pop()));
            return;
        case OP_LOGBASE:
            // A logarithm whose base the execute text did not rewrite: its
            // operands are not known.
        case OP_CIS:
        case OP_PLUSMINUS:
            // A complex number and a pair of values are not one number.
            failed = true;
            return;
        case OP_END:
        case OP_Y:
        case OP_Z:
        case OP_R:
        case OP_T:
        case OP_THETA:
        case OP_CONSTA:
        case OP_CONSTB:
        case OP_CONSTC:
        case OP_CONSTD:
        case OP_CONSTM:
        case OP_S:
        case OP_PHI:
        case OP_OPEN:
        case OP_CLOSE:
        case OP_EQUAL:
        case OP_I:
        case OP_F:
        case OP_GREATER:
        case OP_GREATEREQUAL:
        case OP_LESS:
        case OP_LESSEQUAL:
        case OP_SEMICOLON:
        case OP_DELETED:
        case OP_NOTEQUAL:
        case OP_COMMA:
        case OP_K:
        case OP_TILDE:
            // Letters without a value, brackets, relations and separators
            // are passed over.
            return;
        }
    }

    static double hyperbolic(JTOpCode op, double a)
    {
        if (std::fabs(a) > 200)
            return Undefined;
        const double up = std::exp(a);
        const double down = std::exp(-a);
        if (op == OP_COSH)
            return (up + down) * 0.5;
        if (op == OP_SINH)
            return (up - down) * 0.5;
        return (up - down) / (down + up);
    }

    static double trigonometric(JTOpCode op, double angle)
    {
        const double s = std::sin(angle);
        const double c = std::cos(angle);
        switch (op) {
        case OP_SIN:
            return s;
        case OP_COS:
            return c;
        case OP_TAN:
            return std::fabs(c) <= Singular ? Undefined : s / c;
        case OP_SEC:
            return std::fabs(c) <= Singular ? Undefined : 1 / c;
        case OP_COSEC:
            return std::fabs(s) <= Singular ? Undefined : 1 / s;
        default:
            return std::fabs(s) <= Singular ? Undefined : c / s;
        }
    }

    // The angle of an inverse function, in the run's unit.
    double inverseTrigonometric(JTOpCode op, long double a) const
    {
        const double value = double(a);
        switch (op) {
        case OP_ASIN:
            return std::fabs(value) <= 1 ? std::asin(value) / factor : Undefined;
        case OP_ACOS:
            return std::fabs(value) <= 1 ? std::acos(value) / factor : Undefined;
        case OP_ATAN:
            return double(std::atan(a) / factor);
        case OP_ASEC:
            return std::fabs(value) >= 1 ? std::acos(1 / value) / factor : Undefined;
        case OP_ACOSEC:
            return std::fabs(value) >= 1 ? std::asin(1 / value) / factor : Undefined;
        default:
            if (value > 0)
                return std::atan(1 / value) / factor;
            if (value < 0)
                return (std::atan(1 / value) + Pi) / factor;
            return Pi / 2 / factor;
        }
    }

    const double x;
    const double factor;
    CLongDoubleStack stack;
    bool failed = false;
};

} // namespace

long double factorial(long double n)
{
    if (!std::isfinite(n) || n < 0 || std::trunc(n) > 170)
        return Undefined;
    long double product = 1;
    for (int k = 2; k <= int(std::trunc(n)); ++k)
        product *= k;
    return product;
}

double JTCalculator::Fox(double x, bool* ok) const
{
    double result = 0;
    const bool succeeded = Machine(x, degreeMode).run(program, result);
    if (ok)
        *ok = succeeded;
    return succeeded ? result : JTErrorValue;
}
