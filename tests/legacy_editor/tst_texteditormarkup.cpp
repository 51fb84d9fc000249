/*
 * Qt tests that check the legacy text editor's insert controls against what they put in its text
 * box. They cover plain entries that replace the selection, templates that wrap it, wizards that
 * build markup from dialog fields, conversion to scientific notation, and buttons and menus that
 * match the entry toolbar's. Each test builds a fresh LegacyFixture and selects text with
 * f.select, then triggers an entry found by caption through f.entry. It reads the result from the
 * box's plain text and cursor and from f.updates. Wizard tests must queue their answer with
 * answerNextWizard before triggering, because the dialog is modal and blocks the trigger call
 * until closed.
 */
#include "entry/jteentrybuttonbar.h"
#include "formhelpers.h"
#include "jttest.h"
#include "legacyfixture.h"

#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

namespace {

// Fills the named fields ("name=text") of the next wizard and presses OK,
// or closes it with Escape.
void answerNextWizard(const QStringList& fields, bool accept, bool* hadParent)
{
    // The lambda copies fields, accept and the pointer, so the bool it points to must still exist
    // when the next modal opens. The tests pass a local that outlives their trigger call and read
    // it afterwards.
    JTTest::onNextModal([=](QWidget* modal) {
        *hadParent = modal->parentWidget() != nullptr;
        // When rejecting, the fields are ignored; Escape closes the dialog without filling
        // anything.
        if (!accept) {
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        fillAndAccept(modal, fields);
    });
}

// The captions of a menu's entries, submenus by their titles.
QStringList captions(const QMenu* menu)
{
    QStringList out;
    // A submenu contributes one caption, its title, and is not entered, so only the top level is
    // counted.
    for (const QAction* action : menu->actions())
        out << action->text();
    return out;
}

// The entries of a menu and of its submenus, each as "caption" or
// "submenu/caption", and their pictures by caption ("$" left out, which
// only the entry toolbar writes).
void collectEntries(const QMenu* menu, const QString& prefix, QStringList& names, QMap<QString, QImage>& pictures)
{
    // Names come out depth first in menu order, each submenu's entries right after its own name,
    // as "Set Operations" then "Set Operations/Empty Set (es)". Pictures are keyed by the bare
    // caption, so a caption repeated in two submenus keeps only the later picture, and submenus
    // add no picture. Turning the 16x16 pixmap into a QImage lets the maps compare by pixels.
    for (const QAction* action : menu->actions()) {
        const QString name = prefix + action->text();
        names << name;
        if (action->menu())
            collectEntries(action->menu(), name + QLatin1Char('/'), names, pictures);
        else
            pictures.insert(QString(action->text()).remove(QLatin1Char('$')), action->icon().pixmap(16, 16).toImage());
    }
}

// The entry toolbar's entries as the legacy editor spells and places them:
// the set intersection and union as the bare words, the empty set among the
// symbols after them.
QStringList inLegacySpelling(QStringList names)
{
    // replaceInStrings works on substrings, so every name holding "($and)" or "($or)" is
    // rewritten, in submenus as well.
    names.replaceInStrings(QStringLiteral("($and)"), QStringLiteral("(and)"));
    names.replaceInStrings(QStringLiteral("($or)"), QStringLiteral("(or)"));
    // removeOne is true only if the entry existed, so lists without it pass through unchanged. The
    // moved entry loses its "Set Operations/" prefix. If "Or/Union (or)" were absent, indexOf
    // gives -1 and the entry would land at position 0.
    if (names.removeOne(QStringLiteral("Set Operations/Empty Set (es)")))
        names.insert(names.indexOf(QStringLiteral("Or/Union (or)")) + 1, QStringLiteral("Empty Set (es)"));
    return names;
}

} // namespace

// Each private slot is a QtTest test function; a slot named X_data supplies the rows that X runs
// once each, read with QFETCH by column name.
class TestTextEditorMarkup : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and every data row, so settings written by one
    // run cannot reach the next.
    void init() { QSettings().clear(); }

