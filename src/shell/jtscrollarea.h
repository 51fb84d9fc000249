#pragma once

#include <QScrollArea>

// The display area's scroll area. Plain arrows and Page Up/Down do not scroll
// it: they travel up to the window, which hands them to the selected graphic.
// The arrows scroll the view only together with the scroll modifier (Control
// on Linux and Windows, the Control key, Qt's Meta, on macOS).
class JTScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit JTScrollArea(QWidget* parent = nullptr);

    // The modifier that makes an arrow key scroll the display.
    static Qt::KeyboardModifier scrollModifier();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
