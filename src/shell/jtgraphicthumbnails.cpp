#include "shell/jtgraphicthumbnails.h"

#include "foundation/jtc.h"
#include "foundation/jtpen.h"
#include "foundation/widgets/jttitlebar.h"
#include "shell/jtgraphicbase.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Pointer coordinates are rounded to the nearest pixel, halves going up.
int roundedCoordinate(double coordinate)
{
    return int(std::floor(coordinate + 0.5));
}

QPoint roundedPoint(const QPointF& point)
{
    return QPoint(roundedCoordinate(point.x()), roundedCoordinate(point.y()));
}

// Cells further right than this are not drawn, whatever the widget's width.
constexpr int drawnWidth = 1500;

// Widens the box so that a window manager's title bar has room for its
// whole title.
void widenForTitle(QMessageBox& box)
{
    auto grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(jtTitleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

JTGraphicThumbnails::JTGraphicThumbnails(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JTGraphicThumbnails"));
    setWindowTitle(QStringLiteral("JTGraphicThumbnails"));
    resize(16, 16);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void JTGraphicThumbnails::addWidget(JTGraphicBase* graphic)
{
    graphics.append(graphic);
    selected = graphics.size() - 1;
    keepSelectionInView();
}

void JTGraphicThumbnails::clear()
{
    graphics.clear();
}

void JTGraphicThumbnails::setSelected(JTGraphicBase* graphic)
{
    const int index = graphics.lastIndexOf(graphic);
    if (index < 0)
        return;
    selected = index;
    keepSelectionInView();
    emitSelection();
}

void JTGraphicThumbnails::keepSelectionInView()
{
    const double rowWidth = double(graphics.size()) * cellWidth;
    start = std::min(start, std::max(0.0, rowWidth - width()));
    if (selected >= 0) {
        start = std::max(start, double(selected + 1) * cellWidth - width());
        start = std::min(start, double(selected) * cellWidth);
    }
    start = std::max(start, 0.0);
    update();
}

void JTGraphicThumbnails::resizeEvent(QResizeEvent*)
{
    keepSelectionInView();
}

int JTGraphicThumbnails::cellX(int index) const
{
    return int(double(index) * cellWidth - start + dragOffset);
}

JTGraphicBase* JTGraphicThumbnails::graphicAt(int index) const
{
    return index >= 0 && index < graphics.size() ? graphics.at(index) : nullptr;
}

void JTGraphicThumbnails::emitSelection()
{
    if (JTGraphicBase* graphic = graphicAt(selected))
        emit selectionChanged(graphic);
}

// The offset need not be a whole number of cells (the row opens with its
// last cell at the right edge), so an arrow's step of one cell is kept
// within the row and to a whole highlighted cell.
void JTGraphicThumbnails::incStart()
{
    start += cellWidth;
    selected = std::min(selected + 1, int(graphics.size()) - 1);
    keepSelectionInView();
    emitSelection();
}

void JTGraphicThumbnails::decStart()
{
    start -= cellWidth;
    selected = selected > 0 ? selected - 1 : 0;
    keepSelectionInView();
    emitSelection();
}

void JTGraphicThumbnails::_selectFromPos(int x)
{
    const int count = graphics.size();
    selected = int(std::floor((x + start) / cellWidth));
    if (selected >= count)
        selected = count - 1;
    if (selected < 0 && count > 0)
        selected = 0;
    update();
    emit selectionChanged(graphicAt(selected));
}

void JTGraphicThumbnails::deleteSelection()
{
    JTGraphicBase* doomed = graphicAt(selected);
    if (!doomed)
        return;
    QMessageBox confirmation(QMessageBox::Warning, tr("Confirm Delete"), tr("Really Delete?"),
                             QMessageBox::Yes | QMessageBox::No, this);
    widenForTitle(confirmation);
    if (confirmation.exec() != QMessageBox::Yes)
        return;
    // The first cell stays highlighted while another follows it; otherwise
    // the highlight moves to the cell before.
    if (selected > 0 || graphics.size() < 2)
        --selected;
    // The graphic leaves the row before the new highlight is announced, so
    // that the announcement never names the graphic being deleted.
    graphics.removeOne(doomed);
    keepSelectionInView();
    emitSelection();
    emit deleteWidget(doomed);
}

void JTGraphicThumbnails::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor evenColour(240, 255, 240);
    const QColor oddColour(220, 220, 255);
    const QFont labelFont(QStringLiteral("Arial"), 8, QFont::Normal, false);
    JTPen pen(QColor(255, 128, 128));
    painter.setFont(labelFont);
    const int labelBaseline = painter.fontMetrics().ascent() + 1;

    for (int i = 0; i < graphics.size(); ++i) {
        const int x = cellX(i);
        if (x <= -cellWidth || x >= cellWidth + drawnWidth || !graphics.at(i))
            continue;
        graphics.at(i)->drawThumb(&painter, i % 2 ? oddColour : evenColour, x, 0, cellWidth, cellHeight);
        painter.resetTransform();
        painter.setFont(labelFont);
        painter.setPen(pen);
        painter.drawText(x + 3, labelBaseline, JTC(i + 1, -1));
    }

    // The highlight frame lets the picture show through.
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setBrush(QColor(0, 0, 255, 0));
    painter.resetTransform();
    const int frameX = int(double(selected) * cellWidth - start + dragOffset + 1.0);
    painter.drawRect(QRect(frameX, 1, cellWidth - 2, cellHeight - 2));

    // The delete cross near the frame's top right corner.
    pen.setWidth(1);
    painter.setPen(pen);
    const double cellRight = double(selected + 1) * cellWidth;
    const int crossLeft = int(cellRight - 15 - start + dragOffset);
    const int crossRight = int(cellRight - 9 - start + dragOffset);
    painter.drawLine(crossLeft, 9, crossRight, 15);
    painter.drawLine(crossLeft, 15, crossRight, 9);
    deleteBox = QRect(QPoint(crossLeft, 9), QPoint(crossLeft + 5, 14));
}

// Every press starts a possible drag from where it is, so that a click
// without movement never scrolls the row.
void JTGraphicThumbnails::mousePressEvent(QMouseEvent* event)
{
    dragOffset = 0;
    pressX = roundedCoordinate(event->screenPos().x());
}

void JTGraphicThumbnails::mouseMoveEvent(QMouseEvent* event)
{
    dragOffset = roundedCoordinate(event->screenPos().x()) - pressX;
    update();
}

void JTGraphicThumbnails::mouseReleaseEvent(QMouseEvent* event)
{
    dragOffset = roundedCoordinate(event->screenPos().x()) - pressX;
    start = std::max(0.0, start - dragOffset);
    const double lastCellStart = double(graphics.size() - 1) * cellWidth;
    if (start > lastCellStart)
        start = lastCellStart;

    const QPoint position = roundedPoint(event->localPos());
    if (event->button() == Qt::LeftButton) {
        if (deleteBox.contains(position))
            deleteSelection();
        if (dragOffset == 0)
            _selectFromPos(position.x());
    } else if (event->button() == Qt::RightButton) {
        _selectFromPos(position.x());
        if (JTGraphicBase* graphic = graphicAt(selected))
            emit editSelection(graphic);
    }
    dragOffset = 0;
    update();
}

void JTGraphicThumbnails::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        _selectFromPos(roundedPoint(event->localPos()).x());
}
