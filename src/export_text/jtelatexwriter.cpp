#include "export_text/jtelatexwriter.h"

#include "export_text/jtelatexcharacters.h"
#include "model/jtequation6.h"
#include "model/jtetoken.h"

#include <QSet>

#include <algorithm>

namespace {

template <JTELatexForm form>
QString mathText(const QString& text)
{
    return JTELatexCharacters::math(text, form);
}

template <JTELatexForm form>
QString overPrevious(const QString& previous, const QString& text)
{
    return JTELatexCharacters::overPrevious(previous, text, form);
}

// Measuring drops the quotation marks of quoted text, so the export is the
// same whether or not the equation was drawn.
template <JTELatexForm form>
QString quoted(const QString& text)
{
    return QLatin1String("\\text{") + JTELatexCharacters::text(QString(text).remove(QLatin1Char('"')), form)
           + QLatin1Char('}');
}

// A lone bracket is its character, which LaTeX sets at the size of the
// text.
template <JTELatexForm form>
QString loneBracket(const QString& text, bool)
{
    return JTELatexCharacters::math(text, form);
}

// A command word ("\theta") is one token of TeX.
bool isCommandWord(const QString& text)
{
    return text.size() > 1 && text.front() == QLatin1Char('\\')
           && std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c.isLetter(); });
}

// The signs of large operators, which take limits under and over them.
bool takesLimits(const QString& written)
{
    static const QSet<QString> signs{
        QStringLiteral("\\sum"),      QStringLiteral("\\prod"),      QStringLiteral("\\coprod"),
        QStringLiteral("\\bigcup"),   QStringLiteral("\\bigcap"),    QStringLiteral("\\bigvee"),
        QStringLiteral("\\bigwedge"), QStringLiteral("\\bigodot"),   QStringLiteral("\\bigoplus"),
        QStringLiteral("\\bigotimes"), QStringLiteral("\\biguplus"), QStringLiteral("\\bigsqcup"),
        QStringLiteral("\\int"),      QStringLiteral("\\iint"),      QStringLiteral("\\iiint"),
        QStringLiteral("\\oint"),
    };
    return signs.contains(written);
}

