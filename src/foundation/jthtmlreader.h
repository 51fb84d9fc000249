#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// A text as a reader reads it, and where each piece of it is spelled in
// what was read: a character read from a reference or an escape stands for
// all of its spelling.
class JTSpelledText
{
public:
    int start = 0; // where it is spelled; where an empty text stands
    QString text;

    // Where the character at `index` of the text, or the end of the text,
    // is spelled.
    int spelledAt(int index) const;

    // Adds a piece as it is spelled in `spelled`, and a character that a
    // reference or an escape spelled over [from, to) stands for.
    void addSpelled(const QString& spelled, int from, int to);
    void addReference(const QString& character, int from, int to);

private:
    // From each (index in the text, place in what was read) on, the text is
    // spelled as it reads, up to the next.
    QVector<QPair<int, int>> places_;
};

// A word of HTML as Qt's HTML reader reads it: a name, a key or a value,
// bare or in quotes, or a stretch of text; where it is spelled, quotes
// included, and what it says once its character references are read.
class JTHtmlWord : public JTSpelledText
{
public:
    int end = 0;
};

// A tag as Qt reads it: an element opened or closed, or a comment or other
// declaration ("<!"), which Qt leaves out of the text around it.
struct JTHtmlTag
{
    enum Kind { Opening, Closing, Declaration };
    Kind kind = Opening;
    int start = 0; // the "<"
    int end = 0; // after the ">", or the end of the HTML
    JTHtmlWord name; // in lower case
    bool selfClosed = false; // a "/" before the ">" of an opening tag
    // The keys (in lower case) and values, without those Qt leaves out as
    // empty; a key without a value reads "1".
    QVector<QPair<QString, JTHtmlWord>> attributes;
};

// Reads the tags of HTML where, and as, Qt 5's HTML reader reads them:
// each "<" in the text opens a tag (Qt reads no other markup in text, and
// no raw text in a style or a script element); "<!-" and two characters
// more open a comment that ends after "-->", any other "<!" a declaration
// that ends at ">". Names, keys and values are words: in double quotes
// with character references, in single quotes without (a quote after a
// backslash taken in), or bare up to a blank, "<", ">", "=" or "/>". An
// opening tag holds attributes only after a blank behind its name, and
// ends at the first ">" after them, even where a word left out runs on.
class JTHtmlReader
{
public:
    explicit JTHtmlReader(const QString& html);

    // The next tag; false at the end of the HTML. The text before it runs
    // from where the tag before it ended.
    bool next(JTHtmlTag& tag);

    // Adds the text of [from, to), between tags, to `text` as Qt reads
    // it, its character references read.
    void addText(int from, int to, JTSpelledText& text) const;

private:
    void skipBlanks();
    void skipDeclaration();
    JTHtmlWord word();
    void readAttributes(JTHtmlTag& tag);

    const QString& html_;
    const int length_;
    int position_ = 0;
};
