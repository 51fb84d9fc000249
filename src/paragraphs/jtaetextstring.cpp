#include "paragraphs/jtaetextstring.h"

#include "export_text/jtelatexcharacters.h"
#include "export_text/jtelibreofficewriter.h"
#include "foundation/jtc.h"
#include "foundation/jtmarkup.h"
#include "layout/jtelayoutfonts.h"
#include "options/jtesharedoptions.h"
#include "paragraphs/jtfontpool.h"
#include "paragraphs/jtrichtexttags.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

void JTAETextString::set(const QString& piece, const JTFontColor& base, const JTESharedOptions& options)
{
    QString source = piece;
    const QStringList parts = _extractTag(source, QStringLiteral("span"), 0);
    m_tabWidth = options->TabWidth;
    m_measuredFor = JTEMeasureKey();
    m_shaped.clear();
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

void JTAETextString::shareFonts(JTFontPool& pool)
{
    m_font = pool.shared(m_font);
}

namespace {

// Qt's own tab stop when none is given.
constexpr int DefaultTabWidth = 80;

} // namespace

int JTAETextString::nextTabStop(int x) const
{
    const int tab = m_tabWidth > 0 ? m_tabWidth : DefaultTabWidth;
    return (x / tab + 1) * tab;
}

// The text is measured again only on a device of another resolution (the
// screen's, a picture's) or once the application's fonts changed. Tabs are
// placed here rather than by Qt, which scales tab stops by the device's
// resolution over the screen's: a tab stop is TabWidth painter units from
// the start of the run on every device and every screen.
JTESize JTAETextString::size(QPainter* painter)
{
    const JTEMeasureKey key = JTELayoutFonts::measureKey(painter);
    if (key == m_measuredFor)
        return m_extent;
    m_measuredFor = key;
    m_shaped.clear();
    painter->setFont(m_font);
    const QFontMetrics metrics = painter->fontMetrics();
    m_segments = m_text.split(QLatin1Char('\t'));
    m_segmentLefts.clear();
    int x = 0;
    for (const QString& segment : qAsConst(m_segments)) {
        if (!m_segmentLefts.isEmpty())
            x = nextTabStop(x);
        m_segmentLefts.append(x);
        x += metrics.size(0, segment).width();
    }
    m_extent = JTESize{x, metrics.size(0, m_text).height(), metrics.descent(), 0, 0};
    return m_extent;
}

// The segments are shaped once and drawn from their shapes until the run
// changes or is drawn with another font or on a device of another resolution.
void JTAETextString::drawText(QPainter* painter, double& x, double y)
{
    size(painter);
    painter->setFont(m_font);
    painter->setPen(m_color);
    if (m_shaped.empty() || !m_shaped.front()->fits(painter))
        shapeSegments(painter);
    for (std::size_t i = 0; i < m_shaped.size(); ++i)
        m_shaped[i]->draw(painter, QPointF(x + m_segmentLefts.at(int(i)), y - m_shapedAscent));
    x += m_extent.width;
}

void JTAETextString::shapeSegments(QPainter* painter)
{
    m_shaped.clear();
    m_shapedAscent = painter->fontMetrics().ascent();
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Each box only places its text: it is made larger than the text so that
    // a long line or a large font is never clipped by it.
    const QSizeF box(qMax(10000.0, 2.0 * m_extent.width), qMax(100.0, 2.0 * m_extent.height));
    const int dpi = painter->device()->logicalDpiY();
    for (const QString& segment : qAsConst(m_segments))
        m_shaped.push_back(std::make_unique<JTShapedText>(segment, painter->font(), dpi, option, box));
}

QString JTAETextString::toLatex(JTVaruZodivoType, JTELatexForm form, const QVector<bool>& opening) const
{
    return QLatin1String("\\text{") + JTELatexCharacters::text(m_text, form, opening) + QLatin1Char('}');
}

QString JTAETextString::toLibreOffice() const
{
    return m_text.isEmpty() ? QString() : JTELibreOfficeWriter::text(m_text);
}

QString JTAETextString::toMathML() const
{
    QString text = m_text;
    if (text.endsWith(QLatin1Char(' ')))
        text[text.size() - 1] = QChar(0x00A0);
    return QLatin1String("<mml:mtext>") + JTMarkupText(text) + QLatin1String("</mml:mtext>");
}

QString JTAETextString::toOMML(double zoom) const
{
    // Escaped first, so that the entity written for the second blank stays.
    QString text = JTMarkupText(m_text);
    text.replace(QLatin1String("  "), QLatin1String(" &nbsp;"));
    const bool bold = m_font.weight() > QFont::Medium;
    const bool italic = m_font.style() != QFont::StyleNormal;

    QString out;
    if (bold)
        out += QLatin1String("<b>");
    if (italic)
        out += QLatin1String("<i>");
    out += QLatin1String("<span style='font-size:") + JTCssNumber(m_font.pointSizeF() / zoom)
           + QLatin1String("pt;line-height:107%;font-family:\"") + JTStyleFamily(m_font.family())
           + QLatin1String("\";");
    if (m_color.rgb() != QColor(Qt::black).rgb())
        out += QLatin1String("color:") + m_color.name() + QLatin1Char(';');
    // Normal text, which the import reads back as prose.
    out += QLatin1String("'><m:r><m:rPr><m:nor/></m:rPr><m:t>") + text + QLatin1String("</m:t></m:r></span>");
    if (italic)
        out += QLatin1String("</i>");
    if (bold)
        out += QLatin1String("</b>");
    return out;
}
