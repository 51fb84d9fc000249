#pragma once

#include "prefs/jteoptionbindings.h"
#include "prefs/jteoptionspage.h"
#include "ui_jteoptionsfontpage.h"

// The "Fonts" page: the equation's base font (family and size), the choice
// between the current text font and the standard font, the standard size,
// forcing equations to the standard font, and bold and italic of five kinds
// of equation text. A click on either font choice or on the standard size
// stores the page at once.
class JTEOptionsFontPage : public JTEOptionsPage
{
    Q_OBJECT

public:
    explicit JTEOptionsFontPage(JTEOptions* options, QWidget* parent = nullptr);

    Ui_JTEOptionsFontPage ui;

protected:
    void showOptions(const JTEOptions& options) override;
    void storeOptions(JTEOptions& options) override;

private:
    JTEOptionBindings bindings_;
    // What the font and size boxes showed when the page was filled: the
    // font box may show a substitute family, and the size text may not
    // read back to exactly the stored size, so either is written back only
    // when the user changed it.
    QString shownFamily_;
    QString shownSize_;
};
