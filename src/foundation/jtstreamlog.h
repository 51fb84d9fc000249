#pragma once

#include <QLoggingCategory>

// Trace lines of the document readers (each pen read, positions and bytes
// of the older encodings). A document holds hundreds of pens, and the
// object update's one line of failure goes to standard error, so they are
// off unless switched on: QT_LOGGING_RULES="jt.streams.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcStreams)
