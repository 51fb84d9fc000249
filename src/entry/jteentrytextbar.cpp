/*
 * Builds the text panel's form and sets its box's tab stops.
 */
#include "jteentrytextbar.h"

JTEEntryTextBar::JTEEntryTextBar(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
}

void JTEEntryTextBar::setTabStop(int width)
{
    ui.textEdit->setTabStopDistance(width);
}
