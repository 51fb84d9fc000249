#pragma once

#include "ui_jtecombpermwizard.h"

#include <QDialog>
#include <QString>

// The combination and permutation wizard: a large "C", or "P" once switched to
// permutations, with one field at its upper left and one at its lower right.
// OK accepts; closing the window or Escape rejects without effect.
class JTECombPermWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTECombPermWizard(QWidget* parent = nullptr);

    // The first field, the letter shown and the second field.
    QString getCommand() const;
    // Shows permutations: the letter "P" and the title "Permutation".
    void setToPermutation();

    Ui_JTECombPermWizard ui;
};
