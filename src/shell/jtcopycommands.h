#pragma once

#include <QObject>

class JTEquationCollection;
class JTEquationCommands;
class JTEquationWidget;
class QAction;
class QTextEdit;
struct JTStandardActions;

// The Edit commands that hand the selected equation to other programs
// through the clipboard, and the ones that act on the entry text box.
// "Copy" puts a cropped picture at the document's copy resolution there; each
// Copy As command puts the equation there in one notation and becomes the
// default of the Copy As menu, which the Copy As entry ("Ctrl+G") repeats.
// Cut, Paste, Select All, Undo and Redo act on the entry text box, where the
// user writes.
class JTCopyCommands : public QObject
{
    Q_OBJECT

public:
    // Connects and enables the commands.
    void connectCommands(JTEquationCollection* document, JTStandardActions& actions, JTEquationCommands& commands);

signals:
    // Copy put the picture on the clipboard: a document that saves itself
    // is saved.
    void pictureCopied();

public slots:
    // Copies the picture; nothing while no equation is selected. A picture
    // too large to make is refused: the user is told, and the equation is
    // copied in the notations of the Office Math copy instead.
    void editCopy();
    // Runs the Copy As menu's default command.
    void editCopyAs();
    void copyAsLaTeX();
    void copyAsMoodle();
    void copyAsMathML();
    void copyAsOMML();
    void copyAsLibre();
    void editCut();
    void editPaste();
    void editSelectAll();
    void editUndo();
    void editRedo();

private:
    // Copies the equation whose picture was refused as the Office Math copy
    // does, and tells the user why.
    void copyInsteadOfPicture(JTEquationWidget* equation);
    // Makes `command` the Copy As default, names the Copy As entry after it
    // and has the selected equation, if any, run `copy`.
    void copyAs(QAction* command, void (JTEquationWidget::*copy)());
    // Runs the command on the entry text box.
    void onTextBox(void (QTextEdit::*command)());

    JTEquationCollection* document = nullptr;
    JTEquationCommands* commands = nullptr;
};
