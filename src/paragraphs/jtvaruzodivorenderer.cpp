#include "paragraphs/jtvaruzodivorenderer.h"

#include "foundation/jthtmlzoom.h"
#include "foundation/jtsettingclamp.h"
#include "layout/jtelayoutfonts.h"
#include "layout/jtepaintsetup.h"
#include "paragraphs/jtaeequationstring.h"
#include "paragraphs/jtrichtexttags.h"

#include <QMultiHash>
#include <QPainter>
#include <QSettings>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>

namespace {

// Read at every keystroke and never written back, so read without first
// making the settings' private folder again (JTSettingsPlaces::
// programSettings()), which costs as much as the read itself.
double readViewZoom()
{
    return viewZoomSetting(QSettings().value(QStringLiteral("BaseDoc/viewZoom")));
}

// Copying options leaves their change toggle behind; the renderer keeps it,
// so that the next flip of the widget's toggle is noticed.
void assignOptions(JTEOptions& to, const JTEOptions& from)
{
    to = from;
    to.ChangeToggle = from.ChangeToggle;
}

bool isActive(const QPainter* painter)
{
    return painter && painter->isActive();
}

// A cell of the table of lines, aligned to the given side: by its
// columnalign for MathML 3 readers, and by CSS for a browser of MathML Core,
// where only the "-webkit-" values of text-align place a cell's math (the
// others align text alone). attributes and style add to the cell's own.
QString mathMLCell(const QString& side, const QString& content, const QString& attributes, const QString& style)
{
    return QLatin1String("<mml:mtd columnalign=\"") + side + QLatin1Char('"') + attributes
           + QLatin1String(" style=\"text-align:-webkit-") + side + style + QLatin1String("\">") + content
           + QLatin1String("</mml:mtd>");
}

// For each piece, the previous line built from the same piece with the same
// found text (each line serves once), or -1. The equation runs of the other
// previous lines go to `pool`.
QVector<int> matchLines(const QStringList& pieces, const QVector<JTFoundText>& found,
                        std::vector<JTVaruZodivoParagraph>& previous, JTEquationRunPool& pool)
{
    QMultiHash<QByteArray, int> unmatched;
    for (int i = 0; i < int(previous.size()); ++i)
        unmatched.insert(previous[i].packedSource(), i);
    QVector<int> matches(pieces.size(), -1);
    for (int i = 0; i < pieces.size(); ++i) {
        const QByteArray source = JTVaruZodivoParagraph::packedSource(pieces.at(i));
        auto match = unmatched.find(source);
        while (match != unmatched.end() && match.key() == source && previous[match.value()].found() != found.at(i))
            ++match;
        if (match == unmatched.end() || match.key() != source)
            continue;
        matches[i] = match.value();
        unmatched.erase(match);
    }
    for (const int gone : qAsConst(unmatched))
        previous[gone].moveEquationRunsTo(pool);
    return matches;
}

// Qt writes a block's user state into the style of the element it writes
// for the block; the renderer sets it to the block's number.
const QString kUserState = QStringLiteral(" -qt-user-state:");

// Whether two paragraphs stand in the same cell of the same table, or both
// outside any table in the same frame: a selection across a cell's bound
// selects whole cells.
bool sameCell(const QTextBlock& first, const QTextBlock& second)
{
    const QTextCursor a(first);
    const QTextCursor b(second);
    if (a.currentFrame() != b.currentFrame())
        return false;
    const QTextTable* table = a.currentTable();
    return !table || table->cellAt(a) == table->cellAt(b);
}

// Gives every paragraph of the document its number as its user state.
void numberParagraphs(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        block.setUserState(block.blockNumber());
}

// Qt writes the style of a list item's paragraph mark (the end of the item
// before it) on the item's element, and leaves out of the item's text the
// underline or strike-out that it shares with the mark: an underline there
// could not be told from the text's own. The marks, which draw nothing,
// lose their decorations, so that every underline of an item's text is
// written on the text.
void clearMarkDecorations(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCharFormat mark = block.charFormat();
        if (!mark.fontUnderline() && !mark.fontStrikeOut() && !mark.fontOverline())
            continue;
        mark.clearProperty(QTextFormat::FontUnderline);
        mark.clearProperty(QTextFormat::TextUnderlineStyle);
        mark.clearProperty(QTextFormat::FontStrikeOut);
        mark.clearProperty(QTextFormat::FontOverline);
        cursor.setPosition(block.position());
        cursor.setBlockCharFormat(mark);
    }
}

