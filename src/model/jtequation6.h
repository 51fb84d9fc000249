#pragma once

#include "model/csearchreplacearray.h"
#include "model/jtemeasurekey.h"
#include "model/jtesize.h"
#include "model/jtetoken.h"
#include "model/jtetokenfactory.h"
#include "model/jtfontcolor.h"
#include "options/jteoptions.h"
#include "options/jtesharedoptions.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// Where a relation sign stands in an equation's root row, found by the
// alignment of equals signs across lines.
class JTConstantSet;

struct JTEAlignmentPoint {
    int type = 0;
    int width = 0;
    bool equalsClass = false;
    int index = -1;
    int shiftIndex = -1;
    int x = -1;
    int nextIndex = -1;
    int nextX = -1;
    int prevIndex = -1;
    int prevRight = -1;
    int gapBefore = -1;
    int gapAfter = -1;
    int offset = -1;
};

// One equation: the source text of its last parse, the token tree made from
// it, the keyword tables and options it was made with, the factory that owns
// its tokens and the formats of its spans.
class JTEquation6 {
public:
    JTEquation6();
    ~JTEquation6();

    JTEquation6(const JTEquation6&) = delete;
    JTEquation6& operator=(const JTEquation6&) = delete;

    // Parses text into the token tree. Returns false, changing nothing, when
    // the text and the compared options are those of the last parse and no
    // re-parse is forced.
    bool Set(const QString& text, JTEOptions& options);
    // The formatted form: text is the concatenation of the span texts and
    // formats[i] is the font and colour of span i. Each token then learns
    // the span its characters came from.
    bool Set(const QString& text, const QList<QString>& spans, const QList<JTFontColor>& formats,
             JTEOptions& options);
    // The formatted form with a record of options that other equations
    // share: the equation keeps that record rather than a copy of its own.
    bool Set(const QString& text, const QList<QString>& spans, const QList<JTFontColor>& formats,
             const JTESharedOptions& options);

    // The first stage of a parse, without the skip test: the tree holds the
    // tokens that the keyword, number and character passes leave.
    void SetLexical(const QString& text, JTEOptions& options);

    // Fills the six keyword tables from the options' lists.
    void LoadSearchReplace(JTEOptions& options);

    bool Empty() const { return text.isEmpty(); }

    // Measuring and drawing (src/layout). GetExtent measures only with an
    // active painter; GetExtentEx measures whenever the extent is dirty.
    // The measures the tree keeps (its tokens', rows' and its own extent)
    // serve only the measure key they were taken under: on a device of
    // another resolution every token is measured again.
    JTESize GetExtent(QPainter* painter, const JTEOptions& options);
    JTESize GetExtentEx(QPainter* painter, const JTEOptions& options);
    // Draws the equation anchored at (x, y) as hAlign and vAlign say.
    void Draw(QPainter* painter, int x, int y, const JTEOptions& options);
    // Draws the equation shrunk to fit rect, never enlarged.
    void DrawInRect(QPainter* painter, const QRect& rect, const JTEOptions& options);

    // Lexical passes over the raw tokens of the root row.
    void FindQuotedText();
    void FindAndReplace(CSearchReplaceArray& table);
    void FindAndReplaceWithWhiteSpace(CSearchReplaceArray& table);
    // Numbers, then single characters: each step names characters and the
    // kind of token they become, and a character is claimed by the first
    // step that names it, as if the steps cut the raw texts one after
    // another once the numbers are cut.
    struct CharacterStep {
        QString characters;
        JTETokenTypes type;
    };
    void FindNumbersAndChars(const QVector<CharacterStep>& steps);

    // Passes over the root row that bracket operands and group tokens.
    void FixPowerAndSubBrackets();
    void AddImpliedPowers();
    void AddFunctionAndSqrtLogicalBrackets();
    void AddMidfixLogicalBrackets();
    void FindABVectors();
    // Returns whether it added a pair.
    bool AddBracketsPowerLogicalBrackets();
    void FindLogicalBracketsAroundIndexedVariables();

    // Linear text forms (src/layout): the flat text of the root row; the
    // execute text that the calculator evaluates, in which a mixed numeral is
    // the sum of its parts and every "-" is written "-1*" when negate is set; the display text, backslashes removed under
    // AlwaysMakeSubscripts.
    QString GetFlatString() const;
    QString GetExecuteString(bool negate) const;
    QString GetDisplayString(bool useText, bool dropMultiply) const;

    // Puts the values of the set's constants in for their letters (src/calc); returns 0.
    int Substitute(JTConstantSet* constants);

    // Office Math of the whole equation (src/export_omml), every point size
    // divided by scale (the view zoom): a fragment without namespace
    // declarations or an m:oMath element.
    QString GetOMML(double scale) const;

    // Exports (src/export_text), written with the equation's own options:
    // the root row in MathML, in one "mml:mrow"; in LaTeX for math mode; in
    // LibreOffice formula text.
    QString GetMathML() const;
    QString GetLatex() const;
    QString GetLibreOffice() const;

    // Alignment of relation signs across lines (src/layout): removes the
    // spacers, finds the leading and the inner relation of the measured root
    // row (mode 0 puts the shift spacer after a leading relation, any other
    // mode before the inner one), inserts a spacer of the width at position.
    void ClearDeltas();
    void FillTokenOffsetList(int mode);
    // The search for fonts that code relation signs in the Latin-1 range.
    void FillTokenOffsetList(const JTEOptions& options);
    void AddDelta(int position, int width);
    // The summed widths of the spacers of the root row.
    int TotalDeltas() const;
    // Inserts at position a spacer that moves the token at index to target.
    void ApplyOffset(int index, int target, int position);

    // Alignment state.
    JTEAlignmentPoint leadingRelation;
    JTEAlignmentPoint innerRelation;
    int leadWidthPad = 0;
    int leadGapPad = 0;
    int shift = 0;
    int gapBeforePad = 0;
    int gapAfterPad = 0;
    bool alignable = true;

    bool tablesLoaded = false;
    bool backgroundOpaque = false;
    JTETokenList root;
    QString text;
    JTESize extent;
    int hAlign = 1;
    int vAlign = -1;

    // The keyword tables.
    CSearchReplaceArray macroTable;          // T1
    CSearchReplaceArray powerShortcutTable;  // T2
    CSearchReplaceArray arrowTable;          // T3
    CSearchReplaceArray keywordTable;        // T4
    CSearchReplaceArray circledNumberTable;  // T5
    CSearchReplaceArray sixthTable;          // T6, never filled

    JTESharedOptions options;
    bool forceReparse = true;
    bool extentDirty = false;
    // The key of the painter the tree was last measured with.
    JTEMeasureKey measuredFor;
    JTETokenFactory factory;
    QList<JTFontColor> formats;

private:
    // Spacers that ClearDeltas took out of the root row, reused by the next
    // alignment so that re-aligning an unchanged equation does not grow the
    // factory; emptied when the factory frees its tokens.
    QVector<JTEToken*> spareSpacers;
    JTEToken* newSpacer(int width);
    // Marks the whole tree for measuring when the painter's measure key is
    // not the one its measures were taken under.
    void keepMeasuresFor(const QPainter* painter);

    void lexicalPasses(JTEOptions& options);
    void structurePasses(JTEOptions& options);
    void allocateAllFormats(const QString& text, const QList<QString>& spans,
                            const JTEOptions& options);
    // The option values the full keyword tables were last built from.
    QStringList keywordSources;
};
