/*
 * Drives each page of the equation options dialog through a Visit, which builds the dialog on its
 * own JTEOptions record, switches the tree to one page row and accepts the dialog to store that
 * page. Each test sets record fields before open, reads or edits the page's widgets, then calls
 * leave and checks the record. differences, given the Values mask, returns the names of the fields
 * that differ between two records, so a test can show that a control writes its own field and no
 * other. Data-driven tests run once per row, and matrixGaps repeats every row in each locale from
 * JTTest::testLocales.
 */
#include "../options/optionsfields.h"
#include "foundation/jtc.h"
#include "jttest.h"
#include "options/jteoptions.h"
#include "prefs/jteoptionsfontpage.h"
#include "prefs/jteoptionslogicpage.h"
#include "prefs/jteoptionsmacrospage.h"
#include "prefs/jteoptionsmatixpage.h"
#include "prefs/jteoptionsstylepage.h"
#include "prefs/jteoptionsunits.h"
#include "prefs/jteoptionsvectorpage.h"
#include "prefs/jtequationpreferencestree.h"

#include <memory>

using namespace OptionsFields;

namespace {

// Mask handed to differences: every group in All except Toggle, so the record comparisons below
// look at those fields only.
constexpr int Values = All & ~Toggle;

// Tree rows of the pages in the order open passes them to setCurrentRow, from Fonts at 0 to
// Shortcuts at 6.
enum PageRow { Fonts, Vectors, Styles, Logic, Units, Matrix, Shortcuts };

// The "Equation Options" dialog on a record, showing one page: the page is
// filled when it is entered and stored when the dialog is accepted.
struct Visit
{
    // Declared before dialog so that the dialog, which is given &options, is destroyed first and
    // never outlives the record it writes.
    JTEOptions options;
    std::unique_ptr<JTEquationPreferencesTree> dialog;

    // Each call replaces any earlier dialog; setting the row enters the page, which fills it from
    // options before the test looks at it.
    void open(int row)
    {
        dialog = std::make_unique<JTEquationPreferencesTree>(&options);
        dialog->ui.tree->setCurrentRow(row);
    }
    // Returns null when the current page is not a Page, so a wrong row shows up as a null page in
    // the test.
    template<typename Page>
    Page* page() const
    {
        return qobject_cast<Page*>(dialog->currentPage());
    }
    // Looks the name up among the current page's descendants; a missing name stops the whole run
    // with qFatal instead of handing back null.
    template<typename Widget>
    Widget* widget(const QString& name) const
    {
        auto* found = dialog->currentPage()->findChild<Widget*>(name);
        if (!found)
            qFatal("no widget %s on the page", qPrintable(name));
        return found;
    }
    // Accepting stores only the page shown into options; a page that was left earlier was stored
    // when it was left.
    void leave() { dialog->accept(); }
    // Leaves the page and comes back to it.
    void revisit()
    {
        // Row 0 goes by way of row 1 and any other row by way of row 0, because setting the row
        // that is already current would not leave the page at all.
        const int row = dialog->ui.tree->currentRow();
        dialog->ui.tree->setCurrentRow(row == 0 ? 1 : 0);
        dialog->ui.tree->setCurrentRow(row);
    }
};

// The buttons of a page's radio group that are checked.
QStringList checkedButtons(const QList<QRadioButton*>& buttons)
{
    // Names come out in the order of buttons, by object name, so an empty list means no button of
    // the group is checked.
    QStringList names;
    for (QRadioButton* button : buttons) {
        if (button->isChecked())
            names << button->objectName();
    }
    return names;
}

// Returns a reference, so a test can both set and read the named int field; the table is built
// once and only its names are meant to be passed.
int& intField(JTEOptions& options, const QString& name)
{
    static const QHash<QString, int JTEOptionFields::*> fields = {
        {"DoubleCaps", &JTEOptionFields::DoubleCaps},
        {"DisplayVect", &JTEOptionFields::DisplayVect},
        {"LowerCase", &JTEOptionFields::LowerCase},
        {"ArrowHeadStyle", &JTEOptionFields::ArrowHeadStyle},
        {"MultiplyStyle", &JTEOptionFields::MultiplyStyle},
        {"NegativeNumberStyle", &JTEOptionFields::NegativeNumberStyle},
        {"PermCombStyle", &JTEOptionFields::PermCombStyle},
        {"IntegralStyle", &JTEOptionFields::IntegralStyle},
        {"MatrixAlign", &JTEOptionFields::MatrixAlign},
    };
    // The member pointer found by name is applied to this record with .*.
    return options.*fields.value(name);
}

} // namespace

