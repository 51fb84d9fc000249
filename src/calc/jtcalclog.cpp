/*
 * Defines the calculator's log category, showing info messages and above by default.
 */
#include "calc/jtcalclog.h"

Q_LOGGING_CATEGORY(lcCalc, "jt.calc", QtInfoMsg)
