#pragma once

#include "foundation/jtversion.h"

#include <QString>

// The product's fixed facts, shared by the window, its dialogs and the
// start-up.
struct JTProduct
{
    // The product name without the version: "JT Equation".
    static QString name() { return QStringLiteral("JT Equation"); }
    // The digits ahead of the first point of the version.
    static int majorVersion() { return versionMajor(); }
    // The File menu lists at most this many recently used files.
    static constexpr int MaxRecentFiles = 9;
};
