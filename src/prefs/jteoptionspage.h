#pragma once

#include "prefs/jtpropertiespage.h"

class JTEOptions;
class QLabel;

// A page of the "Equation Options" dialog. Every page edits the one options
// record that the dialog was given; the page does not own it. Without a
// record the page reads and writes nothing. A page changes only the fields
// whose controls the user touched: showing the record and storing it back
// unchanged leaves every field as it was.
class JTEOptionsPage : public JTPropertiesPage
{
    Q_OBJECT

public:
    explicit JTEOptionsPage(JTEOptions* options, QWidget* parent = nullptr);

public slots:
    // updateOptions, then updateWidgets.
    void update() override;
    // Record to controls.
    void updateWidgets() override;
    // Controls to record.
    virtual void updateOptions();

protected:
    virtual void showOptions(const JTEOptions& options) = 0;
    virtual void storeOptions(JTEOptions& options) = 0;

    // Shows the picture in the label, at the label's largest size, drawn at
    // the screen's pixel ratio (a form would load it at its size only).
    static void showPicture(QLabel* label, const QString& picture);

private:
    JTEOptions* options_;
};
