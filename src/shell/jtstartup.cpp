/*
 * Sets the process-wide identity and the default settings format, then checks the settings files
 * before anything else reads them. checkSettingsFiles depends on applyApplicationIdentity having
 * run first, because it takes the organisation and application names from QCoreApplication.
 */
#include "shell/jtstartup.h"

#include "foundation/jtc.h"
#include "foundation/jtsettingsfilecheck.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "foundation/jtversion.h"
#include "shell/jtmaker.h"
#include "shell/jtproduct.h"

#include <QCoreApplication>
#include <QSettings>

void applyApplicationIdentity()
{
    QCoreApplication::setOrganizationName(JTMaker::name());
    QCoreApplication::setOrganizationDomain(JTMaker::domain());
    QCoreApplication::setApplicationVersion(versionString());
    // The application name, which is also one of the names checkSettingsFiles looks up, has the
    // product's major version appended after a space.
    QCoreApplication::setApplicationName(JTProduct::name() + QLatin1Char(' ')
                                         + JTC(JTProduct::majorVersion(), -1));
    // This is set here, before any QSettings is built, because a QSettings made with the default
    // constructor takes the default format in force when it is made.
    QSettings::setDefaultFormat(JTSettingsFormat::format());
}

void checkSettingsFiles()
{
    const QString organisation = QCoreApplication::organizationName();
    const QStringList applications = { QCoreApplication::applicationName(), QStringLiteral("jteAdjust") };
    const QSettings::Format format = JTSettingsFormat::format();
    // Before any file is read, as reading one that is no regular file could
    // wait forever.
    JTSettingsPlaces::keepAwayFromRefusedFiles(format, organisation, applications);
    // User files are repaired in place.
    for (const QString& path : JTSettingsPlaces::userFiles(format, organisation, applications))
        repairSettingsFile(path);
    // The system-wide files belong to the system and are never written.
    for (const QString& path : JTSettingsPlaces::systemFiles(organisation, applications)) {
        // A non-empty key list from a system-wide file only leads to a warning, and the file
        // itself is left as it is.
        const QStringList keys = damagedSettingsKeys(path);
        if (!keys.isEmpty())
            qWarning("Settings file %s holds damaged values (%s), which are read as missing", qPrintable(path),
                     qPrintable(keys.join(", ")));
    }
}
