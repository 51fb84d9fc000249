#pragma once

class QWidget;

// The green of the titles of the About box and the update notice:
// RGB(20, 132, 3) while enabled, grey RGB(120, 120, 120) when disabled, for
// the window text, the text and the button text.
void setTitleColour(QWidget* title);