// Takes the user states out of the tags of `markup`, which is then as Qt
// writes it without them; returns the first one's number, -1 where it
// holds none. The text's own "<" and ">" are written as entities, so a "<"
// opens a tag and a ">" closes it.
int takeUserStates(QString& markup)
{
    int first = -1;
    QString kept;
    int keptUpTo = 0;
    bool inTag = false;
    int scanned = 0;
    for (int at = markup.indexOf(kUserState); at >= 0; at = markup.indexOf(kUserState, at + 1)) {
        for (; scanned < at; ++scanned) {
            const QChar c = markup.at(scanned);
            if (c == QLatin1Char('<'))
                inTag = true;
            else if (c == QLatin1Char('>'))
                inTag = false;
        }
        if (!inTag)
            continue;
        const int digits = at + kUserState.size();
        const int end = markup.indexOf(QLatin1Char(';'), digits);
        bool ok = false;
        const int number = end < 0 ? -1 : markup.midRef(digits, end - digits).toInt(&ok);
        if (!ok || number < 0)
            continue;
        if (first < 0)
            first = number;
        kept += markup.midRef(keptUpTo, at - keptUpTo);
        keptUpTo = end + 1;
    }
    if (keptUpTo > 0)
        markup = kept + markup.midRef(keptUpTo);
    return first;
}

// The found text of each piece: that of the paragraph its element names.
QVector<JTFoundText> foundPerPiece(const QVector<JTFoundText>& found, const QVector<int>& paragraphs)
{
    QVector<JTFoundText> perPiece(paragraphs.size());
    if (found.isEmpty())
        return perPiece;
    for (int i = 0; i < paragraphs.size(); ++i)
        perPiece[i] = found.value(paragraphs.at(i));
    return perPiece;
}

} // namespace

JTVaruZodivoRenderer::JTVaruZodivoRenderer()
    : m_viewZoom(readViewZoom())
{
    m_document.setUndoRedoEnabled(false);
}

JTVaruZodivoRenderer::~JTVaruZodivoRenderer() = default;

QColor JTVaruZodivoRenderer::markerColor()
{
    return QColor(255, 255, 254, 255);
}

bool JTVaruZodivoRenderer::set(QString html, const JTEOptions& options, bool detect, bool force, bool unzoomed)
{
    m_viewZoom = readViewZoom();
    if (!force && !unzoomed && detect == m_detect && html == m_html && options == m_options)
        return true;

    if (unzoomed)
        html = deZoom(html);
    m_htmlZoom = unzoomed ? 1.0 : m_viewZoom;
    JTEOptions zoomed;
    assignOptions(zoomed, options);
    const double pointSize = zoomed.Font.pointSizeF();
    if (!unzoomed && pointSize > 0.0)
        zoomed.Font.setPointSizeF(pointSize * m_viewZoom);
    // Lines built with options that draw alike can be kept, unless a fresh
    // build is forced.
    const bool keepUnchangedLines = !force && zoomed == m_zoomedOptions;
    const bool sameMode = detect == m_detect;

    m_html = html;
    assignOptions(m_options, options);
    assignOptions(m_zoomedOptions, zoomed);
    m_runOptions = JTESharedOptions(zoomed);
    m_detect = detect;

    if (!(keepUnchangedLines && sameMode && !unzoomed && editLines()))
        rebuildAll(keepUnchangedLines);
    // The private document is read only while lines are made; the next
    // rebuild or edit loads it again.
    m_document.clear();
    collectAlignedEquations();
    m_aligned = false;
    return true;
}

const QString& JTVaruZodivoRenderer::plainText() const
{
    if (m_plainTextStale) {
        m_plainText = m_proseScores.text();
        m_plainTextStale = false;
    }
    return m_plainText;
}

