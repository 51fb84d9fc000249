/*
 * Wraps the entry toolbar and the entry text panel in two toolbars of the main window, placing
 * each in the area read from the program settings and saving the areas again on request. create
 * must come first: saveAreas does nothing until it has set the window.
 */
#include "shell/jtentrytoolbars.h"

#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"

#include <QMainWindow>
#include <QSettings>
#include <QToolBar>

namespace {

// Settings keys that hold each toolbar's area as an integer.
const char* const buttonBarKey = "ButtonBar Location";
const char* const textBarKey = "TextBar Location";

// Untitled; the object name lets the window save its state. The contents are
// laid out in a row, so the toolbar stands only above or below the display.
QToolBar* makeToolbar(QMainWindow* window, QWidget* content, const char* objectName)
{
    // The window owns the toolbar and, through addWidget, the content.
    auto toolbar = new QToolBar(window);
    toolbar->setObjectName(QLatin1String(objectName));
    toolbar->addWidget(content);
    toolbar->setFloatable(false);
    // Left and right areas are excluded, so dragging cannot stand the row-shaped contents upright.
    toolbar->setAllowedAreas(JTEntryToolbars::allowedAreas);
    return toolbar;
}

} // namespace

void JTEntryToolbars::create(QMainWindow* mainWindow, QWidget* buttonBar, QWidget* textBar)
{
    window = mainWindow;
    buttonBarToolbar = makeToolbar(window, buttonBar, "ButtonBar");
    textBarToolbar = makeToolbar(window, textBar, "TextBar");

    const Qt::ToolBarArea buttonBarArea = savedArea(QLatin1String(buttonBarKey));
    const Qt::ToolBarArea textBarArea = savedArea(QLatin1String(textBarKey));
    // A break before each toolbar puts it on a row of its own, even when both share the same area.
    window->addToolBarBreak(buttonBarArea);
    window->addToolBar(buttonBarArea, buttonBarToolbar);
    window->addToolBarBreak(textBarArea);
    window->addToolBar(textBarArea, textBarToolbar);
    // The closing break keeps any toolbar added to this area later off the text panel's row.
    window->addToolBarBreak(textBarArea);
}

void JTEntryToolbars::saveAreas() const
{
    if (!window)
        return;
    // Returns at once before create, when no window is known.
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.setValue(QLatin1String(buttonBarKey), int(window->toolBarArea(buttonBarToolbar)));
    settings.setValue(QLatin1String(textBarKey), int(window->toolBarArea(textBarToolbar)));
    JTSettingsFormat::save(settings);
}

Qt::ToolBarArea JTEntryToolbars::savedArea(const QString& key)
{
    const int stored = JTSettingsPlaces::programSettings().value(key, int(Qt::TopToolBarArea)).toInt();
    // Only the bottom area's value (8) is kept: a saved left area (1), a missing key or any other
    // number yields the top area.
    return stored == Qt::BottomToolBarArea ? Qt::BottomToolBarArea : Qt::TopToolBarArea;
}
