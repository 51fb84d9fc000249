#include "paragraphs/jtaetextstring.h"

#include "options/jteoptions.h"
#include "paragraphs/jtrichtexttags.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

void JTAETextString::set(const QString& piece, const JTFontColor& base, const JTEOptions& options)
{
    QString source = piece;
    const QStringList parts = _extractTag(source, QStringLiteral("span"), 0);
    m_tabWidth = options.TabWidth;
    m_measured = false;
    if (!parts.at(0).isEmpty()) {
        JTFontColor start = base;
        const JTFontColor styled = _modifyFont(parts.at(2), start, false, false);
        m_font = styled.font;
        m_color = styled.color;
        m_text = _decodeEntities(parts.at(1));
    } else {
        m_font = base.font;
        m_color = base.color;
        m_text = _decodeEntities(piece);
    }
}

// Every device is drawn on at 72 logical dpi, so the text measures the same
// on all of them and is measured once.
JTESize JTAETextString::size(QPainter* painter)
{
    if (m_measured)
        return m_extent;
    m_measured = true;
    painter->setFont(m_font);
    const QFontMetrics metrics = painter->fontMetrics();
    const QSize box = metrics.size(Qt::TextExpandTabs, m_text, m_tabWidth);
    m_extent = JTESize{box.width(), box.height(), metrics.descent(), 0, 0};
    return m_extent;
}

void JTAETextString::drawText(QPainter* painter, double& x, double y)
{
    painter->setFont(m_font);
    painter->setPen(m_color);
    const QFontMetrics metrics = painter->fontMetrics();
    QTextOption option;
    option.setTabStopDistance(m_tabWidth);
    option.setWrapMode(QTextOption::NoWrap);
    // The box only places the text: it is made larger than the text so that
    // a long line or a large font is never clipped by it.
    const QRectF box(x, y - metrics.ascent(), qMax(10000.0, 2.0 * m_extent.width),
                     qMax(100.0, 2.0 * m_extent.height));
    painter->drawText(box, m_text, option);
    x += m_extent.width;
}
