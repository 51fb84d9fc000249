#pragma once

#include "foundation/jtpen.h"
#include "model/jtesize.h"
#include "model/jtetokentypes.h"
#include "model/jtfontcolor.h"

#include <QFontMetrics>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

#include <array>
#include <cstddef>
#include <memory>

class JTConstantSet;
class JTEFormatClaims;
class JTEOptions;
class JTEToken;
class JTETokenFactory;
class QPainter;

// A row of tokens, left to right. The row points at its tokens but does not
// own them: the equation's JTETokenFactory does.
class JTETokenList {
public:
    JTETokenList() = default;
    JTETokenList(const JTETokenList& other);
    // Copies the token pointers only; the cached extent is not copied.
    JTETokenList& operator=(const JTETokenList& other);

    // Mechanical operations.
    int Add(JTEToken* token);
    int AddCopy(JTETokenTypes type, JTETokenFactory* factory);
    void InsertCopyAt(int pos, JTETokenTypes type, JTETokenFactory* factory);
    void InsertAt(int pos, JTEToken* token);
    void RemoveAt(int pos);
    void RemoveAll();
    JTEToken* GetAt(int pos) const;
    void SetAt(int pos, JTEToken* token);
    JTETokenTypes TokenAt(int pos) const;
    QString InfoAt(int pos) const;
    int Count() const { return tokens.size(); }
    bool IsEmpty() const { return tokens.isEmpty(); }
    void SplitAt(int pos, JTEToken* first, JTEToken* middle, JTEToken* last);
    void ChangeTokens(JTETokenTypes from, JTETokenTypes to);

    // The split of the lexical passes: characters s to e of the raw token at
    // pos become a token of the given kind between two raw pieces.
    void SplitAt(int pos, int s, int e, JTETokenTypes type, JTETokenFactory* factory,
                 const QString& replace, const QString& second);
    // Removes raw tokens that have become empty.
    void CleanList();

    // Bracket matching.
    int FindClosingBracket(int pos) const;
    int FindOpeningBracket(int pos) const;
    // (open position, close position) of the first innermost pair from first.
    QPair<int, int> FindInnerBracketPair(int first) const;

    // True when the row holds only numbers and bracket groups of numbers.
    bool Numeric() const;
    // Marks the row and everything below it for re-measurement.
    void RecalcExtent();

    // Row passes of the parse driver.
    void FindFC(JTETokenTypes k, JTETokenFactory* factory);
    void ChangeTK_ABS();
    void CheckColumnAfterBrackets();

    // Structure passes, in the order the driver runs them: argument blanks,
    // over-marks,
    // scientific notation and combination letters; negative numbers;
    // lower-case vectors; scripts, roots, operators with limits, prefix and
    // midfix words; fractions and columns, bracket groups, bars over groups,
    // matrices; mixed numerals and levels.
    // Drops the blanks typed after the commas of an operator's argument
    // group ("int(0, 1)"): they space the line, not the limit.
    void DropArgumentBlanks();
    void ApplyModifiers(JTETokenFactory* factory);
    void FindScientificNotation(JTETokenFactory* factory);
    void FindCombPerm();
    void FindNegativeNumbers();
    void FindLowerCaseVectors(JTEOptions& options);
    void MakePowers(JTETokenFactory* factory);
    void MakeVectors();
    void MakeSubscripts(JTETokenFactory* factory);
    void MakeSqrt(JTETokenFactory* factory);
    void MakeRoot(JTETokenFactory* factory);
    void MakeCodedraw(JTETokenFactory* factory);
    void MakePrefix(JTETokenFactory* factory, JTETokenTypes type);
    void MakeMidfix(JTETokenFactory* factory, JTETokenTypes type);
    void MakeFC(JTETokenTypes type, JTETokenFactory* factory);
    void MakeBrackets(JTETokenFactory* factory);
    void ApplyBracketModifiers(JTETokenFactory* factory);
    void FindLogicalBracketsAroundIndexedVariables();
    void MakeMatricies(int minExtra, JTETokenFactory* factory);
    void FindMixedNumerals(JTEOptions& options);
    // The fraction of the mixed numeral ("2 3/4") that the tokens from v on
    // make before FindMixedNumerals marks it: a whole number, a blank and a
    // fraction of numeric parts, or a bracket group that opens with one;
    // null where they make none.
    JTEToken* MixedNumeralFraction(int v) const;
    // Gives every token of the row and below it its fraction and script
    // level, both 0 in this row, in one walk.
    void SetLevels();

