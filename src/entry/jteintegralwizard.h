#pragma once

#include "ui_jteintegralwizard.h"

#include <QDialog>

// The integral wizard: a drawn integral sign in the frame on the left, the
// upper limit's field at its top right and the lower limit's at its bottom
// right. OK accepts; closing the window or Escape rejects without effect.
class JTEIntegralWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTEIntegralWizard(QWidget* parent = nullptr);

    Ui_JTEIntegralWizard ui;

protected:
    // Draws the construct behind the fields.
    void paintEvent(QPaintEvent* event) override;
};
