#pragma once

#include "prefs/jteoptionbindings.h"
#include "prefs/jteoptionspage.h"
#include "ui_jteoptionsmatixpage.h"

// The "Matrix" page: the gaps between the columns and between the rows of a
// matrix, typed in millimetres and kept in hundredths of a millimetre, and
// the alignment of the cells.
class JTEOptionsMatixPage : public JTEOptionsPage
{
    Q_OBJECT

public:
    explicit JTEOptionsMatixPage(JTEOptions* options, QWidget* parent = nullptr);

    Ui_JTEOptionsMatixPage ui;

protected:
    void showOptions(const JTEOptions& options) override;
    void storeOptions(JTEOptions& options) override;

private:
    JTEOptionBindings bindings_;
};
