/*
 * Implements the equation run of a paragraph line, and a pool that recycles such runs. set and
 * append turn the HTML of a span into per-span texts and font formats plus one linear text, and
 * point the run's equation at the paragraph's shared options, giving it a record of its own only
 * when the span's font differs. readPunctuationAsProse may then wrap some punctuation in quotes
 * for the parser. size and drawText parse through m_equation.Set each time before they measure or
 * draw, and the exports read the equation as last parsed. JTEquationRunPool keys runs by their
 * text and a digest of their fonts and formats, so a rebuilt line can take back an equal run
 * instead of building a new one.
 */
#include "paragraphs/jtaeequationstring.h"

#include "export_text/jtelatexwriter.h"
#include "export_text/jtemathmlwriter.h"
#include "paragraphs/jtautoquate1.h"
#include "paragraphs/jtfontpool.h"
#include "paragraphs/jtrichtexttags.h"

#include <QLoggingCategory>
#include <QPainter>
#include <algorithm>

Q_LOGGING_CATEGORY(lcEquationRun, "jt.paragraphs.equation", QtInfoMsg)

namespace {

// The parser reads U+00BB as a tab.
QString withParserTabs(QString text)
{
    return text.replace(QLatin1Char('\t'), QChar(0x00BB));
}

// Whether the character ends a word: a blank or other white space, or the
// parser's tab.
bool endsWord(QChar c)
{
    return c.isSpace() || c.unicode() == 0x00BB;
}

// A stretch of closing punctuation that ends a word before a blank,
// outside quoted text, and whether the word after the blank is a sign or
// none follows: varuzodivo ends a run with punctuation and a blank only
// where a formula ends.
struct EndingPunctuation {
    // start and end are indices into the linear text, and end is exclusive.
    int start = 0;
    int end = 0;
    bool beforeSign = false;
};

// Example: in "a, b" the ',' at index 1 gives end 2, the blank at 2 ends the word, and the next
// word is "b", so the stretch is {1, 2, isSignWord("b")}. A final "b." records nothing because no
// blank follows it, while blanks with no word after them give beforeSign true.
QVector<EndingPunctuation> punctuationEndingWords(const QString& text)
{
    QVector<EndingPunctuation> stretches;
    bool quoted = false;
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // The quote toggles before the punctuation test, so text between a pair of '"' is skipped,
        // and an unpaired quote hides everything after it.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted || !JTAutoquate1::isClosingPunctuation(c)) {
            ++i;
            continue;
        }
        int end = i;
        while (end < text.size() && JTAutoquate1::isClosingPunctuation(text.at(end)))
            ++end;
        if (end < text.size() && endsWord(text.at(end))) {
            int next = end;
            while (next < text.size() && endsWord(text.at(next)))
                ++next;
            int nextEnd = next;
            while (nextEnd < text.size() && !endsWord(text.at(nextEnd)))
                ++nextEnd;
            const bool beforeSign = next == text.size() || JTAutoquate1::isSignWord(text.midRef(next, nextEnd - next));
            stretches.append({i, end, beforeSign});
        }
        // The loop jumps past the whole stretch, so a stretch with no blank after it is skipped in
        // one step rather than tested again from its second character.
        i = end;
    }
    return stretches;
}

// Whether a keyword of the kind takes the bracket after it as its
// arguments, parted by the list separator: the limits of an integral, sum,
// product or limit, a root's radicand.
bool takesArguments(JTETokenTypes type)
{
    return type == TK_CODEDRAW2 || type == TK_SQRT || type == TK_ROOT;
}

// The end of the bracket group that opens at `open`: after its closing
// bracket, or the end of the text.
int groupEnd(const QString& text, int open)
{
    // All bracket kinds are counted together without matching their kinds. For "sqrt(a(b)c)" with
    // open 4 the result is 11, just after the last ')'; an unbalanced group runs to the end of the
    // text.
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        if (JTAutoquate1::isOpeningBracket(text.at(i)))
            ++depth;
        else if (JTAutoquate1::isClosingBracket(text.at(i)) && --depth == 0)
            return i + 1;
    }
    return text.size();
}

} // namespace

JTAEEquationString::JTAEEquationString() = default;

