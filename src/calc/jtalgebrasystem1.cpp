/*
 * Drives the Mathomatic library for JTAlgebraSystem1. Most requests first empty the library with
 * clear_all, enter an expression through matho_parse, then send one fixed command through
 * matho_process. The answer is the text the library returns, or else what LibraryOutput caught
 * while the command ran. call is the one path into the library: it copies the text into
 * commandBuffer and keeps the last answer in answerBuffer, or points answerText at the library's
 * own message. The bracket and relation helpers cut answers apart as text, without calling the
 * library.
 */
#include "calc/jtalgebrasystem1.h"

#include "foundation/jtc.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <mathomatic.h>
// Not declared by the library's header: clear_all forgets every equation
// and variable; gfp and default_out are the streams the library writes to.
void clear_all(void);
// LibraryOutput points these two streams at its memory stream and restores both before closing it.
extern FILE* gfp;
extern FILE* default_out;
}

namespace {

// Added to a value before its real or imaginary part is asked for: a purely
// imaginary term before "real", a real one before "imaginary", so that the
// library always has a complex value to split and the part asked for is
// unchanged.
const QString SplitTerm = QStringLiteral("+1.23456789554157785447845");

// Process compares the text before the first blank with these words exactly, so "solve y" passes
// and "solvey" is refused.
const QStringList CommandWords = {QStringLiteral("solve"),    QStringLiteral("roots"),
                                  QStringLiteral("variables"), QStringLiteral("simplify"),
                                  QStringLiteral("fraction"), QStringLiteral("imaginary"),
                                  QStringLiteral("real")};

// The library's work areas are made once per process. Its start-up installs
// a SIGFPE handler that returns, which would make an integer division by
// zero anywhere in the program spin for ever; the handler that was there
// before is put back.
void initialiseLibraryOnce()
{
    // One flag for the whole process: a second instance reuses the work areas made for the first.
    static bool initialised = false;
    if (initialised)
        return;
    initialised = true;
    struct sigaction previous {};
    sigaction(SIGFPE, nullptr, &previous);
    // matho_init replaces the SIGFPE handler between the two sigaction calls; the saved handler is
    // restored right after.
    matho_init();
    sigaction(SIGFPE, &previous, nullptr);
}

// While it lives, what the library writes goes to memory instead of
// standard output. Commands that list their results ("roots", "variables")
// write them there and return no answer text.
class LibraryOutput
{
public:
    // If open_memstream fails, stream is null, nothing is redirected, and take gives an empty
    // answer.
    LibraryOutput() : stream(open_memstream(&written, &size)), previousOutput(gfp), previousDefault(default_out)
    {
        if (stream)
            gfp = default_out = stream;
    }
    // Frees the buffer the memory stream grew; it is null when the stream never opened.
    ~LibraryOutput()
    {
        close();
        std::free(written);
    }
    LibraryOutput(const LibraryOutput&) = delete;
    LibraryOutput& operator=(const LibraryOutput&) = delete;

    // Ends the capture and gives what was written, without the white space
    // around it.
    QByteArray take()
    {
        close();
        // After fclose, written and size describe everything captured. A second take finds the
        // stream already closed and gives the same text.
        return QByteArray(written, int(size)).trimmed();
    }

private:
    void close()
    {
        if (!stream)
            return;
        // The library's streams are restored before fclose, so the library never holds a closed
        // stream.
        gfp = previousOutput;
        default_out = previousDefault;
        std::fclose(stream);
        stream = nullptr;
    }

