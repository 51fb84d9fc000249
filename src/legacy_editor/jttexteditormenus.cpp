// The insert row of the legacy editor's mini toolbar: the pictures and tool
// tips of its ten buttons and the menus of the seven tool buttons.

#include "jttexteditor.h"

#include "entry/jteinsertmenus.h"
#include "foundation/jtpictureicon.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>


namespace {
using Editor = JTTextEditor;
using MenuEntry = JTEMenuEntry<Editor>;
} // namespace

void JTTextEditor::_createToolButton(QToolButton*& button, QMenu*& menu, const QString& picture,
                                     const QString& toolTip)
{
    menu = new QMenu(this);
    jteSetToolButtonMenu(button, menu, picture, toolTip);
}

void JTTextEditor::createEquationToolbars()
{
    ui.degrees->setIcon(jtPictureIcon(QStringLiteral(":/ToolButtons/toolsDegree.png"),
                                      ui.degrees->iconSize()));
    ui.degrees->setToolTip(tr("Degrees Symbol"));
    connect(ui.degrees, &QPushButton::clicked, this, &Editor::degreeSign);
    ui.options->setIcon(jtPictureIcon(QStringLiteral(":/ToolButtons/optionsEquation.png"),
                                      ui.options->iconSize()));
    ui.options->setToolTip(tr("Edit Equation Options"));
    ui.columnVector->setIcon(jtPictureIcon(QStringLiteral(":/ToolButtons/detectColumnVectors.png"),
                                           ui.columnVector->iconSize()));
    connect(ui.options, &QPushButton::clicked, this, &Editor::editOptions);
    connect(ui.columnVector, &QPushButton::clicked, this, &Editor::detectColumnVectors);

    static const MenuEntry symbols[] = {
        {":/Symbols/lessThanEqual.png", QT_TR_NOOP("Less Than or Equal To (<=)"), &Editor::lessEqual},
        {":/Symbols/greaterThanEqual.png", QT_TR_NOOP("Greater Than or Equal To (>=)"), &Editor::greaterEqual},
        {":/Symbols/notEqual.png", QT_TR_NOOP("Not Equal (<>)"), &Editor::notEqual},
        {":/Symbols/congruent.png", QT_TR_NOOP("Congruent To (~=)"), &Editor::congruence},
        {":/Symbols/similar.png", QT_TR_NOOP("Approximately Equal (~~)"), &Editor::approximatelyEqual},
        {":/Symbols/threeLine.png", QT_TR_NOOP("Congruent To (-=)"), &Editor::congruence2},
        {":/Symbols/plusMinus.png", QT_TR_NOOP("Plus Minus (+-)"), &Editor::plusMinus},
        {":/Symbols/minusPlus.png", QT_TR_NOOP("Minus Plus (-+)"), &Editor::minusPlus},
        {":/Symbols/divide.png", QT_TR_NOOP("Divide (/ space)"), &Editor::divide},
        {":/Symbols/arrow.png", QT_TR_NOOP("Arrow (->)"), &Editor::arrow},
        {":/Symbols/implies.png", QT_TR_NOOP("Implies (=>)"), &Editor::implies},
        {":/Symbols/infinity.png", QT_TR_NOOP("Infinity (inf)"), &Editor::inf},
        {":/Symbols/tri.png", QT_TR_NOOP("Triangle (tri)"), &Editor::tri},
        {":/Symbols/ang.png", QT_TR_NOOP("Angle (ang)"), &Editor::ang},
        {":/Symbols/perp.png", QT_TR_NOOP("Perpendicular (perp)"), &Editor::perp},
        {":/Symbols/and.png", QT_TR_NOOP("And/Intersection (and)"), &Editor::setAnd},
        {":/Symbols/or.png", QT_TR_NOOP("Or/Union (or)"), &Editor::setOr},
        {":/Symbols/es.png", QT_TR_NOOP("Empty Set (es)"), &Editor::es},
        {":/Symbols/prop.png", QT_TR_NOOP("Proportion (prop)"), &Editor::prop},
        {":/Symbols/tf.png", QT_TR_NOOP("Therefore (tf)"), &Editor::tf},
        {":/Symbols/pd.png", QT_TR_NOOP("Partial Derivative (pd)"), &Editor::pd},
        {":/Symbols/te.png", QT_TR_NOOP("There Exists (te)"), &Editor::te},
        {":/Symbols/fa.png", QT_TR_NOOP("For All (fa)"), &Editor::fa},
        {":/Symbols/nabla.png", QT_TR_NOOP("Nabla (nabla)"), &Editor::nabla},
        {":/Symbols/au.png", QT_TR_NOOP("Angstrom Unit (au)"), &Editor::au},
        {":/Symbols/dp.png", QT_TR_NOOP("Dot Product (dp)"), &Editor::dp},
    };
    static const MenuEntry setOperations[] = {
        {":/Symbols/element.png", QT_TR_NOOP("Element of (element)"), &Editor::element},
        {":/Symbols/notElement.png", QT_TR_NOOP("Not Element of (notelement)"), &Editor::notelement},
        {":/Symbols/subset.png", QT_TR_NOOP("Subset of (subset)"), &Editor::subset},
        {":/Symbols/notSubset.png", QT_TR_NOOP("Not Subset of (notsubset)"), &Editor::notsubset},
        {":/Symbols/properSubset.png", QT_TR_NOOP("Proper Subset of (propersubset)"), &Editor::propersubset},
    };
    static const MenuEntry logic[] = {
        {":/Symbols/logicAnd.png", QT_TR_NOOP("Logical And (_and)"), &Editor::logicAnd},
        {":/Symbols/logicOr.png", QT_TR_NOOP("Logical Or (_or)"), &Editor::logicOr},
        {":/Symbols/logicNot.png", QT_TR_NOOP("Logical Not (_not)"), &Editor::logicNot},
        {":/Symbols/logicImplies.png", QT_TR_NOOP("Logical Implies (_imp)"), &Editor::logicImplies},
        {":/Symbols/logicIff.png", QT_TR_NOOP("Logical Iff (_iff)"), &Editor::logicIff},
        {":/Symbols/logicQed.png", QT_TR_NOOP("Logical Qed (_qed)"), &Editor::logicQed},
        {":/Symbols/logicNor.png", QT_TR_NOOP("Logical Nor (_nor)"), &Editor::logicNor},
    };
    static const MenuEntry numberSets[] = {
        {":/Symbols/CC.png", QT_TR_NOOP("Complex Numbers (CC)"), &Editor::CC},
        {":/Symbols/NN.png", QT_TR_NOOP("Natural Numbers (NN)"), &Editor::NN},
        {":/Symbols/QQ.png", QT_TR_NOOP("Rational Numbers (QQ)"), &Editor::QQ},
        {":/Symbols/RR.png", QT_TR_NOOP("Real Numbers (RR)"), &Editor::RR},
        {":/Symbols/ZZ.png", QT_TR_NOOP("Integers (ZZ)"), &Editor::ZZ},
    };
    static const MenuEntry lowercaseGreek[] = {
        {":/Greek/pi.png", QT_TR_NOOP("Lowercase Pi (pi)"), &Editor::pi},
        {":/Greek/th.png", QT_TR_NOOP("Lowercase Theta (th)"), &Editor::th},
        {":/Greek/al.png", QT_TR_NOOP("Lowercase Alpha (al)"), &Editor::al},
        {":/Greek/be.png", QT_TR_NOOP("Lowercase Beta (be)"), &Editor::be},
        {":/Greek/ch.png", QT_TR_NOOP("Lowercase Chi (ch)"), &Editor::ch},
        {":/Greek/de.png", QT_TR_NOOP("Lowercase Delta(de)"), &Editor::de},
        {":/Greek/ep.png", QT_TR_NOOP("Lowercase Epsilon (ep)"), &Editor::ep},
        {":/Greek/ph.png", QT_TR_NOOP("Lowercase Phi (ph)"), &Editor::ph},
        {":/Greek/ga.png", QT_TR_NOOP("Lowercase Gamma (ga)"), &Editor::ga},
        {":/Greek/la.png", QT_TR_NOOP("Lowercase Lambda (la)"), &Editor::la},
        {":/Greek/mu.png", QT_TR_NOOP("Lowercase Mu (mu)"), &Editor::mu},
        {":/Greek/rh.png", QT_TR_NOOP("Lowercase Rho (rh)"), &Editor::rh},
        {":/Greek/si.png", QT_TR_NOOP("Lowercase Sigma (si)"), &Editor::si},
        {":/Greek/ze.png", QT_TR_NOOP("Lowercase Zeta (ze)"), &Editor::ze},
        {":/Greek/om.png", QT_TR_NOOP("Lowercase Omega (om)"), &Editor::om},
        {":/Greek/et.png", QT_TR_NOOP("Lowercase Eta (et)"), &Editor::et},
        {":/Greek/io.png", QT_TR_NOOP("Lowercase Io (io)"), &Editor::io},
        {":/Greek/ka.png", QT_TR_NOOP("Lowercase Kappa (ka)"), &Editor::ka},
        {":/Greek/nu.png", QT_TR_NOOP("Lowercase Nu (nu)"), &Editor::nu},
        {":/Greek/xi.png", QT_TR_NOOP("Lowercase Xi (xi)"), &Editor::xi},
        {":/Greek/ta.png", QT_TR_NOOP("Lowercase Tau (ta)"), &Editor::ta},
        {":/Greek/up.png", QT_TR_NOOP("Lowercase Upsilon (up)"), &Editor::up},
        {":/Greek/ps.png", QT_TR_NOOP("Lowercase Psi (ps)"), &Editor::ps},
    };
    static const MenuEntry uppercaseGreek[] = {
        {":/Greek/UCSI.png", QT_TR_NOOP("Uppercase Sigma (SI)"), &Editor::SI},
        {":/Greek/UCDE.png", QT_TR_NOOP("Uppercase Delta (DE)"), &Editor::DE},
        {":/Greek/UCOM.png", QT_TR_NOOP("Uppercase Omega (OM)"), &Editor::OM},
        {":/Greek/UCGA.png", QT_TR_NOOP("Uppercase Gamma (GA)"), &Editor::GA},
        {":/Greek/UCTH.png", QT_TR_NOOP("Uppercase Theta (TH)"), &Editor::TH},
        {":/Greek/UCPI.png", QT_TR_NOOP("Uppercase Pi (PI)"), &Editor::PI},
        {":/Greek/UCLA.png", QT_TR_NOOP("Uppercase Lambda (LA)"), &Editor::LA},
        {":/Greek/UCXI.png", QT_TR_NOOP("Uppercase Xi (XI)"), &Editor::XI},
        {":/Greek/UCUP.png", QT_TR_NOOP("Uppercase Upsilon (UP)"), &Editor::UP},
        {":/Greek/UCPH.png", QT_TR_NOOP("Uppercase Phi (PH)"), &Editor::PH},
        {":/Greek/UCPS.png", QT_TR_NOOP("Uppercase Psi (PS)"), &Editor::PS},
    };
    static const MenuEntry equationNumbers[] = {
        {":/Equations/e1.png", QT_TR_NOOP("Equation 1 (1)"), &Editor::e1},
        {":/Equations/e2.png", QT_TR_NOOP("Equation 2 (2)"), &Editor::e2},
        {":/Equations/e3.png", QT_TR_NOOP("Equation 3 (3)"), &Editor::e3},
        {":/Equations/e4.png", QT_TR_NOOP("Equation 4 (4)"), &Editor::e4},
        {":/Equations/e5.png", QT_TR_NOOP("Equation 5 (5)"), &Editor::e5},
        {":/Equations/e6.png", QT_TR_NOOP("Equation 6 (6)"), &Editor::e6},
        {":/Equations/e7.png", QT_TR_NOOP("Equation 7 (7)"), &Editor::e7},
        {":/Equations/e8.png", QT_TR_NOOP("Equation 8 (8)"), &Editor::e8},
        {":/Equations/e9.png", QT_TR_NOOP("Equation 9 (9)"), &Editor::e9},
        {":/Equations/e0.png", QT_TR_NOOP("Equation 0 (0)"), &Editor::e0},
    };
    static const MenuEntry equationTools[] = {
        {":/Tools/squareRoot.png", QT_TR_NOOP("Square Root (sr)"), &Editor::squareRoot},
        {":/Tools/root.png", QT_TR_NOOP("nth Root (root)"), &Editor::nRoot},
        {":/Tools/power.png", QT_TR_NOOP("Power (^)"), &Editor::power},
        {":/Tools/subscript.png", QT_TR_NOOP("subscript (\\)"), &Editor::subscript},
        {":/Tools/lineOver.png", QT_TR_NOOP("Complement (_)"), &Editor::bar},
        {":/Tools/hatOver.png", QT_TR_NOOP("Hat (^^)"), &Editor::hat},
        {":/Tools/dotOver.png", QT_TR_NOOP("Dot (:)"), &Editor::dot},
        {":/Tools/doubleDotOver.png", QT_TR_NOOP("Double Dot (::)"), &Editor::doubleDot},
        {":/Tools/arcOver.png", QT_TR_NOOP("Arc (arc)"), &Editor::arc},
        {":/Tools/box.png", QT_TR_NOOP("Box (box)"), &Editor::box},
        {":/Tools/vectorLeft.png", QT_TR_NOOP("Arrow Left (<--)"), &Editor::vectorLeft},
        {":/Tools/vectorRight.png", QT_TR_NOOP("Arrow Right (-->)"), &Editor::vectorRight},
        {":/Tools/vectorBoth.png", QT_TR_NOOP("Arrow Both (<->)"), &Editor::vectorBoth},
    };
    static const MenuEntry wizards[] = {
        {":/Wizards/limit.png", QT_TR_NOOP("Limit (lim)"), &Editor::limit},
        {":/Wizards/integral.png", QT_TR_NOOP("Integral (int)"), &Editor::integral},
        {":/Wizards/bounds.png", QT_TR_NOOP("Bounds of Definite Integral"), &Editor::bounds},
        {":/Wizards/dxAt.png", QT_TR_NOOP("d/dx at a Point (d/dx|)"), &Editor::ddx},
        {":/Wizards/summation.png", QT_TR_NOOP("Summation Notation (sigma)"), &Editor::sum},
        {":/Wizards/product.png", QT_TR_NOOP("Product Notation (product)"), &Editor::product},
        {":/Wizards/scientificNotation.png", QT_TR_NOOP("Scientific Notation (2.3E3)"), &Editor::scientific},
        {":/Wizards/shortDivision.png", QT_TR_NOOP("Short Division (div)"), &Editor::shortDivision},
        {":/Wizards/combination.png", QT_TR_NOOP("Combination (4C2)"), &Editor::combination},
        {":/Wizards/permutation.png", QT_TR_NOOP("Permutation (4P2)"), &Editor::permutation},
    };
    static const MenuEntry grids[] = {
        {":/Wizards/matrix.png", QT_TR_NOOP("Matrix"), &Editor::matrix},
        {":/Wizards/vectorColumn.png", QT_TR_NOOP("Column Vector"), &Editor::columnVector},
        {":/Wizards/piecewiseDefined.png", QT_TR_NOOP("Piecewise Defined Function"), &Editor::PDF},
    };

    _createToolButton(ui.symbols, symbolsMenu_, QStringLiteral(":/ToolButtons/toolSymbols.png"),
                      tr("Mathematical Symbols"));
    // The submenus belong to the editor, so that they go with it.
    setOperationsMenu_ = new QMenu(tr("Set Operations"), this);
    logicMenu_ = new QMenu(tr("Logic Symbols"), this);
    numberSetMenu_ = new QMenu(tr("Number Set Symbols"), this);
    jteAddMenuEntries(this, symbolsMenu_, symbols);
    jteAddMenuEntries(this, setOperationsMenu_, setOperations);
    jteAddMenuEntries(this, logicMenu_, logic);
    jteAddMenuEntries(this, numberSetMenu_, numberSets);
    symbolsMenu_->addMenu(numberSetMenu_);
    symbolsMenu_->addMenu(setOperationsMenu_);
    symbolsMenu_->addMenu(logicMenu_);

    _createToolButton(ui.greekLetters, greekMenu_, QStringLiteral(":/ToolButtons/toolsGreek.png"),
                      tr("Lowercase Greek Letters"));
    jteAddMenuEntries(this, greekMenu_, lowercaseGreek);
    _createToolButton(ui.UCGreekLetters, ucGreekMenu_, QStringLiteral(":/ToolButtons/toolsUCGreek.png"),
                      tr("Uppercase Greek Letters"));
    jteAddMenuEntries(this, ucGreekMenu_, uppercaseGreek);
    _createToolButton(ui.equationNumbers, equationNumbersMenu_, QStringLiteral(":/ToolButtons/toolsNumber.png"),
                      tr("Equation Numbers"));
    jteAddMenuEntries(this, equationNumbersMenu_, equationNumbers);
    _createToolButton(ui.equationTools, equationToolsMenu_, QStringLiteral(":/ToolButtons/toolsTools.png"),
                      tr("Roots and Other Formatting"));
    jteAddMenuEntries(this, equationToolsMenu_, equationTools);
    _createToolButton(ui.wizards, wizardsMenu_, QStringLiteral(":/ToolButtons/toolsWizards.png"),
                      tr("Calculus and Statistics"));
    jteAddMenuEntries(this, wizardsMenu_, wizards);
    _createToolButton(ui.grids, gridsMenu_, QStringLiteral(":/ToolButtons/toolsGrid.png"),
                      tr("Matrices, Vectors and Piecewise Defined Functions"));
    jteAddMenuEntries(this, gridsMenu_, grids);
}
