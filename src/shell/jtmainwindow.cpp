/*
 * Builds and runs the main window. create reads the command line and stops early when the template
 * install or a refused object update has ended the run; otherwise it calls the subclass hooks,
 * wires the signals, places the document in the scroll area and acts on the parameters. Commands
 * are made once by createStandardActions and then placed into menus that differ between a normal
 * run and an embedded-object run, as chosen by session.oleMode. The film strip toolbar mirrors the
 * document's graphics and its selection, and each selection change carries the graphic's stored
 * window size. Closing either hands an embedded object back or saves the geometry and window state
 * that the next start without parameters restores.
 */
#include "shell/jtmainwindow.h"
#include "shell/jtshelllog.h"

#include "foundation/jtfolders.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "resources/jtresources.h"
#include "shell/jtactionfactory.h"
#include "shell/jtfilmstrip.h"
#include "shell/jtfirststartgeometry.h"
#include "shell/jtgraphicbase.h"
#include "shell/jtgraphiccollection.h"
#include "shell/jtgraphicthumbnails.h"
#include "shell/jtscrollarea.h"
#include "shell/jtstartup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>

// Only stores the scroll-area choice. Building waits for create, because the pure virtual hooks it
// calls cannot reach the subclass from inside this constructor.
JTMainWindow::JTMainWindow(QWidget* parent, Qt::WindowFlags flags, bool useScrollArea)
    : QMainWindow(parent, flags)
    , useScrollArea(useScrollArea)
{
}

JTMainWindow::~JTMainWindow()
{
    // The strip is cleared while the graphics it was given still exist, ahead of deleting the
    // document that owns them.
    if (filmStrip)
        filmStrip->clear();
    delete document;
    // Nulled so that later checks of document, such as those in resizeEvent and keyPressEvent, see
    // no document.
    document = nullptr;
}

bool JTMainWindow::fileExists(const QString& path)
{
    return QFile::exists(JTHelpCommands::expandAppFolder(path));
}

void JTMainWindow::create()
{
    // Strong focus lets the window receive key presses itself, which keyPressEvent passes on to
    // the selected graphic.
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    applyApplicationIdentity();
    // Registered before createActions, whose actions load their pictures by name.
    jtInitResources();
    // Every picture is compiled in at its size and at twice it ("@2x"): the
    // icons take the one that fits the screen's pixel ratio.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Must come before the early-exit checks below: it fills commandLine and sets finishedAtStart
    // for a refused object update.
    readCommandLine();
    // "WORD" installs the Word templates; the program then ends without
    // building or showing the window.
    if (commandLine.wordTemplatesRequested) {
        wordTemplates.copyWordTemplateFileToUserProfile();
        finishedAtStart = true;
        return;
    }
    // A refused "OLEUPDATE" has ended too.
    if (finishedAtStart)
        return;
    // createConnections and _createScrollArea dereference document and filmStrip, so these hooks
    // must have made both by then.
    createGraphics();
    createActions();
    createShortCuts();
    createMenu();
    createToolbar();
    createConnections();
    updateChecker.check(false);
    _createScrollArea();
    // Runs last: it opens the named document or object, or restores the stored geometry, all of
    // which need the toolbars and central widget in place.
    _processParameters();
}

void JTMainWindow::showAtStart()
{
    show();
    // Clearing many leftovers takes the disk seconds: never before the
    // window is on the screen.
    QTimer::singleShot(0, this, [this] {
        // Kept in leftoverClearing so the clearing lives as long as the window does.
        leftoverClearing = std::make_unique<JTSettingsPlaces::LeftoverClearing>(JTSettingsFormat::format());
    });
    // Called straight away; the zero-delay timer above fires only once control reaches an event
    // loop.
    runInterview();
}

QStringList JTMainWindow::commandLineArguments() const
{
    // Virtual so a subclass can supply arguments other than the process's own.
    return QCoreApplication::arguments();
}

