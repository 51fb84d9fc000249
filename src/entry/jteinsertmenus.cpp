#include "jteinsertmenus.h"

#include "foundation/jtpictureicon.h"

#include <QApplication>
#include <QStyle>
#include <QToolButton>

void jteSetToolButtonMenu(QToolButton* button, QMenu* menu, const QString& picture, const QString& toolTip)
{
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setIcon(jtPictureIcon(picture, button->iconSize()));
    button->setToolTip(toolTip);
}

QIcon jteMenuIcon(const QString& picture)
{
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    return jtPictureIcon(picture, QSize(side, side));
}
