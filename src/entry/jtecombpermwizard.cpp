/*
 * A dialog whose two fields and letter build a combination or permutation command through
 * JTEWizardMarkup; setToPermutation switches the letter and title.
 */
#include "jtecombpermwizard.h"

#include "jtewizardmarkup.h"

JTECombPermWizard::JTECombPermWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

QString JTECombPermWizard::getCommand() const
{
    return JTEWizardMarkup::combinationOrPermutation(ui.first->text(), ui.combPerm->text(), ui.second->text());
}

void JTECombPermWizard::setToPermutation()
{
    ui.combPerm->setText(QStringLiteral("P"));
    setWindowTitle(tr("Permutation"));
}
