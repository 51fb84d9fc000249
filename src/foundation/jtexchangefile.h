#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;
class QImage;

// Files that the editor shares with host programs in the temporary folder:
// the embedded object's document, its picture, the status file and the
// instruction file. Any program of the user can plant a link or a FIFO under
// one of their names, so they are written and read without following a link
// and without waiting on anything but a regular file.
namespace JTExchangeFile {

enum class Links { Follow, Refuse };
enum class Owner { Anyone, User };

// Whether `path` names a file directly in the temporary folder.
bool isInTempFolder(const QString& path);

// Replaces the file at `path` with `data`: the data goes to a new file made
// exclusively beside it, which is then renamed over the name, so a reader
// sees the old file or the new one whole. A link, a FIFO or anything else
// that is no regular file in its place is refused and left alone. False,
// with the reason in `problem`, when refused or not written.
bool replace(const QString& path, const QByteArray& data, QString* problem = nullptr);
// The picture encoded in `format` ("bmp"), written as by replace.
bool replacePicture(const QString& path, const QImage& picture, const char* format, QString* problem = nullptr);
// Removes the regular file at `path`; a link or a file of another kind in
// its place is left alone, as replace leaves it. False, with the reason in
// `problem`, when a regular file could not be removed.
bool removeRegular(const QString& path, QString* problem = nullptr);

// Opens the regular file at `path` for reading (`mode` adds QIODevice::Text)
// without waiting on a FIFO, refusing a link itself when asked, and with
// Owner::User anything that is not the user's own. False, with `file`
// closed and the reason in `problem`, otherwise.
bool openForReading(QFile& file, const QString& path, Links links, Owner owner, QString* problem = nullptr,
                    QIODevice::OpenMode mode = QIODevice::ReadOnly);

} // namespace JTExchangeFile
