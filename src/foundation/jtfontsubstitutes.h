#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The families that stand in for the font families the code names, so that
// a drawing does not depend on which other fonts a machine has: each named
// family is replaced by fonts that the install script installs, the first
// for the characters it has and the last, Symbola, for every other character
// drawn (Greek, relation signs, arrows, ticks, circled numbers, double-struck
// letters). A family that is installed itself is used as it is.
struct JTFontSubstitute {
    QString family;
    QStringList standIns;
    // Characters drawn from the last stand-in, asked for by name, so that
    // signs of one kind come from one font whichever of them the first
    // stand-in has.
    QString fromLastStandIn;
};

// "Cambria Math", "Cambria", "Symbol", "Times New Roman" and "Arial" with
// their stand-ins.
const QVector<JTFontSubstitute>& fontSubstitutes();

// The one family that text is given for a list of families in order of
// choice, as a style's font-family names them: the first that the table
// above names (in any case) or that is installed; failing that, the
// first that is not a generic family ("serif", "sans-serif", ...); empty
// when the list names none.
QString firstRealFamily(const QStringList& families);

// Registers the stand-ins with the application's fonts. Called once the
// application object exists, before any font is resolved; calling it again
// changes nothing.
void registerFontSubstitutes();

// The stand-in that the table chooses for `text` in `family`: the last one
// when every character of the text is one of its family's characters drawn
// from it; empty otherwise, and the family's stand-ins draw the text as they
// come.
QString chosenStandIn(const QString& family, const QString& text);

// Whether chosenStandIn may choose a stand-in for `text` in some family:
// not for an empty text nor one that starts below every character drawn from
// a last stand-in (a letter, a digit, a sign of ASCII: most texts of an
// equation), which is told without going through the table.
bool mayTakeStandIn(const QString& text);

// Whether chosenStandIn chooses a stand-in for any text in `family`: for the
// other families it chooses none, whatever the text.
bool choosesStandIns(const QString& family);
