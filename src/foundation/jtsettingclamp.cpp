#include "foundation/jtsettingclamp.h"

#include <cmath>

int checkSetting(int value, int min, int max)
{
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}

double checkSetting(double value, double min, double max)
{
    if (std::isnan(value))
        return min;
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}
