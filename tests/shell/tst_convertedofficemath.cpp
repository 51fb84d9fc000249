// Office Math written by a document converter and by an office suite,
// pasted: formulas of school and university mathematics, written in LaTeX,
// go through pandoc into one Word document in one run, and written in
// LibreOffice's formula text, go from one OpenDocument text through
// headless LibreOffice into another; each formula's Office Math is cut out
// of the document, wrapped in a clipboard page, imported and loaded into the
// entry text box as the return to the editor loads it, and drawn with the
// varuzodivo switch on and off. Each must be drawn as one equation, the same
// in both states, with its structure: the LaTeX of the drawn equation holds
// what the formula's constructs draw. Needs unzip and pandoc or LibreOffice;
// a check whose converter is missing is skipped, and without unzip or both
// converters the program exits with 77 (skipped).

#include "jttest.h"
#include "officeconverters.h"
#include "pastedofficemath.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

using OfficeConverters::found;

QString missingTool()
{
    if (!found("unzip"))
        return QStringLiteral("unzip");
    return found("pandoc") || found("soffice") ? QString() : QStringLiteral("pandoc and soffice");
}

// A formula in LaTeX and in LibreOffice's formula text (null where its
// export drops the construct), and what the LaTeX of its drawing must hold,
// where LibreOffice writes another sign than pandoc for what it draws too.
struct Formula {
    const char* latex;
    const char* starMath;
    QStringList drawn;
    QStringList drawnFromLibreOffice = {};
};

