#include "entry/jteentrytextedit.h"

#include "foundation/jtfontsubstitutes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

namespace {

// Gives each piece of text between `from` and `to` that holds a list of
// families one family of it (firstRealFamily), or none when the list names
// only generic families, so that the piece takes the box's font. Joined to
// the edit that brought the text, so that one undo takes both back.
void keepOneFamily(QTextDocument* document, int from, int to)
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
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (families.isEmpty() || start >= end)
                continue;
            const QString family = firstRealFamily(families);
            format.clearProperty(QTextFormat::FontFamilies);
            if (family.isEmpty())
                format.clearProperty(QTextFormat::FontFamily);
            else
                format.setFontFamily(family);
            pieces.append({start, end, format});
        }
    }
    if (pieces.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    for (const Piece& piece : qAsConst(pieces)) {
        cursor.setPosition(piece.start);
        cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    cursor.endEditBlock();
}

} // namespace

void JTEEntryTextEdit::insertFromMimeData(const QMimeData* source)
{
    const int start = textCursor().selectionStart();
    QTextEdit::insertFromMimeData(source);
    keepOneFamily(document(), start, textCursor().position());
}