    // Declared before stream, so these are set to null and zero before open_memstream runs and
    // writes their real values.
    char* written = nullptr;
    size_t size = 0;
    FILE* stream;
    FILE* const previousOutput;
    FILE* const previousDefault;
};

// The one answer for every refused request, translated under the context "JTAlgebraSystem1".
QString refused()
{
    return QCoreApplication::translate("JTAlgebraSystem1", "Request refused.");
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// Removes only ASCII spaces; tabs stay, as in the "double\t\ta;" lines of a variable listing.
QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

JTAlgebraSystem1::JTAlgebraSystem1()
{
    initialiseLibraryOnce();
    commandBuffer = new char[bufferSize];
    answerBuffer = new char[bufferSize];
    commandBuffer[0] = answerBuffer[0] = '\0';
    // Until the first call, answerText points at an empty answer.
    answerText = answerBuffer;
}

JTAlgebraSystem1::~JTAlgebraSystem1()
{
    delete[] commandBuffer;
    delete[] answerBuffer;
    // Leaves the library empty when the instance ends.
    clear_all();
}

bool JTAlgebraSystem1::call(bool asCommand, const QString& text, QString& answer, bool removeSpaces)
{
    // A limit of size < bufferSize leaves room for the terminator: 1999 units fill indices 0 to
    // 1998, and index 1999 takes the '\0'.
    if (text.size() >= bufferSize || hasControlCharacter(text)) {
        answer = refused();
        return false;
    }
    // One byte per code unit; a unit beyond Latin-1 ends the text the library sees.
    int length = 0;
    for (const QChar c : text)
        commandBuffer[length++] = c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '\0';
    commandBuffer[length] = '\0';

    char* output = nullptr;
    LibraryOutput listing;
    // Commands go to matho_process; everything else is parsed as an expression or equation.
    const int result = asCommand ? matho_process(commandBuffer, &output) : matho_parse(commandBuffer, &output);
    // A null output means the command only listed its results, so the captured text is the answer.
    // take also ends the capture here; otherwise the capture ends when listing leaves scope.
    const QByteArray reply = output ? QByteArray(output) : listing.take();
    answer = QString::fromUtf8(reply);
    if (!result && output) {
        // A failed call points at one of the library's constant messages.
        answerText = output;
    } else {
        // A successful call hands over the answer it allocated, if any.
        std::free(output);
        // reply already holds its own copy, so output may be freed first. qstrncpy copies at most
        // bufferSize - 1 bytes and always adds the terminator.
        qstrncpy(answerBuffer, reply.constData(), bufferSize);
        answerText = answerBuffer;
    }
    if (removeSpaces)
        answer = withoutBlanks(answer);
    return result != 0;
}

bool JTAlgebraSystem1::enter(const QString& text, QString& answer)
{
    return call(false, text, answer, false);
}

bool JTAlgebraSystem1::Process(const QString& command, QString& answer, bool removeSpaces)
{
    const int blank = command.indexOf(QLatin1Char(' '));
    const QString word = blank < 0 ? command : command.left(blank);
    // "simplify>f" fails the word check. "simplify >f" passes it but is refused because '>'
    // follows the word.
    if (!CommandWords.contains(word) || command.mid(word.size()).contains(QLatin1Char('>'))) {
        answer = refused();
        return false;
    }
    return call(true, command, answer, removeSpaces);
}

bool JTAlgebraSystem1::Solve(const QString& equation, const QString& variable, QString& answer)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    // The library is emptied even when the variable name is refused.
    clear_all();
    // Only letters, digits and underscores, so "solve " plus the name never holds a second blank
    // or a '>'.
    if (!plainName.match(variable).hasMatch()) {
        answer = refused();
        return false;
    }
    return enter(equation, answer) && Process(QLatin1String("solve ") + variable, answer, true);
}

bool JTAlgebraSystem1::Roots(int degree, double realPart, double imaginaryPart, QString& answer)
{
    clear_all();
    return Process(QLatin1String("roots ") + JTC(degree, -1) + QLatin1Char(' ') + JTC(realPart, -1)
                       + QLatin1Char(' ') + JTC(imaginaryPart, -1),
                   answer, true);
}

bool JTAlgebraSystem1::FindVariables(const QString& expression, QString& answer)
{
    clear_all();
    return enter(expression, answer) && Process(QStringLiteral("variables c"), answer, true);
}

bool JTAlgebraSystem1::Simplify(const QString& expression, QString& answer)
{
    clear_all();
    return enter(expression, answer) && Process(QStringLiteral("simplify"), answer, true);
}

bool JTAlgebraSystem1::FindDenominator(const QString& expression, QString& answer)
{
    clear_all();
    // An expression already shaped "(a)/(b)" is answered without the library, e.g. "(x+1)/(x-2)"
    // gives "(x-2)".
    if (_extractdenominator(expression, answer))
        return true;
    QString fraction;
    if (!enter(expression, answer) || !Process(QStringLiteral("fraction"), fraction, true)) {
        // On failure the answer is the text of "fraction" if it gave any, otherwise the text left
        // by enter.
        if (!fraction.isEmpty())
            answer = fraction;
        return false;
    }
    // The denominator counts only if it contains x or y.
    return _extractdenominator(fraction, answer)
           && (answer.contains(QLatin1Char('x')) || answer.contains(QLatin1Char('y')));
}

QString JTAlgebraSystem1::complexPart(const QString& value, bool imaginary)
{
    clear_all();
    QString part;
    // For the imaginary part a real term is added, and for the real part an imaginary one ("*i#").
    // For "3" asked for its real part, the library receives "3+1.23456789554157785447845*i#".
    const QString split = imaginary ? SplitTerm : SplitTerm + QLatin1String("*i#");
    if (!enter(value + split, part)
        || !Process(imaginary ? QStringLiteral("imaginary") : QStringLiteral("real"), part, true))
        return QString();
    return part;
}

bool JTAlgebraSystem1::SimplifyComplex(const QString& equation, QString& rightReal, QString& rightImaginary,
                                       QString& rootReal, QString& rootImaginary, QString& power)
{
    // The imaginary part with the unit and the solved variable's part name
    // made plain; "0" when the library could not give it.
    auto imaginaryOf = [this](const QString& value) {
        const QString part = complexPart(value, true);
        if (part.isEmpty())
            return QStringLiteral("0");
        return QString(part)
            .replace(QLatin1String("i#"), QLatin1String("1"))
            .replace(QLatin1String("y_imag"), QLatin1String("y"))
            .replace(QLatin1Char('i'), QLatin1Char('1'));
    };
    auto realOf = [this](const QString& value) {
        const QString part = complexPart(value, false);
        return part.isEmpty() ? QStringLiteral("0") : part;
    };

    QString text = equation;
    replaceSqrt(text);
    QString base;
    // The left side is split at its first '^': for "(y-1)^(2)" the base is "y-1" and the power
    // "2".
    _extractpower(_lhs(text), power, base);

    QString root;
    // rootReal and rootImaginary are set only when this solve succeeds. The result depends only on
    // solving the right side.
    if (Solve(base + QLatin1String("= 0"), QStringLiteral("y"), root)
        && Process(QStringLiteral("simplify"), root, true)) {
        rootImaginary = imaginaryOf(root);
        rootReal = realOf(root);
    }

    QString right;
    if (!Solve(QLatin1String("y=") + _rhs(text), QStringLiteral("y"), right)
        || !Process(QStringLiteral("simplify"), right, true))
        return false;
    rightImaginary = imaginaryOf(right);
    rightReal = realOf(right).replace(QLatin1String("y_real"), QLatin1String("y"));
    return true;
}

QString JTAlgebraSystem1::squaredAndSimplified(const QString& side)
{
    // For side "2" the text is "(2)*(2)". If Simplify fails, that unsimplified text is returned.
    const QString squared = QLatin1Char('(') + side + QLatin1String(")*(") + side + QLatin1Char(')');
    QString simplified;
    if (!Simplify(squared, simplified))
        return squared;
    return simplified.remove(QLatin1String("answer="));
}

bool JTAlgebraSystem1::ConvertZMagnitude(const QString& equation, QString& result)
{
    const int a = equation.indexOf(QLatin1String("abs("));
    if (a < 0)
        return false;
    // a + 3 is the '(' of "abs(".
    const int close = _findmatchingbracket(equation, a + 3);
    if (close < 0 || _relationship(equation) < 0)
        return false;
    const QString inside = _extractexpressionat(equation, a + 3, true);
    if (!inside.contains(QLatin1Char('z')))
        return false;
    QString centre;
    if (!Solve(inside + QLatin1String("=0"), QStringLiteral("z"), centre)
        || !Process(QStringLiteral("simplify"), centre, true))
        return false;

    QString imaginary = complexPart(centre, true);
    imaginary = imaginary.isEmpty()
                    ? QStringLiteral("0")
                    : _rhs(imaginary.replace(QLatin1String("i#"), QLatin1String("1")).replace(QLatin1Char('i'), QLatin1Char('1')));
    QString real = complexPart(centre, false);
    real = real.isEmpty() ? QStringLiteral("0") : _rhs(real);

    // For "abs(z-1)=2" with real part R and imaginary part I, this gives
    // "(x-(R))^(2)+(y-(I))^(2)=2".
    QString circle = equation.left(a) + QLatin1String("(x-(") + real + QLatin1String("))^(2)+(y-(") + imaginary
                     + QLatin1String("))^(2)") + equation.mid(close + 1);
    const int relation = _relationship(circle);
    // When "abs(" lies left of the relation sign, the other side (here the right) is squared, e.g.
    // "2" becomes the simplified "(2)*(2)"; otherwise the left side is squared.
    if (a < _relationship(equation))
        circle = circle.left(relation + 1) + squaredAndSimplified(_rhs(circle));
    else
        circle = squaredAndSimplified(_lhs(circle)) + circle.mid(relation);
    result = circle;
    return true;
}

void JTAlgebraSystem1::replaceSqrt(QString& text)
{
    const QLatin1String root("sqrt(");
    // Each pass searches again from the start, so "sqrt(sqrt(x))" becomes "(sqrt(x))^0.5" and then
    // "((x)^0.5)^0.5".
    for (int at = text.indexOf(root); at >= 0; at = text.indexOf(root)) {
        const int open = at + root.size() - 1;
        const int close = _findmatchingbracket(text, open);
        if (close < 0)
            return;
        const QString inside = text.mid(open + 1, close - open - 1);
        text.replace(at, close - at + 1, QLatin1Char('(') + inside + QLatin1String(")^0.5"));
    }
}

bool JTAlgebraSystem1::_extractdenominator(const QString& text, QString& out)
{
    out = text;
    // Strips brackets that enclose the whole text: "((a)/(b+1))" becomes "(a)/(b+1)".
    while (out.startsWith(QLatin1Char('(')) && out.size() > 1 && _findmatchingbracket(out, 0) == out.size() - 1)
        out = out.mid(1, out.size() - 2);
    const int slash = out.indexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == out.size() - 1)
        return false;
    if (out.at(slash - 1) != QLatin1Char(')') || _findmatchingbracket(out, slash - 1) != 0)
        return false;
    if (out.at(slash + 1) != QLatin1Char('(') || _findmatchingbracket(out, slash + 1) != out.size() - 1)
        return false;
    // The denominator keeps its brackets: "(b+1)".
    out = out.mid(slash + 1);
    return true;
}

