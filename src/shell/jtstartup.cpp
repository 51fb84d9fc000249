#include "shell/jtstartup.h"

#include "foundation/jtc.h"
#include "foundation/jtsettingsfilecheck.h"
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
    QCoreApplication::setApplicationName(JTProduct::name() + QLatin1Char(' ')
                                         + JTC(JTProduct::majorVersion(), -1));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

void repairSettingsFiles()
{
    const QString organisation = QCoreApplication::organizationName();
    const QStringList applications = { QCoreApplication::applicationName(), QString(), QStringLiteral("jteAdjust") };
    for (const QString& application : applications) {
        // Making a settings object reads the file but decodes none of its values.
        const QString path = QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application).fileName();
        repairSettingsFile(path);
    }
}
