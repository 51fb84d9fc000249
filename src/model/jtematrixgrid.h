#pragma once

#include "model/jtetokentypes.h"

#include <QVector>

class JTEToken;
class JTETokenList;

// The cells of a matrix token by row and column, as every export notation
// writes them. A matrix holds its cells column by column: each column a run
// of cell groups from top to bottom, the columns parted by runs of blanks
// (a no-break blank parts them as a blank does). The rows are as many as the
// cells of the longest column.
class JTEMatrixGrid
{
public:
    explicit JTEMatrixGrid(const JTEToken& matrix);

    int rows() const { return rowCount; }
    int columns() const { return columnStarts.size(); }
    // The token of the cell (both counted from 0), or null where the list
    // ends before it.
    const JTEToken* cell(int row, int column) const;
    // The cells of each row, top to bottom, that hold a token to write, left
    // to right: a cell past the end of the list or on a blank is left out.
    QVector<QVector<const JTEToken*>> writtenRows() const;

    // Whether a token of the kind parts two columns.
    static bool partsColumns(JTETokenTypes kind) { return kind == TK_SPACE || kind == TK_NOSPACE; }

private:
    const JTETokenList& cells;
    QVector<int> columnStarts;
    int rowCount = 0;
};
