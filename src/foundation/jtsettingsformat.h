#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QSettings>

// The format of every settings file the program keeps: Qt's INI syntax, in
// the files and folders where Qt keeps INI settings, so that Qt's own INI
// reader reads them as it always has. It differs from Qt's INI format in
// these ways (see jtsettingsfilecheck.h for the values it does not read):
// - a value that Qt would decode from a damaged binary form is never
//   decoded, in the user's files and in the system-wide ones alike: its key
//   reads as missing, so a damaged file that cannot be repaired still never
//   stops a start;
// - a value of a type the program does not read (another program's in the
//   shared files, another version's) reads as missing too; a save writes it,
//   as every value it does not read, back as it was, byte for byte, where
//   the program has not set its key;
// - every key is written so that it reads back as the same key, however the
//   file spelled it: Qt's INI writer drops the first "/" of a key that
//   starts with one, loses a key that ends with one, and writes a group
//   spelled "general" in another case as "General";
// - a file is read and written only where it is a regular file or a link
//   to one (see jtsettingsplaces.h), and a save never waits without end on
//   the lock beside it: one that is no regular file is refused, and told,
//   one whose holder has gone is taken over;
// - a file is replaced only by a new text written completely, where Qt's
//   own INI writer leaves it empty or cut short when the disk runs full.
//   A file that could not be saved keeps its old contents, and
//   JTSettingsSaveFailures tells of it.
namespace JTSettingsFormat {

// The format, registered with Qt on first use.
QSettings::Format format();

// The settings that the INI text holds, as the format reads them.
QSettings::SettingsMap settingsOf(const QByteArray& ini);

// The INI text that the format writes for the settings and, where the
// settings lack their keys, the values kept as written (see keptValues()).
QByteArray iniTextOf(const QSettings::SettingsMap& settings, const QMap<QString, QByteArray>& kept = {});

// Writes the changes made through `settings` to its file now; every write
// of a setting goes through here. A file that could not be saved is
// reported with the reason (see JTSettingsSaveFailures), also where Qt
// gave up before writing (a file or folder that cannot be written, a
// folder that cannot be made, no room for its lock file), and keeps its old
// contents; Qt tries again at the next save. False when the file was not
// saved.
bool save(QSettings& settings);

} // namespace JTSettingsFormat

// Tells of settings files that could not be saved.
class JTSettingsSaveFailures : public QObject
{
    Q_OBJECT

public:
    static JTSettingsSaveFailures& instance();

    // Writes the failure to the log, when it is new, and announces it.
    void report(const QString& path, const QString& reason);
    // The failures reported so far.
    int reported() const { return count; }

signals:
    // `fileKept`: a regular file stands at `path` and keeps what it held;
    // otherwise nothing was written there.
    void saveFailed(const QString& path, const QString& reason, bool fileKept);

private:
    JTSettingsSaveFailures() = default;

    int count = 0;
    QSet<QPair<QString, QString>> logged;
};
