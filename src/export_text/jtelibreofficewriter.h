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
};
