/*
 * Drives the target connection from the shared session state. Each connect command records its
 * target in the session, makes its action the Connect menu's default, stores it as defaultConnect
 * and retitles the window. The returns read session.target and session.oleMode to choose between
 * copying through the equation commands and handing an embedded object back. Most visible effects
 * go out as signals for the window to carry out. setFileDialogs has to be called before
 * connectToOther runs, because that slot calls through dialogs.
 */
#include "shell/jttargetconnection.h"

#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "shell/jtequationcommands.h"
#include "shell/jtfiledialogs.h"
#include "shell/jthostfiles.h"
#include "shell/jtofficelink.h"
#include "shell/jtsessionstate.h"
#include "shell/jtstandardactions.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

JTTargetConnection::JTTargetConnection(JTSessionState& session, const JTStandardActions& actions,
                                       const JTStandardMenus& menus, const JTEquationCommands& commands,
                                       QSettings& adjustSettings, QWidget* dialogParent,
                                       HostDocumentOpener openHostDocument)
    : session(session)
    , actions(actions)
    , menus(menus)
    , commands(commands)
    , adjustSettings(adjustSettings)
    , dialogParent(dialogParent)
    , openHostDocument(std::move(openHostDocument))
{
}

void JTTargetConnection::connectCommands()
{
    const JTStandardActions& a = actions;
    // The connect button itself runs connectToFile, which repeats the menu default, while
    // connectWithFile runs connectToOther, which chooses a host file.
    const QList<QPair<QAction*, void (JTTargetConnection::*)()>> handlers = {
        { a.targetWord, &JTTargetConnection::connectToWord },
        { a.targetPowerPoint, &JTTargetConnection::connectToPowerpoint },
        { a.targetPages, &JTTargetConnection::connectToPages },
        { a.targetKeynote, &JTTargetConnection::connectToKeynote },
        { a.targetOneNote, &JTTargetConnection::connectToOneNote },
        { a.targetLibreOffice, &JTTargetConnection::connectToLibreMath },
        { a.targetMathML, &JTTargetConnection::connectToMathML },
        { a.targetLatex, &JTTargetConnection::connectToLatex },
        { a.connectBreak, &JTTargetConnection::connectBreak },
        { a.connect, &JTTargetConnection::connectToFile },
        { a.connectWithFile, &JTTargetConnection::connectToOther },
        { a.greenTick, &JTTargetConnection::greenTick },
        { a.redCross, &JTTargetConnection::redCross },
    };
    for (const auto& command : handlers) {
        // Every action in the table is dereferenced, so all of them must be filled before this
        // runs. Calling this twice would connect each slot twice.
        connect(command.first, &QAction::triggered, this, command.second);
        command.first->setEnabled(true);
    }
}

void JTTargetConnection::connectTo(JTConnectTarget target, const QString& title)
{
    session.target = target;
    // The default action is set before _saveDefaultConnect so that method can copy the new entry's
    // text onto the connect button.
    menus.connect->setDefaultAction(actions.targetAction(target));
    _saveDefaultConnect();
    emit titleChanged(title);
    emit targetChanged();
    emit raiseRequested();
}

void JTTargetConnection::connectToWord()
{
    connectTo(CONNECT_WORD, tr("JT Equation - Targeting Word"));
}

void JTTargetConnection::connectToPowerpoint()
{
    connectTo(CONNECT_POWERPOINT, tr("JT Equation - Targeting Powerpoint"));
}

void JTTargetConnection::connectToPages()
{
    connectTo(CONNECT_PAGES, tr("JT Equation - Targeting Pages"));
}

void JTTargetConnection::connectToKeynote()
{
    connectTo(CONNECT_KEYNOTE, tr("JT Equation - Targeting Keynote"));
}

void JTTargetConnection::connectToOneNote()
{
    connectTo(CONNECT_ONENOTE, tr("JT Equation - Targeting OneNote"));
}

void JTTargetConnection::connectToLibreMath()
{
    connectTo(CONNECT_LIBREOFFICE, tr("JT Equation - Targeting LibreOffice/OpenOffice"));
}

void JTTargetConnection::connectToMathML()
{
    connectTo(CONNECT_MATHML, tr("JT Equation - Targeting MathML"));
}

void JTTargetConnection::connectToLatex()
{
    connectTo(CONNECT_LATEX, tr("JT Equation - Targeting LaTeX"));
}

