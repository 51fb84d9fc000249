#pragma once

#include <QString>

// The names of the files in the temporary folder through which host
// programs use the editor: the embedded object's document, picture and
// status file, the instruction file, and a host document's companion
// document and the convert files merged into it.
class JTHostFiles
{
public:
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
    // The files that the word-processor extraction leaves while it runs and
    // when it has finished.
    static QString extractPath();
    static QString extractFinishedPath();

    // Writes "UP" (returned with update) or "NO" to the status file, and
    // logs a file that cannot be written; answers why it was not written,
    // or nothing.
    static QString writeOLEStatus(bool updated);
    // Removes the status file an earlier return left, so that a host finds
    // none when this return cannot write its own.
    static void removeOLEStatus();
};
