#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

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
