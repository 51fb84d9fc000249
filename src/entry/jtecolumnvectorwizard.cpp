/*
 * A dialog with seven column vector fields; entries returns their texts top to bottom, and OK
 * accepts it.
 */
#include "jtecolumnvectorwizard.h"

JTEColumnVectorWizard::JTEColumnVectorWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

QStringList JTEColumnVectorWizard::entries() const
{
    return {ui.c00->text(), ui.c10->text(), ui.c20->text(), ui.c30->text(),
            ui.c40->text(), ui.c50->text(), ui.c60->text()};
}
