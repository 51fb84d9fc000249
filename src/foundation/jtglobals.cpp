/*
 * Defines the shared globals with the defaults that libraries and tests run on.
 */
#include "foundation/jtglobals.h"

int GLOBAL_ReportedDPI = 96;
int GLOBAL_OSDPI = 72;
double GLOBAL_Scaling = 1.0;
double GLOBAL_DisplayFactor = 1.0;

int LoadingVersion = 0;
bool FileFromQT = true;
