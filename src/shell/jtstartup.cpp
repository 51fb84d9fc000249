#include "jtstartup.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QSettings>

void applyApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QCoreApplication::setApplicationName(QStringLiteral("JT Equation 5"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.008.5"));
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
