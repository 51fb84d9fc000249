#pragma once

class QAction;
class QMenu;

// The commands that every window of the framework offers, made by
// JTMainWindow::createStandardActions in this order.
struct JTStandardActions
{
    // The command that connects to the target; null for no target, a file
    // and unknown codes.
    QAction* targetAction(int connectTarget) const;

    QAction* addGraphic = nullptr;
    QAction* addCopyGraphic = nullptr;
    QAction* fileNew = nullptr;
    QAction* fileOpen = nullptr;
    QAction* fileMerge = nullptr;
    QAction* fileClose = nullptr;
    QAction* fileSave = nullptr;
    QAction* filePrint = nullptr;
    QAction* editCopy = nullptr;
    QAction* editCut = nullptr;
    QAction* editPaste = nullptr;
    QAction* greenTick = nullptr;
    QAction* redCross = nullptr;
    // The connect button; its menu is the Connect menu in the normal mode.
    QAction* connect = nullptr;
    QAction* editUndo = nullptr;
    QAction* editRedo = nullptr;
    QAction* helpReadFile = nullptr;
    QAction* helpReadPDF = nullptr;
    QAction* helpReadQuickRef = nullptr;
    QAction* helpReadWhatsNew = nullptr;
    QAction* registerNewsletter = nullptr;
    QAction* registerTutorials = nullptr;
    QAction* checkForUpdates = nullptr;
    QAction* tellAFriend = nullptr;
    QAction* visitKowhaiSite = nullptr;
    QAction* integrateWord = nullptr;
    QAction* targetWord = nullptr;
    QAction* targetPowerPoint = nullptr;
    QAction* targetOneNote = nullptr;
    QAction* targetPages = nullptr;
    QAction* targetKeynote = nullptr;
    QAction* targetLibreOffice = nullptr;
    QAction* targetMathML = nullptr;
    QAction* targetLatex = nullptr;
    QAction* connectWithFile = nullptr;
    QAction* connectBreak = nullptr;
    QAction* openConnectedFolder = nullptr;
    QAction* convertOLE = nullptr;
    QAction* about = nullptr;
    QAction* saveAsDocument = nullptr;
    QAction* saveAsSVG = nullptr;
    QAction* saveAsBMP = nullptr;
    QAction* saveAsJPG = nullptr;
    QAction* saveAsPNG = nullptr;
    QAction* saveAsTIF = nullptr;
    QAction* exit = nullptr;
    QAction* editSelectAll = nullptr;
    QAction* preferences = nullptr;
    QAction* rerunInterview = nullptr;
};

// The menus of the framework window, made by createStandardMenu.
struct JTStandardMenus
{
    QMenu* saveAs = nullptr;
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* tools = nullptr;
    QMenu* help = nullptr;
    QMenu* resources = nullptr;
    QMenu* connect = nullptr;
};
