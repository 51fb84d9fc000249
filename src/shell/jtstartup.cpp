#include "shell/jtstartup.h"

#include "foundation/jtc.h"
#include "foundation/jtversion.h"
#include "shell/jtmainwindow.h"

#include <QCoreApplication>
#include <QSettings>

void applyApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tarvik.example"));
    QCoreApplication::setApplicationVersion(versionString());
    QCoreApplication::setApplicationName(JTMainWindow::productName() + QLatin1Char(' ')
                                         + JTC(JTMainWindow::majorVersion(), -1));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}
