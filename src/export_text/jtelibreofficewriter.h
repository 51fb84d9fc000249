#pragma once

#include "export_text/jtecommandwriter.h"

// Writes a token tree as LibreOffice Math formula command text through the
// command-notation walk with LibreOffice's spellings. A part that LibreOffice
// needs filled but that writes nothing is "{}", so that LibreOffice never
// takes the next token as the argument or reports a missing one. A word is
// parted from a letter or digit that follows it by one blank ("%mu m",
// "%pi 2").
class JTELibreOfficeWriter : public JTECommandWriter
{
public:
    explicit JTELibreOfficeWriter(const JTEOptions& options);

    static const JTECommandNotation& notation();

    // Text as LibreOffice's quoted text, which it draws as it stands, blanks
    // and all: a double quote is escaped, a backslash that would escape the
    // closing quote is parted from it by a blank (LibreOffice has no escape
    // for the backslash), and a tab, which LibreOffice drops, is a blank.
    static QString text(const QString& text);
};
