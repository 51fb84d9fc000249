#include "foundation/jtoutsidedata.h"

#include "foundation/jtcssreader.h"
#include "foundation/jthtmlreader.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <map>

namespace {

// A "data:" address this long or longer is one whose data is left out.
constexpr int LongDataUri = 1024;

const QLatin1String DataScheme("data:");

// Where the address in [start, end) of `read`, blanks before it allowed, is
// a long "data:" address, the place after its scheme, which `afterScheme`
// finds; -1 where it is not.
template <typename AfterScheme>
int longDataIn(const QString& read, int start, int end, const AfterScheme& afterScheme)
{
    while (start < end && read.at(start).isSpace())
        ++start;
    return end - start >= LongDataUri ? afterScheme(start, end) : -1;
}

// Adds an edit that leaves out the data of a long address that a value
// holds whole.
template <typename Edit>
void findLongValueData(const JTHtmlWord& value, QVector<Edit>& edits)
{
    const QString& text = value.text;
    const int data = longDataIn(text, 0, text.size(), [&text](int start, int) {
        return text.midRef(start, DataScheme.size()).compare(DataScheme, Qt::CaseInsensitive) == 0
            ? start + DataScheme.size()
            : -1;
    });
    if (data >= 0)
        edits.append({ value.spelledAt(data), value.spelledAt(text.size()), QStringLiteral(",") });
}

// Adds an edit that leaves out the data of each long address that Qt reads
// from the CSS: the argument of each "url(" (JTCssReader::urlAddress), and
// each string, which an "@import" reads. An address in quotes is left out
// up to its closing quote as written, past the line breaks at which Qt's
// reading of it ends (so that data in lines costs nothing either), and the
// CSS is read on after it.
template <typename Edit>
void findLongCssData(const JTSpelledText& css, QVector<Edit>& edits)
{
    JTCssReader reader(css.text);
    const JTSpelledText& read = reader.read();
    const auto afterScheme = [&reader](int start, int end) { return reader.after(start, end, DataScheme); };
    JTCssToken token;
    while (reader.next(token)) {
        JTCssToken address;
        if (isUrlFunction(reader, token))
            address = reader.urlAddress();
        else if (token.kind == JTCssToken::String)
            address = { JTCssToken::String, token.start + 1, reader.closingQuote(token.start) };
        else
            continue;
        const int data = longDataIn(read.text, address.start, address.end, afterScheme);
        if (data < 0)
            continue;
        edits.append({ css.spelledAt(read.spelledAt(data)), css.spelledAt(read.spelledAt(address.end)),
                       QStringLiteral(",") });
        if (address.kind == JTCssToken::String)
            reader.skipTo(address.end + 1);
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
    UnorderedList,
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
        for (const char* block : { "blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "pre" })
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
        known.insert(QStringLiteral("ul"), { Element::UnorderedList, Display::Block });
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

// The columns that cells of the rows above hold for the rows below, as a
// table's rows are counted one after another.
class HeldColumns
{
public:
    // The cell that holds a column for the rows below its own; `end` ends
    // the stretch of columns it holds.
    struct Holder
    {
        qint64 row;
        qint64 rows;
        qint64 columns;
        qint64 end;
    };

    // The column where the next cell of the row goes from `column` on:
    // Qt steps past each column held from above by the whole span of the
    // cell that holds it, even where a later cell took part of it.
    qint64 nextFree(qint64 column, qint64 row) const
    {
        while (true) {
            const auto held = holderOf(column);
            if (held == holders_.end() || held->second.row + held->second.rows <= row)
                return column;
            column += held->second.columns;
        }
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

private:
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

    Holders holders_;
};

// The grid that Qt builds for a table, from its rows and their cells: a row
// for each row of the table and of its groups, and as many columns as its
// widest row, where a row's cells go past the columns that cells of rows
// above hold downwards. A row may take cells after rows below it began,
// where Qt goes on in it again.
class Grid
{
public:
    explicit Grid(bool shown)
        : shown_(shown)
    {
    }

    qint64 rows() const { return rows_.size(); }

    void addRow() { rows_.append(QVector<CellSpan>()); }

    void addCell(qint64 row, const CellSpan& span) { rows_[row].append(span); }

    // Counts the rows from `first` on, with their cells, `times` times
    // again, as Qt does for a row or a group of rows that it lists more
    // than once.
    void repeatRowsFrom(qint64 first, int times)
    {
        const qint64 end = rows_.size();
        for (int time = 0; time < times; ++time) {
            for (qint64 row = first; row < end; ++row)
                rows_.append(rows_.at(row));
        }
    }

    // The cells of the grid Qt builds: none where it shows no table, or
    // where the table has no row or no column.
    double cells() const
    {
        if (!shown_)
            return 0.0;
        HeldColumns held;
        qint64 columns = 0;
        for (qint64 row = 0; row < rows_.size(); ++row) {
            qint64 rowColumns = 0;
            for (const CellSpan& span : rows_.at(row)) {
                const qint64 first = held.nextFree(rowColumns, row);
                rowColumns = first + span.columns;
                columns = std::max(columns, rowColumns);
                held.hold(first, rowColumns, { row, span.rows, span.columns, rowColumns });
            }
        }
        return double(rows_.size()) * double(columns);
    }

private:
    bool shown_;
    // The cells of each row.
    QVector<QVector<CellSpan>> rows_;
};

// An unordered list that Qt builds: where its tag spells the attributes
// that Qt reads, and where the tag of each item that Qt puts right in it
// begins.
struct UnorderedList
{
    struct Item
    {
        int start;
        // Whether tags put before the item's read as they read there: Qt
        // reads the item into no place that a childless or nameless element
        // before it holds.
        bool plain;
    };

    int nameEnd;
    int attributesEnd;
    // An id: Qt gives the list's first item an anchor of that name, and
    // style sheets select the list by it.
    bool named;
    QVector<Item> items;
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

    // Text read between tags, as Qt reads it.
    void text(QStringView run)
    {
        if (run.isEmpty())
            return;
        textSinceTag_ += run.size();
        // Qt takes the place of a nameless element that holds one blank
        // only beside some elements before it; it is counted as taken.
        if (textSinceTag_ > 1 || (textSinceTag_ == 1 && !run.front().isSpace()))
            listedAgainIn_.clear();
        if (afterChildless_ == AfterChildless::InPlace) {
            textInPlace_ += run.size();
            blankInPlace_ = textInPlace_ == 1 && run.front().isSpace();
        }
    }

    void openTag(const JTHtmlTag& tag)
    {
        const ElementKind kind = kindOf(tag.name.text);
        const bool inPlace = afterChildless_ == AfterChildless::InPlace && placeTaken();
        const int openBefore = open_.size();
        int parent = open_.size() - 1;
        // Qt makes the table and the row of a "td" (not of a "th") or a row
        // that has none.
        if (tag.name.text == QLatin1String("td") && rowsOpen_ == 0) {
            push(QStringLiteral("table"), Element::Table, Display::Inline, newGrid(true));
            const int made = open_.last().grid;
            push(QStringLiteral("tr"), Element::Row, Display::Inline, made, grids_.at(made).rows());
            grids_[made].addRow();
            parent = open_.size() - 1;
        } else if (kind.element == Element::Row && tablesOpen_ == 0) {
            push(QStringLiteral("table"), Element::Table, Display::Inline, newGrid(true));
            parent = open_.size() - 1;
        }
        const bool madeTable = open_.size() != openBefore;
        parent = placeOf(kind.element, parent);
        closeAbove(parent);
        if (kind.element == Element::ListItem && open_.at(parent).list >= 0)
            lists_[open_.at(parent).list].items.append({ tag.start, !inPlace && listedAgainIn_.isEmpty() });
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
                grids_[open_.at(parent).grid].addCell(open_.at(parent).firstRow, CellSpan(tag));
        }
        const qint64 firstRow = grid >= 0 ? grids_.at(grid).rows() : 0;
        if (kind.element == Element::Row && grid >= 0)
            grids_[grid].addRow();
        const bool opened = !tag.name.text.isEmpty() && kind.element != Element::Childless && !tag.selfClosed;
        if (opened) {
            push(tag.name.text, kind.element, display, grid, firstRow, listings);
            if (kind.element == Element::UnorderedList && display != Display::None)
                openList(tag);
        } else if (listings > 1 && grid >= 0 && kind.element != Element::Table) {
            // A row or group that ends at once is listed again at once.
            grids_[grid].repeatRowsFrom(firstRow, listings - 1);
        }

        if (kind.element == Element::Childless && !tag.name.text.isEmpty()) {
            afterChildless_ = AfterChildless::InPlace;
            childless_ = tag.name.text;
            childlessDisplay_ = display;
            textInPlace_ = 0;
            keptDepth_ = open_.size();
            endedSinceChildless_.clear();
        } else if (!inPlace || madeTable || tag.selfClosed) {
            afterChildless_ = AfterChildless::No;
        } else if (opened) {
            afterChildless_ = AfterChildless::ElementInPlace;
        } else {
            // A nameless element in the place, as empty.
            textInPlace_ = 0;
        }
    }

    // Whether the tag ends an element: the nearest open one with its name,
    // or, right after a childless one of that name (its place, or the
    // element Qt read into it), that one, after which Qt goes on in the
    // elements that held it, opening again those that have ended.
    bool closeTag(const JTHtmlTag& tag)
    {
        textSinceTag_ = 0;
        const QString& name = tag.name.text;
        const auto named = openByName_.constFind(name);
        const bool inPlace = afterChildless_ == AfterChildless::InPlace && placeTaken();
        if (afterChildless_ != AfterChildless::No && name == childless_)
            goOnAfterChildless();
        else if (!name.isEmpty() && named != openByName_.cend() && !named->isEmpty())
            closeAbove(named->last() - 1);
        else
            return false;
        // Qt reads on into the place after the childless element where
        // that place is still empty.
        if (inPlace)
            textInPlace_ = 0;
        else
            afterChildless_ = AfterChildless::No;
        return true;
    }

    // The cells of all grids, those still open closed at the end.
    double total()
    {
        closeAbove(0);
        double cells = 0;
        for (const Grid& grid : qAsConst(grids_))
            cells += grid.cells();
        return cells;
    }

    // The unordered lists that Qt shows, in the order their tags stand.
    const QVector<UnorderedList>& unorderedLists() const { return lists_; }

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
        int list = -1; // an unordered list's place in lists_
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

    // Whether Qt reads the next element into the place after the last
    // childless element: where that holds no text, or one blank where the
    // childless element, or the first element that held it that is no
    // inline one or that stands beside the place, is no inline element (as
    // none is inside an element that Qt does not show).
    bool placeTaken() const
    {
        if (textInPlace_ == 0)
            return true;
        if (textInPlace_ > 1 || !blankInPlace_)
            return false;
        // The elements that held the childless one, innermost first, the
        // root last.
        const int holders = endedSinceChildless_.size() + keptDepth_;
        const auto holder = [this](int step) -> const Open& {
            return step < endedSinceChildless_.size() ? endedSinceChildless_.at(step)
                                                      : open_.at(keptDepth_ - 1 - (step - endedSinceChildless_.size()));
        };
        const int beside = open_.last().serial;
        Display display = childlessDisplay_;
        for (int step = 0; step < holders && display == Display::Inline; ++step) {
            if (holder(step).serial == beside)
                break;
            const Open& held = holder(step);
            if (step + 1 == holders)
                display = Display::Inline;
            else
                display = held.display == Display::None ? Display::None : kindOf(held.name).display;
        }
        return display != Display::Inline;
    }

    // Ends the elements opened since the last childless element, and opens
    // again those that held it and have ended since.
    void goOnAfterChildless()
    {
        closeAbove(keptDepth_ - 1);
        for (auto ended = endedSinceChildless_.crbegin(); ended != endedSinceChildless_.crend(); ++ended) {
            Open reopened = *ended;
            reopened.listings = 1;
            openByName_[reopened.name].append(open_.size());
            open_.append(reopened);
            rowsOpen_ += reopened.element == Element::Row ? 1 : 0;
            tablesOpen_ += reopened.element == Element::Table ? 1 : 0;
        }
        endedSinceChildless_.clear();
        keptDepth_ = open_.size();
    }

    // The unordered list just opened with the tag.
    void openList(const JTHtmlTag& tag)
    {
        const auto& attributes = tag.attributes;
        const bool named = std::any_of(attributes.cbegin(), attributes.cend(),
                                       [](const auto& attribute) { return attribute.first == QLatin1String("id"); });
        open_.last().list = lists_.size();
        lists_.append({ tag.name.end, attributes.isEmpty() ? tag.name.end : attributes.last().second.end, named, {} });
    }

    int newGrid(bool shown)
    {
        grids_.append(Grid(shown));
        return grids_.size() - 1;
    }

    // Ends the open elements above `kept`: a row or a group that Qt lists
    // again is counted again.
    void closeAbove(int kept)
    {
        while (open_.size() > kept + 1) {
            const Open ended = open_.takeLast();
            // One of the elements that held the last childless one.
            if (afterChildless_ != AfterChildless::No && open_.size() < keptDepth_) {
                endedSinceChildless_.append(ended);
                keptDepth_ = open_.size();
            }
            openByName_[ended.name].removeLast();
            rowsOpen_ -= ended.element == Element::Row ? 1 : 0;
            tablesOpen_ -= ended.element == Element::Table ? 1 : 0;
            if (ended.element != Element::Table && ended.grid >= 0 && ended.listings > 1)
                grids_[ended.grid].repeatRowsFrom(ended.firstRow, ended.listings - 1);
        }
    }

    QVector<Open> open_;
    QHash<QString, QVector<int>> openByName_;
    int rowsOpen_ = 0;
    int tablesOpen_ = 0;
    int serials_ = 0;
    QVector<Grid> grids_;
    QVector<UnorderedList> lists_;
    // The elements in whose lists Qt holds the place that the next element
    // takes; the text read into that place.
    QVector<int> listedAgainIn_;
    qint64 textSinceTag_ = 0;
    // Where Qt reads on after the last childless element: into the
    // nameless place after it, or the element that took that place.
    enum class AfterChildless { No, InPlace, ElementInPlace };
    AfterChildless afterChildless_ = AfterChildless::No;
    QString childless_;
    Display childlessDisplay_ = Display::Inline;
    qint64 textInPlace_ = 0;
    bool blankInPlace_ = false;
    // The open elements that held the childless one and are still open,
    // and those that have ended since, innermost first.
    int keptDepth_ = 0;
    QVector<Open> endedSinceChildless_;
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

// Where the text that starts at `from` goes on after the blanks that Qt
// leaves out after a comment or a declaration.
int afterLeftOutBlanks(const QString& html, int from, int to)
{
    while (from < to && html.at(from).isSpace() && html.at(from) != QChar::ParagraphSeparator)
        ++from;
    return from;
}

// [from, to) of the HTML with those of the edits that lie in it made.
template <typename Edit>
QString edited(const QString& html, int from, int to, QVector<Edit> edits)
{
    edits.erase(std::remove_if(edits.begin(), edits.end(),
                               [from, to](const Edit& edit) { return edit.start < from || edit.end > to; }),
                edits.end());
    if (edits.isEmpty() && from == 0 && to == html.size())
        return html;
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& one, const Edit& other) { return one.start < other.start; });
    QString read;
    read.reserve(to - from);
    int copied = from;
    for (const Edit& edit : qAsConst(edits)) {
        read += QStringView(html).mid(copied, edit.start - copied);
        read += edit.replacement;
        copied = edit.end;
    }
    read += QStringView(html).mid(copied, to - copied);
    return read;
}

// Whether a style sheet selects elements by the one before them ("+" or
// "~"), which a list that goes on in another would change.
bool selectsBySiblings(const QVector<JTHtmlStyle>& styles)
{
    for (const JTHtmlStyle& style : styles) {
        if (style.kind != JTHtmlStyle::Sheet)
            continue;
        JTCssReader reader(style.css.text);
        JTCssToken token;
        while (reader.next(token)) {
            if (token.kind != JTCssToken::Other)
                continue;
            const QChar character = reader.read().text.at(token.start);
            if (character == QLatin1Char('+') || character == QLatin1Char('~'))
                return true;
        }
    }
    return false;
}

// The style that Qt reads last on the tag of a list that goes on in
// another, or that goes on from another: no margin on that side.
QString seamMargins(bool top, bool bottom)
{
    QStringList margins;
    if (top)
        margins << QStringLiteral("margin-top:0px");
    if (bottom)
        margins << QStringLiteral("margin-bottom:0px");
    return QStringLiteral(" style=\"%1\"").arg(margins.join(QLatin1Char(';')));
}

// The edits that split each unordered list of more than MaxListItems
// items into lists of MaxListItems items, one after another: before an
// item, an end tag of the list and a tag of a list like it, its attributes
// as `spelled` spells [from, to) of the HTML. Where one list goes on in
// the next, neither has a margin, so that the items are laid out as in
// the one list. A list goes on in the next only before an item that Qt
// reads there as before, not into the place of a childless or nameless
// element (a list may then hold a few items more). A list with an id stays
// whole.
template <typename Edit, typename Spelled>
QVector<Edit> listSeams(const QVector<UnorderedList>& lists, const Spelled& spelled)
{
    QVector<Edit> edits;
    for (const UnorderedList& list : lists) {
        if (list.named || list.items.size() <= MaxListItems)
            continue;
        QVector<int> seams;
        int inList = 0;
        for (const UnorderedList::Item& item : list.items) {
            if (inList >= MaxListItems && item.plain) {
                seams.append(item.start);
                inList = 0;
            }
            ++inList;
        }
        if (seams.isEmpty())
            continue;
        edits.append({ list.attributesEnd, list.attributesEnd, seamMargins(false, true) });
        const QString attributes = spelled(list.nameEnd, list.attributesEnd);
        for (int seam = 0; seam < seams.size(); ++seam) {
            edits.append({ seams.at(seam), seams.at(seam),
                           QStringLiteral("</ul><ul") + attributes + seamMargins(true, seam + 1 < seams.size())
                               + QLatin1Char('>') });
        }
    }
    return edits;
}

} // namespace

JTOutsideData::JTOutsideData(const QString& html)
    : html_(html)
{
    JTHtmlReader reader(html_);
    OpenElements elements;
    JTHtmlTag tag;
    int textStart = 0;
    // Qt reads the text of a style element as a style sheet at each tag
    // that ends an element while the style element is the last element
    // read: the sheet runs on over end tags that end none, and over
    // comments, up to the tag that opens an element or ends one.
    bool inStyle = false;
    JTHtmlStyle sheet;
    bool afterDeclaration = false;
    const auto readText = [&](int end) {
        const int start = afterDeclaration ? afterLeftOutBlanks(html_, textStart, end) : textStart;
        elements.text(QStringView(html_).mid(start, end - start));
        if (inStyle)
            reader.addText(start, end, sheet.css);
    };
    const auto endSheet = [&](int end) {
        if (!inStyle)
            return;
        inStyle = false;
        sheet.css.end = end;
        findLongCssData(sheet.css, dataEdits_);
        styles_.append(sheet);
    };
    while (reader.next(tag)) {
        readText(tag.start);
        textStart = tag.end;
        afterDeclaration = tag.kind == JTHtmlTag::Declaration;
        if (afterDeclaration)
            continue;
        if (isTableName(tag.name.text)) {
            tableEdits_.append({ tag.name.start, tag.name.end,
                                 divSpelledAs(QStringView(html_).mid(tag.name.start, tag.name.end - tag.name.start)) });
        }
        if (tag.kind == JTHtmlTag::Closing) {
            if (elements.closeTag(tag))
                endSheet(tag.start);
            continue;
        }
        endSheet(tag.start);
        for (const auto& attribute : qAsConst(tag.attributes)) {
            if (attribute.first == QLatin1String("style")) {
                findLongCssData(attribute.second, dataEdits_);
                styles_.append({ JTHtmlStyle::Declarations, attribute.second });
            } else {
                findLongValueData(attribute.second, dataEdits_);
            }
        }
        elements.openTag(tag);
        if (tag.name.text == QLatin1String("style") && !tag.selfClosed) {
            inStyle = true;
            sheet = { JTHtmlStyle::Sheet, JTHtmlWord() };
            sheet.css.start = tag.end;
        }
    }
    readText(html_.size());
    endSheet(html_.size());
    cells_ = elements.total();
    if (selectsBySiblings(styles_))
        return;
    const QVector<UnorderedList>& lists = elements.unorderedLists();
    listEdits_ = listSeams<Edit>(lists, [this](int from, int to) { return html_.mid(from, to - from); });
    listEditsWithoutData_ = listSeams<Edit>(
        lists, [this](int from, int to) { return edited(html_, from, to, dataEdits_); });
}

QString JTOutsideData::readable(Data data) const
{
    QVector<Edit> edits = data == Data::LeftOut ? dataEdits_ + listEditsWithoutData_ : listEdits_;
    if (hasOversizedTables())
        edits += tableEdits_;
    return edited(html_, 0, html_.size(), edits);
}

QString JTOutsideData::withoutLongData() const
{
    return edited(html_, 0, html_.size(), dataEdits_);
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
