#pragma once

#include <QString>

// Text that leaves the program inside LaTeX. Every character that LaTeX
// reads as a command, a group, a comment or a script is written so that it
// stands for itself.

// Text mode, for the inside of "\text{...}": the ten special characters,
// and "<", ">" and "|", which the default text font would show as other
// glyphs.
QString JTLatexText(const QString& text);

// Math mode, for text written among the formula's own commands.
QString JTLatexMathText(const QString& text);