void JTVaruZodivoRenderer::rebuildAll(bool keepUnchangedLines)
{
    // An empty html empties the document, so that the drawing is cleared too.
    m_document.setOutsideHtml(m_html, m_htmlZoom);
    m_plainTextStale = false;
    QVector<JTFoundText> found;
    if (m_detect)
        found = underlineEquations();
    else
        m_plainText.clear();

    // Always Qt's own HTML: a body element and one block element for each
    // paragraph it writes.
    JTFontColor base;
    QVector<int> paragraphs;
    const QStringList pieces = documentPieces(base, paragraphs);
    keepUnchangedLines = keepUnchangedLines && base.font == m_base.font && base.color == m_base.color;
    m_base = base;
    replaceLines(0, int(m_lines.size()), pieces, foundPerPiece(found, paragraphs), keepUnchangedLines);
    m_linesRead = pieces.size();

    // The paragraphs of the HTML, one for each line, are what the next edit
    // is compared with.
    bool readAsEdits = m_blocks.load(m_html) && m_blocks.count() == pieces.size()
                       && m_document.blockCount() == pieces.size() + m_blocks.unwrittenParagraphs();
    if (readAsEdits && m_detect) {
        // The word scorer reads every paragraph, those that have no line
        // too (the end of a table, an empty cell, a rule): they are empty.
        const QStringList texts = paragraphTexts(0, m_document.blockCount());
        for (int i = 0, paragraph = 0; readAsEdits && i <= m_blocks.count(); ++i, ++paragraph) {
            for (int u = 0; readAsEdits && u < m_blocks.unwrittenBefore(i); ++u, ++paragraph)
                readAsEdits = texts.at(paragraph).isEmpty();
        }
        m_proseScores.reset(texts);
        m_proseScores.settle();
    }
    if (!readAsEdits)
        m_blocks.clear();
}

bool JTVaruZodivoRenderer::editLines()
{
    if (m_detect && m_proseScores.wordTableChanged())
        return false;
    const int linesBefore = int(m_lines.size());
    const int paragraphsBefore = linesBefore + m_blocks.unwrittenParagraphs();
    const std::optional<JTHtmlBlocks::Change> change = m_blocks.update(m_html);
    if (!change || linesBefore != m_blocks.count() - change->added + change->removed
        || (m_detect && m_proseScores.count() != paragraphsBefore))
        return false;
    // A table, an empty cell or a rule brought in or taken away: the whole
    // text tells how Qt reads it.
    if (m_detect && !change->unwrittenKept)
        return false;
    const int count = m_blocks.count();

    // The lines made again: those of the changed paragraphs and of the one
    // after them, whose paragraph mark the edit may have restyled. The
    // private document holds them after the paragraph before them, which
    // gives the first of them its paragraph mark as in the whole text.
    int from = change->first;
    int to = qMin(change->first + change->added, count - 1);
    int excerptFirst = -1;
    int excerptLast = -1;
    const auto loadExcerpt = [&]() {
        const int first = qMax(0, from - 1);
        if (from > to || (excerptFirst == first && excerptLast == to))
            return;
        excerptFirst = first;
        excerptLast = to;
        m_document.setOutsideHtml(m_blocks.excerpt(excerptFirst, excerptLast), m_htmlZoom);
    };
    loadExcerpt();

    QVector<JTFoundText> found;
    if (m_detect) {
        // The added lines, with the paragraphs without line around them.
        const QStringList lineTexts = paragraphTexts(change->first - excerptFirst, change->added);
        QStringList texts;
        for (int k = 0; k <= change->added; ++k) {
            for (int u = 0; u < m_blocks.unwrittenBefore(change->first + k); ++u)
                texts.append(QString());
            if (k < change->added)
                texts.append(lineTexts.at(k));
        }
        m_proseScores.replace(change->textFirst, change->textRemoved, texts);
        // The edit may decide words of other paragraphs anew; a changed
        // last word also restyles the paragraph mark after it. A changed
        // paragraph without line restyles the lines around it.
        int line = 0;
        int paragraph = m_blocks.unwrittenBefore(0);
        for (const int changed : m_proseScores.settle()) {
            while (line < count && paragraph < changed) {
                ++line;
                if (line < count)
                    paragraph += 1 + m_blocks.unwrittenBefore(line);
            }
            const int own = qMin(line, count - 1);
            from = qMin(from, paragraph == changed ? own : qMax(0, line - 1));
            to = qMax(to, qMin(own + 1, count - 1));
        }
        loadExcerpt();
        if (from <= to)
            found = underlineParagraphs(excerptFirst, excerptLast);
        m_plainTextStale = true;
    }

    QStringList pieces;
    if (from <= to) {
        JTFontColor base;
        QVector<int> paragraphs;
        pieces = documentPieces(base, paragraphs);
        if (pieces.size() != excerptLast - excerptFirst + 1 || base.font != m_base.font || base.color != m_base.color)
            return false;
        found = foundPerPiece(found, paragraphs).mid(from - excerptFirst, to - from + 1);
        pieces = pieces.mid(from - excerptFirst, to - from + 1);
    }
    replaceLines(from, to + 1 - change->added + change->removed, pieces, found, true);
    m_linesRead = excerptFirst < 0 ? 0 : excerptLast - excerptFirst + 1;
    return true;
}

