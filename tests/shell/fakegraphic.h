#pragma once

#include "shell/jtgraphicbase.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

// A graphic that records what reaches it and draws a black block of
// `drawSize` when painted.
class FakeGraphic : public JTGraphicBase
{
public:
    void mousePressEvent(QMouseEvent* event) override { events << event->type(); }
    void mouseReleaseEvent(QMouseEvent* event) override { events << event->type(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { events << event->type(); }
    void mouseMoveEvent(QMouseEvent* event) override { events << event->type(); }
    void keyPressEvent(QKeyEvent* event) override
    {
        events << event->type();
        keys << event->key();
    }
    void drawThumb(QPainter*, QColor, int, int, int, int) override {}
    void paint(QPainter* painter, QRect rect) override
    {
        ++paints;
        paintRect = rect;
        // The inherited graphicRect is always drawSize at the origin, whatever rectangle paint
        // receives, so a test changes the graphic's extent by setting drawSize first.
        graphicRect = QRect(QPoint(0, 0), drawSize);
        painter->fillRect(graphicRect, Qt::black);
    }
    void selectAll() override {}

    // True once the base class's cachedImage pointer is set.
    bool hasCachedImage() const { return cachedImage != nullptr; }

    QList<QEvent::Type> events;
    QList<int> keys;
    int paints = 0;
    QRect paintRect;
    QSize drawSize{ 200, 50 };
};
