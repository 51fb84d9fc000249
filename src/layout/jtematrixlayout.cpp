// Constructs that set several child rows side by side or in a grid: the
// matrix, the combination and permutation, and the drawing of the long
// division (its measure is part of the layout dispatch).

#include "layout/jteinklines.h"
#include "layout/jtelayoutfonts.h"
#include "layout/jtepaintsetup.h"
#include "layout/jtetextshapecache.h"
#include "layout/jtetokenlayout.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

using namespace JTELayoutFonts;

namespace {

bool isBlank(const JTEToken* token)
{
    return token->type == TK_SPACE || token->type == TK_NOSPACE;
}

// The value at i, 0 beyond the end.
int valueAt(const QVector<int>& table, int i)
{
    return i < table.size() ? table.at(i) : 0;
}

// Raises table[i] to at least value, growing the table as needed: a matrix
// has as many rows and columns as its text gives.
void raise(QVector<int>& table, int i, int value)
{
    if (i >= table.size())
        table.resize(i + 1);
    table[i] = qMax(table[i], value);
}

// Walks the cells of a matrix row, column after column. A blank that follows
// a cell (or stands first) starts the next column; every further blank of the
// run widens the gap after the column before it.
class CellWalk
{
public:
    // Moves on over `token`; true when it is a cell, placed at row() and column().
    bool step(const JTEToken* token)
    {
        if (isBlank(token)) {
            if (afterBlank)
                raise(extraBlanks, column_ - 1, valueAt(extraBlanks, column_ - 1) + 1);
            else
                ++column_;
            afterBlank = true;
            row_ = 0;
            return false;
        }
        afterBlank = false;
        cellRow = row_++;
        return true;
    }

    int row() const { return cellRow; }
    int column() const { return column_; }

    QVector<int> extraBlanks;

private:
    int row_ = 0;
    int column_ = 0;
    int cellRow = 0;
    bool afterBlank = false;
};

// Device pixels per hundredth of a millimetre, from the horizontal
// resolution of the painter's device.
double spacingToPixels(const QPainter* painter, int hundredths)
{
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    const int dpi = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : 72;
    return hundredths / (2540.0 / dpi);
}

} // namespace

void JTETokenLayout::extentMatrix(JTESize& size, QPainter* painter, const JTEOptions& options, JTETokenFactory* factory,
                                  int x, const QList<JTFontColor>& formats)
{
    token.cells().GetExtent(painter, options, factory, formats);
    const double hs = spacingToPixels(painter, options.MatrixHorizontalSpacing);
    const double vs = spacingToPixels(painter, options.MatrixVerticalSpacing);

    QVector<int> heights;
    QVector<int> depths;
    QVector<int> widths;
    QVector<int> cellRows(token.cells().Count(), -1);
    CellWalk walk;
    JTESize previous;
    for (int i = 0; i < token.cells().Count(); ++i) {
        JTEToken* cellToken = token.cells().GetAt(i);
        if (walk.step(cellToken)) {
            const JTESize cell = cellToken->GetExtent(painter, x, previous, options, factory, formats);
            raise(heights, walk.row(), cell.height);
            raise(depths, walk.row(), cell.align);
            raise(widths, walk.column(), cell.width);
            cellRows[i] = walk.row();
        }
        previous = cellToken->size;
    }
    const int rows = heights.size();
    const int columns = qMax(widths.size(), walk.extraBlanks.size());

    // Every cell reaches as deep as the deepest row.
    int maxDepth = 0;
    for (int depth : qAsConst(depths))
        maxDepth = qMax(maxDepth, depth);
    for (int i = 0; i < token.cells().Count(); ++i) {
        if (cellRows.at(i) >= 0)
            token.cells().GetAt(i)->size.align += maxDepth - depths.at(cellRows.at(i));
    }

    const auto gapAfter = [&](int column) { return valueAt(walk.extraBlanks, column) * hs / 2; };
    int width = int(valueAt(widths, 0) + gapAfter(0));
    for (int j = 1; j < columns; ++j) {
        if (valueAt(widths, j) > 0)
            width = int(width + widths.at(j) + hs + gapAfter(j));
    }
    int height = valueAt(heights, 0);
    for (int r = 1; r < rows; ++r) {
        if (heights.at(r) > 0)
            height = int(height + heights.at(r) + vs);
    }

    // Baselines from the top: the bottom of each row less its depth.
    JTETokenMeasures& grid = token.measures();
    QVector<int>& rowBaselines = grid.rowBaselines;
    QVector<int>& columnWidths = grid.columnWidths;
    QVector<int>& columnLefts = grid.columnLefts;
    rowBaselines = QVector<int>(rows);
    int bottom = 0;
    for (int r = 0; r < rows; ++r) {
        bottom += r > 0 && heights.at(r) != 0 ? int(heights.at(r) + vs) : heights.at(r);
        rowBaselines[r] = bottom - depths.at(r);
    }
    columnWidths = widths;
    columnWidths.resize(columns);
    columnLefts = QVector<int>(columns);
    for (int j = 0; j + 1 < columns; ++j)
        columnLefts[j + 1] = int(columnLefts.at(j) + columnWidths.at(j) + gapAfter(j) + hs);

    size = JTESize();
    size.width = width;
    size.height = height;
    // The middle of the grid on the baseline; a single row stands on it as
    // the text beside it does.
    size.align = rows == 1 ? depths.at(0) : height / 2;
}

