/*
 * Tests the entry toolbar's menus and buttons as built by EntryFixture. Each drop-down tool
 * button's menu, or a named submenu of the symbols menu, must list its captions in order, with
 * separators shown as "----". Leaf entries must be checkable, enabled, without shortcut and with
 * an icon, while submenu entries have no icon. Further tests check menu and button icon sizes,
 * tooltips, that triggering an entry inserts its text and toggles its check mark, and that tool
 * button minimum sizes follow GLOBAL_ReportedDPI when the bar is built.
 */
#include "entryfixture.h"
#include "foundation/jtglobals.h"
#include "jttest.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace {

// Separators become "----" so a misplaced separator changes the list and fails the comparison.
QStringList texts(const QMenu* menu)
{
    QStringList out;
    const QList<QAction*> actions = menu->actions();
    for (const QAction* action : actions)
        out << (action->isSeparator() ? QStringLiteral("----") : action->text());
    return out;
}

// The menu attached to the button, or null when it has none.
QMenu* menuOf(QToolButton* button)
{
    return button->menu();
}

// Looks one level down only, in the button's own menu, and takes the first action that both has a
// submenu and has this caption; nullptr if none. The button must have a menu, since it is
// dereferenced unchecked.
QMenu* submenu(QToolButton* symbols, const QString& title)
{
    const QList<QAction*> actions = symbols->menu()->actions();
    for (const QAction* action : actions) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

} // namespace