void JTAEEquationString::set(const QString& piece, const JTFontColor& base, const JTESharedOptions& options)
{
    // Everything that append accumulates is emptied first, so set starts a fresh run while append
    // adds to the current one.
    m_spanTexts.clear();
    m_formats.clear();
    m_linearText.clear();
    // Quoting left by an earlier readPunctuationAsProse is discarded.
    m_parsedText = QString();
    append(piece, base, options);
}

void JTAEEquationString::append(const QString& piece, const JTFontColor& base, const JTESharedOptions& shared)
{
    // The run shares the paragraph's options unless its font differs.
    m_equation.options = shared;
    // Each append reassigns the handle, so after several appends only the last span's font decides
    // whether the record is edited.
    const JTEOptions& options = *shared;
    m_font = base.font;
    m_color = base.color;
    // The run's own font follows the standard family or size only when forceEquationsToStandard is
    // also on.
    const bool standardFamily = options.useStandardFont && options.forceEquationsToStandard;
    const bool standardSize = options.useStandardFontSize && options.forceEquationsToStandard;
    if (standardFamily)
        m_font.setFamily(options.Font.family());
    if (standardSize)
        m_font.setPointSizeF(options.Font.pointSizeF());

    QString source = piece;
    const QStringList parts = _extractTag(source, QStringLiteral("span"), 0);
    // With no span element, the whole piece, with its entities decoded, becomes one span in the
    // base font and colour.
    if (parts.at(0).isEmpty()) {
        const QString text = withParserTabs(_decodeEntities(piece));
        m_formats.append(JTFontColor{m_font, m_color});
        m_spanTexts.append(text);
        m_linearText += text;
        return;
    }

    JTFontColor start{m_font, m_color};
    // parts.at(2) is what _modifyFont reads to change the starting font; parts.at(1) is the span's
    // text, which is taken below.
    const JTFontColor format = _modifyFont(parts.at(2), start, standardFamily, standardSize);
    qCDebug(lcEquationRun) << "tempfont" << format.font.family() << format.font.pointSizeF();
    m_formats.append(format);
    // The equation's font starts from the options font. The family comes from the span unless
    // useStandardFont is on, and the size comes from the span unless useStandardFont and
    // useStandardFontSize are both on; for example useStandardFont on with useStandardFontSize off
    // keeps the options family and takes the span's size.
    QFont font = options.Font;
    if (!options.useStandardFont)
        font.setFamily(format.font.family());
    if (!(options.useStandardFontSize && options.useStandardFont))
        font.setPointSizeF(format.font.pointSizeF());
    // edit() copies the shared record only here, so runs whose fonts match the paragraph's keep
    // sharing one record.
    if (!JTFontPool::identical(font, options.Font))
        m_equation.options.edit().Font = font;
    qCDebug(lcEquationRun) << "m_opt.Font" << font.family() << font.pointSizeF();

    const QString text = withParserTabs(_decodeEntities(parts.at(1)));
    m_spanTexts.append(text);
    m_linearText += text;
}

void JTAEEquationString::readPunctuationAsProse(const QVector<bool>& found)
{
    // Quoted text is read only where the options read it.
    const JTEOptions& options = *m_equation.options;
    // found holds one flag for each character of the linear text; an empty vector leaves the run
    // as it is.
    if (found.isEmpty() || !options.DetectQuotedText || options.MinimalParsing)
        return;
    const QVector<EndingPunctuation> stretches = punctuationEndingWords(m_linearText);
    if (stretches.isEmpty())
        return;
    // Computed once for all stretches; its flags let isProsePunctuation tell punctuation inside a
    // keyword's argument bracket from other punctuation.
    const QVector<bool> arguments = argumentBrackets();
    QVector<bool> marks(m_linearText.size());
    bool anyFound = false;
    for (const EndingPunctuation& stretch : stretches) {
        const QStringRef punctuation = m_linearText.midRef(stretch.start, stretch.end - stretch.start);
        if (!JTAutoquate1::isProsePunctuation(punctuation, stretch.beforeSign, arguments.at(stretch.start)))
            continue;
        for (int i = stretch.start; i < stretch.end; ++i) {
            // A character is marked only when its stretch is judged prose and found flags it, so a
            // stretch can be partly marked.
            marks[i] = found.at(i);
            anyFound = anyFound || marks.at(i);
        }
    }
    if (!anyFound)
        return;
    // Each stretch of such punctuation is quoted within its span, so that
    // each span keeps its own characters.
    m_parsedText.clear();
    int position = 0;
    // position walks the linear text across the spans, which holds because the span texts joined
    // make m_linearText. A marked run that crosses a span boundary is closed at the end of one
    // span and reopened at the start of the next; for example a span "a, b" with only the ','
    // marked becomes a"," b.
    for (QString& span : m_spanTexts) {
        QString quoted;
        for (int k = 0; k < span.size(); ++k, ++position) {
            const bool mark = marks.at(position);
            if (mark && (k == 0 || !marks.at(position - 1)))
                quoted += QLatin1Char('"');
            quoted += span.at(k);
            if (mark && (k + 1 == span.size() || !marks.at(position + 1)))
                quoted += QLatin1Char('"');
        }
        // The span texts are rewritten as well, so Set receives quoted spans that agree with
        // m_parsedText.
        span = quoted;
        m_parsedText += quoted;
    }
}

