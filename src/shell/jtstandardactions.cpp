/*
 * Maps a connect-target code to the matching target action of the standard set, with one case for
 * each target that has a menu entry.
 */
#include "shell/jtstandardactions.h"

#include "shell/jtconnecttarget.h"

QAction* JTStandardActions::targetAction(int connectTarget) const
{
    switch (connectTarget) {
    case CONNECT_WORD:
        return targetWord;
    case CONNECT_POWERPOINT:
        return targetPowerPoint;
    case CONNECT_PAGES:
        return targetPages;
    case CONNECT_KEYNOTE:
        return targetKeynote;
    case CONNECT_ONENOTE:
        return targetOneNote;
    case CONNECT_LIBREOFFICE:
        return targetLibreOffice;
    case CONNECT_MATHML:
        return targetMathML;
    case CONNECT_LATEX:
        return targetLatex;
    default:
        // CONNECT_NONE, CONNECT_FILE and any unknown code reach this branch and give null, so a
        // caller must allow for no action.
        return nullptr;
    }
}
