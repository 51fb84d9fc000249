/*
 * Joins the program folder to a path set at build time and splits a comma list, also set at build
 * time, into the notice file names.
 */
#include "shell/jtnotices.h"

#include <QDir>

namespace JTNotices {

QString folder(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(JT_NOTICES_FROM_PROGRAM));
}

QStringList wordListNotices()
{
    return QStringLiteral(JT_WORD_LIST_NOTICES).split(QLatin1Char(','));
}

} // namespace JTNotices
