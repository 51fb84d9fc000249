#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The entry text box's HTML cut into its paragraphs: the block elements of
// the body that hold a paragraph's text (see blockElements), with the part
// before the first (head and body start tag) and the part after the last.
// A new HTML is read as an edit of the last one: only the stretch between
// their common beginning and common end is read again, so the cost of an
// edit follows the paragraphs it touched.
//
// Only a body whose block elements Qt reads back alone as it wrote them is
// cut (a list item alone in a list made as its own); other HTML is refused
// and left to be read as a whole. The paragraphs that Qt writes no element
// for (a rule, an empty table cell, the end of a table, the empty paragraph
// before a table that begins the text) are counted.
class JTHtmlBlocks
{
public:
    // The block elements of Qt's HTML between from and to, in order, as
    // (start, end): "p", "h1" to "h6", "pre", and "li" where the list item
    // holds its text itself (not in a "pre" or "p" inside it); an item that
    // holds a nested list ends where that list begins. The markup around
    // them (lists, tables, rules) holds no paragraph. `clean` is set false
    // where text stands outside every block element, or where a list item
    // with a character style of its own holds a nested list (the nested
    // items inherit it as the whole text says). `unwritten` gets the
    // paragraphs of the text that Qt writes no element for (a rule, an
    // empty table cell, the paragraph that ends a table, the one before a
    // table that begins the text): how many stand before each block
    // element, and last those after the last one.
    static QVector<QPair<int, int>> blockElements(const QString& html, int from, int to, bool* clean = nullptr,
                                                  QVector<int>* unwritten = nullptr);
    // The block element as a "p" element with the same attributes and
    // content, the form in which the lines read every paragraph.
    static QString asParagraph(const QStringRef& element);

    // The paragraphs [first, first + removed) of the last HTML became the
    // paragraphs [first, first + added) of the new one. Counted among all
    // the paragraphs of the text, those without element too, the paragraphs
    // [textFirst, textFirst + textRemoved) became [textFirst, textFirst +
    // textAdded).
    struct Change {
        int first = 0;
        int removed = 0;
        int added = 0;
        int textFirst = 0;
        int textRemoved = 0;
        int textAdded = 0;
        // Whether the paragraphs without element stand around the changed
        // ones as before (how Qt reads a table's end and empty cells was
        // then already checked against the whole text).
        bool unwrittenKept = true;
    };

    // Reads the whole html; false when it is refused.
    bool load(const QString& html);
    // Reads html as an edit of the last HTML; nothing when it cannot (the
    // last HTML was refused, or the edit reached outside the paragraphs).
    // The blocks are then invalid until the next load.
    std::optional<Change> update(const QString& html);
    void clear();

    bool isValid() const { return m_valid; }
    // The paragraphs of the text that have no element in the HTML: all of
    // them, and those right before paragraph i (i = count(): after the last).
    int unwrittenParagraphs() const { return m_unwritten; }
    int unwrittenBefore(int i) const { return m_unwrittenBefore.at(i); }
    // Paragraph i's place among all the paragraphs of the text.
    int textParagraph(int i) const;
    // Whether paragraphs i and i + 1 stand in different table cells, or one
    // in a table and the other outside it.
    bool apart(int i) const;
    int count() const { return m_starts.size(); }
    QString block(int i) const { return m_html.mid(m_starts.at(i), m_ends.at(i) - m_starts.at(i)); }
    // The HTML with only the paragraphs [first, last] in its body, each in
    // its own element, a list item in a list of its own.
    QString excerpt(int first, int last) const;

private:
    // The paragraphs of html between from and to, and the paragraphs that
    // have no element there; nothing when the stretch is refused.
    static std::optional<QVector<QPair<int, int>>> scan(const QString& html, int from, int to, QVector<int>* unwritten);

    QString m_html;
    bool m_valid = false;
    int m_unwritten = 0;
    // The body's content.
    int m_contentStart = 0;
    int m_contentEnd = 0;
    // Each paragraph's first position and the position after it.
    QVector<int> m_starts;
    QVector<int> m_ends;
    // The paragraphs without element before each paragraph, and after the
    // last.
    QVector<int> m_unwrittenBefore;
};
