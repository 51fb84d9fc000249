#include "foundation/jtoutsidetables.h"

#include <QStringList>
#include <QVector>

#include <algorithm>

namespace {

// A cell of a table: the only tags whose attributes (its spans) count.
bool isCellName(const QString& name)
{
    return name == QLatin1String("td") || name == QLatin1String("th");
}

// A tag as Qt's HTML reader reads it.
struct ReadTag
{
    bool closing = false;
    bool selfClosed = false; // a "/" before the end of an opening tag
    QString name; // lower case, as Qt matches it
    int nameStart = 0; // where the name is spelled, quotes included
    int nameEnd = 0;
    QStringList attributes; // key, value, key, value...
};

// Reads the tags of HTML at the places, and in the spellings, where Qt's
// HTML reader reads them: each "<" outside a tag and a comment opens one
// (Qt reads no other markup in text); names, keys and values are words,
// in double quotes with character references, in single quotes without,
// or bare up to a blank, "<", ">", "=" or "/>".
class TagReader
{
public:
    explicit TagReader(const QString& html)
        : html_(html)
        , length_(html.size())
    {
    }

    // The next tag; false at the end of the HTML.
    bool next(ReadTag& tag)
    {
        while (true) {
            position_ = html_.indexOf(QLatin1Char('<'), position_);
            if (position_ < 0)
                return false;
            ++position_;
            skipBlanks();
            if (startsWith(QLatin1Char('!'))) {
                skipDeclaration();
                continue;
            }
            tag.closing = startsWith(QLatin1Char('/'));
            if (tag.closing)
                ++position_;
            tag.nameStart = position_;
            tag.name = word().toLower();
            tag.nameEnd = position_;
            tag.attributes.clear();
            if (tag.closing)
                tag.name = tag.name.trimmed();
            else if (position_ < length_ && html_.at(position_).isSpace())
                readAttributes(tag.attributes, isCellName(tag.name));
            const int end = html_.indexOf(QLatin1Char('>'), position_);
            tag.selfClosed = !tag.closing
                             && html_.midRef(position_, (end < 0 ? length_ : end) - position_).contains(QLatin1Char('/'));
            position_ = end < 0 ? length_ : end + 1;
            return true;
        }
    }

private:
    bool startsWith(QChar c) const { return position_ < length_ && html_.at(position_) == c; }

    void skipBlanks()
    {
        while (position_ < length_ && html_.at(position_).isSpace()
               && html_.at(position_) != QChar::ParagraphSeparator)
            ++position_;
    }

    // A comment, which Qt opens with "<!" and a "-" two characters before
    // the end at least, ends after "-->"; another declaration at ">".
    void skipDeclaration()
    {
        ++position_;
        if (position_ + 2 < length_ && html_.at(position_) == QLatin1Char('-')) {
            position_ += 3;
            const int end = html_.indexOf(QLatin1String("-->"), position_);
            position_ = end < 0 ? length_ : end + 3;
            return;
        }
        const int end = html_.indexOf(QLatin1Char('>'), position_);
        position_ = end < 0 ? length_ : end + 1;
    }

    // The word; where it is not `kept`, only its first character, which
    // tells whether it is empty, as the words of other tags' attributes
    // matter only for where the tag ends.
    QString word(bool kept = true)
    {
        QString read;
        // A character reference is read, for where the word ends, also
        // where the word is not kept.
        const auto take = [this, &read, kept](QChar c, bool references) {
            if (references && c == QLatin1Char('&')) {
                const QString character = reference();
                if (kept || read.isEmpty())
                    read += character;
            } else if (kept || read.isEmpty()) {
                read += c;
            }
        };
        if (startsWith(QLatin1Char('"'))) {
            ++position_;
            while (position_ < length_) {
                const QChar c = html_.at(position_++);
                if (c == QLatin1Char('"'))
                    break;
                take(c, true);
            }
        } else if (startsWith(QLatin1Char('\''))) {
            ++position_;
            while (position_ < length_) {
                const QChar c = html_.at(position_++);
                // Qt takes a quote after a backslash into the word.
                if (c == QLatin1Char('\'') && html_.at(position_ - 2) != QLatin1Char('\\'))
                    break;
                take(c, false);
            }
        } else {
            while (position_ < length_) {
                const QChar c = html_.at(position_++);
                const bool tagEnd = c == QLatin1Char('/') && position_ + 1 < length_
                                    && html_.at(position_) == QLatin1Char('>');
                if (c == QLatin1Char('>') || tagEnd || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace()) {
                    --position_;
                    break;
                }
                take(c, true);
            }
        }
        return read;
    }