const QVector<Formula>& formulas()
{
    static const QVector<Formula> list = {
        { "\\frac{a+b}{c}", "{a+b} over c", { "\\frac" } },
        { "x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}", "x = {-b +- sqrt{b^2 - 4ac}} over {2a}",
          { "\\frac", "\\pm", "\\sqrt", "{b}^{2}" } },
        { "x_1^2+x_2^2=r^2", "x_1^2 + x_2^2 = r^2", { "{x}_{1}{}^{2}", "{x}_{2}{}^{2}", "{r}^{2}" } },
        { "\\log_2 8=3", "log_2 8 = 3", { "\\operatorname{log}_{2}{8}" } },
        { "\\sqrt[3]{27}=3", "nroot{3}{27} = 3", { "\\sqrt[{3}]{27}" } },
        { "\\sin^2\\theta+\\cos^2\\theta=1", "sin^2 %theta + cos^2 %theta = 1",
          { "\\operatorname{sin}^{2}", "\\operatorname{cos}^{2}", "\\theta" } },
        { "e^{i\\pi}+1=0", "e^{i %pi} + 1 = 0", { "}^{", "\\pi}+1=0" } },
        { "\\lim_{n\\to\\infty}\\left(1+\\frac{1}{n}\\right)^n=e",
          "lim from{n toward infinity} left( 1 + 1 over n right)^n = e",
          { "\\lim_{{n}\\to\\infty}", "\\frac", "^{{n}}" } },
        { "\\lim_{x\\to0}\\frac{\\sin x}{x}=1", "lim from{x toward 0} {sin x} over x = 1",
          { "\\lim_{{x}\\to0}", "\\frac" } },
        { "\\int_0^1 x^2\\,dx=\\frac{1}{3}", "int from 0 to 1 x^2 dx = 1 over 3",
          { "\\int_{{0}} ^{{1}} {x}^{2}", "\\frac" } },
        { "\\sum_{k=1}^{n} k=\\frac{n(n+1)}{2}", "sum from{k=1} to n k = {n(n+1)} over 2", { "\\sum_{", "\\frac" } },
        { "\\prod_{i=1}^{n} a_i", "prod from{i=1} to n a_i", { "\\prod_{", "{a}_{{i}}" } },
        { "\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}", "left( matrix{a # b ## c # d} right)",
          { "\\begin{matrix}{{a}}&{{b}}\\\\{{c}}&{{d}}" } },
        { "\\begin{bmatrix} 1 & 2 \\\\ 3 & 4 \\end{bmatrix}", "left[ matrix{1 # 2 ## 3 # 4} right]",
          { "\\left[\\begin{matrix}{1}&{2}\\\\{3}&{4}" } },
        { "\\begin{pmatrix} x \\\\ y \\end{pmatrix}", "left( matrix{x ## y} right)",
          { "\\left(\\begin{matrix}{{x}}\\\\{y}" } },
        { "\\binom{n}{r}", "left( binom n r right)", { "\\left(\\begin{matrix}{{n}}\\\\{r}" } },
        { "0.\\overline{3}=\\frac{1}{3}", "0.overline 3 = 1 over 3", { "0.\\bar3", "\\frac" } },
        { "\\bar{z}_1\\bar{z}_2", "{bar z}_1 {bar z}_2", { "\\bar{z}_{1}\\bar{z}_{2}" } },
        { "\\overline{AB}", "overline{AB}", { "\\overline{{A}{B}}" } },
        { "\\overrightarrow{AB}+\\vec{u}", "widevec{AB} + vec u", { "\\overrightarrow", "\\overrightarrow{{{u}}}" } },
        { "\\overleftarrow{u}", nullptr, { "\\overleftarrow{{{u}}}" } },
        { "\\hat{x}+\\dot{y}+\\ddot{z}", "hat x + dot y + ddot z", { "\\hat{x}", "\\dot{y}", "\\ddot{z}" } },
        { "A\\cap B\\subseteq A\\cup B", "A intersection B subseteq A union B",
          { "{A}\\cap{B}\\subseteq{A}\\cup{B}" } },
        { "x\\in A", "x in A", { "{x}\\in{A}" } },
        { "p\\perp q", "p ortho q", { "{p}\\perp{q}" } },
        { "\\forall x\\exists y", "forall x exists y", { "\\forall{x}\\exists{y}" } },
        { "{}^{14}_{6}\\mathrm{C}", "C lsub{6} lsup{14}", { "_{6}{}^{14}{C}" } },
        { "a_{1,2}", "a_{1,2}", { "{a}_{1\\text{,}2}" } },
        { "f(x,y)=x^2+y^2", "f(x,y) = x^2 + y^2", { "{f}{\\left({x}\\text{,}{y} \\right)}", "{x}^{2}" } },
        { "\\left[x^2\\right]_0^1", "left[ x^2 right]_0^1", { "\\right]}_{0}^{1}" } },
        { "|x-1|<2", "abs{x-1} < 2", { "\\left |", "\\right |" } },
        { "\\alpha+\\beta=\\gamma", "%alpha + %beta = %gamma", { "\\alpha+\\beta=\\gamma" } },
        { "\\frac{\\partial f}{\\partial x}", "{partial f} over {partial x}",
          { "\\frac{\\partial{f}}{\\partial{x}}" } },
        { "\\begin{cases} x & x\\ge 0 \\\\ -x & x<0 \\end{cases}",
          "left lbrace matrix{x # x >= 0 ## -x # x < 0} right none", { "\\left \\{ \\begin{matrix}", "\\geq" } },
        // Groups after an integral sign, the notation's own characters,
        // delimiters of several parts, signs without keyword, bars of a
        // determinant and a letter with a subscript and a power.
        { "\\int[f(x)+g(x)]\\,dx", "int left[ f(x) + g(x) right] dx", { "\\int", "\\left[{f}" } },
        { "\\{x\\mid x>0\\}", "left lbrace x mline x > 0 right rbrace", { "\\left \\{ {x}\\mid{x}>~0 \\right \\}" },
          { "\\left \\{ {x}\\text{$|$}{x}>~0 \\right \\}" } },
        { "A\\setminus B", "A setminus B", { "{A}\\text{$\\backslash{}$}{B}" }, { "{A}\\setminus{B}" } },
        { "\\oint_C F\\cdot dr", "lint from C F cdot dr", { "\\oint_{{C}}{F}" } },
        { "\\iint_D f\\,dA", "iint from D f dA", { "\\iint_{{D}}{f}" } },
        { "\\bigcup_{i=1}^{n} A_i", nullptr, { "\\bigcup_{{i}=1}^{{n}}{A}_{{i}}" } },
        { "\\coprod_{i=1}^{n} A_i", "coprod from{i=1} to n A_i", { "\\coprod_{{i}=1}^{{n}}{A}_{{i}}" } },
        { "\\begin{vmatrix} a & b \\\\ c & d \\end{vmatrix}", "left lline matrix{a # b ## c # d} right rline",
          { "\\left | \\begin{matrix}{{a}}&{{b}}\\\\{{c}}&{{d}}\\end{matrix} \\right |" } },
        { "C_1^2", "C_1^2", { "{C}_{1}{}^{2}" } },
        // A word processor's normal text touching the mathematics, named
        // operators the notation has no keyword for, a matrix with dots, a
        // letter and a digit in a subscript, and norm bars.
        { "\\text{speed}=\\frac{d}{t}", "\"speed\" = d over t", { "\\text{speed}={\\frac{{d}}{{t}}}" } },
        { "\\text{Area}=\\pi r^2", "\"Area\" = %pi r^2", { "\\text{Area}=\\pi{r}^{2}" } },
        { "\\{n\\in\\mathbb{N}\\mid n\\text{ is prime}\\}",
          "left lbrace n in setN mline n \" is prime\" right rbrace",
          { "{\\left \\{ {n}\\in\\mathbb{N}\\mid{n}\\text{ is prime} \\right \\}}" },
          { "{\\left \\{ {n}\\in\\mathbb{N}\\text{$|$}{n}\\text{ is prime} \\right \\}}" } },
        { "\\det(A)=ad-bc", "func det(A) = ad - bc", { "\\text{det}{\\left({A} \\right)}" } },
        { "\\operatorname{rank} A+\\operatorname{tr} B", "func rank A + func tr B",
          { "\\text{rank}{A}+\\text{tr}{B}" } },
        { "\\liminf_{n\\to\\infty} a_n\\le\\limsup_{n\\to\\infty} a_n",
          "liminf from{n toward infinity} a_n <= limsup from{n toward infinity} a_n",
          { "\\text{liminf}_{{n}\\to\\infty}", "\\text{limsup}_{{n}\\to\\infty}" },
          { "\\text{lim inf}_{{n}\\to\\infty}", "\\text{lim sup}_{{n}\\to\\infty}" } },
        { "\\gcd(a,b)+\\dim V+\\ker f", "func gcd(a,b) + func dim V + func ker f",
          { "\\text{gcd}{\\left(", "\\text{dim}{V}", "\\text{ker}{f}" } },
        { "\\begin{pmatrix} a_{11} & \\cdots & a_{1n} \\\\ \\vdots & \\ddots & \\vdots \\\\ a_{m1} & \\cdots & a_{mn} "
          "\\end{pmatrix}",
          "left( matrix{a_11 # dotsaxis # a_{1n} ## dotsvert # dotsdown # dotsvert ## a_{m1} # dotsaxis # a_{mn}} "
          "right)",
          { "\\begin{matrix}{a}_{11}&{\\cdots}&{a}_{1{n}}\\\\{\\vdots}&{\\ddots}&{\\vdots}"
            "\\\\{{a}_{{m}1}}&{\\cdots}&{{a}_{{m}{n}}}\\end{matrix}" } },
        { "\\left\\|x\\right\\|", "ldline x rdline", { "{\\left | {\\left | {x} \\right |} \\right |}" } },
        // A bar alone between the items of a numerator, a pair of brackets
        // or a lower limit; the limit inferior spaced by a narrow blank; the
        // trace as the letters of a subscript and a numerator.
        { "\\frac{P(A|B)P(B)}{P(A)}=P(B|A)", "{P(A divides B) P(B)} over {P(A)} = P(B divides A)",
          { "{\\frac{{P}{\\left({A}\\text{$|$}{B} \\right)}{P}{\\left({B} \\right)}}{{P}{\\left({A} \\right)}}}"
            "={P}{\\left({B}\\text{$|$}{A} \\right)}" } },
        { "E[X|Y]=\\mu", "E left[ X divides Y right] = %mu", { "{E}{\\left[{X}\\text{$|$}{Y} \\right]}=\\mu" } },
        { "\\prod_{k:\\,2|k}(1-x^k)", "prod from{k: 2 divides k} (1 - x^k)",
          { "\\prod_{{k}", "2\\text{$|$}{k}} {\\left(1-{x}^{{k}} \\right)}" } },
        { "\\mathop{\\mathrm{lim\\,inf}}\\limits_{n\\to\\infty}a_n", nullptr,
          { "\\text{lim inf}_{{n}\\to\\infty}{a}_{{n}}" } },
        { "x_{tr}+\\frac{tr}{2}", "x_{tr} + {tr} over 2", { "{x}_{{t}{r}}+{\\frac{{t}{r}}{2}}" } },
        // A probability's P and a capacitance's C, letters after a number, a
        // letter, a sum's limits and a subscript's group.
        { "P(A\\cup B)\\le 2P(A)", "P(A union B) <= 2P(A)", { "\\leq2{P}{\\left({A} \\right)}" } },
        { "E[X]=\\sum_{x}xP(X=x)", "E[X] = sum from x x P(X = x)", { "\\sum_{{x}} {x}{P}{\\left({X}={x} \\right)}" } },
        { "P(B)=\\sum_i P(B|A_i)P(A_i)", "P(B) = sum from i P(B divides A_i) P(A_i)",
          { "\\sum_{{i}} {P}{\\left({B}", "{P}{\\left({A}_{{i}} \\right)}" } },
        { "W=2C(V_1-V_2)", "W = 2C(V_1 - V_2)", { "{W}=2{C}{\\left({V}_{1}-{V}_{2} \\right)}" } },
        // A prime after a power, whose LaTeX copy takes the power in braces.
        { "y^2'+y=0", "y^2' + y = 0", { "{{y}^{2}}'+{y}=0" } },
        // A probability's P after an absolute value and a norm, and upright
        // names, whose letters the notation would read with signs among them
        // (LibreOffice's own Re and Im are its fraktur signs).
        { "|A|P(B)", "abs{A} P(B)", { "{\\left | {A} \\right |}{P}{\\left({B} \\right)}" } },
        { "\\left\\|A\\right\\|P(B)", "ldline A rdline P(B)",
          { "{\\left | {\\left | {A} \\right |} \\right |}{P}{\\left({B} \\right)}" } },
        { "\\mathrm{Cov}(X,Y)", "func Cov(X,Y)", { "\\text{Cov}{\\left({X}\\text{,}{Y} \\right)}" } },
        { "\\mathrm{Var}(X)+\\mathrm{Corr}(X,Y)+\\mathrm{Tr}A+\\mathrm{diag}(a)+\\mathrm{Res} f",
          "func Var(X) + func Corr(X,Y) + func Tr A + func diag(a) + func Res f",
          { "\\text{Var}{\\left({X} \\right)}+\\text{Corr}{\\left({X}\\text{,}{Y} \\right)}+\\text{Tr}{A}"
            "+\\text{diag}{\\left({a} \\right)}+\\text{Res}{f}" } },
        { "\\mathrm{Re}z+\\mathrm{Im}z+\\operatorname{sgn}x+\\arg z", nullptr,
          { "\\text{Re}{z}+\\text{Im}{z}+{\\operatorname{sgn}{{x}}}+{\\operatorname{arg}{{z}}}" } },
    };
    return list;
}

