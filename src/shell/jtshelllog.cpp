/*
 * Defines the lcShell logging category, whose debug messages are off by default because its
 * threshold is QtInfoMsg.
 */
#include "shell/jtshelllog.h"

Q_LOGGING_CATEGORY(lcShell, "jt.shell", QtInfoMsg)
