#pragma once

#include "export_text/jtelatexform.h"

#include <QString>
#include <QVector>

// Characters written as LaTeX that pdflatex sets with amsmath and amssymb
// alone. Printable ASCII is escaped; a symbol character takes its command;
// a letter or digit of the mathematical alphanumeric symbols takes the font
// command it stands for (or the nearest one where the fonts have none, such
// as bold for a double-struck digit); a circled digit is written in the
// form's way; a character that the text font sets
// (most letters of Latin-1 and Latin Extended-A) is written as text; a
// space of fixed width is the nearest math-mode space, and a zero-width one
// nothing; a dash or a quotation mark is the text font's ligature (the
// character itself in the Moodle form), a straight double or single quote
// in text the opening or closing one; a combining mark is the accent over
// the character before it; any other character is written as its code
// point, so that it stays visible.
namespace JTELatexCharacters {

// Text among the formula's own commands, in math mode.
QString math(const QString& text, JTELatexForm form);
// Text that begins with a combining mark, in math mode, its marks over
// previous (what stands before the text); an empty text where the text
// begins with no mark written as an accent.
QString overPrevious(const QString& previous, const QString& text, JTELatexForm form);
// Text inside "\text{...}". A straight quote, double or single, is the
// opening or the closing quotation mark: `opening` tells, for each of them
// in order, whether it opens one, as its line reads them; without it a
// quote opens after a blank or an opening bracket, and closes elsewhere,
// at the text's start too (text without its line, such as an equation's
// quoted text, stands after something). A closing single quote, which is
// an apostrophe as often, stays as typed.
QString text(const QString& text, JTELatexForm form, const QVector<bool>& opening = {});

// Writes piece after out; a letter after a control word would lengthen it
// ("\mum"), so one blank parts them.
void append(QString& out, const QString& piece);

} // namespace JTELatexCharacters
