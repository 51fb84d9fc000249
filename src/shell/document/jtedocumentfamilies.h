#pragma once

#include <QString>

// The text box's HTML (as Qt writes it) in which every style that names a
// list of font families ('Times New Roman','Cambria') names one of them, the
// one that firstRealFamily chooses; a style whose list names only generic
// families loses its font-family, so that its text takes the surrounding
// font. Text, single families and values that are not such a list are kept
// as they are. Documents written while the box could write such lists read
// them as one family name that no font has.
QString htmlWithOneFamilyEach(const QString& html);
