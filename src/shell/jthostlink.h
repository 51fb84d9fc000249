#pragma once

#include <QObject>
#include <QString>

class JTEquationWindow;

// The files through which host programs use the editor: the embedded
// object's document, picture and status file in the temporary folder, the
// instruction file that attaches the editor to a host document, the host
// document's companion document and the convert files merged into it.
class JTHostLink : public QObject
{
    Q_OBJECT

public:
    explicit JTHostLink(JTEquationWindow* window);

    // Where the embedded object `oleName` keeps its document and its picture.
    // The picture's name begins with a backslash: the host add-ins look for
    // it under exactly that name.
    static QString objectPath(const QString& oleName);
    static QString picturePath(const QString& oleName);
    static QString statusPath();
    static QString instructionPath();
    // The host document's own path when it is a document of the editor,
    // else the path with ".jte" added.
    static QString companionPath(const QString& hostPath);
    // The convert file `number` (0000 upward) of the host document.
    static QString convertFilePath(const QString& hostPath, int number);

    // Writes "UP" (returned with update) or "NO" to the status file; a file
    // that cannot be written is not reported.
    static void writeOLEStatus(bool updated);

    // Opens the embedded object of the command line: loads its document, or
    // makes a new one and saves it as the object; from then on every change
    // saves the object. For "OLEUPDATE" writes the picture of the object
    // instead, and the program ends; without an object that can be read it
    // ends with a failure status and writes nothing.
    void openOLEFile();
    // Writes the selected equation's picture for the host at 720 dots per
    // inch, its part below the baseline padded to whole points, and the
    // lowering to "jteAdjust"; false when no equation is selected or the
    // picture cannot be written.
    bool writeReturnPicture();

    // Reads and deletes the instruction file and attaches the editor to the
    // host document it names. Only a regular file of the user's own naming
    // an absolute path is acted on, and only outside the object modes.
    bool checkForFileInstructions();
    // Attaches the editor to the host document: opens its companion
    // document, or creates it, and merges the convert files into it.
    bool openRelatedFile(QString fileName);
    // Has Word open every equation object of its active document, so that
    // each is handed to the editor, and waits for the script to report that
    // it is done (at most the script runner's time limit); then connects to
    // Word. Its command is hidden.
    void extractFromWordOLE();
    // Merges the host document's convert files into the document and saves
    // it as the companion; false when there were none.
    bool mergeOLEConvertFiles(const QString& fileName);

private:
    void updateObject(const QString& path);
    enum class Merge { NoConvertFiles, Merged, SaveFailed };
    Merge mergeConvertFiles(const QString& hostPath);
    void refuse(const QString& hostPath, const QString& companion);

    JTEquationWindow* window;
};