QVector<bool> JTAEEquationString::argumentBrackets()
{
    // The keyword table is loaded from a working copy, so the shared record is not changed.
    JTEOptions working = *m_equation.options;
    m_equation.LoadSearchReplace(working);
    const QString& text = m_linearText;
    QVector<bool> arguments(text.size());
    m_equation.keywordTable.scan(text, false, [&](int, int end, const CSREntry& entry) {
        // end is taken as the keyword's last index, so the bracket must follow the keyword
        // directly; every character from that bracket to just after its close is marked.
        const int open = end + 1;
        if (!takesArguments(entry.type) || open >= text.size() || !JTAutoquate1::isOpeningBracket(text.at(open)))
            return;
        std::fill(arguments.begin() + open, arguments.begin() + groupEnd(text, open), true);
    });
    return arguments;
}

void JTAEEquationString::shareFonts(JTFontPool& pool)
{
    m_font = pool.shared(m_font);
    for (JTFontColor& format : m_formats)
        format.font = pool.shared(format.font);
}

void JTAEEquationString::parse()
{
    // Runs before each measure and each draw; when Set answers true, the run's alignment memory is
    // emptied.
    if (m_equation.Set(parsedText(), m_spanTexts, m_formats, m_equation.options))
        forgetAlignment();
}

JTESize JTAEEquationString::size(QPainter* painter)
{
    parse();
    m_extent = m_equation.GetExtent(painter, m_equation.options);
    return m_extent;
}

void JTAEEquationString::drawText(QPainter* painter, double& x, double y)
{
    parse();
    m_equation.Draw(painter, int(x), int(y), m_equation.options);
    // x and y are truncated to int for Draw, and x then advances by the stored extent; drawing
    // does not measure again.
    x += m_extent.width;
}

QString JTAEEquationString::toLatex(JTVaruZodivoType, JTELatexForm form, const QVector<bool>&) const
{
    // The quote flags and the varuzodivo type matter only to text runs; the equation is exported
    // as parsed.
    return JTELatexWriter::equation(m_equation, form);
}

QString JTAEEquationString::toAlignedLatex(JTELatexForm form) const
{
    // A negative relation is passed to alignedRow as it is, whereas toAlignedMathML answers
    // nothing for one.
    const int relation = JTEquationAligner::alignmentRelation(m_equation.root);
    return JTELatexWriter(m_equation.options, form).alignedRow(m_equation.root, relation);
}

QString JTAEEquationString::toLibreOffice() const
{
    return m_equation.GetLibreOffice();
}

QString JTAEEquationString::toMathML() const
{
    return m_equation.GetMathML();
}

std::optional<QPair<QString, QString>> JTAEEquationString::toAlignedMathML() const
{
    const int relation = JTEquationAligner::alignmentRelation(m_equation.root);
    // Without an alignment relation there is no split into parts, so no pair is returned.
    if (relation < 0)
        return std::nullopt;
    return JTEMathMLWriter(m_equation.options).parted(m_equation.root, relation);
}

QString JTAEEquationString::toOMML(double zoom) const
{
    return m_equation.GetOMML(zoom);
}