QVector<JTFoundText> JTVaruZodivoRenderer::underlineEquations()
{
    m_plainText = m_document.toPlainText();
    m_plainText.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A bracket joins the words of one paragraph only, as when a paragraph
    // is scored alone after an edit.
    QVector<int> paragraphEnds;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        paragraphEnds.append(block.position() + block.length() - 1);
    QVector<QPair<int, int>> ranges;
    for (const QPair<int, int>& range : m_scorer.equationList(m_plainText, paragraphEnds))
        ranges.append(range);
    return underline(ranges);
}

QVector<JTFoundText> JTVaruZodivoRenderer::underlineParagraphs(int first, int last)
{
    QVector<QPair<int, int>> ranges;
    // The private document holds the lines alone: where two of them stand
    // in different cells of the whole text is told by the blocks.
    QVector<bool> apart;
    QTextBlock block = m_document.begin();
    int paragraph = m_blocks.textParagraph(first);
    for (int i = first; i <= last && block.isValid(); ++i, block = block.next()) {
        if (i > first)
            paragraph += 1 + m_blocks.unwrittenBefore(i);
        apart.append(i < last && m_blocks.apart(i));
        for (const QPair<int, int>& range : m_proseScores.ranges(paragraph))
            ranges.append(qMakePair(block.position() + range.first, range.second));
    }
    return underline(ranges, &apart);
}

// Each range is (start, length) in the private document, in order; a range
// may reach past the end of the text, and is cut there, and at every bound
// of a table or of its cells.
QVector<JTFoundText> JTVaruZodivoRenderer::underline(const QVector<QPair<int, int>>& detected,
                                                     const QVector<bool>* apart)
{
    const QVector<QPair<int, int>> ranges = JTFoundText::withoutQuotesBesideUserEquations(m_document, detected);
    const int end = m_document.characterCount() - 1;
    QVector<QPair<int, int>> cut;
    cut.reserve(ranges.size());
    for (const QPair<int, int>& range : ranges) {
        int from = qBound(0, range.first, end);
        const int to = qBound(from, range.first + range.second, end);
        for (QTextBlock block = m_document.findBlock(from); from < to && block.isValid(); block = block.next()) {
            // The paragraph's end, where the paragraph mark stands.
            const int blockEnd = block.position() + block.length() - 1;
            const QTextBlock next = block.next();
            const bool reachesOn = to > blockEnd && next.isValid();
            const bool cellBound = apart ? apart->value(block.blockNumber()) : !sameCell(block, next);
            if (reachesOn && !cellBound)
                continue;
            const int stop = reachesOn ? blockEnd : to;
            if (stop > from)
                cut.append(qMakePair(from, stop - from));
            from = reachesOn ? next.position() : to;
        }
    }
    QVector<JTFoundText> found = JTFoundText::inDocument(m_document, cut);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QTextCursor cursor(&m_document);
    // One edit: the cursor then does not lay the text out after each move.
    cursor.beginEditBlock();
    for (const QPair<int, int>& range : qAsConst(cut)) {
        cursor.setPosition(range.first);
        cursor.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(underline);
    }
    cursor.endEditBlock();
    return found;
}

QStringList JTVaruZodivoRenderer::paragraphTexts(int first, int count) const
{
    QStringList texts;
    QTextBlock block = m_document.findBlockByNumber(first);
    for (int i = 0; i < count && block.isValid(); ++i, block = block.next()) {
        // As the document's plain text reads, with its line ends as blanks.
        QString text = block.text();
        for (QChar& c : text) {
            switch (c.unicode()) {
            case QChar::Nbsp:
            case QChar::LineSeparator:
            case QChar::ParagraphSeparator:
            case 0xFDD0: // the beginning of a frame
            case 0xFDD1: // the end of a frame
                c = QLatin1Char(' ');
                break;
            default:
                break;
            }
        }
        texts.append(text);
    }
    return texts;
}

