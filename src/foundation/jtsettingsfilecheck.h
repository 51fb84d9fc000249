#pragma once

#include "foundation/jtinisyntax.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

// Qt's INI reader decodes a settings value from binary as soon as its group
// is read, and trusts the counts it finds: a pen whose dash count, a list
// or a string list whose element count does not fit its bytes crashes the
// program there or makes it run out of memory, at every start until the
// file is deleted. These functions read each value as Qt's INI reader
// does (its quotes, the blanks between quoted pieces, escapes and lists),
// walk every value that Qt decodes from binary ("@Variant(...)", through
// lists and maps to any depth, and "@DateTime(...)") and tell how the
// program takes it:
// - a value of the types the program reads, whole, is read;
// - a damaged value, whose counts exceed the bytes that follow, that is cut
//   short, nested too deep, or that holds a byte of 0x80 or more written as
//   itself (which Qt never writes there, and which readers count
//   differently), cannot be decoded: its key reads as missing, and the start
//   drops it from the user's files (a save that meets one keeps it);
// - any other value Qt decodes from binary (a date-time, a polygon, a type
//   of another program or version) reads as missing too, but is kept in the
//   file, byte for byte, by every start and every save.
// Of a key given twice, the value Qt reads last counts: when that one is
// not read, the key reads as missing. The program's settings format reads
// and writes the files so (see jtsettingsformat.h).

enum class SettingsValueUse {
    Read,
    Kept,
    Damaged,
};

// How the program takes the value.
SettingsValueUse settingsValueUse(const JTIni::Value& value);

// The INI text without the keys whose values are damaged: the line of such
// a value goes, and so do the earlier lines of a key whose last value it
// is, so that the key reads as missing in the text left; everything else
// stays as it was. `keys`, when given, receives each dropped key as
// "group/key", both as written in the file (a key before any group alone).
QByteArray withDamagedValuesDropped(const QByteArray& ini, QStringList* keys = nullptr);

// The values of the INI text that the program does not read, damaged ones
// included, as written after the "=" of their lines, by the key as Qt
// names it: a save writes them back as they were.
QMap<QString, QByteArray> keptValues(const QByteArray& ini);

// The keys of the damaged values of the INI file at `path`, which is left
// as it is; none for a missing or unreadable file, or one that is not a
// regular file.
QStringList damagedSettingsKeys(const QString& path);

// Drops the damaged values of the INI file at `path` in place, writes the
// keys dropped to the log and answers them. A missing or unreadable file,
// or one that is not a regular file, is left alone. A file that cannot be
// rewritten (a full disk, a read-only folder) is left as it was, and
// `problem`, when given, receives the reason.
QStringList repairSettingsFile(const QString& path, QString* problem = nullptr);
