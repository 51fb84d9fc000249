#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Private folders that the process holds while it runs: each is locked
// through an open descriptor, a lock the system lets go of when the process
// ends, however it ends. A folder whose lock is free was left behind by a
// process that was killed, and the next start clears it.
namespace JTHeldFolders {

// Makes a folder that only the user can enter (mode 0700), named `prefix`
// and six random letters and digits, in the first folder of `parents` where
// one can be made, and holds it until the process ends; a normal end
// removes it with everything in it. Answers its path, ending with "/", or,
// where none could be made, nothing, and the last reason in `problem`.
QString make(const QStringList& parents, const QString& prefix, QString* problem = nullptr);

// Removes, with everything in them, the folders named as make() names them
// in `parents` that are the user's own and that no process holds. Links in
// them are removed, never followed. Once `stop` (where given) answers true,
// it ends, also in the middle of a folder, which stays, partly emptied, for
// a later clearing. Answers how many were removed. It may run on any thread.
int clearLeftovers(const QStringList& parents, const QString& prefix, const std::function<bool()>& stop = {});

} // namespace JTHeldFolders
