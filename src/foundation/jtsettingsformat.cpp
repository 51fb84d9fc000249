#include "foundation/jtsettingsformat.h"

#include "foundation/jtexchangefile.h"
#include "foundation/jtinisyntax.h"
#include "foundation/jtsettingsfilecheck.h"
#include "foundation/jtsettingsplaces.h"
#include "foundation/jtwholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace JTSettingsFormat {

namespace {

// Qt hands over the file it opened; one that is no regular file (a device
// behind a link) is not read.
bool readSettings(QIODevice& device, QSettings::SettingsMap& settings)
{
    auto file = qobject_cast<QFileDevice*>(&device);
    struct stat status;
    if (file && (::fstat(file->handle(), &status) != 0 || !S_ISREG(status.st_mode))) {
        settings.clear();
        return true;
    }
    settings = settingsOf(device.readAll());
    return true;
}

// The values that the settings file at `path` keeps without the program
// reading them; none where it cannot be read.
QMap<QString, QByteArray> keptValuesOf(const QString& path)
{
    QFile file;
    if (!JTExchangeFile::openForReading(file, path, JTExchangeFile::Links::Follow, JTExchangeFile::Owner::Anyone))
        return {};
    return keptValues(file.readAll());
}

// Qt hands over the save file of the settings file, and commits it only
// when this answers true. The values that the file keeps are written back.
bool writeSettings(QIODevice& device, const QSettings::SettingsMap& settings)
{
    auto file = qobject_cast<QSaveFile*>(&device);
    if (!file)
        return false;
    const QString path = JTSettingsPlaces::realName(file->fileName());
    // Qt may save on its own, when a settings object ends with changes not
    // saved: what stands at the name is looked at here too.
    QString problem = JTSettingsPlaces::privateFolderProblem(file->fileName());
    if (problem.isEmpty())
        problem = JTSettingsPlaces::refusal(path);
    if (problem.isEmpty())
        problem = JTSettingsPlaces::lockProblem(path);
    if (problem.isEmpty() && JTWholeFile::writeAll(*file, iniTextOf(settings, keptValuesOf(path)), &problem))
        return true;
    file->cancelWriting();
    JTSettingsSaveFailures::instance().report(path, problem);
    return false;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Why the folder cannot be made, as Qt makes a missing folder of a settings
// file before it saves the file: the error of making the first part that
// is missing. Empty when it exists or has been made.
QString reasonFolderCannotBeMade(const QString& folder)
{
    const QString path = QDir::cleanPath(folder);
    int slash = 0;
    do {
        slash = path.indexOf(QLatin1Char('/'), slash + 1);
        const QString part = slash < 0 ? path : path.left(slash);
        if (!QFileInfo(part).isDir() && ::mkdir(QFile::encodeName(part).constData(), 0777) != 0 && errno != EEXIST)
            return systemError();
    } while (slash >= 0);
    return QString();
}

// Why no file can be made in `folder` (Qt saves through a lock file and a
// new file there): the error of making one and writing a byte to it; empty
// when that works.
QString reasonFolderRefusesFiles(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.jtequation5-XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    QString reason;
    JTWholeFile::writeAll(probe, QByteArray(1, '\n'), &reason);
    return reason;
}

// Why Qt cannot save the settings file that it knows by `name`, found by
// the steps Qt takes before it writes: the name must lead to the real
// file; an existing file must open for reading and writing, the folder of
// a missing one must exist or be made, and a lock file and a new file must
// be made in the folder of the file, and of the file a link leads to; Qt
// makes its own lock beside the name, which must be made in a private
// folder too. Empty when every step works.
QString reasonNotSaved(const QString& name)
{
    const QString path = JTSettingsPlaces::realName(name);
    QString reason = JTSettingsPlaces::privateFolderProblem(name);
    if (reason.isEmpty())
        reason = JTSettingsPlaces::refusal(path);
    if (reason.isEmpty() && name != path) {
        reason = reasonFolderRefusesFiles(QFileInfo(name).absolutePath());
        if (!reason.isEmpty())
            reason = QCoreApplication::translate("JTSettingsFormat", "no lock can be made in its private folder (%1)")
                         .arg(reason);
    }
    if (!reason.isEmpty())
        return reason;
    const QFileInfo file(path);
    if (file.exists()) {
        QFile existing(path);
        if (!existing.open(QIODevice::ReadWrite))
            return existing.errorString();
    } else {
        reason = reasonFolderCannotBeMade(file.absolutePath());
    }
    if (reason.isEmpty())
        reason = reasonFolderRefusesFiles(file.absolutePath());
    if (reason.isEmpty() && file.isSymLink()) {
        const QString target = file.exists() ? file.canonicalFilePath() : file.symLinkTarget();
        reason = reasonFolderRefusesFiles(QFileInfo(target).absolutePath());
    }
    return reason;
}

// The value text of a line that ended the file inside double quotes, or
// with a lone backslash, would take the next line into it once another
// line follows: the quotes are closed, and the backslash, which stood for
// nothing, goes.
QByteArray closedValueText(QByteArray text)
{
    bool inQuotes = false;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == '\\' && i + 1 == text.size())
            text.chop(1);
        else if (text.at(i) == '\\')
            ++i;
        else if (text.at(i) == '"')
            inQuotes = !inQuotes;
    }
    if (inQuotes)
        text += '"';
    return text;
}

