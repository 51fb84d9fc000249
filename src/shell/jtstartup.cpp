#include "shell/jtstartup.h"

#include "foundation/jtc.h"
#include "foundation/jtsettingsfilecheck.h"
#include "foundation/jtversion.h"
#include "foundation/jtwholefile.h"
#include "shell/jtmaker.h"
#include "shell/jtproduct.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

void applyApplicationIdentity()
{
    QCoreApplication::setOrganizationName(JTMaker::name());
    QCoreApplication::setOrganizationDomain(JTMaker::domain());
    QCoreApplication::setApplicationVersion(versionString());
    QCoreApplication::setApplicationName(JTProduct::name() + QLatin1Char(' ')
                                         + JTC(JTProduct::majorVersion(), -1));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

namespace {

using Repairs = QMap<QString, QByteArray>;

// Points Qt's user settings at a private folder for the rest of the run,
// holding each file of `paths` (placed as under `base`): the repaired text
// where `repairs` has one, a copy of the file otherwise. A file that cannot
// be copied there reads as empty, which is never a damaged value.
void readPrivateCopies(const QDir& base, const QStringList& paths, const Repairs& repairs)
{
    static QTemporaryDir copies(QDir::tempPath() + QStringLiteral("/jtequation5-settings-XXXXXX"));
    if (!copies.isValid()) {
        qWarning("No private copy of the settings files can be made: %s", qPrintable(copies.errorString()));
        return;
    }
    for (const QString& path : paths) {
        const QString copy = copies.filePath(base.relativeFilePath(path));
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::remove(copy);
        if (repairs.contains(path))
            JTWholeFile::replace(copy, repairs.value(path));
        else if (QFile::exists(path))
            QFile::copy(path, copy);
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, copies.path());
    qWarning("Settings are read from repaired copies in %s; changes made now are not kept",
             qPrintable(copies.path()));
}

} // namespace

void repairSettingsFiles()
{
    const QString organisation = QCoreApplication::organizationName();
    const QStringList applications = { QCoreApplication::applicationName(), QString(), QStringLiteral("jteAdjust") };
    QStringList paths;
    Repairs unwritten;
    for (const QString& application : applications) {
        // Making a settings object reads the file but decodes none of its values.
        const QString path = QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application).fileName();
        paths.append(path);
        std::optional<QByteArray> repaired;
        repairSettingsFile(path, &repaired);
        if (repaired)
            unwritten.insert(path, *repaired);
    }
    if (!unwritten.isEmpty()) {
        // The organisation's file lies in the folder of all user settings.
        readPrivateCopies(QFileInfo(paths.at(1)).absoluteDir(), paths, unwritten);
    }
}
