#pragma once

// The two forms of the LaTeX export. Both are read in math mode and share
// every spelling that pdflatex (with amsmath and amssymb) and MathJax 3 draw
// alike; where no spelling draws the same in both, the LaTeX form takes
// pdflatex's and the Moodle form MathJax's, as Moodle and most web pages
// draw TeX with MathJax.
enum class JTELatexForm { Latex, Moodle };
