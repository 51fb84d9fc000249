#pragma once

#include "ui_jtzoomtextedit.h"

#include <QTextEdit>

// A text box with an empty form of its own; the legacy editor keeps a plain
// QTextEdit and does not use it.
class JTZoomTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit JTZoomTextEdit(QWidget* parent = nullptr);

private:
    Ui_JTZoomTextEdit ui;
};
