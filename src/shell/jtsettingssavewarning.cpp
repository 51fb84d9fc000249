/*
 * Shows one warning box for a settings save failure reported by the shared JTSettingsSaveFailures
 * object, which reaches warn through the queued connection made in the constructor. The quiet flag
 * is set by the first warning shown or by stopTelling, and it keeps every later failure of the run
 * from showing a box.
 */
#include "shell/jtsettingssavewarning.h"

#include "foundation/jtsettingsformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

JTSettingsSaveWarning::JTSettingsSaveWarning(QWidget* window)
    : QObject(window)
    , window(window)
{
    // Queued: a failure is found inside a settings object's save, which a
    // message box must not interrupt.
    connect(&JTSettingsSaveFailures::instance(), &JTSettingsSaveFailures::saveFailed, this,
            &JTSettingsSaveWarning::warn, Qt::QueuedConnection);
}

void JTSettingsSaveWarning::warn(const QString& path, const QString& reason, bool fileKept)
{
    // A hidden window gets no box and leaves quiet unset, so a failure that comes once the window
    // is shown can still be told.
    if (quiet || !window->isVisible())
        return;
    quiet = true;
    const QString outcome = fileKept
        ? tr("The file keeps the settings it held before; the changes made now are not kept for the next start "
             "unless a later save of the settings succeeds.")
        : tr("Nothing was written there, and the changes made now are not kept for the next start.");
    QMessageBox::warning(window, QCoreApplication::applicationName(),
                         tr("The settings could not be saved in %1:\n%2.\n%3")
                             .arg(QDir::toNativeSeparators(path), reason, outcome));
}
