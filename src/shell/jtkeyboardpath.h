#pragma once

#include <QList>
#include <QObject>

class QKeyEvent;
class QWidget;

// The keyboard path through a window's bars. Their buttons take no focus
// from a click, so that typing stays in the text box; this path reaches
// them from the keyboard as desktop programs do:
// - F6 or Ctrl+Tab moves the focus from the text box (or from anywhere else
//   in the window) to the first button of the next bar, and from the last
//   bar back to the text box; Shift+F6 or Ctrl+Shift+Tab goes the other way
//   round;
// - on a button, Left and Right move along the bar's buttons, Home and End to
//   its first and last one, Space or Enter presses it, Down opens its menu,
//   and Escape goes back to the text box;
// - Tab and Shift+Tab move along all the bar's controls, its (font and size)
//   boxes as well as its buttons.
// In a box every other key is the box's own (Space types a space, as font
// names hold them; the arrows, Home and End move in its text; Enter finishes
// it): Tab and Shift+Tab, Escape and F6 (Ctrl+Tab) leave it.
class JTKeyboardPath : public QObject
{
    Q_OBJECT

public:
    // The path runs through the widgets of `window`.
    explicit JTKeyboardPath(QWidget* window);

    // Where the path starts and where Escape returns: the text box.
    void setHome(QWidget* home) { home_ = home; }
    // Appends a bar to the path.
    void addBar(QWidget* bar) { bars_.append(bar); }

    // What a move along a bar stops at: every control, or the buttons only.
    enum class Stops { Controls, Buttons };

    // The controls of the bar that the path reaches now, from left to right:
    // its visible and enabled buttons and, with Stops::Controls, its combo
    // boxes.
    static QList<QWidget*> controls(const QWidget* bar, Stops stops);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a key does on the path.
    enum class Move {
        None,
        Stay,
        NextBar,
        PreviousBar,
        NextControl,
        PreviousControl,
        NextButton,
        PreviousButton,
        First,
        Last,
        Press,
        OpenMenu,
        Home
    };

    Move moveFor(const QKeyEvent* key, QWidget* focus) const;
    // The bar holding the widget, -1 when none does or the widget is in the
    // text box.
    int barOf(const QWidget* widget) const;
    // Moves the focus `step` bars on (1 or -1), the text box counting as one,
    // to the bar's first button.
    void moveToBar(int from, int step);
    // Moves the focus `step` stops along the bar that holds it, round from
    // the last to the first.
    void moveAlong(QWidget* focus, int step, Stops stops);
    // Moves the focus to the first or the last button of its bar.
    void moveToEnd(QWidget* focus, bool last);
    void press(QWidget* control);
    void openMenu(QWidget* control);
    void goHome();
    void focusControl(QWidget* control);

    QWidget* window_;
    QWidget* home_ = nullptr;
    QList<QWidget*> bars_;
};
