#include "export_text/jtelibreofficewriter.h"

#include "export_text/jtecombiningaccents.h"
#include "export_text/jtelibreofficesymbols.h"
#include "model/jtequation6.h"
#include "model/jtetoken.h"

#include <algorithm>

namespace {

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isLetterOrDigit(QChar c)
{
    return isLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// LibreOffice reads a run of letters and digits as one word: a word followed
// by a letter or a digit ("%mum", "%pi2") gets one blank between them.
void append(QString& out, const QString& piece)
{
    if (!piece.isEmpty() && !out.isEmpty() && isLetterOrDigit(piece.at(0)) && isLetter(out.back()))
        out += QLatin1Char(' ');
    out += piece;
}

// LibreOffice reads a run of letters (after "%", a symbol's name) or of
// digits as one word.
bool isWord(const QString& text)
{
    const bool symbol = text.startsWith(QLatin1Char('%'));
    const QStringRef word = text.midRef(symbol ? 1 : 0);
    const auto allOf = [&word](bool (*test)(QChar)) {
        return !word.isEmpty() && std::all_of(word.cbegin(), word.cend(), test);
    };
    return allOf([](QChar c) { return c.isLetter(); }) || (!symbol && allOf([](QChar c) { return c.isDigit(); }));
}

QString asItIs(const QString& text)
{
    return text;
}

// Measuring drops the quotation marks of quoted text, so the export is the
// same whether or not the equation was drawn.
QString quoted(const QString& text)
{
    return JTELibreOfficeWriter::text(QString(text).remove(QLatin1Char('"')));
}

// The text after base, each combining mark in it written as its accent
// over what stands before it (base, or "{}" where nothing does): LibreOffice
// draws a mark that follows its letter on a dotted circle of its own.
// LibreOffice reads "~" as a blank: a typed one is quoted text.
QString accented(QString base, const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (const JTECombiningAccents::Accent* accent = JTECombiningAccents::find(c.unicode())) {
            base = QLatin1String(accent->libreOffice) + QLatin1Char('{')
                   + (base.isEmpty() ? QStringLiteral("{}") : base) + QLatin1Char('}');
            continue;
        }
        out += base;
        base = c == QLatin1Char('~') ? QStringLiteral("\"~\"") : QString(c);
    }
    return out + base;
}

QString raw(const QString& text)
{
    return accented(QString(), text);
}

// Raw text that begins with a combining mark: its accents over previous.
QString overPrevious(const QString& previous, const QString& text)
{
    if (text.isEmpty() || !JTECombiningAccents::find(text.at(0).unicode()))
        return QString();
    return accented(previous, text);
}

// LibreOffice reads a bracket or a bar alone, at the size of the text,
// only escaped ("\)", "\lline"), and "#" as a stack's row separator: a
// lone bracket is written a character at a time, other characters as
// quoted text.
QString loneBracket(const QString& text, bool opening)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '(': case ')': case '[': case ']': case '{': case '}':
            out += QLatin1Char('\\') + c;
            break;
        case '|':
            out += opening ? QLatin1String("\\lline") : QLatin1String("\\rline");
            break;
        default:
            out += quoted(QString(c));
            break;
        }
    }
    return out;
}

// LibreOffice refuses an operator or a relation with nothing after it, at
// the end of its row or before another sign of the kind: it is written as
// quoted text of the sign the display draws.
QString danglingOperator(const JTEToken& t, const JTEOptions& options)
{
    if (t.type == TK_ADD || t.type == TK_SUBTRACT || t.type == TK_EQUAL || t.type == TK_GREATER
        || t.type == TK_LESS)
        return quoted(t.text);
    if (t.type == TK_DIVIDE)
        return quoted(QString(QChar(0x00F7)));
    if (t.type == TK_MULTIPLY)
        return quoted(options.multiplySign());
    const bool symbol = t.type == TK_SYMBOL || t.type == TK_SPACEDSYMBOL || t.type == TK_GREEK
                        || t.type == TK_WDSYMBOL || t.type == TK_UNBOLDSYMBOL || t.type == TK_DOUBLESTRUCK
                        || t.type == TK_MTEXTRASYMBOL || t.type == TK_EQUATIONNUMBER;
    return symbol && JTELibreOfficeSymbols::isOperator(t.text) ? quoted(t.text) : QString();
}

bool needsLeftOperand(const JTEToken& t)
{
    return t.type == TK_MULTIPLY || t.type == TK_DIVIDE || t.type == TK_EQUAL || t.type == TK_GREATER
           || t.type == TK_LESS;
}

