#pragma once

#include "foundation/jthtmlreader.h"
#include "foundation/jtoutsidehtml.h"

#include <QString>
#include <QVector>

// A style that Qt reads from HTML: the value of a style attribute, or the
// style sheet of a style element, as Qt reads it (its references read), and
// where each piece of it is spelled; an attribute's value from its quote,
// a sheet from the end of the style element's tag.
struct JTHtmlStyle
{
    enum Kind { Declarations, Sheet };
    Kind kind = Declarations;
    JTHtmlWord css;
};

// What of outside HTML Qt would read at length before anything can check
// what it read, found in one reading of its tags as Qt reads them
// (JTHtmlReader), and the styles that Qt reads from it:
// - the styles: the value of each style attribute, and the sheet of each
//   style element, which Qt reads from the text that goes into the element
//   while it is the last element read (comments and end tags that end no
//   element left out);
// - the data of a long "data:" address: a picture so given is taken out of
//   the text box and the display, so Qt need not read, and decode,
//   megabytes of it at every paste, load and keystroke. An address is one
//   that a value of an attribute other than a style holds whole (blanks
//   before it allowed), or one that Qt's CSS reader reads from a style: the
//   argument of a "url(" or a string, in any spelling that it reads
//   (JTCssReader); one in the text is kept;
// - the tables: Qt builds the whole grid of each table (rows × columns)
//   before anything can check it, and a grid grows with the square of its
//   markup (a row of many cells over many rows, cells that each span
//   thousands of columns). The grids are counted as Qt builds them: the
//   tables, rows and cells that Qt makes where the markup has none, the
//   elements that Qt ends where another begins, the columns that cells
//   span across rows and down them;
// - the unordered lists: Qt walks all the items of a list at each item it
//   adds to it, and at each item it writes, so that a long list costs the
//   square of its items at every reading and writing. The items that Qt
//   puts right in each unordered list are found as Qt places them.
class JTOutsideData
{
public:
    explicit JTOutsideData(const QString& html);

    // The cells of the grids of all the tables that Qt builds from the HTML.
    double tableGridCells() const { return cells_; }
    bool hasOversizedTables() const { return cells_ > MaxTableCells; }
    bool hasLongData() const { return !dataEdits_.isEmpty(); }
    // Whether readable splits an unordered list of more than MaxListItems
    // items.
    bool hasLongLists() const { return !listEdits_.isEmpty(); }
    // In the order they stand in the HTML.
    const QVector<JTHtmlStyle>& styles() const { return styles_; }

    // The HTML with the data of its long addresses left out, as asked;
    // where its tables hold more than MaxTableCells cells, with every table,
    // row and cell tag a "div", so that Qt reads each cell's text as a
    // paragraph, in order, and builds no grid at all; and with each
    // unordered list of more than MaxListItems items split into lists of
    // MaxListItems items, one after another, that Qt lays out as the one
    // list: every item with its text, formats and nested lists, the
    // margins where one list goes on in the next left out. An ordered
    // list stays whole (Qt 5 cannot number a list on from another), and so
    // does an unordered one with an id (an anchor, and a name that style
    // sheets select), or in HTML whose style sheets select by siblings.
    enum class Data { Kept, LeftOut };
    QString readable(Data data) const;

    // The HTML with the data of its long addresses left out, its tables as
    // they are.
    QString withoutLongData() const;

private:
    struct Edit
    {
        int start;
        int end;
        QString replacement;
    };

    QString html_;
    QVector<Edit> dataEdits_;
    QVector<Edit> tableEdits_;
    // With the data of long addresses in a list's attributes kept, and
    // left out.
    QVector<Edit> listEdits_;
    QVector<Edit> listEditsWithoutData_;
    QVector<JTHtmlStyle> styles_;
    double cells_ = 0;
};

// JTOutsideData(html).tableGridCells().
double tableGridCells(const QString& html);

// The HTML without the data of its long addresses (JTOutsideData); HTML
// without one is returned as it is.
QString htmlWithoutLongDataUris(const QString& html);

// The HTML with its tables read as paragraphs where they are oversized
// (JTOutsideData), its data kept.
QString htmlWithoutOversizedTables(const QString& html);