template <JTELatexForm form>
JTECommandNotation latex()
{
    const bool moodle = form == JTELatexForm::Moodle;
    JTECommandNotation n;
    n.row = {QStringLiteral("*"), JTELatexCharacters::append};
    n.symbol = mathText<form>;
    // Raw text too: the plus-minus keyword makes a raw sign.
    n.raw = mathText<form>;
    // A combining mark typed after a letter is an accent over it.
    n.overPrevious = overPrevious<form>;
    n.takesLimits = takesLimits;
    n.groupsScriptBeforeScript = true;
    n.isWord = isCommandWord;
    n.unit = mathText<form>;
    n.quoted = quoted<form>;
    n.loneBracket = loneBracket<form>;
    // Moodle's formula filter reads "\mathrm" for a function name.
    n.functionName = {moodle ? QStringLiteral("\\mathrm{") : QStringLiteral("\\operatorname{"), QStringLiteral("}")};
    n.squareRoot = QStringLiteral("\\sqrt");
    n.root = {QStringLiteral("\\sqrt["), QStringLiteral("]")};
    n.degree = QStringLiteral("^{\\circ}");
    n.divide = QStringLiteral("\\div");
    n.multiply = {QStringLiteral("\\times"), QStringLiteral("\\cdot"), QStringLiteral("\\ast")};
    n.fraction = {QStringLiteral("\\frac"), QString(), QString()};
    n.accents = {QStringLiteral("\\bar"), QStringLiteral("\\hat"), QStringLiteral("\\dot"), QStringLiteral("\\ddot")};
    // Arrows that span what they stand over, as the display draws them
    // (amsmath and MathJax both have the three), in braces of their own:
    // a number of several digits is not one group.
    n.indicatedVectors = {{{QStringLiteral("\\overrightarrow{"), QStringLiteral("}")},
                           {QStringLiteral("\\overleftarrow{"), QStringLiteral("}")},
                           {QStringLiteral("\\overleftrightarrow{"), QStringLiteral("}")}}};
    n.arc = {QStringLiteral("\\widehat {"), QStringLiteral("}")};
    n.longDivision = QStringLiteral("\\div ");
    n.capitalsArrow = {QStringLiteral("\\vec{"), QStringLiteral("}")};
    n.capitalsBar = {QStringLiteral("\\overline{"), QStringLiteral("}")};
    n.letterVector = {{{QStringLiteral("\\mathbf{"), QStringLiteral("}")},
                       {QStringLiteral("\\underline{\\mathbf{"), QStringLiteral("}}")},
                       {QStringLiteral("\\underset{\\sim}{\\mathbf{"), QStringLiteral("}}")},
                       {QStringLiteral("\\mathbf{\\vec{"), QStringLiteral("}}")}}};
    n.permutation = QStringLiteral("\\textrm{P}");
    n.combination = QStringLiteral("\\textrm{C}");
    n.selection = {{{QStringLiteral("^"), true}, {QStringLiteral("_"), false}, {QStringLiteral("^"), false}}};
    // Every "\left" has its "\right" within the group's braces.
    n.openings = {QStringLiteral("{\\left("), QStringLiteral("{\\left["), QStringLiteral("{\\left \\{ "),
                  QStringLiteral("{\\left | "), QStringLiteral("{\\left.")};
    n.closings = {QStringLiteral(" \\right)}"), QStringLiteral(" \\right]}"), QStringLiteral(" \\right \\}}"),
                  QStringLiteral(" \\right |}"), QStringLiteral("\\right.}")};
    n.absoluteBars = {QStringLiteral("{\\left | "), QStringLiteral(" \\right |}")};
    n.doubleBrackets = {QStringLiteral("{\\lbrack\\!\\lbrack "), QStringLiteral(" \\rbrack\\!\\rbrack}")};
    n.groupBar = {QStringLiteral("\\overline{"), QStringLiteral("}")};
    n.groupBounds = {QStringLiteral("_"), QStringLiteral("^")};
    n.column = {QStringLiteral("\\begin{matrix}"), QStringLiteral("\n\\end{matrix}")};
    n.columnSeparator = QStringLiteral("\\\\\n");
    n.matrix = n.column;
    n.matrixRowSeparator = n.columnSeparator;
    n.matrixCellSeparator = QStringLiteral("&");
    n.limit = QStringLiteral("\\lim");
    n.limitBelow = {QStringLiteral("\\lim_{"), QStringLiteral("}")};
    n.integral = QStringLiteral("\\int");
    n.sum = QStringLiteral("\\sum");
    n.product = QStringLiteral("\\prod");
    n.besideLimits = {QStringLiteral("_{"), QStringLiteral("^{")};
    n.underLimits = n.besideLimits;
    n.box = {QStringLiteral("\\boxed{"), QStringLiteral("}")};
    // A line through the contents. pdflatex: an overline over the contents
    // with their height hidden sits at half the height of a small letter;
    // the strut keeps the line's height. MathJax draws that line over the
    // contents, and draws its own strikes, which the form loads itself: the
    // display's, from the top left down to the bottom right.
    n.strike = moodle ? JTECommandNotation::Pair{QStringLiteral("{\\require{enclose}\\enclose{downdiagonalstrike}{"),
                                                 QStringLiteral("}}")}
                      : JTECommandNotation::Pair{QStringLiteral("{\\mathstrut\\overline{\\smash[t]{"),
                                                 QStringLiteral("}\\vphantom{.}}}")};
    n.evaluationBar = QStringLiteral("\\Big|");
    n.evaluationBounds = {QStringLiteral("_"), QStringLiteral("^")};
    return n;
}

} // namespace

JTELatexWriter::JTELatexWriter(const JTEOptions& options, JTELatexForm form)
    : JTECommandWriter(notation(form), options)
{
}

const JTECommandNotation& JTELatexWriter::notation(JTELatexForm form)
{
    static const JTECommandNotation latexTable = latex<JTELatexForm::Latex>();
    static const JTECommandNotation moodleTable = latex<JTELatexForm::Moodle>();
    return form == JTELatexForm::Moodle ? moodleTable : latexTable;
}

QString JTELatexWriter::equation(const JTEquation6& equation, JTELatexForm form)
{
    return JTELatexWriter(equation.options, form).row(equation.root, QString(), QString());
}

QString JTELatexWriter::alignedRow(const JTETokenList& row, int relation) const
{
    return markedRow(row, relation, QStringLiteral("&"));
}

QString JTEToken::GetLatex(const QString& prev, bool& consumed, const JTEOptions& options) const
{
    return JTELatexWriter(options).token(*this, prev, consumed);
}

QString JTETokenList::GetLatex(const QString& prefix, const QString& suffix, const JTEOptions& options) const
{
    return JTELatexWriter(options).row(*this, prefix, suffix);
}

QString JTEquation6::GetLatex() const
{
    return JTELatexWriter::equation(*this, JTELatexForm::Latex);
}