// The Office Math of each display formula of the document, in order.
QStringList officeMathOf(const QString& document)
{
    QStringList found;
    static const QRegularExpression officeMath(QStringLiteral("<m:oMath>.*?</m:oMath>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    for (auto match = officeMath.globalMatch(document); match.hasNext();) {
        const QString whole = match.next().captured();
        found << whole.mid(9, whole.size() - 9 - 10);
    }
    return found;
}

bool writeFile(const QString& path, const QString& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content.toUtf8()) > 0 && file.flush();
}

// A flat OpenDocument text with one formula object a paragraph, each given
// by its formula text.
QString formulaDocument(const QStringList& starMath)
{
    QString paragraphs;
    for (const QString& formula : starMath)
        paragraphs += QStringLiteral("<text:p><draw:frame text:anchor-type=\"as-char\"><draw:object><math:math>"
                                     "<math:semantics><math:mrow/><math:annotation math:encoding=\"StarMath 5.0\">"
                                     "%1</math:annotation></math:semantics></math:math></draw:object></draw:frame>"
                                     "</text:p>")
                          .arg(formula.toHtmlEscaped());
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                          " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                          " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
                          " xmlns:math=\"http://www.w3.org/1998/Math/MathML\" office:version=\"1.3\""
                          " office:mimetype=\"application/vnd.oasis.opendocument.text\">"
                          "<office:body><office:text>%1</office:text></office:body></office:document>")
        .arg(paragraphs);
}

