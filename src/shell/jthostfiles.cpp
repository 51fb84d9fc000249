/*
 * Builds the paths of the files through which host programs and the editor exchange work and
 * writes or removes the status file. Most paths lie in the temporary folder; the companion and
 * convert paths are built from the host document's own path. The status helpers go through the
 * exchange-file functions and log each failure with its reason.
 */
#include "shell/jthostfiles.h"

#include "foundation/jtexchangefile.h"
#include "foundation/jtfolders.h"

#include <QDebug>
#include <QFileInfo>

namespace {

const char* const documentSuffix = "jte";

} // namespace

QString JTHostFiles::objectPath(const QString& oleName)
{
    return tempDirectory() + oleName + QStringLiteral(".temp");
}

QString JTHostFiles::picturePath(const QString& oleName)
{
    return tempDirectory() + QLatin1Char('\\') + oleName + QStringLiteral(".bmp");
}

QString JTHostFiles::statusPath()
{
    return tempDirectory() + QLatin1String(documentSuffix) + QStringLiteral("olestatus.txt");
}

QString JTHostFiles::instructionPath()
{
    return tempDirectory() + QStringLiteral("jte2011.dat");
}

QString JTHostFiles::companionPath(const QString& hostPath)
{
    // The suffix comparison is case-sensitive: "notes.docx" gives "notes.docx.jte", "notes.jte"
    // stays as it is.
    if (QFileInfo(hostPath).suffix() == QLatin1String(documentSuffix))
        return hostPath;
    return hostPath + QLatin1Char('.') + QLatin1String(documentSuffix);
}

QString JTHostFiles::convertFilePath(const QString& hostPath, int number)
{
    // No dot is put between the host path and the suffix, and the number is padded to at least
    // four digits: host "x.doc" with number 7 gives "x.docjte0007.temp".
    return hostPath + QLatin1String(documentSuffix) + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'))
        + QStringLiteral(".temp");
}

QString JTHostFiles::extractPath()
{
    return tempDirectory() + QLatin1String(documentSuffix) + QStringLiteral("Extract.ini");
}

QString JTHostFiles::extractFinishedPath()
{
    return tempDirectory() + QLatin1String(documentSuffix) + QStringLiteral("ExtractFinished.ini");
}

QString JTHostFiles::writeOLEStatus(bool updated)
{
    QString problem;
    if (JTExchangeFile::replace(statusPath(), updated ? "UP" : "NO", &problem))
        return QString();
    qWarning() << "status file not written:" << statusPath() << problem;
    return problem;
}

void JTHostFiles::removeOLEStatus()
{
    QString problem;
    if (!JTExchangeFile::removeRegular(statusPath(), &problem))
        qWarning() << "previous status file not removed:" << statusPath() << problem;
}
