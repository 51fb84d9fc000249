#pragma once

#include <QString>

class QWidget;

// The folder for temporary and exchange files, always ending with "/":
// TMPDIR, else TEMP, else a private per-user folder (mode 0700) under the
// system's temporary folder. Never the working directory.
QString tempDirectory();

// A folder only the current user can enter, named after the user, in
// `parent`: made when missing, tightened to 0700 when it is the user's own;
// when the name is taken by a link or by another user's entry, a fresh
// private folder is made instead. Ends with "/".
QString privateTempFolderIn(const QString& parent);

// USERPROFILE, else HOME, followed by "/Documents/".
QString userDirectory();

// The framework's per-user transient settings file below userDirectory().
QString transientSettings();

// Shows the folder that holds `path` in the desktop's file manager.
void openContainingFolder(QWidget* parent, const QString& path);

// Copies the folder tree `from` into `to`, creating `to` when missing and
// leaving files that already exist there as they are. Returns the number of
// files it tried to copy; 0 when `from` does not exist. Linked folders are
// not followed.
int copyFolder(const QString& from, const QString& to);
