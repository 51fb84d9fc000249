#pragma once

#include <QString>

class QWidget;

// The file dialogs of the commands that ask for a file. Tests put a class of
// their own in its place, so that no dialog blocks them.
class JTFileDialogs
{
public:
    virtual ~JTFileDialogs() = default;

    // The chosen file, or an empty text when none was chosen.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter);
    // The dialog adds `suffix` to a typed name that has none where it can,
    // so that it asks before replacing the file that is meant.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter, const QString& suffix);

    // The file to write: saveFileName's choice with `suffix` added when the
    // name has no suffix of its own (not every dialog adds it), so that the
    // file shows in the dialogs filtered by that suffix.
    QString fileToSave(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                       const QString& suffix);

    // `name`, or `name` with ".suffix" added when its file name has no suffix.
    static QString withSuffix(const QString& name, const QString& suffix);

    // The folder the file dialogs start in ("lastDirectory"), and making a
    // chosen file's folder that folder.
    static QString lastDirectory();
    static void rememberFolder(const QString& path);
    // Tells the user in a warning box that the file could not be written,
    // and why.
    static void reportWriteFailure(QWidget* parent, const QString& path, const QString& reason);
};
