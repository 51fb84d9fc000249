#include "shell/jthostlink.h"

#include "foundation/jtexchangefile.h"
#include "foundation/jtfolders.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtequationwindow.h"
#include "shell/jtfilmstrip.h"
#include "shell/jtfirststartgeometry.h"
#include "shell/jtofficelink.h"
#include "shell/jtpicturecrop.h"
#include "shell/jtscriptrunner.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QSettings>

#include <cstdlib>
#include <memory>

namespace {

const char* const documentSuffix = "jte";
constexpr int ConvertMerging = 3;
constexpr int LastConvertFile = 9999;
// Dots per inch of the picture that the return hands to the host.
constexpr int ReturnResolution = 720;

// The picture on white: BMP keeps no transparency, and the transparent rows
// that pad the baseline would otherwise turn black.
QImage onWhite(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

// The first line of the instruction file, when the file is a regular file
// (not a link, not a FIFO) of the user's own; empty otherwise. The file is
// opened without following a link and without blocking, and checked on the
// open descriptor before it is read.
QByteArray readInstructionLine(const QString& path)
{
    QFile file;
    QString problem;
    if (!JTExchangeFile::openForReading(file, path, JTExchangeFile::Links::Refuse, JTExchangeFile::Owner::User,
                                        &problem, QIODevice::Text)) {
        const QFileInfo place(path);
        if (place.exists() || place.isSymLink())
            qWarning() << "instruction file refused:" << path << problem;
        return QByteArray();
    }
    QByteArray line = file.readLine();
    const int zero = line.indexOf('\0');
    if (zero >= 0)
        line.truncate(zero);
    return line;
}

} // namespace

JTHostLink::JTHostLink(JTEquationWindow* window)
    : window(window)
{
}

QString JTHostLink::objectPath(const QString& oleName)
{
    return tempDirectory() + oleName + QStringLiteral(".temp");
}

QString JTHostLink::picturePath(const QString& oleName)
{
    return tempDirectory() + QLatin1Char('\\') + oleName + QStringLiteral(".bmp");
}

QString JTHostLink::statusPath()
{
    return tempDirectory() + QLatin1String(documentSuffix) + QStringLiteral("olestatus.txt");
}

QString JTHostLink::instructionPath()
{
    return tempDirectory() + QStringLiteral("jte2011.dat");
}

QString JTHostLink::companionPath(const QString& hostPath)
{
    if (QFileInfo(hostPath).suffix() == QLatin1String(documentSuffix))
        return hostPath;
    return hostPath + QLatin1Char('.') + QLatin1String(documentSuffix);
}

QString JTHostLink::convertFilePath(const QString& hostPath, int number)
{
    return hostPath + QLatin1String(documentSuffix) + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'))
        + QStringLiteral(".temp");
}

void JTHostLink::writeOLEStatus(bool updated)
{
    QString problem;
    if (!JTExchangeFile::replace(statusPath(), updated ? "UP" : "NO", &problem))
        qWarning() << "status file not written:" << statusPath() << problem;
}

void JTHostLink::openOLEFile()
{
    JTFileCommands& files = window->fileCommands;
    const QString path = objectPath(window->oleName);
    if (window->oleMode == JTCommandLine::ObjectUpdate) {
        updateObject(path);
        return;
    }
    if (QFileInfo::exists(path) && window->oleMode == JTCommandLine::ObjectEdit) {
        files.loadFile(path);
        window->show();
    } else {
        files.fileNew();
        files.setCurrentFile(path);
        files.fileSave();
        JTFirstStartGeometry::restoreOrFit(window,
                                           QSettings().value(QStringLiteral("mainWindowGeometry")).toByteArray());
    }
    files.autoSave = true;
}

void JTHostLink::updateObject(const QString& path)
{
    // The host runs the update in the background and waits for it to end:
    // nobody would answer a window or a message box. An object that is
    // missing or cannot be read leaves no picture and ends with a failure
    // status; the reason goes to standard error.
    window->finishedAtStart = true;
    window->exitStatusAtStart = EXIT_FAILURE;
    if (!window->fileCommands.loadFile(path))
        return;
    const QString picture = picturePath(window->oleName);
    QString problem;
    if (!window->pictureExport.writeBitmap(picture, &problem)) {
        JTCommandLine::reportUpdateFailure(tr("The picture %1 cannot be written: %2.").arg(picture, problem));
        return;
    }
    window->exitStatusAtStart = EXIT_SUCCESS;
}

bool JTHostLink::writeReturnPicture()
{
    JTEquationCollection* document = window->equationDocument();
    JTEquationWidget* equation = document->selectedEquation();
    if (!equation)
        return false;
    // True size, and the baseline marker from which the lowering is measured.
    equation->unzoomedOnce = true;
    equation->bottomMarkOnce = true;
    const std::unique_ptr<QImage> picture(document->getSelectedQImage(ReturnResolution, true, true, false));
    if (!picture || picture->isNull())
        return false;
    const int lowering = loweringPoints(*picture, ReturnResolution).first;
    QString problem;
    if (!JTExchangeFile::replacePicture(picturePath(window->oleName), onWhite(*picture), "bmp", &problem)) {
        qWarning() << "object picture not written:" << picturePath(window->oleName) << problem;
        return false;
    }
    window->adjustSettings.setValue(QStringLiteral("Lowering/Amount"), lowering);
    return true;
}

bool JTHostLink::checkForFileInstructions()
{
    const QString path = instructionPath();
    const QByteArray line = readInstructionLine(path);
    // Removes a link itself, never what it points to.
    QFile::remove(path);
    QString hostPath = QString::fromUtf8(line);
    hostPath.remove(QLatin1Char('\n'));
    // An instruction cannot replace the document of an embedded object.
    if (hostPath.isEmpty() || window->oleMode != JTCommandLine::NoObject)
        return false;
    if (!QDir::isAbsolutePath(hostPath)) {
        qWarning() << "instruction file names a relative path:" << hostPath;
        return false;
    }
    return openRelatedFile(hostPath);
}

void JTHostLink::refuse(const QString& hostPath, const QString& companion)
{
    const QString text = hostPath.isEmpty()
        ? tr("Unable to connect.  Please ensure that the application you wish to connect to is running and the "
             "desired file is open.")
        : tr("Unable to connect to %1.  The file was not found.").arg(companion);
    QMessageBox::information(window, tr("Unable to Connect"), text, QMessageBox::Ok);
}

bool JTHostLink::openRelatedFile(QString fileName)
{
    JTFileCommands& files = window->fileCommands;
    fileName.remove(QLatin1Char('\n'));
    window->relatedPath = fileName;
    const QString companion = companionPath(fileName);
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) {
        refuse(fileName, companion);
        return false;
    }
    files.fileClose();
    files.setCurrentFile(QString());
    if (QFileInfo::exists(companion)) {
        if (!files.loadFile(companion) || mergeConvertFiles(fileName) == Merge::SaveFailed)
            return false;
    } else {
        files.fileNewEmpty();
        const Merge merged = mergeConvertFiles(fileName);
        if (merged == Merge::SaveFailed)
            return false;
        if (merged == Merge::NoConvertFiles)
            files.fileNew();
        files.setCurrentFile(companion);
        if (!files.fileSave())
            return false;
    }
    window->updateFilmStrip();
    return true;
}

