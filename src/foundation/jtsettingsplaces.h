#pragma once

#include <QSettings>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

class QLockFile;

// What stands at the names of the settings files. Qt's settings reader
// opens every file of an organisation and application, the user's and the
// system-wide ones, as it opens a regular file: a FIFO at such a name
// blocks it until something writes to the FIFO, at every start, and a
// link to a device has it read the device. The program reads and writes a
// settings file only where it is a regular file or a link to one.
namespace JTSettingsPlaces {

// Why the settings file at `path` is neither read nor written: it is a
// folder, a loop of links, or something else that is no regular file and no
// link to one; or no private folder could be made to keep Qt away from a
// refused file beside it (see keepAwayFromRefusedFiles()). Empty for a
// regular file, a link to one, and a missing file (a link to nothing
// included). Never waits on what it finds.
QString refusal(const QString& path);

// The settings files of the organisation and its applications that Qt
// reads: the user's (each application's, then the organisation's), and the
// system-wide ones that it reads where the user's lack a key. The names are
// the real ones also where Qt reads the files through a private folder.
QStringList userFiles(QSettings::Format format, const QString& organisation, const QStringList& applications);
QStringList systemFiles(const QString& organisation, const QStringList& applications);

// Keeps Qt's settings reader away from every settings file of the
// organisation and its applications (in the user's folder and the
// system-wide ones) that is refused, and logs it; and Qt's saving away from
// the locks beside the user's files, which could hold it up now or later
// (see lockRealName()). Qt then finds the user's files, and the system-wide
// files where one is refused, in a private folder of links to them, where a
// refused file is missing, so that the program starts with the defaults
// for it; a save to it writes nothing (see jtsettingsformat.h). Answers the
// files refused. The system-wide files that are kept are found in the
// private folder under their names: where several system-wide folders hold
// a file of the same name, the first regular one counts. The private folder
// is made in the temporary folder, else in the user's runtime, cache or
// settings folder. Where none of them takes one, Qt reads and saves the
// user's files under their own names when nothing stood in their way at
// the start, and otherwise no file of that scope is read or written; either
// is logged, and in the second case the program starts with the defaults
// for all of them.
//
// Each save looks at the private folder first, and makes it again where a
// cleaner of old temporary files removed it (keepPrivateFolder()). It is
// removed when the program ends; one that a killed start left behind is
// removed by a later start (LeftoverClearing).
QStringList keepAwayFromRefusedFiles(QSettings::Format format, const QString& organisation,
                                     const QStringList& applications);

// Removes the private folders for the settings that starts killed by a
// signal left behind: those of the user that no running copy of the program
// holds, for `milliseconds` at most, which are counted also while a folder
// is emptied (what is left, a folder partly emptied included, a later start
// clears). Answers how many were removed.
int clearLeftovers(QSettings::Format format, int milliseconds);

// Does what clearLeftovers() does on a thread of its own, so that the disk's
// removing many folders holds up nothing the user waits for: a start makes
// one once its window is shown. The folders to look in are found as it is
// made. Its end stops the clearing, also in the middle of a folder; what is
// left, the next start clears.
class LeftoverClearing
{
public:
    explicit LeftoverClearing(QSettings::Format format);
    ~LeftoverClearing();
    LeftoverClearing(const LeftoverClearing&) = delete;
    LeftoverClearing& operator=(const LeftoverClearing&) = delete;

private:
    std::atomic<bool> stopping{ false };
    std::thread clearing;
};

// The real name of a settings file that Qt knows by its name in such a
// private folder; any other name as it is. Qt knows the private folder by
// a path through the descriptor that the program holds it by, so that
// nothing Qt makes or writes there (its lock, the folder of a missing file)
// ever reaches what someone else puts at the folder's name.
QString realName(const QString& name);

// Qt locks a settings file while it saves it, with a lock file beside the
// name it knows the file by ("<name>.lock"), so that two programs never
// save it at once, and waits for that lock without end (see
// jtsettingslock.h). A file that Qt reads through a private folder would
// have its lock there, where no other copy of the program looks: this takes
// the lock of the real name, without ever waiting on what stands there,
// and holds it while the answer lives. Where that lock is no regular file,
// or is held by another program for a few seconds (a copy of the program
// saves in milliseconds), the save writes nothing and is told
// (lockProblem()); what it would have written stays in memory, and a later
// save writes it. Once another program has held the lock through a whole
// wait, later saves of the file look at it without waiting until one takes
// it, so that a start or an exit waits for it once. For a file that Qt
// knows by its real name, which Qt locks itself, a lock whose holder has
// gone is taken over first, and nothing is answered.
//
// The start (keepAwayFromRefusedFiles()) reads the user's files through a
// private folder, so that every save comes here, and logs a lock that is
// refused then (the file is read but not saved) or whose holder has gone
// (taken over).
std::unique_ptr<QLockFile> lockRealName(const QString& name);

// Why a save may not write the file that Qt reads through a private folder,
// by its real name `path`: its lock was refused or held by another program
// at the last lockRealName(). Empty otherwise.
QString lockProblem(const QString& path);

// Before a save of the file that Qt knows by `name`: where that is a name
// in a private folder, makes sure that the folder is still the one the
// program made (a folder of the user's own that the process holds, no
// link) and holds the link to the real file as made, so that the save
// reaches the real file and nothing else. What is gone is made again (the
// folder, where a cleaner of old temporary files removed it, or a folder or
// link in it), and a link put in the place of one is removed, never
// followed. Answers why a save through `name` would not reach its real file
// otherwise (something else stands there, or it cannot be made again):
// the save is then refused and told, and keeps its changes in memory for
// the next save that gets through. Empty where it would, and for a real
// name.
QString keepPrivateFolder(const QString& name);

// The program's settings, as QSettings() reads them (the organisation's
// and application's files in the default format), read once every private
// folder that Qt reads settings through is made again where it is gone,
// as before a save (keepPrivateFolder()): Qt reads a file that is missing
// as empty, so a read while a cleaner of old temporary files had removed
// the folder gave the defaults, which a save then wrote over the user's
// settings.
QSettings programSettings();

// Why a save through `name` would not reach its real file now, found as
// keepPrivateFolder() finds it, without making or removing anything.
QString privateFolderProblem(const QString& name);

} // namespace JTSettingsPlaces
