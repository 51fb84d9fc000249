#pragma once

#include <QTextDocument>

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

    // Reads the HTML, then takes out every font size that the size box
    // would refuse (takeOutRefusedFontSizes) at `zoom`. Answers whether any
    // was taken out.
    bool setOutsideHtml(const QString& html, double zoom);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// Takes out of the text of `document` between the positions `from` and `to`
// (-1: to its end) every font size that the size box would refuse
// (isUsableFontSize), from the characters' formats and from those of the
// paragraph marks, as Qt read them from HTML in whatever spelling: a point
// size once the `zoom` that it is held at is taken out, a pixel size as it
// is. Such text then takes the size of the box or document around it.
// Answers whether any size was taken out; the document is changed only then,
// in one edit.
bool takeOutRefusedFontSizes(QTextDocument* document, double zoom, int from = 0, int to = -1);

// The HTML, held at `zoom`, without the font sizes that the size box would
// refuse as Qt reads them: HTML in which Qt reads none is kept as it is,
// other HTML is written again from Qt's reading of it, without them.
QString htmlWithoutRefusedFontSizes(const QString& html, double zoom);
