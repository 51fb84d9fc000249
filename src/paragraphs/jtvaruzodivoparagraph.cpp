/*
 * Builds one drawn line from a "p" element and serves its drawing and its exports. `set` reads the
 * element's alignment and the font its attributes give, then reads each span as a text run.
 * Consecutive spans that read as equations are merged into one open equation run, which is closed
 * at the next text span or at the end. `size` must run before `drawText`, which places the runs by
 * the extent `size` stores. The LaTeX exports first read the whole line's straight quotes, so that
 * each run is told which of its quotes open.
 */
#include "paragraphs/jtvaruzodivoparagraph.h"

#include "paragraphs/jtaeequationstring.h"
#include "paragraphs/jtaetextstring.h"
#include "paragraphs/jtquotereader.h"
#include "paragraphs/jtrichtexttags.h"

#include <algorithm>

namespace {

// The runs' forms, concatenated in order.
template <typename Form>
QString joinRuns(const std::vector<std::unique_ptr<JTAEBase>>& runs, Form form)
{
    QString out;
    for (const auto& run : runs)
        out += form(*run);
    return out;
}

bool isStraightQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The runs' LaTeX, concatenated in order. The quotes of the text runs pair
// as the whole line reads them, each run's handed to it; an equation's
// own quotes are its quoted text, which stands among them as any other
// mark.
template <typename Form>
QString joinLatexRuns(const std::vector<std::unique_ptr<JTAEBase>>& runs, Form form)
{
    QString line;
    // The quotes of each run in the line.
    QVector<int> quotes;
    for (const auto& run : runs) {
        QString text = run->text();
        if (run->isEquation())
            std::replace_if(text.begin(), text.end(), isStraightQuote, QLatin1Char('x'));
        // Each run takes from `opening` as many flags as it has straight quotes, in order. For
        // example, counts 1, 0, 1 give the runs the slices [0,1), an empty one, and [1,2).
        quotes.append(run->isEquation() ? 0 : int(std::count_if(text.cbegin(), text.cend(), isStraightQuote)));
        line += text;
    }
    const QVector<bool> opening = JTQuoteReader::openingMarks(line);
    QString out;
    int first = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        out += form(*runs[i], opening.mid(first, quotes.at(int(i))));
        first += quotes.at(int(i));
    }
    return out;
}

// The font from which a paragraph's runs start. A list item holds its
// character style in a style of its own, written before the paragraph's:
// it sets the font of its text (the renderer writes no underline there).
JTFontColor paragraphFont(const QString& attributes, const JTFontColor& base)
{
    static const QString style = QStringLiteral("style=\"");
    const int first = attributes.indexOf(style);
    // The first style attribute is read as a character style only when a second one follows it;
    // with one or none, `base` stands.
    if (first < 0 || attributes.indexOf(style, first + style.size()) < 0)
        return base;
    const int start = first + style.size();
    // A missing closing quote makes the length negative, which `mid` reads as "up to the end".
    const QString characterStyle = attributes.mid(start, attributes.indexOf(QLatin1Char('"'), start) - start);
    JTFontColor font = base;
    return _modifyFont(characterStyle, font, false, false);
}

} // namespace

JTVaruZodivoParagraph::JTVaruZodivoParagraph() = default;
JTVaruZodivoParagraph::~JTVaruZodivoParagraph() = default;
JTVaruZodivoParagraph::JTVaruZodivoParagraph(JTVaruZodivoParagraph&&) noexcept = default;
JTVaruZodivoParagraph& JTVaruZodivoParagraph::operator=(JTVaruZodivoParagraph&&) noexcept = default;

bool JTVaruZodivoParagraph::set(const QString& piece, const JTFontColor& base, const JTESharedOptions& options,
                                const JTFoundText& found, JTEquationRunPool* pool, JTFontPool* fonts)
{
    // Clearing every piece of state lets a line be set again; `m_measured` false makes the
    // renderer measure it anew.
    m_runs.clear();
    m_alignedRun = nullptr;
    m_measured = false;
    m_packedSource = packedSource(piece);
    m_found = found;

    QString source = piece;
    const QStringList parts = _extractTag(source, QStringLiteral("p"), 0);
    QString content = parts.at(1);
    const QStringList pieces = _splitTag(content, QStringLiteral("span"));

    const QString& attributes = parts.at(2);
    const JTFontColor lineBase = paragraphFont(attributes, base);
    // Centre is tested last, so it wins over right if both are written.
    m_alignment = 1;
    if (attributes.contains(QLatin1String("align=\"right\"")))
        m_alignment = 2;
    if (attributes.contains(QLatin1String("align=\"center\"")))
        m_alignment = 4;

    std::unique_ptr<JTAEEquationString> open;
    bool openBeginsLine = false;
    bool firstEquationClosed = false;
    // Where the open run, and the next piece, begin in the line's text.
    int openStart = 0;
    int position = 0;
    auto closeEquation = [&]() {
        // The found text is cut to the characters the merged run covers, counted from where its
        // first span began.
        open->readPunctuationAsProse(found.within(openStart, open->text().size()));
        if (fonts)
            open->shareFonts(*fonts);
        if (pool) {
            // When the pool yields a run for it, that run replaces the fresh one, and the fresh
            // one is destroyed.
            if (std::unique_ptr<JTAEEquationString> pooled = pool->take(*open))
                open = std::move(pooled);
        }
        // Only the line's first equation run can be aligned, and only when it began at span 0. A
        // line opening with text has no aligned run.
        if (!firstEquationClosed && openBeginsLine)
            m_alignedRun = open.get();
        firstEquationClosed = true;
        m_runs.push_back(std::move(open));
    };

    for (int i = 0; i < pieces.size(); ++i) {
        auto text = std::make_unique<JTAETextString>();
        // Every span is first read as a text run, both to test whether it is an equation and to
        // advance `position`. For example, text spans of 3 characters followed by an equation span
        // give that equation an `openStart` of 3.
        text->set(pieces.at(i), lineBase, options);
        const int start = position;
        position += text->text().size();
        if (text->isEquation()) {
            if (open) {
                open->append(pieces.at(i), lineBase, options);
            } else {
                open = std::make_unique<JTAEEquationString>();
                open->set(pieces.at(i), lineBase, options);
                // `i == 0` marks an equation run that begins the line.
                openBeginsLine = i == 0;
                openStart = start;
            }
            continue;
        }
        if (open)
            closeEquation();
        if (fonts)
            text->shareFonts(*fonts);
        m_runs.push_back(std::move(text));
    }
    if (open)
        closeEquation();

    // The blank run gives an empty element a height to measure.
    if (pieces.isEmpty()) {
        auto blank = std::make_unique<JTAETextString>();
        blank->set(QStringLiteral(" "), lineBase, options);
        m_runs.push_back(std::move(blank));
    }
    // The result is true on every path.
    return true;
}

