#pragma once

#include <QString>
#include <QVector>

// How the straight quotes of a paragraph read, within the paragraph alone.
//
// Double quotes pair, read from the paragraph's first quote to its last: a
// quote opens a quoted stretch and the next one closes it, except a quote
// that closes by its place (after anything but a blank or an opening
// bracket, JTStrings' quoteOpensAfter) while no stretch is open and the
// quotes after it pair among themselves: it closes a quotation that began
// before the paragraph or in an equation ("x=2" on "the" board."), opens
// none and stays a mark of its own, a stray quote. A quote that nothing
// closes in its paragraph ends at the paragraph's end, as a quotation that
// runs over paragraphs opens each of them with a mark of its own.
//
// A single quote is an apostrophe as often as a quotation mark ("it's",
// "the students' books"), so it pairs with nothing: it opens by its place
// alone, and closes (or is an apostrophe) everywhere else.
class JTQuoteReader
{
public:
    enum class Reading { Opens, Closes, Stray };

    // For each straight double quote of `paragraph`, in order, how it reads.
    static QVector<Reading> doubleQuotes(const QString& paragraph);
    // For each of them, whether it is a stray quote.
    static QVector<bool> strayQuotes(const QString& paragraph);
    // For each straight quote of `line`, double or single, in order,
    // whether it is the opening mark of a quotation.
    static QVector<bool> openingMarks(const QString& line);
};
