#include "shell/jtfilecommands.h"

#include "foundation/jtexchangefile.h"
#include "foundation/jtsettingclamp.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "foundation/jtwholefile.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtproduct.h"
#include "shell/jtsessionstate.h"
#include "shell/jtstandardactions.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace {

const char* const recentFilesKey = "recentFileList";
// A merged equation keeps the window's geometry, this much taller.
constexpr int MergedHeightIncrease = 75;

QString documentFilter()
{
    return JTProduct::name() + QStringLiteral(" (*.jte)");
}

QString untitledName()
{
    return JTProduct::name() + QStringLiteral(".jte");
}

// The wait cursor for the life of the object.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The view zoom that the text box, and so each equation's HTML, holds its
// point sizes at.
double currentViewZoom()
{
    return viewZoomSetting(JTSettingsPlaces::programSettings().value(QStringLiteral("BaseDoc/viewZoom")));
}

// Writes the document so that the old file stays whole until the new one is
// complete; answers why it failed, or nothing. A document in the temporary
// folder, which host programs share (an embedded object's), is never
// written through a link there.
QString writeDocumentFile(const QString& path, const JTEDocumentContents& contents)
{
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (!JTEDocumentFile::write(written, contents))
        return written.errorString();
    QString failure;
    if (JTExchangeFile::isInTempFolder(path))
        JTExchangeFile::replace(path, written.data(), &failure);
    else
        JTWholeFile::replace(path, written.data(), &failure);
    return failure;
}

} // namespace

JTFileCommands::JTFileCommands(JTSessionState& session, QSettings& adjustSettings, QWidget* dialogParent,
                               WindowPlaceReader windowPlace)
    : session(session)
    , adjustSettings(adjustSettings)
    , dialogParent(dialogParent)
    , windowPlace(std::move(windowPlace))
{
}

void JTFileCommands::connectActions(const JTStandardActions& a)
{
    connect(a.fileNew, &QAction::triggered, this, &JTFileCommands::fileNew);
    connect(a.fileOpen, &QAction::triggered, this, &JTFileCommands::fileOpen);
    connect(a.fileMerge, &QAction::triggered, this, &JTFileCommands::fileMerge);
    connect(a.fileClose, &QAction::triggered, this, &JTFileCommands::fileClose);
    connect(a.fileSave, &QAction::triggered, this, &JTFileCommands::fileSave);
    connect(a.saveAsDocument, &QAction::triggered, this, &JTFileCommands::fileSaveAs);
    for (QAction* command : { a.fileNew, a.fileOpen, a.fileMerge, a.fileClose, a.fileSave, a.saveAsDocument })
        command->setEnabled(true);
}

