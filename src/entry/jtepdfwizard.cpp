/*
 * Sets up the piecewise dialog so OK accepts, and returns its function and domain fields as two
 * parallel five-item lists, where index i pairs each function with its domain.
 */
#include "jtepdfwizard.h"

JTEPDFWizard::JTEPDFWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

QStringList JTEPDFWizard::functions() const
{
    return {ui.f1->text(), ui.f2->text(), ui.f3->text(), ui.f4->text(), ui.f5->text()};
}

QStringList JTEPDFWizard::domains() const
{
    return {ui.f1_2->text(), ui.f2_2->text(), ui.f3_2->text(), ui.f4_2->text(), ui.f5_2->text()};
}