class TestEntryMenus : public QObject
{
    Q_OBJECT

private slots:
    // Columns: the tool button's object name, a submenu caption (empty for the button's own menu)
    // and the expected captions in order.
    void menuEntries_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("submenu");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("symbols") << "symbols" << QString()
                                 << QStringList{"Less Than or Equal To (<=)",
                                                "Greater Than or Equal To (>=)",
                                                "Not Equal (<>)",
                                                "Congruent To (~=)",
                                                "Approximately Equal (~~)",
                                                "Congruent To (-=)",
                                                "Plus Minus (+-)",
                                                "Minus Plus (-+)",
                                                "Divide (/ space)",
                                                "Arrow (->)",
                                                "Implies (=>)",
                                                "Infinity (inf)",
                                                "Triangle (tri)",
                                                "Angle (ang)",
                                                "Perpendicular (perp)",
                                                "And/Intersection ($and)",
                                                "Or/Union ($or)",
                                                "Proportion (prop)",
                                                "Therefore (tf)",
                                                "Partial Derivative (pd)",
                                                "There Exists (te)",
                                                "For All (fa)",
                                                "Nabla (nabla)",
                                                "Angstrom Unit (au)",
                                                "Dot Product (dp)",
                                                "Number Set Symbols",
                                                "Set Operations",
                                                "Logic Symbols"};
        QTest::newRow("number sets") << "symbols" << "Number Set Symbols"
                                     << QStringList{"Complex Numbers (CC)", "Natural Numbers (NN)",
                                                    "Rational Numbers (QQ)", "Real Numbers (RR)", "Integers (ZZ)"};
        QTest::newRow("set operations") << "symbols" << "Set Operations"
                                        << QStringList{"Empty Set (es)",
                                                       "Element of (element)",
                                                       "Not Element of (notelement)",
                                                       "Subset of (subset)",
                                                       "Not Subset of (notsubset)",
                                                       "Proper Subset of (propersubset)"};
        QTest::newRow("logic") << "symbols" << "Logic Symbols"
                               << QStringList{"Logical And (_and)",     "Logical Or (_or)",   "Logical Not (_not)",
                                              "Logical Implies (_imp)", "Logical Iff (_iff)", "Logical Qed (_qed)",
                                              "Logical Nor (_nor)"};
        QTest::newRow("greek") << "greekLetters" << QString()
                               << QStringList{"Lowercase Pi (pi)",      "Lowercase Theta (th)",  "Lowercase Alpha (al)",
                                              "Lowercase Beta (be)",    "Lowercase Chi (ch)",    "Lowercase Delta(de)",
                                              "Lowercase Epsilon (ep)", "Lowercase Phi (ph)",    "Lowercase Gamma (ga)",
                                              "Lowercase Lambda (la)",  "Lowercase Mu (mu)",     "Lowercase Rho (rh)",
                                              "Lowercase Sigma (si)",   "Lowercase Zeta (ze)",   "Lowercase Omega (om)",
                                              "Lowercase Eta (et)",     "Lowercase Io (io)",     "Lowercase Kappa (ka)",
                                              "Lowercase Nu (nu)",      "Lowercase Xi (xi)",     "Lowercase Tau (ta)",
                                              "Lowercase Upsilon (up)", "Lowercase Psi (ps)"};
        QTest::newRow("uppercase greek")
            << "UCGreekLetters" << QString()
            << QStringList{"Uppercase Sigma (SI)",  "Uppercase Delta (DE)",   "Uppercase Omega (OM)",
                           "Uppercase Gamma (GA)",  "Uppercase Theta (TH)",   "Uppercase Pi (PI)",
                           "Uppercase Lambda (LA)", "Uppercase Xi (XI)",      "Uppercase Upsilon (UP)",
                           "Uppercase Phi (PH)",    "Uppercase Psi (PS)"};
        QTest::newRow("equation numbers")
            << "equationNumbers" << QString()
            << QStringList{"Equation 1 (1)", "Equation 2 (2)", "Equation 3 (3)", "Equation 4 (4)", "Equation 5 (5)",
                           "Equation 6 (6)", "Equation 7 (7)", "Equation 8 (8)", "Equation 9 (9)", "Equation 0 (0)"};
        QTest::newRow("tools") << "equationTools" << QString()
                               << QStringList{"Square Root (sr)", "nth Root (root)", "Power (^)",
                                              "subscript (\\)",   "Complement (_)",  "Hat (^^)",
                                              "Dot (:)",          "Double Dot (::)", "Arc (arc)",
                                              "Box (box)",        "Arrow Left (<--)", "Arrow Right (-->)",
                                              "Arrow Both (<->)"};
        QTest::newRow("wizards") << "wizards" << QString()
                                 << QStringList{"Limit (lim)",
                                                "Integral (int)",
                                                "Bounds of Definite Integral",
                                                "d/dx at a Point (d/dx|)",
                                                "Summation Notation (sigma)",
                                                "Product Notation (product)",
                                                "Scientific Notation (2.3E3)",
                                                "Short Division (div)",
                                                "Combination (4C2)",
                                                "Permutation (4P2)"};
        QTest::newRow("grids") << "grids" << QString()
                               << QStringList{"Matrix", "Column Vector", "Piecewise Defined Function"};
    }

    void menuEntries()
    {
        QFETCH(QString, button);
        QFETCH(QString, submenu);
        QFETCH(QStringList, entries);
        EntryFixture f;
        // Found by object name anywhere below the bar; a null result fails the row.
        auto* toolButton = f.bar->findChild<QToolButton*>(button);
        QVERIFY(toolButton);
        // InstantPopup means a click opens the menu at once instead of needing a separate arrow.
        QCOMPARE(toolButton->popupMode(), QToolButton::InstantPopup);
        // The global scope picks the helper function, because the local QString named submenu
        // hides it.
        QMenu* menu = submenu.isEmpty() ? menuOf(toolButton) : ::submenu(toolButton, submenu);
        QVERIFY(menu);
        QCOMPARE(texts(menu), entries);

        const QList<QAction*> actions = menu->actions();
        for (const QAction* action : actions) {
            // Submenu entries must have no icon and skip the leaf checks.
            if (action->menu()) {
                QVERIFY(action->icon().isNull());
                continue;
            }
            // Leaf entries are checkable; the check-mark test relies on this.
            QVERIFY(action->isCheckable());
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(action->isEnabled());
            // The message names the entry whose icon is missing.
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        }
    }

    // The small pictures (13 x 15) stand unscaled in the middle of a menu
    // icon; each icon comes at its size and at twice it, for a screen of
    // twice the pixel density.
    void entryPicturesHaveTheirSizes()
    {
        EntryFixture f;
        QToolButton* symbols = f.bar->ui.symbols;
        // Only these six menus use the small pictures; every other menu entry is expected at 24 x
        // 24.
        const QSet<QWidget*> smallPictureMenus = {
            symbols->menu(), submenu(symbols, "Number Set Symbols"), submenu(symbols, "Set Operations"),
            submenu(symbols, "Logic Symbols"), f.bar->ui.greekLetters->menu(), f.bar->ui.UCGreekLetters->menu()};
        const QList<QAction*> actions = f.bar->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
        // Counts only actions owned directly by the bar, which are the leaf entries of every menu
        // and submenu.
        QCOMPARE(actions.size(), 113);
        for (const QAction* action : actions) {
            // The first associated widget must be the menu that holds the action; its style
            // decides the small icon size.
            QWidget* menu = action->associatedWidgets().value(0);
            QVERIFY(qobject_cast<QMenu*>(menu));
            const int menuIcon = menu->style()->pixelMetric(QStyle::PM_SmallIconSize);
            const QSize expected = smallPictureMenus.contains(menu) ? QSize(menuIcon, menuIcon) : QSize(24, 24);
            // Exactly two sizes in this order: the base size, then twice it.
            QCOMPARE(action->icon().availableSizes(), QList<QSize>({expected, expected * 2}));
        }
    }

    // Pairs each button with its expected tooltip; the formatting and alignment buttons below are
    // checked only for icon sizes.
    void buttonPicturesAndTooltips()
    {
        EntryFixture f;
        const Ui_JTEEntryButtonBar& ui = f.bar->ui;
        const QList<QPair<QAbstractButton*, QString>> buttons = {
            {ui.degrees, "Degrees Symbol"},
            {ui.symbols, "Mathematical Symbols"},
            {ui.greekLetters, "Lowercase Greek Letters"},
            {ui.UCGreekLetters, "Uppercase Greek Letters"},
            {ui.equationTools, "Roots and Other Formatting"},
            {ui.wizards, "Calculus and Statistics"},
            {ui.equationNumbers, "Equation Numbers"},
            {ui.grids, "Matrices, Vectors and Piecewise Defined Functions"},
            {ui.columnVector, "Use Commas for Column Vectors"},
            {ui.options, "Edit Equation Options"},
        };
        // The 24 x 24 pictures stand in the middle of their buttons' icons.
        for (const auto& button : buttons) {
            QCOMPARE(button.first->toolTip(), button.second);
            const QSize icon = button.first->iconSize();
            // Two sizes, the button's icon size and twice it, and the size must be at least 24 x
            // 24 so the picture fits.
            QCOMPARE(button.first->icon().availableSizes(), QList<QSize>({icon, icon * 2}));
            QVERIFY(icon.width() >= 24 && icon.height() >= 24);
        }
        // The formatting buttons carry one 96 x 96 picture only, with no doubled size.
        for (QAbstractButton* formatting : {static_cast<QAbstractButton*>(ui.Equation), static_cast<QAbstractButton*>(ui.Bold),
                                            static_cast<QAbstractButton*>(ui.Italic), static_cast<QAbstractButton*>(ui.StrikeOut),
                                            static_cast<QAbstractButton*>(ui.Increase), static_cast<QAbstractButton*>(ui.Decrease),
                                            static_cast<QAbstractButton*>(ui.justifyLeft), static_cast<QAbstractButton*>(ui.justifyCentre),
                                            static_cast<QAbstractButton*>(ui.justifyRight)})
            QCOMPARE(formatting->icon().availableSizes(), QList<QSize>{QSize(96, 96)});
        // alignEquals also has a single size, 64 x 64.
        QCOMPARE(ui.alignEquals->icon().availableSizes(), QList<QSize>{QSize(64, 64)});
    }

    void choosingAnEntryInsertsAndFlipsItsCheckMark()
    {
        EntryFixture f;
        // Index 2 of the lowercase Greek menu is alpha, per the caption check below.
        QAction* action = menuOf(f.bar->ui.greekLetters)->actions().at(2);
        QCOMPARE(action->text(), QStringLiteral("Lowercase Alpha (al)"));
        action->trigger();
        QVERIFY(action->isChecked());
        // Each trigger toggles the check mark, on and then off, and each also inserts "al", hence
        // "alal".
        action->trigger();
        QVERIFY(!action->isChecked());
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("alal"));

        // Index 2 of the equation numbers menu is "Equation 3 (3)", which appends " (3) " with its
        // padding.
        QAction* three = menuOf(f.bar->ui.equationNumbers)->actions().at(2);
        three->trigger();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("alal (3) "));
    }

    // The rows equal 30 x 26 at 96 dpi scaled by dpi/96 and truncated, e.g. at 72 dpi 30 gives
    // 22.5 and 26 gives 19.5, so 22 x 19.
    void toolButtonsScaleWithTheScreen_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("72") << 72 << QSize(22, 19);
        QTest::newRow("96") << 96 << QSize(30, 26);
        QTest::newRow("120") << 120 << QSize(37, 32);
        QTest::newRow("144") << 144 << QSize(45, 39);
    }

    void toolButtonsScaleWithTheScreen()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, minimum);
        // The global is set only while the fixture is built and restored right after, so the sizes
        // are fixed at construction and other tests see the original value.
        const int saved = GLOBAL_ReportedDPI;
        GLOBAL_ReportedDPI = dpi;
        EntryFixture f;
        GLOBAL_ReportedDPI = saved;
        const Ui_JTEEntryButtonBar& ui = f.bar->ui;
        for (QToolButton* button : {ui.symbols, ui.greekLetters, ui.UCGreekLetters, ui.equationTools, ui.wizards,
                                    ui.equationNumbers, ui.grids})
            QCOMPARE(button->minimumSize(), minimum);
        // These buttons act directly and carry no menu.
        QCOMPARE(ui.degrees->menu(), nullptr);
        QCOMPARE(ui.columnVector->menu(), nullptr);
        QCOMPARE(ui.options->menu(), nullptr);
    }
};

JT_TEST_MAIN(TestEntryMenus)
#include "tst_entrymenus.moc"
