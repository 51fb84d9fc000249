#pragma once

#include "foundation/jtsettingsformat.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// Points the temporary folder that the editor shares with host programs
// (TMPDIR) at a fresh folder of the test's own while it lives, so that the
// objects of the embedded-object modes are made there.
class ExchangeFolder
{
public:
    ExchangeFolder()
        : previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path()));
    }
    ~ExchangeFolder() { qputenv("TMPDIR", previous); }
    ExchangeFolder(const ExchangeFolder&) = delete;
    ExchangeFolder& operator=(const ExchangeFolder&) = delete;

    QString path() const { return folder.path() + QLatin1Char('/'); }

private:
    QTemporaryDir folder;
    QByteArray previous;
};

// The second settings file, which the host add-ins read.
inline std::unique_ptr<QSettings> adjustSettings()
{
    return std::make_unique<QSettings>(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                                       QStringLiteral("jteAdjust"));
}

// A file the host collects; "missing" when there is none.
inline QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}
