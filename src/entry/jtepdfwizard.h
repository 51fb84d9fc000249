#pragma once

#include "ui_jtepdfwizard.h"

#include <QDialog>
#include <QStringList>

// The piecewise-function wizard: five pieces, each a function and beside it
// its domain. OK accepts; closing the window or Escape rejects without effect.
class JTEPDFWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTEPDFWizard(QWidget* parent = nullptr);

    // The texts of the functions and of the domains, from the top.
    QStringList functions() const;
    QStringList domains() const;

    Ui_JTEPDFWizard ui;
};
