#pragma once

#include <QString>

class QAction;
class QObject;

// A command entry with the given text and, when `icon` names one, the picture
// ":/Toolbar/Resources/<icon>" of the main toolbar collection.
QAction* makeCommandAction(QObject* parent, const QString& text, const char* icon = nullptr);
