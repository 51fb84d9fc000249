#include "shell/jtequationwindow.h"

#include "foundation/jtglobals.h"
#include "prefs/jtewidgetpreferencestree.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtfilmstrip.h"
#include "shell/jtshelllog.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>

JTEquationWindow::JTEquationWindow(QWidget* parent, Qt::WindowFlags flags)
    : JTMainWindow(parent, flags, true)
    , adjustSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvik"),
                     QStringLiteral("jteAdjust"))
{
    form.setupUi(this);
    setWindowTitle(QStringLiteral("JT Equation 5"));
    statusBar()->hide();
    GLOBAL_ReportedDPI = 96;
    GLOBAL_ReportedDPI = logicalDpiX();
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
    if (oleMode == JTCommandLine::NoObject) {
        if (QAction* connectToSaved = targetAction(defaultTarget))
            connectToSaved->trigger();
    }
    updateMainToolbar();
    equationDocument()->buttonBar.focusTextEdit();
}

void JTEquationWindow::createGraphics()
{
    document = new JTEquationCollection(this);
    interview.setDocument(equationDocument());
}

void JTEquationWindow::createActions()
{
    createStandardActions();
    commands.createActions(this, actions);
    fileCommands.connectActions();
    connect(actions.rerunInterview, &QAction::triggered, this, &JTEquationWindow::rerunInterview);
    actions.rerunInterview->setEnabled(true);
    targets.connectCommands();
}

void JTEquationWindow::createMenu()
{
    createStandardMenu(true, true);
    commands.createMenu(this, actions, menus);
    fileCommands.updateRecentFileActions();
    evaluation.connectCommands(equationDocument(), commands.evaluate, commands.degreesRadians);
    copyCommands.connectCommands(equationDocument(), &fileCommands, actions, commands);
    pictureExport.connectCommands(this, equationDocument(), &fileCommands, actions);
    printing.connectCommand(this, equationDocument(), actions.filePrint);
}

void JTEquationWindow::createToolbar()
{
    mainToolbar = JTEquationCommands::createMainToolbar(this);
    createStandardToolbars();
    updateMainToolbar();
    entryToolbars.create(this, &equationDocument()->buttonBar, &equationDocument()->textBar);
    keyboardPath.setHome(equationDocument()->textEdit());
    keyboardPath.addBar(&equationDocument()->buttonBar);
    keyboardPath.addBar(mainToolbar);
    keyboardPath.addBar(&equationDocument()->textBar);
}

void JTEquationWindow::updateMainToolbar()
{
    commands.fillMainToolbar(mainToolbar, oleMode, target, actions);
    equationDocument()->buttonBar.setupForConnection(target);
}

void JTEquationWindow::_createScrollArea()
{
    JTMainWindow::_createScrollArea();
    if (scrollArea)
        equationDocument()->buildScrollConnections();
}

void JTEquationWindow::toolsPreferences()
{
    JTEWidgetPreferencesTree::run(equationDocument(), this);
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

bool JTEquationWindow::openRelatedFile(const QString& fileName)
{
    if (hostLink.openRelatedFile(fileName))
        return true;
    if (equationDocument()->graphics.isEmpty())
        newGraphic();
    return false;
}

void JTEquationWindow::_focusIn()
{
    // A host add-in may have left word of the document to attach to.
    hostLink.checkForFileInstructions();
    if (oleMode == JTCommandLine::NoObject) {
        qCDebug(lcShell) << "_focusIn()";
        clipboardImport.importClipboard();
        update();
    }
    emit clearClipboard();
}
