/*
 * Holds the version numbers and compares an update notice's version with them.
 */
#include "foundation/jtversion.h"

namespace {
const int Major = 5;
const int Minor = 8;
const int Build = 5;
} // namespace

QString versionString()
{
    // The minor number is padded to three digits, so 8 shows as "008".
    return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor, 3, 10, QLatin1Char('0')).arg(Build);
}

int versionMajor()
{
    return Major;
}

int versionMinor()
{
    return Minor;
}

int versionBuild()
{
    return Build;
}

bool versionCheck(int major, int minor, int build)
{
    if (major != Major)
        return major > Major;
    if (minor != Minor)
        return minor < Minor;
    return build <= Build;
}
