#pragma once

#include <QWizardPage>

// The first page of the first-run interview: what the interview is for.
class JTEWizardPageIntro : public QWizardPage
{
public:
    JTEWizardPageIntro();
};
