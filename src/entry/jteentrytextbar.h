#pragma once

#include "ui_jteentrytextbar.h"

#include <QWidget>

// The entry text panel: the rich-text box in which the user writes the
// selected equation as linear text, with a "Clear" button below it at the
// right. The entry toolbar drives the box; the document reaches both through
// the form.
class JTEEntryTextBar : public QWidget
{
    Q_OBJECT

public:
    explicit JTEEntryTextBar(QWidget* parent = nullptr);

    // Tab stop distance of the box, in pixels.
    void setTabStop(int width);

    Ui_JTEEntryTextBar ui;
};
