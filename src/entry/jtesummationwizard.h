#pragma once

#include "ui_jtesummationwizard.h"

#include <QDialog>

// The sum and product wizard: a large capital sigma, or pi once switched to
// the product, with the upper bound's field above it and the lower bound's
// below. OK accepts; closing the window or Escape rejects without effect.
class JTESummationWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTESummationWizard(QWidget* parent = nullptr);
    // Shows the product: the letter pi and the title "Product".
    void setAsProduct();

    Ui_JTESummationWizard ui;
};
