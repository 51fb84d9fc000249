/*
 * Gives the equation window its own commands on top of the framework's actions and menus.
 * createActions relabels the target actions and makes the five notation actions. createMenu then
 * gathers those five under one Copy As entry, puts it and Evaluate Selection into the Edit menu,
 * and trims the Tools and Connect menus. createMainToolbar builds the bar once. fillMainToolbar
 * rebuilds its contents whenever the object mode or the connected target changes.
 */
#include "shell/jtequationcommands.h"

#include "shell/jtactionfactory.h"
#include "shell/jtconnecttarget.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

void JTEquationCommands::createActions(QWidget* window, JTStandardActions& actions)
{
    actions.targetWord->setText(tr("Target Word"));
    actions.targetPowerPoint->setText(tr("Target PowerPoint"));
    actions.targetOneNote->setText(tr("Target OneNote"));
    actions.targetPages->setText(tr("Target Pages"));
    actions.targetKeynote->setText(tr("Target KeyNote"));
    actions.targetLibreOffice->setText(tr("Target LibreOffice/OpenOffice"));
    actions.targetMathML->setText(tr("Target MathML"));
    actions.targetLatex->setText(tr("Target LaTeX"));
    actions.connectBreak->setText(tr("No Specific Target"));

    // createMenu gathers these five into the Copy As menu and makes that menu's default from one
    // of them, so createActions must run before it.
    copyAsLaTeX = makeCommandAction(window, tr("Copy As LaTeX"));
    copyAsMoodle = makeCommandAction(window, tr("Copy As Moodle LaTeX"));
    copyAsMathML = makeCommandAction(window, tr("Copy As MathML"));
    copyAsOMML = makeCommandAction(window, tr("Copy As Microsoft Office Equation"));
    copyAsLibre = makeCommandAction(window, tr("Copy As LibreOffice/OpenOffice Equation"));
}

void JTEquationCommands::createMenu(QWidget* window, JTStandardActions& actions, JTStandardMenus& menus)
{
    // The equation window never offers the OLE conversion entry, although createActions elsewhere
    // still connects it.
    actions.convertOLE->setVisible(false);

    copyAs = makeCommandAction(window, tr("Copy as Equation/MathML"), "ToolbarMathML.png");
    copyAs->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    copyAsMenu = new QMenu(tr("Copy As"), window);
    copyAsMenu->addActions({ copyAsLaTeX, copyAsMoodle, copyAsMathML, copyAsLibre, copyAsOMML });
    // The entry takes its label from the default action, so it reads "Copy As LaTeX" instead of
    // the label it was made with.
    copyAsMenu->setDefaultAction(copyAsLaTeX);
    copyAs->setMenu(copyAsMenu);
    copyAs->setText(copyAsMenu->defaultAction()->text());
    // Inserted before Cut, so it appears just above Cut in the Edit menu; Evaluate Selection goes
    // above Paste.
    menus.edit->insertAction(actions.editCut, copyAs);

    evaluate = makeCommandAction(window, tr("Evaluate Selection"), "Calculator.png");
    evaluate->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    menus.edit->insertAction(actions.editPaste, evaluate);
    degreesRadians = makeCommandAction(window, tr("Degrees/Radians"), "degrees.png");

    // The same No Specific Target action ends both menus, so enabling or disabling it once in
    // fillMainToolbar shows in both.
    for (QMenu* menu : { menus.tools, menus.connect }) {
        menu->removeAction(actions.connectWithFile);
        menu->removeAction(actions.openConnectedFolder);
        menu->addAction(actions.connectBreak);
    }
}

QToolBar* JTEquationCommands::createMainToolbar(QMainWindow* window)
{
    auto toolbar = new QToolBar(tr("Manage JT Equation"), window);
    toolbar->setObjectName(QStringLiteral("ManageJTEquation"));
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setFloatable(false);
    toolbar->setMovable(false);
    window->addToolBar(Qt::TopToolBarArea, toolbar);
    return toolbar;
}

void JTEquationCommands::fillMainToolbar(QToolBar* toolbar, int oleMode, int target,
                                         JTStandardActions& actions) const
{
    toolbar->clear();
    // Any nonzero object mode gets the object layout: no New or Open, no connect button, and the
    // tick and cross that finish the object. It returns early and leaves the target-dependent
    // entries enabled as they were.
    if (oleMode != 0) {
        toolbar->addActions({ actions.fileSave, actions.filePrint, actions.editCut, actions.editCopy, copyAs,
                              actions.editPaste });
        toolbar->addSeparator();
        toolbar->addActions({ evaluate, degreesRadians });
        toolbar->addSeparator();
        toolbar->addActions({ actions.greenTick, actions.redCross });
        toolbar->addSeparator();
        toolbar->addAction(actions.about);
        return;
    }

    // Without a target the bar starts with New, Open, Save and Print. With one, all four are
    // dropped and the tick follows the connect button.
    const bool connected = target != CONNECT_NONE;
    if (!connected)
        toolbar->addActions({ actions.fileNew, actions.fileOpen, actions.fileSave, actions.filePrint });
    toolbar->addActions({ actions.editCut, actions.editCopy, copyAs, actions.editPaste });
    toolbar->addSeparator();
    toolbar->addActions({ evaluate, degreesRadians });
    toolbar->addSeparator();
    toolbar->addAction(actions.connect);
    if (connected)
        toolbar->addAction(actions.greenTick);
    setConnectTargetIcon(actions.connect, target);
    toolbar->addSeparator();
    toolbar->addAction(actions.about);
    // These entries mean nothing without a target, so they are enabled only while one is
    // connected.
    actions.openConnectedFolder->setEnabled(connected);
    actions.connectBreak->setEnabled(connected);
}
