#include "foundation/jtsettingsformat.h"

#include "foundation/jtinisyntax.h"
#include "foundation/jtsettingsfilecheck.h"
#include "foundation/jtwholefile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QVector>

namespace JTSettingsFormat {

namespace {

bool readSettings(QIODevice& device, QSettings::SettingsMap& settings)
{
    settings = settingsOf(device.readAll());
    return true;
}

// Qt hands over the save file of the settings file, and commits it only
// when this answers true.
bool writeSettings(QIODevice& device, const QSettings::SettingsMap& settings)
{
    auto file = qobject_cast<QSaveFile*>(&device);
    if (!file)
        return false;
    QString problem;
    if (JTWholeFile::writeAll(*file, iniTextOf(settings), &problem))
        return true;
    file->cancelWriting();
    JTSettingsSaveFailures::instance().report(file->fileName(), problem);
    return false;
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

// The blanks that may stand between a key and its "=".
int keyEnd(const QByteArray& ini, const JTIni::Line& line)
{
    int end = line.equals;
    while (end > line.start && (ini.at(end - 1) == ' ' || ini.at(end - 1) == '\t'))
        --end;
    return end;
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
    // As Qt does, the text of each group is gathered, however often its
    // section comes back, and the groups are read in the order of their
    // names: a key given twice keeps the last value so read. The text
    // before the first section starts at the file's start, a byte-order
    // mark included, which then belongs to the first key there.
    QMap<QString, QVector<QByteArray>> groups;
    QString prefix;
    int groupStart = 0;
    int pos = codec ? JTIni::byteOrderMark().size() : 0;
    JTIni::Line line;
    while (JTIni::readLine(ini, pos, line)) {
        if (ini.at(line.start) == '[') {
            groups[prefix].append(ini.mid(groupStart, line.start - groupStart));
            prefix = JTIni::sectionPrefix(ini, line);
            groupStart = pos;
        }
    }
    groups[prefix].append(ini.mid(groupStart));

    QSettings::SettingsMap settings;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        for (const QByteArray& text : group.value()) {
            pos = 0;
            while (JTIni::readLine(text, pos, line)) {
                if (line.equals < 0)
                    continue;
                const JTIni::Value value = JTIni::unescapedValue(text, line.equals + 1, line.end, codec);
                if (!isDamagedValue(value))
                    settings.insert(group.key() + JTIni::unescapedKey(text, line.start, keyEnd(text, line)),
                                    JTIni::variantOf(value));
            }
        }
    }
    return settings;
}

QByteArray iniTextOf(const QSettings::SettingsMap& settings)
{
    // Each key's group is the part before its first "/"; keys without one
    // stand in "[General]", which comes first.
    QMap<QString, QByteArray> sections;
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
        const QString& key = setting.key();
        const int slash = key.indexOf(QLatin1Char('/'));
        sections[slash < 0 ? QString() : key.left(slash)] +=
            JTIni::escapedKey(key.mid(slash + 1)) + '=' + JTIni::escapedValue(setting.value()) + '\n';
    }
    QByteArray ini;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        const QByteArray name = JTIni::escapedKey(section.key());
        if (!ini.isEmpty())
            ini += '\n';
        if (name.isEmpty())
            ini += "[General]\n";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            ini += "[%General]\n";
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
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (failures.reported() != before)
        return false;
    // Qt gave up before writing, or one of the system-wide files that it
    // only reads could not be read, which leaves the user's file saved.
    const QString reason = reasonFolderRefusesFiles(QFileInfo(settings.fileName()).absolutePath());
    if (reason.isEmpty())
        return true;
    failures.report(settings.fileName(), reason);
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
    // Qt tries again at every later save of the file; the log tells of
    // each failure once.
    if (!logged.contains({ path, reason })) {
        logged.insert({ path, reason });
        qWarning("Settings file %s could not be saved, and keeps what it held: %s", qPrintable(path),
                 qPrintable(reason));
    }
    emit saveFailed(path, reason);
}
