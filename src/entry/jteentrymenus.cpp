// The insert row of the entry toolbar: the pictures and tooltips of its ten
// buttons and the menus of the seven tool buttons.

#include "jteentrybuttonbar.h"

#include "entry/jteinsertmenus.h"
#include "foundation/jticonscaler.h"
#include "foundation/jtpictureicon.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>


namespace {
using Bar = JTEEntryButtonBar;
using MenuEntry = JTEMenuEntry<Bar>;
} // namespace

void JTEEntryButtonBar::_createToolButton(QToolButton*& button, QMenu*& menu, const QString& picture,
                                          const QString& toolTip)
{
    menu = new QMenu(this);
    jteSetToolButtonMenu(button, menu, picture, toolTip);
    button->setMinimumSize(iconScaler(30, 26));
}

void JTEEntryButtonBar::createEquationToolbars()
{
    ui.degrees->setIcon(jtPictureIcon(QStringLiteral(":/ToolButtons/toolsDegree.png"),
                                      ui.degrees->iconSize()));
    ui.degrees->setToolTip(tr("Degrees Symbol"));
    connect(ui.degrees, &QPushButton::clicked, this, &Bar::degreeSign);
    ui.options->setIcon(jtPictureIcon(QStringLiteral(":/ToolButtons/optionsEquation.png"),
                                      ui.options->iconSize()));
    ui.options->setToolTip(tr("Edit Equation Options"));
    ui.columnVector->setIcon(jtPictureIcon(QStringLiteral(":/ToolButtons/detectColumnVectors.png"),
                                           ui.columnVector->iconSize()));
    connect(ui.options, &QPushButton::clicked, this, &Bar::editOptions);
    connect(ui.columnVector, &QPushButton::clicked, this, &Bar::detectColumnVectors);

    _createToolButton(ui.symbols, symbolsMenu_, QStringLiteral(":/ToolButtons/toolSymbols.png"),
                      tr("Mathematical Symbols"));
    setOperationsMenu_ = new QMenu(tr("Set Operations"), this);
    logicMenu_ = new QMenu(tr("Logic Symbols"), this);
    numberSetMenu_ = new QMenu(tr("Number Set Symbols"), this);

    static const MenuEntry relations[] = {
        {":/Symbols/lessThanEqual.png", QT_TR_NOOP("Less Than or Equal To (<=)"), &Bar::lessEqual},
        {":/Symbols/greaterThanEqual.png", QT_TR_NOOP("Greater Than or Equal To (>=)"), &Bar::greaterEqual},
        {":/Symbols/notEqual.png", QT_TR_NOOP("Not Equal (<>)"), &Bar::notEqual},
        {":/Symbols/congruent.png", QT_TR_NOOP("Congruent To (~=)"), &Bar::congruence},
        {":/Symbols/similar.png", QT_TR_NOOP("Approximately Equal (~~)"), &Bar::approximatelyEqual},
        {":/Symbols/threeLine.png", QT_TR_NOOP("Congruent To (-=)"), &Bar::congruence2},
        {":/Symbols/plusMinus.png", QT_TR_NOOP("Plus Minus (+-)"), &Bar::plusMinus},
        {":/Symbols/minusPlus.png", QT_TR_NOOP("Minus Plus (-+)"), &Bar::minusPlus},
        {":/Symbols/divide.png", QT_TR_NOOP("Divide (/ space)"), &Bar::divide},
        {":/Symbols/arrow.png", QT_TR_NOOP("Arrow (->)"), &Bar::arrow},
        {":/Symbols/implies.png", QT_TR_NOOP("Implies (=>)"), &Bar::implies},
        {":/Symbols/infinity.png", QT_TR_NOOP("Infinity (inf)"), &Bar::inf},
        {":/Symbols/tri.png", QT_TR_NOOP("Triangle (tri)"), &Bar::tri},
        {":/Symbols/ang.png", QT_TR_NOOP("Angle (ang)"), &Bar::ang},
        {":/Symbols/perp.png", QT_TR_NOOP("Perpendicular (perp)"), &Bar::perp},
        {":/Symbols/and.png", QT_TR_NOOP("And/Intersection ($and)"), &Bar::setAnd},
        {":/Symbols/or.png", QT_TR_NOOP("Or/Union ($or)"), &Bar::setOr},
    };
    static const MenuEntry setOperations[] = {
        {":/Symbols/es.png", QT_TR_NOOP("Empty Set (es)"), &Bar::es},
        {":/Symbols/element.png", QT_TR_NOOP("Element of (element)"), &Bar::element},
        {":/Symbols/notElement.png", QT_TR_NOOP("Not Element of (notelement)"), &Bar::notelement},
        {":/Symbols/subset.png", QT_TR_NOOP("Subset of (subset)"), &Bar::subset},
        {":/Symbols/notSubset.png", QT_TR_NOOP("Not Subset of (notsubset)"), &Bar::notsubset},
        {":/Symbols/properSubset.png", QT_TR_NOOP("Proper Subset of (propersubset)"), &Bar::propersubset},
    };
    static const MenuEntry otherSymbols[] = {
        {":/Symbols/prop.png", QT_TR_NOOP("Proportion (prop)"), &Bar::prop},
        {":/Symbols/tf.png", QT_TR_NOOP("Therefore (tf)"), &Bar::tf},
        {":/Symbols/pd.png", QT_TR_NOOP("Partial Derivative (pd)"), &Bar::pd},
        {":/Symbols/te.png", QT_TR_NOOP("There Exists (te)"), &Bar::te},
        {":/Symbols/fa.png", QT_TR_NOOP("For All (fa)"), &Bar::fa},
        {":/Symbols/nabla.png", QT_TR_NOOP("Nabla (nabla)"), &Bar::nabla},
        {":/Symbols/au.png", QT_TR_NOOP("Angstrom Unit (au)"), &Bar::au},
        {":/Symbols/dp.png", QT_TR_NOOP("Dot Product (dp)"), &Bar::dp},
    };
    static const MenuEntry numberSets[] = {
        {":/Symbols/CC.png", QT_TR_NOOP("Complex Numbers (CC)"), &Bar::CC},
        {":/Symbols/NN.png", QT_TR_NOOP("Natural Numbers (NN)"), &Bar::NN},
        {":/Symbols/QQ.png", QT_TR_NOOP("Rational Numbers (QQ)"), &Bar::QQ},
        {":/Symbols/RR.png", QT_TR_NOOP("Real Numbers (RR)"), &Bar::RR},
        {":/Symbols/ZZ.png", QT_TR_NOOP("Integers (ZZ)"), &Bar::ZZ},
    };
    static const MenuEntry logic[] = {
        {":/Symbols/logicAnd.png", QT_TR_NOOP("Logical And (_and)"), &Bar::logicAnd},
        {":/Symbols/logicOr.png", QT_TR_NOOP("Logical Or (_or)"), &Bar::logicOr},
        {":/Symbols/logicNot.png", QT_TR_NOOP("Logical Not (_not)"), &Bar::logicNot},
        {":/Symbols/logicImplies.png", QT_TR_NOOP("Logical Implies (_imp)"), &Bar::logicImplies},
        {":/Symbols/logicIff.png", QT_TR_NOOP("Logical Iff (_iff)"), &Bar::logicIff},
        {":/Symbols/logicQed.png", QT_TR_NOOP("Logical Qed (_qed)"), &Bar::logicQed},
        {":/Symbols/logicNor.png", QT_TR_NOOP("Logical Nor (_nor)"), &Bar::logicNor},
    };
    insertActions_ += jteAddMenuEntries(this, symbolsMenu_, relations);
    insertActions_ += jteAddMenuEntries(this, setOperationsMenu_, setOperations);
    insertActions_ += jteAddMenuEntries(this, symbolsMenu_, otherSymbols);
    insertActions_ += jteAddMenuEntries(this, numberSetMenu_, numberSets);
    insertActions_ += jteAddMenuEntries(this, logicMenu_, logic);
    symbolsMenu_->addMenu(numberSetMenu_);
    symbolsMenu_->addMenu(setOperationsMenu_);
    symbolsMenu_->addMenu(logicMenu_);

    static const MenuEntry lowercaseGreek[] = {
        {":/Greek/pi.png", QT_TR_NOOP("Lowercase Pi (pi)"), &Bar::pi},
        {":/Greek/th.png", QT_TR_NOOP("Lowercase Theta (th)"), &Bar::th},
        {":/Greek/al.png", QT_TR_NOOP("Lowercase Alpha (al)"), &Bar::al},
        {":/Greek/be.png", QT_TR_NOOP("Lowercase Beta (be)"), &Bar::be},
        {":/Greek/ch.png", QT_TR_NOOP("Lowercase Chi (ch)"), &Bar::ch},
        {":/Greek/de.png", QT_TR_NOOP("Lowercase Delta(de)"), &Bar::de},
        {":/Greek/ep.png", QT_TR_NOOP("Lowercase Epsilon (ep)"), &Bar::ep},
        {":/Greek/ph.png", QT_TR_NOOP("Lowercase Phi (ph)"), &Bar::ph},
        {":/Greek/ga.png", QT_TR_NOOP("Lowercase Gamma (ga)"), &Bar::ga},
        {":/Greek/la.png", QT_TR_NOOP("Lowercase Lambda (la)"), &Bar::la},
        {":/Greek/mu.png", QT_TR_NOOP("Lowercase Mu (mu)"), &Bar::mu},
        {":/Greek/rh.png", QT_TR_NOOP("Lowercase Rho (rh)"), &Bar::rh},
        {":/Greek/si.png", QT_TR_NOOP("Lowercase Sigma (si)"), &Bar::si},
        {":/Greek/ze.png", QT_TR_NOOP("Lowercase Zeta (ze)"), &Bar::ze},
        {":/Greek/om.png", QT_TR_NOOP("Lowercase Omega (om)"), &Bar::om},
        {":/Greek/et.png", QT_TR_NOOP("Lowercase Eta (et)"), &Bar::et},
        {":/Greek/io.png", QT_TR_NOOP("Lowercase Io (io)"), &Bar::io},
        {":/Greek/ka.png", QT_TR_NOOP("Lowercase Kappa (ka)"), &Bar::ka},
        {":/Greek/nu.png", QT_TR_NOOP("Lowercase Nu (nu)"), &Bar::nu},
        {":/Greek/xi.png", QT_TR_NOOP("Lowercase Xi (xi)"), &Bar::xi},
        {":/Greek/ta.png", QT_TR_NOOP("Lowercase Tau (ta)"), &Bar::ta},
        {":/Greek/up.png", QT_TR_NOOP("Lowercase Upsilon (up)"), &Bar::up},
        {":/Greek/ps.png", QT_TR_NOOP("Lowercase Psi (ps)"), &Bar::ps},
    };
    static const MenuEntry uppercaseGreek[] = {
        {":/Greek/UCSI.png", QT_TR_NOOP("Uppercase Sigma (SI)"), &Bar::SI},
        {":/Greek/UCDE.png", QT_TR_NOOP("Uppercase Delta (DE)"), &Bar::DE},
        {":/Greek/UCOM.png", QT_TR_NOOP("Uppercase Omega (OM)"), &Bar::OM},
        {":/Greek/UCGA.png", QT_TR_NOOP("Uppercase Gamma (GA)"), &Bar::GA},
        {":/Greek/UCTH.png", QT_TR_NOOP("Uppercase Theta (TH)"), &Bar::TH},
        {":/Greek/UCPI.png", QT_TR_NOOP("Uppercase Pi (PI)"), &Bar::PI},
        {":/Greek/UCLA.png", QT_TR_NOOP("Uppercase Lambda (LA)"), &Bar::LA},
        {":/Greek/UCXI.png", QT_TR_NOOP("Uppercase Xi (XI)"), &Bar::XI},
        {":/Greek/UCUP.png", QT_TR_NOOP("Uppercase Upsilon (UP)"), &Bar::UP},
        {":/Greek/UCPH.png", QT_TR_NOOP("Uppercase Phi (PH)"), &Bar::PH},
        {":/Greek/UCPS.png", QT_TR_NOOP("Uppercase Psi (PS)"), &Bar::PS},
    };
    static const MenuEntry equationNumbers[] = {
        {":/Equations/e1.png", QT_TR_NOOP("Equation 1 (1)"), &Bar::e1},
        {":/Equations/e2.png", QT_TR_NOOP("Equation 2 (2)"), &Bar::e2},
        {":/Equations/e3.png", QT_TR_NOOP("Equation 3 (3)"), &Bar::e3},
        {":/Equations/e4.png", QT_TR_NOOP("Equation 4 (4)"), &Bar::e4},
        {":/Equations/e5.png", QT_TR_NOOP("Equation 5 (5)"), &Bar::e5},
        {":/Equations/e6.png", QT_TR_NOOP("Equation 6 (6)"), &Bar::e6},
        {":/Equations/e7.png", QT_TR_NOOP("Equation 7 (7)"), &Bar::e7},
        {":/Equations/e8.png", QT_TR_NOOP("Equation 8 (8)"), &Bar::e8},
        {":/Equations/e9.png", QT_TR_NOOP("Equation 9 (9)"), &Bar::e9},
        {":/Equations/e0.png", QT_TR_NOOP("Equation 0 (0)"), &Bar::e0},
    };
    static const MenuEntry equationTools[] = {
        {":/Tools/squareRoot.png", QT_TR_NOOP("Square Root (sr)"), &Bar::squareRoot},
        {":/Tools/root.png", QT_TR_NOOP("nth Root (root)"), &Bar::nRoot},
        {":/Tools/power.png", QT_TR_NOOP("Power (^)"), &Bar::power},
        {":/Tools/subscript.png", QT_TR_NOOP("subscript (\\)"), &Bar::subscript},
        {":/Tools/lineOver.png", QT_TR_NOOP("Complement (_)"), &Bar::bar},
        {":/Tools/hatOver.png", QT_TR_NOOP("Hat (^^)"), &Bar::hat},
        {":/Tools/dotOver.png", QT_TR_NOOP("Dot (:)"), &Bar::dot},
        {":/Tools/doubleDotOver.png", QT_TR_NOOP("Double Dot (::)"), &Bar::doubleDot},
        {":/Tools/arcOver.png", QT_TR_NOOP("Arc (arc)"), &Bar::arc},
        {":/Tools/box.png", QT_TR_NOOP("Box (box)"), &Bar::box},
        {":/Tools/vectorLeft.png", QT_TR_NOOP("Arrow Left (<--)"), &Bar::vectorLeft},
        {":/Tools/vectorRight.png", QT_TR_NOOP("Arrow Right (-->)"), &Bar::vectorRight},
        {":/Tools/vectorBoth.png", QT_TR_NOOP("Arrow Both (<->)"), &Bar::vectorBoth},
    };
    static const MenuEntry wizards[] = {
        {":/Wizards/limit.png", QT_TR_NOOP("Limit (lim)"), &Bar::limit},
        {":/Wizards/integral.png", QT_TR_NOOP("Integral (int)"), &Bar::integral},
        {":/Wizards/bounds.png", QT_TR_NOOP("Bounds of Definite Integral"), &Bar::bounds},
        {":/Wizards/dxAt.png", QT_TR_NOOP("d/dx at a Point (d/dx|)"), &Bar::ddx},
        {":/Wizards/summation.png", QT_TR_NOOP("Summation Notation (sigma)"), &Bar::sum},
        {":/Wizards/product.png", QT_TR_NOOP("Product Notation (product)"), &Bar::product},
        {":/Wizards/scientificNotation.png", QT_TR_NOOP("Scientific Notation (2.3E3)"), &Bar::scientific},
        {":/Wizards/shortDivision.png", QT_TR_NOOP("Short Division (div)"), &Bar::shortDivision},
        {":/Wizards/combination.png", QT_TR_NOOP("Combination (4C2)"), &Bar::combination},
        {":/Wizards/permutation.png", QT_TR_NOOP("Permutation (4P2)"), &Bar::permutation},
    };
    static const MenuEntry grids[] = {
        {":/Wizards/matrix.png", QT_TR_NOOP("Matrix"), &Bar::matrix},
        {":/Wizards/vectorColumn.png", QT_TR_NOOP("Column Vector"), &Bar::columnVector},
        {":/Wizards/piecewiseDefined.png", QT_TR_NOOP("Piecewise Defined Function"), &Bar::PDF},
    };

    _createToolButton(ui.greekLetters, greekMenu_, QStringLiteral(":/ToolButtons/toolsGreek.png"),
                      tr("Lowercase Greek Letters"));
    insertActions_ += jteAddMenuEntries(this, greekMenu_, lowercaseGreek);
    _createToolButton(ui.UCGreekLetters, ucGreekMenu_, QStringLiteral(":/ToolButtons/toolsUCGreek.png"),
                      tr("Uppercase Greek Letters"));
    insertActions_ += jteAddMenuEntries(this, ucGreekMenu_, uppercaseGreek);
    _createToolButton(ui.equationNumbers, equationNumbersMenu_, QStringLiteral(":/ToolButtons/toolsNumber.png"),
                      tr("Equation Numbers"));
    insertActions_ += jteAddMenuEntries(this, equationNumbersMenu_, equationNumbers);
    _createToolButton(ui.equationTools, equationToolsMenu_, QStringLiteral(":/ToolButtons/toolsTools.png"),
                      tr("Roots and Other Formatting"));
    insertActions_ += jteAddMenuEntries(this, equationToolsMenu_, equationTools);
    _createToolButton(ui.wizards, wizardsMenu_, QStringLiteral(":/ToolButtons/toolsWizards.png"),
                      tr("Calculus and Statistics"));
    insertActions_ += jteAddMenuEntries(this, wizardsMenu_, wizards);
    _createToolButton(ui.grids, gridsMenu_, QStringLiteral(":/ToolButtons/toolsGrid.png"),
                      tr("Matrices, Vectors and Piecewise Defined Functions"));
    insertActions_ += jteAddMenuEntries(this, gridsMenu_, grids);
}
