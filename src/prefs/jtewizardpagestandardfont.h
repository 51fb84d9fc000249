#pragma once

#include <QWizardPage>

class QCheckBox;
class QRadioButton;
class QSpinBox;

// The interview page of the standard equation font: whether equations take
// a standard font and size whatever the toolbar says, which of three
// families, and the size.
class JTEWizardPageStandardFont : public QWizardPage
{
    Q_OBJECT

public:
    JTEWizardPageStandardFont();

    // Shows the size (clamped to the box's range) as one the user has not
    // changed yet.
    void presetSize(double points);
    // The user changed the size since it was preset.
    bool sizeEdited() const { return sizeEdited_; }

    QCheckBox* useStandardFont;
    QRadioButton* cambria;
    QRadioButton* timesNewRoman;
    QRadioButton* arialHelvetica;
    QCheckBox* useStandardSize;
    QSpinBox* fontSize;

public slots:
    // The font choices and "Use Standard Font Size" are enabled while
    // "Use Standard Font" is checked; the size while both are. The argument
    // is not read.
    void updateWidgets(bool);

private:
    bool sizeEdited_ = false;
};
