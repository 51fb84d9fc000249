#pragma once

#include "ui_jtescientificnotationwizard.h"

#include <QDialog>

// The scientific notation wizard: a mantissa, "× 10" and a raised
// exponent, or below them a number written as a decimal. OK accepts; closing
// the window or Escape rejects without effect.
class JTEScientificNotationWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTEScientificNotationWizard(QWidget* parent = nullptr);

    Ui_JTEScientificNotationWizard ui;
};