void JTMainWindow::readCommandLine()
{
    commandLine = JTCommandLine::read(commandLineArguments());
    session.oleMode = commandLine.oleMode;
    oleName = commandLine.oleName;
    // A refused object update ends the run with a failure status and no window. A refused name in
    // the other modes only warns, and the editor goes on without the object.
    if (commandLine.objectNameRefused && commandLine.refusedMode == JTCommandLine::ObjectUpdate) {
        JTCommandLine::reportUpdateFailure(
            commandLine.refusedName.isEmpty()
                ? tr("no object name was given.")
                : tr("the object name \"%1\" is not a plain file name.").arg(commandLine.refusedName));
        // create checks finishedAtStart as soon as this returns, so nothing further is built.
        finishedAtStart = true;
        exitStatusAtStart = EXIT_FAILURE;
    } else if (commandLine.objectNameRefused) {
        QMessageBox::warning(this, QCoreApplication::applicationName(),
                             tr("The embedded object cannot be opened: its name \"%1\" is not a plain file name. "
                                "The editor starts without it.")
                                 .arg(commandLine.refusedName));
    }
}

void JTMainWindow::_processParameters()
{
    QSettings settings = JTSettingsPlaces::programSettings();
    // With parameters, the stored geometry is not restored: the run serves only the named document
    // or object.
    if (commandLine.hasParameters()) {
        if (session.oleMode == JTCommandLine::NoObject) {
            // Without an object, a stale temporary file of the same object name is removed first.
            // An empty document path opens nothing.
            removeStrayObjectFile();
            if (!commandLine.documentPath.isEmpty())
                openRelatedFile(commandLine.documentPath);
        } else {
            openOLEFile();
        }
        // Repaints in both branches, so document must already exist.
        document->repaint();
        return;
    }
    // restoreGeometry returns false for a missing or unreadable value, which sends the start to
    // the first-start sizing below.
    const bool restored = restoreGeometry(settings.value(QStringLiteral("mainWindowGeometry")).toByteArray());
    // The default of 0 gives no state flags, so a window with nothing stored opens as a normal
    // window.
    setWindowState(restorableState(settings.value(QStringLiteral("mainWindowState2"), 0).toInt()));
    // A start without parameters always begins with one new graphic.
    newGraphic();
    // Sized once the first graphic has set the toolbars up.
    if (!restored)
        JTFirstStartGeometry::fit(this, filmStripToolbar, screen()->availableGeometry());
}

// A document started from a host may find the temporary file of an earlier
// embedded object of the same name; it is removed before the document opens.
void JTMainWindow::removeStrayObjectFile() const
{
    const QString folder = tempDirectory();
    // With no temporary folder or no object name there is no path to build, so nothing is removed.
    if (folder.isEmpty() || oleName.isEmpty())
        return;
    // The path is the folder, the object name and ".temp" joined with nothing in between. A failed
    // remove, as for a missing file, is ignored.
    QFile::remove(folder + oleName + QStringLiteral(".temp"));
}

void JTMainWindow::_createScrollArea()
{
    // Without a scroll area, centralArea stays null, so update repaints the whole window instead.
    if (!useScrollArea)
        return;
    // Reuses a scroll area that was already set and makes one only when there is none.
    if (!scrollArea)
        scrollArea = new JTScrollArea(this);
    centralArea = scrollArea;
    document->scrollArea = scrollArea;
    // Because the size is fixed, the resizable setting below cannot stretch or shrink the
    // document, and the area scrolls instead.
    document->setFixedSize(1133, 1133);
    scrollArea->setWidget(document);
    scrollArea->setWidgetResizable(true);
    // The main window takes ownership of the scroll area here.
    setCentralWidget(scrollArea);
}

void JTMainWindow::createConnections()
{
    // UniqueConnection lets this run again without doubling any handler.
    connect(document, &JTGraphicCollection::hideFilmStrip, this, &JTMainWindow::hideFilmStrip, Qt::UniqueConnection);
    connect(document, &JTGraphicCollection::showFilmStrip, this, &JTMainWindow::showFilmStrip, Qt::UniqueConnection);
    connect(document, &JTGraphicCollection::uiMovingFocus, this, &JTMainWindow::suspendFocusIn, Qt::UniqueConnection);
    connect(qApp, &QApplication::focusChanged, this, &JTMainWindow::focusChanged, Qt::UniqueConnection);
    // Both the document and filmStrip->thumbs are dereferenced below, so filmStrip must already
    // exist.
    connect(filmStrip, &JTFilmStrip::selectionChanged, this, &JTMainWindow::changeSelection, Qt::UniqueConnection);
    connect(filmStrip, &JTFilmStrip::selectionEdited, this, &JTMainWindow::editSelection, Qt::UniqueConnection);
    connect(filmStrip->thumbs, &JTGraphicThumbnails::deleteWidget, this, &JTMainWindow::deleteGraphic,
            Qt::UniqueConnection);
}

