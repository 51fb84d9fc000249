#pragma once

#include <QLoggingCategory>

// Trace lines of the calculator (the execute text and the program it runs);
// off unless switched on: QT_LOGGING_RULES="jt.calc.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcCalc)
