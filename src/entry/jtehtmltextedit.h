#pragma once

#include <QTextEdit>

// A text box that takes HTML from outside the editor: its document is a
// JTOutsideHtmlDocument, so that neither the HTML it is given nor HTML
// pasted or dropped into it loads anything that it names (a picture, a
// background, a style sheet) from a file or the network. HTML pasted or
// dropped is read as Qt reads it, and every font size in it that the size
// box would refuse, however the HTML spells it, is then taken out of what
// Qt read, so that such text takes the box's size; the paste is one undo
// step.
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
