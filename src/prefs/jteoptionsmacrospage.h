#pragma once

#include "prefs/jteoptionspage.h"
#include "ui_jteoptionsmacrospage.h"

// The "Shortcuts" page: the user's shortcuts, one a line, written as the
// name, "»" (or a tab) and the text that the name stands for. The record
// keeps names and expansions alternating, each followed by "%".
class JTEOptionsMacrosPage : public JTEOptionsPage
{
    Q_OBJECT

public:
    explicit JTEOptionsMacrosPage(JTEOptions* options, QWidget* parent = nullptr);

    Ui_JTEOptionsMacrosPage ui;

protected:
    void showOptions(const JTEOptions& options) override;
    void storeOptions(JTEOptions& options) override;
};
