#pragma once

#include "export_text/jtelatexform.h"

#include <QString>

// Characters written as LaTeX that pdflatex sets with amsmath and amssymb
// alone. Printable ASCII is escaped; a symbol character takes its command;
// a letter or digit of the mathematical alphanumeric symbols takes the font
// command it stands for (or the nearest one where the fonts have none, such
// as bold for a double-struck digit); a circled digit is written in the
// form's way; a character that the text font sets
// (most letters of Latin-1 and Latin Extended-A) is written as text; any
// other character is written as its code point, so that it stays visible.
namespace JTELatexCharacters {

// Text among the formula's own commands, in math mode.
QString math(const QString& text, JTELatexForm form);
// Text inside "\text{...}".
QString text(const QString& text, JTELatexForm form);

// Writes piece after out; a letter after a control word would lengthen it
// ("\mum"), so one blank parts them.
void append(QString& out, const QString& piece);

} // namespace JTELatexCharacters
