/*
 * Builds interview pages that each ask one question and answer it with a row of picture-only radio
 * buttons. The base constructor numbers the choices from 1 and derives each object name, field
 * name and picture path from the two stems. The six subclasses only pass their title, question,
 * stems, choice count and icon size. The choices share one parent, so as auto-exclusive radio
 * buttons only one per page can be checked.
 */
#include "prefs/jtewizardpicturepages.h"

#include "foundation/jtpictureicon.h"
#include "resources/jtresources.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

const QString JTEWizardPicturePage::checkedStyle = QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}");

JTEWizardPicturePage::JTEWizardPicturePage(const QString& title, const QString& question, const QString& fieldStem,
                                           const QString& pictureStem, int choiceCount, int iconSize)
{
    // Registers the compiled picture collections before the first icon is loaded below.
    jtInitResources();
    setTitle(title);
    setStyleSheet(checkedStyle);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(question, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* row = new QGridLayout;
    for (int i = 0; i < choiceCount; ++i) {
        // For example, the combination page's second choice gets the name and field "comb2" and
        // the picture ":/Interview/Resources/JTEComb2.png".
        const QString number = QString::number(i + 1);
        auto* choice = new QRadioButton(this);
        choice->setObjectName(fieldStem + number);
        choice->setIconSize(QSize(iconSize, iconSize));
        // The icon is asked for at the square size just set on the button.
        choice->setIcon(jtPictureIcon(QStringLiteral(":/Interview/Resources/") + pictureStem + number
                                          + QStringLiteral(".png"),
                                      choice->iconSize()));
        row->addWidget(choice, 0, i);
        // The field is the button's checked state, which the wizard reads under this name.
        registerField(fieldStem + number, choice);
        choices_.append(choice);
    }
    layout->addLayout(row);
}

// Three choices at 160 pixels make a row as wide as two at 240; the vector page's four use 90.
JTEWizardPageCombination::JTEWizardPageCombination()
    : JTEWizardPicturePage(tr("Combinations and Permutations"),
                           tr("How do you want combinations and permutations rendered?"), QStringLiteral("comb"),
                           QStringLiteral("JTEComb"), 3, 160)
{
}

JTEWizardPageIntegral::JTEWizardPageIntegral()
    : JTEWizardPicturePage(tr("Integral Style"), tr("Pick the style of integral you wish to be the default?"),
                           QStringLiteral("integral"), QStringLiteral("JTEIntegral"), 2, 240)
{
}

JTEWizardPageDecimal::JTEWizardPageDecimal()
    : JTEWizardPicturePage(tr("Decimal Point Location"),
                           tr("Do you want me to raise the decimal point? Locations that use , as a decimal point "
                              "should leave this as lowered."),
                           QStringLiteral("decimal"), QStringLiteral("JTEDecimal"), 2, 240)
{
}

JTEWizardPageMultiply::JTEWizardPageMultiply()
    : JTEWizardPicturePage(tr("Multiplication Sign"), tr("Which multiplication sign should I use as the default?"),
                           QStringLiteral("multiply"), QStringLiteral("JTEMultiply"), 3, 160)
{
}

JTEWizardPageNegative::JTEWizardPageNegative()
    : JTEWizardPicturePage(tr("Negative Numbers"), tr("How should I display negative numbers?"),
                           QStringLiteral("negative"), QStringLiteral("JTENegative"), 3, 160)
{
}

JTEWizardPageVector::JTEWizardPageVector()
    : JTEWizardPicturePage(tr("Lowercase Vectors"), tr("How should I display lowercase vectors?"),
                           QStringLiteral("vector"), QStringLiteral("JTEVector"), 4, 90)
{
}
