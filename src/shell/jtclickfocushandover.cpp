#include "shell/jtclickfocushandover.h"

#include <QEvent>
#include <QWidget>

JTClickFocusHandover::JTClickFocusHandover(QWidget* clicked, QWidget* home)
    : QObject(clicked)
    , home_(home)
{
    clicked->installEventFilter(this);
}

bool JTClickFocusHandover::eventFilter(QObject*, QEvent* event)
{
    // Qt has offered the click's focus to the window before the press
    // reaches the widget, which then acts on it as ever: a menu opens, and
    // gives the keys back to `home` when it closes.
    if (event->type() == QEvent::MouseButtonPress)
        home_->setFocus(Qt::MouseFocusReason);
    return false;
}