int JTAlgebraSystem1::_relationship(const QString& text)
{
    // Signs are tried in this order, not by position: in "a<b=c" the '=' is found first, at index
    // 3.
    for (const QChar sign : {QChar('='), QChar(0x2265), QChar(0x2264), QChar('>'), QChar('<')}) {
        const int at = text.indexOf(sign);
        if (at >= 0)
            return at;
    }
    return -1;
}

QString JTAlgebraSystem1::_lhs(const QString& text)
{
    const int at = _relationship(text);
    return at < 0 ? text : text.left(at);
}

QString JTAlgebraSystem1::_rhs(const QString& text)
{
    const int at = _relationship(text);
    return at < 0 ? text : text.mid(at + 1);
}

int JTAlgebraSystem1::_findmatchingbracket(const QString& text, int position)
{
    if (position < 0 || position >= text.size())
        return -1;
    const QChar at = text.at(position);
    if (at != QLatin1Char('(') && at != QLatin1Char(')'))
        return -1;
    // Walks right from '(' or left from ')'. In "(a(b))", position 0 gives 5 and position 5 gives
    // 0; an unbalanced text gives -1.
    const int step = at == QLatin1Char('(') ? 1 : -1;
    int depth = 0;
    for (int i = position; i >= 0 && i < text.size(); i += step) {
        if (text.at(i) == QLatin1Char('('))
            depth += step;
        else if (text.at(i) == QLatin1Char(')'))
            depth -= step;
        if (depth == 0)
            return i;
    }
    return -1;
}

