/*
 * Makes a command action owned by `parent`, with a toolbar resource picture only when `icon` is
 * not null.
 */
#include "shell/jtactionfactory.h"

#include <QAction>
#include <QIcon>

QAction* makeCommandAction(QObject* parent, const QString& text, const char* icon)
{
    auto action = new QAction(text, parent);
    if (icon)
        action->setIcon(QIcon(QStringLiteral(":/Toolbar/Resources/") + QLatin1String(icon)));
    return action;
}
