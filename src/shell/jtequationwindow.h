#pragma once

#include "shell/jtclipboardimport.h"
#include "shell/jtcopycommands.h"
#include "shell/jtentrytoolbars.h"
#include "shell/jtequationcommands.h"
#include "shell/jthostlink.h"
#include "shell/jttargetconnection.h"
#include "shell/jtevaluation.h"
#include "shell/jtinterview.h"
#include "shell/jtfilecommands.h"
#include "shell/jtkeyboardpath.h"
#include "shell/jtmainwindow.h"
#include "shell/jtpictureexport.h"
#include "shell/jtprinting.h"
#include "ui_jtequation5.h"

#include <QSettings>

#include <memory>

class JTEquationCollection;

// The product window "JT Equation 5": the main toolbar, the entry toolbar
// and text box, and below them the display of the equation being written.
// It owns the features that its commands reach and alone connects them:
// each gets the state it needs from the window and announces by signals
// what the others follow.
class JTEquationWindow : public JTMainWindow
{
    Q_OBJECT

public:
    explicit JTEquationWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~JTEquationWindow() override;

    // Builds the window; outside the object modes it then connects to the
    // saved target, and it gives the text box the focus.
    void create() override;

    JTEquationCollection* equationDocument() const;
    // Tests put dialogs of their own in place of the file dialogs.
    void setFileDialogs(std::unique_ptr<JTFileDialogs> dialogs);
    // Acts on the instruction file a host add-in may have left: attaches
    // the editor to the host document it names; true when it did.
    bool checkForFileInstructions();

    // The second settings file, shared with the host add-ins.
    QSettings adjustSettings;
    JTEquationCommands commands;
    JTFileCommands fileCommands{ session, adjustSettings, this,
                                 [this] { return JTWindowPlace{ geometry(), saveGeometry(), saveState(0) }; } };
    JTEntryToolbars entryToolbars;
    // F6 and Ctrl+Tab from the text box into the entry toolbar, the main
    // toolbar and the text panel's buttons, and along them.
    JTKeyboardPath keyboardPath{ this };
    JTEvaluation evaluation;
    JTInterview interview;
    JTClipboardImport clipboardImport;
    JTHostLink hostLink{ this, oleName, adjustSettings };
    JTTargetConnection targets{ session, actions, menus, commands, adjustSettings, this,
                                [this](const QString& path) { return openRelatedFile(path); } };
    JTCopyCommands copyCommands;
    JTPictureExport pictureExport;
    JTPrinting printing;

public slots:
    void toolsPreferences() override;
    // Shows the first-run interview while it has never been finished.
    void runInterview() override { interview.run(); }
    void rerunInterview() override { interview.rerun(); }
    // Selecting or editing another graphic from outside does not change the
    // equation being edited.
    void editGraphic() override {}
    void editSelection(JTGraphicBase*) override {}
    void changeSelection(JTGraphicBase*) override {}
    // Adds an empty equation, selects it and loads it into the text box.
    void newGraphic() override;
    bool ensureSaved() override { return fileCommands.ensureSaved(); }
    // Attaches the editor to the host document (a document of the editor is
    // opened itself); the document keeps an equation to edit when that fails.
    bool openRelatedFile(const QString& fileName) override;
    // Opens the embedded object of the command line: shows the window over
    // an object loaded for editing, or gives it the stored geometry (fitted
    // as at a first start without one) over a new object; for "OLEUPDATE"
    // writes its picture instead.
    void openOLEFile() override;
    void greenTick() override { targets.greenTick(); }
    // Fills the main toolbar for the mode and the connected target.
    void updateMainToolbar() override;
    void deleteGraphic(JTGraphicBase* graphic) override;
    void newCopyGraphic() override {}
    void cleanUp() override {}

protected:
    void createGraphics() override;
    void createActions() override;
    void createShortCuts() override {}
    void createMenu() override;
    void createToolbar() override;
    void focusInExtraProcessing() override {}
    // Outside the object modes, loads Office Math from the clipboard into
    // the text box.
    void _focusIn() override;
    void _createScrollArea() override;

private:
    void connectFeatures();
    // A click on a bar or one of its buttons, or on the menu bar, leaves the
    // keys in the text box.
    void keepClicksInTextBox();
    // Shows the file's name in the title, unchanged.
    void showCurrentFile(const QString& path, const QString& title);
    // After a load: the toolbar follows the document's target, and the
    // window takes the geometry stored with the document.
    void followLoadedDocument(const QByteArray& windowGeometry);
    // Writes the picture of the object at `path` for the host, and the
    // program ends; without an object that can be read it ends with a
    // failure status and writes nothing.
    void updateObject(const QString& path);
    // Keeps the window's place for the next object, saves the object and
    // writes its picture; the host takes it back only when both are written.
    // The host is told before the user is told of a lowering not saved, and
    // the program ends.
    void returnObject();

    Ui_JTEquation5Class form;
    std::unique_ptr<JTFileDialogs> fileDialogs;
};
