#pragma once

#include <QMap>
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
// one can be made and a file written in it (a full disk takes a folder but
// no file), and holds it until the process ends; a normal end removes it
// with everything in it. Answers its path, ending with "/", or,
// where none could be made, nothing, and the last reason in `problem`.
QString make(const QStringList& parents, const QString& prefix, QString* problem = nullptr);

// A path to the held `folder` (ending with "/") through the descriptor by
// which the process holds it, where the system gives one: what is put at
// the folder's name later, a link of another user's to a folder of theirs
// included, never takes the folder's place on that path, and the folder
// that keep() makes again at the name is reached by the same path. Where
// the folder was removed and not made again, nothing can be made there.
// `folder` itself where there is no such path.
QString reachedThrough(const QString& folder);

// The links in a held folder: each name below the folder (its folders
// parted by "/") with the path it leads to.
using Links = QMap<QString, QString>;

enum class Mending {
    // Looks only.
    None,
    // Makes again what is gone first, and removes a link put in its place.
    MakeAgain,
};

// Whether `folder`, made by make(), is still the folder that the process
// holds (a folder of the user's own at that name, no link) and holds each
// of `links` as it was made, in folders of the user's own: answers what is
// not so, naming the place, or nothing where all is so. With
// Mending::MakeAgain, what is gone is made again first: the folder itself
// (empty, and held in place of the one gone) where a cleaner of old
// temporary files removed it, and the folders and links in it; a link put
// in the place of any of them is removed, never followed, and the place
// made again. Whatever else stands in such a place is left as it is.
QString keep(const QString& folder, const Links& links, Mending mending);

// Removes, with everything in them, the folders named as make() names them
// in `parents` that are the user's own and that no process holds. Links in
// them are removed, never followed. Once `stop` (where given) answers true,
// it ends, also in the middle of a folder, which stays, partly emptied, for
// a later clearing. Answers how many were removed. It may run on any thread.
int clearLeftovers(const QStringList& parents, const QString& prefix, const std::function<bool()>& stop = {});

} // namespace JTHeldFolders
