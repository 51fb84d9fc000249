#pragma once

#include "prefs/jtprogramexit.h"
#include "prefs/jtpropertiespage.h"
#include "ui_jtresetpreferencespage.h"

// The "Reset" page of the window preferences: restores every option to its
// factory default by deleting the settings file and starting the program
// again, or hands the settings file to the desktop's editor. Both first
// close the main window the normal way, so a modified document is offered
// for saving and the user can still cancel; the file is touched only after
// the program's last settings write.
class JTResetPreferencesPage : public JTPropertiesPage
{
    Q_OBJECT

public:
    JTResetPreferencesPage(QString settingsFile, JTProgramExit exit, QWidget* parent = nullptr);

    Ui_JTResetPreferencesPage ui;

public slots:
    void reset();
    void editConfig();

private:
    bool confirm(const QString& title, const QString& text);
    // Closes the main window and quits, then runs `step` after the last
    // settings write; false, with nothing changed, when the close was refused.
    bool endProgramThen(std::function<void()> step);

    QString settingsFile_;
    JTProgramExit exit_;
};