void JTMainWindow::focusChanged(QWidget* oldWidget, QWidget* newWidget)
{
    // focusReturn decides whether this change is a return from another program; _focusIn runs only
    // then.
    if (focusReturn.focusChanged(oldWidget, newWidget))
        _focusIn();
}

void JTMainWindow::addToFilmStrip(JTGraphicBase* graphic)
{
    // qOverload<> picks the strip's no-argument update, since the name is overloaded.
    // UniqueConnection keeps a graphic that is added twice from repainting the strip twice.
    connect(graphic, &JTGraphicBase::needUpdate, filmStrip, qOverload<>(&JTFilmStrip::update), Qt::UniqueConnection);
    filmStrip->addWidget(graphic);
}

void JTMainWindow::showRecentFiles(const QStringList& files)
{
    // Only the first MaxRecentFiles paths are listed; with three files, entries 0 to 2 are filled
    // and the rest are hidden.
    const int shown = qMin(files.size(), int(JTProduct::MaxRecentFiles));
    for (int i = 0; i < JTProduct::MaxRecentFiles; ++i) {
        QAction* recent = recentFileActions[i];
        if (i < shown) {
            // Shows "&1 name", where the digit is the accelerator and only the file name, not its
            // folder, appears. The full path goes into the action's data.
            recent->setText(tr("&%1 %2").arg(i + 1).arg(QFileInfo(files.at(i)).fileName()));
            recent->setData(files.at(i));
        }
        // Also hides entries past the list that an earlier call had filled.
        recent->setVisible(i < shown);
    }
    // Only the normal File menu makes this separator, so it is null in the object mode.
    if (recentSeparator)
        recentSeparator->setVisible(shown > 0);
}

void JTMainWindow::updateFilmStrip()
{
    filmStrip->setSelection(document->selected());
}

void JTMainWindow::update()
{
    if (centralArea)
        centralArea->update();
    else
        QMainWindow::update();
}

void JTMainWindow::changeSelection(JTGraphicBase* graphic)
{
    qCDebug(lcShell) << "JTMainWindow::changeSelection" << graphic;
    // A null graphic leaves the selection and the window as they are.
    if (!graphic)
        return;
    // The window's current geometry is stored in the graphic being left, so selecting it again
    // brings back this size.
    if (JTGraphicBase* previous = document->selected())
        previous->windowGeometry = geometry();
    document->changeSelection(graphic);
    // The index is read from the collection after it has switched its selection.
    graphic->documentIndex = document->selectedIndex;
    qCDebug(lcShell) << "JTMainWindow::changeSelection w,h" << graphic->windowGeometry.width()
             << graphic->windowGeometry.height();
    // A graphic that never stored a geometry keeps the window as it is.
    if (graphic->windowGeometry.isValid())
        resize(graphic->windowGeometry.size());
}

void JTMainWindow::hideFilmStrip()
{
    if (filmStripToolbar)
        filmStripToolbar->hide();
}

void JTMainWindow::showFilmStrip()
{
    if (filmStripToolbar)
        filmStripToolbar->show();
}

void JTMainWindow::suspendFocusIn()
{
    qCDebug(lcShell) << "suspendFocusIn";
}

void JTMainWindow::setConnectActionIcon()
{
    setConnectTargetIcon(actions.connect, session.target);
}

QAction* JTMainWindow::makeAction(const QString& text, const char* icon)
{
    return makeCommandAction(this, text, icon);
}

