#pragma once

#include <QTextDocument>

class QTextDocumentFragment;
class QTextLength;

// What a reading of outside HTML does with its pictures (an image, or a
// picture behind a paragraph, a table or a cell): the document reader keeps
// them as the user's document holds them; the text box and the display,
// where a picture is no part of an equation, take them out.
enum class JTPictures { Kept, TakenOut };

// A text document for HTML that comes from outside the editor (a paste, a
// document file, the text box's own HTML read again). It loads nothing that
// the HTML names: a picture, a background, a style sheet or an import of one
// is read from no file and no network address, so that a name such as a
// FIFO or /dev/zero never stops or fills the program. A picture that the
// document does not hold is drawn as one transparent dot, which keeps Qt
// from reading the file itself; a background or style sheet it does not hold
// is left out. The rest of the HTML is read as Qt reads it.
class JTOutsideHtmlDocument : public QTextDocument
{
    Q_OBJECT

public:
    using QTextDocument::QTextDocument;

    // Reads the HTML as the text box and the display take it in: without
    // its long data and, where they are oversized, its tables, its long
    // unordered lists split (JTOutsideData), then without what the text
    // box cannot lay out at `zoom` and without pictures (takeOutRefused).
    // Answers whether anything but the long data was taken out or split.
    bool setOutsideHtml(const QString& html, double zoom);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// How a length that outside HTML gives the text layout measures.
enum class JTLayoutLength {
    Size, // a width, height, spacing, padding, border or line height
    Offset, // a margin, an indent or a spacing between letters or words
    Percentage // of the length around it
};

// The one place that decides which lengths of outside HTML the text box
// can lay out: a length is used only when it is finite and at most
// MaxLayoutLength pixels, from 0 up for a size and either way for an offset,
// and a percentage only from 0 up to MaxLayoutPercentage. Qt's layout counts
// in fixed-point numbers that overflow at about 33.5 million pixels, where
// the box is laid out at a negative height and shows nothing, and a table
// spacing or padding near that never ends its layout; a length as long as
// the largest font size, or ten times the length around it, is far below
// that even when thousands of them add up.
constexpr double MaxLayoutLength = 1000.0;
constexpr double MaxLayoutPercentage = 1000.0;
bool isUsableLength(double length, JTLayoutLength kind);
// A fixed length as a size, a percentage as one; a variable length always.
bool isUsableLength(const QTextLength& length);

// Tables inside tables are laid out again for each table around them, so
// that each level of them doubles the time of the layout: a table is kept
// only inside at most MaxTableNesting - 1 others.
constexpr int MaxTableNesting = 4;

// Qt lays out every cell of a table's grid, rows × columns however few of
// them the HTML spells out, and lays the whole table out again at each
// change in it, at more than 40 µs a cell: a table is kept only with at
// most MaxTableCells in its grid, a spreadsheet's 100 rows of 25, laid out
// in about a tenth of a second.
constexpr int MaxTableCells = 2500;

// Qt walks all the items of a list at each item it adds to it and at each
// item it writes: an unordered list of outside HTML is read as lists of at
// most MaxListItems items, one after another (JTOutsideData::readable),
// laid out as the one list, so that its cost grows with its items.
constexpr int MaxListItems = 256;

// Takes out of `document` what the text box cannot lay out, as Qt read it
// from HTML in whatever spelling, so that it takes what is around it:
// - every font size that the size box would refuse (isUsableFontSize), of
//   the characters and of the paragraph marks: a point size once the `zoom`
//   that it is held at is taken out, a pixel size as it is;
// - every length that isUsableLength refuses: of paragraphs (margins,
//   indents, line height, a rule's width), lists (their indent), characters
//   (spacing of letters and words), pictures (width, height), tables and
//   other frames (border, margins, padding, spacing, width, height, the
//   columns' widths) and cells (padding, borders);
// - the tables nested deeper than MaxTableNesting or with more than
//   MaxTableCells in their grid, whose cells' text is kept as paragraphs
//   in their place;
// - with JTPictures::TakenOut, every picture in the text and every picture
//   behind a paragraph, a character, a table or a cell.
// Answers whether anything was taken out; the document is changed only then.
bool takeOutRefused(QTextDocument* document, double zoom, JTPictures pictures);

// The HTML of a user's document, held at `zoom`, without what
// takeOutRefused takes out of Qt's reading of it, its pictures kept, and
// its long unordered lists split (JTOutsideData): HTML in which Qt reads
// none of it is kept as it is, its lists split, other HTML is written
// again from Qt's reading of it.
QString htmlWithoutRefused(const QString& html, double zoom);

// The HTML pasted or dropped into a text box, as the box reads it, with
// what takeOutRefused takes out (font sizes held at a zoom of 1), the
// pictures taken out, and read without their data and without oversized
// tables, its long unordered lists split; `resources` is the box's
// document, which answers the names that the HTML gives.
QTextDocumentFragment outsideFragment(const QString& html, const QTextDocument* resources);
