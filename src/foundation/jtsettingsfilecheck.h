#pragma once

#include "foundation/jtinisyntax.h"

#include <QByteArray>
#include <QStringList>

// Qt's INI reader decodes a settings value from binary as soon as its group
// is read, and trusts the counts it finds: a pen whose dash count, a list
// or a string list whose element count does not fit its bytes crashes the
// program there or makes it run out of memory, at every start until the
// file is deleted. These functions read each value as Qt's INI reader
// does (its quotes, the blanks between quoted pieces, escapes and lists),
// check every value that Qt decodes from binary ("@Variant(...)", through
// lists and maps to any depth, and "@DateTime(...)"), and drop the key of
// a value that is damaged, whose counts exceed the bytes that follow, that
// holds a byte of 0x80 or more written as itself (which Qt never writes
// there, and which readers count differently), or whose type the program
// never stores; the program then starts with the rest, and a dropped key
// reads as its default. The program's settings format never decodes such a
// value either (see jtsettingsformat.h).

// Whether Qt would decode the value from a damaged binary form.
bool isDamagedValue(const JTIni::Value& value);

// The INI text without the keys of damaged values; `keys`, when given,
// receives each dropped key as "group/key", both as written in the file
// (a key before any group alone).
QByteArray withDamagedValuesDropped(const QByteArray& ini, QStringList* keys = nullptr);

// The keys of the damaged values of the INI file at `path`, which is left
// as it is; none for a missing or unreadable file.
QStringList damagedSettingsKeys(const QString& path);

// Drops the damaged values of the INI file at `path` in place, writes the
// keys dropped to the log and answers them. A missing or unreadable file is
// left alone. A file that cannot be rewritten (a full disk, a read-only
// folder) is left as it was, and `problem`, when given, receives the
// reason.
QStringList repairSettingsFile(const QString& path, QString* problem = nullptr);
