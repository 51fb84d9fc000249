#pragma once

#include <QByteArray>
#include <QStringList>

// Qt decodes every value of a settings group as soon as the first key of the
// group is read (and every group when the file is written back). A pen or a
// brush stored in an INI file whose dash or gradient-stop count does not fit
// its bytes crashes Qt's reader there, so the program would die at every
// start until the file was deleted; a colour of an unknown type is
// taken as it stands. These functions find such values before any QSettings
// reads the file and empty them: an empty value reads as the default pen or
// colour, as any value that cannot be converted does.

// The INI text with every damaged pen, brush or colour value emptied; `keys`, when
// given, receives the keys of the emptied values as written in the file.
QByteArray withDamagedValuesEmptied(const QByteArray& ini, QStringList* keys = nullptr);

// Empties the damaged values of the INI file at `path` in place and answers
// the keys emptied. A missing or unreadable file is left alone.
QStringList repairSettingsFile(const QString& path);
