#pragma once

#include <QString>

// Text that leaves the program inside LaTeX. Every character that LaTeX
// reads as a command, a group, a comment or a script is written so that it
// stands for itself, in forms that pdflatex and MathJax both draw.

// Text mode, for the inside of "\text{...}": braces and the dollar sign
// escaped; the other special characters, and "<", ">" and "|", which the
// default text font would show as other glyphs, as their math-mode signs in
// a formula inside the text ("$\backslash{}$").
QString JTLatexText(const QString& text);

// Math mode, for text written among the formula's own commands.
QString JTLatexMathText(const QString& text);