class TestOptionsPages : public QObject
{
    Q_OBJECT

private slots:
    // Every check box of the pages writes its own field and no other.
    void checkBoxWritesItsField_data()
    {
        // row is the page's tree row, box the check box's object name, and field the name
        // differences reports for the field it writes.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("field");
        const QList<std::tuple<int, const char*, const char*>> rows = {
            {Fonts, "boldVariable", "VariablesBold"},
            {Fonts, "italicVariable", "VariablesItalic"},
            {Fonts, "boldGreek", "GreekBold"},
            {Fonts, "italicGreek", "GreekItalic"},
            {Fonts, "boldFunctions", "FunctionsBold"},
            {Fonts, "italicFunctions", "FunctionsItalic"},
            {Fonts, "boldQuoted", "QuoteBold"},
            {Fonts, "italicQuoted", "QuoteItalic"},
            {Fonts, "boldUnits", "UnitsBold"},
            {Fonts, "italicUnits", "UnitsItalic"},
            {Fonts, "useStandardFontSize", "useStandardFontSize"},
            {Fonts, "forceEquationsToStandard", "forceEquationsToStandard"},
            {Vectors, "autorecognition", "UseAutomaticVectors"},
            {Vectors, "detectColumnVectors", "DetectColumnVectors"},
            {Vectors, "a", "Letters_A"},
            {Vectors, "q", "Letters_Q"},
            {Vectors, "w", "Letters_W"},
            {Vectors, "z", "Letters_Z"},
            {Styles, "alignEqual", "AlignEquals"},
            {Styles, "formatMixedNumerals", "ShrinkNonAlgebraicFractions"},
            {Styles, "raiseDecimalPoint", "RaiseDecimal"},
            {Styles, "wipeBackground", "WipeBackground"},
            {Styles, "convertEquationNumbers", "UseWingdings"},
        };
        // The box name becomes the row's tag, so each box appears once in the table.
        for (const auto& [row, box, field] : rows)
            QTest::newRow(box) << row << QString(box) << QString(field);
    }
    void checkBoxWritesItsField()
    {
        QFETCH(int, row);
        QFETCH(QString, box);
        QFETCH(QString, field);
        // A fresh Visit holds default options, so toggling from the shown state makes the record
        // differ from JTEOptions() in exactly one field, e.g. toggling boldGreek reports only
        // "GreekBold".
        Visit visit;
        visit.open(row);
        auto* check = visit.widget<QCheckBox>(box);
        check->setChecked(!check->isChecked());
        visit.leave();
        QCOMPARE(differences(visit.options, JTEOptions(), Values), QStringList(field));
    }

