#include "foundation/widgets/jttitlebar.h"

#include <QFontMetrics>
#include <QWidget>

namespace {

// What a title bar takes besides the title: the window's icon, its buttons
// and their spacing.
constexpr int TitleBarRoom = 160;

} // namespace

int jtTitleBarWidth(const QWidget& window)
{
    QFont titleFont = window.font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + TitleBarRoom;
}
