/*
 * Defines the declared "jt.import" category; its debug messages start disabled.
 */
#include "import/jtimportlog.h"

Q_LOGGING_CATEGORY(lcImport, "jt.import", QtInfoMsg)
