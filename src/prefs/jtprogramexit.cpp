/*
 * Builds the program's own exit steps. The main window is held through a QPointer, so once it is
 * destroyed, closeMainWindow reports success without closing anything. The other steps forward to
 * the application's quit, JTExitSteps::add, QProcess::startDetached and QDesktopServices::openUrl.
 */
#include "prefs/jtprogramexit.h"

#include "foundation/jtexitsteps.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QWidget>

JTProgramExit JTProgramExit::standard(QWidget* mainWindow)
{
    JTProgramExit exit;
    QPointer<QWidget> window = mainWindow;
    exit.closeMainWindow = [window] { return !window || window->close(); };
    exit.quit = [] { QCoreApplication::quit(); };
    exit.afterLastSettingsWrite = &JTExitSteps::add;
    exit.startDetached = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    exit.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return exit;
}