    // Puts the values of the constants a, b, c, d and m of the set in for
    // the variables that name them, in this row and below (src/calc).
    void Substitute(JTConstantSet* constants, JTETokenFactory* factory);

    // Format allocation over every token of the row.
    void allocateFormats(JTEFormatClaims& claims, int& last);

    // Appends the token dump of the row, each line starting with prefix.
    void Report(QString& out, QString prefix) const;

    // Layout and drawing (src/layout): the row's extent, with every token's
    // cache filled; drawing from (x, y), the int argument unused.
    JTESize GetExtent(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory,
                      const QList<JTFontColor>& formats);
    void Draw(QPainter* painter, int x, int y, int, const JTEOptions& options, JTETokenFactory* factory,
              const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    // Lowers a power that follows a taller bracket group, in this row and below.
    void SetInternalLevels(const JTEOptions& options);
    // The row of a modifier: measured as a row, but a lone short lower-case
    // letter counts 0.75 of its height, so the mark sits lower.
    JTESize GetExtentForModifier(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory,
                                 const QList<JTFontColor>& formats);
    // Gives every token its xOffset: the summed cached widths before it.
    void SetxOffsets();

    // Linear text forms (src/layout). The flat text is written for
    // evaluation; the flag leaves quoted text out and writes spaced symbols
    // by their character, and reaches this row only. The display text is
    // written to be read or parsed again: useText writes spaced symbols by
    // their character, dropMultiply leaves the multiplication signs out.
    QString GetFlatString(bool flag) const;
    QString GetDisplayString(bool useText, bool dropMultiply) const;

    // Office Math (src/export_omml): prefix, the row's markup and suffix.
    // formatIndex is set by every style opening written; scale divides the
    // point sizes.
    QString GetOMML(const QString& prefix, const QString& suffix, const JTEOptions& options, int& formatIndex,
                    const QList<JTFontColor>& formats, double scale) const;

    // Exports (src/export_text): the prefix, the row in MathML, LaTeX or
    // LibreOffice formula text, and the suffix.
    QString GetMathML(const QString& prefix, const QString& suffix, const JTEOptions& options) const;
    QString GetLatex(const QString& prefix, const QString& suffix, const JTEOptions& options) const;
    QString GetLibreOffice(const QString& prefix, const QString& suffix, const JTEOptions& options) const;

    // What the row's last measure gave: its extent (an empty box before
    // the first measure), and the room kept before the first token for the
    // ink its glyphs draw left of their box (an italic letter's tail); the
    // row's width holds that room, and as much for the last token's ink
    // right of its box. A row is dirty until measured, and again once marked.
    JTESize extent() const { return m_measure ? m_measure->size : JTESize(); }
    int inkLead() const { return m_measure ? m_measure->inkLead : 0; }
    bool dirty() const { return !m_measure || m_measure->dirty; }
    // Marks this row alone for re-measurement.
    void markDirty();
    // Keeps extent as the row's measure until the row is marked dirty.
    void setMeasured(const JTESize& extent, int inkLead = 0);

    QList<JTEToken*> tokens;

private:
    // Most rows are empty and never measured (a plain character's child
    // rows), so the measure is made only when the row is first measured.
    // It takes 24 bytes, the smallest block the allocator gives it: a long
    // line measures a row for every few characters. The room for ink is a
    // glyph's overhang, far inside a short.
    // The records of rows that go are kept for the next ones measured: a
    // long line is parsed into fresh rows at every keystroke, and each
    // would otherwise cost an allocation and a free.
    struct Measure {
        JTESize size;
        qint16 inkLead = 0;
        bool dirty = true;

        static void* operator new(std::size_t size);
        static void operator delete(void* record);
    };
    std::unique_ptr<Measure> m_measure;
    Measure& measure();
    // The ink the first token draws left of its box and the last one right
    // of it, when they are drawn as their text.
    int leadingInk(const QPainter* painter, const JTEOptions& options, const QList<JTFontColor>& formats) const;
    int trailingInk(const QPainter* painter, const JTEOptions& options, const QList<JTFontColor>& formats) const;
    void FindFC(JTETokenTypes k, JTETokenFactory* factory, int depth);
    void CheckColumnAfterBrackets(int depth);
    bool Numeric(int depth) const;
    void RecalcExtent(int depth);
    void allocateFormats(JTEFormatClaims& claims, int& last, int depth);
    void Report(QString& out, const QString& prefix, int depth) const;
    friend class JTEToken;
};

// The script level of a token: a sum of whole, half and quarter steps, one
// per level of nesting, kept as a count of quarter steps. It reads and is
// set as a number of levels.
class JTEScriptLevel {
public:
    JTEScriptLevel(double levels = 0.0) : quarters(qint16(qRound(levels * 4))) {}
    operator float() const { return quarters / 4.0f; }

private:
    qint16 quarters;
};

// What only an operator with limits or a matrix measures, kept apart from
// the token so that every other token goes without it.
struct JTETokenMeasures {
    // Operator with limits: the box of the sign with its limits, without
    // the body.
    JTESize operatorSize;
    // Matrix: baseline of each row, width and left edge of each column. A
    // matrix has as many rows and columns as its text gives, so measuring
    // sizes these to the matrix.
    QVector<int> rowBaselines;
    QVector<int> columnWidths;
    QVector<int> columnLefts;
};

// A node of the equation tree. Plain data: the factory creates and frees
// tokens, rows hold plain pointers to them.
class JTEToken {
public:
    JTEToken() : JTEToken(TK_ERROR) {}
    explicit JTEToken(JTETokenTypes type)
        : type(type)
        , formatIndex(-1)
        , fractionLevel(0)
        , modifier(0)
        , dirty(true)
    {
    }

