#pragma once

// Clamps a number read from the settings into [min, max]: the value is first
// limited to max, then raised to min, so min wins when min > max.
int checkSetting(int value, int min, int max);

// The same for doubles; a value that is not a number gives min, and a max
// that is not a number leaves the upper side open.
double checkSetting(double value, double min, double max);
