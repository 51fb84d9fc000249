/*
 * Runs one insertion wizard as a modal dialog and turns its fields into markup, or returns nothing
 * when the dialog is cancelled. jteRunWizard picks the dialog by enum value. Every dialog passes
 * through accepted, which widens it for its title, selects its opening field and then executes it.
 * Operator constructs take the locale's list separator, and grid constructs take the caller's cell
 * separator. Sum and product, and combination and permutation, share helpers that switch the
 * dialog before it runs.
 */
#include "jtewizardrunner.h"

#include "jteboundswizard.h"
#include "jtecolumnvectorwizard.h"
#include "jtecombpermwizard.h"
#include "jtederivativeatpointwizard.h"
#include "jteintegralwizard.h"
#include "jtelimitwizard.h"
#include "jtematrixwizard.h"
#include "jtepdfwizard.h"
#include "jterootwizard.h"
#include "jtescientificnotationwizard.h"
#include "jtesummationwizard.h"
#include "jtewizardmarkup.h"

#include "foundation/jtlocaleinfo.h"
#include "foundation/widgets/jttitlebar.h"

#include <QLineEdit>

namespace {

// A dialog narrower than its title bar needs cuts the title short.
void widenToShowTitle(QDialog& dialog)
{
    const int needed = jtTitleBarWidth(dialog);
    // Only widens the dialog; its height is kept.
    if (dialog.width() < needed)
        dialog.resize(needed, dialog.height());
}

// The field the wizard opens in: the one the wizard gave the focus, else
// the first that Tab reaches, as the dialog picks it once shown.
QWidget* openingField(QDialog& dialog)
{
    // Before the dialog is shown, this is the child that was given the focus, such as the index
    // field that JTERootWizard's constructor focuses.
    if (QWidget* focus = dialog.focusWidget())
        return focus;
    // Walks the focus chain once round, from the dialog's first successor back to the dialog. It
    // takes the first enabled, visible, Tab-reachable widget that does not pass its focus to a
    // proxy; if there is none, the result is nullptr.
    for (QWidget* widget = dialog.nextInFocusChain(); widget != &dialog; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(&dialog)
            && !widget->focusProxy())
            return widget;
    }
    return nullptr;
}

// A field reached by Tab has its text selected; the field the wizard opens
// in is selected the same way, so that typing replaces what it offers.
void selectOpeningField(QDialog& dialog)
{
    QWidget* field = openingField(dialog);
    if (!field)
        return;
    // TabFocusReason makes the opening look as if the field was reached by Tab; only line edits
    // also get their text selected.
    field->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

bool accepted(QDialog& dialog)
{
    widenToShowTitle(dialog);
    selectOpeningField(dialog);
    // exec blocks until the dialog closes; any result other than Accepted, such as from Escape,
    // returns false.
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> runSummation(bool product, QChar listSeparator)
{
    JTESummationWizard dialog;
    // Switched before running so that the dialog opens showing pi and the product title.
    if (product)
        dialog.setAsProduct();
    if (!accepted(dialog))
        return std::nullopt;
    const QString lower = dialog.ui.lower->text();
    const QString upper = dialog.ui.upper->text();
    // Both read the same lower and upper fields; only the keyword differs.
    return product ? JTEWizardMarkup::product(lower, upper, listSeparator)
                   : JTEWizardMarkup::sum(lower, upper, listSeparator);
}

std::optional<QString> runCombPerm(bool permutation)
{
    JTECombPermWizard dialog;
    if (permutation)
        dialog.setToPermutation();
    if (!accepted(dialog))
        return std::nullopt;
    // This dialog writes its own markup instead of going through JTEWizardMarkup.
    return dialog.getCommand();
}

} // namespace

std::optional<QString> jteRunWizard(JTEWizard wizard, QChar cellSeparator, const QString& selection)
{
    // Only integral, bounds, sum and product use it; the matrix, column vector and piecewise grids
    // use the caller's cellSeparator.
    const QChar listSeparator = JTLocaleInfo().listSeparator;
    switch (wizard) {
    case JTEWizard::NthRoot: {
        JTERootWizard dialog;
        if (!accepted(dialog))
            return std::nullopt;
        return JTEWizardMarkup::nthRoot(dialog.ui.root->text(), dialog.ui.subject->text());
    }
    case JTEWizard::Limit: {
        JTELimitWizard dialog;
        if (!accepted(dialog))
            return std::nullopt;
        return JTEWizardMarkup::limit(dialog.ui.variable->text(), dialog.ui.limit->text());
    }
    case JTEWizard::Integral: {
        JTEIntegralWizard dialog;
        if (!accepted(dialog))
            return std::nullopt;
        return JTEWizardMarkup::integral(dialog.ui.lower->text(), dialog.ui.upper->text(), listSeparator);
    }
    case JTEWizard::Bounds: {
        JTEBoundsWizard dialog;
        if (!accepted(dialog))
            return std::nullopt;
        return JTEWizardMarkup::bounds(dialog.ui.subject->text(), dialog.ui.lower->text(), dialog.ui.upper->text(),
                                       listSeparator);
    }
    case JTEWizard::DerivativeAtPoint: {
        JTEDerivativeAtPointWizard dialog;
        if (!accepted(dialog))
            return std::nullopt;
        return JTEWizardMarkup::derivativeAtPoint(dialog.ui.function->text(), dialog.ui.point->text());
    }
    case JTEWizard::Sum:
        return runSummation(false, listSeparator);
    case JTEWizard::Product:
        return runSummation(true, listSeparator);
    case JTEWizard::Scientific: {
        JTEScientificNotationWizard dialog;
        // Prefilling the decimal with the selection lets OK alone convert the selected number.
        dialog.ui.decimal->setText(selection);
        if (!accepted(dialog))
            return std::nullopt;
        const QString markup = JTEWizardMarkup::scientific(dialog.ui.mantissa->text(), dialog.ui.exponent->text(),
                                                           dialog.ui.decimal->text(), selection);
        // Where nothing converts the selection comes back: the box stays as
        // it is, the selection included.
        if (markup == selection)
            return std::nullopt;
        return markup;
    }
    case JTEWizard::Combination:
        return runCombPerm(false);
    case JTEWizard::Permutation:
        return runCombPerm(true);
    case JTEWizard::Matrix: {
        JTEMatrixWizard dialog;
        if (!accepted(dialog))
            return std::nullopt;
        return JTEWizardMarkup::matrix(dialog.columns(), cellSeparator);
    }
    case JTEWizard::ColumnVector: {
        JTEColumnVectorWizard dialog;
        if (!accepted(dialog))
            return std::nullopt;
        return JTEWizardMarkup::columnVector(dialog.entries(), cellSeparator);
    }
    case JTEWizard::PiecewiseFunction: {
        JTEPDFWizard dialog;
        if (!accepted(dialog))
            return std::nullopt;
        return JTEWizardMarkup::piecewise(dialog.functions(), dialog.domains(), cellSeparator);
    }
    }
    // Reached only for a value that matches no case.
    return std::nullopt;
}
