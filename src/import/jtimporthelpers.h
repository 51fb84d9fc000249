#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QXmlStreamReader>

// Helpers shared by the readers that turn outside markup into linear text.

// (keyword, character) pairs: the keyword of the linear text that stands
// for a symbol character.
using JTSymbolPairs = QList<QPair<QString, QString>>;

// Reads a list written keyword, comma, code, comma, keyword, ... into pairs:
// a decimal code from 1 to 65499 stands for the character with that code,
// any other code text is kept as text. A trailing keyword without a code is
// dropped. The definition is consumed.
void JTAddSymbolPairs(QString& definition, JTSymbolPairs& pairs);

// The keyword of the first pair whose character is the whole text; a null
// text when there is none.
QString JTSymbolKeyword(const JTSymbolPairs& pairs, const QString& text);

// A table read as rows, each ended by `rowEnd`, of cells, each ended by
// `cellEnd`, written column by column as the linear text of a matrix: the
// cells of a column separated by ",", each column followed by a blank.
// Empty rows and cells are dropped; a row shorter than the widest one has
// empty cells at its end. A table without cells gives the empty text.
QString JTTableColumns(const QString& rows, const QString& rowEnd, const QString& cellEnd);

// The brackets of a fenced group from its attributes "open" and "close": "("
// and ")" when absent or empty, "[|" and "|]" for the double brackets
// U+27E6 and U+27E7, any other value as it stands.
struct JTFencedBrackets
{
    explicit JTFencedBrackets(const QXmlStreamAttributes& attributes);

    QString open;
    QString close;
};

// Calls the handler for the reader's current event: a start tag, an end tag
// or character data (white space and CDATA included); every other event is
// ignored.
template <typename Start, typename End, typename Characters>
void JTDispatchXmlEvent(const QXmlStreamReader& reader, Start start, End end, Characters characters)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement:
        start();
        break;
    case QXmlStreamReader::EndElement:
        end();
        break;
    case QXmlStreamReader::Characters:
        characters();
        break;
    case QXmlStreamReader::NoToken:
    case QXmlStreamReader::Invalid:
    case QXmlStreamReader::StartDocument:
    case QXmlStreamReader::EndDocument:
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::DTD:
    case QXmlStreamReader::EntityReference:
    case QXmlStreamReader::ProcessingInstruction:
        break;
    }
}