void JTMainWindow::createStandardActions()
{
    JTStandardActions& a = actions;
    a.addGraphic = makeAction(tr("Add Graphic to File"), "ToolbarNewPage.png");
    // Only a few commands get their handlers here; the rest are wired by other objects further
    // down or left disabled.
    connect(a.addGraphic, &QAction::triggered, this, &JTMainWindow::newGraphic);
    a.addCopyGraphic = makeAction(tr("Add Copy of Current Graphic to File"), "ToolbarNewCopyPage.png");
    connect(a.addCopyGraphic, &QAction::triggered, this, &JTMainWindow::newCopyGraphic);
    a.fileNew = makeAction(tr("New"), "ToolbarNewFile.png");
    a.fileOpen = makeAction(tr("Open..."), "ToolbarOpen.png");
    a.fileOpen->setShortcut(QKeySequence::Open);
    a.fileMerge = makeAction(tr("Merge a File..."));
    a.fileClose = makeAction(tr("Close"));
    a.fileClose->setShortcut(QKeySequence::Close);
    a.fileSave = makeAction(tr("Save"), "ToolbarSave.png");
    a.fileSave->setShortcut(QKeySequence::Save);
    a.filePrint = makeAction(tr("Print"), "ToolbarPrint.png");
    a.filePrint->setShortcut(QKeySequence::Print);
    a.editCopy = makeAction(tr("Copy"), "ToolbarCopy.png");
    a.editCopy->setShortcut(QKeySequence::Copy);
    a.editCut = makeAction(tr("Cut"), "ToolbarCut.png");
    a.editCut->setShortcut(QKeySequence::Cut);
    a.editPaste = makeAction(tr("Paste"), "ToolbarPaste.png");
    a.editPaste->setShortcut(QKeySequence::Paste);
    a.greenTick = makeAction(tr("Copy Graphic and Return"), "GreenTick.png");
    a.greenTick->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    a.redCross = makeAction(tr("Return without Update"), "RedCross.png");
    a.connect = makeAction(tr("Connect to External Program"), "BlueLink.png");
    a.editUndo = makeAction(tr("&Undo"));
    a.editUndo->setShortcut(QKeySequence::Undo);
    a.editRedo = makeAction(tr("&Redo"));
    a.editRedo->setShortcut(QKeySequence::Redo);
    a.helpReadFile = makeAction(tr("Read &Help File"));
    a.helpReadPDF = makeAction(tr("Read &Manual (PDF)"));
    a.helpReadQuickRef = makeAction(tr("Read &Quick Reference (PDF)"));
    a.helpReadWhatsNew = makeAction(tr("Read &What's New (PDF)"));
    a.registerNewsletter = makeAction(tr("Register for Tarvik Newsletter"));
    a.registerTutorials = makeAction(tr("Register for Email Tutorials"));
    a.checkForUpdates = makeAction(tr("Check for Updates"));
    a.checkForUpdates->setCheckable(true);
    a.tellAFriend = makeAction(tr("Tell A Friend"));
    a.visitKowhaiSite = makeAction(tr("Go to Kowhai Site"));
    a.integrateWord = makeAction(tr("Integrate Tarvik Products Into Word"));
    a.targetWord = makeAction(tr("Connect with Word Document"), "wordMac.png");
    a.targetPowerPoint = makeAction(tr("Connect with Powerpoint Presentation"), "powerpointMac.png");
    a.targetOneNote = makeAction(tr("Connect with OneNote"), "oneNoteWin.png");
    a.targetPages = makeAction(tr("Connect with Pages File"), "pagesMac.png");
    a.targetKeynote = makeAction(tr("Connect with Keynote File"), "keynoteMac.png");
    a.targetLibreOffice = makeAction(tr("Connect with LibreOffice/OpenOffice"), "libreOffice.png");
    a.targetMathML = makeAction(tr("Connect with MathML"), "mathML.png");
    a.targetLatex = makeAction(tr("Connect with LaTeX"), "latex.png");
    a.connectWithFile = makeAction(tr("Connect with file..."));
    a.connectBreak = makeAction(tr("Break Connection"));
    a.openConnectedFolder = makeAction(tr("Open Containing Folder"));
    a.convertOLE = makeAction(tr("Convert OLE Graphics in Word Document"));
    a.about = makeAction(tr("About ") + JTProduct::name() + QStringLiteral("..."), "ToolbarHelp.png");

    a.saveAsDocument = makeAction(JTProduct::name() + tr(" File"));
    // Each Save As entry carries its format's tag as data; only the first entry's text is
    // translated.
    a.saveAsDocument->setData(QStringLiteral("JTE"));
    a.saveAsSVG = makeAction(QStringLiteral("SVG..."));
    a.saveAsSVG->setData(QStringLiteral("SVG"));
    a.saveAsBMP = makeAction(QStringLiteral("BMP..."));
    a.saveAsBMP->setData(QStringLiteral("BMP"));
    a.saveAsJPG = makeAction(QStringLiteral("JPG..."));
    a.saveAsJPG->setData(QStringLiteral("JPG"));
    a.saveAsPNG = makeAction(QStringLiteral("PNG..."));
    a.saveAsPNG->setData(QStringLiteral("PNG"));
    a.saveAsTIF = makeAction(QStringLiteral("TIF..."));
    a.saveAsTIF->setData(QStringLiteral("TIF"));
    // This order is the Save As menu's order; addMenuActions puts a separator ahead of the SVG
    // entry.
    saveAsActions = { a.saveAsDocument, a.saveAsSVG, a.saveAsBMP, a.saveAsJPG, a.saveAsPNG, a.saveAsTIF };

    a.exit = makeAction(tr("E&xit"));
    // setShortcuts, because the platform's standard Quit key sequence can have more than one
    // binding.
    a.exit->setShortcuts(QKeySequence::Quit);
    // Closing goes through closeEvent, so in object mode Exit hands the object back, and in normal
    // mode it asks ensureSaved first.
    connect(a.exit, &QAction::triggered, this, &QWidget::close);

    // A reference to each slot, so the array itself is filled. The entries stay hidden until
    // showRecentFiles gives them files.
    for (QAction*& recent : recentFileActions) {
        recent = makeAction(QString());
        recent->setVisible(false);
    }

    a.editSelectAll = makeAction(tr("Select &All"));
    a.editSelectAll->setShortcut(QKeySequence::SelectAll);
    a.preferences = makeAction(tr("&Preferences..."));
    a.preferences->setShortcut(QKeySequence::Preferences);
    connect(a.preferences, &QAction::triggered, this, &JTMainWindow::toolsPreferences);
    a.rerunInterview = makeAction(tr("&Rerun Initial Preference Selection..."));

    // Commands whose work is not part of the window framework yet stay
    // visible but disabled until they are connected to it.
    const QList<QAction*> unconnected = { a.fileNew, a.fileOpen, a.fileMerge, a.fileClose, a.fileSave, a.filePrint,
        a.editCopy, a.editCut, a.editPaste, a.greenTick, a.redCross, a.connect, a.editUndo, a.editRedo,
        a.targetWord, a.targetPowerPoint, a.targetOneNote, a.targetPages, a.targetKeynote, a.targetLibreOffice,
        a.targetMathML, a.targetLatex, a.connectWithFile, a.connectBreak, a.openConnectedFolder, a.convertOLE,
        a.saveAsDocument, a.saveAsSVG, a.saveAsBMP, a.saveAsJPG, a.saveAsPNG, a.saveAsTIF, a.editSelectAll,
        a.rerunInterview };
    for (QAction* action : unconnected)
        action->setEnabled(false);
    // The recent entries stay disabled even when showRecentFiles makes them visible.
    for (QAction* recent : recentFileActions)
        recent->setEnabled(false);

    help.connectCommands(a);
    updateChecker.connectCommand(a.checkForUpdates);
    // The same template copy that the command line can request at start-up.
    connect(a.integrateWord, &QAction::triggered, &wordTemplates, &JTWordTemplates::copyWordTemplateFileToUserProfile);
}

