/*
 * Builds the seven-page equation options dialog over one options record and runs it as a modal
 * editor on a copy. Every page gets the same record pointer, so leaving a page stores into that
 * record and the next page entered reads it back. editOptions works on a copy and assigns it to
 * the caller's record only when the dialog is accepted.
 */
#include "prefs/jtequationpreferencestree.h"

#include "options/jteoptions.h"
#include "prefs/jteoptionsfontpage.h"
#include "prefs/jteoptionslogicpage.h"
#include "prefs/jteoptionsmacrospage.h"
#include "prefs/jteoptionsmatixpage.h"
#include "prefs/jteoptionsstylepage.h"
#include "prefs/jteoptionsunits.h"
#include "prefs/jteoptionsvectorpage.h"

#include <QApplication>

JTEquationPreferencesTree::JTEquationPreferencesTree(JTEOptions* options, QWidget* parent)
    : JTTreeProperties(true, parent)
    , options_(options)
{
    setWindowTitle(tr("Equation Options"));
    auto* fonts = new JTEOptionsFontPage(options);
    addWidget(tr("Fonts"), fonts);
    addWidget(tr("Vectors"), new JTEOptionsVectorPage(options));
    addWidget(tr("Styles"), new JTEOptionsStylePage(options));
    addWidget(tr("Logic Symbols"), new JTEOptionsLogicPage(options));
    addWidget(tr("Units"), new JTEOptionsUnits(options));
    addWidget(tr("Matrix"), new JTEOptionsMatixPage(options));
    addWidget(tr("Shortcuts"), new JTEOptionsMacrosPage(options));
    setCurrentItem(fonts);
}

void JTEquationPreferencesTree::setAsDefault()
{
    // The page shown stores first, so the settings written include edits not yet carried over by
    // leaving that page.
    updateDefaultsFromPage();
    if (options_)
        options_->writeSettings(JTEOptions::defaultsGroup());
    QApplication::beep();
}

bool JTEquationPreferencesTree::editOptions(JTEOptions& options)
{
    JTEOptions copy(options);
    JTEquationPreferencesTree dialog(&copy);
    dialog.ui.applyButton->hide();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = copy;
    // Inverting rather than setting the toggle guarantees it differs from its value before OK,
    // whatever that was.
    options.ChangeToggle = !options.ChangeToggle;
    return true;
}
