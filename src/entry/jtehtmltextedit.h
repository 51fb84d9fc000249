#pragma once

#include <QTextEdit>

// A text box that takes HTML from outside the editor: its document is a
// JTOutsideHtmlDocument, so that neither the HTML it is given nor HTML
// pasted or dropped into it loads anything that it names (a picture, a
// background, a style sheet) from a file or the network. HTML pasted or
// dropped is read as Qt reads it, and before the box lays it out, what the
// box cannot lay out (a font size that the size box would refuse, a length
// too long, tables nested too deep) and every picture, however the HTML
// gives it, are taken out of what Qt read (outsideFragment), so that such
// text takes the box's size; the paste is one undo step.
class JTEHtmlTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit JTEHtmlTextEdit(QWidget* parent = nullptr);

protected:
    // Whether the box reads the data as HTML rather than as plain text.
    bool readsAsHtml(const QMimeData* source) const;
    void insertFromMimeData(const QMimeData* source) override;
};
