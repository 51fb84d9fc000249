#include "shell/jtequationwindow.h"

#include "foundation/jtglobals.h"
#include "foundation/jtsettingclamp.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "prefs/jtewidgetpreferencestree.h"
#include "shell/jtclickfocushandover.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtfilmstrip.h"
#include "shell/jtfirststartgeometry.h"
#include "shell/jthostfiles.h"
#include "shell/jtsettingssavewarning.h"
#include "shell/jtshelllog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <cstdlib>

JTEquationWindow::JTEquationWindow(QWidget* parent, Qt::WindowFlags flags)
    : JTMainWindow(parent, flags, true)
    , adjustSettings(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                     QStringLiteral("jteAdjust"))
{
    form.setupUi(this);
    setWindowTitle(QStringLiteral("JT Equation 5"));
    statusBar()->hide();
    GLOBAL_ReportedDPI = 96;
    GLOBAL_ReportedDPI = logicalDpiX();
    setFileDialogs(std::make_unique<JTFileDialogs>());
    connectFeatures();
}

void JTEquationWindow::connectFeatures()
{
    connect(&clipboardImport, &JTClipboardImport::emptyEquationNeeded, this, &JTEquationWindow::newGraphic);
    connect(&clipboardImport, &JTClipboardImport::unreadable, this, &QApplication::beep);
    connect(&copyCommands, &JTCopyCommands::pictureCopied, &fileCommands, &JTFileCommands::saveWhenAutomatic);
    connect(&pictureExport, &JTPictureExport::exporting, &fileCommands, &JTFileCommands::saveWhenAutomatic);
    connect(&hostLink, &JTHostLink::extractedFromWord, &targets, &JTTargetConnection::connectToWord);
    connect(&fileCommands, &JTFileCommands::documentLoaded, this, &JTEquationWindow::followLoadedDocument);
    connect(&fileCommands, &JTFileCommands::emptyEquationNeeded, this, &JTEquationWindow::newGraphic);
    connect(&fileCommands, &JTFileCommands::equationAdded, this, &JTEquationWindow::addToFilmStrip);
    connect(&fileCommands, &JTFileCommands::documentEmptied, this, [this] { filmStrip->clear(); });
    connect(&fileCommands, &JTFileCommands::filmStripNeeded, this, &JTEquationWindow::showFilmStrip);
    connect(&fileCommands, &JTFileCommands::filmStripNotNeeded, this, &JTEquationWindow::hideFilmStrip);
    connect(&fileCommands, &JTFileCommands::selectionChanged, this, &JTEquationWindow::updateFilmStrip);
    connect(&fileCommands, &JTFileCommands::currentFileChanged, this, &JTEquationWindow::showCurrentFile);
    connect(&fileCommands, &JTFileCommands::recentFilesChanged, this, &JTEquationWindow::showRecentFiles);
    connect(&targets, &JTTargetConnection::targetChanged, this, &JTEquationWindow::updateMainToolbar);
    connect(&targets, &JTTargetConnection::objectReturnRequested, this, &JTEquationWindow::returnObject);
    connect(&targets, &JTTargetConnection::titleChanged, this, &JTEquationWindow::setWindowTitle);
    connect(&targets, &JTTargetConnection::raiseRequested, this, &JTEquationWindow::raise);
    connect(&targets, &JTTargetConnection::lowerRequested, this, &JTEquationWindow::lower);
    connect(&targets, &JTTargetConnection::focusReleaseRequested, this, &JTEquationWindow::clearFocus);
    connect(&targets, &JTTargetConnection::filmStripNeeded, this, &JTEquationWindow::showFilmStrip);
    connect(&targets, &JTTargetConnection::saveRequested, this, &JTEquationWindow::ensureSaved);
}

void JTEquationWindow::setFileDialogs(std::unique_ptr<JTFileDialogs> dialogs)
{
    fileDialogs = std::move(dialogs);
    fileCommands.setFileDialogs(fileDialogs.get());
    pictureExport.setFileDialogs(fileDialogs.get());
    targets.setFileDialogs(fileDialogs.get());
}

JTEquationWindow::~JTEquationWindow()
{
    // A run that ended at start never showed its toolbars.
    if (!finishedAtStart)
        entryToolbars.saveAreas();
}

