#pragma once

#include "ui_jtelimitwizard.h"

#include <QDialog>

// The limit wizard: "lim" with its arrow drawn in the group box, the
// variable's field at its lower left and the approached value's at its lower
// right. OK accepts; closing the window or Escape rejects without effect.
class JTELimitWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTELimitWizard(QWidget* parent = nullptr);

    Ui_JTELimitWizard ui;

protected:
    // Draws the construct behind the fields.
    void paintEvent(QPaintEvent* event) override;
};
