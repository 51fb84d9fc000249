#include "shell/jtstartup.h"

#include "foundation/jtc.h"
#include "foundation/jtsettingsfilecheck.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtversion.h"
#include "shell/jtmaker.h"
#include "shell/jtproduct.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

void applyApplicationIdentity()
{
    QCoreApplication::setOrganizationName(JTMaker::name());
    QCoreApplication::setOrganizationDomain(JTMaker::domain());
    QCoreApplication::setApplicationVersion(versionString());
    QCoreApplication::setApplicationName(JTProduct::name() + QLatin1Char(' ')
                                         + JTC(JTProduct::majorVersion(), -1));
    QSettings::setDefaultFormat(JTSettingsFormat::format());
}

namespace {

// The settings files that are read besides the user's where those lack a
// key: in each system-wide configuration folder (XDG_CONFIG_DIRS, by
// default /etc/xdg) the files of the applications and the organisation's.
QStringList systemSettingsFiles(const QString& organisation, const QStringList& applications)
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The first is the user's own.
    if (!folders.isEmpty())
        folders.removeFirst();
    QStringList files;
    for (const QString& folder : folders) {
        for (const QString& application : applications)
            files.append(folder + QLatin1Char('/') + organisation + QLatin1Char('/') + application + QStringLiteral(".ini"));
        files.append(folder + QLatin1Char('/') + organisation + QStringLiteral(".ini"));
    }
    return files;
}

} // namespace

void checkSettingsFiles()
{
    const QString organisation = QCoreApplication::organizationName();
    const QStringList applications = { QCoreApplication::applicationName(), QStringLiteral("jteAdjust") };
    for (const QString& application : applications + QStringList{ QString() }) {
        // The user's file; a settings object reads it as the program does,
        // without the damaged values.
        repairSettingsFile(
            QSettings(JTSettingsFormat::format(), QSettings::UserScope, organisation, application).fileName());
    }
    // The system-wide files belong to the system and are never written.
    for (const QString& path : systemSettingsFiles(organisation, applications)) {
        const QStringList keys = damagedSettingsKeys(path);
        if (!keys.isEmpty())
            qWarning("Settings file %s holds damaged values (%s), which are read as missing", qPrintable(path),
                     qPrintable(keys.join(", ")));
    }
}
