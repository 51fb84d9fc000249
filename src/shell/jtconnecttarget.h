#pragma once

#include <QString>

class QAction;

// The program the editor is connected to. One byte in documents, an integer
// in the settings ("defaultConnect").
enum JTConnectTarget : quint8 {
    CONNECT_NONE = 0,
    CONNECT_WORD = 1,
    CONNECT_POWERPOINT = 2,
    CONNECT_PAGES = 3,
    CONNECT_KEYNOTE = 4,
    CONNECT_FILE = 5,
    CONNECT_ONENOTE = 6,
    CONNECT_LIBREOFFICE = 7,
    CONNECT_MATHML = 8,
    CONNECT_LATEX = 9,
};

// The picture of the connect button for a target; empty for the targets
// (a file, OneNote, unknown codes) that keep the picture the button had.
QString connectTargetIcon(int target);

// Gives the connect button the picture of the target; the targets without a
// picture leave it as it is.
void setConnectTargetIcon(QAction* button, int target);
