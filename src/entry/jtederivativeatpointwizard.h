#pragma once

#include "ui_jtederivativeatpointwizard.h"

#include <QDialog>

// The derivative-at-a-point wizard: d over dx, the function's field, a tall
// bar and the point's field at the bar's foot. OK accepts; closing the window
// or Escape rejects without effect.
class JTEDerivativeAtPointWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTEDerivativeAtPointWizard(QWidget* parent = nullptr);

    Ui_JTEDerivativeAtPointWizard ui;
};
