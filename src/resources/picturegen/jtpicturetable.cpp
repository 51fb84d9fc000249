/*
 * Reads a picture table line by line into rows, each row taking the font, colour and fit that the
 * directive lines above it last set. read takes the collection name from the file name and
 * requires it to be an identifier. It hands each trimmed line to readLine with its 1-based number,
 * then refuses any resource path listed twice. readLine reports only the bare reason, which read
 * prefixes with the file and line. relativePath turns a checked resource path into a path inside
 * the collection, with the scale suffix before ".png".
 */
#include "jtpicturetable.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {

// Each side of a row must lie in 1 to this many pixels; readLine refuses anything outside.
constexpr int kMaxPictureSide = 512;

// Accepts only a path that starts ":/", ends ".png", has no backslash and in which every
// "/"-separated part after ":/" is non-empty and is neither "." nor "..". For example,
// ":/Symbols/le.png" passes and ":/Symbols//le.png" fails on its empty part.
bool isSoundResourcePath(const QString& path)
{
    if (!path.startsWith(QLatin1String(":/")) || !path.endsWith(QLatin1String(".png")))
        return false;
    if (path.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = path.mid(2).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace

QString JTPictureTable::relativePath(const QString& resourcePath, int scale)
{
    QString path = resourcePath.mid(2);
    if (scale > 1)
        path.insert(path.size() - int(qstrlen(".png")), QStringLiteral("@%1x").arg(scale));
    return path;
}

bool JTPictureTable::read(const QString& fileName, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    // completeBaseName drops only the last suffix, so "Maths.pictures" gives "Maths" and
    // "a.b.pictures" gives "a.b", which the identifier check refuses.
    collection_ = QFileInfo(fileName).completeBaseName();
    if (!QRegularExpression(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$")).match(collection_).hasMatch()) {
        *error = QStringLiteral("%1: the collection name must be an identifier").arg(fileName);
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++number;
        // Rows appended before a failing line stay in rows_. The message becomes, for example,
        // "Maths.pictures:12: unknown colour".
        if (!readLine(line.trimmed(), number, error)) {
            *error = QStringLiteral("%1:%2: %3").arg(fileName).arg(number).arg(*error);
            return false;
        }
    }
    // Runs after every line is read, so the line named is that of the second listing. Paths are
    // compared as exact strings.
    QSet<QString> seen;
    for (const JTPictureRow& row : qAsConst(rows_)) {
        if (seen.contains(row.resourcePath)) {
            *error = QStringLiteral("%1:%2: %3 is listed twice").arg(fileName).arg(row.line).arg(row.resourcePath);
            return false;
        }
        seen.insert(row.resourcePath);
    }
    return true;
}

bool JTPictureTable::readLine(const QString& line, int number, QString* error)
{
    // "#" makes a comment only at the start of the trimmed line; a "#" later in a row stays part
    // of its picture.
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return true;
    if (line.startsWith(QLatin1String("@font "))) {
        fontFamily_ = line.mid(6).trimmed();
        return true;
    }
    if (line.startsWith(QLatin1String("@color "))) {
        ink_ = QColor(line.mid(7).trimmed());
        if (!ink_.isValid()) {
            *error = QStringLiteral("unknown colour");
            return false;
        }
        return true;
    }
    if (line.startsWith(QLatin1String("@fit "))) {
        const QString fit = line.mid(5).trimmed();
        if (fit != QLatin1String("ink") && fit != QLatin1String("text")) {
            *error = QStringLiteral("\"@fit\" takes \"ink\" or \"text\"");
            return false;
        }
        fitInk_ = fit == QLatin1String("ink");
        return true;
    }
    // A path without spaces, digits "x" digits, then a non-empty rest. For example,
    // ":/Symbols/le.png 16x16 &le;" gives the path, 16, 16 and "&le;".
    static const QRegularExpression rowPattern(QStringLiteral("^(\\S+)\\s+(\\d+)x(\\d+)\\s+(.+)$"));
    const QRegularExpressionMatch match = rowPattern.match(line);
    if (!match.hasMatch()) {
        *error = QStringLiteral("expected \"<resource path> <W>x<H> <picture>\"");
        return false;
    }
    JTPictureRow row;
    row.resourcePath = match.captured(1);
    // A digit run too large for int makes toInt return 0, which the side check below then refuses.
    row.size = QSize(match.captured(2).toInt(), match.captured(3).toInt());
    row.picture = match.captured(4).trimmed();
    // The row keeps the settings as they stand at this line; later directives do not change it.
    row.fontFamily = fontFamily_;
    row.ink = ink_;
    row.fitInk = fitInk_;
    row.line = number;
    if (!isSoundResourcePath(row.resourcePath)) {
        *error = QStringLiteral("a resource path starts with \":/\", ends with \".png\" and has no empty, \".\" or \"..\" part");
        return false;
    }
    if (row.size.width() < 1 || row.size.height() < 1 || row.size.width() > kMaxPictureSide
        || row.size.height() > kMaxPictureSide) {
        *error = QStringLiteral("a picture side is 1 to %1 pixels").arg(kMaxPictureSide);
        return false;
    }
    rows_.append(row);
    return true;
}
