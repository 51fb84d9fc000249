#include "shell/jttargetconnection.h"

#include "shell/jtequationcommands.h"
#include "shell/jtfiledialogs.h"
#include "shell/jthostfiles.h"
#include "shell/jtmainwindow.h"
#include "shell/jtofficelink.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

JTTargetConnection::JTTargetConnection(JTMainWindow& window, const JTEquationCommands& commands,
                                       QSettings& adjustSettings)
    : window(window)
    , commands(commands)
    , adjustSettings(adjustSettings)
{
}

void JTTargetConnection::connectCommands()
{
    const JTStandardActions& a = window.actions;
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
        connect(command.first, &QAction::triggered, this, command.second);
        command.first->setEnabled(true);
    }
}

void JTTargetConnection::connectTo(JTConnectTarget target, const QString& title)
{
    window.target = target;
    window.menus.connect->setDefaultAction(window.targetAction(target));
    _saveDefaultConnect();
    window.setWindowTitle(title);
    emit targetChanged();
    window.raise();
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
    window.target = CONNECT_NONE;
    window.setWindowTitle(tr("JT Equation"));
    _saveDefaultConnect();
    emit targetChanged();
    window.raise();
}

void JTTargetConnection::_saveDefaultConnect()
{
    window.defaultTarget = window.target;
    QSettings settings;
    settings.setValue(QStringLiteral("defaultConnect"), window.defaultTarget);
    settings.sync();
    if (QAction* entry = window.menus.connect->defaultAction())
        window.actions.connect->setText(entry->text());
}

void JTTargetConnection::connectToFile()
{
    window.ensureSaved();
    if (QAction* entry = window.menus.connect->defaultAction())
        entry->activate(QAction::Trigger);
}

void JTTargetConnection::connectToOther()
{
    const QString host = dialogs->openFileName(&window, tr("Connect To File"), QString(), tr("Files (*.*)"));
    if (window.openRelatedFile(host)) {
        window.target = CONNECT_FILE;
        emit targetChanged();
        window.showFilmStrip();
    }
    window.raise();
}

void JTTargetConnection::greenTick()
{
    if (window.oleMode != JTCommandLine::NoObject) {
        returnObject();
        return;
    }
    window.clearFocus();
    returnToTarget();
    window.lower();
}

void JTTargetConnection::returnToTarget()
{
    const JTEquationCommands& copies = commands;
    switch (window.target) {
    case CONNECT_NONE:
    case CONNECT_FILE:
        break;
    case CONNECT_WORD:
        copies.copyAsOMML->trigger();
        returnWordPasteOnly();
        break;
    case CONNECT_POWERPOINT:
        window.actions.editCopy->trigger();
        break;
    case CONNECT_PAGES:
        window.actions.editCopy->trigger();
        returnPages();
        break;
    case CONNECT_KEYNOTE:
        window.actions.editCopy->trigger();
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
    if (window.oleMode != JTCommandLine::NoObject) {
        endObjectMode(false);
        return;
    }
    commands.copyAsOMML->trigger();
    window.lower();
}

void JTTargetConnection::returnObject()
{
    QSettings settings;
    settings.setValue(QStringLiteral("mainWindowGeometry"), window.saveGeometry());
    settings.setValue(QStringLiteral("mainWindowState"), window.saveState(0));
    emit objectReturnRequested();
}

void JTTargetConnection::endObjectMode(bool updated)
{
    adjustSettings.setValue(QStringLiteral("Control/Running"), 0);
    adjustSettings.sync();
    JTHostFiles::writeOLEStatus(updated);
    QCoreApplication::exit(0);
}
