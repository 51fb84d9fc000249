#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

// How the Reset page ends the running program and what it does afterwards.
// `standard` gives the program's own; tests put recorders in its place.
struct JTProgramExit
{
    // Closes the main window the normal way, which offers to save a modified
    // document; false when the user kept it open.
    std::function<bool()> closeMainWindow;
    // Ends every event loop.
    std::function<void()> quit;
    // Runs a step after the program's last settings write.
    std::function<void(std::function<void()>)> afterLastSettingsWrite;
    // Starts a program as a process of its own, with its arguments as a list.
    std::function<bool(const QString&, const QStringList&)> startDetached;
    // Opens a file in the desktop's handler for its type.
    std::function<bool(const QUrl&)> openUrl;

    static JTProgramExit standard(QWidget* mainWindow);
};
