#pragma once

// The office programs that the external tests hand documents to: headless
// LibreOffice converting a document with a profile of its own, pandoc, and
// unzip reading the text of a Word document.

#include "processwaits.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace OfficeConverters {

inline bool found(const char* tool)
{
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

// The program's standard output; empty, with the failure in `error`, when
// it does not end by itself with exit code 0.
inline QByteArray output(const QString& program, const QStringList& arguments, QString& error)
{
    QProcess process;
    process.start(program, arguments);
    if (!JTTest::succeeded(process, JTTest::OutsideProgramHangMilliseconds)) {
        JTTest::stop(process);
        error = program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

// Has headless LibreOffice convert `source` into `format` ("docx", "fodt")
// in `folder`, with a profile of its own there, so that no other LibreOffice
// of the machine is touched; false, with the failure in `error`, when it
// fails.
inline bool convertWithLibreOffice(const QString& source, const QString& format, const QString& folder,
                                   QString& error)
{
    const QString profile = QUrl::fromLocalFile(folder + QStringLiteral("/profile")).toString(QUrl::FullyEncoded);
    output(QStringLiteral("soffice"),
           { QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
             QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--convert-to"), format,
             QStringLiteral("--outdir"), folder, source },
           error);
    return error.isEmpty();
}

// The document part (word/document.xml) of a Word document; empty, with
// the failure in `error`, when it cannot be read.
inline QString wordDocumentXml(const QString& document, QString& error)
{
    const QStringList arguments { QStringLiteral("-p"), document, QStringLiteral("word/document.xml") };
    return QString::fromUtf8(output(QStringLiteral("unzip"), arguments, error));
}

} // namespace OfficeConverters
