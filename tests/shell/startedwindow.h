/*
 * The product window with a command line passed in rather than taken from the process, and with
 * keyPressEvent and updateMainToolbar made public so tests can call them directly.
 */
#pragma once

#include "shell/jtequationwindow.h"

#include <QStringList>

// The product window started with the given command line.
class StartedWindow : public JTEquationWindow
{
public:
    explicit StartedWindow(QStringList arguments = { QStringLiteral("jtequation5") })
        : arguments(std::move(arguments))
    {
    }

    using JTEquationWindow::keyPressEvent;
    using JTEquationWindow::updateMainToolbar;

protected:
    QStringList commandLineArguments() const override { return arguments; }

private:
    QStringList arguments;
};
