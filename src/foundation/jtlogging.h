#pragma once

#include <QString>
#include <QtGlobal>

// Writes Qt's messages to the file at `path` from now on: the file is
// created (or emptied) readable and writable by the user alone, and
// SimpleLoggingHandler becomes Qt's message handler. Nothing logs to a file
// until this is called. Returns false, changing nothing, when the file
// cannot be opened.
bool SetFileBasedLogging(const QString& path);

// Writes one line "hh:mm:ss Debug: message" (Warning, Critical, Fatal) to the
// log file and flushes it; other message types write nothing. Aborts after
// a fatal message.
void SimpleLoggingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