void JTTargetConnection::connectBreak()
{
    // The Connect menu keeps its default entry until the next start.
    session.target = CONNECT_NONE;
    emit titleChanged(tr("JT Equation"));
    // The saved default becomes CONNECT_NONE, but the button text copied in _saveDefaultConnect
    // still names the previous target's entry.
    _saveDefaultConnect();
    emit targetChanged();
    emit raiseRequested();
}

void JTTargetConnection::_saveDefaultConnect()
{
    // defaultTarget follows target on every call, so it is written both for a real target and for
    // CONNECT_NONE.
    session.defaultTarget = session.target;
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.setValue(QStringLiteral("defaultConnect"), session.defaultTarget);
    JTSettingsFormat::save(settings);
    // With no default entry, as before the first connect, the button's text is left unchanged.
    if (QAction* entry = menus.connect->defaultAction())
        actions.connect->setText(entry->text());
}

void JTTargetConnection::connectToFile()
{
    emit saveRequested();
    // With no default action in the Connect menu, the button only emits saveRequested.
    if (QAction* entry = menus.connect->defaultAction())
        entry->activate(QAction::Trigger);
}

void JTTargetConnection::connectToOther()
{
    const QString host = dialogs->openFileName(dialogParent, tr("Connect To File"), QString(), tr("Files (*.*)"));
    // Whatever path comes back goes to openHostDocument. Only a true answer switches the target,
    // and the window is raised either way.
    if (openHostDocument(host)) {
        // CONNECT_FILE is not passed to _saveDefaultConnect, so the stored default keeps the last
        // program target.
        session.target = CONNECT_FILE;
        emit targetChanged();
        emit filmStripNeeded();
    }
    emit raiseRequested();
}

void JTTargetConnection::greenTick()
{
    // Any object mode other than NoObject takes the embedded path: the earlier status file is
    // removed, then the window is asked to save, picture and end the object. No copy to a target
    // happens on this path.
    if (session.oleMode != JTCommandLine::NoObject) {
        emit objectModeEnding();
        JTHostFiles::removeOLEStatus();
        emit objectReturnRequested();
        return;
    }
    emit focusReleaseRequested();
    returnToTarget();
    emit lowerRequested();
}

void JTTargetConnection::returnToTarget()
{
    const JTEquationCommands& copies = commands;
    // CONNECT_NONE and CONNECT_FILE copy nothing. Word and OneNote copy as OMML; LibreOffice,
    // MathML and LaTeX each use their own copy command; PowerPoint, Pages and Keynote use the
    // ordinary Copy. Only Word, OneNote, Pages and Keynote then call a return helper.
    switch (session.target) {
    case CONNECT_NONE:
    case CONNECT_FILE:
        break;
    case CONNECT_WORD:
        copies.copyAsOMML->trigger();
        returnWordPasteOnly();
        break;
    case CONNECT_POWERPOINT:
        actions.editCopy->trigger();
        break;
    case CONNECT_PAGES:
        actions.editCopy->trigger();
        returnPages();
        break;
    case CONNECT_KEYNOTE:
        actions.editCopy->trigger();
        returnKeynote();
        break;
    case CONNECT_ONENOTE:
        copies.copyAsOMML->trigger();
        returnOneNotePasteOnly();
        break;
    case CONNECT_LIBREOFFICE:
        copies.copyAsLibre->trigger();
        break;
    case CONNECT_MATHML:
        copies.copyAsMathML->trigger();
        break;
    case CONNECT_LATEX:
        copies.copyAsLaTeX->trigger();
        break;
    }
}

void JTTargetConnection::redCross()
{
    if (session.oleMode != JTCommandLine::NoObject) {
        emit objectModeEnding();
        JTHostFiles::removeOLEStatus();
        // The object ends without update: endObjectMode(false) reports it and exits at once,
        // unlike greenTick, which leaves saving and ending to the window.
        endObjectMode(false);
        return;
    }
    // Outside object mode this copies as OMML whatever the target is, then lowers the window.
    commands.copyAsOMML->trigger();
    emit lowerRequested();
}

QString JTTargetConnection::reportObjectEnd(bool updated)
{
    // Control/Running is cleared and saved before the status file is written, so the flag is
    // cleared even when writing the status file fails. The returned text is empty when the file
    // was written.
    adjustSettings.setValue(QStringLiteral("Control/Running"), 0);
    JTSettingsFormat::save(adjustSettings);
    return JTHostFiles::writeOLEStatus(updated);
}

void JTTargetConnection::endObjectMode(bool updated)
{
    // The reason text returned by reportObjectEnd is dropped here; QCoreApplication::exit(0) then
    // tells the event loop to end with code 0.
    reportObjectEnd(updated);
    QCoreApplication::exit(0);
}