void JTMainWindow::createStandardMenu(bool withCutPaste, bool unused)
{
    // Each menu is parented to the window, so it is deleted with the window.
    menus.saveAs = new QMenu(tr("&Save As"), this);
    menus.file = new QMenu(tr("&File"), this);
    menus.edit = new QMenu(tr("&Edit"), this);
    menus.tools = new QMenu(tr("&Tools"), this);
    menus.help = new QMenu(tr("&Help"), this);
    menus.resources = new QMenu(tr("&Resources"), this);
    menus.connect = new QMenu(tr("Connect"), this);
    // Filled before they join the menu bar. Save As and Connect become submenus, not menu bar
    // entries.
    addMenuActions(withCutPaste, unused);
    menuBar()->addMenu(menus.file);
    menuBar()->addMenu(menus.edit);
    menuBar()->addMenu(menus.tools);
    menuBar()->addMenu(menus.resources);
    menuBar()->addMenu(menus.help);
}

void JTMainWindow::addMenuActions(bool withCutPaste, bool)
{
    menus.saveAs->addActions(saveAsActions);
    // Separates the program's own format from the image formats; saveAsActions must already be
    // filled by createStandardActions.
    menus.saveAs->insertSeparator(actions.saveAsSVG);
    if (session.oleMode != JTCommandLine::NoObject)
        addObjectMenuActions(withCutPaste);
    else
        addNormalMenuActions(withCutPaste);
}

