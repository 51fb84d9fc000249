/*
 * Tests the equation options dialog, a tree of seven pages that all edit one JTEOptions record.
 * Some slots build the dialog directly on a record; others call editOptions and drive its modal
 * through a JTTest::onNextModal callback, which must be registered before that call. Switching
 * rows makes the page being left store its values into the record, and accept or Ok stores the
 * page shown. init clears the defaults settings group before each slot, so a Set As Default check
 * reads only what that slot wrote. Results are compared with OptionsFields::differences, masked by
 * Values or All.
 */
#include "../options/optionsfields.h"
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

#include <QSettings>

using namespace OptionsFields;

namespace {

// Settings group that init clears and that setAsDefaultThenCancel reads back with readSettings.
const QString DefaultsGroup = QStringLiteral("Default Equation Options");

// Every field but the change toggle.
constexpr int Values = All & ~Toggle;

// A record whose every kept field differs from the defaults.
JTEOptions unusualRecord()
{
    return changedRecord(JTEOptions(), Settings);
}

// Changes made on three pages of a dialog, switching pages between them.
void editSeveralPages(JTEquationPreferencesTree* dialog)
{
    // A new dialog shows row 0 (Fonts), so no row switch is needed first; rows 2 and 5 are Styles
    // and Matrix, following the order checked in titlePagesAndFirstPage.
    auto* fonts = qobject_cast<JTEOptionsFontPage*>(dialog->currentPage());
    fonts->ui.FontSize->setEditText(QStringLiteral("30"));
    fonts->ui.boldVariable->setChecked(!fonts->ui.boldVariable->isChecked());
    // Leaving the Fonts page stores its size and bold edits; the Matrix edit is stored only by a
    // later accept, Ok or Set As Default.
    dialog->ui.tree->setCurrentRow(2);
    auto* styles = qobject_cast<JTEOptionsStylePage*>(dialog->currentPage());
    styles->ui.tabWidth->setText(QStringLiteral("40"));
    dialog->ui.tree->setCurrentRow(5);
    auto* matrix = qobject_cast<JTEOptionsMatixPage*>(dialog->currentPage());
    matrix->ui.columnGap->setText(QStringLiteral("7"));
}

} // namespace

class TestEquationOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().remove(DefaultsGroup); }

    void titlePagesAndFirstPage()
    {
        JTEOptions options;
        JTEquationPreferencesTree dialog(&options);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Equation Options"));
        // A dialog built directly offers Set As Default.
        QVERIFY(!dialog.ui.setAsDefault->isHidden());

        const QStringList names = {"Fonts", "Vectors", "Styles", "Logic Symbols", "Units", "Matrix", "Shortcuts"};
        const QStringList classes = {"JTEOptionsFontPage",  "JTEOptionsVectorPage", "JTEOptionsStylePage",
                                     "JTEOptionsLogicPage", "JTEOptionsUnits",      "JTEOptionsMatixPage",
                                     "JTEOptionsMacrosPage"};
        QCOMPARE(dialog.ui.tree->count(), names.size());
        for (int row = 0; row < names.size(); ++row) {
            QCOMPARE(dialog.ui.tree->item(row)->text(), names.at(row));
            QCOMPARE(dialog.ui.stackedWidget->widget(row)->metaObject()->className(), classes.at(row));
        }
        QCOMPARE(dialog.ui.tree->currentRow(), 0);
        auto* fonts = qobject_cast<JTEOptionsFontPage*>(dialog.currentPage());
        QVERIFY(fonts);
        QCOMPARE(dialog.ui.stackedWidget->currentWidget(), fonts);
        // "12" is the size shown for a default-constructed record.
        QCOMPARE(fonts->ui.FontSize->currentText(), QStringLiteral("12"));
    }

    // The pages show one record: what one page stores, another shows.
    void pagesShareTheRecord()
    {
        JTEOptions options;
        JTEquationPreferencesTree dialog(&options);
        dialog.ui.tree->setCurrentRow(1);
        auto* vectors = qobject_cast<JTEOptionsVectorPage*>(dialog.currentPage());
        vectors->ui.detectColumnVectors->setChecked(false);
        // Leaving the Vectors page is enough to write its box into the shared record, before any
        // accept.
        dialog.ui.tree->setCurrentRow(3);
        QCOMPARE(options.DetectColumnVectors, false);
    }

    // Showing and storing every page of a record whose every field is
    // unusual changes nothing: no page writes back what the user did not
    // touch (a substitute family, an unoffered logic code, ...).
    void visitingEveryPageChangesNoField()
    {
        const JTEOptions original = unusualRecord();
        JTEOptions options = original;
        JTEquationPreferencesTree dialog(&options);
        // Starts at row 1 because row 0 is already shown; each switch stores the page left, and
        // accept then stores the last one.
        for (int row = 1; row < dialog.ui.tree->count(); ++row)
            dialog.ui.tree->setCurrentRow(row);
        dialog.accept();
        QCOMPARE(differences(options, original, Values), QStringList());
    }

    void okAssignsTheCopyAndInvertsTheChangeToggle()
    {
        JTEOptions options = unusualRecord();
        const JTEOptions before = options;
        // The handler runs once editOptions has opened its modal and must close it, or editOptions
        // would not return.
        JTTest::onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<JTEquationPreferencesTree*>(modal);
            QVERIFY(dialog);
            // The modal from editOptions hides the apply button.
            QVERIFY(dialog->ui.applyButton->isHidden());
            dialog->accept();
        });
        QVERIFY(JTEquationPreferencesTree::editOptions(options));
        QCOMPARE(differences(options, before, Values), QStringList());
        // Ok inverts ChangeToggle even when no value changed, which is why the whole records
        // compare unequal.
        QCOMPARE(options.ChangeToggle, !before.ChangeToggle);
        QVERIFY(options != before);
    }

    void okStoresTheChangesOfEveryPageVisited()
    {
        JTEOptions options;
        JTTest::onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<JTEquationPreferencesTree*>(modal);
            editSeveralPages(dialog);
            dialog->ui.buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(JTEquationPreferencesTree::editOptions(options));
        // Bold toggle maps to VariablesBold and size to Font; each of the three pages contributes,
        // including Matrix, which was still shown when Ok was clicked.
        QCOMPARE(differences(options, JTEOptions(), Values),
                 QStringList({"TabWidth", "VariablesBold", "Font", "MatrixHorizontalSpacing"}));
        QCOMPARE(options.Font.pointSizeF(), 30.0);
        QCOMPARE(options.TabWidth, 40);
        // The typed gap 7 is stored as 7 × 100 = 700.
        QCOMPARE(options.MatrixHorizontalSpacing, 700);
    }

    void cancelLeavesTheRecordAsItWas()
    {
        JTEOptions options = unusualRecord();
        const JTEOptions before = options;
        JTTest::onNextModal([](QWidget* modal) {
            editSeveralPages(qobject_cast<JTEquationPreferencesTree*>(modal));
            qobject_cast<QDialog*>(modal)->reject();
        });
        QVERIFY(!JTEquationPreferencesTree::editOptions(options));
        // The All mask includes Toggle, so Cancel also leaves ChangeToggle untouched.
        QCOMPARE(differences(options, before, All), QStringList());
        QVERIFY(options == before);
    }

    // "Set As Default" writes what the page left stored and what the page
    // shown holds; Cancel then leaves the equation's record alone.
    void setAsDefaultThenCancel()
    {
        JTEOptions options;
        const JTEOptions before = options;
        bool stayedOpen = false;
        JTTest::onNextModal([&stayedOpen](QWidget* modal) {
            auto* dialog = qobject_cast<JTEquationPreferencesTree*>(modal);
            editSeveralPages(dialog);
            dialog->ui.setAsDefault->click();
            // Set As Default must not close the dialog; the flag is read after the handler
            // returns, once the dialog has been rejected.
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        QVERIFY(!JTEquationPreferencesTree::editOptions(options));
        QVERIFY(stayedOpen);
        QCOMPARE(differences(options, before, All), QStringList());

        // The defaults hold the Fonts and Styles values stored on leaving those pages, and the
        // Matrix value from the page still shown.
        JTEOptions defaults;
        defaults.readSettings(DefaultsGroup);
        QCOMPARE(defaults.Font.pointSizeF(), 30.0);
        QCOMPARE(defaults.TabWidth, 40);
        QCOMPARE(defaults.MatrixHorizontalSpacing, 700);
        QCOMPARE(defaults.VariablesBold, !before.VariablesBold);
    }

    void everyOpeningStartsOnFonts()
    {
        JTEOptions options;
        {
            JTEquationPreferencesTree dialog(&options);
            // Row 6 is Shortcuts; this dialog is destroyed at the brace, and the next one must not
            // take up its row.
            dialog.ui.tree->setCurrentRow(6);
        }
        JTEquationPreferencesTree dialog(&options);
        QCOMPARE(dialog.ui.tree->currentRow(), 0);
    }
};

JT_TEST_MAIN(TestEquationOptionsDialog)
#include "tst_equationoptionsdialog.moc"
