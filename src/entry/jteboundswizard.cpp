/*
 * A dialog for the bounds wizard whose OK button accepts it.
 */
#include "jteboundswizard.h"

JTEBoundsWizard::JTEBoundsWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}
