/*
 * Reads a paragraph's straight quotes. `doubleQuotes` first marks each double quote by whether its
 * place closes it, then pairs them, reading a quote as stray when it closes by place while nothing
 * is open and the quotes after it are even in number. `strayQuotes` and `openingMarks` are views
 * of that reading, and `openingMarks` adds single quotes by their place alone.
 */
#include "paragraphs/jtquotereader.h"

#include "foundation/jtstrings.h"

namespace {

const QChar kQuote(QLatin1Char('"'));
const QChar kSingleQuote(QLatin1Char('\''));

// Whether the quote at `at` opens by its place: at the start, or after a
// blank or an opening bracket.
bool opensByPlace(const QString& text, int at)
{
    return at == 0 || quoteOpensAfter(text.at(at - 1).unicode());
}

} // namespace

QVector<JTQuoteReader::Reading> JTQuoteReader::doubleQuotes(const QString& paragraph)
{
    QVector<bool> closesByPlace;
    for (int quote = paragraph.indexOf(kQuote); quote >= 0; quote = paragraph.indexOf(kQuote, quote + 1))
        closesByPlace.append(!opensByPlace(paragraph, quote));
    QVector<Reading> readings;
    readings.reserve(closesByPlace.size());
    bool inside = false;
    int quotesAfter = closesByPlace.size();
    for (const bool closes : qAsConst(closesByPlace)) {
        --quotesAfter;
        // For example, in `x" a "b"` the first quote follows `x` with two quotes after it, so it
        // is stray. The next opens and the last closes.
        if (!inside && quotesAfter % 2 == 0 && closes) {
            readings.append(Reading::Stray);
            continue;
        }
        readings.append(inside ? Reading::Closes : Reading::Opens);
        inside = !inside;
    }
    return readings;
}

QVector<bool> JTQuoteReader::strayQuotes(const QString& paragraph)
{
    QVector<bool> stray;
    for (const Reading reading : doubleQuotes(paragraph))
        stray.append(reading == Reading::Stray);
    return stray;
}

QVector<bool> JTQuoteReader::openingMarks(const QString& line)
{
    const QVector<Reading> doubles = doubleQuotes(line);
    auto next = doubles.cbegin();
    QVector<bool> opening;
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i) == kQuote)
            opening.append(*next++ == Reading::Opens);
        else if (line.at(i) == kSingleQuote)
            opening.append(opensByPlace(line, i));
    }
    return opening;
}
