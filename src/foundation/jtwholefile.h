#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Replacing a file so that it is never left cut short. QSaveFile alone does
// not promise it: a write that runs out of room (a full disk) answers fewer
// bytes than asked without an error, and commit() then renames the short
// file over the old one. Here every byte count and the final flush are
// checked, and any shortfall cancels the new file, so the old file stays as
// it was.
namespace JTWholeFile {

// Replaces the file at `path` by `data`. False, with the reason in
// `problem`, when the new file could not be written completely; the old
// file is then untouched.
bool replace(const QString& path, const QByteArray& data, QString* problem = nullptr);

// Writes `data` to the open `file`, flushes Qt's buffer and syncs the file
// to the disk. False, with the reason in `problem`, on any shortfall; the
// caller must then not commit the file.
bool writeAll(QFileDevice& file, const QByteArray& data, QString* problem = nullptr);

} // namespace JTWholeFile
