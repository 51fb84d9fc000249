/*
 * Sets up the matrix dialog so OK accepts, and reads its 7-by-8 grid of line edits back by object
 * name as eight columns of seven texts.
 */
#include "jtematrixwizard.h"

namespace {
constexpr int kRows = 7;
constexpr int kColumns = 8;
} // namespace

JTEMatrixWizard::JTEMatrixWizard(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

QVector<QStringList> JTEMatrixWizard::columns() const
{
    QVector<QStringList> out;
    for (int column = 0; column < kColumns; ++column) {
        QStringList cells;
        for (int row = 0; row < kRows; ++row)
            cells << findChild<QLineEdit*>(QStringLiteral("c%1%2").arg(row).arg(column))->text();
        out << cells;
    }
    return out;
}
