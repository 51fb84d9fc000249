#include "shell/jtstartup.h"

#include "foundation/jtc.h"
#include "foundation/jtversion.h"
#include "shell/jtmainwindow.h"

#include <QCoreApplication>
#include <QMainWindow>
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

QMainWindow* createMainWindow()
{
    auto window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("JT Equation 5"));
    window->resize(800, 600);
    return window;
}
