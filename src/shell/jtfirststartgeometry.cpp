#include "shell/jtfirststartgeometry.h"

#include <QAbstractScrollArea>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>

namespace {

// What the central widget takes of its height around the display: a scroll
// area's frame and its horizontal scroll bar, which a window narrower than
// the document shows.
int aroundViewport(const QWidget* central)
{
    const auto area = qobject_cast<const QAbstractScrollArea*>(central);
    if (!area)
        return 0;
    const bool scrollBar = area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return 2 * area->frameWidth() + (scrollBar ? area->horizontalScrollBar()->sizeHint().height() : 0);
}

// The height the bar takes once it is shown; none while it stands shown.
int heightWhenShown(const QWidget* bar)
{
    if (!bar->isHidden())
        return 0;
    return bar->sizeHint().expandedTo(bar->minimumSize()).boundedTo(bar->maximumSize()).height();
}

} // namespace

void JTFirstStartGeometry::fit(QMainWindow* window, const QWidget* occasionalBar, const QRect& available)
{
    // Laying the window out (shown or not) gives it at least its minimum
    // size and places the toolbars and the central widget in it.
    window->layout()->invalidate();
    window->layout()->activate();
    const QWidget* central = window->centralWidget();
    const int aroundDisplay = window->height() - central->height() + aroundViewport(central)
                              + heightWhenShown(occasionalBar);
    const int width = qMax(window->width(), window->sizeHint().width());
    const int height = qMax(window->height(), aroundDisplay + minimumDisplayHeight);
    window->resize(qMin(width, available.width()), qMin(height, available.height()));
}

void JTFirstStartGeometry::restoreOrFit(QMainWindow* window, const QWidget* occasionalBar, const QByteArray& geometry)
{
    if (!window->restoreGeometry(geometry))
        fit(window, occasionalBar, window->screen()->availableGeometry());
}
