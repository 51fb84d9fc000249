#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QVector>

// One picture of a resource collection: where it goes, how large it is and
// what it shows.
struct JTPictureRow
{
    QString resourcePath; // ":/Symbols/lessThanEqual.png"
    QSize size;
    QString picture; // a glyph or a short text in Qt's rich-text HTML subset
    QString fontFamily;
    QColor ink;
    bool fitInk = true; // scale the ink to fill; false: the laid-out text box
    int line = 0; // line of the table, for messages
};

// A picture table: the text file "<collection>.pictures" that lists the
// pictures of one resource collection.
//
// Format, one item a line ("#" starts a comment line, blank lines are skipped):
//   @font <family>           font of the rows that follow (default "DejaVu Sans")
//   @color <colour name>     ink of the rows that follow (default "black")
//   @fit ink | text          what fills the picture in the rows that follow:
//                            the ink (default) or the laid-out text with its
//                            blank space, so that a small sign stays small
//   <resource path> <W>x<H> <picture>
// The picture is the rest of the line: one glyph or a short text, in Qt's
// rich-text HTML subset (<sup>, <sub>, <b>, <i>, <br>, tables).
class JTPictureTable
{
public:
    // Reads a table; false with a message naming the file and line when a
    // line cannot be read.
    bool read(const QString& fileName, QString* error);

    QString collection() const { return collection_; }
    const QVector<JTPictureRow>& rows() const { return rows_; }

    // "Symbols/lessThanEqual.png" for ":/Symbols/lessThanEqual.png"; at a
    // scale above 1 the name of the picture for that pixel density, as Qt
    // looks it up: "Symbols/lessThanEqual@2x.png".
    static QString relativePath(const QString& resourcePath, int scale = 1);

private:
    bool readLine(const QString& line, int number, QString* error);

    QString collection_;
    QString fontFamily_ = QStringLiteral("DejaVu Sans");
    QColor ink_ = Qt::black;
    bool fitInk_ = true;
    QVector<JTPictureRow> rows_;
};
