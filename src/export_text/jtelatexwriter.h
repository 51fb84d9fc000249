#pragma once

#include "export_text/jtecommandwriter.h"
#include "export_text/jtelatexform.h"

class JTEquation6;

// Writes a token tree as LaTeX for math mode, without delimiters, in one
// of its forms (the commands of amsmath and amssymb; for Moodle, those that
// MathJax draws), through the command-notation walk with LaTeX's spellings.
// A command word is parted from a letter that follows it by one blank.
// Quoted text, units and raw text escape LaTeX's special characters.
class JTELatexWriter : public JTECommandWriter
{
public:
    explicit JTELatexWriter(const JTEOptions& options, JTELatexForm form = JTELatexForm::Latex);

    static const JTECommandNotation& notation(JTELatexForm form);

    // The equation in the form, with its own options.
    static QString equation(const JTEquation6& equation, JTELatexForm form);

    // A line of an "aligned" environment: the row with the column mark
    // "&" before the token at relation (the row alone where it is -1).
    QString alignedRow(const JTETokenList& row, int relation) const;
};