    // Gives the token a new kind and texts; clears the over-mark and marks
    // the extent for re-measurement. Inline, and the second text set only
    // when there is one to set or clear: the lexical passes retype a token
    // for nearly every character of a long line.
    void Retype(JTETokenTypes newType, const QString& newText, const QString& newText2 = QString())
    {
        type = newType;
        text = newText;
        if (m_rare || !newText2.isEmpty())
            setText2(newText2);
        modifier = 0;
        dirty = true;
    }

    // Converts this token, when of kind from, and the whole subtree below it.
    void ChangeToken(JTETokenTypes from, JTETokenTypes to);
    // Number of cells of a column chain.
    int ColumnDepth() const;
    // For a column, the first token of cell row (from 0; past the last cell,
    // the last cell); null otherwise.
    JTEToken* GetColumnRow(int row) const;
    // Format allocation (the index of the span the token's text came from).
    void allocateFormats(JTEFormatClaims& claims, int& last);
    void _allocateFormatHelper(JTEFormatClaims& claims, int& last);
    void _allocateFormatHelperBrackets(bool opening, JTEFormatClaims& claims, int& last);

    // Appends this token's dump line (after its index) and its children.
    void Report(QString& out, QString prefix) const;

    // Layout and drawing (src/layout). x is the left edge of the token's box,
    // y its baseline; a token is measured before it is drawn. Both pick the
    // routine of the token's kind in JTETokenLayout.
    JTESize GetExtent(QPainter* painter, int x, JTESize previous, const JTEOptions& options,
                      JTETokenFactory* factory, const QList<JTFontColor>& formats);
    JTESize Draw(QPainter* painter, int x, int y, bool first, const JTEOptions& options,
                 JTETokenFactory* factory, const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut);
    JTFontColor _fontColor(const JTEOptions& options, const QList<JTFontColor>& formats,
                           bool scaleByLevel) const;
    // The kind whose font and colour the token takes under the options
    // (_fontColor): its own, but a set or logic sign typed as a character,
    // which the parse leaves raw, takes those of the symbol that its keyword
    // makes, so that both are drawn alike: of a logic keyword's sign (never
    // bold) where a logic option names the sign, else of a symbol.
    JTETokenTypes styleKind(const JTEOptions& options) const
    {
        return type == TK_RAW ? rawStyleKind(options) : type;
    }
    void SelectGUI(QPainter* painter, const JTEOptions& options, const QList<JTFontColor>& formats,
                   bool flag = false);
    static QFontMetrics _currentFontMetrics(const QPainter* painter);
    static bool HasDescender(const QString& text);
    void SetRenderLevel(int level, const JTEOptions& options);

