#pragma once

#include "shell/jtconnecttarget.h"

#include <QObject>

class JTEquationWindow;

// The target program the editor is connected to: the connect commands, the
// saved default target, "Copy Graphic and Return", which copies the selected
// equation in the target's form, pastes it into the target where a script
// can and lowers the window, and "Return without Update". In the
// embedded-object modes both returns hand the object back to the host and
// end the program.
class JTTargetConnection : public QObject
{
    Q_OBJECT

public:
    explicit JTTargetConnection(JTEquationWindow* window);

    // Connects and enables the connect commands and the returns.
    void connectCommands();

public slots:
    void connectToWord();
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
    // Stores the target as the default for the next start.
    void _saveDefaultConnect();
    void greenTick();
    void redCross();

private:
    void connectTo(JTConnectTarget target, const QString& title);
    // Copies the selected equation in the target's form and pastes it where
    // the target takes a script.
    void returnToTarget();
    // Saves the object, writes its picture for the host and ends.
    void returnObject();
    void endObjectMode(bool updated);

    JTEquationWindow* window;
};
