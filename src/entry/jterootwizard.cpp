/*
 * Sets up the root dialog so OK accepts, focuses the index field, and paints "sr( )" fitted into
 * the group box.
 */
#include "jterootwizard.h"

#include "jtewizardpreview.h"

JTERootWizard::JTERootWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    ui.root->setFocus(Qt::OtherFocusReason);
}

void JTERootWizard::paintEvent(QPaintEvent*)
{
    JTEWizardPreview::paint(this, ui.groupBox->geometry(), QStringLiteral("sr( )"));
}
