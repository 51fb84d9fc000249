#include "foundation/jtoutsidehtml.h"

#include "foundation/jtsettingclamp.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QVector>

namespace {

// The format without the sizes that the size box would refuse; whether any
// was there.
bool withoutRefusedSizes(QTextCharFormat& format, double zoom)
{
    bool changed = false;
    if (format.hasProperty(QTextFormat::FontPointSize) && !isUsableFontSize(format.fontPointSize() / zoom)) {
        format.clearProperty(QTextFormat::FontPointSize);
        changed = true;
    }
    if (format.hasProperty(QTextFormat::FontPixelSize)
        && !isUsableFontSize(format.intProperty(QTextFormat::FontPixelSize))) {
        format.clearProperty(QTextFormat::FontPixelSize);
        changed = true;
    }
    return changed;
}

// A stretch of text, [start, end), or a paragraph mark (start alone), and
// the format it takes.
struct Refitted
{
    int start;
    int end;
    bool paragraphMark;
    QTextCharFormat format;
};

} // namespace

bool JTOutsideHtmlDocument::setOutsideHtml(const QString& html, double zoom)
{
    setHtml(html);
    return takeOutRefusedFontSizes(this, zoom);
}

QVariant JTOutsideHtmlDocument::loadResource(int type, const QUrl& name)
{
    Q_UNUSED(name)
    // Qt reads a picture's file itself when the document answers none.
    static const QImage transparentDot = [] {
        QImage dot(1, 1, QImage::Format_ARGB32_Premultiplied);
        dot.fill(Qt::transparent);
        return dot;
    }();
    return type == ImageResource ? QVariant(transparentDot) : QVariant();
}

bool takeOutRefusedFontSizes(QTextDocument* document, double zoom, int from, int to)
{
    const int end = to < 0 ? document->characterCount() : to;
    QVector<Refitted> refitted;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= end;
         block = block.next()) {
        QTextCharFormat mark = block.charFormat();
        if (withoutRefusedSizes(mark, zoom))
            refitted.append({ block.position(), block.position(), true, mark });
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = qMax(from, fragment.position());
            const int stop = qMin(end, fragment.position() + fragment.length());
            QTextCharFormat format = fragment.charFormat();
            if (start < stop && withoutRefusedSizes(format, zoom))
                refitted.append({ start, stop, false, format });
        }
    }
    if (refitted.isEmpty())
        return false;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Refitted& piece : qAsConst(refitted)) {
        cursor.setPosition(piece.start);
        if (piece.paragraphMark) {
            cursor.setBlockCharFormat(piece.format);
        } else {
            cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
            cursor.setCharFormat(piece.format);
        }
    }
    cursor.endEditBlock();
    return true;
}

QString htmlWithoutRefusedFontSizes(const QString& html, double zoom)
{
    JTOutsideHtmlDocument read;
    if (!read.setOutsideHtml(html, zoom))
        return html;
    // As a fragment, which writes no size for the whole text: what lost its
    // size takes the size of the box it goes into.
    return QTextDocumentFragment(&read).toHtml("utf-8");
}
