/*
 * Finds the row at which each paragraph starts by walking the blocks in order and comparing each
 * block's layout rectangle with the one before it, so each block's layout is read once.
 */
#include "shell/jtlinerows.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

QVector<int> textLineRows(QTextDocument* document)
{
    QVector<int> rows{ 0 };
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QRectF before = layout->blockBoundingRect(document->begin());
    for (QTextBlock block = document->begin().next(); block.isValid(); block = block.next()) {
        const QRectF text = layout->blockBoundingRect(block);
        // The hit test finds the paragraph before below its text's bottom
        // row and no further.
        const int row = text.top() >= before.bottom() ? int(std::floor(before.bottom())) + 1
                                                      : int(std::ceil(text.top()));
        // Rows always rise: if the block before ends at 40.5 and this one starts at 40.5, the row
        // is floor(40.5) + 1 = 41; a table cell beside it with top 10 gives ceil(10) = 10, raised
        // to 42.
        rows.append(std::max(rows.last() + 1, row));
        before = text;
    }
    return rows;
}
