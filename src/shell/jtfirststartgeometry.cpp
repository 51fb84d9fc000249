#include "shell/jtfirststartgeometry.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>

void JTFirstStartGeometry::fit(QMainWindow* window, const QRect& available)
{
    // Laying the window out (shown or not) gives it at least its minimum
    // size and places the toolbars and the central widget in it.
    window->layout()->invalidate();
    window->layout()->activate();
    const int aroundDisplay = window->height() - window->centralWidget()->height();
    const int width = qMax(window->width(), window->sizeHint().width());
    const int height = qMax(window->height(), aroundDisplay + minimumDisplayHeight);
    window->resize(qMin(width, available.width()), qMin(height, available.height()));
}

void JTFirstStartGeometry::restoreOrFit(QMainWindow* window, const QByteArray& geometry)
{
    if (!window->restoreGeometry(geometry))
        fit(window, window->screen()->availableGeometry());
}