QStringList JTVaruZodivoRenderer::documentPieces(JTFontColor& base, QVector<int>& paragraphs)
{
    // The pieces and the found text both come from the document's blocks:
    // each block element says which block it was written for.
    numberParagraphs(m_document);
    clearMarkDecorations(m_document);
    QString html = m_document.toHtml();
    const QStringList body = _extractTag(html, QStringLiteral("body"), 0);
    QString bodyStyle = body.at(2);
    base = _getFont(bodyStyle);
    const QString& content = body.at(1);
    QStringList pieces;
    paragraphs.clear();
    for (const QPair<int, int>& element : JTHtmlBlocks::blockElements(content, 0, content.size())) {
        QString piece = JTHtmlBlocks::asParagraph(content.midRef(element.first, element.second - element.first));
        paragraphs.append(takeUserStates(piece));
        piece.remove(QLatin1String("<br />"));
        // Qt writes an empty style for an item whose paragraph mark holds
        // a property of no effect; it styles nothing.
        piece.remove(QLatin1String(" style=\"\""));
        pieces.append(piece);
    }
    return pieces;
}

void JTVaruZodivoRenderer::replaceLines(int from, int end, const QStringList& pieces, const QVector<JTFoundText>& found,
                                        bool keepUnchangedLines)
{
    // A paragraph that is still there keeps its line; the equation runs of
    // the lines that go are offered to the lines built in their place.
    std::vector<JTVaruZodivoParagraph> previous(std::make_move_iterator(m_lines.begin() + from),
                                                std::make_move_iterator(m_lines.begin() + end));
    JTEquationRunPool pool;
    QVector<int> keptLine(pieces.size(), -1);
    if (keepUnchangedLines)
        keptLine = matchLines(pieces, found, previous, pool);

    std::vector<JTVaruZodivoParagraph> made;
    made.reserve(pieces.size());
    std::vector<int> madeAlignIndices(pieces.size(), -1);
    for (int i = 0; i < pieces.size(); ++i) {
        if (keptLine.at(i) >= 0) {
            made.push_back(std::move(previous[keptLine.at(i)]));
            madeAlignIndices[i] = m_lastAlignIndices[from + keptLine.at(i)];
        } else {
            JTVaruZodivoParagraph line;
            line.set(pieces.at(i), m_base, m_runOptions, found.at(i), &pool, &m_fontPool);
            made.push_back(std::move(line));
        }
    }
    const auto at = m_lines.erase(m_lines.begin() + from, m_lines.begin() + end);
    m_lines.insert(at, std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    const auto indexAt = m_lastAlignIndices.erase(m_lastAlignIndices.begin() + from, m_lastAlignIndices.begin() + end);
    m_lastAlignIndices.insert(indexAt, madeAlignIndices.begin(), madeAlignIndices.end());
}

void JTVaruZodivoRenderer::collectAlignedEquations()
{
    m_aligner.equations.clear();
    m_aligner.memories.clear();
    m_aligner.previousIndices.clear();
    m_alignedLines.clear();
    m_aligner.max = 0;
    if (!m_options.AlignEquals)
        return;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        if (JTAEEquationString* run = m_lines[i].alignedRun()) {
            m_aligner.equations.append(&run->equation());
            m_aligner.memories.append(&run->alignmentMemory());
            m_aligner.previousIndices.append(m_lastAlignIndices[i]);
            m_alignedLines.append(i);
        }
    }
}

// Only the lines that were built or changed since their last measure are
// measured.
void JTVaruZodivoRenderer::measureLines(QPainter* painter)
{
    for (JTVaruZodivoParagraph& line : m_lines) {
        if (!line.isMeasured())
            line.size(painter);
    }
}

// The alignment reads the measured widths of the tokens, so it follows a
// measurement, and the lines whose spacers changed are measured again.
void JTVaruZodivoRenderer::alignEquations(QPainter* painter)
{
    if (m_options.AlignEquals && m_lines.size() >= 2 && m_aligner.equations.size() >= 2) {
        m_aligner.align();
        m_spacersPlaced = true;
        // A line given new spacers is measured again, and its equation read
        // again by the next alignment.
        for (int i = 0; i < m_alignedLines.size(); ++i)
            m_lastAlignIndices[m_alignedLines.at(i)] = i;
        for (const int respaced : qAsConst(m_aligner.respaced)) {
            m_lines[m_alignedLines.at(respaced)].remeasure();
            m_lastAlignIndices[m_alignedLines.at(respaced)] = -1;
        }
    } else {
        std::fill(m_lastAlignIndices.begin(), m_lastAlignIndices.end(), -1);
        if (m_spacersPlaced) {
            // A line kept from the last rebuild may hold spacers of an
            // alignment that no longer applies.
            for (JTVaruZodivoParagraph& line : m_lines) {
                JTAEEquationString* run = line.alignedRun();
                if (run && run->clearAlignment())
                    line.remeasure();
            }
            m_spacersPlaced = false;
        }
    }
    measureLines(painter);
}