JTEquationCollection* JTEquationWindow::equationDocument() const
{
    return static_cast<JTEquationCollection*>(document);
}

void JTEquationWindow::create()
{
    JTMainWindow::create();
    // "WORD" and a refused "OLEUPDATE" end before the window is built.
    if (!document)
        return;
    // Outside the object modes the editor connects to the saved target by
    // running its command (no target, a file and unknown codes have none).
    if (session.oleMode == JTCommandLine::NoObject) {
        if (QAction* connectToSaved = actions.targetAction(session.defaultTarget))
            connectToSaved->trigger();
    }
    // An object's return tells the user what it could not hand the host;
    // the settings it could not save then go to the log alone.
    auto* settingsWarning = new JTSettingsSaveWarning(this);
    connect(&targets, &JTTargetConnection::objectModeEnding, settingsWarning, &JTSettingsSaveWarning::stopTelling);
    updateMainToolbar();
    equationDocument()->buttonBar.focusTextEdit();
}

void JTEquationWindow::createGraphics()
{
    document = new JTEquationCollection(this);
    interview.setDocument(equationDocument());
    fileCommands.setDocument(equationDocument());
    clipboardImport.setDocument(equationDocument());
    hostLink.setDocument(equationDocument());
}

void JTEquationWindow::createActions()
{
    createStandardActions();
    commands.createActions(this, actions);
    fileCommands.connectActions(actions);
    for (QAction* recent : recentFileActions) {
        connect(recent, &QAction::triggered, &fileCommands,
                [this, recent] { fileCommands.openRecentFile(recent->data().toString()); });
        recent->setEnabled(true);
    }
    connect(actions.rerunInterview, &QAction::triggered, this, &JTEquationWindow::rerunInterview);
    actions.rerunInterview->setEnabled(true);
    targets.connectCommands();
    connect(actions.convertOLE, &QAction::triggered, &hostLink, &JTHostLink::extractFromWordOLE);
}

void JTEquationWindow::createMenu()
{
    createStandardMenu(true, true);
    commands.createMenu(this, actions, menus);
    fileCommands.announceRecentFiles();
    evaluation.connectCommands(equationDocument(), commands.evaluate, commands.degreesRadians);
    copyCommands.connectCommands(equationDocument(), actions, commands);
    pictureExport.connectCommands(this, equationDocument(), actions);
    printing.connectCommand(this, equationDocument(), actions.filePrint);
}

void JTEquationWindow::createToolbar()
{
    mainToolbar = JTEquationCommands::createMainToolbar(this);
    createStandardToolbars();
    updateMainToolbar();
    entryToolbars.create(this, &equationDocument()->buttonBar, &equationDocument()->textBar);
    keepClicksInTextBox();
    keyboardPath.setHome(equationDocument()->textEdit());
    keyboardPath.addBar(&equationDocument()->buttonBar);
    keyboardPath.addBar(mainToolbar);
    keyboardPath.addBar(&equationDocument()->textBar);
}

void JTEquationWindow::keepClicksInTextBox()
{
    // The bars' buttons take no focus from a click, which Qt then offers to
    // the widgets around them up to the window: the bars hand it on to the
    // text box, as the entry toolbar does, so the window never takes it.
    QWidget* textBox = equationDocument()->textEdit();
    for (QToolBar* bar : { mainToolbar, filmStripToolbar, entryToolbars.buttonBarToolbar,
                           entryToolbars.textBarToolbar }) {
        bar->setFocusProxy(textBox);
        bar->setFocusPolicy(Qt::ClickFocus);
    }
    // So does a click on the menu bar, whose menus give the keys back to
    // where they were when they close, and so do the dialogs their commands
    // open.
    new JTClickFocusHandover(menuBar(), textBox);
}

void JTEquationWindow::updateMainToolbar()
{
    commands.fillMainToolbar(mainToolbar, session.oleMode, session.target, actions);
    equationDocument()->buttonBar.setupForConnection(session.target);
}

void JTEquationWindow::_createScrollArea()
{
    JTMainWindow::_createScrollArea();
    if (scrollArea)
        equationDocument()->buildScrollConnections();
}

void JTEquationWindow::toolsPreferences()
{
    const auto storedZoom = [] { return viewZoomSetting(JTSettingsPlaces::programSettings().value(QStringLiteral("BaseDoc/viewZoom"))); };
    const double zoom = storedZoom();
    JTEWidgetPreferencesTree::run(equationDocument(), this);
    equationDocument()->followViewZoom(zoom, storedZoom());
}

