#pragma once

#include <QString>

// The front end to the Mathomatic computer-algebra library: a request
// (solve for a variable, simplify, common denominator, list variables,
// complex roots, real and imaginary parts, a complex modulus as a circle)
// becomes command texts for the library, and its answers are read with a
// few text operations of our own. The library keeps one global state that
// every request empties first. An answer is the text the library returns,
// or, for a command that lists its results instead, the text it writes
// (which then never reaches standard output).
//
// Equations and expressions are entered as expressions only (never run as
// library commands), and only when shorter than the command buffer and
// free of control characters; the library's own commands are sent only in
// the fixed forms this class writes, so no request can make the library
// read or write a file.
class JTAlgebraSystem1
{
public:
    JTAlgebraSystem1();
    ~JTAlgebraSystem1();
    JTAlgebraSystem1(const JTAlgebraSystem1&) = delete;
    JTAlgebraSystem1& operator=(const JTAlgebraSystem1&) = delete;

    // Sends one of the fixed command texts ("solve" and a plain variable
    // name, "roots" and three numbers, "variables c", "simplify",
    // "fraction", "imaginary", "real"); any other text is refused.
    bool Process(const QString& command, QString& answer, bool removeSpaces);

    bool Solve(const QString& equation, const QString& variable, QString& answer);
    // The library's listing of the roots, blanks removed: the polar form of
    // the number, then one root to a line.
    bool Roots(int degree, double realPart, double imaginaryPart, QString& answer);
    // The library's C declarations of the variables, one to a line, blanks
    // removed ("double\t\ta;").
    bool FindVariables(const QString& expression, QString& answer);
    bool FindDenominator(const QString& expression, QString& answer);
    bool Simplify(const QString& expression, QString& answer);
    bool SimplifyComplex(const QString& equation, QString& rightReal, QString& rightImaginary, QString& rootReal,
                         QString& rootImaginary, QString& power);
    // Rewrites the first "abs(" of an expression in z as the circle it
    // describes in x and y; false, leaving result unchanged, for an "abs("
    // without its ")" or an equation without a relation sign.
    bool ConvertZMagnitude(const QString& equation, QString& result);
    // Every "sqrt(X)" becomes "(X)^0.5", outermost first; an unmatched
    // "sqrt(" ends the rewriting.
    static void replaceSqrt(QString& text);

    // Text operations on library answers; public for their tests.
    static bool _extractdenominator(const QString& text, QString& out);
    static QString _lhs(const QString& text);
    static QString _rhs(const QString& text);
    static bool _extractpower(const QString& text, QString& power, QString& base);
    static int _findmatchingbracket(const QString& text, int position);
    static int _relationship(const QString& text);
    static QString _extractexpressionat(const QString& text, int position, bool forward);

    static constexpr int bufferSize = 2000;

private:
    // Enters an equation or expression as the library's current one.
    bool enter(const QString& text, QString& answer);
    bool call(bool asCommand, const QString& text, QString& answer, bool removeSpaces);
    // The real or imaginary part of `value` ("real" or "imaginary"), or "0"
    // when the library cannot give it.
    QString complexPart(const QString& value, bool imaginary);
    QString squaredAndSimplified(const QString& side);

    char* commandBuffer;
    char* answerBuffer;
    char* answerText;
};

// The program's one instance, built before main and destroyed at exit.
extern JTAlgebraSystem1 CAS;

// The algebra system's exception kinds; nothing raises them.
struct ASMultipleRelationException {
    int number = -1;
    QString text;
};
struct ASNoRelationException {
    int number = -1;
    QString text;
};
struct ASRequireFailureException {
    int number = -1;
    QString text;
};
struct ASSurdOperationException {
    int number = -1;
    QString text;
};
struct ASUnclassifiedException {
    int number = -1;
    QString text;
};