    // Linear text forms of the token with its child rows (src/layout).
    QString GetFlatString(bool flag) const;
    QString GetDisplayString(bool useText, bool dropMultiply) const;

    // Office Math of the token with its child rows (src/export_omml).
    // preceding is the markup of the token before it; consumed tells whether
    // this token took it as its base (a power, a subscript, an evaluation
    // bar).
    QString GetOMML(const QString& preceding, bool& consumed, const JTEOptions& options, int& formatIndex,
                    const QList<JTFontColor>& formats, double scale) const;
    // The HTML that carries the token's font, size, colour, bold and italic
    // around its Office Math; both empty for a token without a format. The
    // opening sets formatIndex to the token's; scaled reduces the size by
    // the token's levels.
    QString styleOMMLStart(const JTEOptions& options, int& formatIndex, const QList<JTFontColor>& formats,
                           double scale, bool scaled) const;
    QString styleOMMLEnd(const JTEOptions& options, const QList<JTFontColor>& formats) const;
    // A fraction of two lone numbers, each in its group ("1/2").
    bool isNumberFraction() const;

    // Exports (src/export_text): the token with its child rows in MathML,
    // LaTeX or LibreOffice formula text. prev is what the token before it in
    // its row wrote; consumed tells whether this token took it as its base
    // (only a power and a subscript do).
    QString GetMathML(const QString& prev, bool& consumed, const JTEOptions& options) const;
    QString GetLatex(const QString& prev, bool& consumed, const JTEOptions& options) const;
    QString GetLibreOffice(const QString& prev, bool& consumed, const JTEOptions& options) const;

    // The child rows by their role in the construct that holds them; code
    // reads them through these rather than by number. The non-const body()
    // makes the third row, as editList3() does: a walk that only reads it
    // goes through a const token, so that it makes no row.
    // Power: the exponent; subscript: the subscript.
    const JTETokenList& exponent() const { return list1; }
    JTETokenList& exponent() { return list1; }
    const JTETokenList& subscript() const { return list1; }
    JTETokenList& subscript() { return list1; }
    // Inverse function ("arcsin"): the raised "-1" that the layout makes.
    const JTETokenList& inverseMark() const { return list1; }
    JTETokenList& inverseMark() { return list1; }
    // Square root and root: the radicand; root: the index (left of "root").
    const JTETokenList& radicand() const { return list1; }
    JTETokenList& radicand() { return list1; }
    const JTETokenList& rootIndex() const { return list2; }
    JTETokenList& rootIndex() { return list2; }
    // Fraction and small fraction.
    const JTETokenList& numerator() const { return list1; }
    JTETokenList& numerator() { return list1; }
    const JTETokenList& denominator() const { return list2; }
    JTETokenList& denominator() { return list2; }
    // Column: its first cell, and the rest of the chain (a further column or
    // the last cell).
    const JTETokenList& columnCell() const { return list1; }
    JTETokenList& columnCell() { return list1; }
    const JTETokenList& columnRest() const { return list2; }
    JTETokenList& columnRest() { return list2; }
    // Operator with limits ("int", "sigma", "lim", "box", "so", "@"): the
    // lower and upper limit and the body that follows; "box", "so" and "@"
    // keep their contents in the lower-limit row.
    const JTETokenList& lowerLimit() const { return list1; }
    JTETokenList& lowerLimit() { return list1; }
    const JTETokenList& upperLimit() const { return list2; }
    JTETokenList& upperLimit() { return list2; }
    const JTETokenList& body() const { return list3(); }
    JTETokenList& body() { return editList3(); }
    // Bracket group: what the brackets enclose, and its scripts when this
    // row holds exactly two tokens: the superscript, then the subscript.
    const JTETokenList& contents() const { return list1; }
    JTETokenList& contents() { return list1; }
    const JTETokenList& groupScripts() const { return list2; }
    JTETokenList& groupScripts() { return list2; }
    // Matrix: the cells, column by column, with the spaces between columns.
    const JTETokenList& cells() const { return list1; }
    JTETokenList& cells() { return list1; }
    // Over-mark, indicated vector and arc: the marked base.
    const JTETokenList& argument() const { return list1; }
    JTETokenList& argument() { return list1; }
    // Long division ("divisor div dividend").
    const JTETokenList& dividend() const { return list1; }
    JTETokenList& dividend() { return list1; }
    const JTETokenList& divisor() const { return list2; }
    JTETokenList& divisor() { return list2; }
    // Permutation and combination ("nPr", "nCr"): n and r.
    const JTETokenList& selectionPool() const { return list2; }
    JTETokenList& selectionPool() { return list2; }
    const JTETokenList& selectionSize() const { return list1; }
    JTETokenList& selectionSize() { return list1; }

