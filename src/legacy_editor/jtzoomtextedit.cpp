/*
 * A QTextEdit subclass whose constructor applies its own generated form to itself.
 */
#include "jtzoomtextedit.h"

JTZoomTextEdit::JTZoomTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    ui.setupUi(this);
}