void JTMainWindow::addNormalMenuActions(bool withCutPaste)
{
    const JTStandardActions& a = actions;
    menus.file->addActions({ a.fileNew, a.fileOpen, a.fileClose, a.fileSave });
    menus.file->addMenu(menus.saveAs);
    menus.file->addAction(a.filePrint);
    // The separator's action is kept, so showRecentFiles can hide it when there are no recent
    // files.
    recentSeparator = menus.file->addSeparator();
    for (QAction* recent : recentFileActions)
        menus.file->addAction(recent);
    menus.file->addSeparator();
    menus.file->addAction(a.exit);

    addEditMenuActions(withCutPaste);

    menus.tools->addActions({ a.preferences, a.rerunInterview });
    menus.tools->addSeparator();
    // One list feeds both the Tools menu and the Connect button's menu; three of the eight target
    // actions made earlier appear in neither.
    const QList<QAction*> connectEntries = { a.targetWord, a.targetPowerPoint, a.targetLibreOffice, a.targetMathML,
        a.targetLatex, a.connectBreak, a.connectWithFile, a.openConnectedFolder };
    menus.tools->addActions(connectEntries);

    addResourcesMenuActions();
    addHelpMenuActions(true);

    menus.connect->addActions(connectEntries);
    // Only the normal mode calls this, so in object mode the connect action gets no menu here.
    chooseConnectDefault();
}

void JTMainWindow::addObjectMenuActions(bool withCutPaste)
{
    // In object mode the File menu holds only Save and the Save As submenu.
    menus.file->addAction(actions.fileSave);
    menus.file->addMenu(menus.saveAs);
    addEditMenuActions(withCutPaste);
    menus.tools->addActions({ actions.preferences, actions.connectBreak });
    addResourcesMenuActions();
    // The quick reference is left out of the object mode's Help menu.
    addHelpMenuActions(false);
    // No menu lists "Exit" here, but its keys still close the window, which
    // hands the object back.
    addAction(actions.exit);
}

void JTMainWindow::addEditMenuActions(bool withCutPaste)
{
    menus.edit->addActions({ actions.editUndo, actions.editRedo });
    menus.edit->addSeparator();
    menus.edit->addAction(actions.editCopy);
    if (withCutPaste)
        menus.edit->addActions({ actions.editCut, actions.editPaste });
    menus.edit->addAction(actions.editSelectAll);
}

void JTMainWindow::addResourcesMenuActions()
{
    menus.resources->addAction(actions.visitKowhaiSite);
    menus.resources->addSeparator();
    menus.resources->addActions({ actions.registerNewsletter, actions.registerTutorials });
}

void JTMainWindow::addHelpMenuActions(bool withQuickReference)
{
    struct HelpFile {
        QAction* action;
        const char* path;
    };
    // A help entry appears only when its file exists beside the program. The quick-reference row
    // has a null action when it is not asked for, and the loop skips it.
    const HelpFile helpFiles[] = {
        { actions.helpReadFile, "%APP%/jte5.chm" },
        { actions.helpReadPDF, "%APP%/je5_manl.pdf" },
        { actions.helpReadWhatsNew, "%APP%/je5_whatsnew.pdf" },
        { withQuickReference ? actions.helpReadQuickRef : nullptr, "%APP%/je5_card.pdf" },
    };
    for (const HelpFile& helpFile : helpFiles) {
        if (helpFile.action && fileExists(QLatin1String(helpFile.path)))
            menus.help->addAction(helpFile.action);
    }
    // The newsletter and tutorial entries also sit in the Resources menu; one QAction can appear
    // in several menus.
    menus.help->addActions({ actions.registerNewsletter, actions.registerTutorials, actions.checkForUpdates });
    menus.help->addSeparator();
    menus.help->addAction(actions.about);
}

