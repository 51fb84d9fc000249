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
    QTextCursor edit(document());
    edit.beginEditBlock();
    const int start = textCursor().selectionStart();
    const QString typingFamily = currentFont().family();
    QTextEdit::insertFromMimeData(source);
    fitFormats(document(), start, textCursor().position(), readsAsHtml(source, acceptRichText()) ? viewZoom_ : 1.0,
               typingFamily);
    edit.endEditBlock();
}
