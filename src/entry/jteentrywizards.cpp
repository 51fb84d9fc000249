// The wizard commands of the entry toolbar. Each builds its dialog without
// a parent, runs it modally and, only when it is accepted with OK, inserts
// the markup of its fields at the cursor of the text box; closing the
// dialog or Escape changes nothing.

#include "jteentrybuttonbar.h"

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

#include <QTextCursor>
#include <QTextEdit>

namespace {

bool runAccepted(QDialog& wizard)
{
    return wizard.exec() == QDialog::Accepted;
}

// Between two limits: the parser reads "0,1" as one number where the
// decimal point is a comma, so the limits are separated as list items.
QChar limitSeparator()
{
    return JTLocaleInfo().listSeparator;
}

} // namespace

void JTEEntryButtonBar::nRoot()
{
    JTERootWizard wizard;
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::nthRoot(wizard.ui.root->text(), wizard.ui.subject->text()));
}

void JTEEntryButtonBar::limit()
{
    JTELimitWizard wizard;
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::limit(wizard.ui.variable->text(), wizard.ui.limit->text()));
}

void JTEEntryButtonBar::integral()
{
    JTEIntegralWizard wizard;
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::integral(wizard.ui.lower->text(), wizard.ui.upper->text(), limitSeparator()));
}

void JTEEntryButtonBar::bounds()
{
    JTEBoundsWizard wizard;
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::bounds(wizard.ui.subject->text(), wizard.ui.lower->text(), wizard.ui.upper->text(),
                                         limitSeparator()));
}

void JTEEntryButtonBar::ddx()
{
    JTEDerivativeAtPointWizard wizard;
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::derivativeAtPoint(wizard.ui.function->text(), wizard.ui.point->text()));
}

void JTEEntryButtonBar::sum()
{
    JTESummationWizard wizard;
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::sum(wizard.ui.lower->text(), wizard.ui.upper->text(), limitSeparator()));
}

void JTEEntryButtonBar::product()
{
    JTESummationWizard wizard;
    wizard.setAsProduct();
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::product(wizard.ui.lower->text(), wizard.ui.upper->text(), limitSeparator()));
}

void JTEEntryButtonBar::scientific()
{
    JTEScientificNotationWizard wizard;
    const QString selection = textEdit_ ? textEdit_->textCursor().selectedText() : QString();
    wizard.ui.decimal->setText(selection);
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::scientific(wizard.ui.mantissa->text(), wizard.ui.exponent->text(),
                                             wizard.ui.decimal->text(), selection));
}

void JTEEntryButtonBar::combination()
{
    JTECombPermWizard wizard;
    if (runAccepted(wizard))
        sendText(wizard.getCommand());
}

void JTEEntryButtonBar::permutation()
{
    JTECombPermWizard wizard;
    wizard.setToPermutation();
    if (runAccepted(wizard))
        sendText(wizard.getCommand());
}

void JTEEntryButtonBar::matrix()
{
    JTEMatrixWizard wizard;
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::matrix(wizard.columns(), cellSeparator_));
}

QString JTEEntryButtonBar::_m(QString val, bool addSep)
{
    return JTEWizardMarkup::cell(val, cellSeparator_, addSep);
}

void JTEEntryButtonBar::columnVector()
{
    JTEColumnVectorWizard wizard;
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::columnVector(wizard.entries(), cellSeparator_));
}

void JTEEntryButtonBar::PDF()
{
    JTEPDFWizard wizard;
    if (runAccepted(wizard))
        sendText(JTEWizardMarkup::piecewise(wizard.functions(), wizard.domains(), cellSeparator_));
}
