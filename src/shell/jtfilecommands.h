#pragma once

#include "shell/document/jtedocumentfile.h"
#include "shell/jtfiledialogs.h"

#include <QByteArray>
#include <QObject>
#include <QRect>

#include <functional>

class JTEquationCollection;
class JTGraphicBase;
struct JTSessionState;
struct JTStandardActions;
class QSettings;

// Where the window that shows the document stands: saved with the
// document, and given to the equations that come into it.
struct JTWindowPlace
{
    QRect geometry;
    // As QWidget::saveGeometry and QMainWindow::saveState give them.
    QByteArray savedGeometry;
    QByteArray savedState;
};

// The File commands of the equation window: New, Open, Open Recent, Merge,
// Close, Save and Save As, the recent-file list, the current file with the
// window title, the question before a changed document is dropped, and the
// automatic saving of a document that belongs to a target program or host.
// A file is read whole before the window's document changes, so a file that
// cannot be read leaves the document it would have replaced. Also the
// documents of host programs: the embedded object's, and a host document's
// companion with its convert files merged in.
class JTFileCommands : public QObject
{
    Q_OBJECT

public:
    using WindowPlaceReader = std::function<JTWindowPlace()>;

    // The commands follow the object mode and keep the target and host
    // document of `session` with the document; the host's font is read from
    // `adjustSettings`; questions and reports appear over `dialogParent`;
    // `windowPlace` tells where the window stands.
    JTFileCommands(JTSessionState& session, QSettings& adjustSettings, QWidget* dialogParent,
                   WindowPlaceReader windowPlace);

    void setDocument(JTEquationCollection* document) { this->document = document; }
    void setFileDialogs(JTFileDialogs* dialogs) { this->dialogs = dialogs; }
    // Connects and enables the File commands.
    void connectActions(const JTStandardActions& actions);

    // Whether the caller may drop the document: a changed document is
    // offered for saving (Cancel keeps it); one that saves itself is saved.
    bool ensureSaved();
    // Writes the document to `path` and makes it the current file.
    bool saveFile(const QString& path);
    // Asks to save a changed document, then opens the file; true when the
    // file was opened.
    bool loadFile(const QString& path);
    // Appends the equations of the file; `report` shows how many came.
    void mergeFile(const QString& path, bool report);
    // Names the document by the file's full path (empty: untitled):
    // unchanged from now, the title and the recent files follow.
    void setCurrentFile(const QString& name);
    // Announces the recent files that the settings list.
    void announceRecentFiles();
    // Saves the document when it saves itself; the commands that change the
    // document call it. False only when such a save failed.
    bool saveWhenAutomatic();

    // Opens the embedded object's document at `path`: loads it when the
    // object is edited and exists (then true), else makes a new one and
    // saves it as the object; from then on every change saves the object.
    bool openObject(const QString& path);
    // Attaches the editor to the host document: opens its companion
    // document, or creates it, and merges the convert files into it.
    bool openRelatedFile(QString fileName);

    QString currentFile() const { return currentFile_; }
    // Set while the document saves itself on every change and on closing:
    // after a document connected to a target is loaded, and in the object
    // modes. Cleared the moment the document is emptied.
    bool autoSave = false;
    // The host's font for a new embedded object ("jteAdjust", group "Font").
    QString hostFontName;
    double hostFontSize = 12;

signals:
    // A file's equations were loaded or merged: the window follows the
    // document's target and takes the geometry stored with it.
    void documentLoaded(const QByteArray& windowGeometry);
    // The document is to get an empty equation, selected and in the text
    // box.
    void emptyEquationNeeded();
    // An equation read from a file joined the document; the film strip
    // shows it.
    void equationAdded(JTGraphicBase* equation);
    // The document lost all its equations; so does the film strip.
    void documentEmptied();
    // The film strip is to be shown, or hidden.
    void filmStripNeeded();
    void filmStripNotNeeded();
    // The document selected another equation, or may have: the film strip
    // highlights it.
    void selectionChanged();
    // The document is named by `path` and unchanged; the window's title
    // becomes `title`.
    void currentFileChanged(const QString& path, const QString& title);
    // The recent files, the last used first.
    void recentFilesChanged(const QStringList& files);

public slots:
    void fileNew();
    // Leaves the document without any equation.
    void fileNewEmpty();
    void fileClose();
    bool fileSave();
    bool fileSaveAs();
    // Removes and destroys the equation; the document keeps an equation
    // selected (a new empty one when it held only this one).
    void deleteGraphic(JTGraphicBase* graphic);
    // Asks to save a changed document, then opens the recent file.
    void openRecentFile(const QString& path);

private slots:
    void fileOpen();
    void fileMerge();

private:
    // The window follows the document after a load or a merge.
    void postLoadFileHelper(const QByteArray& geometry);
    enum class Merge { NoConvertFiles, Merged, SaveFailed };
    // Merges the host document's convert files into the document and saves
    // it as the companion.
    Merge mergeConvertFiles(const QString& hostPath);
    // Tells the user that the host document cannot be attached.
    void refuse(const QString& hostPath, const QString& companion);
    // Asks to save, then empties the document; false when the user cancelled
    // or the save failed.
    bool closeDocument();
    void emptyDocument();
    // Reads the file into `contents`; a file that cannot be read is told to
    // the user.
    bool readDocument(const QString& path, JTEDocumentContents& contents);
    // Replaces the document by the file's; on failure the document stays
    // (one empty equation when it had none).
    bool openDocument(const QString& path);
    // Adds the equations read, each standing in the window as it is.
    void addEquations(const JTEDocumentContents& contents, const QRect& geometry);
    // Selects the first equation when none is, adding an empty one to an
    // empty document.
    void keepAnEquationToEdit();
    // The film strip shows from the second equation on, and with a target
    // connected.
    void showFilmStripAsWanted();
    void readHostFont();
    QString askFileToOpen();

    JTSessionState& session;
    QSettings& adjustSettings;
    QWidget* dialogParent;
    WindowPlaceReader windowPlace;
    JTEquationCollection* document = nullptr;
    JTFileDialogs* dialogs = nullptr;
    QString currentFile_;
};
