#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// Qt decodes every value of a settings group as soon as the first key of the
// group is read, and every value of the file when it writes the file back.
// Its readers trust the counts they find: a pen whose dash count, a list or
// a string list whose element count does not fit its bytes crashes the
// program there or makes it run out of memory, at every start until the
// file is deleted. These functions read each value as Qt's INI reader
// does (its quotes, the blanks between quoted pieces, escapes and lists),
// check every value that Qt decodes from binary ("@Variant(...)", through
// lists and maps to any depth, and "@DateTime(...)") before any QSettings
// reads the file, and drop the key of a value that is damaged, whose counts
// exceed the bytes that follow, or whose type the program never stores; the
// program then starts with the rest, and a dropped key reads as its default.

// The INI text without the keys of damaged values; `keys`, when given,
// receives each dropped key as "group/key", both as written in the file
// (a key before any group alone).
QByteArray withDamagedValuesDropped(const QByteArray& ini, QStringList* keys = nullptr);

// Drops the damaged values of the INI file at `path` in place, writes the
// keys dropped to the log and answers them. A missing or unreadable file is
// left alone. A file that cannot be rewritten (a full disk, a read-only
// folder) is left as it was, and `unwritten`, when given, receives the text
// without the damaged values, which Qt must then read in its place.
QStringList repairSettingsFile(const QString& path, std::optional<QByteArray>* unwritten = nullptr);
