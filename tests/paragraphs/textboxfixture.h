#pragma once

// The entry text box of the paragraph tests: a real QTextEdit written as the
// user writes in it, so that the HTML under test is Qt's own.

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>

namespace ParagraphTest {

// The format of an equation: underlined, in the given colour.
inline QTextCharFormat equationFormat(const QString& colour = QStringLiteral("#000000"))
{
    QTextCharFormat format;
    format.setFontUnderline(true);
    format.setForeground(QColor(colour));
    return format;
}

class TextBox
{
public:
    explicit TextBox(const QFont& font = QFont(QStringLiteral("Times New Roman"), 18))
    {
        m_edit.document()->setDefaultFont(font);
    }

    TextBox& text(const QString& text, const QTextCharFormat& format = QTextCharFormat())
    {
        m_cursor.insertText(text, format);
        return *this;
    }
    TextBox& equation(const QString& text, const QString& colour = QStringLiteral("#000000"))
    {
        return this->text(text, equationFormat(colour));
    }
    TextBox& paragraph(Qt::Alignment alignment = Qt::AlignLeft)
    {
        m_cursor.insertBlock();
        return align(alignment);
    }
    // Aligns the paragraph being written.
    TextBox& align(Qt::Alignment alignment)
    {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        m_cursor.setBlockFormat(format);
        return *this;
    }
    // Makes the paragraph being written an item of a bulleted list holding
    // `text`, and goes on in a new paragraph outside the list.
    TextBox& listItem(const QString& text)
    {
        m_cursor.createList(QTextListFormat::ListDisc);
        m_cursor.insertText(text);
        m_cursor.insertBlock();
        m_cursor.setBlockFormat(QTextBlockFormat());
        return *this;
    }
    // A table of one row of `cells`, then the paragraph after it.
    TextBox& table(const QStringList& cells)
    {
        m_cursor.insertTable(1, cells.size());
        for (const QString& cell : cells) {
            m_cursor.insertText(cell);
            m_cursor.movePosition(QTextCursor::NextCell);
        }
        m_cursor.movePosition(QTextCursor::End);
        return *this;
    }
    // Replaces the whole text by a page of HTML, as Qt reads it.
    TextBox& page(const QString& html)
    {
        m_edit.setHtml(html);
        return *this;
    }
    // Replaces the whole text by unformatted prose.
    TextBox& prose(const QString& text)
    {
        m_edit.setPlainText(text);
        return *this;
    }
    QString html() const { return m_edit.toHtml(); }

private:
    QTextEdit m_edit;
    QTextCursor m_cursor{m_edit.document()};
};

} // namespace ParagraphTest
