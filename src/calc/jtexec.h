#pragma once

#include <QString>
#include <QVector>

// The operation codes of the calculator's programs. The compiler writes them
// in the order of the text, the postfix conversion reorders them and the
// stack machine runs them; the numbers are shared by all three stages.
enum JTOpCode : int {
    OP_END = 0, // a token without a code; the conversion and the machine stop here
    OP_X = 1,
    OP_Y = 2,
    OP_Z = 3,
    OP_R = 4,
    OP_T = 5,
    OP_THETA = 6,
    OP_CONSTA = 7,
    OP_CONSTB = 8,
    OP_CONSTC = 9,
    OP_CONSTD = 10,
    OP_CONSTM = 11,
    OP_S = 12,
    OP_PHI = 13,
    OP_NUMBER = 15,
    OP_MULTIPLY = 16,
    OP_DIVIDE = 17,
    OP_ADD = 18,
    OP_SUBTRACT = 19,
    OP_POWER = 20,
    OP_SIN = 21,
    OP_COS = 22,
    OP_TAN = 23,
    OP_ASIN = 24,
    OP_ACOS = 25,
    OP_ATAN = 26,
    OP_ABS = 27,
    OP_GINT = 28,
    OP_OPEN = 29,
    OP_CLOSE = 30,
    OP_EXP = 31,
    OP_LN = 32,
    OP_LOG = 33,
    OP_LOGBASE = 34,
    OP_SQRT = 35,
    OP_COSH = 36,
    OP_SINH = 37,
    OP_TANH = 38,
    OP_SEC = 39,
    OP_COSEC = 40,
    OP_COT = 41,
    OP_CIS = 42,
    OP_EQUAL = 43,
    OP_PI = 44,
    OP_E = 45,
    OP_I = 46,
    OP_F = 47,
    OP_NORMAL = 48,
    OP_GREATER = 49,
    OP_GREATEREQUAL = 50,
    OP_LESS = 51,
    OP_LESSEQUAL = 52,
    OP_SEMICOLON = 53,
    OP_DELETED = 54,
    OP_NOTEQUAL = 57,
    OP_COMMA = 58,
    OP_PLUSMINUS = 59,
    OP_SGN = 60,
    OP_FACTORIAL = 61,
    OP_K = 63,
    OP_ASEC = 64,
    OP_ACOSEC = 65,
    OP_ACOT = 66,
    OP_TILDE = 67,
};

// One operation of a program: its code and, for a number, its value.
struct JTExec {
    JTExec() = default;
    JTExec(JTOpCode op, double value) : op(op), value(value) {}

    // The operation's name for traces: the code's symbol or function name,
    // the value (eight decimals at most) for a number, an empty text for the
    // codes without a name.
    QString ReportOp() const;

    JTOpCode op = OP_END;
    double value = 0;
};

// A program: operations in the order they are compiled, converted or run.
class JTExecArray {
public:
    void AddExec(JTOpCode op, double value = 0) { items.append(JTExec(op, value)); }
    void Reset() { items.clear(); }
    // Removes the operations marked deleted (OP_DELETED), keeping the order of the rest.
    void StripDeleted();
    // Kept for the programs' interface; a program has no zero terms to strip.
    void StripZeroTerms() {}
    // The operations' names, separated by blanks, for traces; a code without
    // a name is written "#" and its number.
    QString Report() const;

    QVector<JTExec> items;
};
