#pragma once

#include <QVector>
#include <QWizardPage>

class QRadioButton;

// An interview page that asks one question and offers its answers as
// pictures: one radio button without text per picture, in a row, registered
// as the fields <stem>1, <stem>2 and so on. The pictures are
// ":/Interview/Resources/<picture stem>1.png" and so on.
class JTEWizardPicturePage : public QWizardPage
{
public:
    // A checked choice has a pale green background.
    static const QString checkedStyle;

    JTEWizardPicturePage(const QString& title, const QString& question, const QString& fieldStem,
                         const QString& pictureStem, int choiceCount, int iconSize);

    // The answers in field order.
    const QVector<QRadioButton*>& choices() const { return choices_; }

private:
    QVector<QRadioButton*> choices_;
};

// Where the 4 and the 3 of a combination stand: comb1 to comb3.
class JTEWizardPageCombination : public JTEWizardPicturePage
{
public:
    JTEWizardPageCombination();
};

// Integral limits beside the sign or above and below it: integral1, integral2.
class JTEWizardPageIntegral : public JTEWizardPicturePage
{
public:
    JTEWizardPageIntegral();
};

// The decimal point on the baseline or raised: decimal1, decimal2.
class JTEWizardPageDecimal : public JTEWizardPicturePage
{
public:
    JTEWizardPageDecimal();
};

// Cross, centred dot or asterisk: multiply1 to multiply3.
class JTEWizardPageMultiply : public JTEWizardPicturePage
{
public:
    JTEWizardPageMultiply();
};

// Short, long, or short and raised minus: negative1 to negative3.
class JTEWizardPageNegative : public JTEWizardPicturePage
{
public:
    JTEWizardPageNegative();
};

// Bold, line below, tilde below or arrow above: vector1 to vector4.
class JTEWizardPageVector : public JTEWizardPicturePage
{
public:
    JTEWizardPageVector();
};
