#pragma once

#include <QLoggingCategory>

// Trace lines of the Office Math import. They carry the clipboard's content,
// so they are off unless switched on: QT_LOGGING_RULES="jt.import.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcImport)
