#pragma once

// LibreOffice formula text handed to headless LibreOffice: a MathML file
// that holds the text as its "StarMath 5.0" annotation, which LibreOffice
// parses in place of the MathML, and one LibreOffice run that converts many
// such files at once (a start costs many times what a file costs).

#include "foundation/jtmarkup.h"

#include <QFile>
#include <QProcess>
#include <QUrl>

namespace StarMathFiles {

inline bool write(const QString& path, const QString& formula)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><semantics><mrow/>"
                          "<annotation encoding=\"StarMath 5.0\">"
                          + JTMarkupText(formula) + "</annotation></semantics></math>\n")
                             .toUtf8())
                  > 0;
}

// Starts a headless LibreOffice, with the profile folder of its own,
// converting every file into folder in the format.
inline void startConversion(QProcess& process, const QString& profile, const QString& format, const QString& folder,
                            const QStringList& files)
{
    process.start("soffice",
                  QStringList{"--headless", "--norestore", "--nologo",
                              "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                              "--convert-to", format, "--outdir", folder}
                      + files);
}

} // namespace StarMathFiles
