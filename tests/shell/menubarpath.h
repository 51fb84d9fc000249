#pragma once

#include "jttest.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <functional>

// Choosing a command from a window's menu bar with the mouse, as a user
// does: the menu's title, then each entry down the submenus, by its text.
namespace MenuBarPath {

// Clicks the middle of an area of a widget.
using Click = std::function<bool(QWidget* widget, const QRect& area)>;
// Waits until a menu is open for a click.
using Opened = std::function<bool(QMenu* menu)>;

// The entry of `actions` whose text, without its mnemonic marks, is `text`.
inline QAction* actionNamed(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* action : actions) {
        if (action->text().remove(QLatin1Char('&')) == text)
            return action;
    }
    return nullptr;
}

// Clicks what `path` names (the menu's title, then its entries), each entry
// once its menu is open. A title alone is clicked twice, which opens its
// menu and closes it again.
inline bool choose(QMainWindow& window, const QStringList& path, const Click& click, const Opened& opened)
{
    QMenuBar* bar = window.menuBar();
    QAction* title = actionNamed(bar->actions(), path.first());
    if (!title || !click(bar, bar->actionGeometry(title)))
        return false;
    QMenu* menu = title->menu();
    if (path.size() == 1) {
        return opened(menu) && click(bar, bar->actionGeometry(title))
            && QTest::qWaitFor([menu] { return !menu->isVisible(); }, JTTest::HangMilliseconds);
    }
    for (const QString& entry : path.mid(1)) {
        QAction* action = menu && opened(menu) ? actionNamed(menu->actions(), entry) : nullptr;
        if (!action || !click(menu, menu->actionGeometry(action)))
            return false;
        menu = action->menu();
    }
    return true;
}

} // namespace MenuBarPath
