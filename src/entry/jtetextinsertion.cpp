/*
 * Inserts text into a QTextEdit in one of three ways: as plain text, underlined as one equation,
 * or as a template around the selection with the cursor at its placeholder.
 */
#include "jtetextinsertion.h"

#include <QTextCursor>
#include <QTextEdit>

namespace {
const QString kPlaceholder = QStringLiteral("<*>");
} // namespace

void jteInsertPlainText(QTextEdit* box, const QString& text)
{
    box->insertPlainText(text);
    box->setFocus(Qt::OtherFocusReason);
}

void jteInsertEquation(QTextEdit* box, const QString& text)
{
    QTextCharFormat format = box->currentCharFormat();
    format.setFontUnderline(true);
    QTextCursor cursor = box->textCursor();
    cursor.insertText(text, format);
    // Writing the moved copy back makes the box's cursor follow the inserted text.
    box->setTextCursor(cursor);
    box->setFocus(Qt::OtherFocusReason);
}

void jteSurroundSelection(QTextEdit* box, QString templ)
{
    // The insertion through the copy moves the box's own cursor with it.
    QTextCursor cursor = box->textCursor();
    if (cursor.hasSelection()) {
        templ.replace(kPlaceholder, cursor.selectedText());
        cursor.insertText(templ);
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int position = cursor.position();
    const int placeholder = templ.indexOf(kPlaceholder);
    templ.remove(kPlaceholder);
    cursor.insertText(templ);
    box->setFocus(Qt::OtherFocusReason);
    // For example, with the cursor at 10 and the template "(<*>)", the placeholder is at 1, "()"
    // is inserted and the cursor goes to 11, between the parentheses; without a placeholder
    // indexOf gives -1 and the cursor goes after the text.
    cursor.setPosition(position + (placeholder >= 0 ? placeholder : templ.length()));
    box->setTextCursor(cursor);
}
