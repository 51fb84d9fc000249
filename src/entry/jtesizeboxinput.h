#pragma once

#include <QObject>

class QComboBox;

// Watches the editable size box of an editor's toolbar and reports a size
// once the user has finished giving it: a pick from the list (also by the
// arrow keys or the wheel), Enter, or leaving the box after typing in it.
// Text being typed is never reported, typed sizes are not added to the list,
// and Escape gives the typed text up. It also reads the box as a font size
// and steps it, remembering the last usable size the box showed or reported.
class JTESizeBoxInput : public QObject
{
    Q_OBJECT

public:
    // The box must be editable; it becomes the parent.
    explicit JTESizeBoxInput(QComboBox* box);

    // Shows a size in points, written by JTC, without reporting it.
    void show(double points);
    // The box's text as a font size in points: a bare number is points, a
    // number with a unit is converted. False when it does not give
    // 0 < size <= 1000.
    bool read(double* points) const;
    // The size one step from the box's size, or from the last usable size
    // the box showed or reported when its text gives none.
    double stepped(double (*step)(double)) const;

signals:
    // The box holds a size the user chose. `inBox` is false when the user
    // chose it by leaving the box, whose focus then went elsewhere.
    void chosen(bool inBox);
    // Escape was pressed in the box.
    void abandoned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportChoice();
    void finishTyping();

    QComboBox* box_;
    double lastUsable_ = 12.0;
};
