#pragma once

#include <QSize>

// Scales an icon size given for 96 dpi to the resolution last reported in
// GLOBAL_ReportedDPI; each side is truncated toward zero.
QSize iconScaler(int width, int height);
QSize iconScaler(int side);
