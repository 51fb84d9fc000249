#pragma once

#include "calc/jtexec.h"

#include <QString>

// The expression calculator behind "Evaluate Selection". A text of linear
// equation notation is parsed, its execute text compiled into a program of
// operations in written order, the program reordered into postfix order and
// run on a stack of extended-precision numbers. A calculator serves one
// evaluation; runs share nothing.
class JTCalculator
{
public:
    // The value of the text, parsed with the product's default options. A
    // degree mark anywhere in the text makes the whole evaluation use
    // degrees. On failure (a token without a code, a bracket never closed,
    // a full stack, a missing operand, an undefined or non-finite
    // value, an empty text, a variable, which has no value here, or a list
    // of values) returns JTErrorValue and sets *ok to false; the error value
    // is never a result.
    double evaluate(const QString& text, bool* ok = nullptr);

    // Empties the program and fills it with the operations of the text in
    // written order. False when a token has no code (the end marker then
    // stands in its place) or a number or a minus sign cannot be read.
    bool String2RawExec(QString text, JTExecArray& program);
    // The code of one token of the compiler's scan; OP_END when it has none.
    // Notes in angleUsed and sgnUsed a function of angles and the sign function.
    JTOpCode Translate(const QString& token);

    // Reorders the program in place into postfix order. With fold set the
    // variables y and phi become x. False when an opening bracket is never
    // closed or the stack of pending codes is full.
    static bool RawExec2FunctionExec(JTExecArray& program, bool fold);

    // Runs the program, in postfix order, at x. Returns JTErrorValue and sets
    // *ok to false when an operation fails, an operand is missing, the stack
    // is full or a value is not finite.
    double Fox(double x, bool* ok = nullptr) const;

    QString executeText;
    JTExecArray program;
    // Set when the compiler meets a function of angles, or the sign function.
    bool angleUsed = false;
    bool sgnUsed = false;
    // Angles are read and written in degrees.
    bool degreeMode = false;
};

// n! of n cut towards zero, computed in long double; NaN when n is negative,
// not finite or above 170.
long double factorial(long double n);