QString JTVaruZodivoParagraph::source() const
{
    return QString::fromUtf8(m_packedSource);
}

QByteArray JTVaruZodivoParagraph::packedSource(const QString& piece)
{
    // UTF-8 encodes each string to its own bytes and back, so equal byte arrays mean equal pieces.
    return piece.toUtf8();
}

JTESize JTVaruZodivoParagraph::size(QPainter* painter)
{
    // Widths add, while height and depth take the largest value. For example, (10,20,4) and
    // (5,30,6) give (15,30,6).
    m_extent = JTESize{};
    for (const auto& run : m_runs) {
        const JTESize runSize = run->size(painter);
        m_extent.width += runSize.width;
        m_extent.height = qMax(m_extent.height, runSize.height);
        m_extent.align = qMax(m_extent.align, runSize.align);
    }
    m_measured = true;
    return m_extent;
}

void JTVaruZodivoParagraph::drawText(QPainter* painter, double x, double y, double width)
{
    // With width 100 and extent 60, right alignment shifts x by 40 and centring by 20. A line
    // wider than `width` shifts left.
    if (m_alignment == 2)
        x += width - m_extent.width;
    else if (m_alignment == 4)
        x += (width - m_extent.width) * 0.5;
    // The runs draw on a baseline lifted by the depth from the line's bottom.
    const double baseline = y - m_extent.align;
    for (const auto& run : m_runs)
        run->drawText(painter, x, baseline);
    // The flag lets `releaseShapedText` skip lines drawn nothing since their last release.
    m_holdsShapedText = true;
}

void JTVaruZodivoParagraph::releaseShapedText()
{
    if (!m_holdsShapedText)
        return;
    for (const auto& run : m_runs)
        run->releaseShapedText();
    m_holdsShapedText = false;
}

QString JTVaruZodivoParagraph::toOMML(double zoom) const
{
    return joinRuns(m_runs, [zoom](const JTAEBase& run) { return run.toOMML(zoom); });
}

QString JTVaruZodivoParagraph::toMathML() const
{
    return joinRuns(m_runs, [](const JTAEBase& run) { return run.toMathML(); });
}

std::optional<QPair<QString, QString>> JTVaruZodivoParagraph::toAlignedMathML() const
{
    if (!m_alignedRun)
        return std::nullopt;
    std::optional<QPair<QString, QString>> cells = m_alignedRun->toAlignedMathML();
    if (cells) {
        // The aligned run begins the line.
        for (std::size_t i = 1; i < m_runs.size(); ++i)
            cells->second += m_runs[i]->toMathML();
    }
    return cells;
}

QString JTVaruZodivoParagraph::toLatex(JTVaruZodivoType type, JTELatexForm form) const
{
    return joinLatexRuns(m_runs, [type, form](const JTAEBase& run, const QVector<bool>& opening) {
        return run.toLatex(type, form, opening);
    });
}

QString JTVaruZodivoParagraph::toAlignedLatex(JTVaruZodivoType type, JTELatexForm form) const
{
    return joinLatexRuns(m_runs, [this, type, form](const JTAEBase& run, const QVector<bool>& opening) {
        // Comparing addresses picks out the aligned run among the runs.
        return &run == m_alignedRun ? m_alignedRun->toAlignedLatex(form) : run.toLatex(type, form, opening);
    });
}

QString JTVaruZodivoParagraph::toLibreOffice() const
{
    return joinRuns(m_runs, [](const JTAEBase& run) { return run.toLibreOffice(); });
}

QString JTVaruZodivoParagraph::toPlainText() const
{
    return joinRuns(m_runs, [](const JTAEBase& run) { return run.text(); });
}

void JTVaruZodivoParagraph::moveEquationRunsTo(JTEquationRunPool& pool)
{
    for (std::unique_ptr<JTAEBase>& run : m_runs) {
        if (auto* equation = dynamic_cast<JTAEEquationString*>(run.get())) {
            // `release` leaves the slot empty, so `clear` below destroys only text runs, while the
            // pool owns the equations.
            run.release();
            pool.add(std::unique_ptr<JTAEEquationString>(equation));
        }
    }
    m_runs.clear();
    // `m_alignedRun` pointed into the runs just handed away.
    m_alignedRun = nullptr;
    m_measured = false;
}

JTAEEquationString* JTVaruZodivoParagraph::alignedRun() const
{
    return m_alignedRun;
}
