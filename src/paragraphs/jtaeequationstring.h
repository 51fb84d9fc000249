#pragma once

#include "layout/jtequationaligner.h"
#include "model/jtequation6.h"
#include "model/jtfontcolor.h"
#include "options/jteoptions.h"
#include "paragraphs/jtaebase.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// A run of consecutive underlined pieces: one equation. The texts of its
// spans, joined, are the linear text that its JTEquation6 parses; each span
// keeps its own font and colour as a format of the equation. The equation is
// parsed when the run is first measured or drawn, and again only when the
// linear text changes.
class JTAEEquationString : public JTAEBase
{
public:
    JTAEEquationString();

    // Starts the run with its first piece.
    void set(const QString& piece, const JTFontColor& base, const JTESharedOptions& options) override;
    // Adds the next underlined piece of the line.
    void append(const QString& piece, const JTFontColor& base, const JTESharedOptions& options);
    // Reads the prose punctuation that ends a word inside the run, before a
    // blank (JTAutoquate1::isProsePunctuation), as prose does, where `found`
    // (one flag for each character of the run's text, or none) says that
    // varuzodivo found it: a comma stays a comma instead of parting a
    // column, a colon stays a colon instead of a dot over the letter before
    // it. Such punctuation is handed to the parser as quoted text; the
    // run's text stays as it is. Varuzodivo keeps words that a bracket
    // joins, with their punctuation, in one run, and a formula's words; text
    // that came underlined is read as typed. Called once the run has all its
    // pieces.
    void readPunctuationAsProse(const QVector<bool>& found);

    void shareFonts(JTFontPool& pool) override;
    // Draws the equation with its left edge at x and its baseline at y.
    void drawText(QPainter* painter, double& x, double y) override;
    JTESize size(QPainter* painter) override;

    bool isEquation() const override { return true; }
    QString text() const override { return m_linearText; }

    QString toLatex(JTVaruZodivoType type, JTELatexForm form, const QVector<bool>& opening) const override;
    // The LaTeX as a line of an "aligned" environment: the column mark
    // before the relation at which the display lines the equation up.
    QString toAlignedLatex(JTELatexForm form) const;
    QString toLibreOffice() const override;
    QString toMathML() const override;
    // The MathML parted before the relation at which the display lines the
    // equation up, each side in an mrow; none where it has no relation.
    std::optional<QPair<QString, QString>> toAlignedMathML() const;
    QString toOMML(double zoom) const override;

    const QList<QString>& spanTexts() const { return m_spanTexts; }
    const QList<JTFontColor>& formats() const { return m_formats; }
    // The options the equation is parsed and drawn with: the paragraph's,
    // with the font of the spans unless the standard font is in use.
    const JTEOptions& options() const { return m_equation.options; }
    JTEquation6& equation() { return m_equation; }
    const JTEquation6& equation() const { return m_equation; }

    // Whether `other` was built from the same spans, formats and options, so
    // that its parse serves for this run too.
    bool sameSource(const JTAEEquationString& other) const;
    // Removes the spacers of an earlier alignment of equals signs; true when
    // there were any (the equation is then measured again).
    bool clearAlignment();
    // What the aligner keeps of this equation between alignments; emptied
    // when the equation is parsed again or loses its spacers. Made when the
    // aligner first asks: most runs never take part in an alignment.
    JTEAlignmentMemory& alignmentMemory();

private:
    void parse();
    // For each character of the run's text, whether it stands in the
    // bracket after a keyword that takes arguments, parted by the list
    // separator: the limits of an integral, sum, product or limit, a
    // root's radicand.
    QVector<bool> argumentBrackets();
    // The linear text that the parser reads: the run's text, with prose
    // punctuation quoted.
    const QString& parsedText() const { return m_parsedText.isNull() ? m_linearText : m_parsedText; }
    void forgetAlignment();

    QList<QString> m_spanTexts;
    QList<JTFontColor> m_formats;
    QFont m_font;
    QColor m_color;
    QString m_linearText;
    // The text the parser reads where it differs from the run's text (a
    // null string otherwise); the span texts are then its pieces.
    QString m_parsedText;
    JTESize m_extent;
    // Its options are this run's: a run's options are fixed before its first
    // parse (a pooled run is only taken for the same options), so the
    // equation keeps the one copy.
    JTEquation6 m_equation;
    std::unique_ptr<JTEAlignmentMemory> m_alignmentMemory;
};

// The equation runs of the lines that a rebuild replaces. A line built in
// their place takes over a run made from the same spans, so that an equation
// that did not change keeps its parse. The runs are kept by their text and a
// digest of their font and their spans' lengths, fonts and colours, so that
// a take finds a run of the same source at once, also among many runs of
// one text (a text of identical lines restyled as a whole).
class JTEquationRunPool
{
public:
    void add(std::unique_ptr<JTAEEquationString> run);
    // A pooled run made from the same spans as `run`, without the spacers of
    // its old alignment; null when there is none.
    std::unique_ptr<JTAEEquationString> take(const JTAEEquationString& run);

private:
    using Key = std::pair<QString, uint>;
    struct Hash {
        std::size_t operator()(const Key& key) const { return qHash(key.first, key.second); }
    };
    static Key keyOf(const JTAEEquationString& run);

    std::unordered_map<Key, std::vector<std::unique_ptr<JTAEEquationString>>, Hash> m_runs;
};
