#include "jteinsertmenus.h"

#include <QToolButton>

void jteSetToolButtonMenu(QToolButton* button, QMenu* menu, const QString& picture, const QString& toolTip)
{
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setIcon(QIcon(picture));
    button->setToolTip(toolTip);
}
