#include "paragraphs/jtquotereader.h"

#include "foundation/jtstrings.h"

namespace {

const QChar kQuote(QLatin1Char('"'));

} // namespace

QVector<bool> JTQuoteReader::closingPlaces(const QString& paragraph)
{
    QVector<bool> places;
    for (int quote = paragraph.indexOf(kQuote); quote >= 0; quote = paragraph.indexOf(kQuote, quote + 1))
        places.append(quote > 0 && !quoteOpensAfter(paragraph.at(quote - 1).unicode()));
    return places;
}

bool JTQuoteReader::readQuote(bool closesByPlace)
{
    --m_quotesAfter;
    if (!m_inside && m_quotesAfter % 2 == 0 && closesByPlace)
        return true;
    m_inside = !m_inside;
    return false;
}

QVector<bool> JTQuoteReader::strayQuotes(const QString& text)
{
    const QVector<bool> places = closingPlaces(text);
    JTQuoteReader reader(places.size());
    QVector<bool> stray;
    stray.reserve(places.size());
    for (const bool closesByPlace : places)
        stray.append(reader.readQuote(closesByPlace));
    return stray;
}
