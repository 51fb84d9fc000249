#pragma once

class QByteArray;
class QMainWindow;
class QRect;

// The size of a main window that has no saved geometry: wide enough for its
// toolbars, with a central (display) area of at least minimumDisplayHeight
// pixels, and no larger than the available area of the screen.
class JTFirstStartGeometry
{
public:
    static constexpr int minimumDisplayHeight = 300;

    // Resizes the window, which holds its toolbars and central widget.
    static void fit(QMainWindow* window, const QRect& available);
    // Restores a saved geometry (QWidget::saveGeometry); without a usable
    // one, fits the window to its screen's available area.
    static void restoreOrFit(QMainWindow* window, const QByteArray& geometry);
};
