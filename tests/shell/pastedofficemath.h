#pragma once

// Office Math pasted as the return to the editor pastes it, and drawn.

#include "../entry/entryfixture.h"
#include "../import/ommltestsupport.h"
#include "drawnruns.h"

#include "import/jtommltojtequation.h"

#include <QCheckBox>

// The Office Math in a clipboard page, imported (the linear text read into
// `imported`) and loaded into the entry text box with its runs while the
// varuzodivo switch is in the given state: the box's HTML.
inline QString pastedHtml(const QString& officeMath, bool varuzodivo, QString* imported)
{
    JTOMMLToJTEquation importer;
    *imported = importer.convert(ommlPage(officeMath));
    EntryFixture entry;
    entry.bar->ui.varuzodivo->setChecked(varuzodivo);
    entry.bar->setJTFormattedText(*imported, importer.formats());
    return entry.box()->toHtml();
}

// The paste drawn (see drawnRuns).
inline QStringList drawnPaste(const QString& officeMath, bool varuzodivo, QString* imported)
{
    return drawnRuns(pastedHtml(officeMath, varuzodivo, imported), JTEOptions(EP_JTEQUATION5), varuzodivo);
}
