/*
 * Builds the limit wizard: OK accepts, typing starts at the variable, and each repaint draws "lim"
 * with its arrow.
 */
#include "jtelimitwizard.h"

#include "jtewizardpreview.h"

JTELimitWizard::JTELimitWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    ui.variable->setFocus(Qt::OtherFocusReason);
}

void JTELimitWizard::paintEvent(QPaintEvent*)
{
    // Drawn over the group box's rectangle, behind its fields.
    JTEWizardPreview::paint(this, ui.groupBox->geometry(), QStringLiteral("lim(->)"));
}
