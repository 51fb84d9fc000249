/*
 * Builds the integral wizard: OK accepts, typing starts at the lower limit, and each repaint draws
 * its sign.
 */
#include "jteintegralwizard.h"

#include "jtewizardpreview.h"

JTEIntegralWizard::JTEIntegralWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    ui.lower->setFocus(Qt::OtherFocusReason);
}

void JTEIntegralWizard::paintEvent(QPaintEvent*)
{
    // The sign is drawn over the frame's rectangle.
    JTEWizardPreview::paint(this, ui.frame->geometry(), QStringLiteral("int"));
}
