#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the editor. argv[1], upper-cased, may be
// "OLENEW", "OLEEDIT" or "OLEUPDATE" (an embedded-object mode, argv[2] being
// the object's temporary name) or "WORD" (install the Word templates);
// otherwise it names a document or a host document.
struct JTCommandLine
{
    enum ObjectMode { NoObject = 0, ObjectNew = 1, ObjectEdit = 2, ObjectUpdate = 4 };

    // Reads the arguments as QCoreApplication::arguments() gives them
    // (argv[0] is the program).
    static JTCommandLine read(const QStringList& arguments);

    // An object name is accepted only as a plain file name: not empty, and
    // without "/", "\" or "..", so that it cannot lead out of the temporary
    // folder.
    static bool isPlainFileName(const QString& name);

    // Why "OLEUPDATE" failed, written to standard error: the host runs the
    // update in the background, where nobody sees a window.
    static void reportUpdateFailure(const QString& reason);

    // Arguments beyond the program. A refused object mode counts as none.
    bool hasParameters() const { return argumentCount > 1; }

    int argumentCount = 0;
    int oleMode = NoObject;
    QString oleName;
    // argv[1] when it is no keyword: a document or host document.
    QString documentPath;
    bool wordTemplatesRequested = false;
    // An object mode was asked for without a name or with one that is not a
    // plain file name; the editor starts as without arguments, but for
    // "OLEUPDATE", which ends at once.
    bool objectNameRefused = false;
    int refusedMode = NoObject;
    QString refusedName;
};