    void menuEntriesInsertTheirText_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // Each pair is an entry's caption and the exact text it inserts, spaces included: "Divide
        // (/ space)" inserts "/ ", and the equation numbers insert " (1) " and the like. The
        // caption doubles as the row name, so captions must stay unique; the two "Congruent To"
        // entries differ by their bracketed part.
        const QList<QPair<const char*, const char*>> rows = {
            {"Less Than or Equal To (<=)", "<="}, {"Greater Than or Equal To (>=)", ">="},
            {"Not Equal (<>)", "<>"}, {"Congruent To (~=)", "~="}, {"Approximately Equal (~~)", "~~"},
            {"Congruent To (-=)", "-="}, {"Plus Minus (+-)", "+-"}, {"Minus Plus (-+)", "-+"},
            {"Divide (/ space)", "/ "}, {"Arrow (->)", "->"}, {"Implies (=>)", "=>"}, {"Infinity (inf)", "inf"},
            {"Triangle (tri)", "tri"}, {"Angle (ang)", "ang"}, {"Perpendicular (perp)", "perp"},
            {"And/Intersection (and)", "and"}, {"Or/Union (or)", "or"}, {"Empty Set (es)", "es"},
            {"Proportion (prop)", "prop"}, {"Therefore (tf)", "tf"}, {"Partial Derivative (pd)", "pd"},
            {"There Exists (te)", "te"}, {"For All (fa)", "fa"}, {"Nabla (nabla)", "nabla"},
            {"Angstrom Unit (au)", "au"}, {"Dot Product (dp)", "dp"}, {"Element of (element)", "element"},
            {"Not Element of (notelement)", "notelement"}, {"Subset of (subset)", "subset"},
            {"Not Subset of (notsubset)", "notsubset"}, {"Proper Subset of (propersubset)", "propersubset"},
            {"Logical And (_and)", "_and"}, {"Logical Or (_or)", "_or"}, {"Logical Not (_not)", "_not"},
            {"Logical Implies (_imp)", "_imp"}, {"Logical Iff (_iff)", "_iff"}, {"Logical Qed (_qed)", "_qed"},
            {"Logical Nor (_nor)", "_nor"}, {"Complex Numbers (CC)", "CC"}, {"Natural Numbers (NN)", "NN"},
            {"Rational Numbers (QQ)", "QQ"}, {"Real Numbers (RR)", "RR"}, {"Integers (ZZ)", "ZZ"},
            {"Lowercase Pi (pi)", "pi"}, {"Lowercase Theta (th)", "th"}, {"Lowercase Alpha (al)", "al"},
            {"Lowercase Beta (be)", "be"}, {"Lowercase Chi (ch)", "ch"}, {"Lowercase Delta(de)", "de"},
            {"Lowercase Epsilon (ep)", "ep"}, {"Lowercase Phi (ph)", "ph"}, {"Lowercase Gamma (ga)", "ga"},
            {"Lowercase Lambda (la)", "la"}, {"Lowercase Mu (mu)", "mu"}, {"Lowercase Rho (rh)", "rh"},
            {"Lowercase Sigma (si)", "si"}, {"Lowercase Zeta (ze)", "ze"}, {"Lowercase Omega (om)", "om"},
            {"Lowercase Eta (et)", "et"}, {"Lowercase Io (io)", "io"}, {"Lowercase Kappa (ka)", "ka"},
            {"Lowercase Nu (nu)", "nu"}, {"Lowercase Xi (xi)", "xi"}, {"Lowercase Tau (ta)", "ta"},
            {"Lowercase Upsilon (up)", "up"}, {"Lowercase Psi (ps)", "ps"}, {"Uppercase Sigma (SI)", "SI"},
            {"Uppercase Delta (DE)", "DE"}, {"Uppercase Omega (OM)", "OM"}, {"Uppercase Gamma (GA)", "GA"},
            {"Uppercase Theta (TH)", "TH"}, {"Uppercase Pi (PI)", "PI"}, {"Uppercase Lambda (LA)", "LA"},
            {"Uppercase Xi (XI)", "XI"}, {"Uppercase Upsilon (UP)", "UP"}, {"Uppercase Phi (PH)", "PH"},
            {"Uppercase Psi (PS)", "PS"}, {"Equation 1 (1)", " (1) "}, {"Equation 2 (2)", " (2) "},
            {"Equation 3 (3)", " (3) "}, {"Equation 4 (4)", " (4) "}, {"Equation 5 (5)", " (5) "},
            {"Equation 6 (6)", " (6) "}, {"Equation 7 (7)", " (7) "}, {"Equation 8 (8)", " (8) "},
            {"Equation 9 (9)", " (9) "}, {"Equation 0 (0)", " (0) "}, {"Hat (^^)", "^^"}, {"Dot (:)", ":"},
            {"Double Dot (::)", "::"}, {"Short Division (div)", "div"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.first) << QString::fromUtf8(row.first) << QString::fromUtf8(row.second);
    }