// The connect button runs the Connect menu's default entry: the saved target,
// or connecting with a file when none was saved.
void JTMainWindow::chooseConnectDefault()
{
    // The stored target number, 0 when none was ever stored.
    session.defaultTarget = JTSettingsPlaces::programSettings().value(QStringLiteral("defaultConnect"), 0).toInt();
    QAction* entry = actions.connectWithFile;
    if (session.defaultTarget != CONNECT_NONE) {
        entry = actions.targetAction(session.defaultTarget);
        // A stored target that has no action falls back to targetWord.
        if (!entry)
            entry = actions.targetWord;
    }
    menus.connect->setDefaultAction(entry);
    actions.connect->setMenu(menus.connect);
    // The connect button opens the Connect menu and shows the default entry's text.
    actions.connect->setText(entry->text());
}

void JTMainWindow::createStandardToolbars()
{
    filmStripToolbar = new QToolBar(tr("Graphs"), this);
    // An object name lets saveState and restoreState match this toolbar between runs.
    filmStripToolbar->setObjectName(QStringLiteral("Graphs"));
    filmStripToolbar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    filmStripToolbar->setContextMenuPolicy(Qt::NoContextMenu);
    filmStrip = new JTFilmStrip(this);
    filmStripToolbar->addWidget(filmStrip);
    // As tall as the strip's cells are, whole, within the margins.
    filmStripToolbar->setFixedHeight(filmStripToolbar->sizeHint().height());
    addToolBar(Qt::BottomToolBarArea, filmStripToolbar);
    // The strip starts hidden until the document emits showFilmStrip.
    hideFilmStrip();
}

// A window closed while minimised opens as it was before; states the
// window does not know are dropped.
Qt::WindowStates JTMainWindow::restorableState(int stored)
{
    // Because Qt gives minimised 1 and maximised 2, a stored 3 (minimised and maximised) restores
    // as maximised, and a stored 1 gives no flags, which is a normal window.
    return Qt::WindowStates(stored) & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowActive);
}

void JTMainWindow::closeEvent(QCloseEvent* event)
{
    // An embedded object is handed back to its host, which ends the program.
    if (session.oleMode != JTCommandLine::NoObject) {
        event->ignore();
        // The close is refused, so the window stays while greenTick returns the object.
        greenTick();
        return;
    }
    // A close the user cancels, when asked about a modified document,
    // leaves the settings as they were.
    if (!ensureSaved()) {
        event->ignore();
        return;
    }
    // storePlace writes the geometry and toolbar layout; the state flags go under their own key,
    // filtered the same way as on restore.
    storePlace();
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.setValue(QStringLiteral("mainWindowState2"), int(restorableState(int(windowState()))));
    JTSettingsFormat::save(settings);
    event->accept();
}

void JTMainWindow::storePlace() const
{
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.setValue(QStringLiteral("mainWindowGeometry"), saveGeometry());
    // Version 0, so restoring this layout under any other version number would be rejected. It is
    // a key apart from mainWindowState2, which holds window-state flags, not the layout.
    settings.setValue(QStringLiteral("mainWindowState"), saveState(0));
    JTSettingsFormat::save(settings);
}

void JTMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The selected graphic drops its cached images on every resize; with no document or no
    // selection nothing happens.
    if (JTGraphicBase* graphic = document ? document->selected() : nullptr)
        graphic->deleteCachedImages();
}

void JTMainWindow::keyPressEvent(QKeyEvent* event)
{
    // Every key goes to the selected graphic and the base handler is never called, so with no
    // selection the key does nothing.
    if (JTGraphicBase* graphic = document ? document->selected() : nullptr)
        graphic->keyPressEvent(event);
}
