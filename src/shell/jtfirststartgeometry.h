#pragma once

class QByteArray;
class QMainWindow;
class QRect;
class QWidget;

// The size of a main window that has no saved geometry: wide enough for its
// toolbars, with a display (the viewport of the central scroll area) of at
// least minimumDisplayHeight pixels, also while the bar that the window shows
// only at times (the film strip) stands in it, and no larger than the
// available area of the screen.
class JTFirstStartGeometry
{
public:
    static constexpr int minimumDisplayHeight = 300;

    // Resizes the window, which holds its toolbars, `occasionalBar` (shown or
    // hidden) and its central widget.
    static void fit(QMainWindow* window, const QWidget* occasionalBar, const QRect& available);
    // Restores a saved geometry (QWidget::saveGeometry); without a usable
    // one, fits the window to its screen's available area.
    static void restoreOrFit(QMainWindow* window, const QWidget* occasionalBar, const QByteArray& geometry);
};
