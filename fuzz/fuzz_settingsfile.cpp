// Fuzzes the start-up check of the settings file and the program's
// settings format: the input is an INI file. The check must find nothing
// more in what it left, and the format must read the input as it reads
// what the check left. What the format writes of the values it read, Qt
// must decode without crashing or running out of memory, and read as the
// format reads it. A save keeps every key, however it is spelled, and the
// values that the format keeps without reading them come back the same
// from a second save.

#include "foundation/jtsettingsfilecheck.h"
#include "foundation/jtsettingsformat.h"

#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <sanitizer/lsan_interface.h>

namespace {

QTemporaryDir* folder = nullptr;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every key with its value as bytes, so that values of any type compare.
QMap<QString, QByteArray> everything(const QSettings& settings)
{
    QMap<QString, QByteArray> values;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << settings.value(key);
        values.insert(key, bytes);
    }
    return values;
}

// The keys of an INI text, those whose values the format reads and those
// it keeps without reading them.
QSet<QString> keysOf(const QByteArray& ini)
{
    QSet<QString> keys;
    for (const QString& key : JTSettingsFormat::settingsOf(ini).keys())
        keys.insert(key);
    for (const QString& key : keptValues(ini).keys())
        keys.insert(key);
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts, pens and colours are read by QtGui. The platform start-up and
    // the font database, which the first font read fills, keep memory for
    // the life of the process, which is no leak.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    __lsan_disable();
    static QGuiApplication application(*argc, *argv);
    QFontInfo(QFont(QStringLiteral("Times New Roman"))).family();
    static QTemporaryDir settingsFolder;
    __lsan_enable();
    folder = &settingsFolder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray ini(reinterpret_cast<const char*>(data), int(size));
    const QByteArray repaired = withDamagedValuesDropped(ini);
    if (withDamagedValuesDropped(repaired) != repaired)
        std::abort();
    const QByteArray saved = JTSettingsFormat::iniTextOf(JTSettingsFormat::settingsOf(ini), keptValues(ini));
    if (keysOf(saved) != keysOf(ini))
        std::abort();
    const QByteArray savedAgain
        = JTSettingsFormat::iniTextOf(JTSettingsFormat::settingsOf(saved), keptValues(saved));
    if (keptValues(savedAgain) != keptValues(saved))
        std::abort();

    // A new name each time, and one for each reader: Qt keeps the files it
    // has read, whatever the format that read them, and would take a file
    // of the same name, size and time for the one it holds.
    static int run = 0;
    ++run;
    const QByteArray read = JTSettingsFormat::iniTextOf(JTSettingsFormat::settingsOf(ini));
    const QList<QPair<QString, QByteArray>> files = { { QStringLiteral("input"), ini },
                                                      { QStringLiteral("repaired"), repaired },
                                                      { QStringLiteral("read"), read },
                                                      { QStringLiteral("readByQt"), read } };
    QStringList paths;
    for (const auto& file : files) {
        paths.append(folder->filePath(QStringLiteral("%1%2.ini").arg(file.first).arg(run)));
        if (!writeFile(paths.constLast(), file.second))
            std::abort();
    }
    // Listing the keys decodes every group, as writing the file does.
    if (everything(QSettings(paths.at(0), JTSettingsFormat::format()))
        != everything(QSettings(paths.at(1), JTSettingsFormat::format())))
        std::abort();
    if (everything(QSettings(paths.at(2), JTSettingsFormat::format()))
        != everything(QSettings(paths.at(3), QSettings::IniFormat)))
        std::abort();
    for (const QString& path : qAsConst(paths))
        QFile::remove(path);
    return 0;
}