void JTETokenLayout::drawMatrix(const JTEOptions& options, QPainter* painter, int x, int y, JTETokenFactory* factory,
                                const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    const int top = y - token.size.height + token.size.align;
    const JTETokenMeasures& grid = token.measures();
    const QRectF reachable = JTEPaintSetup::reachableArea(painter);
    CellWalk walk;
    for (int i = 0; i < token.cells().Count(); ++i) {
        JTEToken* cell = token.cells().GetAt(i);
        if (!walk.step(cell) || walk.row() >= grid.rowBaselines.size()
            || walk.column() >= grid.columnWidths.size())
            continue;
        const int spare = grid.columnWidths.at(walk.column()) - cell->size.width;
        int dx = 0;
        if (options.MatrixAlign == 1)
            dx = spare / 2;
        else if (options.MatrixAlign == 2)
            dx = spare;
        const int cellX = x + grid.columnLefts.at(walk.column()) + dx;
        const int baseline = top + grid.rowBaselines.at(walk.row());
        if (JTEPaintSetup::reaches(reachable, cellX, baseline, cell->size))
            cell->Draw(painter, cellX, baseline, i == 0, options, factory, formats, strikeOut);
    }
}

void JTETokenLayout::extentPermComb(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory,
                                    JTESize& size, const QList<JTFontColor>& formats)
{
    const int r = token.selectionSize().GetExtent(painter, options, factory, formats).width;
    const int n = token.selectionPool().GetExtent(painter, options, factory, formats).width;
    token.SelectGUI(painter, options, formats);
    const QFontMetrics fm = JTEToken::_currentFontMetrics(painter);
    const QSize letter = currentTextSize(painter,
                                         token.type == TK_COMBINATION ? QStringLiteral("C") : QStringLiteral("P"));
    size = JTESize();
    if (options.PermCombStyle == 0) {
        size.width = qMax(r, n) + letter.width();
        size.height = letter.height() + 2 * fm.descent();
    } else {
        size.width = r + n + letter.width();
        size.height = letter.height() + fm.descent();
    }
    size.align = 2 * metrics(painter, options.Font).descent();
}

void JTETokenLayout::drawPermComb(QPainter* painter, const JTEOptions& options, int x, int y, JTETokenFactory* factory,
                                  const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    const QString letter = token.type == TK_COMBINATION ? QStringLiteral("C") : QStringLiteral("P");
    const int letterWidth = currentTextSize(painter, letter).width();
    const JTESize r = token.selectionSize().extent();
    const JTESize n = token.selectionPool().extent();
    // n is placed with the height and depth of r's box.
    const int raised = y + token.size.align - token.size.height + r.height - r.align;
    const int lowered = y + token.size.align - r.align;
    if (options.PermCombStyle == 0) {
        JTETextShapeCache::drawText(painter, x, y, letter);
        token.selectionPool().Draw(painter, x + letterWidth, raised, 0, options, factory, formats, strikeOut);
        token.selectionSize().Draw(painter, x + letterWidth, lowered, 0, options, factory, formats, strikeOut);
        return;
    }
    token.selectionPool().Draw(painter, x, options.PermCombStyle == 1 ? lowered : raised, 0, options, factory, formats,
                               strikeOut);
    token.SelectGUI(painter, options, formats);
    JTETextShapeCache::drawText(painter, x + n.width, y, letter);
    token.selectionSize().Draw(painter, x + n.width + letterWidth, lowered, 0, options, factory, formats, strikeOut);
}

void JTETokenLayout::drawLongDiv(QPainter* painter, int x, int y, const JTEOptions& options, JTETokenFactory* factory,
                                 const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    const JTESize dividendSize = token.dividend().extent();
    const int h = dividendSize.height ? dividendSize.height : JTEToken::_currentFontMetrics(painter).height();
    token.divisor().Draw(painter, x, y, 0, options, factory, formats, strikeOut);
    token.SelectGUI(painter, options, formats);
    const int b = x + token.divisor().extent().width;
    const int top = y + dividendSize.align - h;
    // The arc's ink ends on the bottom of the box.
    painter->drawArc(QRectF(b - int(0.25 * h), top, int(0.5 * h), h - JTEInkLines::halfPen(painter)), -90 * 16,
                     180 * 16);
    painter->drawLine(b, top, int(b + dividendSize.width + 0.33 * h), top);
    token.dividend().Draw(painter, b + int(0.33 * h), y, 0, options, factory, formats, strikeOut);
}
