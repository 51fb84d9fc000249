#pragma once

#include "shell/jtconnecttarget.h"

#include <QObject>

#include <functional>

class JTEquationCommands;
class JTFileDialogs;
struct JTSessionState;
struct JTStandardActions;
struct JTStandardMenus;
class QSettings;

// The target program the editor is connected to: the connect commands, the
// saved default target, "Copy Graphic and Return", which copies the selected
// equation in the target's form, pastes it into the target where a script
// can and lowers the window, and "Return without Update". In the
// embedded-object modes both returns hand the object back to the host and
// end the program; "Copy Graphic and Return" asks for the object to be
// saved and pictured first. Either return first removes the status file of
// an earlier one, which the host would otherwise take for this one's when
// it cannot be written.
class JTTargetConnection : public QObject
{
    Q_OBJECT

public:
    // Opens the host document at a path; false when it cannot be attached.
    using HostDocumentOpener = std::function<bool(const QString& path)>;

    // The connection sets the target of `session` and follows it in the
    // connect button and the Connect menu (`actions`, `menus`); the returns
    // copy through `commands` and mark the end of the object in
    // `adjustSettings`; a host document chosen as a file is asked over
    // `dialogParent` and attached through `openHostDocument`.
    JTTargetConnection(JTSessionState& session, const JTStandardActions& actions, const JTStandardMenus& menus,
                       const JTEquationCommands& commands, QSettings& adjustSettings, QWidget* dialogParent,
                       HostDocumentOpener openHostDocument);

    void setFileDialogs(JTFileDialogs* dialogs) { this->dialogs = dialogs; }
    // Connects and enables the connect commands and the returns.
    void connectCommands();
    // Tells the host that the object mode ends and whether the object was
    // `updated`: the status file, and "Control/Running" in "jteAdjust".
    // Answers why the status file could not be written, or nothing.
    QString reportObjectEnd(bool updated);
    // Ends the object mode: reports its end, and ends the program.
    void endObjectMode(bool updated);

signals:
    // The target changed: the window's toolbar follows.
    void targetChanged();
    // The window takes the title of the connection.
    void titleChanged(const QString& title);
    // The window comes to the front after a connect, and goes behind the
    // target after a return; it gives up the focus before a return copies.
    void raiseRequested();
    void lowerRequested();
    void focusReleaseRequested();
    // A host document was attached: the window shows the film strip.
    void filmStripNeeded();
    // The connect button offers the document for saving before it connects.
    void saveRequested();
    // "Copy Graphic and Return" of an embedded object: the window keeps its
    // place for the next object, the document is to be saved and its
    // picture written, then the object mode ends.
    void objectReturnRequested();
    // An embedded object's return, with or without update, begins: the
    // program ends once it has told the host.
    void objectModeEnding();

public slots:
    void connectToWord();
    // "Copy Graphic and Return".
    void greenTick();

private slots:
    void connectToPowerpoint();
    void connectToPages();
    void connectToKeynote();
    void connectToOneNote();
    void connectToLibreMath();
    void connectToMathML();
    void connectToLatex();
    // No target.
    void connectBreak();
    // The connect button: repeats the Connect menu's default entry.
    void connectToFile();
    // Attaches the editor to a host document chosen as a file.
    void connectToOther();
    // "Return without Update".
    void redCross();

private:
    // Stores the target as the default for the next start.
    void _saveDefaultConnect();
    void connectTo(JTConnectTarget target, const QString& title);
    // Copies the selected equation in the target's form and pastes it where
    // the target takes a script.
    void returnToTarget();

    JTSessionState& session;
    const JTStandardActions& actions;
    const JTStandardMenus& menus;
    const JTEquationCommands& commands;
    QSettings& adjustSettings;
    QWidget* dialogParent;
    HostDocumentOpener openHostDocument;
    JTFileDialogs* dialogs = nullptr;
};
