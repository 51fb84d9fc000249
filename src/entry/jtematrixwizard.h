#pragma once

#include "ui_jtematrixwizard.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

// The matrix wizard: cells of up to seven rows and eight columns between two
// tall square brackets, named "c" with the row digit and the column digit. OK
// accepts; closing the window or Escape rejects without effect.
class JTEMatrixWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTEMatrixWizard(QWidget* parent = nullptr);

    // The cell texts, column by column from the left, each column from the top.
    QVector<QStringList> columns() const;

    Ui_JTEMatrixWizard ui;
};
