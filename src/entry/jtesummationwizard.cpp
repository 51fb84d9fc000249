/*
 * Sets up the sum dialog so OK accepts; setAsProduct, called before the dialog runs, swaps sigma
 * for pi and retitles the dialog.
 */
#include "jtesummationwizard.h"

JTESummationWizard::JTESummationWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void JTESummationWizard::setAsProduct()
{
    ui.label->setText(QStringLiteral("\u03a0")); // capital pi
    setWindowTitle(tr("Product"));
}