bool JTFileCommands::ensureSaved()
{
    if (document->isModified()) {
        // Asked over the dialog that closes the window (Reset in the
        // preferences), which then stays in front of the window.
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : dialogParent;
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            parent, JTProduct::name(), tr("The file has been modified.\nDo you want to save your changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes)
            return fileSave();
    }
    return saveWhenAutomatic();
}

bool JTFileCommands::saveWhenAutomatic()
{
    return !autoSave || fileSave();
}

bool JTFileCommands::fileSave()
{
    return currentFile_.isEmpty() ? fileSaveAs() : saveFile(currentFile_);
}

bool JTFileCommands::fileSaveAs()
{
    const QString name = dialogs->fileToSave(dialogParent, tr("Save File"), JTFileDialogs::lastDirectory(),
                                             documentFilter(), QStringLiteral("jte"));
    if (name.isEmpty())
        return false;
    JTFileDialogs::rememberFolder(name);
    return saveFile(name);
}

bool JTFileCommands::saveFile(const QString& path)
{
    JTEDocumentContents contents;
    contents.target = session.target;
    contents.relatedPath = session.relatedPath;
    for (JTGraphicBase* graphic : qAsConst(document->graphics))
        contents.equations.push_back(static_cast<JTEquationWidget*>(graphic)->record());
    contents.selectedIndex = document->selectedIndex;
    const JTWindowPlace place = windowPlace();
    contents.geometry = place.savedGeometry;
    contents.state = place.savedState;
    contents.viewZoom = currentViewZoom();

    QString failure;
    {
        WaitCursor wait;
        failure = writeDocumentFile(path, contents);
    }
    if (!failure.isEmpty()) {
        JTFileDialogs::reportWriteFailure(dialogParent, path, failure);
        return false;
    }
    setCurrentFile(path);
    return true;
}

void JTFileCommands::setCurrentFile(const QString& fileName)
{
    // Known by its full path, so that a later run finds a recent entry from
    // any folder.
    const QString name = fileName.isEmpty() ? fileName : QFileInfo(fileName).absoluteFilePath();
    currentFile_ = name;
    document->modified = false;
    for (JTGraphicBase* graphic : qAsConst(document->graphics))
        graphic->setModified(false);

    const bool objectMode = session.oleMode != JTCommandLine::NoObject;
    QSettings settings = JTSettingsPlaces::programSettings();
    QStringList files = settings.value(recentFilesKey).toStringList();
    files.removeAll(name);
    if (!objectMode && !name.isEmpty())
        files.prepend(name);
    while (files.size() > JTProduct::MaxRecentFiles)
        files.removeLast();
    settings.setValue(recentFilesKey, files);
    JTSettingsFormat::save(settings);

    const QString application = QCoreApplication::applicationName();
    if (objectMode) {
        emit currentFileChanged(name, application + tr(" - Inserted Object"));
    } else {
        announceRecentFiles();
        emit currentFileChanged(name, application + QStringLiteral(" - ") + (name.isEmpty() ? untitledName() : name));
    }
}

void JTFileCommands::announceRecentFiles()
{
    emit recentFilesChanged(JTSettingsPlaces::programSettings().value(recentFilesKey).toStringList());
}

bool JTFileCommands::closeDocument()
{
    if (!ensureSaved())
        return false;
    emptyDocument();
    return true;
}

void JTFileCommands::emptyDocument()
{
    document->deleteAll();
    emit documentEmptied();
    document->modified = false;
    document->update();
    autoSave = false;
}

void JTFileCommands::fileClose()
{
    // The name and the title stay; the text box gets an empty equation, so
    // that what is typed next is kept in the document.
    if (closeDocument())
        emit emptyEquationNeeded();
}

void JTFileCommands::fileNew()
{
    if (!closeDocument())
        return;
    emit emptyEquationNeeded();
    setCurrentFile(QString());
    autoSave = false;
    const int mode = session.oleMode;
    if (mode == JTCommandLine::ObjectNew || mode == JTCommandLine::ObjectEdit) {
        readHostFont();
        document->setInitialFont(hostFontName, hostFontSize);
    }
}

void JTFileCommands::fileNewEmpty()
{
    if (!closeDocument())
        return;
    setCurrentFile(QString());
    autoSave = false;
}

QString JTFileCommands::askFileToOpen()
{
    return dialogs->openFileName(dialogParent, tr("Open File"), JTFileDialogs::lastDirectory(), documentFilter());
}

void JTFileCommands::fileOpen()
{
    if (!ensureSaved())
        return;
    const QString name = askFileToOpen();
    if (name.isEmpty())
        return;
    if (openDocument(name))
        autoSave = false;
    JTFileDialogs::rememberFolder(name);
}

void JTFileCommands::openRecentFile(const QString& path)
{
    if (ensureSaved() && openDocument(path))
        autoSave = false;
}

bool JTFileCommands::loadFile(const QString& path)
{
    return ensureSaved() && openDocument(path);
}

void JTFileCommands::fileMerge()
{
    const QString name = askFileToOpen();
    if (name.isEmpty())
        return;
    mergeFile(name, true);
    JTFileDialogs::rememberFolder(name);
    autoSave = false;
}

void JTFileCommands::mergeFile(const QString& path, bool report)
{
    JTEDocumentContents contents;
    int merged = 0;
    if (readDocument(path, contents)) {
        session.target = JTConnectTarget(contents.target);
        session.relatedPath = contents.relatedPath;
        QRect geometry = windowPlace().geometry;
        geometry.setHeight(geometry.height() + MergedHeightIncrease);
        addEquations(contents, geometry);
        merged = int(contents.equations.size());
    }
    if (merged > 0)
        postLoadFileHelper(contents.geometry);
    // Not saved here: after Close the document still carries the name of
    // the closed file, which must not be written over.
    if (document->graphics.isEmpty())
        emit emptyEquationNeeded();
    document->update();
    if (report) {
        QMessageBox::information(nullptr, tr("Merge File"),
                                 tr("%1 graphics merged from %2").arg(merged).arg(QDir::toNativeSeparators(path)));
    }
}

bool JTFileCommands::readDocument(const QString& path, JTEDocumentContents& contents)
{
    // Never waits on a FIFO; a document in the temporary folder, which host
    // programs share, is never read through a link there, and in the object
    // modes only when it is the user's own. Otherwise any file the user can
    // read is read.
    QFile file;
    QString problem;
    const bool shared = JTExchangeFile::isInTempFolder(path);
    const bool objectMode = session.oleMode != JTCommandLine::NoObject;
    const auto links = shared ? JTExchangeFile::Links::Refuse : JTExchangeFile::Links::Follow;
    const auto owner = shared && objectMode ? JTExchangeFile::Owner::User : JTExchangeFile::Owner::Anyone;
    if (!JTExchangeFile::openForReading(file, path, links, owner, &problem)) {
        problem = tr("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(path), problem);
    } else {
        if (session.oleMode == JTCommandLine::ObjectEdit) {
            readHostFont();
            adjustSettings.setValue(QStringLiteral("Control/Running"), 1);
            JTSettingsFormat::save(adjustSettings);
        }
        JTEOptions defaults;
        defaults.readSettings(JTEOptions::defaultsGroup());
        WaitCursor wait;
        const QString name = QDir::toNativeSeparators(path);
        switch (JTEDocumentFile::read(file, defaults, currentViewZoom(), contents)) {
        case JTEDocumentFile::ReadResult::Read:
            return true;
        case JTEDocumentFile::ReadResult::NewerVersion:
            problem = tr("%1 was written by a newer version of %2 and cannot be read.").arg(name, JTProduct::name());
            break;
        case JTEDocumentFile::ReadResult::NotADocument:
            problem = tr("%1 is not a %2 document.").arg(name, JTProduct::name());
            break;
        case JTEDocumentFile::ReadResult::Damaged:
            problem = tr("%1 is damaged and cannot be read.").arg(name);
            break;
        }
    }
    // The update of an object runs without a window, started by the host in
    // the background: nobody would answer the box, and the host learns the
    // failure from the exit status and standard error.
    if (session.oleMode == JTCommandLine::ObjectUpdate)
        JTCommandLine::reportUpdateFailure(problem);
    else
        QMessageBox::warning(dialogParent, JTProduct::name(), problem);
    return false;
}

bool JTFileCommands::openDocument(const QString& path)
{
    JTEDocumentContents contents;
    if (!readDocument(path, contents)) {
        if (document->graphics.isEmpty())
            emit emptyEquationNeeded();
        return false;
    }
    emptyDocument();
    session.target = JTConnectTarget(contents.target);
    session.relatedPath = contents.relatedPath;
    addEquations(contents, windowPlace().geometry);
    if (contents.selectedIndex >= 0)
        document->select(contents.selectedIndex);
    setCurrentFile(path);
    postLoadFileHelper(contents.geometry);
    return true;
}

void JTFileCommands::addEquations(const JTEDocumentContents& contents, const QRect& geometry)
{
    for (const JTEDocumentEquation& stored : contents.equations) {
        auto equation = new JTEquationWidget(false, document);
        equation->setRecord(stored);
        document->addGraphic(equation);
        emit equationAdded(equation);
        equation->windowGeometry = geometry;
        equation->setGeometry(geometry);
    }
}

void JTFileCommands::postLoadFileHelper(const QByteArray& geometry)
{
    const QRect current = windowPlace().geometry;
    for (JTGraphicBase* graphic : qAsConst(document->graphics)) {
        graphic->windowGeometry = current;
        graphic->setGeometry(current);
    }
    keepAnEquationToEdit();
    showFilmStripAsWanted();
    emit selectionChanged();
    autoSave = session.target != CONNECT_NONE;
    emit documentLoaded(geometry);
}

void JTFileCommands::deleteGraphic(JTGraphicBase* graphic)
{
    document->deleteWidget(graphic);
    document->modified = true;
    keepAnEquationToEdit();
    showFilmStripAsWanted();
    emit selectionChanged();
    saveWhenAutomatic();
}

// Deleting the selected first equation leaves none selected, and deleting
// the last one none at all; typing would then be lost.
void JTFileCommands::keepAnEquationToEdit()
{
    if (document->graphics.isEmpty())
        emit emptyEquationNeeded();
    if (!document->selected())
        document->select(0);
}

void JTFileCommands::showFilmStripAsWanted()
{
    if (session.target != CONNECT_NONE || document->graphics.size() > 1)
        emit filmStripNeeded();
    else
        emit filmStripNotNeeded();
}

void JTFileCommands::readHostFont()
{
    QSettings& adjust = adjustSettings;
    adjust.beginGroup(QStringLiteral("Font"));
    hostFontName = adjust.value(QStringLiteral("Name"), QStringLiteral("Times New Roman")).toString();
    bool ok = false;
    const double size = adjust.value(QStringLiteral("Size"), QStringLiteral("12")).toDouble(&ok);
    hostFontSize = ok && size > 0 && size <= MaxFontSize ? size : 12;
    adjust.endGroup();
}
