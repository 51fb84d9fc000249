/*
 * Builds the opener that hands an address to the desktop, and the web-link test for outside
 * addresses.
 */
#include "shell/jturlopener.h"

#include <QDesktopServices>

JTUrlOpener desktopUrlOpener()
{
    return [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

bool isWebLink(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}
