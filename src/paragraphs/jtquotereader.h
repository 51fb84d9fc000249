#pragma once

#include <QString>
#include <QVector>

// How the straight double quotes of prose pair, read from the first quote
// of the text to the last. A quote opens a quoted stretch and the next one
// closes it, except a quote that closes by its place (after anything but a
// blank or an opening bracket, JTStrings' quoteOpensAfter) while no stretch
// is open and the quotes after it pair among themselves: it closes a
// quotation that began before the text or in an equation ("x=2" on "the"
// board."), opens none and stays a mark of its own, a stray quote. An odd
// quote otherwise leaves the rest of the text quoted.
//
// A quote's reading depends on the quotes before it and on how many follow
// it, not on the words between them: a text read a paragraph at a time
// reads each quote as the whole text does.
class JTQuoteReader
{
public:
    // For each quote of a paragraph, whether it closes by its place. The
    // paragraph stands at the text's start or after a blank.
    static QVector<bool> closingPlaces(const QString& paragraph);

    // A reader of a text that holds `quotes` quotes in all.
    explicit JTQuoteReader(int quotes)
        : m_quotesAfter(quotes)
    {
    }
    // Reads the next quote, which closes by its place or not; true when it
    // is a stray quote.
    bool readQuote(bool closesByPlace);
    // Whether a quoted stretch is open after the quotes read so far.
    bool inside() const { return m_inside; }

    // For each quote of a whole text, whether it is a stray quote.
    static QVector<bool> strayQuotes(const QString& text);

private:
    int m_quotesAfter = 0;
    bool m_inside = false;
};
