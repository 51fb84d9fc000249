#pragma once

#include <QLoggingCategory>

// Trace lines of the window and its document (paints, scrolling, selection).
// They come on every paint and scroll, so they are off unless switched on:
// QT_LOGGING_RULES="jt.shell.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcShell)
