#include "entry/jteentrytextedit.h"

#include "foundation/jtfontsubstitutes.h"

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
// `scale`, and each piece that holds a list of families one family of it
// (firstRealFamily), or none when the list names only generic families, so
// that the piece takes the box's font.
void fitFormats(QTextDocument* document, int from, int to, double scale)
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
            QTextCharFormat format = fragment.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            const bool sized = scale != 1.0 && format.hasProperty(QTextFormat::FontPointSize);
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if ((families.isEmpty() && !sized) || start >= end)
                continue;
            if (sized)
                format.setFontPointSize(format.fontPointSize() * scale);
            if (!families.isEmpty()) {
                const QString family = firstRealFamily(families);
                format.clearProperty(QTextFormat::FontFamilies);
                if (family.isEmpty())
                    format.clearProperty(QTextFormat::FontFamily);
                else
                    format.setFontFamily(family);
            }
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

// Whether the box reads the data as HTML rather than as plain text.
bool readsAsHtml(const QMimeData* source, bool acceptRichText)
{
    return acceptRichText && (source->hasHtml() || source->hasFormat(QStringLiteral("application/x-qrichtext")));
}

} // namespace

bool JTEEntryTextEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && !textCursor().hasSelection()
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->ignore();
        return true;
    }
    return QTextEdit::event(event);
}

QMimeData* JTEEntryTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return QTextEdit::createMimeDataFromSelection();
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    fitFormats(copy.get(), selection.selectionStart(), selection.selectionEnd(), 1.0 / viewZoom_);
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
    QTextCursor edit(document());
    edit.beginEditBlock();
    const int start = textCursor().selectionStart();
    QTextEdit::insertFromMimeData(source);
    fitFormats(document(), start, textCursor().position(), readsAsHtml(source, acceptRichText()) ? viewZoom_ : 1.0);
    edit.endEditBlock();
}