    // A numeric character reference after "&", as Qt reads it: up to nine
    // characters without a blank, up to ";" or the end. A named one stands
    // for no letter or digit, the only characters that make a table's name
    // or a span, and none holds a character that ends a word, so it is read
    // as text here, where the word ends where Qt ends it.
    QString reference()
    {
        const int start = position_;
        int length = 0;
        while (position_ < length_) {
            const QChar c = html_.at(position_++);
            if (c.isSpace() || position_ - start > 9) {
                position_ = start;
                return QStringLiteral("&");
            }
            if (c == QLatin1Char(';'))
                break;
            ++length;
        }
        QStringRef number = html_.midRef(start, length);
        if (length > 1 && number.at(0) == QLatin1Char('#')) {
            number = number.mid(1);
            const bool hexadecimal = number.at(0).toLower() == QLatin1Char('x');
            bool read = false;
            const uint code = (hexadecimal ? number.mid(1) : number).toUInt(&read, hexadecimal ? 16 : 10);
            // Qt reads 0x80 to 0x9f as the Windows characters there, none
            // of them a letter or a digit of ASCII.
            if (read)
                return code >= 0x80 && code < 0xa0 ? QString(QChar::ReplacementCharacter) : QString::fromUcs4(&code, 1);
        }
        position_ = start;
        return QStringLiteral("&");
    }

    // Reads the attributes into `attributes` where they are `kept`, else
    // only moves past them.
    void readAttributes(QStringList& attributes, bool kept)
    {
        while (position_ < length_) {
            skipBlanks();
            if (startsWith(QLatin1Char('>')) || startsWith(QLatin1Char('/')))
                break;
            const QString key = word(kept).toLower();
            if (key.isEmpty())
                break;
            QString value = QStringLiteral("1");
            skipBlanks();
            if (startsWith(QLatin1Char('='))) {
                ++position_;
                skipBlanks();
                value = word(kept);
            }
            if (kept && !value.isEmpty())
                attributes << key << value;
        }
    }

    const QString& html_;
    const int length_;
    int position_ = 0;
};

// The columns and rows a cell's attributes span, as Qt bounds them; the
// largest where an attribute is given twice.
struct CellSpan
{
    int columns = 1;
    int rows = 1;

    explicit CellSpan(const QStringList& attributes)
    {
        for (int i = 0; i + 1 < attributes.size(); i += 2) {
            bool read = false;
            const int value = attributes.at(i + 1).toInt(&read);
            if (!read)
                continue;
            if (attributes.at(i) == QLatin1String("colspan"))
                columns = std::max(columns, std::clamp(value, 1, 20480));
            else if (attributes.at(i) == QLatin1String("rowspan"))
                rows = std::max(rows, value);
        }
    }
};

// Counts the grids of the tables in the order of their tags. Every row and
// every cell counts in each table open at the time, and a table's row
// ends only at a row of its own, so that a table that Qt has closed early
// (or never opened, or opened where the markup has no table) makes the
// count larger. Counted with running totals, so that each tag costs the
// same however deep the tables stand.
class GridCount
{
public:
    void openTable() { tables_.append({ rows_, spanned_, -1, 0 }); }

    void openRow()
    {
        if (tables_.isEmpty())
            openTable();
        OpenTable& table = tables_.last();
        endRow(table);
        ++rows_;
        table.rowStart = cells_;
        rowMayHaveEnded_ = false;
    }

    // After a tag that may end the row that Qt puts cells into, the next
    // cell may start a row of a table that Qt makes for it: that row
    // counts, its cells in the current one.
    void mayEndRow() { rowMayHaveEnded_ = true; }

    void openCell(const CellSpan& span)
    {
        if (tables_.isEmpty() || tables_.last().rowStart < 0) {
            openRow();
        } else if (rowMayHaveEnded_) {
            ++rows_;
            rowMayHaveEnded_ = false;
        }
        cells_ += span.columns;
        // The columns that a cell spans downwards push the cells of later
        // rows to the right.
        if (span.rows > 1)
            spanned_ += span.columns;
    }

