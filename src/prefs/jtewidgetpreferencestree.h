#pragma once

#include "prefs/jtprogramexit.h"
#include "prefs/jttreeproperties.h"

struct JTBaseDocSettings;
class JTGeneralPreferencesPage;

// The window preferences "JT Equation Preferences": the "General" page of
// the document's picture and view settings and the "Reset" page. The
// General page edits the document in place; Apply and OK write the group
// "BaseDoc".
class JTEWidgetPreferencesTree : public JTTreeProperties
{
    Q_OBJECT

public:
    // Opens on "General", showing the view zoom stored in the settings. The
    // document is not owned and must be given; `settingsFile` is the file
    // that the Reset page deletes or opens.
    JTEWidgetPreferencesTree(JTBaseDocSettings* document, QString settingsFile, JTProgramExit exit,
                             QWidget* parent = nullptr);

    // The window's command: runs the dialog on the document and the
    // application's default settings file.
    static void run(JTBaseDocSettings* document, QWidget* mainWindow);

    JTGeneralPreferencesPage* generalPage() const { return general_; }

public slots:
    // Stores the page shown and writes "BaseDoc".
    void apply();
    // Applies and closes.
    void accept() override;
    // The button is hidden.
    void setAsDefault() override {}

private:
    JTBaseDocSettings* document_;
    JTGeneralPreferencesPage* general_;
};