// A key as a line of the file writes it before its "=". Qt escapes each
// "/" as a backslash, but a backslash at the end would take the "=" with
// it, and the line would have no key: a "/" there is written "%2F", which
// reads as "/" as well.
QByteArray keyText(const QString& key)
{
    QByteArray text = JTIni::escapedKey(key);
    if (text.endsWith('\\')) {
        text.chop(1);
        text += "%2F";
    }
    return text;
}

} // namespace

QSettings::Format format()
{
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("ini"), readSettings, writeSettings, Qt::CaseSensitive);
    return registered;
}

QSettings::SettingsMap settingsOf(const QByteArray& ini)
{
    QTextCodec* codec = JTIni::valueCodec(ini);
    QSettings::SettingsMap settings;
    for (const JTIni::Entry& entry : JTIni::entries(ini)) {
        const JTIni::Value value = JTIni::unescapedValue(ini, entry.line.equals + 1, entry.line.end, codec);
        // The value read last counts: where it is not read, the key reads
        // as missing.
        if (settingsValueUse(value) == SettingsValueUse::Read)
            settings.insert(entry.key, JTIni::variantOf(value));
        else
            settings.remove(entry.key);
    }
    return settings;
}

QByteArray iniTextOf(const QSettings::SettingsMap& settings, const QMap<QString, QByteArray>& kept)
{
    QMap<QString, QByteArray> values = kept;
    for (auto value = values.begin(); value != values.end(); ++value)
        value.value() = closedValueText(value.value());
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting)
        values.insert(setting.key(), JTIni::escapedValue(setting.value()));
    // Each key's group is the part before its first "/"; keys without one
    // stand in "[General]", which comes first. So does a key that starts
    // with "/" (one written "\\abc" in "[General]" by hand, or any below
    // "[]"), whole: its group would be empty, and the "/" lost.
    QMap<QString, QByteArray> sections;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        const QString& key = value.key();
        const int slash = key.indexOf(QLatin1Char('/'));
        const bool grouped = slash > 0;
        sections[grouped ? key.left(slash) : QString()] +=
            keyText(grouped ? key.mid(slash + 1) : key) + '=' + value.value() + '\n';
    }
    QByteArray ini;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        const QByteArray name = JTIni::escapedKey(section.key());
        if (!ini.isEmpty())
            ini += '\n';
        // A group spelled "general" in any case is written after a "%",
        // which keeps its spelling: "[General]" itself holds no group.
        if (name.isEmpty())
            ini += "[General]\n";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            ini += "[%" + name + "]\n";
        else
            ini += '[' + name + "]\n";
        ini += section.value();
    }
    return ini;
}

bool save(QSettings& settings)
{
    JTSettingsSaveFailures& failures = JTSettingsSaveFailures::instance();
    const int before = failures.reported();
    const QString name = settings.fileName();
    const QString path = JTSettingsPlaces::realName(name);
    // A save that would not reach the real file is not handed to Qt, which
    // keeps its changes for the next save.
    const QString problem = JTSettingsPlaces::keepPrivateFolder(name);
    if (!problem.isEmpty()) {
        failures.report(path, problem);
        return false;
    }
    {
        const auto lock = JTSettingsPlaces::lockRealName(name);
        settings.sync();
    }
    if (settings.status() == QSettings::NoError)
        return true;
    if (failures.reported() != before)
        return false;
    // Qt gave up before writing; or one of the system-wide files that it
    // only reads could not be read, or the status is still that of an
    // earlier failure of the object, which leaves the user's file saved.
    const QString reason = reasonNotSaved(name);
    if (reason.isEmpty())
        return true;
    failures.report(path, reason);
    return false;
}

} // namespace JTSettingsFormat

JTSettingsSaveFailures& JTSettingsSaveFailures::instance()
{
    static JTSettingsSaveFailures failures;
    return failures;
}

void JTSettingsSaveFailures::report(const QString& path, const QString& reason)
{
    ++count;
    const bool fileKept = QFileInfo(path).isFile();
    // Qt tries again at every later save of the file; the log tells of
    // each failure once.
    if (!logged.contains({ path, reason })) {
        logged.insert({ path, reason });
        if (fileKept)
            qWarning("Settings file %s could not be saved, and keeps what it held: %s", qPrintable(path),
                     qPrintable(reason));
        else
            qWarning("Settings file %s could not be saved, and nothing was written there: %s", qPrintable(path),
                     qPrintable(reason));
    }
    emit saveFailed(path, reason, fileKept);
}
