#pragma once

#include "model/jtesize.h"
#include "model/jtfontcolor.h"
#include "paragraphs/jtaebase.h"
#include "paragraphs/jtfoundtext.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class JTAEEquationString;
class JTESharedOptions;
class JTEquationRunPool;
class JTFontPool;
class QPainter;

// One line of a paragraph: the runs of one "p" element of the editor's HTML,
// in drawing order. Consecutive underlined pieces form one equation run; the
// rest are text runs. The line owns its runs and is moved, never copied.
class JTVaruZodivoParagraph
{
public:
    JTVaruZodivoParagraph();
    ~JTVaruZodivoParagraph();
    JTVaruZodivoParagraph(JTVaruZodivoParagraph&&) noexcept;
    JTVaruZodivoParagraph& operator=(JTVaruZodivoParagraph&&) noexcept;

    // Builds the runs of `piece` (a "p" element) and reads its alignment. A
    // piece with no content gets one text run of a blank. An equation run
    // made from the same spans as one in `pool` takes over the pooled run;
    // the runs take their fonts from `fonts` where it holds them alike. An
    // equation run reads its punctuation as prose where it holds text that
    // varuzodivo found (`found`), and as typed elsewhere.
    bool set(const QString& piece, const JTFontColor& base, const JTESharedOptions& options,
             const JTFoundText& found = JTFoundText(), JTEquationRunPool* pool = nullptr, JTFontPool* fonts = nullptr);
    // Measures every run: the width is their sum, the height and the depth
    // below the baseline the largest of the runs'.
    JTESize size(QPainter* painter);
    // Whether the extent is that of the runs as they are: false after `set`
    // and after `remeasure`, true after `size`.
    bool isMeasured() const { return m_measured; }
    // Asks for a new measure, after something changed an equation's layout.
    void remeasure() { m_measured = false; }
    // Draws the runs from x, aligned within `width` (the block's width),
    // with the line's bottom at y. Uses the extents of the last `size`.
    void drawText(QPainter* painter, double x, double y, double width);
    // Lets go of what drawing kept to draw the runs faster, for a line that
    // is out of view.
    void releaseShapedText();

    // The runs' exports joined in order, with nothing between them.
    QString toOMML(double zoom) const;
    QString toMathML() const;
    // The same parted where the aligned run has the relation at which the
    // display lines it up: the run before the relation, then the relation
    // with the rest of the line; none where the line has no such relation.
    std::optional<QPair<QString, QString>> toAlignedMathML() const;
    QString toLatex(JTVaruZodivoType type, JTELatexForm form) const;
    // The same as a line of an "aligned" environment: the aligned run marks
    // its relation as the column.
    QString toAlignedLatex(JTVaruZodivoType type, JTELatexForm form) const;
    QString toLibreOffice() const;
    // The runs' texts: decoded text, and the linear text of equations.
    QString toPlainText() const;

    // The run whose equation takes part in the alignment of equals signs:
    // the line's first equation run when it begins the line, else none.
    JTAEEquationString* alignedRun() const;
    // Hands the line's equation runs to `pool`, for the line that replaces it.
    void moveEquationRunsTo(JTEquationRunPool& pool);

    // The "p" element the line was built from.
    QString source() const;
    // The form in which a line keeps its "p" element: equal pieces, and
    // only they, have equal packed forms.
    static QByteArray packedSource(const QString& piece);
    const QByteArray& packedSource() const { return m_packedSource; }
    // The text of the line that varuzodivo found.
    const JTFoundText& found() const { return m_found; }
    const std::vector<std::unique_ptr<JTAEBase>>& runs() const { return m_runs; }
    // 1 left, 2 right, 4 centre (Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter).
    int alignment() const { return m_alignment; }
    const JTESize& extent() const { return m_extent; }

private:
    JTESize m_extent;
    std::vector<std::unique_ptr<JTAEBase>> m_runs;
    int m_alignment = 1;
    JTFoundText m_found;
    // In UTF-8, half the size of the QString for HTML's mostly ASCII text;
    // not compressed, as packing every line of a paragraph on a rebuild
    // would cost more time than a keystroke has.
    QByteArray m_packedSource;
    // The aligned run, owned by m_runs, or null.
    JTAEEquationString* m_alignedRun = nullptr;
    bool m_measured = false;
    // Whether the runs were drawn since they last let go of their shapes.
    bool m_holdsShapedText = false;
};
