/*
 * Builds the insert row that both editors show from one table of entries, and turns a chosen entry
 * into a call on the editor's inserter. The entry table is made once, on first use. The legacy
 * editor's table is a copy of it in which a few entries, matched by name, are swapped for the
 * legacy spellings. jteBuildInsertRow gives the buttons their pictures and tool tips, makes one
 * menu per JTEInsertMenu value, and fills the menus with one action per entry in table order. It
 * then hangs three of the menus in the symbols menu, and triggering an action calls insert, which
 * picks sendText, surroundSelection or runWizard by the entry's kind.
 */
#include "entry/jteinsertmenus.h"

#include "foundation/jtpictureicon.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include <array>

namespace {

using M = JTEInsertMenu;
using Kind = JTEInsertEntry::Kind;

// Marks the caption for translation under the JTEInsertMenus context and yields it unchanged. The
// lookup happens later in translated, which must use the same context or the caption stays
// untranslated.
#define T(text) QT_TRANSLATE_NOOP("JTEInsertMenus", text)

// Looks the marked text up at run time in the installed translators; with no translation the
// English text comes back.
QString translated(const char* text)
{
    return QCoreApplication::translate("JTEInsertMenus", text);
}

// A keyword entry: its markup goes in at the cursor, and its wizard field is left at the default
// value, which insert never reads for this kind.
constexpr JTEInsertEntry word(M menu, const char* name, const char* picture, const char* text, const char* keyword)
{
    return { menu, name, picture, text, Kind::Word, keyword, JTEWizard{} };
}

// A template entry: every template in the table holds "<*>", which stands for the selected text.
constexpr JTEInsertEntry around(M menu, const char* name, const char* picture, const char* text, const char* templ)
{
    return { menu, name, picture, text, Kind::Template, templ, JTEWizard{} };
}

// A wizard entry carries a null markup, since insert hands the wizard value to runWizard and never
// reads the markup for this kind.
constexpr JTEInsertEntry wizard(M menu, const char* name, const char* picture, const char* text, JTEWizard wizard)
{
    return { menu, name, picture, text, Kind::Wizard, nullptr, wizard };
}

// The entry toolbar's entries. The empty set stands ahead of the set
// operations, so that it opens their menu in the entry toolbar and follows
// the set intersection and union among the symbols in the legacy editor.
const std::vector<JTEInsertEntry>& entryEditorEntries()
{
    // Built once, on the first call, and never changed after, so the references that the menu
    // actions keep to its entries stay valid for the rest of the program. Within each menu the
    // actions appear in this order.
    static const std::vector<JTEInsertEntry> entries = {
        word(M::Symbols, "lessEqual", ":/Symbols/lessThanEqual.png", T("Less Than or Equal To (<=)"), "<="),
        word(M::Symbols, "greaterEqual", ":/Symbols/greaterThanEqual.png", T("Greater Than or Equal To (>=)"), ">="),
        word(M::Symbols, "notEqual", ":/Symbols/notEqual.png", T("Not Equal (<>)"), "<>"),
        word(M::Symbols, "congruence", ":/Symbols/congruent.png", T("Congruent To (~=)"), "~="),
        word(M::Symbols, "approximatelyEqual", ":/Symbols/similar.png", T("Approximately Equal (~~)"), "~~"),
        word(M::Symbols, "congruence2", ":/Symbols/threeLine.png", T("Congruent To (-=)"), "-="),
        word(M::Symbols, "plusMinus", ":/Symbols/plusMinus.png", T("Plus Minus (+-)"), "+-"),
        word(M::Symbols, "minusPlus", ":/Symbols/minusPlus.png", T("Minus Plus (-+)"), "-+"),
        // A slash alone is a fraction bar.
        word(M::Symbols, "divide", ":/Symbols/divide.png", T("Divide (/ space)"), "/ "),
        word(M::Symbols, "arrow", ":/Symbols/arrow.png", T("Arrow (->)"), "->"),
        word(M::Symbols, "implies", ":/Symbols/implies.png", T("Implies (=>)"), "=>"),
        word(M::Symbols, "inf", ":/Symbols/infinity.png", T("Infinity (inf)"), "inf"),
        word(M::Symbols, "tri", ":/Symbols/tri.png", T("Triangle (tri)"), "tri"),
        word(M::Symbols, "ang", ":/Symbols/ang.png", T("Angle (ang)"), "ang"),
        word(M::Symbols, "perp", ":/Symbols/perp.png", T("Perpendicular (perp)"), "perp"),
        word(M::Symbols, "setAnd", ":/Symbols/and.png", T("And/Intersection ($and)"), "$and"),
        word(M::Symbols, "setOr", ":/Symbols/or.png", T("Or/Union ($or)"), "$or"),
        word(M::SetOperations, "es", ":/Symbols/es.png", T("Empty Set (es)"), "es"),
        word(M::Symbols, "prop", ":/Symbols/prop.png", T("Proportion (prop)"), "prop"),
        word(M::Symbols, "tf", ":/Symbols/tf.png", T("Therefore (tf)"), "tf"),
        word(M::Symbols, "pd", ":/Symbols/pd.png", T("Partial Derivative (pd)"), "pd"),
        word(M::Symbols, "te", ":/Symbols/te.png", T("There Exists (te)"), "te"),
        word(M::Symbols, "fa", ":/Symbols/fa.png", T("For All (fa)"), "fa"),
        word(M::Symbols, "nabla", ":/Symbols/nabla.png", T("Nabla (nabla)"), "nabla"),
        word(M::Symbols, "au", ":/Symbols/au.png", T("Angstrom Unit (au)"), "au"),
        word(M::Symbols, "dp", ":/Symbols/dp.png", T("Dot Product (dp)"), "dp"),
        word(M::SetOperations, "element", ":/Symbols/element.png", T("Element of (element)"), "element"),
        word(M::SetOperations, "notelement", ":/Symbols/notElement.png",
             T("Not Element of (notelement)"), "notelement"),
        word(M::SetOperations, "subset", ":/Symbols/subset.png", T("Subset of (subset)"), "subset"),
        word(M::SetOperations, "notsubset", ":/Symbols/notSubset.png", T("Not Subset of (notsubset)"), "notsubset"),
        word(M::SetOperations, "propersubset", ":/Symbols/properSubset.png",
             T("Proper Subset of (propersubset)"), "propersubset"),
        word(M::NumberSets, "CC", ":/Symbols/CC.png", T("Complex Numbers (CC)"), "CC"),
        word(M::NumberSets, "NN", ":/Symbols/NN.png", T("Natural Numbers (NN)"), "NN"),
        word(M::NumberSets, "QQ", ":/Symbols/QQ.png", T("Rational Numbers (QQ)"), "QQ"),
        word(M::NumberSets, "RR", ":/Symbols/RR.png", T("Real Numbers (RR)"), "RR"),
        word(M::NumberSets, "ZZ", ":/Symbols/ZZ.png", T("Integers (ZZ)"), "ZZ"),
        word(M::Logic, "logicAnd", ":/Symbols/logicAnd.png", T("Logical And (_and)"), "_and"),
        word(M::Logic, "logicOr", ":/Symbols/logicOr.png", T("Logical Or (_or)"), "_or"),
        word(M::Logic, "logicNot", ":/Symbols/logicNot.png", T("Logical Not (_not)"), "_not"),
        word(M::Logic, "logicImplies", ":/Symbols/logicImplies.png", T("Logical Implies (_imp)"), "_imp"),
        word(M::Logic, "logicIff", ":/Symbols/logicIff.png", T("Logical Iff (_iff)"), "_iff"),
        word(M::Logic, "logicQed", ":/Symbols/logicQed.png", T("Logical Qed (_qed)"), "_qed"),
        word(M::Logic, "logicNor", ":/Symbols/logicNor.png", T("Logical Nor (_nor)"), "_nor"),
        word(M::Greek, "pi", ":/Greek/pi.png", T("Lowercase Pi (pi)"), "pi"),
        word(M::Greek, "th", ":/Greek/th.png", T("Lowercase Theta (th)"), "th"),
        word(M::Greek, "al", ":/Greek/al.png", T("Lowercase Alpha (al)"), "al"),
        word(M::Greek, "be", ":/Greek/be.png", T("Lowercase Beta (be)"), "be"),
        word(M::Greek, "ch", ":/Greek/ch.png", T("Lowercase Chi (ch)"), "ch"),
        word(M::Greek, "de", ":/Greek/de.png", T("Lowercase Delta(de)"), "de"),
        word(M::Greek, "ep", ":/Greek/ep.png", T("Lowercase Epsilon (ep)"), "ep"),
        word(M::Greek, "ph", ":/Greek/ph.png", T("Lowercase Phi (ph)"), "ph"),
        word(M::Greek, "ga", ":/Greek/ga.png", T("Lowercase Gamma (ga)"), "ga"),
        word(M::Greek, "la", ":/Greek/la.png", T("Lowercase Lambda (la)"), "la"),
        word(M::Greek, "mu", ":/Greek/mu.png", T("Lowercase Mu (mu)"), "mu"),
        word(M::Greek, "rh", ":/Greek/rh.png", T("Lowercase Rho (rh)"), "rh"),
        word(M::Greek, "si", ":/Greek/si.png", T("Lowercase Sigma (si)"), "si"),
        word(M::Greek, "ze", ":/Greek/ze.png", T("Lowercase Zeta (ze)"), "ze"),
        word(M::Greek, "om", ":/Greek/om.png", T("Lowercase Omega (om)"), "om"),
        word(M::Greek, "et", ":/Greek/et.png", T("Lowercase Eta (et)"), "et"),
        word(M::Greek, "io", ":/Greek/io.png", T("Lowercase Io (io)"), "io"),
        word(M::Greek, "ka", ":/Greek/ka.png", T("Lowercase Kappa (ka)"), "ka"),
        word(M::Greek, "nu", ":/Greek/nu.png", T("Lowercase Nu (nu)"), "nu"),
        word(M::Greek, "xi", ":/Greek/xi.png", T("Lowercase Xi (xi)"), "xi"),
        word(M::Greek, "ta", ":/Greek/ta.png", T("Lowercase Tau (ta)"), "ta"),
        word(M::Greek, "up", ":/Greek/up.png", T("Lowercase Upsilon (up)"), "up"),
        word(M::Greek, "ps", ":/Greek/ps.png", T("Lowercase Psi (ps)"), "ps"),
        word(M::UppercaseGreek, "SI", ":/Greek/UCSI.png", T("Uppercase Sigma (SI)"), "SI"),
        word(M::UppercaseGreek, "DE", ":/Greek/UCDE.png", T("Uppercase Delta (DE)"), "DE"),
        word(M::UppercaseGreek, "OM", ":/Greek/UCOM.png", T("Uppercase Omega (OM)"), "OM"),
        word(M::UppercaseGreek, "GA", ":/Greek/UCGA.png", T("Uppercase Gamma (GA)"), "GA"),
        word(M::UppercaseGreek, "TH", ":/Greek/UCTH.png", T("Uppercase Theta (TH)"), "TH"),
        word(M::UppercaseGreek, "PI", ":/Greek/UCPI.png", T("Uppercase Pi (PI)"), "PI"),
        word(M::UppercaseGreek, "LA", ":/Greek/UCLA.png", T("Uppercase Lambda (LA)"), "LA"),
        word(M::UppercaseGreek, "XI", ":/Greek/UCXI.png", T("Uppercase Xi (XI)"), "XI"),
        word(M::UppercaseGreek, "UP", ":/Greek/UCUP.png", T("Uppercase Upsilon (UP)"), "UP"),
        word(M::UppercaseGreek, "PH", ":/Greek/UCPH.png", T("Uppercase Phi (PH)"), "PH"),
        word(M::UppercaseGreek, "PS", ":/Greek/UCPS.png", T("Uppercase Psi (PS)"), "PS"),
        // The blanks around an equation number let the parser read it.
        word(M::EquationNumbers, "e1", ":/Equations/e1.png", T("Equation 1 (1)"), " (1) "),
        word(M::EquationNumbers, "e2", ":/Equations/e2.png", T("Equation 2 (2)"), " (2) "),
        word(M::EquationNumbers, "e3", ":/Equations/e3.png", T("Equation 3 (3)"), " (3) "),
        word(M::EquationNumbers, "e4", ":/Equations/e4.png", T("Equation 4 (4)"), " (4) "),
        word(M::EquationNumbers, "e5", ":/Equations/e5.png", T("Equation 5 (5)"), " (5) "),
        word(M::EquationNumbers, "e6", ":/Equations/e6.png", T("Equation 6 (6)"), " (6) "),
        word(M::EquationNumbers, "e7", ":/Equations/e7.png", T("Equation 7 (7)"), " (7) "),
        word(M::EquationNumbers, "e8", ":/Equations/e8.png", T("Equation 8 (8)"), " (8) "),
        word(M::EquationNumbers, "e9", ":/Equations/e9.png", T("Equation 9 (9)"), " (9) "),
        word(M::EquationNumbers, "e0", ":/Equations/e0.png", T("Equation 0 (0)"), " (0) "),
        around(M::EquationTools, "squareRoot", ":/Tools/squareRoot.png", T("Square Root (sr)"), "sr(<*>)"),
        wizard(M::EquationTools, "nRoot", ":/Tools/root.png", T("nth Root (root)"), JTEWizard::NthRoot),
        around(M::EquationTools, "power", ":/Tools/power.png", T("Power (^)"), "^(<*>)"),
        around(M::EquationTools, "subscript", ":/Tools/subscript.png", T("subscript (\\)"), "\\(<*>)"),
        around(M::EquationTools, "bar", ":/Tools/lineOver.png", T("Complement (_)"), "(<*>)_"),
        word(M::EquationTools, "hat", ":/Tools/hatOver.png", T("Hat (^^)"), "^^"),
        word(M::EquationTools, "dot", ":/Tools/dotOver.png", T("Dot (:)"), ":"),
        word(M::EquationTools, "doubleDot", ":/Tools/doubleDotOver.png", T("Double Dot (::)"), "::"),
        around(M::EquationTools, "arc", ":/Tools/arcOver.png", T("Arc (arc)"), "arc(<*>)"),
        around(M::EquationTools, "box", ":/Tools/box.png", T("Box (box)"), "box(<*>)"),
        around(M::EquationTools, "vectorLeft", ":/Tools/vectorLeft.png", T("Arrow Left (<--)"), "<--(<*>)"),
        around(M::EquationTools, "vectorRight", ":/Tools/vectorRight.png", T("Arrow Right (-->)"), "-->(<*>)"),
        around(M::EquationTools, "vectorBoth", ":/Tools/vectorBoth.png", T("Arrow Both (<->)"), "<->(<*>)"),
        wizard(M::Wizards, "limit", ":/Wizards/limit.png", T("Limit (lim)"), JTEWizard::Limit),
        wizard(M::Wizards, "integral", ":/Wizards/integral.png", T("Integral (int)"), JTEWizard::Integral),
        wizard(M::Wizards, "bounds", ":/Wizards/bounds.png", T("Bounds of Definite Integral"), JTEWizard::Bounds),
        wizard(M::Wizards, "ddx", ":/Wizards/dxAt.png", T("d/dx at a Point (d/dx|)"), JTEWizard::DerivativeAtPoint),
        wizard(M::Wizards, "sum", ":/Wizards/summation.png", T("Summation Notation (sigma)"), JTEWizard::Sum),
        wizard(M::Wizards, "product", ":/Wizards/product.png", T("Product Notation (product)"), JTEWizard::Product),
        wizard(M::Wizards, "scientific", ":/Wizards/scientificNotation.png",
               T("Scientific Notation (2.3E3)"), JTEWizard::Scientific),
        word(M::Wizards, "shortDivision", ":/Wizards/shortDivision.png", T("Short Division (div)"), "div"),
        wizard(M::Wizards, "combination", ":/Wizards/combination.png", T("Combination (4C2)"), JTEWizard::Combination),
        wizard(M::Wizards, "permutation", ":/Wizards/permutation.png", T("Permutation (4P2)"), JTEWizard::Permutation),
        wizard(M::Grids, "matrix", ":/Wizards/matrix.png", T("Matrix"), JTEWizard::Matrix),
        wizard(M::Grids, "columnVector", ":/Wizards/vectorColumn.png", T("Column Vector"), JTEWizard::ColumnVector),
        wizard(M::Grids, "PDF", ":/Wizards/piecewiseDefined.png",
               T("Piecewise Defined Function"), JTEWizard::PiecewiseFunction),
    };
    return entries;
}

// The legacy editor's own spellings of entries, by their names.
const JTEInsertEntry legacySpellings[] = {
    word(M::Symbols, "setAnd", ":/Symbols/and.png", T("And/Intersection (and)"), "and"),
    word(M::Symbols, "setOr", ":/Symbols/or.png", T("Or/Union (or)"), "or"),
    word(M::Symbols, "es", ":/Symbols/es.png", T("Empty Set (es)"), "es"),
};

// The entry toolbar's table with every entry whose name matches one in legacySpellings replaced
// whole, menu and caption included. For example, "es" moves from the set operations menu to the
// symbols menu, and "setAnd" inserts "and" instead of "$and". Entries keep their places in the
// table.
const std::vector<JTEInsertEntry>& legacyEditorEntries()
{
    // The lambda runs once, on the first call, so the swap is done a single time.
    static const std::vector<JTEInsertEntry> entries = [] {
        // A copy, so the entry table itself stays as it is for the entry editor.
        std::vector<JTEInsertEntry> spelled = entryEditorEntries();
        for (JTEInsertEntry& entry : spelled) {
            for (const JTEInsertEntry& own : legacySpellings) {
                // Names are compared as C strings. If two legacy spellings shared a name the last
                // would win, and an entry with no match is kept as is.
                if (qstrcmp(entry.name, own.name) == 0)
                    entry = own;
            }
        }
        return spelled;
    }();
    return entries;
}

// The icon is asked for at the button's icon size as it stands at this call; Latin-1 reads the
// ASCII resource paths of this file unchanged.
void setPicture(QAbstractButton* button, const char* picture)
{
    button->setIcon(jtPictureIcon(QString::fromLatin1(picture), button->iconSize()));
}

// Gives the tool button a menu of the editor, opened at once when the button
// is pressed, and its picture and tool tip.
QMenu* toolButtonMenu(QWidget* editor, QToolButton* button, const char* picture, const char* toolTip)
{
    // Parented to the editor, not the button, so the editor owns the menu and deletes it with
    // itself; the button only shows it.
    auto* menu = new QMenu(editor);
    button->setMenu(menu);
    // InstantPopup opens the menu on press, so the button has no action of its own to trigger.
    button->setPopupMode(QToolButton::InstantPopup);
    setPicture(button, picture);
    // The caller marked the tool tip with T, and it is translated here.
    button->setToolTip(translated(toolTip));
    return menu;
}

// The picture as the icon of a menu entry.
QIcon menuIcon(const char* picture)
{
    // The side comes from the application style's small icon metric; a style reporting 16 gives a
    // 16 by 16 icon.
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    return jtPictureIcon(QString::fromLatin1(picture), QSize(side, side));
}

// Dispatches on the entry's kind to one of the inserter's three callbacks. For example, the
// "squareRoot" entry, a template, calls surroundSelection with "sr(<*>)".
void insert(const JTEInsertEntry& entry, const JTEInserter& inserter)
{
    switch (entry.kind) {
    case Kind::Word:
        // Keywords and templates are ASCII, so Latin-1 reads them unchanged; for example, the "e1"
        // entry sends " (1) " with its blanks.
        inserter.sendText(QString::fromLatin1(entry.markup));
        break;
    case Kind::Template:
        inserter.surroundSelection(QString::fromLatin1(entry.markup));
        break;
    case Kind::Wizard:
        // The wizard's own markup comes from runWizard; markup is null here and is not touched.
        inserter.runWizard(entry.wizard);
        break;
    }
}

} // namespace

