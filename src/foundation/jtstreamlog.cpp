/*
 * Defines the document readers' trace category: its debug lines stay off, info lines on.
 */
#include "foundation/jtstreamlog.h"

Q_LOGGING_CATEGORY(lcStreams, "jt.streams", QtInfoMsg)