    // Each radio group shows the value of its field and stores the value of
    // the button chosen; a value that no button stands for shows none
    // checked and stays as it is.
    void radioGroupShowsAndStoresItsValue_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("field");
        // Buttons are listed in value order: button i stands for stored value i.
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("DoubleCaps") << int(Vectors) << "DoubleCaps"
                                    << QStringList{"DCIgnore", "DCVectors", "DCLineSegments", "DCLines"};
        QTest::newRow("DisplayVect") << int(Vectors) << "DisplayVect"
                                     << QStringList{"LCBold", "LCLineBelow", "LCTildeBelow", "LCArrow"};
        QTest::newRow("LowerCase") << int(Vectors) << "LowerCase"
                                   << QStringList{"LCIgnore", "LCBestGuess", "LCSelectLetters"};
        QTest::newRow("ArrowHeadStyle") << int(Vectors) << "ArrowHeadStyle"
                                        << QStringList{"arrowTriangle", "arrowLines"};
        QTest::newRow("MultiplyStyle") << int(Styles) << "MultiplyStyle"
                                       << QStringList{"multiplication0", "multiplication1", "multiplication2"};
        QTest::newRow("NegativeNumberStyle") << int(Styles) << "NegativeNumberStyle"
                                             << QStringList{"negative0", "negative1", "negative2"};
        QTest::newRow("PermCombStyle") << int(Styles) << "PermCombStyle"
                                       << QStringList{"combperm0", "combperm1", "combperm2"};
        QTest::newRow("IntegralStyle") << int(Styles) << "IntegralStyle" << QStringList{"integral0", "integral1"};
        QTest::newRow("MatrixAlign") << int(Matrix) << "MatrixAlign" << QStringList{"left", "center", "right"};
    }
    void radioGroupShowsAndStoresItsValue()
    {
        QFETCH(int, row);
        QFETCH(QString, field);
        QFETCH(QStringList, buttons);
        // shown runs one past the last button, a value no button stands for, and chosen -1 means
        // no click; DoubleCaps, with 4 buttons, gets 5 values times 5 choices, 25 visits.
        for (int shown = 0; shown <= buttons.size(); ++shown) {
            for (int chosen = -1; chosen < buttons.size(); ++chosen) {
                Visit visit;
                // Set before open so the page reads it on entry.
                intField(visit.options, field) = shown;
                const JTEOptions before = visit.options;
                visit.open(row);
                QList<QRadioButton*> group;
                for (const QString& name : buttons)
                    group << visit.widget<QRadioButton>(name);
                // One checked button for a value with a button, none for the value past the end.
                const QStringList expected = shown < buttons.size() ? QStringList(buttons.at(shown)) : QStringList();
                QCOMPARE(checkedButtons(group), expected);
                if (chosen >= 0)
                    group.at(chosen)->click();
                visit.leave();
                // Without a click the stored value stays shown even when no button stands for it,
                // e.g. DoubleCaps 4 stays 4.
                QCOMPARE(intField(visit.options, field), chosen >= 0 ? chosen : shown);
                // The field is reported only when the click changed it; clicking the button
                // already checked (chosen == shown) leaves the record equal to before.
                QCOMPARE(differences(visit.options, before, Values),
                         chosen >= 0 && chosen != shown ? QStringList(field) : QStringList());
            }
        }
    }

    // The size box shows the base font's size as stored and stores what is
    // typed when it is a font size (0 < size <= 1000), in points unless a
    // unit follows; the family, weight and style of the font stay.
    void fontSizes_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed"); // null: untouched
        QTest::addColumn<double>("stored");
        QTest::newRow("12 shows 12") << 12.0 << "12" << QString() << 12.0;
        QTest::newRow("10.5 shows 10.5 and stays") << 10.5 << "10.5" << QString() << 10.5;
        // Cases: "10,5" takes a comma as the point, "1in" is 72 points to the inch, and the range
        // is 0 exclusive to 1000 inclusive, so 1001, 0, -5, letters and "" keep 12.
        QTest::newRow("14 typed") << 12.0 << "12" << "14" << 14.0;
        QTest::newRow("10,5 typed") << 12.0 << "12" << "10,5" << 10.5;
        QTest::newRow("36pt typed") << 12.0 << "12" << "36pt" << 36.0;
        QTest::newRow("1in typed") << 12.0 << "12" << "1in" << 72.0;
        QTest::newRow("1000 typed") << 12.0 << "12" << "1000" << 1000.0;
        QTest::newRow("1001 keeps") << 12.0 << "12" << "1001" << 12.0;
        QTest::newRow("0 keeps") << 12.0 << "12" << "0" << 12.0;
        QTest::newRow("-5 keeps") << 12.0 << "12" << "-5" << 12.0;
        QTest::newRow("letters keep") << 12.0 << "12" << "big" << 12.0;
        QTest::newRow("empty keeps") << 12.0 << "12" << "" << 12.0;
    }
    void fontSizes()
    {
        QFETCH(double, size);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        Visit visit;
        // Family, bold and italic are set so the test can show that a size change leaves them as
        // they were.
        visit.options.Font = QFont(QStringLiteral("DejaVu Serif"));
        visit.options.Font.setPointSizeF(size);
        visit.options.Font.setBold(true);
        visit.options.Font.setItalic(true);
        visit.open(Fonts);
        auto* page = visit.page<JTEOptionsFontPage>();
        QCOMPARE(page->ui.FontSize->currentText(), shown);
        // A null typed means no edit; the empty string still edits, clearing the box.
        if (!typed.isNull())
            page->ui.FontSize->setEditText(typed);
        visit.leave();
        // A length in other units converts by a factor of ten digits.
        QVERIFY2(qAbs(visit.options.Font.pointSizeF() - stored) < 1e-6,
                 qPrintable(QString::number(visit.options.Font.pointSizeF())));
        QCOMPARE(visit.options.Font.family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(visit.options.Font.bold());
        QVERIFY(visit.options.Font.italic());
    }

    void fontFamily()
    {
        Visit visit;
        // A family the font box cannot match, so it shows another one.
        visit.options.Font = QFont(QStringLiteral("No Such Family"), 12);
        visit.open(Fonts);
        auto* page = visit.page<JTEOptionsFontPage>();
        // The box shows a substitute, which is not written back.
        const QString substitute = page->ui.FontName->currentFont().family();
        QVERIFY(substitute != QStringLiteral("No Such Family"));
        // Stores the page into the record without leaving the dialog, while the box still shows
        // the substitute.
        page->update();
        QCOMPARE(visit.options.Font.family(), QStringLiteral("No Such Family"));

        // A family chosen replaces only the family.
        const QString chosen =
            substitute == QStringLiteral("DejaVu Serif") ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif");
        visit.options.Font.setBold(true);
        // Refills the page from the record, so the page holds the bold set after entry and the
        // later store must keep it.
        page->updateWidgets();
        page->ui.FontName->setCurrentFont(QFont(chosen));
        visit.leave();
        QCOMPARE(visit.options.Font.family(), chosen);
        // Size 12 from the construction of the font is kept by the family change.
        QCOMPARE(visit.options.Font.pointSizeF(), 12.0);
        QVERIFY(visit.options.Font.bold());
    }

    // The font choice is stored as soon as it is clicked.
    void standardFontChoice()
    {
        // No leave is called: each check reads options while the dialog is still open.
        Visit visit;
        visit.options.useStandardFont = true;
        visit.open(Fonts);
        auto* page = visit.page<JTEOptionsFontPage>();
        QVERIFY(page->ui.useStandard->isChecked());
        QVERIFY(!page->ui.useCurrent->isChecked());
        page->ui.useCurrent->click();
        QCOMPARE(visit.options.useStandardFont, false);
        page->ui.useStandard->click();
        QCOMPARE(visit.options.useStandardFont, true);
        page->ui.useStandardFontSize->click();
        // The click flips useStandardFontSize from its default value.
        QCOMPARE(visit.options.useStandardFontSize, !JTEOptions().useStandardFontSize);
    }

    // The choices of automatic recognition are enabled by the record.
    void vectorEnabling_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("lowerCase");
        QTest::addColumn<bool>("choices");
        QTest::addColumn<bool>("letters");
        // lowerCase 2 is LCSelectLetters, third in value order; the "off" row keeps 2 to show that
        // automatic off disables the letters anyway.
        QTest::newRow("off") << false << 2 << false << false;
        QTest::newRow("on, best guess") << true << 1 << true << false;
        QTest::newRow("on, ignore") << true << 0 << true << false;
        QTest::newRow("on, select letters") << true << 2 << true << true;
    }
    void vectorEnabling()
    {
        QFETCH(bool, automatic);
        QFETCH(int, lowerCase);
        QFETCH(bool, choices);
        QFETCH(bool, letters);
        Visit visit;
        visit.options.UseAutomaticVectors = automatic;
        visit.options.LowerCase = lowerCase;
        visit.open(Vectors);
        auto* page = visit.page<JTEOptionsVectorPage>();
        QCOMPARE(page->ui.autorecognition->isChecked(), automatic);
        // All eleven recognition choice buttons follow the automatic flag alone.
        for (QRadioButton* button : {page->ui.LCIgnore, page->ui.LCBestGuess, page->ui.LCSelectLetters,
                                     page->ui.LCBold, page->ui.LCLineBelow, page->ui.LCTildeBelow, page->ui.LCArrow,
                                     page->ui.DCIgnore, page->ui.DCVectors, page->ui.DCLineSegments,
                                     page->ui.DCLines})
            QCOMPARE(button->isEnabled(), choices);
        // Letter boxes are named 'a' to 'z' and are enabled only with automatic on and lower case
        // 2.
        for (char letter = 'a'; letter <= 'z'; ++letter)
            QCOMPARE(visit.widget<QCheckBox>(QString(QLatin1Char(letter)))->isEnabled(), letters);
        // These four stay enabled in every case.
        for (QWidget* always : std::initializer_list<QWidget*>{page->ui.autorecognition, page->ui.detectColumnVectors,
                                                              page->ui.arrowTriangle, page->ui.arrowLines})
            QVERIFY(always->isEnabled());
    }

    void vectorEnablingFollowsTheStoredRecord()
    {
        Visit visit;
        visit.options.UseAutomaticVectors = false;
        visit.options.LowerCase = 1;
        visit.open(Vectors);
        auto* page = visit.page<JTEOptionsVectorPage>();
        // The click stores at once: options is checked here without leave.
        page->ui.autorecognition->click();
        QVERIFY(visit.options.UseAutomaticVectors);
        QVERIFY(page->ui.DCLines->isEnabled());
        // LowerCase is still 1, so the letters stay disabled.
        QVERIFY(!page->ui.q->isEnabled());

        // "Select Letters" enables the letters once stored and shown again.
        page->ui.LCSelectLetters->click();
        // The click alone does not re-enable the letters.
        QVERIFY(!page->ui.q->isEnabled());
        visit.revisit();
        QVERIFY(page->ui.q->isEnabled());

        // A disabled letter box is still stored.
        page->ui.autorecognition->click();
        QVERIFY(!page->ui.q->isEnabled());
        // Checked while disabled, still written by the store on leave.
        page->ui.q->setChecked(true);
        visit.leave();
        QVERIFY(visit.options.Letters_Q);
        // The 2 stored by the select-letters click is kept after automatic is turned off.
        QCOMPARE(visit.options.LowerCase, 2);
    }

    // The tab width is stored as typed; an emptied field keeps the width.
    void tabWidth_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("120 stores 120") << "120" << 120;
        QTest::newRow("0 stores 0") << "0" << 0;
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("empty keeps") << "" << 80;
        QTest::newRow("the mask keeps three digits") << "1234" << 123;
    }
    void tabWidth()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        Visit visit;
        visit.open(Styles);
        auto* page = visit.page<JTEOptionsStylePage>();
        // A new record shows the width 80.
        QCOMPARE(page->ui.tabWidth->text(), QStringLiteral("80"));
        // Clearing first makes keyClicks type into an empty field, one key at a time.
        page->ui.tabWidth->selectAll();
        page->ui.tabWidth->del();
        QTest::keyClicks(page->ui.tabWidth, typed);
        visit.leave();
        // E.g. "1234" stores 123 and an emptied field keeps 80.
        QCOMPARE(visit.options.TabWidth, stored);
    }

    void logicSymbolLists()
    {
        Visit visit;
        visit.open(Logic);
        auto* page = visit.page<JTEOptionsLogicPage>();
        // Lists each item as its text, a space and its data; the data is the character's decimal
        // code, e.g. U+2227 gives 8743.
        auto items = [](QComboBox* combo) {
            QStringList list;
            for (int i = 0; i < combo->count(); ++i)
                list << combo->itemText(i) + QLatin1Char(' ') + combo->itemData(i).toString();
            return list;
        };
        QCOMPARE(items(page->ui.andSymbol), QStringList({"& 38", "\u2227 8743", "\u2022 8226"}));
        QCOMPARE(items(page->ui.impliesSymbol), QStringList({"\u2283 8835", "\u2192 8594"}));
        QCOMPARE(items(page->ui.notSymbol), QStringList({"~ 126", "\u00AC 172"}));
        QCOMPARE(items(page->ui.iffSymbol), QStringList({"\u2261 8801", "\u2194 8596"}));
    }

    // A stored code selects its character; a code not offered selects
    // nothing and stays stored; logicOr is not on the page.
    void logicCodes_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<int>("chosenIndex"); // -1: untouched
        QTest::addColumn<QString>("stored");
        QTest::newRow("8226 shows the bullet, choose and") << "andSymbol" << "8226" << 2 << 1 << "8743";
        QTest::newRow("38 shows the ampersand") << "andSymbol" << "38" << 0 << -1 << "38";
        QTest::newRow("172 stays 172") << "notSymbol" << "172" << 1 << -1 << "172";
        QTest::newRow("choose tilde") << "notSymbol" << "172" << 1 << 0 << "126";
        QTest::newRow("choose arrow") << "impliesSymbol" << "8835" << 0 << 1 << "8594";
        QTest::newRow("8660 not offered stays") << "iffSymbol" << "8660" << -1 << -1 << "8660";
        QTest::newRow("empty stays empty") << "iffSymbol" << "" << -1 << -1 << "";
        QTest::newRow("not offered, then chosen") << "iffSymbol" << "8660" << -1 << 1 << "8596";
    }
    void logicCodes()
    {
        QFETCH(QString, combo);
        QFETCH(QString, code);
        QFETCH(int, shownIndex);
        QFETCH(int, chosenIndex);
        QFETCH(QString, stored);
        // Maps each combo's object name to the field it writes.
        const QHash<QString, QString JTEOptionFields::*> fields = {
            {"andSymbol", &JTEOptionFields::logicAnd},
            {"impliesSymbol", &JTEOptionFields::logicImplies},
            {"notSymbol", &JTEOptionFields::logicNot},
            {"iffSymbol", &JTEOptionFields::logicIff},
        };
        Visit visit;
        // "1" is a code in no list, so the closing loop can show that the three combos not touched
        // leave their fields as stored even when nothing matches.
        visit.options.logicAnd = visit.options.logicImplies = visit.options.logicNot = visit.options.logicIff
            = QStringLiteral("1");
        // Then the field under test gets its code.
        visit.options.*fields.value(combo) = code;
        // logicOr has no combo on the page, so it must come back as set.
        visit.options.logicOr = QStringLiteral("8744");
        visit.open(Logic);
        auto* box = visit.widget<QComboBox>(combo);
        // -1 when the code is not offered, as for 8660 or "".
        QCOMPARE(box->currentIndex(), shownIndex);
        if (chosenIndex >= 0)
            box->setCurrentIndex(chosenIndex);
        visit.leave();
        QCOMPARE(visit.options.*fields.value(combo), stored);
        QCOMPARE(visit.options.logicOr, QStringLiteral("8744"));
        // The three other fields still hold "1".
        for (auto other = fields.cbegin(); other != fields.cend(); ++other) {
            if (other.key() != combo)
                QCOMPARE(visit.options.*other.value(), QStringLiteral("1"));
        }
    }

    // Units: one a line, stored joined by "," exactly as typed.
    void unitLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed"); // null: untouched
        QTest::addColumn<QString>("stored");
        QTest::newRow("untouched") << "cm,km,mm" << "cm\nkm\nmm" << QString() << "cm,km,mm";
        QTest::newRow("a fourth line") << "cm,km,mm" << "cm\nkm\nmm" << "cm\nkm\nmm\nkg" << "cm,km,mm,kg";
        QTest::newRow("line break at the end") << "cm" << "cm" << "cm\nkm\n" << "cm,km,";
        QTest::newRow("blank line") << "cm" << "cm" << "cm\n\nkm" << "cm,,km";
        QTest::newRow("blanks stay") << "cm" << "cm" << " cm \nkm" << " cm ,km";
        QTest::newRow("empty") << "cm" << "cm" << "" << "";
    }
    void unitLists()
    {
        QFETCH(QString, list);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Visit visit;
        // UnitsList is comma-separated and the page shows one unit a line.
        visit.options.UnitsList = list;
        visit.open(Units);
        auto* page = visit.page<JTEOptionsUnits>();
        QCOMPARE(page->ui.units->toPlainText(), shown);
        // A null typed leaves the text; "" clears it.
        if (!typed.isNull())
            page->ui.units->setPlainText(typed);
        visit.leave();
        // Lines are joined unchanged, e.g. "cm\nkm\n" stores "cm,km,": the trailing break becomes
        // a trailing comma.
        QCOMPARE(visit.options.UnitsList, stored);
    }

    // Shortcuts: one pair a line, name and expansion split at the first "»"
    // or tab; no line moves the later pairs out of step.
    void shortcutLists_data()
    {
        // The default shortcut list, read as Latin-1.
        const QString macros = QString::fromLatin1(JTEDefaultLists::Macros);
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed"); // null: untouched
        QTest::addColumn<QString>("stored");
        // Stored pairs are "%"-separated and shown as name»expansion ending in a line break; the
        // store drops the final "%", so "a%b%c%d%" comes back "a%b%c%d".
        QTest::newRow("pairs, untouched") << "a%b%c%d%" << "a»b\nc»d\n" << QString() << "a%b%c%d";
        // The store gives back the default list without its last character.
        QTest::newRow("the default list")
            << macros << "qf»x=(-b+-sr(b2-4ac))/2a\npv7»3.1415927\npv20»3.14159265358979323846\n" << QString()
            << macros.chopped(1);
        QTest::newRow("a tab separates") << "" << "" << "pv7\t3.14" << "pv7%3.14";
        QTest::newRow("trailing empty lines") << "" << "" << "a»b\n\n\n" << "a%b";
        QTest::newRow("empty line between") << "" << "" << "a»b\n\nc»d" << "a%b%c%d";
        QTest::newRow("blank line between") << "" << "" << "a»b\n  \nc»d" << "a%b%c%d";
        // A name alone stores an empty expansion, "y%%", so z and 2 stay paired.
        QTest::newRow("a name alone") << "" << "" << "x»1\ny\nz»2" << "x%1%y%%z%2";
        QTest::newRow("split at the first") << "" << "" << "a»x»y\nb\tx»y" << "a%x»y%b%x»y";
        // "%" is removed from names and expansions: "a%»1%0" stores "a" and "10".
        QTest::newRow("percent removed") << "" << "" << "a%»1%0\nb»2" << "a%10%b%2";
        QTest::newRow("empty") << "a%b" << "a»b" << "" << "";
        QTest::newRow("a name alone, untouched") << "x%1%y" << "x»1\ny" << QString() << "x%1%y";
    }
    void shortcutLists()
    {
        QFETCH(QString, list);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Visit visit;
        visit.options.MacroList = list;
        visit.open(Shortcuts);
        auto* page = visit.page<JTEOptionsMacrosPage>();
        // The page shows the stored list one pair a line.
        QCOMPARE(page->ui.plainTextEdit->toPlainText(), shown);
        if (!typed.isNull())
            page->ui.plainTextEdit->setPlainText(typed);
        visit.leave();
        QCOMPARE(visit.options.MacroList, stored);
        // The record's reader finds the pairs in step.
        if (typed == QStringLiteral("x»1\ny\nz»2"))
            QCOMPARE(visit.options.macrosList(), QStringList({"x", "1", "y", "", "z", "2"}));
    }

    // Matrix gaps: shown in millimetres with the locale's decimal point,
    // stored in hundredths of a millimetre to the nearest one.
    void matrixGaps_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed"); // null: untouched
        QTest::addColumn<int>("stored");
        // Every row is repeated per locale, its tag prefixed with the locale so tags stay unique.
        for (const QString& locale : JTTest::testLocales()) {
            // The expected point is "." for C and "," for every other test locale.
            const QString point = locale == QStringLiteral("C") ? QStringLiteral(".") : QStringLiteral(",");
            // Returns QTestData& so the column values can be chained after the tag.
            auto row = [&locale](const char* name) -> QTestData& { return QTest::newRow(qPrintable(locale + ": " + name)); };
            row("500 shows 5") << locale << 500 << "5" << QString() << 500;
            // 250 hundredths is 2.5 mm, shown with the locale's point.
            row("250 shows 2.5") << locale << 250 << "2" + point + "5" << QString() << 250;
            row("29 shows 0.29 and stays") << locale << 29 << "0" + point + "29" << QString() << 29;
            row("2.5 stores 250") << locale << 500 << "5" << "2.5" << 250;
            row("2,5 stores 250") << locale << 500 << "5" << "2,5" << 250;
            row("0.29 stores 29") << locale << 500 << "5" << "0.29" << 29;
            // 1/2 mm is 0.5 mm, 50 hundredths.
            row("1/2 stores 50") << locale << 500 << "5" << "1/2" << 50;
            row("-1 stores -100") << locale << 500 << "5" << "-1" << -100;
            // 0.005 mm is half a hundredth and rounds to 1; -0.005 rounds to -1.
            row("0.005 stores 1") << locale << 500 << "5" << "0.005" << 1;
            row("-0.005 stores -1") << locale << 500 << "5" << "-0.005" << -1;
            row("empty keeps") << locale << 500 << "5" << "" << 500;
            row("letters keep") << locale << 500 << "5" << "wide" << 500;
            // Values too large, letters, "" and 1/0 keep the stored 500.
            row("too large keeps") << locale << 500 << "5" << "99999999" << 500;
            row("1/0 keeps") << locale << 500 << "5" << "1/0" << 500;
        }
    }
    void matrixGaps()
    {
        QFETCH(QString, locale);
        QFETCH(int, gap);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        // Set before the page is built so the shown text uses this locale's point.
        JTTest::ScopedLocale scoped(locale);
        // Both gaps, one field at a time.
        for (bool column : {true, false}) {
            // A new Visit for each pass, so the two gaps are tested apart.
            Visit visit;
            int JTEOptionFields::*field =
                column ? &JTEOptionFields::MatrixHorizontalSpacing : &JTEOptionFields::MatrixVerticalSpacing;
            visit.options.*field = gap;
            const JTEOptions before = visit.options;
            visit.open(Matrix);
            auto* page = visit.page<JTEOptionsMatixPage>();
            // columnGap edits the horizontal spacing and rowGap the vertical.
            QLineEdit* edit = column ? page->ui.columnGap : page->ui.rowGap;
            QCOMPARE(edit->text(), shown);
            if (!typed.isNull())
                edit->setText(typed);
            visit.leave();
            QCOMPARE(visit.options.*field, stored);
            // The only change allowed is the field under test taking the stored value.
            JTEOptions expected = before;
            expected.*field = stored;
            QCOMPARE(differences(visit.options, expected, Values), QStringList());
        }
    }
};

JT_TEST_MAIN(TestOptionsPages)
#include "tst_optionspages.moc"
