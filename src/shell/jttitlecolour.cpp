/*
 * Recolours a widget's text roles by editing a copy of its palette and setting that copy back, so
 * every other role keeps its colour.
 */
#include "shell/jttitlecolour.h"

#include <QPalette>
#include <QWidget>

void setTitleColour(QWidget* title)
{
    QPalette palette = title->palette();
    const QColor green(20, 132, 3);
    const QColor grey(120, 120, 120);
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText }) {
        palette.setColor(QPalette::Active, role, green);
        palette.setColor(QPalette::Inactive, role, green);
        palette.setColor(QPalette::Disabled, role, grey);
    }
    title->setPalette(palette);
}
