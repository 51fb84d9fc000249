#pragma once

#include <QTextEdit>

// The entry text box. Text pasted or dropped into it as HTML takes one font
// family for each piece, where Qt's reading of the HTML gives it the whole
// list of a style's font-family ('Times New Roman','Cambria'), which Qt
// writes back as one name that no font has.
class JTEEntryTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
