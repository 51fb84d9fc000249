#include "model/jtematrixgrid.h"

#include "model/jtetoken.h"

JTEMatrixGrid::JTEMatrixGrid(const JTEToken& matrix) : cells(matrix.cells())
{
    const QList<JTEToken*>& tokens = cells.tokens;
    if (!tokens.isEmpty() && tokens.first()->type == TK_BRACKETS)
        columnStarts.append(0);
    int run = 0;
    bool inSeparator = false;
    for (int i = 0; i < tokens.size(); ++i) {
        const JTETokenTypes kind = tokens.at(i)->type;
        if (partsColumns(kind)) {
            if (!inSeparator)
                rowCount = qMax(rowCount, run);
            run = 0;
            inSeparator = true;
            continue;
        }
        if (inSeparator)
            columnStarts.append(i);
        inSeparator = false;
        // Only cell groups count; a token of another kind neither counts
        // nor parts.
        if (kind == TK_BRACKETS)
            ++run;
    }
    // The last column counts as well: columns typed without a blank between
    // them are one column, not an empty matrix.
    rowCount = qMax(rowCount, run);
}

const JTEToken* JTEMatrixGrid::cell(int row, int column) const
{
    const int index = columnStarts.value(column, -1) + row;
    if (column < 0 || column >= columnStarts.size() || row < 0 || index >= cells.Count())
        return nullptr;
    return cells.GetAt(index);
}

QVector<QVector<const JTEToken*>> JTEMatrixGrid::writtenRows() const
{
    QVector<QVector<const JTEToken*>> out(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columns(); ++c) {
            const JTEToken* written = cell(r, c);
            if (written && !partsColumns(written->type))
                out[r].append(written);
        }
    }
    return out;
}
