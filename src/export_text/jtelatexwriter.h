#pragma once

#include "export_text/jtecommandwriter.h"

// Writes a token tree as LaTeX for math mode, without delimiters (the
// commands of amsmath and amssymb), through the command-notation walk with
// LaTeX's spellings. A command word is parted from a letter that follows it
// by one blank. Quoted text, units and raw text escape LaTeX's special
// characters.
class JTELatexWriter : public JTECommandWriter
{
public:
    explicit JTELatexWriter(const JTEOptions& options);

    static const JTECommandNotation& notation();

    // A line of an "aligned" environment: the row with the column mark
    // "&" before the token at relation (the row alone where it is -1).
    QString alignedRow(const JTETokenList& row, int relation) const;

    // The form that Moodle's formula filter reads: every "\operatorname"
    // written as "\mathrm".
    static QString moodle(const QString& latex);
};
