#pragma once

#include <QString>

// The LaTeX command of a symbol character: the whole text, one character,
// looked up; a text that is not in the table comes back as it is.
namespace JTELatexSymbols {

QString command(const QString& text);

} // namespace JTELatexSymbols