// Any value other than Legacy gets the entry toolbar's table.
const std::vector<JTEInsertEntry>& jteInsertEntries(JTEInsertEditor editor)
{
    return editor == JTEInsertEditor::Legacy ? legacyEditorEntries() : entryEditorEntries();
}

void jteBuildInsertRow(QWidget* editor, const JTEInsertButtons& buttons, JTEInsertEditor which,
                       const JTEInserter& inserter)
{
    // The degrees and options buttons get a picture and a tool tip. The column vector button gets
    // only its picture here, and none of the three is connected in this function.
    setPicture(buttons.degrees, ":/ToolButtons/toolsDegree.png");
    buttons.degrees->setToolTip(translated(T("Degrees Symbol")));
    setPicture(buttons.options, ":/ToolButtons/optionsEquation.png");
    buttons.options->setToolTip(translated(T("Edit Equation Options")));
    setPicture(buttons.columnVector, ":/ToolButtons/detectColumnVectors.png");

    // One slot per JTEInsertMenu value, indexed by the value's number, so the ten here must match
    // the enum's ten values in their order. A new menu value needs a larger array and a menu made
    // below, or menu(entry.menu) would be a null pointer.
    std::array<QMenu*, 10> menus{};
    // Returns a reference to the slot, so assigning to menu(...) below stores the new menu in the
    // array.
    auto menu = [&menus](M which) -> QMenu*& { return menus[static_cast<std::size_t>(which)]; };
    menu(M::Symbols)
        = toolButtonMenu(editor, buttons.symbols, ":/ToolButtons/toolSymbols.png", T("Mathematical Symbols"));
    // The three submenus have no button; they get a title here, since they are shown as entries of
    // the symbols menu.
    menu(M::SetOperations) = new QMenu(translated(T("Set Operations")), editor);
    menu(M::Logic) = new QMenu(translated(T("Logic Symbols")), editor);
    menu(M::NumberSets) = new QMenu(translated(T("Number Set Symbols")), editor);
    menu(M::Greek)
        = toolButtonMenu(editor, buttons.greek, ":/ToolButtons/toolsGreek.png", T("Lowercase Greek Letters"));
    menu(M::UppercaseGreek) = toolButtonMenu(editor, buttons.uppercaseGreek, ":/ToolButtons/toolsUCGreek.png",
                                             T("Uppercase Greek Letters"));
    menu(M::EquationNumbers) = toolButtonMenu(editor, buttons.equationNumbers, ":/ToolButtons/toolsNumber.png",
                                              T("Equation Numbers"));
    menu(M::EquationTools) = toolButtonMenu(editor, buttons.equationTools, ":/ToolButtons/toolsTools.png",
                                            T("Roots and Other Formatting"));
    menu(M::Wizards)
        = toolButtonMenu(editor, buttons.wizards, ":/ToolButtons/toolsWizards.png", T("Calculus and Statistics"));
    menu(M::Grids) = toolButtonMenu(editor, buttons.grids, ":/ToolButtons/toolsGrid.png",
                                    T("Matrices, Vectors and Piecewise Defined Functions"));

    // Every entry gets an action in its menu, in table order; the submenus are added after this
    // loop, so they sit below all the symbols.
    for (const JTEInsertEntry& entry : jteInsertEntries(which)) {
        // The action belongs to the editor, as the menus do. The caption was marked with T in the
        // table and is translated now, once, when the row is built.
        auto* action = new QAction(menuIcon(entry.picture), translated(entry.text), editor);
        // Every action is checkable, so triggering it also flips its checked state, as Qt does for
        // checkable actions.
        action->setCheckable(true);
        menu(entry.menu)->addAction(action);
        // The inserter is copied into the slot, its three callbacks with it, while the entry is
        // held by reference into the static table, which outlives the editor. With the editor as
        // context, the connection goes when the editor is destroyed.
        QObject::connect(action, &QAction::triggered, editor, [inserter, &entry] { insert(entry, inserter); });
    }
    // Hung last and in this order, so the symbols menu ends with the number sets, set operations
    // and logic submenus.
    for (M submenu : { M::NumberSets, M::SetOperations, M::Logic })
        menu(M::Symbols)->addMenu(menu(submenu));
}
