#pragma once

#include "prefs/jteoptionbindings.h"
#include "prefs/jteoptionspage.h"
#include "ui_jteoptionsstylepage.h"


// The "Styles" page: the multiplication sign, the minus of negative
// numbers, the notation of combinations and permutations and the placing of
// integral limits, each chosen by its picture; the tab width, the alignment
// of equals signs and four display switches.
class JTEOptionsStylePage : public JTEOptionsPage
{
    Q_OBJECT

public:
    explicit JTEOptionsStylePage(JTEOptions* options, QWidget* parent = nullptr);

    Ui_JTEOptionsStylePage ui;

protected:
    void showOptions(const JTEOptions& options) override;
    void storeOptions(JTEOptions& options) override;

private:
    JTEOptionBindings bindings_;
};