JTESize JTVaruZodivoRenderer::blockExtent() const
{
    JTESize block;
    if (m_lines.empty())
        return block;
    const JTESize& first = m_lines.front().extent();
    block.width = qMax(0, first.width);
    block.height = first.height;
    block.align = first.align;
    for (std::size_t i = 1; i < m_lines.size(); ++i) {
        const JTESize& line = m_lines[i].extent();
        block.width = qMax(block.width, line.width);
        block.height = jteClampExtent(qint64(block.height) + line.height);
        block.align = jteClampExtent(qint64(block.align) + line.height);
    }
    return block;
}

void JTVaruZodivoRenderer::forgetMeasures()
{
    for (JTVaruZodivoParagraph& line : m_lines) {
        if (JTAEEquationString* run = line.alignedRun())
            run->clearAlignment();
        line.remeasure();
    }
    std::fill(m_lastAlignIndices.begin(), m_lastAlignIndices.end(), -1);
    collectAlignedEquations();
    m_aligned = false;
    m_spacersPlaced = false;
}

JTESize JTVaruZodivoRenderer::size(QPainter* painter)
{
    if (isActive(painter)) {
        const JTEMeasureKey key = JTELayoutFonts::measureKey(painter);
        if (key != m_measuredFor) {
            forgetMeasures();
            m_measuredFor = key;
        }
        painter->save();
        measureLines(painter);
        if (!m_aligned) {
            alignEquations(painter);
            m_aligned = true;
        }
        painter->restore();
    }
    return blockExtent();
}

void JTVaruZodivoRenderer::drawText(QPainter* painter, int x, int y, int flags, double angle, bool marker)
{
    if (!isActive(painter))
        return;
    const JTESize block = size(painter);
    const double w = block.width;
    const double h = block.height;
    const double d = block.align;

    double ox = 0.0;
    if (flags & 0x01)
        ox = -w / 2;
    if (flags & 0x02)
        ox = w / 2;
    double oy = 0.0;
    if (flags & 0x20)
        oy = -h / 2;
    if (flags & 0x40)
        oy = h / 2;
    if (flags & 0x10)
        oy = h / 2 - d;

    painter->save();
    painter->translate(x, y);
    const double sx = -w / 2 - ox;
    const double sy = -h / 2 - oy;
    painter->rotate(angle);

    if (marker) {
        // Drawn without antialiasing, so that its pixels keep the exact
        // colour by which a reader of the picture finds the baseline.
        const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, false);
        QPen pen(markerColor());
        pen.setWidth(0);
        painter->setPen(pen);
        const int yb = int(sy + h - d);
        painter->drawLine(int(sx), yb, int(sx + w), yb);
        painter->setRenderHint(QPainter::Antialiasing, antialiased);
    }

    // Only the lines that reach into what the device shows are drawn; the
    // others let go of the shapes of an earlier drawing.
    const QRectF reachable = JTEPaintSetup::reachableArea(painter);
    m_lineBoundaries.clear();
    m_lineBoundaries.append(0);
    double bottom = sy;
    for (JTVaruZodivoParagraph& line : m_lines) {
        const double top = bottom;
        bottom += line.extent().height;
        m_lineBoundaries.append(int(bottom));
        if (reachable.intersects(QRectF(sx, top - 1, w, bottom - top + 2)))
            line.drawText(painter, sx, bottom, w);
        else
            line.releaseShapedText();
    }
    painter->restore();
}

QString JTVaruZodivoRenderer::deZoom(const QString& html) const
{
    return htmlAtViewZoom(html, m_viewZoom, 1.0);
}

