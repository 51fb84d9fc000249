#pragma once

#include "ui_jteboundswizard.h"

#include <QDialog>

// The bounds wizard: an expression between tall square brackets and, after the
// closing one, the upper bound's field high and the lower bound's low. OK
// accepts; closing the window or Escape rejects without effect.
class JTEBoundsWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTEBoundsWizard(QWidget* parent = nullptr);

    Ui_JTEBoundsWizard ui;
};