bool JTAEEquationString::sameSource(const JTAEEquationString& other) const
{
    const auto sameFormat = [](const JTFontColor& a, const JTFontColor& b) {
        return a.font == b.font && a.color == b.color;
    };
    // The options are compared through JTEOptions::operator==, which looks at only six fields;
    // std::equal over both ranges also requires the two runs to have the same number of formats.
    return m_spanTexts == other.m_spanTexts && *m_equation.options == *other.m_equation.options
        && std::equal(m_formats.cbegin(), m_formats.cend(), other.m_formats.cbegin(), other.m_formats.cend(),
                      sameFormat);
}

// Emptied in place: the aligner may hold the memory's address.
void JTAEEquationString::forgetAlignment()
{
    // Only an existing memory is emptied; none is created here.
    if (m_alignmentMemory)
        *m_alignmentMemory = JTEAlignmentMemory();
}

JTEAlignmentMemory& JTAEEquationString::alignmentMemory()
{
    // Created on first request and kept for the run's life, so its address stays the same.
    if (!m_alignmentMemory)
        m_alignmentMemory = std::make_unique<JTEAlignmentMemory>();
    return *m_alignmentMemory;
}

bool JTAEEquationString::clearAlignment()
{
    forgetAlignment();
    const QList<JTEToken*>& tokens = m_equation.root.tokens;
    // Only the root's top-level tokens are checked, and null entries are skipped.
    const bool hasSpacers = std::any_of(tokens.cbegin(), tokens.cend(),
                                        [](const JTEToken* token) { return token && token->type == TK_DELTA; });
    if (!hasSpacers)
        return false;
    // After the delta tokens are removed, the root's extent is recomputed and the cached extent is
    // marked dirty, so the next measure reflects the removed spacing.
    m_equation.ClearDeltas();
    m_equation.root.RecalcExtent();
    m_equation.extentDirty = true;
    return true;
}

namespace {

uint combined(uint digest, uint value)
{
    // Unsigned arithmetic wraps around, so a long input still yields a digest.
    return digest * 31 + value;
}

// Qt's hash of a font leaves out its point size and its lines.
uint fontDigest(uint digest, const QFont& font)
{
    // Bits 0 to 2 hold underline, strike-out and overline; for example underline together with
    // overline gives 5.
    const uint lines = uint(font.underline()) | uint(font.strikeOut()) << 1 | uint(font.overline()) << 2;
    return combined(combined(combined(digest, qHash(font)), qHash(font.pointSizeF())), lines);
}

} // namespace

JTEquationRunPool::Key JTEquationRunPool::keyOf(const JTAEEquationString& run)
{
    // A run's options differ from the line's by its font alone.
    uint digest = fontDigest(0, run.options().Font);
    // Span lengths enter the digest, so "ab"+"c" and "a"+"bc", which have the same text, usually
    // get different keys.
    for (const QString& span : run.spanTexts())
        digest = combined(digest, uint(span.size()));
    for (const JTFontColor& format : run.formats())
        digest = fontDigest(combined(digest, format.color.rgba()), format.font);
    // The text is compared exactly; the digest only narrows the search, and sameSource confirms a
    // match.
    return { run.text(), digest };
}

void JTEquationRunPool::add(std::unique_ptr<JTAEEquationString> run)
{
    Key key = keyOf(*run);
    // Runs with equal keys share one bucket, and duplicates are kept side by side.
    m_runs[std::move(key)].push_back(std::move(run));
}

std::unique_ptr<JTAEEquationString> JTEquationRunPool::take(const JTAEEquationString& run)
{
    const auto found = m_runs.find(keyOf(run));
    if (found == m_runs.end())
        return nullptr;
    // Runs of one key differ only where their digests meet by chance.
    std::vector<std::unique_ptr<JTAEEquationString>>& candidates = found->second;
    // The search starts at the back. The match is moved out and the last entry takes its place
    // before pop_back, so removal takes constant time but the bucket's order is not kept.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (!(*it)->sameSource(run))
            continue;
        std::unique_ptr<JTAEEquationString> pooled = std::move(*it);
        *it = std::move(candidates.back());
        candidates.pop_back();
        // An emptied bucket is erased, so the map holds no empty keys.
        if (candidates.empty())
            m_runs.erase(found);
        // The taken run loses its alignment memory and any delta spacers before it is reused.
        pooled->clearAlignment();
        return pooled;
    }
    return nullptr;
}
