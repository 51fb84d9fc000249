#pragma once

#include <Qt>

class QMainWindow;
class QString;
class QToolBar;
class QWidget;

// The two toolbars without title that show the entry toolbar and the entry
// text panel. Each stands on a row of its own in the area saved for it
// ("ButtonBar Location", "TextBar Location"; the top area by default), above
// or below the display, and the areas they stand in are saved again when the
// window goes.
class JTEntryToolbars
{
public:
    static constexpr Qt::ToolBarAreas allowedAreas = Qt::TopToolBarArea | Qt::BottomToolBarArea;

    void create(QMainWindow* window, QWidget* buttonBar, QWidget* textBar);
    void saveAreas() const;

    // The saved area; anything but the bottom area reads as the top.
    static Qt::ToolBarArea savedArea(const QString& key);

    QToolBar* buttonBarToolbar = nullptr;
    QToolBar* textBarToolbar = nullptr;

private:
    QMainWindow* window = nullptr;
};