    void closeTable()
    {
        if (!tables_.isEmpty())
            close(tables_.takeLast());
    }

    // The cells of all grids, those still open closed at the end.
    double total()
    {
        while (!tables_.isEmpty())
            closeTable();
        return total_;
    }

private:
    struct OpenTable
    {
        qint64 rowsBefore;
        qint64 spannedBefore;
        qint64 rowStart; // the cells before its current row; -1 before its first
        qint64 widest;
    };

    void endRow(OpenTable& table) const
    {
        if (table.rowStart >= 0)
            table.widest = std::max(table.widest, cells_ - table.rowStart);
    }

    void close(OpenTable table)
    {
        endRow(table);
        const qint64 rows = rows_ - table.rowsBefore;
        const qint64 columns = table.widest + spanned_ - table.spannedBefore;
        total_ += double(rows) * double(columns);
    }

    QVector<OpenTable> tables_;
    qint64 rows_ = 0;
    qint64 cells_ = 0;
    qint64 spanned_ = 0;
    double total_ = 0;
    bool rowMayHaveEnded_ = false;
};

bool isTableName(const QString& name)
{
    static const QStringList names{ QStringLiteral("table"), QStringLiteral("tr"),    QStringLiteral("td"),
                                    QStringLiteral("th"),    QStringLiteral("thead"), QStringLiteral("tbody"),
                                    QStringLiteral("tfoot") };
    return names.contains(name);
}

// The tags that end the row they stand in, or that Qt reads as ending it:
// the end of a row, of a group of rows or of a header cell (which Qt may
// have put outside any row), and the start of a group of rows or a caption.
bool mayEndRow(const ReadTag& tag)
{
    static const QStringList closing{ QStringLiteral("tr"), QStringLiteral("th"), QStringLiteral("thead"),
                                      QStringLiteral("tbody"), QStringLiteral("tfoot") };
    static const QStringList opening{ QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot"),
                                      QStringLiteral("caption") };
    return (tag.closing ? closing : opening).contains(tag.name) || (tag.selfClosed && tag.name == QLatin1String("tr"));
}

void countTag(GridCount& grids, const ReadTag& tag)
{
    if (tag.closing) {
        if (tag.name == QLatin1String("table"))
            grids.closeTable();
    } else if (tag.name == QLatin1String("table")) {
        // Qt closes a table that closes itself with no row in it.
        if (!tag.selfClosed)
            grids.openTable();
    } else if (tag.name == QLatin1String("tr")) {
        grids.openRow();
    } else if (isCellName(tag.name)) {
        grids.openCell(CellSpan(tag.attributes));
    }
    if (mayEndRow(tag))
        grids.mayEndRow();
}

// The name in the same quoting, so that Qt reads the rest of the tag as
// before.
QString divSpelledAs(const QStringRef& name)
{
    if (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('\'')))
        return name.at(0) + QStringLiteral("div") + name.at(0);
    return QStringLiteral("div");
}

// The cells of the grids of the HTML's tables; where their names stand,
// [start, end), when asked.
double countGrids(const QString& html, QVector<QPair<int, int>>* tableNames)
{
    GridCount grids;
    TagReader reader(html);
    ReadTag tag;
    while (reader.next(tag)) {
        countTag(grids, tag);
        if (tableNames && isTableName(tag.name))
            tableNames->append({ tag.nameStart, tag.nameEnd });
    }
    return grids.total();
}

} // namespace

double estimatedTableCells(const QString& html)
{
    return countGrids(html, nullptr);
}

QString htmlWithoutOversizedTables(const QString& html)
{
    QVector<QPair<int, int>> tableNames;
    if (countGrids(html, &tableNames) <= MaxTableCells)
        return html;
    QString read;
    read.reserve(html.size());
    int copied = 0;
    for (const auto& name : qAsConst(tableNames)) {
        read += html.midRef(copied, name.first - copied);
        read += divSpelledAs(html.midRef(name.first, name.second - name.first));
        copied = name.second;
    }
    read += html.midRef(copied);
    return read;
}
