#pragma once

#include "prefs/jteoptionspage.h"
#include "ui_jteoptionsunits.h"

// The "Units" page: the words that equations recognise as units, one a
// line; the record keeps them joined by ",".
class JTEOptionsUnits : public JTEOptionsPage
{
    Q_OBJECT

public:
    explicit JTEOptionsUnits(JTEOptions* options, QWidget* parent = nullptr);

    Ui_JTEOptionsUnits ui;

protected:
    void showOptions(const JTEOptions& options) override;
    void storeOptions(JTEOptions& options) override;
};
