#pragma once

// The start of a benchmark program that draws paragraphs: offscreen unless a
// platform is chosen, and settings in a folder of the program's own, since
// the renderer reads the view zoom from them. Made before the application.

#include <QCoreApplication>
#include <QTemporaryDir>

class BenchSettingsFolder
{
public:
    BenchSettingsFolder()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
        QCoreApplication::setApplicationName(QStringLiteral("JT Equation 5"));
    }

private:
    QTemporaryDir folder;
};
