#include "entry/jteentrytextedit.h"

#include "foundation/jtfontsubstitutes.h"
#include "foundation/jtoutsidedata.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVector>
#include <memory>

namespace {

// Gives each piece of text between `from` and `to` its point size times
// `scale` and one font family: a piece that holds a list of families takes
// one of it (firstRealFamily), and a piece left without a real family takes
// `family`, or none when that is empty, so that the piece takes the box's
// font.
void fitFormats(QTextDocument* document, int from, int to, double scale, const QString& family)
{
    struct Piece {
        int start;
        int end;
        QTextCharFormat format;
    };
    QVector<Piece> pieces;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            QTextCharFormat format = fragment.charFormat();
            if (scale != 1.0 && format.hasProperty(QTextFormat::FontPointSize))
                format.setFontPointSize(format.fontPointSize() * scale);
            const QStringList families = format.fontFamilies().toStringList();
            if (!families.isEmpty()) {
                format.clearProperty(QTextFormat::FontFamilies);
                format.setFontFamily(firstRealFamily(families));
            }
            if (format.fontFamily().isEmpty()) {
                format.clearProperty(QTextFormat::FontFamily);
                if (!family.isEmpty())
                    format.setFontFamily(family);
            }
            if (format != fragment.charFormat())
                pieces.append({start, end, format});
        }
    }
    if (pieces.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Piece& piece : qAsConst(pieces)) {
        cursor.setPosition(piece.start);
        cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    cursor.endEditBlock();
}

// Whether the character at the position is underlined; false at the end of
// a line, where there is none.
bool underlinedCharacter(QTextDocument* document, int position)
{
    const QTextBlock block = document->findBlock(position);
    if (position < block.position() || position >= block.position() + block.length() - 1)
        return false;
    QTextCursor cursor(document);
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontUnderline();
}

// Whether the data holds text that goes in at the cursor.
bool insertsText(const QString& text)
{
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t'));
}

} // namespace

void JTEEntryTextEdit::loadHtml(const QString& html)
{
    // Checked before the box lays it out. Read again from the whole of
    // Qt's reading, in the box's font, so that each paragraph keeps its
    // format and what lost its size takes the box's.
    JTOutsideHtmlDocument read;
    read.setDefaultFont(document()->defaultFont());
    setHtml(read.setOutsideHtml(html, viewZoom_) ? read.toHtml() : htmlWithoutLongDataUris(html));
}

bool JTEEntryTextEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && !textCursor().hasSelection()
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->ignore();
        return true;
    }
    return QTextEdit::event(event);
}

void JTEEntryTextEdit::leaveEquationAtItsEdge()
{
    const QTextCursor cursor = textCursor();
    QTextCharFormat typing = cursor.charFormat();
    if (!proseDetection_ || cursor.hasSelection() || !typing.fontUnderline())
        return;
    // Qt types in the format of the character before the cursor, at a
    // line's start in that of the one after it.
    const int position = cursor.position();
    if (!cursor.atBlockStart() && underlinedCharacter(document(), position - 1)
        && underlinedCharacter(document(), position))
        return;
    typing.clearProperty(QTextFormat::TextUnderlineStyle);
    typing.clearProperty(QTextFormat::FontUnderline);
    setCurrentCharFormat(typing);
}

void JTEEntryTextEdit::insertAsTyped(const std::function<void()>& insert)
{
    QTextCursor cursor = textCursor();
    // Qt types over a selection in the format of its last character, which
    // would carry an equation's underline past the equation's end.
    const bool overEquation = proseDetection_ && cursor.hasSelection() && cursor.charFormat().fontUnderline();
    if (!overEquation) {
        leaveEquationAtItsEdge();
        insert();
        return;
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    setTextCursor(cursor);
    leaveEquationAtItsEdge();
    insert();
    cursor.endEditBlock();
    // The box is laid out again once the edit ends.
    ensureCursorVisible();
}

void JTEEntryTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (insertsText(event->text()))
        insertAsTyped([this, event] { QTextEdit::keyPressEvent(event); });
    else
        QTextEdit::keyPressEvent(event);
}

void JTEEntryTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() || !event->preeditString().isEmpty())
        insertAsTyped([this, event] { QTextEdit::inputMethodEvent(event); });
    else
        QTextEdit::inputMethodEvent(event);
}

QMimeData* JTEEntryTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return QTextEdit::createMimeDataFromSelection();
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    fitFormats(copy.get(), selection.selectionStart(), selection.selectionEnd(), 1.0 / viewZoom_, QString());
    QTextCursor copied(copy.get());
    copied.setPosition(selection.selectionStart());
    copied.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
    const QTextDocumentFragment fragment(copied);
    auto data = new QMimeData;
    data->setText(fragment.toPlainText());
    data->setHtml(fragment.toHtml("utf-8"));
    return data;
}

void JTEEntryTextEdit::insertFromMimeData(const QMimeData* source)
{
    // One edit, so that one undo takes the text and its fitting back, and
    // the box tells of the change (the toolbar reads the format at the
    // cursor) once the text is fitted.
    leaveEquationAtItsEdge();
    QTextCursor edit(document());
    edit.beginEditBlock();
    const int start = textCursor().selectionStart();
    const QString typingFamily = currentFont().family();
    JTEHtmlTextEdit::insertFromMimeData(source);
    fitFormats(document(), start, textCursor().position(), readsAsHtml(source) ? viewZoom_ : 1.0, typingFamily);
    edit.endEditBlock();
}