JTECommandNotation libreOffice()
{
    JTECommandNotation n;
    n.row = {QStringLiteral("*"), append};
    n.fillsEmptyParts = true;
    n.danglingOperator = danglingOperator;
    n.needsLeftOperand = needsLeftOperand;
    n.symbol = JTELibreOfficeSymbols::command;
    n.raw = raw;
    n.overPrevious = overPrevious;
    n.unit = asItIs;
    n.quoted = quoted;
    n.textQuote = QLatin1Char('"');
    n.isWord = isWord;
    n.loneBracket = loneBracket;
    n.squareRoot = QStringLiteral("sqrt");
    n.root = {QStringLiteral("nroot"), QString()};
    // The sign the layout draws, whatever character was typed for it.
    n.degree = QString(QChar(0x00B0));
    n.divide = QStringLiteral(" div ");
    n.multiply = {QStringLiteral(" times "), QStringLiteral(" cdot "), QStringLiteral("*")};
    n.fraction = {QStringLiteral("{"), QStringLiteral(" over "), QStringLiteral("}")};
    n.accents = {QStringLiteral(" bar "), QStringLiteral(" hat "), QStringLiteral(" dot "), QStringLiteral(" ddot ")};
    // LibreOffice has no arrow to the left or both ways over a row: the
    // arrow as a sign over it.
    n.indicatedVectors = {{{QStringLiteral(" widevec "), QString()},
                           {QStringLiteral("{"), QStringLiteral(" csup leftarrow}")},
                           {QStringLiteral("{"), QStringLiteral(" csup ") + QChar(0x2194) + QLatin1Char('}')}}};
    n.arc = {QStringLiteral(" widehat {"), QStringLiteral("}")};
    n.longDivision = QStringLiteral(" div ");
    n.capitalsArrow = {QStringLiteral(" widevec{"), QStringLiteral("}")};
    n.capitalsBar = {QStringLiteral(" overline{"), QStringLiteral("}")};
    n.letterVector = {{{QStringLiteral(" bold{"), QStringLiteral("}")},
                       {QStringLiteral(" underline{ bold{"), QStringLiteral("}}")},
                       {QStringLiteral(" bold{"), QStringLiteral("} csub{\"~\"}")},
                       {QStringLiteral(" bold{ vec{"), QStringLiteral("}}")}}};
    n.permutation = QStringLiteral("P");
    n.combination = QStringLiteral("C");
    n.selection = {{{QStringLiteral("^"), true}, {QStringLiteral(" lsub"), true}, {QStringLiteral(" lsup"), true}}};
    // Every "left" has its "right" within the group's braces.
    n.openings = {QStringLiteral("{left("), QStringLiteral("{left["), QStringLiteral("{left lbrace "),
                  QStringLiteral("{left lline "), QStringLiteral("{left none ")};
    n.closings = {QStringLiteral(" right)}"), QStringLiteral(" right]}"), QStringLiteral(" right rbrace}"),
                  QStringLiteral(" right rline}"), QStringLiteral(" right none}")};
    n.absoluteBars = {QStringLiteral("{lline "), QStringLiteral(" rline}")};
    n.doubleBrackets = {QStringLiteral("{ldbracket "), QStringLiteral(" rdbracket}")};
    n.groupBar = {QStringLiteral(" overline{"), QStringLiteral("}")};
    n.groupBounds = {QStringLiteral(" rsub "), QStringLiteral(" rsup ")};
    n.column = {QStringLiteral("stack {"), QStringLiteral(" }")};
    n.columnSeparator = QStringLiteral(" # ");
    n.matrix = {QStringLiteral(" matrix {"), QStringLiteral("}")};
    n.matrixRowSeparator = QStringLiteral("##");
    n.matrixCellSeparator = QStringLiteral("#");
    // The operand follows in the row, where it may be missing; LibreOffice
    // rejects "lim" without a body, so the sign carries an empty one.
    n.limit = QStringLiteral(" lim {}");
    n.limitBelow = {QStringLiteral(" lim csub{"), QStringLiteral("}{}")};
    n.integral = QStringLiteral(" int ");
    n.sum = QStringLiteral(" sum ");
    n.product = QStringLiteral(" prod ");
    n.besideLimits = {QStringLiteral("_{"), QStringLiteral("^{")};
    n.underLimits = {QStringLiteral("csub{"), QStringLiteral("csup{")};
    // LibreOffice has no frame: the contents in one group.
    n.box = {QStringLiteral("{"), QStringLiteral("}")};
    // The stroke in a group of its own, so that a script after it stays
    // outside it.
    n.strike = {QStringLiteral("{ overstrike {"), QStringLiteral("}}")};
    // The bar after what stands before it, the point below the bar; in a
    // group of its own, which LibreOffice reads also after a blank "~".
    n.evaluationBar = QStringLiteral("{ evaluate {}");
    n.evaluationBounds = {QStringLiteral(" from "), QStringLiteral(" to ")};
    n.evaluationEnd = QStringLiteral("}");
    return n;
}

} // namespace

JTELibreOfficeWriter::JTELibreOfficeWriter(const JTEOptions& options) : JTECommandWriter(notation(), options) {}

const JTECommandNotation& JTELibreOfficeWriter::notation()
{
    static const JTECommandNotation table = libreOffice();
    return table;
}

QString JTELibreOfficeWriter::text(const QString& text)
{
    QString out(QLatin1Char('"'));
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c == QLatin1Char('\t') ? QChar(QLatin1Char(' ')) : c;
    }
    if (out.endsWith(QLatin1Char('\\')))
        out += QLatin1Char(' ');
    return out + QLatin1Char('"');
}

QString JTEToken::GetLibreOffice(const QString& prev, bool& consumed, const JTEOptions& options) const
{
    return JTELibreOfficeWriter(options).token(*this, prev, consumed);
}

QString JTETokenList::GetLibreOffice(const QString& prefix, const QString& suffix, const JTEOptions& options) const
{
    return JTELibreOfficeWriter(options).row(*this, prefix, suffix);
}

QString JTEquation6::GetLibreOffice() const
{
    return root.GetLibreOffice(QString(), QString(), options);
}
