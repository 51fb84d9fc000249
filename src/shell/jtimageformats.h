#pragma once

#include <QString>

// The name of a picture format as the export dialogs show it ("PNG":
// "Portable Network Graphics"); the format is compared upper-cased. An
// unknown format has an empty name.
QString supportedImageFormatDescription(const QString& format);
// The dialog filter for the format: "Portable Network Graphics (*.png)".
QString supportedImageFormatFilter(const QString& format);
