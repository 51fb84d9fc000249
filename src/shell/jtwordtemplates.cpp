/*
 * Finds the template source next to the program and the user's start-up folder, then copies each
 * named template across. copyWordTemplateFileToUserProfile chains these steps and logs the time
 * before and after. When no start-up folder is found, the empty folder name makes install copy
 * nothing.
 */
#include "shell/jtwordtemplates.h"
#include "shell/jtshelllog.h"

#include "foundation/jtfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTime>
#include <algorithm>

QStringList JTWordTemplates::templateNames()
{
    return { QStringLiteral("JTRowan.dotm"), QStringLiteral("JTAlder.dotm"), QStringLiteral("JTEquation.dotm"),
             QStringLiteral("JTMaple.dotm"), QStringLiteral("JTLarch.dotm"), QStringLiteral("JTPoplar.dotm") };
}

QString JTWordTemplates::sourceFolder(const QString& applicationFolder)
{
    // applicationDirPath has no trailing slash, so cutting at the last slash drops the program's
    // own folder: /opt/jt/bin gives /opt/jt/.
    return applicationFolder.left(applicationFolder.lastIndexOf(QLatin1Char('/'))) + QLatin1Char('/');
}

QString JTWordTemplates::wordUserFolder()
{
    return userDirectory() + QStringLiteral("AppData/Roaming/Microsoft/Word/");
}

QString JTWordTemplates::startupFolder(const QString& wordFolder)
{
    const QDir folder(wordFolder);
    QStringList subFolders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    if (subFolders.isEmpty())
        return QString();
    // Names compare with case, the last in order first.
    std::sort(subFolders.begin(), subFolders.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive) > 0; });
    // Because the sort is descending, the case variant that sorts last wins: Startup comes before
    // STARTUP, since t sorts after T.
    const auto startup = std::find_if(subFolders.cbegin(), subFolders.cend(), [](const QString& name) {
        return name.toUpper() == QLatin1String("STARTUP");
    });
    const QString chosen = startup != subFolders.cend() ? *startup : subFolders.first();
    // absolutePath makes the result absolute even for a relative wordFolder, and the trailing
    // slash lets install append file names directly.
    return folder.absolutePath() + QLatin1Char('/') + chosen + QLatin1Char('/');
}

QVector<bool> JTWordTemplates::install(const QString& source, const QString& destination)
{
    QVector<bool> results;
    if (destination.isEmpty()) {
        qCDebug(lcShell) << "No start-up folder of Word found; no template copied";
        return results;
    }
    for (const QString& name : templateNames()) {
        // QFile::copy refuses an existing destination, so a template already in place yields false
        // and is left untouched.
        const bool copied = QFile::copy(source + name, destination + name);
        qCDebug(lcShell) << "QFile::copy" << copied;
        results.append(copied);
    }
    return results;
}

void JTWordTemplates::copyWordTemplateFileToUserProfile()
{
    qCDebug(lcShell) << "Timer start" << QTime::currentTime();
    install(sourceFolder(QCoreApplication::applicationDirPath()), startupFolder(wordUserFolder()));
    qCDebug(lcShell) << "Timer stop" << QTime::currentTime();
}
