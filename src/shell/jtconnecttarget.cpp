/*
 * Maps a connect target code to its toolbar picture and puts that picture on the connect button.
 */
#include "shell/jtconnecttarget.h"

#include <QAction>

QString connectTargetIcon(int target)
{
    switch (target) {
    case CONNECT_NONE:
        return QStringLiteral(":/Toolbar/Resources/BlueLink.png");
    case CONNECT_WORD:
        return QStringLiteral(":/Toolbar/Resources/wordMac.png");
    case CONNECT_POWERPOINT:
        return QStringLiteral(":/Toolbar/Resources/powerpointMac.png");
    case CONNECT_PAGES:
        return QStringLiteral(":/Toolbar/Resources/pagesMac.png");
    case CONNECT_KEYNOTE:
        return QStringLiteral(":/Toolbar/Resources/keynoteMac.png");
    case CONNECT_LIBREOFFICE:
        return QStringLiteral(":/Toolbar/Resources/libreOffice.png");
    case CONNECT_MATHML:
        return QStringLiteral(":/Toolbar/Resources/mathML.png");
    case CONNECT_LATEX:
        return QStringLiteral(":/Toolbar/Resources/latex.png");
    // CONNECT_FILE, CONNECT_ONENOTE and any code outside the enum come here.
    default:
        return QString();
    }
}

void setConnectTargetIcon(QAction* button, int target)
{
    const QString icon = connectTargetIcon(target);
    // An empty path leaves the button's picture as it was.
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
}
