// The file commands' documents of host programs: the embedded object's
// document, and a host document's companion document with the convert files
// that the host add-ins leave beside it.

#include "shell/jtfilecommands.h"

#include "shell/jtequationcollection.h"
#include "shell/jthostfiles.h"
#include "shell/jtsessionstate.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// The mode in which a merge of convert files runs: the file commands treat
// the document as an object's, so it gets no recent-file entry.
constexpr int ConvertMerging = 3;
constexpr int LastConvertFile = 9999;

} // namespace

bool JTFileCommands::openObject(const QString& path)
{
    const bool edited = QFileInfo::exists(path) && session.oleMode == JTCommandLine::ObjectEdit;
    if (edited) {
        loadFile(path);
    } else {
        fileNew();
        setCurrentFile(path);
        fileSave();
    }
    autoSave = true;
    return edited;
}

void JTFileCommands::refuse(const QString& hostPath, const QString& companion)
{
    const QString text = hostPath.isEmpty()
        ? tr("Unable to connect.  Please ensure that the application you wish to connect to is running and the "
             "desired file is open.")
        : tr("Unable to connect to %1.  The file was not found.").arg(companion);
    QMessageBox::information(dialogParent, tr("Unable to Connect"), text, QMessageBox::Ok);
}

bool JTFileCommands::openRelatedFile(QString fileName)
{
    fileName.remove(QLatin1Char('\n'));
    session.relatedPath = fileName;
    const QString companion = JTHostFiles::companionPath(fileName);
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) {
        refuse(fileName, companion);
        return false;
    }
    fileClose();
    setCurrentFile(QString());
    if (QFileInfo::exists(companion)) {
        if (!loadFile(companion) || mergeConvertFiles(fileName) == Merge::SaveFailed)
            return false;
    } else {
        fileNewEmpty();
        const Merge merged = mergeConvertFiles(fileName);
        if (merged == Merge::SaveFailed)
            return false;
        if (merged == Merge::NoConvertFiles)
            fileNew();
        setCurrentFile(companion);
        if (!fileSave())
            return false;
    }
    emit selectionChanged();
    return true;
}

JTFileCommands::Merge JTFileCommands::mergeConvertFiles(const QString& hostPath)
{
    if (!QFileInfo::exists(JTHostFiles::convertFilePath(hostPath, 0)))
        return Merge::NoConvertFiles;
    const int keptMode = session.oleMode;
    session.oleMode = ConvertMerging;
    QStringList merged;
    for (int number = 0; number <= LastConvertFile; ++number) {
        const QString name = JTHostFiles::convertFilePath(hostPath, number);
        QFile convertFile(name);
        if (!convertFile.open(QIODevice::ReadOnly))
            break;
        convertFile.close();
        mergeFile(name, false);
        merged << name;
    }
    postLoadFileHelper(windowPlace().savedGeometry);
    document->repaint();
    const bool saved = saveFile(JTHostFiles::companionPath(hostPath));
    // Dropped only once their equations are safe in the companion document.
    if (saved) {
        for (const QString& name : qAsConst(merged))
            QFile::remove(name);
    }
    session.oleMode = keptMode;
    return saved ? Merge::Merged : Merge::SaveFailed;
}
