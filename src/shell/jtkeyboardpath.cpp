#include "shell/jtkeyboardpath.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

bool isInsideCombo(const QWidget* widget, const QWidget* bar)
{
    for (const QWidget* parent = widget->parentWidget(); parent && parent != bar; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent))
            return true;
    }
    return false;
}

} // namespace

JTKeyboardPath::JTKeyboardPath(QWidget* window)
    : window_(window)
{
    // The keys are taken before the control sees them: a button would move
    // the focus along the Tab chain on an arrow, which skips the buttons.
    qApp->installEventFilter(this);
}

QList<QWidget*> JTKeyboardPath::controls(const QWidget* bar, Stops stops)
{
    QList<QWidget*> found;
    if (!bar->isVisible())
        return found;
    const QList<QWidget*> children = bar->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const bool control = qobject_cast<QAbstractButton*>(child)
                             || (stops == Stops::Controls && qobject_cast<QComboBox*>(child));
        if (control && child->isVisible() && child->isEnabled() && !isInsideCombo(child, bar))
            found << child;
    }
    std::stable_sort(found.begin(), found.end(), [bar](const QWidget* a, const QWidget* b) {
        return a->mapTo(bar, QPoint()).x() < b->mapTo(bar, QPoint()).x();
    });
    return found;
}

int JTKeyboardPath::barOf(const QWidget* widget) const
{
    // The text box may stand in a bar (the entry text panel holds it and
    // its Clear button); it is the home, not a stop of that bar.
    if (home_ && (widget == home_ || home_->isAncestorOf(widget)))
        return -1;
    for (int index = 0; index < bars_.size(); ++index) {
        if (bars_.at(index)->isAncestorOf(widget))
            return index;
    }
    return -1;
}

bool JTKeyboardPath::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key goes to the focus widget (to the window while none has the
    // focus) and then to its parents: the path acts on the first of these.
    QWidget* focus = QApplication::focusWidget();
    if (watched != (focus ? focus : window_) || (focus && focus->window() != window_))
        return false;
    if (!focus)
        focus = window_;

    switch (moveFor(static_cast<QKeyEvent*>(event), focus)) {
    case Move::None:
        return false;
    case Move::Stay:
        return true;
    case Move::NextBar:
        moveToBar(barOf(focus) + 1, 1);
        return true;
    case Move::PreviousBar:
        moveToBar(barOf(focus) + 1, -1);
        return true;
    case Move::NextControl:
        moveAlong(focus, 1, Stops::Controls);
        return true;
    case Move::PreviousControl:
        moveAlong(focus, -1, Stops::Controls);
        return true;
    case Move::NextButton:
        moveAlong(focus, 1, Stops::Buttons);
        return true;
    case Move::PreviousButton:
        moveAlong(focus, -1, Stops::Buttons);
        return true;
    case Move::First:
        moveToEnd(focus, false);
        return true;
    case Move::Last:
        moveToEnd(focus, true);
        return true;
    case Move::Press:
        press(focus);
        return true;
    case Move::OpenMenu:
        openMenu(focus);
        return true;
    case Move::Home:
        if (qobject_cast<QComboBox*>(focus)) {
            // The box finishes first (the size box gives its typed text up
            // and hands the focus back itself).
            QPointer<QWidget> box = focus;
            QTimer::singleShot(0, this, [this, box] {
                if (box && box->hasFocus())
                    goHome();
            });
            return false;
        }
        goHome();
        return true;
    }
    return false;
}

JTKeyboardPath::Move JTKeyboardPath::moveFor(const QKeyEvent* key, QWidget* focus) const
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    const bool backwards = key->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
    if (key->key() == Qt::Key_F6 && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier)
        return backwards ? Move::PreviousBar : Move::NextBar;
    if (tab && (modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier)
        return backwards ? Move::PreviousBar : Move::NextBar;
    if (barOf(focus) < 0)
        return Move::None;

    if (tab && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier)
        return backwards ? Move::PreviousControl : Move::NextControl;
    if (modifiers != Qt::NoModifier)
        return Move::None;
    if (key->key() == Qt::Key_Escape)
        return Move::Home;
    // A box keeps every other key: a font name holds spaces, and the
    // arrows, Home and End move in its text.
    if (qobject_cast<const QComboBox*>(focus))
        return Move::None;
    switch (key->key()) {
    case Qt::Key_Left:
        return Move::PreviousButton;
    case Qt::Key_Right:
        return Move::NextButton;
    case Qt::Key_Home:
        return Move::First;
    case Qt::Key_End:
        return Move::Last;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Move::Press;
    case Qt::Key_Down:
        return Move::OpenMenu;
    case Qt::Key_Up:
        // A button would move the focus along the Tab chain.
        return Move::Stay;
    }
    return Move::None;
}

void JTKeyboardPath::moveToBar(int from, int step)
{
    const int stops = bars_.size() + 1;
    for (int stop = (from + step + stops) % stops; stop != from; stop = (stop + step + stops) % stops) {
        if (stop == 0) {
            goHome();
            return;
        }
        const QList<QWidget*> reachable = controls(bars_.at(stop - 1), Stops::Buttons);
        if (!reachable.isEmpty()) {
            focusControl(reachable.first());
            return;
        }
    }
}

void JTKeyboardPath::moveAlong(QWidget* focus, int step, Stops stops)
{
    const QList<QWidget*> reachable = controls(bars_.at(barOf(focus)), stops);
    if (reachable.isEmpty())
        return;
    const auto current = std::find_if(reachable.begin(), reachable.end(), [focus](const QWidget* control) {
        return control == focus || control->isAncestorOf(focus);
    });
    const int count = reachable.size();
    const int index = current == reachable.end() ? 0 : int(current - reachable.begin());
    focusControl(reachable.at((index + step + count) % count));
}

void JTKeyboardPath::moveToEnd(QWidget* focus, bool last)
{
    const QList<QWidget*> reachable = controls(bars_.at(barOf(focus)), Stops::Buttons);
    if (!reachable.isEmpty())
        focusControl(last ? reachable.last() : reachable.first());
}

void JTKeyboardPath::press(QWidget* control)
{
    QPointer<QAbstractButton> button = qobject_cast<QAbstractButton*>(control);
    if (!button)
        return;
    button->click();
    // A command may take its own button away: the main toolbar is filled
    // again when the target changes.
    if (!button || !button->isVisible())
        goHome();
}

void JTKeyboardPath::openMenu(QWidget* control)
{
    QPointer<QWidget> opened = control;
    if (auto tool = qobject_cast<QToolButton*>(control)) {
        if (tool->menu() || (tool->defaultAction() && tool->defaultAction()->menu()))
            tool->showMenu();
    } else if (auto push = qobject_cast<QPushButton*>(control)) {
        if (push->menu())
            push->showMenu();
    }
    if (!opened || !opened->isVisible())
        goHome();
}

void JTKeyboardPath::goHome()
{
    if (home_)
        home_->setFocus(Qt::OtherFocusReason);
}

void JTKeyboardPath::focusControl(QWidget* control)
{
    // The window draws the focus frame, as after Tab.
    window_->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::TabFocusReason);
}
