/*
 * Lets the scroll area act on arrows and Page Up/Down only when the modifiers, keypad flag aside,
 * are exactly the scroll modifier. Otherwise these keys are ignored and travel up to the parent.
 * All other keys go to QScrollArea unchanged.
 */
#include "shell/jtscrollarea.h"

#include <QKeyEvent>

JTScrollArea::JTScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
}

Qt::KeyboardModifier JTScrollArea::scrollModifier()
{
#ifdef Q_OS_MACOS
    return Qt::MetaModifier;
#else
    return Qt::ControlModifier;
#endif
}

void JTScrollArea::keyPressEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up
        || event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
    const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (!arrow && !page) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    // Arrow keys may carry the keypad flag; it does not count as a modifier.
    if ((event->modifiers() & ~Qt::KeypadModifier) != scrollModifier()) {
        event->ignore();
        return;
    }
    if (page) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    // A copy of the arrow with no modifier goes to the base class, and its acceptance is copied
    // back to the original event. Page keys, by contrast, keep their modifier.
    QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, event->text(), event->isAutoRepeat(),
                    ushort(event->count()));
    QScrollArea::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
}
