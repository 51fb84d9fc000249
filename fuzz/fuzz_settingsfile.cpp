// Fuzzes the start-up check of the settings file and the program's
// settings format: the input is an INI file. Once the check has dropped
// what it finds, Qt must decode every value of the file without crashing or
// running out of memory, and the check must find nothing more in what it
// left. The program's format reads the file as it is, without the damaged
// values, exactly as Qt reads the repaired file.

#include "foundation/jtsettingsfilecheck.h"
#include "foundation/jtsettingsformat.h"

#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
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

    // A new name each time: Qt keeps the files it has read, and would take a
    // file of the same name, size and time for the one it holds.
    static int run = 0;
    const QString repairedPath = folder->filePath(QStringLiteral("repaired%1.ini").arg(++run));
    const QString inputPath = folder->filePath(QStringLiteral("input%1.ini").arg(run));
    if (!writeFile(repairedPath, repaired) || !writeFile(inputPath, ini))
        std::abort();
    // Listing the keys decodes every group, as writing the file does.
    if (everything(QSettings(inputPath, JTSettingsFormat::format()))
        != everything(QSettings(repairedPath, QSettings::IniFormat)))
        std::abort();
    QFile::remove(repairedPath);
    QFile::remove(inputPath);
    return 0;
}
