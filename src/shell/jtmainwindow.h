#pragma once

#include "shell/jtcommandline.h"
#include "shell/jtfocusreturn.h"
#include "shell/jthelpcommands.h"
#include "shell/jtproduct.h"
#include "shell/jtsessionstate.h"
#include "shell/jtstandardactions.h"
#include "shell/jtupdatechecker.h"
#include "shell/jtwordtemplates.h"

#include <QList>
#include <QMainWindow>

#include <memory>

class JTFilmStrip;
class JTGraphicBase;
class JTGraphicCollection;
class JTScrollArea;
class QToolBar;
namespace JTSettingsPlaces {
class LeftoverClearing;
}

// The main-window framework: an abstract window that builds a document, its
// commands, menus and toolbars in a fixed order, reads the command line,
// shows the document in a scroll area, routes keys to the selected graphic
// and saves its geometry on closing. The product window fills in the pure
// operations.
class JTMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    JTMainWindow(QWidget* parent, Qt::WindowFlags flags, bool useScrollArea);
    ~JTMainWindow() override;

    // Builds everything; called once after construction.
    virtual void create();
    // Shows the built window and then, in front of it, the first-run
    // interview while it has never been finished. Once the window is shown,
    // the private folders for the settings that killed starts left behind
    // are cleared on a thread of their own.
    void showAtStart();

    // Whether the file exists; "%APP%" in the path (case-sensitive) stands
    // for the folder of the program.
    static bool fileExists(const QString& path);

    // The part of a stored window state that a start restores: not the
    // minimised flag.
    static Qt::WindowStates restorableState(int stored);

    // Gives the connect button the picture of the connected target.
    void setConnectActionIcon();

    // The document; made by createGraphics, owned.
    JTGraphicCollection* document = nullptr;
    // The central widget once the scroll area exists.
    QWidget* centralArea = nullptr;
    JTScrollArea* scrollArea = nullptr;
    // argv[2]: the temporary name of an embedded object.
    QString oleName;
    // The object mode, the target and the host document of this run.
    JTSessionState session;
    // What the command line asked for.
    JTCommandLine commandLine;
    // The command line's work was done while the window was built ("WORD",
    // "OLEUPDATE"): the program ends without showing the window.
    bool finishedAtStart = false;
    // The program's exit status when it ends there: not 0 when "OLEUPDATE"
    // had no plain object name, or no object it could read and picture.
    int exitStatusAtStart = 0;

    JTStandardActions actions;
    // The entries of the Save As submenu.
    QList<QAction*> saveAsActions;
    // The separator ahead of the recent files in the File menu.
    QAction* recentSeparator = nullptr;
    QAction* recentFileActions[JTProduct::MaxRecentFiles] = {};
    JTStandardMenus menus;
    QToolBar* mainToolbar = nullptr;
    QToolBar* filmStripToolbar = nullptr;
    // The cells of the document's graphics, shown in filmStripToolbar.
    JTFilmStrip* filmStrip = nullptr;
    JTHelpCommands help;
    JTUpdateChecker updateChecker;
    JTWordTemplates wordTemplates;

    // Shows the graphic in the film strip, repainted whenever it changes.
    void addToFilmStrip(JTGraphicBase* graphic);
    // Lists the recent files in the File menu, the last used first, as far
    // as it has entries; the separator ahead of them shows with them.
    void showRecentFiles(const QStringList& files);

    // Tells the user's return to the application from another program.
    JTFocusReturn focusReturn;

signals:
    // Emitted at the end of every return; the clipboard is left as it is.
    void clearClipboard();

public slots:
    // Repaints the central area, or the window while there is none.
    virtual void update();
    virtual void toolsPreferences() = 0;
    virtual void editGraphic() = 0;
    virtual void editSelection(JTGraphicBase* graphic) = 0;
    virtual void newGraphic() = 0;
    virtual void newCopyGraphic() = 0;
    virtual void cleanUp() = 0;
    virtual void changeSelection(JTGraphicBase* graphic);
    // The first-run interview; nothing in the framework.
    virtual void runInterview() {}
    virtual void rerunInterview() {}
    virtual void hideFilmStrip();
    virtual void showFilmStrip();
    // The film strip's delete: the document gives up the graphic.
    virtual void deleteGraphic(JTGraphicBase* graphic) = 0;
    // Highlights the document's selected graphic in the film strip.
    void updateFilmStrip();
    // Trace only: called ahead of commands that take the focus away.
    virtual void suspendFocusIn();
    // Connected to the application's focus changes: a return from another
    // program after more than a second away runs _focusIn.
    void focusChanged(QWidget* oldWidget, QWidget* newWidget);
    // Whether the document may be dropped (closing asks it); the framework
    // keeps no document of its own, so it may.
    virtual bool ensureSaved() { return true; }
    // Opens the document that belongs to the file named on the command line.
    virtual bool openRelatedFile(const QString& fileName)
    {
        Q_UNUSED(fileName);
        return false;
    }
    // Opens the embedded object named on the command line; the framework
    // keeps no object of its own.
    virtual void openOLEFile() {}
    // "Copy Graphic and Return"; closing the window runs it in the
    // embedded-object modes. The framework has no target to return to.
    virtual void greenTick() {}

protected:
    virtual void createActions() = 0;
    virtual void createToolbar() = 0;
    virtual void createMenu() = 0;
    virtual void createShortCuts() = 0;
    virtual void createGraphics() = 0;
    virtual void focusInExtraProcessing() = 0;
    // Takes over what the user brought back from another program.
    virtual void _focusIn() = 0;
    // Fills the menus; withCutPaste puts Cut and Paste into the Edit menu,
    // the second flag has no effect.
    virtual void addMenuActions(bool withCutPaste, bool);
    virtual void updateMainToolbar() = 0;
    virtual void _createScrollArea();
    // The arguments the program was started with (argv[0] is the program).
    virtual QStringList commandLineArguments() const;

    void createStandardActions();
    void createStandardMenu(bool withCutPaste, bool);
    void createStandardToolbars();
    void createConnections();
    // Stores the window's geometry and toolbar state for the next start.
    void storePlace() const;
    void _processParameters();

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* makeAction(const QString& text, const char* icon = nullptr);
    void readCommandLine();
    void addNormalMenuActions(bool withCutPaste);
    void addObjectMenuActions(bool withCutPaste);
    void addEditMenuActions(bool withCutPaste);
    void addHelpMenuActions(bool withQuickReference);
    void addResourcesMenuActions();
    void chooseConnectDefault();
    void removeStrayObjectFile() const;

    const bool useScrollArea;
    std::unique_ptr<JTSettingsPlaces::LeftoverClearing> leftoverClearing;
};
