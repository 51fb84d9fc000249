#pragma once

#include "shell/jtgraphicbase.h"

#include <QRect>
#include <QVector>
#include <QWidget>

// The cell row of the film strip: one 112 x 75 cell for each graphic of the
// document, from left to right, each drawn by its graphic with its number in
// the corner. The row scrolls by a pixel offset, highlights one cell, which
// carries a small delete cross, and can be dragged sideways. It holds plain
// pointers to the document's graphics and never changes the document: a
// pick, an edit request (right click) and a confirmed delete leave as
// signals.
class JTGraphicThumbnails : public QWidget
{
    Q_OBJECT

public:
    explicit JTGraphicThumbnails(QWidget* parent = nullptr);

    // Appends a cell and highlights it, scrolled into view.
    void addWidget(JTGraphicBase* graphic);
    // Forgets every cell; the highlight and the offset stay as they are.
    void clear();
    // Highlights the graphic's cell (the last one when it occurs twice),
    // scrolled into view; a graphic that is not in the row changes nothing.
    void setSelected(JTGraphicBase* graphic);
    // Asks for confirmation and then gives up the highlighted cell's graphic
    // with deleteWidget.
    void deleteSelection();

    // The cell's left edge in the widget for the current offset and drag.
    int cellX(int index) const;

    QVector<JTGraphicBase*> graphics;
    // Pixels from the left edge of cell 0 to the left edge of the widget.
    double start = -1.0;
    // The highlighted cell, -1 for none.
    int selected = -1;
    const int cellWidth = 112;
    const int cellHeight = 75;
    // The pointer's global x at the last press.
    int pressX = 0;
    // How far the pointer moved sideways since the press while a button is
    // held; 0 otherwise.
    int dragOffset = 0;
    // The hit area of the delete cross, as last painted.
    QRect deleteBox;

public slots:
    // The arrows: one cell right or left, moving the highlight with it, as
    // far as the whole highlighted cell stays seen and the row shows no room
    // after its last cell.
    void incStart();
    void decStart();

signals:
    void selectionChanged(JTGraphicBase* newWidget);
    void deleteWidget(JTGraphicBase* deletedWidget);
    void editSelection(JTGraphicBase* selectedWidget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Scrolls as little as it takes for the whole highlighted cell to be
    // seen, and back while room is left after the last cell, so that the
    // row shows its cells from the first as long as they fit.
    void keepSelectionInView();
    // Highlights the cell under the widget position x.
    void _selectFromPos(int x);
    JTGraphicBase* graphicAt(int index) const;
    void emitSelection();
};
