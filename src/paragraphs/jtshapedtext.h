#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

class QPainter;
class QTextOption;

// One piece of text shaped once and then drawn as often as needed, as
// QPainter::drawText(QRectF, QString, QTextOption) draws it in a box of the
// given size with its top-left corner where the box is: a repaint then no
// longer splits the text into items and shapes every glyph again. It is
// made for the painter's font as that painter resolves it; `fits` tells
// whether it still serves a painter (same font, same resolution).
class JTShapedText
{
public:
    // Shapes `text` in `font` (a painter's font, resolved for its device of
    // `dpi` dots per inch) with `option`, whose wrap mode must be NoWrap and
    // alignment top-left, for a box of `box`.
    JTShapedText(const QString& text, const QFont& font, int dpi, const QTextOption& option, const QSizeF& box);
    JTShapedText(const JTShapedText&) = delete;
    JTShapedText& operator=(const JTShapedText&) = delete;

    // Whether the text was shaped for what `painter` draws with now.
    bool fits(const QPainter* painter) const;
    // Draws the text with the box's top-left corner at `topLeft`, in the
    // painter's pen.
    void draw(QPainter* painter, const QPointF& topLeft) const;

private:
    QTextLayout m_layout;
    QFont m_font;
    int m_dpi = 0;
    QSizeF m_box;
    // Whether the laid-out text reaches out of the box, which then clips it.
    bool m_clipped = false;
    // An empty text draws nothing.
    bool m_empty = false;
};
