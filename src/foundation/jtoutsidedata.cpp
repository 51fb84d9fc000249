#include "foundation/jtoutsidedata.h"

#include "foundation/jthtmlreader.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <map>

namespace {

// A "data:" address this long or longer is one whose data is left out.
constexpr int LongDataUri = 1024;

// Adds an edit that leaves out the data of each long address in the word:
// one that the word holds whole (where it is `wholeValue`), or that stands
// after "(" up to ")", or after a quote up to the same quote, blanks
// between them and the address allowed.
template <typename Edit>
void findLongData(const JTHtmlWord& word, bool wholeValue, QVector<Edit>& edits)
{
    static const QLatin1String scheme("data:");
    const QString& text = word.text;
    int from = 0;
    while (true) {
        const int at = text.indexOf(scheme, from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        from = at + scheme.size();
        int before = at;
        while (before > 0 && text.at(before - 1).isSpace())
            --before;
        const QChar opener = before > 0 ? text.at(before - 1) : QChar();
        int end = -1;
        if (before == 0 && wholeValue)
            end = text.size();
        else if (opener == QLatin1Char('(') || opener == QLatin1Char('"') || opener == QLatin1Char('\''))
            end = text.indexOf(opener == QLatin1Char('(') ? QLatin1Char(')') : opener, from);
        else
            continue;
        if (end < 0)
            end = text.size();
        if (end - at >= LongDataUri)
            edits.append({ word.spelledAt(from), word.spelledAt(end), QStringLiteral(",") });
        from = end;
    }
}

// The elements whose place in Qt's tree, or whose part in a table, counts.
enum class Element : quint8 {
    Other,
    Table,
    RowGroup, // thead, tbody, tfoot
    Row,
    Cell, // td, th
    Caption,
    Paragraph,
    ListItem,
    DefinitionPart, // dd, dt
    DefinitionList,
    Body,
    Head,
    Childless // img, hr, br, meta: Qt puts nothing inside them
};

// How Qt shows an element: Qt puts a paragraph only in place of the
// nearest block around it, and shows nothing of an element inside one
// that it does not show (head, link, meta, script, style, title).
enum class Display : quint8 { Inline, Block, Table, None };

struct ElementKind
{
    Element element;
    Display display;
};

ElementKind kindOf(const QString& name)
{
    static const QHash<QString, ElementKind> kinds = [] {
        QHash<QString, ElementKind> known;
        for (const char* block : { "blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "pre", "ul" })
            known.insert(QLatin1String(block), { Element::Other, Display::Block });
        for (const char* hidden : { "link", "script", "style", "title" })
            known.insert(QLatin1String(hidden), { Element::Other, Display::None });
        for (const char* group : { "thead", "tbody", "tfoot" })
            known.insert(QLatin1String(group), { Element::RowGroup, Display::Table });
        known.insert(QStringLiteral("table"), { Element::Table, Display::Table });
        known.insert(QStringLiteral("tr"), { Element::Row, Display::Table });
        known.insert(QStringLiteral("td"), { Element::Cell, Display::Block });
        known.insert(QStringLiteral("th"), { Element::Cell, Display::Block });
        known.insert(QStringLiteral("caption"), { Element::Caption, Display::Block });
        known.insert(QStringLiteral("p"), { Element::Paragraph, Display::Block });
        known.insert(QStringLiteral("li"), { Element::ListItem, Display::Block });
        known.insert(QStringLiteral("dd"), { Element::DefinitionPart, Display::Block });
        known.insert(QStringLiteral("dt"), { Element::DefinitionPart, Display::Block });
        known.insert(QStringLiteral("dl"), { Element::DefinitionList, Display::Block });
        // Qt reads "qt" as the body.
        known.insert(QStringLiteral("body"), { Element::Body, Display::Block });
        known.insert(QStringLiteral("qt"), { Element::Body, Display::Block });
        known.insert(QStringLiteral("head"), { Element::Head, Display::None });
        known.insert(QStringLiteral("hr"), { Element::Childless, Display::Block });
        known.insert(QStringLiteral("meta"), { Element::Childless, Display::None });
        for (const char* inlineChildless : { "br", "img" })
            known.insert(QLatin1String(inlineChildless), { Element::Childless, Display::Inline });
        return known;
    }();
    return kinds.value(name, { Element::Other, Display::Inline });
}

// Whether Qt puts an element inside one of the kind `parent`.
bool allowedIn(Element element, Element parent)
{
    switch (element) {
    case Element::DefinitionPart:
        return parent == Element::DefinitionList;
    case Element::Row:
        return parent == Element::Table || parent == Element::RowGroup;
    case Element::Cell:
        return parent == Element::Row;
    case Element::RowGroup:
    case Element::Caption:
        return parent == Element::Table;
    case Element::Body:
        return parent != Element::Head;
    default:
        return true;
    }
}

// A cell's columns and rows as Qt bounds them; a later attribute over an
// earlier one.
struct CellSpan
{
    int columns = 1;
    int rows = 1;

    explicit CellSpan(const JTHtmlTag& tag)
    {
        for (const auto& attribute : tag.attributes) {
            bool read = false;
            const int value = attribute.second.text.toInt(&read);
            if (!read)
                continue;
            if (attribute.first == QLatin1String("colspan"))
                columns = std::clamp(value, 1, 20480);
            else if (attribute.first == QLatin1String("rowspan"))
                rows = std::max(1, value);
        }
    }
};

// The grid that Qt builds for a table, counted as its rows and cells come:
// a row for each row of the table and of its groups, and as many columns
// as its widest row, where a row's cells go past the columns that cells of
// rows above hold downwards.
class Grid
{
public:
    explicit Grid(bool shown)
        : shown_(shown)
    {
    }

    qint64 rows() const { return rows_; }

    void addRow()
    {
        ++rows_;
        rowColumns_ = 0;
        rowStarts_.append(spans_.size());
    }

    void addCell(const CellSpan& span)
    {
        spans_.append(span);
        const qint64 row = rows_ - 1;
        // Qt steps past each column held from above by the whole span of
        // the cell that holds it, even where a later cell took part of it.
        while (true) {
            const auto held = holderOf(rowColumns_);
            if (held == holders_.end() || held->second.row + held->second.rows <= row)
                break;
            rowColumns_ += held->second.columns;
        }
        const qint64 first = rowColumns_;
        rowColumns_ += span.columns;
        columns_ = std::max(columns_, rowColumns_);
        hold(first, rowColumns_, { row, span.rows, span.columns, rowColumns_ });
    }

    // Counts the rows from `first` on, with their cells, `times` times
    // again, as Qt does for a row or a group of rows that it lists more
    // than once.
    void repeatRowsFrom(qint64 first, int times)
    {
        const qint64 end = rows_;
        const int cellsEnd = spans_.size();
        for (int time = 0; time < times; ++time) {
            for (qint64 row = first; row < end; ++row) {
                const int rowEnd = row + 1 < end ? rowStarts_.at(row + 1) : cellsEnd;
                addRow();
                for (int cell = rowStarts_.at(row); cell < rowEnd; ++cell)
                    addCell(CellSpan(spans_.at(cell)));
            }
        }
    }

    // The cells of the grid Qt builds: none where it shows no table, or
    // where the table has no row or no column.
    double cells() const { return shown_ ? double(rows_) * double(columns_) : 0.0; }

private:
    // The cell that holds a column for the rows below its own; `end` ends
    // the stretch of columns it holds.
    struct Holder
    {
        qint64 row;
        qint64 rows;
        qint64 columns;
        qint64 end;
    };
    using Holders = std::map<qint64, Holder>;

    Holders::const_iterator holderOf(qint64 column) const
    {
        auto after = holders_.upper_bound(column);
        if (after == holders_.begin())
            return holders_.end();
        --after;
        return after->second.end > column ? after : holders_.end();
    }

    // Splits the stretch that holds the column, if any, at it.
    void splitAt(qint64 column)
    {
        const auto held = holderOf(column);
        if (held == holders_.end() || held->first == column)
            return;
        Holder rest = held->second;
        holders_[held->first].end = column;
        holders_.emplace(column, rest);
    }

    // The columns [first, end) are now the cell's; only a cell spanning
    // rows holds them for the rows below.
    void hold(qint64 first, qint64 end, const Holder& cell)
    {
        splitAt(first);
        splitAt(end);
        holders_.erase(holders_.lower_bound(first), holders_.lower_bound(end));
        if (cell.rows > 1)
            holders_.emplace(first, cell);
    }

    bool shown_;
    // The cells of each row, as they came.
    QVector<CellSpan> spans_;
    QVector<int> rowStarts_;
    qint64 rows_ = 0;
    qint64 columns_ = 0;
    qint64 rowColumns_ = 0;
    Holders holders_;
};

// Qt's tree of elements as far as it is open: the elements from the root
// to the one that new elements go in. Qt puts each new element inside one
// of them, and an end tag ends the nearest of them with its name and all
// inside it, so that the rest of the tree is never met again.
//
// Qt lists an element among the children of the one it goes in, and builds
// a table from those lists. An element with no name (or one that closes
// itself at once) stays the last that Qt read while no text follows, and
// Qt reads the next element into its place, so that this one is listed
// again where the nameless one was: a row, a group of rows or a cell that
// goes in the same element counts twice there.
class OpenElements
{
public:
    OpenElements() { open_.append({ QString(), Element::Other, Display::Inline, -1, 0, 0, 0, 1 }); }

    // Text read between tags; `afterDeclaration` where Qt leaves out the
    // blanks that follow a comment or a declaration.
    void text(QStringView run, bool afterDeclaration)
    {
        if (afterDeclaration) {
            while (!run.isEmpty() && run.front().isSpace() && run.front() != QChar::ParagraphSeparator)
                run = run.mid(1);
        }
        textSinceTag_ += run.size();
        // Qt takes the place of a nameless element that holds one blank
        // only beside some elements before it; it is counted as taken.
        if (textSinceTag_ > 1 || (textSinceTag_ == 1 && !run.front().isSpace()))
            listedAgainIn_.clear();
    }

    void openTag(const JTHtmlTag& tag)
    {
        const ElementKind kind = kindOf(tag.name.text);
        int parent = open_.size() - 1;
        // Qt makes the table and the row of a "td" (not of a "th") or a row
        // that has none.
        if (tag.name.text == QLatin1String("td") && rowsOpen_ == 0) {
            push(QStringLiteral("table"), Element::Table, Display::Inline, newGrid(true));
            push(QStringLiteral("tr"), Element::Row, Display::Inline, open_.last().grid);
            grids_[open_.last().grid].addRow();
            parent = open_.size() - 1;
        } else if (kind.element == Element::Row && tablesOpen_ == 0) {
            push(QStringLiteral("table"), Element::Table, Display::Inline, newGrid(true));
            parent = open_.size() - 1;
        }
        parent = placeOf(kind.element, parent);
        closeAbove(parent);
        const int listings = 1 + int(std::count(listedAgainIn_.cbegin(), listedAgainIn_.cend(), open_.at(parent).serial));
        if (tag.name.text.isEmpty())
            listedAgainIn_.append(open_.at(parent).serial);
        else
            listedAgainIn_.clear();
        textSinceTag_ = 0;

        const Element parentElement = open_.at(parent).element;
        const Display display = open_.at(parent).display == Display::None ? Display::None : kind.display;
        int grid = -1;
        if (kind.element == Element::Table) {
            grid = newGrid(display != Display::None);
        } else if (kind.element == Element::RowGroup || kind.element == Element::Row) {
            if (parentElement == Element::Table || parentElement == Element::RowGroup)
                grid = open_.at(parent).grid;
        } else if (kind.element == Element::Cell && parentElement == Element::Row && open_.at(parent).grid >= 0) {
            for (int listing = 0; listing < listings; ++listing)
                grids_[open_.at(parent).grid].addCell(CellSpan(tag));
        }
        const qint64 firstRow = grid >= 0 ? grids_.at(grid).rows() : 0;
        if (kind.element == Element::Row && grid >= 0)
            grids_[grid].addRow();
        if (!tag.name.text.isEmpty() && kind.element != Element::Childless && !tag.selfClosed) {
            push(tag.name.text, kind.element, display, grid, firstRow, listings);
        } else if (listings > 1 && grid >= 0 && kind.element != Element::Table) {
            // A row or group that ends at once is listed again at once.
            grids_[grid].repeatRowsFrom(firstRow, listings - 1);
        }
    }

    void closeTag(const JTHtmlTag& tag)
    {
        textSinceTag_ = 0;
        const auto named = openByName_.constFind(tag.name.text);
        if (tag.name.text.isEmpty() || named == openByName_.cend() || named->isEmpty())
            return;
        closeAbove(named->last() - 1);
    }

    // The cells of all grids, those still open closed at the end.
    double total()
    {
        closeAbove(0);
        return total_;
    }

private:
    struct Open
    {
        QString name;
        Element element;
        Display display;
        int grid; // a table's own, its groups' and rows' that of the table
        qint64 firstRow; // a row's or a group's first in the grid
        int block; // the nearest block, itself or around it
        int serial;
        int listings; // how often Qt lists it among its parent's children
    };

    // Where Qt puts an element that would go in the open element at
    // `parent`: a paragraph ends the paragraph it stands in with the
    // inline elements inside it, a paragraph or a list item ends one of
    // its own kind that holds it, and elements that belong only in certain
    // others go in the nearest of those.
    int placeOf(Element element, int parent) const
    {
        if (element == Element::Paragraph) {
            const int block = open_.at(parent).block;
            if (block > 0 && open_.at(block).element == Element::Paragraph)
                parent = block;
        }
        if ((element == Element::Paragraph || element == Element::ListItem) && open_.at(parent).element == element)
            --parent;
        while (parent > 0 && !allowedIn(element, open_.at(parent).element))
            --parent;
        return parent;
    }

    void push(const QString& name, Element element, Display display, int grid, qint64 firstRow = 0, int listings = 1)
    {
        const int at = open_.size();
        open_.append({ name, element, display, grid, firstRow, display == Display::Block ? at : open_.last().block,
                       ++serials_, listings });
        openByName_[name].append(at);
        rowsOpen_ += element == Element::Row ? 1 : 0;
        tablesOpen_ += element == Element::Table ? 1 : 0;
    }

    int newGrid(bool shown)
    {
        grids_.append(Grid(shown));
        return grids_.size() - 1;
    }

    // Ends the open elements above `kept`: a row or a group that Qt lists
    // again is counted again, and each table ended adds its grid.
    void closeAbove(int kept)
    {
        while (open_.size() > kept + 1) {
            const Open ended = open_.takeLast();
            openByName_[ended.name].removeLast();
            rowsOpen_ -= ended.element == Element::Row ? 1 : 0;
            tablesOpen_ -= ended.element == Element::Table ? 1 : 0;
            if (ended.element == Element::Table)
                total_ += grids_.at(ended.grid).cells();
            else if (ended.grid >= 0 && ended.listings > 1)
                grids_[ended.grid].repeatRowsFrom(ended.firstRow, ended.listings - 1);
        }
    }

    QVector<Open> open_;
    QHash<QString, QVector<int>> openByName_;
    int rowsOpen_ = 0;
    int tablesOpen_ = 0;
    int serials_ = 0;
    QVector<Grid> grids_;
    double total_ = 0;
    // The elements in whose lists Qt holds the place that the next element
    // takes; the text read into that place.
    QVector<int> listedAgainIn_;
    qint64 textSinceTag_ = 0;
};

bool isTableName(const QString& name)
{
    static const QStringList names{ QStringLiteral("table"), QStringLiteral("tr"),    QStringLiteral("td"),
                                    QStringLiteral("th"),    QStringLiteral("thead"), QStringLiteral("tbody"),
                                    QStringLiteral("tfoot") };
    return names.contains(name);
}

// "div" in the quoting of the name, so that Qt reads the rest of the tag
// as before.
QString divSpelledAs(QStringView name)
{
    if (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('\'')))
        return name.at(0) + QStringLiteral("div") + name.at(0);
    return QStringLiteral("div");
}

} // namespace

JTOutsideData::JTOutsideData(const QString& html)
    : html_(html)
{
    JTHtmlReader reader(html_);
    OpenElements elements;
    JTHtmlTag tag;
    int textStart = 0;
    // Qt reads the text of a style element, up to the tag after it, as a
    // style sheet where that tag ends an element.
    bool inStyle = false;
    JTHtmlWord styleSheet;
    bool afterDeclaration = false;
    const auto readText = [&](int end) {
        elements.text(QStringView(html_).mid(textStart, end - textStart), afterDeclaration);
        if (inStyle)
            reader.addText(textStart, end, styleSheet);
    };
    while (reader.next(tag)) {
        readText(tag.start);
        textStart = tag.end;
        afterDeclaration = tag.kind == JTHtmlTag::Declaration;
        if (afterDeclaration)
            continue;
        if (inStyle && tag.kind == JTHtmlTag::Closing)
            findLongData(styleSheet, false, dataEdits_);
        inStyle = false;
        if (isTableName(tag.name.text)) {
            tableEdits_.append({ tag.name.start, tag.name.end,
                                 divSpelledAs(QStringView(html_).mid(tag.name.start, tag.name.end - tag.name.start)) });
        }
        if (tag.kind == JTHtmlTag::Closing) {
            elements.closeTag(tag);
            continue;
        }
        for (const auto& attribute : qAsConst(tag.attributes))
            findLongData(attribute.second, true, dataEdits_);
        elements.openTag(tag);
        if (tag.name.text == QLatin1String("style") && !tag.selfClosed) {
            inStyle = true;
            styleSheet = JTHtmlWord();
        }
    }
    readText(html_.size());
    cells_ = elements.total();
}

QString JTOutsideData::readable(Data data) const
{
    static const QVector<Edit> none;
    return edited(html_, data == Data::LeftOut ? dataEdits_ : none, hasOversizedTables() ? tableEdits_ : none);
}

QString JTOutsideData::withoutLongData() const
{
    return edited(html_, dataEdits_, {});
}

// The HTML with the edits of both lists, each in order, made.
QString JTOutsideData::edited(const QString& html, const QVector<Edit>& first, const QVector<Edit>& second)
{
    if (first.isEmpty() && second.isEmpty())
        return html;
    QString read;
    read.reserve(html.size());
    int copied = 0;
    auto one = first.cbegin();
    auto other = second.cbegin();
    while (one != first.cend() || other != second.cend()) {
        const bool takeOne = other == second.cend() || (one != first.cend() && one->start < other->start);
        const Edit& edit = takeOne ? *one++ : *other++;
        read += QStringView(html).mid(copied, edit.start - copied);
        read += edit.replacement;
        copied = edit.end;
    }
    read += QStringView(html).mid(copied);
    return read;
}

double tableGridCells(const QString& html)
{
    return JTOutsideData(html).tableGridCells();
}

QString htmlWithoutLongDataUris(const QString& html)
{
    return JTOutsideData(html).withoutLongData();
}

QString htmlWithoutOversizedTables(const QString& html)
{
    return JTOutsideData(html).readable(JTOutsideData::Data::Kept);
}