QString JTVaruZodivoRenderer::getOMML() const
{
    QString out = QStringLiteral("<m:oMathPara>");
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        out += QLatin1String("<m:oMath>") + m_lines[i].toOMML(m_viewZoom);
        if (i + 1 < m_lines.size())
            out += QLatin1String("<m:r><br></m:r>");
        out += QLatin1String("</m:oMath>");
    }
    return out + QLatin1String("</m:oMathPara><tarvik>");
}

QString JTVaruZodivoRenderer::getMathML() const
{
    if (m_lines.empty())
        return QString();
    if (m_lines.size() == 1)
        return m_lines.front().toMathML();
    // Several lines are the rows of a table, which every reader draws as
    // lines (a line-break element is ignored by many). Where the display
    // lines the equals signs up, a left-aligned line with a relation fills
    // two columns, the right-aligned one ending before the relation and the
    // left-aligned one starting with it; every other line spans both.
    const bool aligned = equalsAligned();
    QString out = aligned ? QStringLiteral("<mml:mtable columnspacing=\"0\">") : QStringLiteral("<mml:mtable>");
    for (const JTVaruZodivoParagraph& line : m_lines) {
        out += QLatin1String("<mml:mtr>");
        const std::optional<QPair<QString, QString>> cells = aligned && line.alignment() == 1 ? line.toAlignedMathML()
                                                                                              : std::nullopt;
        if (cells) {
            out += mathMLCell(QStringLiteral("right"), cells->first, QString(), QStringLiteral(";padding-right:0"))
                   + mathMLCell(QStringLiteral("left"), cells->second, QString(), QStringLiteral(";padding-left:0"));
        } else {
            const QString side = line.alignment() == 2   ? QStringLiteral("right")
                                 : line.alignment() == 4 ? QStringLiteral("center")
                                                         : QStringLiteral("left");
            out += mathMLCell(side, line.toMathML(), aligned ? QStringLiteral(" columnspan=\"2\"") : QString(),
                              QString());
        }
        out += QLatin1String("</mml:mtr>");
    }
    return out + QLatin1String("</mml:mtable>");
}

bool JTVaruZodivoRenderer::equalsAligned() const
{
    return m_options.AlignEquals
           && std::count_if(m_lines.cbegin(), m_lines.cend(), [](const JTVaruZodivoParagraph& line) {
                  return line.alignedRun() != nullptr;
              }) >= 2;
}

JTVaruZodivoType JTVaruZodivoRenderer::type() const
{
    if (m_lines.size() != 1)
        return AE_MULTILINE;
    const auto& runs = m_lines.front().runs();
    const bool withText = std::any_of(runs.cbegin(), runs.cend(), [](const auto& run) { return !run->isEquation(); });
    return withText ? AE_WITH_TEXT : AE_EQUATION_ONLY;
}

QString JTVaruZodivoRenderer::latexLines(JTELatexForm form) const
{
    const JTVaruZodivoType content = type();
    if (m_lines.size() <= 1)
        return m_lines.empty() ? QString() : m_lines.front().toLatex(content, form);
    // Several lines stay lines: "\\" parts lines only inside an
    // environment of rows. Where the display lines the equals signs up, the
    // lines are aligned at the same relations.
    const bool aligned = equalsAligned();
    QStringList lines;
    for (const JTVaruZodivoParagraph& line : m_lines)
        lines << (aligned ? line.toAlignedLatex(content, form) : line.toLatex(content, form));
    const QString environment = aligned ? QStringLiteral("aligned") : QStringLiteral("gathered");
    return QLatin1String("\\begin{") + environment + QLatin1Char('}') + lines.join(QLatin1String(" \\\\ "))
           + QLatin1String("\\end{") + environment + QLatin1Char('}');
}

QString JTVaruZodivoRenderer::getLatex() const
{
    return QLatin1String("\\begin{equation}") + latexLines(JTELatexForm::Latex) + QLatin1String("\\end{equation}");
}

QString JTVaruZodivoRenderer::getMoodle() const
{
    return QLatin1String("$$ ") + latexLines(JTELatexForm::Moodle) + QLatin1String(" $$");
}

QString JTVaruZodivoRenderer::getLibreOffice() const
{
    QStringList lines;
    for (const JTVaruZodivoParagraph& line : m_lines)
        lines << line.toLibreOffice();
    return lines.join(QLatin1String(" newline "));
}

QString JTVaruZodivoRenderer::getFlatEquationText() const
{
    QString out;
    for (const JTVaruZodivoParagraph& line : m_lines)
        out += line.toPlainText();
    return out;
}
