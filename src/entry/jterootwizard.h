#pragma once

#include "ui_jterootwizard.h"

#include <QDialog>

// The nth root wizard: a root sign drawn in the group box, the index's field
// at its upper left and the radicand's under its bar. OK accepts; closing the
// window or Escape rejects without effect.
class JTERootWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTERootWizard(QWidget* parent = nullptr);

    Ui_JTERootWizard ui;

protected:
    // Draws the construct behind the fields.
    void paintEvent(QPaintEvent* event) override;
};