    // Each entry replaces the selection by its text and leaves the cursor
    // after it, with the focus in the box.
    void menuEntriesInsertTheirText()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        LegacyFixture f;
        QVERIFY(f.showActive());
        // Positions 2 to 5 select "abc", so the entry's text must land between "x " and " y".
        f.select(QStringLiteral("x abc y"), 2, 5);
        // Focus is moved to the font box first, so the check below shows that the entry returns
        // focus to the text box.
        f.editor.ui.FontName->setFocus();
        QAction* action = f.entry(caption);
        QVERIFY(action);
        action->trigger();
        // For "Lowercase Pi (pi)" the box must read "x pi y" and the caret sit at 2 + 2 = 4.
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x ") + text + QStringLiteral(" y"));
        QCOMPARE(f.box()->textCursor().position(), 2 + text.size());
        QVERIFY(!f.box()->textCursor().hasSelection());
        QVERIFY(f.box()->hasFocus());
        // Any change to the box must leave at least one record in f.updates.
        QVERIFY(!f.updates.isEmpty());
    }

    void degreeButtonInsertsTheGraveAccent()
    {
        LegacyFixture f;
        f.editor.ui.degrees->click();
        // From an empty box the degree button yields a space followed by the grave accent.
        QCOMPARE(f.box()->toPlainText(), QStringLiteral(" `"));
    }

    void insertedTextTakesTheFormatAtTheCursor()
    {
        LegacyFixture f;
        f.editor.ui.Bold->click();
        f.editor.ui.Equation->click();
        // The typed "x" comes after the Bold and Equation buttons were pressed, so the inserted
        // entry follows text that carries their format.
        QTest::keyClicks(f.box(), QStringLiteral("x"));
        f.entry(QStringLiteral("Lowercase Pi (pi)"))->trigger();
        // Position 4 lies in the entry's inserted text; it must be underlined and bold like the
        // format in force at the cursor.
        QVERIFY(formatAt(f.box(), 4).fontUnderline());
        QCOMPARE(formatAt(f.box(), 4).fontWeight(), int(QFont::Bold));
    }

    void templates_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("withSelection");
        QTest::addColumn<QString>("withoutSelection");
        QTest::addColumn<int>("caretInside");
        // Columns: the result with "a+b" selected, the result with nothing selected, and the
        // caret's offset in the latter. For "sr()" the offset 3 puts the caret between the
        // parentheses; the complement wraps as "(a+b)_", so its caret sits at 1.
        QTest::newRow("square root") << "Square Root (sr)" << "sr(a+b)" << "sr()" << 3;
        QTest::newRow("power") << "Power (^)" << "^(a+b)" << "^()" << 2;
        // The C string "\\(" is the two characters backslash and parenthesis.
        QTest::newRow("subscript") << "subscript (\\)" << "\\(a+b)" << "\\()" << 2;
        QTest::newRow("bar") << "Complement (_)" << "(a+b)_" << "()_" << 1;
        QTest::newRow("arc") << "Arc (arc)" << "arc(a+b)" << "arc()" << 4;
        QTest::newRow("box") << "Box (box)" << "box(a+b)" << "box()" << 4;
        QTest::newRow("arrow left") << "Arrow Left (<--)" << "<--(a+b)" << "<--()" << 4;
        QTest::newRow("arrow right") << "Arrow Right (-->)" << "-->(a+b)" << "-->()" << 4;
        QTest::newRow("arrow both") << "Arrow Both (<->)" << "<->(a+b)" << "<->()" << 4;
    }

    void templates()
    {
        QFETCH(QString, caption);
        QFETCH(QString, withSelection);
        QFETCH(QString, withoutSelection);
        QFETCH(int, caretInside);
        LegacyFixture f;
        // Selected from right to left: the direction does not matter.
        f.select(QStringLiteral("x=a+b"), 5, 2);
        f.entry(caption)->trigger();
        // With a selection the caret goes after the whole template, as 2 + 7 = 9 for "x=sr(a+b)".
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x=") + withSelection);
        QCOMPARE(f.box()->textCursor().position(), 2 + withSelection.size());
        QVERIFY(!f.box()->textCursor().hasSelection());

        // An empty selection at the end, so the template is inserted with nothing inside.
        f.select(QStringLiteral("x="), 2, 2);
        f.entry(caption)->trigger();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x=") + withoutSelection);
        // As "x=sr()" with the caret at 2 + 3 = 5, between the parentheses.
        QCOMPARE(f.box()->textCursor().position(), 2 + caretInside);
    }

    void wizards_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("markup");
        // Under "de_DE" the decimal separator is a comma, and the rows expect the wizards to
        // separate arguments with ";" instead of ",".
        const QString c = QStringLiteral("C");
        const QString de = QStringLiteral("de_DE");
        // Rows with no fields expect the bare skeleton each wizard builds from its dialog as left.
        QTest::newRow("root empty") << c << "nth Root (root)" << QStringList() << "()root()";
        QTest::newRow("root") << c << "nth Root (root)" << QStringList{"root=3", "subject=x"} << "(3)root(x)";
        QTest::newRow("limit empty") << c << "Limit (lim)" << QStringList() << "lim(->)";
        QTest::newRow("integral empty") << c << "Integral (int)" << QStringList() << "int(,)";
        QTest::newRow("integral") << c << "Integral (int)" << QStringList{"lower=0", "upper=1"} << "int(0,1)";
        QTest::newRow("integral comma locale") << de << "Integral (int)" << QStringList{"lower=0", "upper=1"}
                                               << "int(0;1)";
        QTest::newRow("bounds empty") << c << "Bounds of Definite Integral" << QStringList() << "[],";
        QTest::newRow("bounds") << c << "Bounds of Definite Integral"
                                << QStringList{"subject=F(x)", "lower=a", "upper=b"} << "[F(x)]a,b";
        QTest::newRow("bounds comma locale") << de << "Bounds of Definite Integral"
                                             << QStringList{"subject=F(x)", "lower=a", "upper=b"} << "[F(x)]a;b";
        QTest::newRow("derivative empty") << c << "d/dx at a Point (d/dx|)" << QStringList() << "d/dx  @(x=)";
        QTest::newRow("sum") << c << "Summation Notation (sigma)" << QStringList() << "sigma(i=1,10)";
        QTest::newRow("sum comma locale") << de << "Summation Notation (sigma)" << QStringList()
                                          << "sigma(i=1;10)";
        QTest::newRow("product") << c << "Product Notation (product)" << QStringList() << "product(i=1,10)";
        QTest::newRow("combination") << c << "Combination (4C2)" << QStringList{"first=4", "second=2"} << "4C2";
        QTest::newRow("permutation") << c << "Permutation (4P2)" << QStringList{"first=4", "second=2"} << "4P2";
        // With both fields empty only the operator letter remains.
        QTest::newRow("permutation empty") << c << "Permutation (4P2)" << QStringList() << "P";
        // A trailing blank typed in a field is kept: "x " gives "lim(x ->0)".
        QTest::newRow("trailing blank") << c << "Limit (lim)" << QStringList{"variable=x ", "limit=0"}
                                        << "lim(x ->0)";
        // Cells sharing the second digit form one group, ordered by the first digit, and each
        // group is followed by two spaces, so c00 and c10 give "(a),(c)" and c01 and c11 give
        // "(b),(d)".
        QTest::newRow("matrix") << c << "Matrix" << QStringList{"c00=a", "c01=b", "c10=c", "c11=d"}
                                << "[(a),(c)  (b),(d)  ]";
        // Empty cells and groups vanish: the empty c10 leaves "(a),(c)" joined by one comma, and
        // column 1 is left out entirely.
        QTest::newRow("matrix gaps") << c << "Matrix" << QStringList{"c00=a", "c20=c", "c02=b"}
                                     << "[(a),(c)  (b)  ]";
        QTest::newRow("matrix comma locale") << de << "Matrix" << QStringList{"c00=a", "c01=b", "c10=c", "c11=d"}
                                             << "[(a);(c)  (b);(d)  ]";
        QTest::newRow("matrix empty") << c << "Matrix" << QStringList() << "[]";
        QTest::newRow("column vector") << c << "Column Vector" << QStringList{"c00=1", "c10=2", "c20=3"}
                                       << "((1),(2),(3)  )";
        // An empty top cell still leaves the comma that leads the next one, and a cell holding
        // only a space counts as filled.
        QTest::newRow("column vector empty top") << c << "Column Vector" << QStringList{"c10=x", "c20= "}
                                                 << "(,(x),( )  )";
        // Functions and their conditions form two groups, each followed by two spaces, ending with
        // "#".
        QTest::newRow("piecewise") << c << "Piecewise Defined Function"
                                   << QStringList{"f1=x", "f2=-x", "f1_2=x>0", "f2_2=x<0"}
                                   << "{  (x),(-x)  (x>0),(x<0)  #";
        QTest::newRow("piecewise empty") << c << "Piecewise Defined Function" << QStringList() << "{  #";
    }

    // OK inserts the markup in place of the selection; the wizard has no
    // parent.
    void wizards()
    {
        QFETCH(QString, locale);
        QFETCH(QString, caption);
        QFETCH(QStringList, fields);
        QFETCH(QString, markup);
        // The locale holds for this test's scope and is restored when it ends.
        JTTest::ScopedLocale scoped(locale);
        LegacyFixture f;
        // Positions 4 to 7 select "old", which the markup must replace.
        f.select(QStringLiteral("y = old"), 4, 7);
        // Starting at true makes the check below fail unless the callback actually ran and found
        // no parent.
        bool hadParent = true;
        answerNextWizard(fields, true, &hadParent);
        f.entry(caption)->trigger();
        QVERIFY(!hadParent);
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("y = ") + markup);
        QVERIFY(!f.updates.isEmpty());
    }

    // A wizard closed with Escape must leave the text, the selection and f.updates untouched.
    void closingAWizardChangesNothing()
    {
        LegacyFixture f;
        f.select(QStringLiteral("y = old"), 4, 7);
        bool hadParent = true;
        answerNextWizard({}, false, &hadParent);
        f.entry(QStringLiteral("Matrix"))->trigger();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("y = old"));
        QCOMPARE(f.box()->textCursor().selectedText(), QStringLiteral("old"));
        QCOMPARE(f.updates.count(), 0);
    }

    void scientific_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("result");
        // A selected number is converted without typing anything, as 12345 into "1.2345E4" and
        // 0.00123 into "1.23E-3".
        QTest::newRow("selection converted") << "12345" << QStringList() << "1.2345E4";
        QTest::newRow("small") << "0.00123" << QStringList() << "1.23E-3";
        // The mantissa is rounded after the exponent is chosen, so 9.9999999 gives "10E0" and not
        // "1E1".
        QTest::newRow("rounded mantissa") << "9.9999999" << QStringList() << "10E0";
        QTest::newRow("negative") << "-12345" << QStringList() << "-1.2345E4";
        // A mantissa or an exponent alone is written with the "E" and nothing on the other side.
        QTest::newRow("mantissa only") << "" << QStringList{"mantissa=2.3"} << "2.3E";
        QTest::newRow("exponent only") << "" << QStringList{"exponent=5"} << "E5";
        QTest::newRow("zero selected") << "0" << QStringList() << "0";
        // Zero typed as the decimal inserts nothing, whereas zero selected stays "0".
        QTest::newRow("zero typed") << "" << QStringList{"decimal=0"} << "";
        // With nothing selected and no field touched, the expected insertion is "1.2E5".
        QTest::newRow("nothing at all") << "" << QStringList() << "1.2E5";
        // The selection stays as it was where nothing converts.
        QTest::newRow("decimal erased") << "abc" << QStringList{"decimal="} << "abc";
        QTest::newRow("unreadable") << "abc" << QStringList() << "abc";
        // Division by zero counts as unreadable and leaves the selection as it was.
        QTest::newRow("infinite") << "1/0" << QStringList() << "1/0";
    }

    void scientific()
    {
        QFETCH(QString, selected);
        QFETCH(QStringList, fields);
        QFETCH(QString, result);
        JTTest::ScopedLocale scoped(QStringLiteral("C"));
        LegacyFixture f;
        // The selection covers exactly the test string after "x=", which is empty in the rows that
        // select nothing.
        f.select(QStringLiteral("x=") + selected, 2, 2 + selected.size());
        bool hadParent = true;
        answerNextWizard(fields, true, &hadParent);
        f.entry(QStringLiteral("Scientific Notation (2.3E3)"))->trigger();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("x=") + result);
        // Matching result and selection marks the rows where nothing converted, where the
        // selection must also survive.
        if (result == selected) // nothing converted: the selection is left as it was
            QCOMPARE(f.box()->textCursor().selectedText(), selected);
    }

    void cellMarkup()
    {
        JTTest::ScopedLocale scoped(QStringLiteral("C"));
        LegacyFixture f;
        QString cell;
        // invokeMethod finds "_m" by name through the meta-object and returns false if no matching
        // invokable exists, so a renamed or re-typed method fails here. A cell holding text comes
        // back as ",(x)", led by a comma.
        QVERIFY(QMetaObject::invokeMethod(&f.editor, "_m", Q_RETURN_ARG(QString, cell), Q_ARG(QString, "x")));
        QCOMPARE(cell, QStringLiteral(",(x)"));
        // Passing false drops the leading comma, giving "(x)".
        QVERIFY(QMetaObject::invokeMethod(&f.editor, "_m", Q_RETURN_ARG(QString, cell), Q_ARG(QString, "x"),
                                          Q_ARG(bool, false)));
        QCOMPARE(cell, QStringLiteral("(x)"));
        // An empty cell yields an empty string, adding nothing to the markup.
        QVERIFY(QMetaObject::invokeMethod(&f.editor, "_m", Q_RETURN_ARG(QString, cell), Q_ARG(QString, "")));
        QCOMPARE(cell, QString());
    }

    // Both editors build their insert row from one table: the same buttons
    // with pictures and the same tool tips, the same menus and entries with
    // the same pictures, but for the legacy editor's own spelling.
    void offersTheEntryToolbarsEntries_data()
    {
        QTest::addColumn<QString>("button");
        // These object names are looked up with findChild in both the legacy editor and the entry
        // toolbar, so both must use them.
        for (const char* button : { "degrees", "options", "columnVector", "symbols", "greekLetters", "UCGreekLetters",
                                    "equationNumbers", "equationTools", "wizards", "grids" })
            QTest::newRow(button) << QString::fromLatin1(button);
    }

    void offersTheEntryToolbarsEntries()
    {
        QFETCH(QString, button);
        LegacyFixture f;
        JTEEntryButtonBar bar;
        // The bar is wired as in use before its buttons and menus are read.
        bar.makeConnections();
        const auto* legacy = f.editor.findChild<QAbstractButton*>(button);
        const auto* entry = bar.findChild<QAbstractButton*>(button);
        QVERIFY(legacy && entry);
        QCOMPARE(legacy->toolTip(), entry->toolTip());
        QVERIFY(!legacy->icon().isNull() && !entry->icon().isNull());

        const auto* legacyTool = qobject_cast<const QToolButton*>(legacy);
        const auto* entryTool = qobject_cast<const QToolButton*>(entry);
        // Either both buttons have a menu or neither does; plain buttons end the test after the
        // tool tip and picture checks.
        QCOMPARE(!legacyTool || !legacyTool->menu(), !entryTool || !entryTool->menu());
        if (!legacyTool || !legacyTool->menu())
            return;
        QStringList legacyNames;
        QStringList entryNames;
        QMap<QString, QImage> legacyPictures;
        QMap<QString, QImage> entryPictures;
        collectEntries(legacyTool->menu(), QString(), legacyNames, legacyPictures);
        collectEntries(entryTool->menu(), QString(), entryNames, entryPictures);
        // An empty entry list would make both comparisons below pass trivially.
        QVERIFY(!entryNames.isEmpty());
        QCOMPARE(legacyNames, inLegacySpelling(entryNames));
        // QMap keys come sorted, so this compares caption sets; the next line compares the
        // pictures pixel by pixel.
        QCOMPARE(legacyPictures.keys(), entryPictures.keys());
        QVERIFY(legacyPictures == entryPictures);
    }

    void menus()
    {
        LegacyFixture f;
        // Only actions parented directly to the editor are counted; there must be 113, each
        // checkable and with a picture.
        const QList<QAction*> actions = f.editor.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(actions.size(), 113);
        for (const QAction* action : actions) {
            QVERIFY2(action->isCheckable(), qPrintable(action->text()));
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        }

        const QMenu* symbols = f.editor.ui.symbols->menu();
        // InstantPopup opens the menu on a plain click instead of after a hold.
        QCOMPARE(f.editor.ui.symbols->popupMode(), QToolButton::InstantPopup);
        const QStringList symbolEntries = captions(symbols);
        QCOMPARE(symbolEntries.size(), 29);
        // Index 17 is where inLegacySpelling places the empty set, right after And/Intersection at
        // 15 and Or/Union at 16.
        QCOMPARE(symbolEntries.at(17), QStringLiteral("Empty Set (es)"));
        QCOMPARE(symbolEntries.mid(26), (QStringList{"Number Set Symbols", "Set Operations", "Logic Symbols"}));
        // The three submenus are parented to the editor, so Qt destroys them with it.
        for (int i = 26; i < 29; ++i) {
            QMenu* submenu = symbols->actions().at(i)->menu();
            QCOMPARE(submenu->parent(), &f.editor);
        }
        // Index 27 is "Set Operations", which must hold five entries.
        QCOMPARE(captions(symbols->actions().at(27)->menu()).size(), 5);
        QCOMPARE(captions(f.editor.ui.equationNumbers->menu()).last(), QStringLiteral("Equation 0 (0)"));
        QCOMPARE(captions(f.editor.ui.wizards->menu()).size(), 10);
        QCOMPARE(captions(f.editor.ui.grids->menu()),
                 (QStringList{"Matrix", "Column Vector", "Piecewise Defined Function"}));

        // Choosing an entry twice runs it twice and flips its check mark.
        QAction* pi = f.entry(QStringLiteral("Lowercase Pi (pi)"));
        pi->trigger();
        // Entries are checkable, so each trigger toggles the mark while still inserting its text.
        QVERIFY(pi->isChecked());
        pi->trigger();
        QVERIFY(!pi->isChecked());
        QCOMPARE(f.box()->toPlainText(), QStringLiteral(" pipi"));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
JT_TEST_MAIN(TestTextEditorMarkup)
#include "tst_texteditormarkup.moc"
