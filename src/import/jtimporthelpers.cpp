/*
 * Text helpers for the markup readers. They read keyword and code symbol lists, look a keyword up
 * by its character, turn text marked with row and cell ends into column-wise matrix text, and read
 * a fenced group's brackets from its attributes.
 */
#include "import/jtimporthelpers.h"

#include "foundation/jtc.h"

#include <QStringList>
#include <QVector>
#include <QXmlStreamAttributes>

void JTAddSymbolPairs(QString& definition, JTSymbolPairs& pairs)
{
    for (;;) {
        const int comma = definition.indexOf(QLatin1Char(','));
        if (comma < 0)
            return;
        const QString keyword = definition.left(comma);
        const int next = definition.indexOf(QLatin1Char(','), comma + 1);
        // Without another comma, the code runs to the end of the definition.
        QString character = next < 0 ? definition.mid(comma + 1) : definition.mid(comma + 1, next - comma - 1);
        const int code = JTToInt(JTC(character, true), 0);
        // A result outside 1 to 65499 leaves the code text as the character.
        if (code >= 1 && code <= 65499)
            character = QString(QChar(code));
        pairs.append(qMakePair(keyword, character));
        if (next < 0)
            return;
        // Drops the pair just read and its trailing comma, so the next keyword starts at index 0.
        // Example: "pi,960,th,952" yields ("pi", QChar(960)) and leaves "th,952" for the last
        // round.
        definition.remove(0, next + 1);
    }
}

QString JTSymbolKeyword(const JTSymbolPairs& pairs, const QString& text)
{
    // The first match wins: in the MathML reader's list, "<>", "!=" and "=/" share one code, so
    // that character maps back to "<>".
    for (const auto& pair : pairs)
        if (pair.second == text)
            return pair.first;
    return QString();
}

QString JTTableColumns(const QString& rows, const QString& rowEnd, const QString& cellEnd)
{
    QVector<QStringList> cells;
    int width = 0;
    for (const QString& row : rows.split(rowEnd, Qt::SkipEmptyParts)) {
        cells.append(row.split(cellEnd, Qt::SkipEmptyParts));
        width = qMax(width, cells.last().size());
    }
    QString table;
    for (int column = 0; column < width; ++column) {
        QStringList cellsOfColumn;
        for (const QStringList& row : cells)
            cellsOfColumn.append(row.value(column));
        table += cellsOfColumn.join(QLatin1Char(',')) + QLatin1Char(' ');
    }
    return table;
}

namespace {

QString bracket(const QString& value, const QString& absent, QChar doubleBracket, const QString& doubleText)
{
    if (value.isEmpty())
        return absent;
    // Only a value that is exactly the one double-bracket character is replaced.
    if (value == QString(doubleBracket))
        return doubleText;
    return value;
}

} // namespace

JTFencedBrackets::JTFencedBrackets(const QXmlStreamAttributes& attributes)
    : open(bracket(attributes.value(QLatin1String("open")).toString(), QStringLiteral("("), QChar(0x27E6),
                   QStringLiteral("[|")))
    , close(bracket(attributes.value(QLatin1String("close")).toString(), QStringLiteral(")"), QChar(0x27E7),
                    QStringLiteral("|]")))
{
}
