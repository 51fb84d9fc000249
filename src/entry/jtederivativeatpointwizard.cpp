/*
 * A dialog for the derivative-at-a-point wizard whose OK button accepts it.
 */
#include "jtederivativeatpointwizard.h"

JTEDerivativeAtPointWizard::JTEDerivativeAtPointWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}