void JTEquationWindow::newGraphic()
{
    JTEquationCollection* equations = equationDocument();
    // An equation added to a document is a change; the first one of a new or
    // emptied document is not.
    if (!equations->graphics.isEmpty())
        equations->modified = true;
    auto equation = new JTEquationWidget(false, equations);
    equations->addGraphic(equation);
    equation->windowGeometry = geometry();
    equation->setGeometry(geometry());
    equations->repaint();
    addToFilmStrip(equation);
    if (equations->graphics.size() >= 2)
        showFilmStrip();
    else
        hideFilmStrip();
    filmStrip->update();
    fileCommands.saveWhenAutomatic();
}

void JTEquationWindow::deleteGraphic(JTGraphicBase* graphic)
{
    suspendFocusIn();
    fileCommands.deleteGraphic(graphic);
}

void JTEquationWindow::showCurrentFile(const QString& path, const QString& title)
{
    setWindowModified(false);
    setWindowFilePath(path);
    setWindowTitle(title);
}

void JTEquationWindow::followLoadedDocument(const QByteArray& windowGeometry)
{
    updateMainToolbar();
    // A document opened at start without a geometry of its own opens the
    // window as a first start does.
    if (isVisible())
        restoreGeometry(windowGeometry);
    else
        JTFirstStartGeometry::restoreOrFit(this, filmStripToolbar, windowGeometry);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
}

bool JTEquationWindow::openRelatedFile(const QString& fileName)
{
    if (fileCommands.openRelatedFile(fileName))
        return true;
    if (equationDocument()->graphics.isEmpty())
        newGraphic();
    return false;
}

void JTEquationWindow::_focusIn()
{
    // A host add-in may have left word of the document to attach to.
    checkForFileInstructions();
    if (session.oleMode == JTCommandLine::NoObject) {
        qCDebug(lcShell) << "_focusIn()";
        clipboardImport.importClipboard();
        update();
    }
    emit clearClipboard();
}

bool JTEquationWindow::checkForFileInstructions()
{
    const QString hostPath = hostLink.takeFileInstruction(session.oleMode == JTCommandLine::NoObject);
    return !hostPath.isEmpty() && fileCommands.openRelatedFile(hostPath);
}

void JTEquationWindow::openOLEFile()
{
    const QString path = JTHostFiles::objectPath(oleName);
    if (session.oleMode == JTCommandLine::ObjectUpdate)
        updateObject(path);
    else if (fileCommands.openObject(path))
        show();
    else
        JTFirstStartGeometry::restoreOrFit(this, filmStripToolbar,
                                           JTSettingsPlaces::programSettings().value(QStringLiteral("mainWindowGeometry")).toByteArray());
}

void JTEquationWindow::updateObject(const QString& path)
{
    // The host runs the update in the background and waits for it to end:
    // nobody would answer a window or a message box. An object that is
    // missing or cannot be read leaves no picture and ends with a failure
    // status; the reason goes to standard error.
    finishedAtStart = true;
    exitStatusAtStart = EXIT_FAILURE;
    if (!fileCommands.loadFile(path))
        return;
    const QString picture = JTHostFiles::picturePath(oleName);
    QString problem;
    if (!pictureExport.writeBitmap(picture, &problem)) {
        JTCommandLine::reportUpdateFailure(tr("The picture %1 cannot be written: %2.").arg(picture, problem));
        return;
    }
    exitStatusAtStart = EXIT_SUCCESS;
}

void JTEquationWindow::returnObject()
{
    storePlace();
    const bool saved = fileCommands.saveWhenAutomatic();
    const bool pictured = hostLink.writeReturnPicture(saved);
    // The host has its answer before a message about the picture or its
    // lowering waits for the user.
    const QString statusProblem = targets.reportObjectEnd(saved && pictured);
    if (saved && pictured && !statusProblem.isEmpty())
        hostLink.noteNotReturned(tr("the status file %1 could not be written:\n%2")
                                     .arg(QDir::toNativeSeparators(JTHostFiles::statusPath()), statusProblem),
                                 saved);
    hostLink.tellReturnProblem();
    QCoreApplication::exit(0);
}