void JTHostLink::extractFromWordOLE()
{
    QProgressDialog progress(tr("Extracting graphics from Word"), QString(), 0, 2, window);
    progress.setWindowModality(Qt::WindowModal);
    progress.show();
    extractFromWord();
    const QString folder = tempDirectory();
    const QString finished = folder + QLatin1String(documentSuffix) + QStringLiteral("ExtractFinished.ini");
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(finished) && waited.elapsed() < JTScriptRunner::timeLimitMs)
        QThread::msleep(100);
    QFile::remove(objectPath(window->oleName));
    QFile::remove(folder + QLatin1String(documentSuffix) + QStringLiteral("Extract.ini"));
    QFile::remove(finished);
    window->targets.connectToWord();
}

bool JTHostLink::mergeOLEConvertFiles(const QString& fileName)
{
    return mergeConvertFiles(fileName) != Merge::NoConvertFiles;
}

JTHostLink::Merge JTHostLink::mergeConvertFiles(const QString& hostPath)
{
    if (!QFileInfo::exists(convertFilePath(hostPath, 0)))
        return Merge::NoConvertFiles;
    // The file commands treat the document as an object while it is merged:
    // no recent-file entry.
    const int keptMode = window->oleMode;
    window->oleMode = ConvertMerging;
    JTFileCommands& files = window->fileCommands;
    QStringList merged;
    for (int number = 0; number <= LastConvertFile; ++number) {
        const QString name = convertFilePath(hostPath, number);
        QFile convertFile(name);
        if (!convertFile.open(QIODevice::ReadOnly))
            break;
        convertFile.close();
        files.mergeFile(name, false);
        merged << name;
    }
    files.postLoadFileHelper(window->saveGeometry());
    window->equationDocument()->repaint();
    const bool saved = files.saveFile(companionPath(hostPath));
    // Dropped only once their equations are safe in the companion document.
    if (saved) {
        for (const QString& name : qAsConst(merged))
            QFile::remove(name);
    }
    window->oleMode = keptMode;
    return saved ? Merge::Merged : Merge::SaveFailed;
}
