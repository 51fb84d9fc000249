#pragma once

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QVector>
#include <cmath>
#include <limits>

// How far Qt lays a text document out, for the tests and the paste fuzz
// target.
namespace JTTest {

// The largest extent of the document as Qt lays it out, in pixels: the
// farthest from 0, either way, of its size and of the edges of each frame,
// paragraph and line of text. A size below 0 or not finite counts as
// infinite.
inline qreal largestLaidOutExtent(QTextDocument* document)
{
    constexpr qreal infinite = std::numeric_limits<qreal>::infinity();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const QSizeF size = layout->documentSize();
    if (!(size.width() >= 0 && size.height() >= 0))
        return infinite;
    qreal extent = qMax(size.width(), size.height());
    const auto reach = [&extent](const QRectF& rect) {
        for (const qreal edge : { rect.left(), rect.right(), rect.top(), rect.bottom() })
            extent = std::isfinite(edge) ? qMax(extent, std::abs(edge)) : infinite;
    };
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        reach(rect);
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            reach(block.layout()->lineAt(i).naturalTextRect().translated(rect.topLeft()));
    }
    QVector<QTextFrame*> frames{ document->rootFrame() };
    for (int i = 0; i < frames.size(); ++i) {
        reach(layout->frameBoundingRect(frames.at(i)));
        frames += frames.at(i)->childFrames().toVector();
    }
    return extent;
}

} // namespace JTTest