// The Office Math with each element on a line of its own, indented, as
// word processors wrap their clipboard HTML and other writers indent their
// XML; the text of a text element (m:t) stays as it is.
QString withLineBreaks(const QString& officeMath)
{
    static const QRegularExpression betweenElements(QStringLiteral(">(?=<(?!/m:t>))"));
    return QString(officeMath).replace(betweenElements, QStringLiteral(">\n  "));
}

// Each written formula pasted and drawn in both states of the switch, as
// written and with line breaks between its elements; a line for each that
// is not drawn as one equation with its structure.
QStringList faultsOf(const QStringList& written, const QVector<const Formula*>& formulas, bool libreOffice)
{
    QStringList faults;
    for (int i = 0; i < written.size(); ++i) {
        const Formula& formula = *formulas.at(i);
        const QStringList& parts =
            libreOffice && !formula.drawnFromLibreOffice.isEmpty() ? formula.drawnFromLibreOffice : formula.drawn;
        for (const bool lineBreaks : { false, true }) {
            for (const bool varuzodivo : { true, false }) {
                QString imported;
                const QString page = lineBreaks ? withLineBreaks(written.at(i)) : written.at(i);
                const QStringList drawn = drawnPaste(page, varuzodivo, &imported);
                const QString drawing = drawn.join(QLatin1String(" | "));
                const auto holds = [&](const QString& part) { return drawing.contains(part); };
                if (drawn.size() != 1 || drawing.startsWith(QLatin1String("text:"))
                    || !std::all_of(parts.cbegin(), parts.cend(), holds))
                    faults << QStringLiteral("%1 (varuzodivo %2%3): read as %4, drawn as %5")
                                  .arg(QLatin1String(formula.latex))
                                  .arg(varuzodivo ? "on" : "off")
                                  .arg(lineBreaks ? ", line breaks between elements" : "")
                                  .arg(imported, drawing);
            }
        }
    }
    for (const QString& fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    return faults;
}

// Has `convert` write the source text, saved as `sourceName` in a fresh
// folder, as "formulas.docx" there (false, with the failure in its error,
// when it fails); each formula's Office Math is cut out of the document and
// checked as pasted.
void checkWrittenFormulas(const QString& sourceName, const QString& sourceText,
                          const QVector<const Formula*>& written, bool libreOffice,
                          const std::function<bool(const QString&, const QString&, QString&)>& convert)
{
    JTTest::ScopedLocale locale(QStringLiteral("C"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString source = folder.filePath(sourceName);
    QVERIFY(writeFile(source, sourceText));
    QString error;
    QVERIFY2(convert(source, folder.path(), error), qPrintable(error));
    const QString xml = OfficeConverters::wordDocumentXml(folder.filePath(QStringLiteral("formulas.docx")), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList officeMath = officeMathOf(xml);
    QCOMPARE(officeMath.size(), written.size());
    QVERIFY2(faultsOf(officeMath, written, libreOffice).isEmpty(),
             "formulas drawn without their structure, see the warnings");
}

} // namespace

class TestConvertedOfficeMath : public QObject
{
    Q_OBJECT

private slots:
    void everyFormulaThatPandocWritesIsDrawnWithItsStructure();
    void everyFormulaThatLibreOfficeWritesIsDrawnWithItsStructure();
};

void TestConvertedOfficeMath::everyFormulaThatPandocWritesIsDrawnWithItsStructure()
{
    if (!found("pandoc"))
        QSKIP("pandoc is missing");
    QString markdown;
    QVector<const Formula*> written;
    for (const Formula& formula : formulas()) {
        markdown += QStringLiteral("$$") + QLatin1String(formula.latex) + QStringLiteral("$$\n\n");
        written << &formula;
    }
    checkWrittenFormulas(QStringLiteral("formulas.md"), markdown, written, false,
                         [](const QString& source, const QString& folder, QString& error) {
                             OfficeConverters::output(QStringLiteral("pandoc"),
                                                      { source, QStringLiteral("-o"),
                                                        folder + QStringLiteral("/formulas.docx") },
                                                      error);
                             return error.isEmpty();
                         });
}

void TestConvertedOfficeMath::everyFormulaThatLibreOfficeWritesIsDrawnWithItsStructure()
{
    if (!found("soffice"))
        QSKIP("soffice (libreoffice-writer, libreoffice-math) is missing");
    QStringList starMath;
    QVector<const Formula*> written;
    for (const Formula& formula : formulas()) {
        if (formula.starMath) {
            starMath << QLatin1String(formula.starMath);
            written << &formula;
        }
    }
    checkWrittenFormulas(QStringLiteral("formulas.fodt"), formulaDocument(starMath), written, true,
                         [](const QString& source, const QString& folder, QString& error) {
                             return OfficeConverters::convertWithLibreOffice(source, QStringLiteral("docx"), folder,
                                                                             error);
                         });
}

JT_EXTERNAL_TEST_MAIN(TestConvertedOfficeMath, missingTool())

#include "tst_convertedofficemath.moc"
