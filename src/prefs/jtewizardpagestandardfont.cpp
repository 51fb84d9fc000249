/*
 * Builds the standard font interview page and keeps its controls' enabled state consistent: the
 * families and the size checkbox follow "Use Standard Font", and the size box follows both
 * checkboxes. Each control is registered as a wizard field under its own name. A flag records
 * whether the user changed the size after presetSize put a value in.
 */
#include "prefs/jtewizardpagestandardfont.h"

#include "prefs/jtewizardpicturepages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

JTEWizardPageStandardFont::JTEWizardPageStandardFont()
{
    setTitle(tr("Standard Equation Font"));
    // Shares the picture pages' style, so a checked family is shaded the same pale green.
    setStyleSheet(JTEWizardPicturePage::checkedStyle);
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(tr("Should I use a standard font (and font size) for equations, regardless of font "
                                   "/ font size set on toolbar?"),
                                this);
    question->setWordWrap(true);
    layout->addWidget(question);

    auto* grid = new QGridLayout;
    useStandardFont = new QCheckBox(tr("Use Standard Font"), this);
    grid->addWidget(useStandardFont, 0, 0);
    auto* families = new QVBoxLayout;
    auto* recommendation = new QLabel(tr("We recommend the following fonts for equations"), this);
    recommendation->setWordWrap(true);
    families->addWidget(recommendation);
    cambria = new QRadioButton(tr("Cambria"), this);
    timesNewRoman = new QRadioButton(tr("Times New Roman"), this);
    arialHelvetica = new QRadioButton(tr("Arial/Helvetica"), this);
    for (QRadioButton* family : {cambria, timesNewRoman, arialHelvetica})
        families->addWidget(family);
    grid->addLayout(families, 1, 1);
    useStandardSize = new QCheckBox(tr("Use Standard Font Size"), this);
    grid->addWidget(useStandardSize, 2, 1);
    fontSize = new QSpinBox(this);
    fontSize->setRange(3, 48);
    grid->addWidget(fontSize, 3, 1);
    layout->addLayout(grid);

    registerField(QStringLiteral("useStandardFont"), useStandardFont);
    registerField(QStringLiteral("cambria"), cambria);
    registerField(QStringLiteral("timesNewRoman"), timesNewRoman);
    registerField(QStringLiteral("arialHelvetica"), arialHelvetica);
    registerField(QStringLiteral("useStandardSize"), useStandardSize);
    registerField(QStringLiteral("fontSize"), fontSize);

    // clicked comes only from the user, not from setChecked, so code that sets the boxes must call
    // updateWidgets itself.
    connect(useStandardFont, &QCheckBox::clicked, this, &JTEWizardPageStandardFont::updateWidgets);
    connect(useStandardSize, &QCheckBox::clicked, this, &JTEWizardPageStandardFont::updateWidgets);
    connect(fontSize, qOverload<int>(&QSpinBox::valueChanged), this, [this] { sizeEdited_ = true; });
}

void JTEWizardPageStandardFont::presetSize(double points)
{
    fontSize->setValue(qRound(points));
    // setValue may emit valueChanged and set the flag, so the flag is cleared afterwards; for
    // example 10.5 is shown as 11 and 60 as 48, both still unedited.
    sizeEdited_ = false;
}

void JTEWizardPageStandardFont::updateWidgets(bool)
{
    const bool standardFont = useStandardFont->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{cambria, timesNewRoman, arialHelvetica, useStandardSize})
        control->setEnabled(standardFont);
    // Checking the size box while the font box is clear still leaves the size disabled.
    fontSize->setEnabled(standardFont && useStandardSize->isChecked());
}
