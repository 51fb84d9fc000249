#pragma once

#include <QObject>

class QComboBox;

// Watches the editable size box of the entry toolbar and reports a size once
// the user has finished giving it: a pick from the list (also by the arrow
// keys or the wheel), Enter, or leaving the box after typing in it. Text
// being typed is never reported, typed sizes are not added to the list, and
// Escape gives the typed text up.
class JTESizeBoxInput : public QObject
{
    Q_OBJECT

public:
    // The box must be editable; it becomes the parent.
    explicit JTESizeBoxInput(QComboBox* box);

    // Shows a size in the box without reporting it.
    void show(const QString& size);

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
};
