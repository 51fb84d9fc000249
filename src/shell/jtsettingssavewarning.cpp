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

void JTSettingsSaveWarning::warn(const QString& path, const QString& reason)
{
    if (warned || !window->isVisible())
        return;
    warned = true;
    QMessageBox::warning(window, QCoreApplication::applicationName(),
                         tr("The settings could not be saved in %1:\n%2.\nThe file keeps the settings it held "
                            "before; changes made now may be lost.")
                             .arg(QDir::toNativeSeparators(path), reason));
}
