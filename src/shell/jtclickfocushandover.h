#pragma once

#include <QObject>

class QWidget;

// Gives the keys to `home` when the mouse is pressed on `clicked`, a widget
// that takes no focus from a click but needs its own focus for the keyboard,
// so that it cannot hand a click's focus on by a focus proxy as the toolbars
// do: the menu bar takes the focus while the Alt key works it, which a proxy
// would send elsewhere. Without this, Qt gives the focus that the click
// offers to the window behind it, where typing is lost.
class JTClickFocusHandover : public QObject
{
    Q_OBJECT

public:
    // Lives as long as `clicked`, which owns it.
    JTClickFocusHandover(QWidget* clicked, QWidget* home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* home_;
};
