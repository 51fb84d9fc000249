#pragma once

#include "ui_jtecolumnvectorwizard.h"

#include <QDialog>
#include <QStringList>

// The column vector wizard: seven entries, top to bottom, between a tall "("
// and a tall ")". OK accepts; closing the window or Escape rejects without
// effect.
class JTEColumnVectorWizard : public QDialog
{
    Q_OBJECT

public:
    explicit JTEColumnVectorWizard(QWidget* parent = nullptr);

    // The entry texts from the top.
    QStringList entries() const;

    Ui_JTEColumnVectorWizard ui;
};
