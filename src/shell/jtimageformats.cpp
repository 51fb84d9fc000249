/*
 * Maps a picture format's name to its description for the export dialogs and builds a dialog
 * filter from it. Lookup upper-cases the name, while the filter's pattern uses it lower-cased.
 */
#include "shell/jtimageformats.h"

#include <QHash>

QString supportedImageFormatDescription(const QString& format)
{
    // Built once, on the first call; JPG and JPEG share one description, as do TIF and TIFF.
    static const QHash<QString, QString> descriptions{
        { QStringLiteral("BMP"), QStringLiteral("Windows Bitmap") },
        { QStringLiteral("GIF"), QStringLiteral("Graphic Interchange Format") },
        { QStringLiteral("JPG"), QStringLiteral("Joint Photographic Experts Group File") },
        { QStringLiteral("JPEG"), QStringLiteral("Joint Photographic Experts Group File") },
        { QStringLiteral("MNG"), QStringLiteral("Multiple-image Network Graphics File") },
        { QStringLiteral("PNG"), QStringLiteral("Portable Network Graphics") },
        { QStringLiteral("PBM"), QStringLiteral("Portable Bitmap") },
        { QStringLiteral("PGM"), QStringLiteral("Portable Graymap") },
        { QStringLiteral("PPM"), QStringLiteral("Portable Pixmap") },
        { QStringLiteral("TIF"), QStringLiteral("Tagged Image File Format") },
        { QStringLiteral("TIFF"), QStringLiteral("Tagged Image File Format") },
        { QStringLiteral("XBM"), QStringLiteral("X11 Bitmap") },
        { QStringLiteral("XPM"), QStringLiteral("X11 Pixmap") },
        { QStringLiteral("SVG"), QStringLiteral("Scalable Vector Graphics") },
    };
    return descriptions.value(format.toUpper());
}

QString supportedImageFormatFilter(const QString& format)
{
    // "Png" gives "Portable Network Graphics (*.png)"; a format missing from the table, such as
    // "webp", gives " (*.webp)" with an empty description.
    return QStringLiteral("%1 (*.%2)").arg(supportedImageFormatDescription(format), format.toLower());
}
