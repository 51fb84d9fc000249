#pragma once

#include <QAction>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QString>

#include <cstddef>

class QToolButton;

// The insert menus of the editors' toolbars: a tool button opens its menu as
// soon as it is pressed, and every entry is a checkable action with a
// picture that runs one slot of its editor.

// One menu entry: its picture, its caption (translated in the editor's
// context) and the editor slot it runs.
template <typename Editor>
struct JTEMenuEntry
{
    const char* picture;
    const char* text;
    void (Editor::*slot)();
};

// Gives the button the menu, opened at once when the button is pressed, and
// its picture and tool tip.
void jteSetToolButtonMenu(QToolButton* button, QMenu* menu, const QString& picture, const QString& toolTip);

// The picture as the icon of a menu entry.
QIcon jteMenuIcon(const QString& picture);

// A checkable action of the editor that runs the slot, appended to the menu
// when one is given.
template <typename Editor>
QAction* jteCreateInsertAction(Editor* editor, const QIcon& icon, const QString& text, QMenu* menu,
                               void (Editor::*slot)())
{
    auto* action = new QAction(icon, text, editor);
    action->setCheckable(true);
    if (menu)
        menu->addAction(action);
    QObject::connect(action, &QAction::triggered, editor, slot);
    return action;
}

// Appends one action per entry to the menu, in order.
template <typename Editor, std::size_t Count>
QList<QAction*> jteAddMenuEntries(Editor* editor, QMenu* menu, const JTEMenuEntry<Editor> (&entries)[Count])
{
    QList<QAction*> actions;
    for (const JTEMenuEntry<Editor>& entry : entries)
        actions << jteCreateInsertAction(editor, jteMenuIcon(QString::fromLatin1(entry.picture)), Editor::tr(entry.text),
                                         menu, entry.slot);
    return actions;
}
