#pragma once

class QWidget;

// The width a window needs for a window manager's title bar to show its
// whole title: the title in bold, as title bars draw it, beside the bar's
// icon, buttons and ends. A dialog sizes itself to its contents alone, so a
// short text under a longer title leaves the title cut.
int jtTitleBarWidth(const QWidget& window);
