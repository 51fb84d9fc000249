/*
 * Builds the interview's opening page: a title and three word-wrapped paragraphs in a column, with
 * no fields registered, so the wizard collects nothing from it.
 */
#include "prefs/jtewizardpageintro.h"

#include <QLabel>
#include <QVBoxLayout>

JTEWizardPageIntro::JTEWizardPageIntro()
{
    setTitle(tr("Initial Preference Selection"));
    auto* layout = new QVBoxLayout(this);
    const QStringList texts = {
        tr("School systems are very varied and have different \"standards\".  All options presented in this wizard "
           "are used in one or more locations around the world.  The wizard will help you customize JT Equation so "
           "that it renders equations exactly the way <b>YOU</b> need it to."),
        tr("Your choices will become your <b>default</b> settings.  You can always override your defaults for "
           "individual equations."),
        tr("You can re-run this selection process from the Tools menu.")};
    // Each paragraph is its own label, so the layout's spacing separates them, and word wrap lets
    // the page width decide the line breaks.
    for (const QString& text : texts) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}
