// The calculator's compiler: the execute text, its function names replaced
// by one-letter codes, is scanned into tokens by character class and each
// token becomes an operation, in written order.

#include "calc/jtcalculator.h"
#include "calc/jtnumberreader.h"
#include "foundation/jtlocaleinfo.h"

#include <iterator>

namespace {

// A function name of the execute text (upper case), the lower-case code
// letter that replaces it before the scan, its operation, and whether it
// works on or gives an angle.
struct JTTokenSet {
    const char* name;
    char16_t code;
    JTOpCode op;
    bool angle;
};

// Longer names come before the shorter names they contain ("ACOSEC" before
// "COSEC", "ACOS", "COS" and "SEC"; "LOG\" before "LOG"), and the "SIGN"
// rows with a digit before "SIGN", so that the digit goes with the name.
const JTTokenSet TokenSets[] = {
    {"NORMAL", u'a', OP_NORMAL, false}, {"ASEC", u't', OP_ASEC, true},       {"ACOSEC", u'y', OP_ACOSEC, true},
    {"ACOT", u'z', OP_ACOT, true},     {"ARCSEC", u't', OP_ASEC, true},     {"ARCCOSEC", u'y', OP_ACOSEC, true},
    {"ARCCOT", u'z', OP_ACOT, true},   {"COSEC", u'b', OP_COSEC, true},     {"SIGN0", u'r', OP_PLUSMINUS, false},
    {"SIGN1", u'r', OP_PLUSMINUS, false}, {"SIGN2", u'r', OP_PLUSMINUS, false}, {"SIGN3", u'r', OP_PLUSMINUS, false},
    {"SIGN4", u'r', OP_PLUSMINUS, false}, {"SIGN5", u'r', OP_PLUSMINUS, false}, {"SIGN6", u'r', OP_PLUSMINUS, false},
    {"SIGN7", u'r', OP_PLUSMINUS, false}, {"SIGN8", u'r', OP_PLUSMINUS, false}, {"SIGN9", u'r', OP_PLUSMINUS, false},
    {"LOG\\", u'c', OP_LOGBASE, false}, {"GINT", u'd', OP_GINT, false},       {"SQRT", u'e', OP_SQRT, false},
    {"SIGN", u'r', OP_PLUSMINUS, false}, {"COSH", u'f', OP_COSH, true},      {"SINH", u'g', OP_SINH, true},
    {"TANH", u'h', OP_TANH, true},     {"ASIN", u'v', OP_ASIN, true},       {"ACOS", u'w', OP_ACOS, true},
    {"ATAN", u'x', OP_ATAN, true},     {"ARCSIN", u'v', OP_ASIN, true},     {"ARCCOS", u'w', OP_ACOS, true},
    {"ARCTAN", u'x', OP_ATAN, true},   {"SIN", u'i', OP_SIN, true},         {"COS", u'j', OP_COS, true},
    {"TAN", u'k', OP_TAN, true},       {"ABS", u'l', OP_ABS, false},         {"SGN", u'm', OP_SGN, false},
    {"EXP", u'n', OP_EXP, false},       {"LOG", u'o', OP_LOG, false},         {"SEC", u'p', OP_SEC, true},
    {"COT", u'q', OP_COT, true},       {"CIS", u's', OP_CIS, true},         {"SR", u'e', OP_SQRT, false},
    {"LN", u'u', OP_LN, false},
};

// The tokens other than function codes that have an operation.
struct JTTokenCode {
    const char16_t* text;
    JTOpCode op;
};

const JTTokenCode TokenCodes[] = {
    {u"X", OP_X},          {u"Y", OP_Y},           {u"Z", OP_Z},          {u"R", OP_R},
    {u"T", OP_T},          {u"Q", OP_THETA},       {u"\u03B8", OP_THETA}, {u"\u0398", OP_THETA},
    {u"A", OP_CONSTA},     {u"B", OP_CONSTB},      {u"C", OP_CONSTC},     {u"D", OP_CONSTD},
    {u"M", OP_CONSTM},     {u"S", OP_S},           {u"\u03C6", OP_PHI},   {u"\u03A6", OP_PHI},
    {u"*", OP_MULTIPLY},   {u"\u00D7", OP_MULTIPLY}, {u"/", OP_DIVIDE},   {u"+", OP_ADD},
    {u"-", OP_SUBTRACT},   {u"^", OP_POWER},       {u"(", OP_OPEN},       {u")", OP_CLOSE},
    {u"=", OP_EQUAL},      {u"P", OP_PI},          {u"\u03C0", OP_PI},    {u"\u03A0", OP_PI},
    {u"E", OP_E},          {u"I", OP_I},           {u"F", OP_F},          {u">", OP_GREATER},
    {u"\u2265", OP_GREATEREQUAL}, {u"<", OP_LESS}, {u"\u2264", OP_LESSEQUAL}, {u";", OP_SEMICOLON},
    {u":", OP_SEMICOLON},  {u"\u2260", OP_NOTEQUAL}, {u",", OP_COMMA},    {u"\u00B1", OP_PLUSMINUS},
    {u"!", OP_FACTORIAL},  {u"K", OP_K},
};

// The character classes of the scan.
enum class CharClass { Number, Operator, Relation, Minus, Open, Close, Letter, Boundary, Word };

// Marks the end of the text for the scan.
constexpr QChar EndMark(0x0001);

CharClass classOf(QChar c)
{
    static const QString operators = QStringLiteral("+*/^!,;\u00D7\u2260\u00B1");
    static const QString relations = QStringLiteral(">=<\u2265\u2264");
    static const QString letters = QStringLiteral("XTYRABCDMPEIZS");
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
        return CharClass::Number;
    if (operators.contains(c))
        return CharClass::Operator;
    if (relations.contains(c))
        return CharClass::Relation;
    if (c == QLatin1Char('-'))
        return CharClass::Minus;
    if (c == QLatin1Char('('))
        return CharClass::Open;
    if (c == QLatin1Char(')'))
        return CharClass::Close;
    if (letters.contains(c))
        return CharClass::Letter;
    if (c == EndMark)
        return CharClass::Boundary;
    return CharClass::Word;
}

// Whether a character of the class begins an operand: a number, a letter,
// a function or a bracket.
bool startsOperand(CharClass found)
{
    return found == CharClass::Number || found == CharClass::Letter || found == CharClass::Word
           || found == CharClass::Open;
}

bool hasDigit(const QString& text)
{
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// One scan of a prepared text: tokens are gathered by class, and each token
// is turned into operations when a character of another class ends it.
class Scanner
{
public:
    Scanner(JTCalculator& calculator, JTExecArray& program) : calculator(calculator), program(program) {}

    bool scan(const QString& text)
    {
        for (QChar c : text + EndMark)
            take(c);
        return ok;
    }

private:
    void take(QChar c)
    {
        CharClass found;
        if (c == QLatin1Char(' ')) {
            // A blank belongs to the token before it; before any other
            // character it belongs to nothing.
            if (!seenCharacter)
                return;
            found = lastFound;
        } else {
            found = classOf(c);
        }
        seenCharacter = true;
        lastFound = found;

        if (found == CharClass::Letter) {
            if (previous == CharClass::Word) {
                // The letter joins a function name.
                found = CharClass::Word;
            } else if (previous == CharClass::Letter) {
                // Two operand letters side by side multiply.
                program.AddExec(calculator.Translate(pending));
                program.AddExec(OP_MULTIPLY);
                pending.clear();
            }
        }
        // A factorial sign ends its operand as a closing bracket does: a
        // minus after it subtracts ("5!-1") and an operator may follow it
        // ("3!+4!"); any other run of operator characters is one token.
        const bool afterFactorial = factorialPending() && c != QLatin1Char('!');
        if (c == QLatin1Char('-'))
            minusContext = factorialPending() ? CharClass::Close : previous;
        if ((found == previous && !afterFactorial) || previous == CharClass::Boundary) {
            pending += c;
            previous = found;
        } else {
            flush(found, c);
        }
    }

    bool factorialPending() const { return previous == CharClass::Operator && pending == QLatin1String("!"); }

    void start(CharClass found, QChar c)
    {
        pending = c;
        previous = found;
    }

    void addTranslation(const QString& token)
    {
        const JTOpCode op = calculator.Translate(token);
        if (op == OP_END)
            ok = false;
        program.AddExec(op);
    }

    // Ends the pending token, of class `previous`, at character c of class
    // `found`.
    void flush(CharClass found, QChar c)
    {
        switch (previous) {
        case CharClass::Number:
            if (!hasDigit(pending))
                ok = false;
            program.AddExec(OP_NUMBER, double(EvaluateEx(pending)));
            if (found != CharClass::Operator && found != CharClass::Relation && found != CharClass::Minus
                && found != CharClass::Close && found != CharClass::Boundary)
                program.AddExec(OP_MULTIPLY);
            break;
        case CharClass::Operator:
            addTranslation(pending);
            // An operand after a factorial multiplies it ("3!2").
            if (factorialPending() && startsOperand(found))
                program.AddExec(OP_MULTIPLY);
            break;
        case CharClass::Relation:
        case CharClass::Word:
            addTranslation(pending);
            break;
        case CharClass::Letter:
            if (found == CharClass::Word) {
                // A letter followed by a function code forms one word.
                pending += c;
                previous = CharClass::Word;
                return;
            }
            addTranslation(pending);
            break;
        case CharClass::Open:
        case CharClass::Close:
            for (QChar bracket : pending)
                addTranslation(QString(bracket));
            if (previous == CharClass::Close && found == CharClass::Open)
                program.AddExec(OP_MULTIPLY);
            break;
        case CharClass::Minus:
            flushMinus(found, c);
            return;
        case CharClass::Boundary:
            break;
        }
        start(found, c);
    }

    // The pending "-" subtracts after an operand and negates after an
    // operator; a negated number keeps its sign.
    void flushMinus(CharClass found, QChar c)
    {
        const bool afterOperand = minusContext == CharClass::Number || minusContext == CharClass::Letter
                                  || minusContext == CharClass::Close
                                  || (found == CharClass::Word && minusContext == CharClass::Word);
        const bool afterOperator = minusContext == CharClass::Operator || minusContext == CharClass::Boundary
                                   || minusContext == CharClass::Open || minusContext == CharClass::Relation;
        if (pending.size() != 1 || !startsOperand(found) || (!afterOperand && !afterOperator)) {
            // The character cannot follow this minus sign: it is dropped,
            // and the text does not compile.
            ok = false;
            return;
        }
        if (afterOperand) {
            program.AddExec(OP_SUBTRACT);
            start(found, c);
        } else if (found == CharClass::Number) {
            start(found, c);
            pending.prepend(QLatin1Char('-'));
        } else {
            program.AddExec(OP_NUMBER, -1);
            program.AddExec(OP_MULTIPLY);
            start(found, c);
        }
    }

    JTCalculator& calculator;
    JTExecArray& program;
    QString pending;
    CharClass previous = CharClass::Boundary;
    CharClass lastFound = CharClass::Boundary;
    // The class before the most recent "-".
    CharClass minusContext = CharClass::Boundary;
    bool seenCharacter = false;
    bool ok = true;
};

} // namespace

JTOpCode JTCalculator::Translate(const QString& token)
{
    for (const JTTokenCode& code : TokenCodes) {
        if (token == QStringView(code.text))
            return code.op;
    }
    JTOpCode op = OP_END;
    if (token.size() == 1) {
        for (const JTTokenSet& set : TokenSets) {
            if (token.at(0) != QChar(set.code))
                continue;
            op = set.op;
            angleUsed = angleUsed || set.angle;
            sgnUsed = sgnUsed || QLatin1String(set.name) == QLatin1String("SGN");
        }
    }
    return op;
}

bool JTCalculator::String2RawExec(QString text, JTExecArray& program)
{
    const JTLocaleInfo locale;
    text.replace(locale.decimalPoint, QLatin1Char('.'));
    text.replace(locale.listSeparator, QLatin1Char(','));
    text.replace(QChar(0x03C0), QLatin1Char('P'));
    text = text.toUpper();
    for (const JTTokenSet& set : TokenSets)
        text.replace(QLatin1String(set.name), QString(QChar(set.code)));

    program.Reset();
    if (text.isEmpty())
        return true;
    return Scanner(*this, program).scan(text);
}
