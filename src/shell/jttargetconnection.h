#pragma once

#include "shell/jtconnecttarget.h"

#include <QObject>

class JTEquationCommands;
class JTFileDialogs;
class JTMainWindow;
class QSettings;

// The target program the editor is connected to: the connect commands, the
// saved default target, "Copy Graphic and Return", which copies the selected
// equation in the target's form, pastes it into the target where a script
// can and lowers the window, and "Return without Update". In the
// embedded-object modes both returns hand the object back to the host and
// end the program; "Copy Graphic and Return" asks for the object to be
// saved and pictured first.
class JTTargetConnection : public QObject
{
    Q_OBJECT

public:
    // The connection titles and raises `window`, whose target it sets; the
    // returns copy through `commands` and mark the end of the object in
    // `adjustSettings`.
    JTTargetConnection(JTMainWindow& window, const JTEquationCommands& commands, QSettings& adjustSettings);

    void setFileDialogs(JTFileDialogs* dialogs) { this->dialogs = dialogs; }
    // Connects and enables the connect commands and the returns.
    void connectCommands();
    // Ends the object mode: tells the host whether the object was
    // `updated`, and ends the program.
    void endObjectMode(bool updated);

signals:
    // The window's target changed: its toolbar follows.
    void targetChanged();
    // "Copy Graphic and Return" of an embedded object: its document is to
    // be saved and its picture written, then the object mode ends.
    void objectReturnRequested();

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
    // Keeps the window's place for the next object and asks for the object
    // to be returned.
    void returnObject();

    JTMainWindow& window;
    const JTEquationCommands& commands;
    QSettings& adjustSettings;
    JTFileDialogs* dialogs = nullptr;
};