QString JTAlgebraSystem1::_extractexpressionat(const QString& text, int position, bool forward)
{
    const QChar at = position >= 0 && position < text.size() ? text.at(position) : QChar();
    if (forward && at == QLatin1Char('(')) {
        const int close = _findmatchingbracket(text, position);
        // "(x+1)^(3)" at position 6 gives "3"; without a matching ')' it gives the rest of the
        // text.
        return close < 0 ? text.mid(position + 1) : text.mid(position + 1, close - position - 1);
    }
    if (!forward && at == QLatin1Char(')')) {
        const int open = _findmatchingbracket(text, position);
        return open < 0 ? text.left(position) : text.mid(open + 1, position - open - 1);
    }
    if (forward)
        return position < 0 ? text : text.mid(position);
    // Going back from a character other than ')' keeps everything up to and including it: "x^2" at
    // position 0 gives "x".
    return position < 0 ? QString() : text.left(position + 1);
}

bool JTAlgebraSystem1::_extractpower(const QString& text, QString& power, QString& base)
{
    const int caret = text.indexOf(QLatin1Char('^'));
    // Without a '^', the power is "1", the base is the whole text, and the result is false.
    if (caret < 0) {
        power = QStringLiteral("1");
        base = text;
        return false;
    }
    power = _extractexpressionat(text, caret + 1, true);
    base = _extractexpressionat(text, caret - 1, false);
    return true;
}

// Built before main, after the texts above; nothing else refers to it, so
// the program asks the linker to keep it.
JTAlgebraSystem1 CAS;
