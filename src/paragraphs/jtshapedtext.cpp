#include "paragraphs/jtshapedtext.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <QtMath>

namespace {

// The painter's box drawing lays its lines out this wide when it does not wrap.
constexpr qreal UnwrappedLineWidth = 0x01000000;
// Separates the variants of a text of several lengths: the box shows the
// first that fits in it.
const QChar LengthVariantSeparator(ushort(0x9c));

// The text as the box drawing reads it: a carriage return is a blank, a line
// feed breaks the line, and a tab is a blank unless the option has tab stops.
QString boxText(QString text, const QTextOption& option)
{
    const bool expandTabs = option.tabStopDistance() >= 0 || !option.tabs().isEmpty();
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || (c == QLatin1Char('\t') && !expandTabs))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    return text;
}

} // namespace

JTShapedText::JTShapedText(const QString& text, const QFont& font, int dpi, const QTextOption& option,
                           const QSizeF& box)
    : m_font(font)
    , m_dpi(dpi)
    , m_box(box)
{
    const QStringList variants = boxText(text, option).split(LengthVariantSeparator);
    const QFontMetricsF metrics(font);
    const qreal leading = metrics.leading();
    m_layout.setFont(font);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    for (int variant = 0; variant < variants.size(); ++variant) {
        m_layout.setText(variants.at(variant));
        // An empty text draws nothing, and counts as not fitting the box.
        m_empty = variants.at(variant).isEmpty();
        m_clipped = true;
        if (!m_empty) {
            // Lines start on whole units, one leading apart; laying out stops
            // at the line that reaches the box's bottom.
            qreal height = -leading;
            qreal width = 0;
            m_layout.beginLayout();
            for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
                line.setLineWidth(UnwrappedLineWidth);
                height = qCeil(height + leading);
                line.setPosition(QPointF(0, height));
                height += line.ascent() + line.descent();
                width = qMax(width, line.naturalTextWidth());
                if (height >= box.height())
                    break;
            }
            m_layout.endLayout();
            m_clipped = !QRectF(QPointF(), box).contains(QRectF(0, 0, width, height));
        }
        if (!m_clipped)
            break;
    }
}

bool JTShapedText::fits(const QPainter* painter) const
{
    return painter->font() == m_font && painter->device()->logicalDpiY() == m_dpi;
}

void JTShapedText::draw(QPainter* painter, const QPointF& topLeft) const
{
    if (m_empty)
        return;
    if (m_clipped) {
        painter->save();
        painter->setClipRect(QRectF(topLeft, m_box), Qt::IntersectClip);
    }
    for (int i = 0; i < m_layout.lineCount(); ++i)
        m_layout.lineAt(i).draw(painter, topLeft);
    if (m_clipped)
        painter->restore();
}
