#pragma once

#include "prefs/jteoptionbindings.h"

#include <QStringList>
#include <QVector>

class JTEOptions;
class JTEWizardPageStandardFont;
class QRadioButton;
class QWizard;

// The eight pages of the first-run interview, added to a wizard, and the
// one table between their answers and the options of an equation, used in
// both directions: `show` presets the answers from a record, `store` writes
// them back. A group of answers that stands for no value of its option is
// shown with nothing chosen, and an option whose answers are all unchosen
// keeps its value.
class JTEInterviewPages
{
public:
    // Makes the pages and adds them to the wizard, which owns them.
    explicit JTEInterviewPages(QWizard* wizard);

    void show(const JTEOptions& options);
    void store(JTEOptions& options) const;

    JTEWizardPageStandardFont* fontPage;

private:
    struct FamilyChoice
    {
        QRadioButton* button;
        QString family;       // written when chosen
        QStringList shownFor; // families that preset the choice
    };

    JTEOptionBindings bindings_;
    QVector<FamilyChoice> families_;
};