    // The measures of an operator with limits or a matrix, made when first
    // asked for; the const form answers empty measures for a token that has
    // none.
    JTETokenMeasures& measures();
    const JTETokenMeasures& measures() const;

    // The third child row: an operator's body, a code drawing's last part.
    // Few tokens have one, so it is made when first edited; the const form
    // answers an empty row for a token without one, existingList3 none.
    const JTETokenList& list3() const;
    JTETokenList& editList3();
    JTETokenList* existingList3();
    // The three child rows, in order, for reading.
    std::array<const JTETokenList*, 3> childLists() const { return {&list1, &list2, &list3()}; }

    // The second text of a symbol: the keyword as typed, where text holds
    // the character drawn. Empty for most tokens.
    QString text2() const;
    void setText2(const QString& second);
    // Width of a TK_DELTA spacer; 0 for every other token.
    int delta() const;
    void setDelta(int width);

    // The fields are ordered and narrowed so that the token packs tightly
    // (88 bytes): a long line holds a token per character.
    JTETokenList list1;
    JTETokenList list2;
    JTESize size;
    JTETokenTypes type : 8;
    // Index into the equation's format list; -1 for none. An equation has a
    // format for each span of its text, far fewer than the field's 2^23.
    int formatIndex : 24;
    // Horizontal position within the row, set by the alignment code.
    int xOffset = 0;
    // How many small fractions hold the token; the walks that set it stop
    // at the nesting bound, inside the field's range.
    qint16 fractionLevel : 11;
    // Over-mark: 0 none, 4 a bar over a bracket group.
    qint16 modifier : 4;
    bool dirty : 1;
    JTEScriptLevel powerLevel;
    QString text;
    // The width, in points, of the lines the token draws (a fraction's rule,
    // a root's stroke, a bar), as its style last gave it.
    double lineWidth = 1.0;

private:
    // styleKind of a raw token (src/layout).
    JTETokenTypes rawStyleKind(const JTEOptions& options) const;
    // What few tokens hold (operators with limits, matrices, symbols,
    // spacers, code drawings), made when first set.
    struct Rare {
        JTETokenMeasures measures;
        JTETokenList list3;
        QString text2;
        int delta = 0;
    };
    std::unique_ptr<Rare> m_rare;
    Rare& rare();
    void ChangeToken(JTETokenTypes from, JTETokenTypes to, int depth);
    void allocateFormats(JTEFormatClaims& claims, int& last, int depth);
    void Report(QString& out, const QString& prefix, int depth) const;
    friend class JTETokenList;
};

static_assert(JTE_MAX_NESTING_DEPTH < (1 << 10), "a fraction level fits its field");
static_assert(JTE_MAX_NESTING_DEPTH * 2 * 4 < (1 << 15), "a script level fits its field");

// The passes call these in their inner loops.
inline JTEToken* JTETokenList::GetAt(int pos) const
{
    return pos >= 0 && pos < tokens.size() ? tokens.at(pos) : nullptr;
}

inline JTETokenTypes JTETokenList::TokenAt(int pos) const
{
    const JTEToken* token = GetAt(pos);
    return token ? token->type : TK_ERROR;
}

// Every walk over the tree asks each token for it.
inline JTETokenList* JTEToken::existingList3()
{
    return m_rare ? &m_rare->list3 : nullptr;
}
