// The layout frame: the measuring and drawing dispatch of a token, the font
// and colour of each kind, and the layout of a row with its strike-out runs.

#include "layout/jtetokenlayout.h"
#include "foundation/jtsetlogicsigns.h"
#include "layout/jtelayoutfonts.h"
#include "layout/jteglyphbatch.h"
#include "layout/jtepaintsetup.h"
#include "layout/jtestylememo.h"
#include "layout/jtetextshapecache.h"
#include "model/csearchreplacearray.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <tuple>

using namespace JTELayoutFonts;

namespace {

void scale(QFont& font, double factor)
{
    if (factor <= 0.0)
        return;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
}

void setBold(QFont& font, bool on)
{
    if (on)
        font.setWeight(QFont::Bold);
}

void setItalic(QFont& font, bool on)
{
    if (on)
        font.setItalic(true);
}

// The kinds measured and drawn as their text alone.
bool isPlainText(JTETokenTypes type)
{
    switch (type) {
    case TK_FUNCTION:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_RAW:
    case TK_SPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_VARIABLE:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_LITERAL:
    case TK_EQUATIONNUMBER:
        return true;
    case TK_ERROR:
    case TK_NUMBER:
    case TK_POWER:
    case TK_ARCSINCOSTAN:
    case TK_SQRT:
    case TK_ROOT:
    case TK_ROOTBASE:
    case TK_CODEDRAW2:
    case TK_SPACEDSYMBOL:
    case TK_MODIFIER:
    case TK_ADD:
    case TK_SUBTRACT:
    case TK_DIVIDE:
    case TK_MULTIPLY:
    case TK_QUOTED:
    case TK_NOSPACE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_SUBSCRIPT:
    case TK_ABVECTOR:
    case TK_EQUAL:
    case TK_LCVECTOR:
    case TK_BRACKETS:
    case TK_FRACTION:
    case TK_COLUMN:
    case TK_PARAMETER:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_GREATER:
    case TK_LESS:
    case TK_DEGREE:
    case TK_TAB:
    case TK_MATRIX:
    case TK_ABS:
    case TK_ARC:
    case TK_LONGDIV:
    case TK_PERMUTATION:
    case TK_COMBINATION:
    case TK_DELTA:
    case TK_SMALLFRACTION:
    case TK_EQUATIONMARKER:
    case TK_CELLSEPARATOR:
        break;
    }
    return false;
}

// Whether drawing a token of the kind draws ink other than the texts of the
// text shape cache (lines, paths, bracket pieces), which must come in order
// with the texts around it. A group of brackets keeps that order itself.
bool drawsOtherInk(JTETokenTypes type)
{
    switch (type) {
    case TK_SQRT:
    case TK_ROOT:
    case TK_CODEDRAW2:
    case TK_MODIFIER:
    case TK_ABVECTOR:
    case TK_LCVECTOR:
    case TK_FRACTION:
    case TK_COLUMN:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_MATRIX:
    case TK_ARC:
    case TK_LONGDIV:
    case TK_PERMUTATION:
    case TK_COMBINATION:
    case TK_SMALLFRACTION:
        return true;
    case TK_ERROR:
    case TK_FUNCTION:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_RAW:
    case TK_SPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_VARIABLE:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_LITERAL:
    case TK_EQUATIONNUMBER:
    case TK_NUMBER:
    case TK_POWER:
    case TK_ARCSINCOSTAN:
    case TK_ROOTBASE:
    case TK_SPACEDSYMBOL:
    case TK_ADD:
    case TK_SUBTRACT:
    case TK_DIVIDE:
    case TK_MULTIPLY:
    case TK_QUOTED:
    case TK_NOSPACE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_SUBSCRIPT:
    case TK_EQUAL:
    case TK_BRACKETS:
    case TK_PARAMETER:
    case TK_GREATER:
    case TK_LESS:
    case TK_DEGREE:
    case TK_TAB:
    case TK_ABS:
    case TK_DELTA:
    case TK_EQUATIONMARKER:
    case TK_CELLSEPARATOR:
        return false;
    }
    return true;
}

// The ink of a token drawn as its text, left of its box (first) and right of
// it (second); nothing for other tokens, whose constructs hold their ink.
QPair<int, int> textOverhang(const QPainter* painter, const JTEToken* token, const JTEOptions& options,
                             const QList<JTFontColor>& formats)
{
    const bool drawnAsText = isPlainText(token->type) || token->type == TK_NUMBER || token->type == TK_QUOTED;
    if (!drawnAsText || token->text.isEmpty())
        return {0, 0};
    return inkOverhang(painter, drawingFont(JTEStyleMemo::style(*token, options, formats).fontColor.font, token->text),
                       token->text, token->size.width);
}

bool isStruckOut(const JTEToken* token, const QList<JTFontColor>& formats)
{
    return token->formatIndex >= 0 && token->formatIndex < formats.size()
           && formats.at(token->formatIndex).font.strikeOut();
}

// Draws the diagonal of an open strike-out run and closes it.
void closeStrikeOut(QPainter* painter, JTStrikeOutInfo& strikeOut)
{
    const JTEGlyphBatch::OtherDrawing line(painter);
    painter->drawLine(QPointF(strikeOut.x, strikeOut.y),
                      QPointF(strikeOut.x + strikeOut.w, strikeOut.y + strikeOut.h));
    strikeOut = JTStrikeOutInfo();
}

// Opens, widens or closes the strike-out run after a token whose box is `box`.
void updateStrikeOut(QPainter* painter, const JTEToken* token, const QRectF& box,
                     const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    const bool struck = isStruckOut(token, formats);
    if (!strikeOut.active) {
        if (struck && token->type != TK_BRACKETS)
            strikeOut = {true, box.x(), box.y(), box.width(), box.height()};
        return;
    }
    if (struck) {
        const QRectF run = QRectF(strikeOut.x, strikeOut.y, strikeOut.w, strikeOut.h).united(box);
        strikeOut = {true, run.x(), run.y(), run.width(), run.height()};
    } else if (token->formatIndex >= -1) {
        // A plain token or one whose format is not struck out ends the run;
        // another negative index leaves it open.
        closeStrikeOut(painter, strikeOut);
    }
}

// The depth of the token being measured or drawn on this thread: how many
// tokens' measuring or drawing is under way around it. Each construct
// reaches its child rows through routines of its own, so the depth is
// counted here instead of being handed down. Past JTE_MAX_NESTING_DEPTH
// nothing is measured or drawn, as the model's walks stop there: each level
// costs stack, and a nest that deep has long shrunk to a point.
thread_local int tokenDepth = 0;

class NestingLevel
{
public:
    NestingLevel() { ++tokenDepth; }
    ~NestingLevel() { --tokenDepth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

// True inside a token at the bound: its child rows, and any token reached
// from it, lie past it.
bool pastNestingBound()
{
    return tokenDepth > JTE_MAX_NESTING_DEPTH;
}

void setInternalLevels(JTETokenList& row, const JTEOptions& options, int depth)
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return;
    for (JTEToken* token : qAsConst(row.tokens)) {
        if (!token->list1.IsEmpty())
            setInternalLevels(token->list1, options, depth + 1);
        if (!token->list2.IsEmpty())
            setInternalLevels(token->list2, options, depth + 1);
    }
    for (int i = 1; i < row.tokens.size(); ++i) {
        const JTEToken* group = row.tokens.at(i - 1);
        JTEToken* power = row.tokens.at(i);
        if (group->type == TK_BRACKETS && power->type == TK_POWER && power->size.height < group->size.height)
            power->size.adjust = int(row.extent().align + group->size.height - 0.8 * power->size.height - group->size.align);
    }
}

// Chooses for the painter the font the style draws `text` in: a stand-in is
// looked for only in the families that take them.
void setStyleFont(QPainter* painter, const JTETokenStyle& style, const QString& text)
{
    if (style.choosesStandIns)
        setFont(painter, drawingFont(style.fontColor.font, text));
    else
        setFont(painter, style.fontColor.font);
}

// Gives the token the font and line width of its style, as JTEToken::SelectGUI
// does, without the pen and brush: a token is measured in its font, and
// selects its pen and brush again when it is drawn.
void selectForMeasuring(JTEToken& token, QPainter* painter, const JTEOptions& options,
                        const QList<JTFontColor>& formats)
{
    const JTETokenStyle& style = JTEStyleMemo::style(token, options, formats);
    token.lineWidth = style.pen.widthF();
    if (painter && painter->isActive())
        setStyleFont(painter, style, token.text);
}

// The signs that the logic keywords ("_and", "_or", "_imp", ...) make under
// the options, read from their logic list as the keyword tables read it.
// The style of every typed sign asks for them, twice a keystroke, while the
// logic options seldom change: they are worked out again only when the
// options' logic fields are not those met last.
const QString& logicKeywordSigns(const JTEOptions& options)
{
    const auto fields = std::tie(options.logicAnd, options.logicOr, options.logicImplies, options.logicNot,
                                 options.logicQed, options.logicIff, options.logicNor);
    struct Kept {
        std::optional<std::tuple<QString, QString, QString, QString, QString, QString, QString>> fields;
        QString signs;
    };
    thread_local Kept kept;
    if (!kept.fields || *kept.fields != fields) {
        const QStringList list = options.logicList().split(QLatin1Char(','));
        kept.signs.clear();
        for (int value = 1; value < list.size(); value += 2)
            kept.signs += replacementText(list.at(value));
        kept.fields = fields;
    }
    return kept.signs;
}

// Whether each of the signs is one that a logic keyword makes under the
// options.
bool madeByLogicKeywords(const QString& signs, const JTEOptions& options)
{
    const QString& made = logicKeywordSigns(options);
    return std::all_of(signs.cbegin(), signs.cend(), [&made](QChar sign) { return made.contains(sign); });
}

} // namespace

JTETokenTypes JTEToken::rawStyleKind(const JTEOptions& options) const
{
    if (!isSetOrLogicSigns(text))
        return TK_RAW;
    return madeByLogicKeywords(text, options) ? TK_UNBOLDSYMBOL : TK_SYMBOL;
}

JTFontColor JTEToken::_fontColor(const JTEOptions& options, const QList<JTFontColor>& formats,
                                 bool scaleByLevel) const
{
    // The font is changed in place: every copy of a font counts on a row
    // that is laid out on every keystroke.
    JTFontColor fc{options.Font, options.FontColor};
    QFont& font = fc.font;
    QColor& color = fc.color;
    if (formatIndex >= 0 && formatIndex < formats.size()) {
        font = formats.at(formatIndex).font;
        font.setUnderline(false);
        color = formats.at(formatIndex).color;
    }
    const bool hasFormat = formatIndex != -1;

    if (scaleByLevel) {
        scale(font, 1.0 - qMin(int(fractionLevel), options.FracLevelMax) * options.FracLevelRatio);
        scale(font, 1.0 - qMin(double(powerLevel), double(options.PowerLevelMax)) * options.PowerLevelRatio);
    }
    // Nothing is drawn smaller than one point: the font engine takes ever
    // longer over ever smaller sizes.
    if (font.pointSizeF() > 0.0 && font.pointSizeF() < 1.0)
        font.setPointSizeF(1.0);

    // Each kind changes the family first, if at all.
    auto toSymbolFont = [&font] { font = withFamily(font, QStringLiteral("Cambria Math")); };
    auto toVariableFont = [&font, &options] {
        if (options.VariablesItalic && font.family().startsWith(QLatin1String("Cambria")))
            font = withFamily(font, QStringLiteral("Times New Roman"));
    };

    switch (styleKind(options)) {
    case TK_FUNCTION:
        setBold(font, options.FunctionsBold);
        setItalic(font, options.FunctionsItalic);
        if (!options.UseOneFont && !hasFormat) {
            if (!options.FunctionFont.isEmpty())
                font = withFamily(font, options.FunctionFont);
            color = options.FunctionColor;
        }
        break;
    case TK_UNIT:
        setBold(font, options.UnitsBold);
        setItalic(font, options.UnitsItalic);
        if (!options.UseOneFont && !hasFormat) {
            if (!options.UnitsFont.isEmpty())
                font = withFamily(font, options.UnitsFont);
            color = options.UnitColor;
        }
        break;
    case TK_GREEK:
        toSymbolFont();
        setBold(font, options.GreekBold);
        setItalic(font, options.GreekItalic);
        if (!options.UseOneFont)
            color = options.GreekColor;
        break;
    case TK_VARIABLE:
        toVariableFont();
        setBold(font, options.VariablesBold);
        setItalic(font, options.VariablesItalic);
        if (!options.UseOneFont && !hasFormat)
            color = options.VariableColor;
        break;
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
        toSymbolFont();
        setBold(font, true);
        break;
    case TK_MULTIPLY:
        toSymbolFont();
        setBold(font, options.MultiplyStyle == 1 && !hasFormat);
        break;
    case TK_WDSYMBOL:
        toSymbolFont();
        if (options.redTicks)
            color = QColor(QStringLiteral("red"));
        break;
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
        toSymbolFont();
        break;
    case TK_LCVECTOR:
    case TK_PERMUTATION:
    case TK_COMBINATION:
        setBold(font, true);
        break;
    case TK_WHOLENUMBER:
        scale(font, 1.45);
        break;
    case TK_CODEDRAW2:
        if (scaleByLevel && (text == QLatin1String("sigma") || text == QLatin1String("sum")
                             || text == QLatin1String("product")))
            scale(font, 3.0);
        break;
    case TK_ERROR:
    case TK_NUMBER:
    case TK_POWER:
    case TK_ARCSINCOSTAN:
    case TK_SQRT:
    case TK_ROOT:
    case TK_ROOTBASE:
    case TK_SEPARATOR:
    case TK_MODIFIER:
    case TK_ADD:
    case TK_SUBTRACT:
    case TK_DIVIDE:
    case TK_RAW:
    case TK_QUOTED:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_SUBSCRIPT:
    case TK_ABVECTOR:
    case TK_EQUAL:
    case TK_BRACKETS:
    case TK_FRACTION:
    case TK_COLUMN:
    case TK_PARAMETER:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_GREATER:
    case TK_LESS:
    case TK_DEGREE:
    case TK_TAB:
    case TK_MATRIX:
    case TK_ABS:
    case TK_ARC:
    case TK_LONGDIV:
    case TK_DELTA:
    case TK_SMALLFRACTION:
    case TK_EQUATIONMARKER:
    case TK_CELLSEPARATOR:
    case TK_LITERAL:
        break;
    }
    font.setStrikeOut(false);
    return fc;
}

void JTEToken::SelectGUI(QPainter* painter, const JTEOptions& options, const QList<JTFontColor>& formats, bool)
{
    const JTETokenStyle& style = JTEStyleMemo::style(*this, options, formats);
    lineWidth = style.pen.widthF();
    if (painter && painter->isActive()) {
        setStyleFont(painter, style, text);
        painter->setBrush(style.brush);
        painter->setPen(style.pen);
    }
}

QFontMetrics JTEToken::_currentFontMetrics(const QPainter* painter)
{
    return currentMetrics(painter);
}

bool JTEToken::HasDescender(const QString& text)
{
    return text == QLatin1String("g") || text == QLatin1String("j") || text == QLatin1String("p")
           || text == QLatin1String("q") || text == QLatin1String("y");
}

void JTEToken::SetRenderLevel(int level, const JTEOptions&)
{
    size.adjust = level;
}

JTESize JTEToken::GetExtent(QPainter* painter, int x, JTESize previous, const JTEOptions& options,
                            JTETokenFactory* factory, const QList<JTFontColor>& formats)
{
    if (!dirty)
        return size;
    if (pastNestingBound())
        return JTESize();
    const NestingLevel level;
    const FontPass pass(painter);
    selectForMeasuring(*this, painter, options, formats);
    JTETokenLayout layout(*this);
    JTESize result;
    if (isPlainText(type))
        layout.extentText(painter, options, result, formats);
    switch (type) {
    case TK_NUMBER:
        layout.extentNumber(painter, options, result, formats);
        break;
    case TK_POWER:
        layout.extentPower(painter, options, result, factory, previous, formats);
        break;
    case TK_ARCSINCOSTAN:
        layout.extentArcSinCosTan(painter, options, result, factory, formats);
        break;
    case TK_SQRT:
        layout.extentSqrt(painter, result, options, factory, formats);
        break;
    case TK_ROOT:
        layout.extentRoot(painter, result, options, factory, formats);
        break;
    case TK_SPACEDSYMBOL:
    case TK_ADD:
    case TK_EQUAL:
    case TK_GREATER:
    case TK_LESS:
        layout.extentSpacedSymbols(painter, options, result, x, formats);
        break;
    case TK_MULTIPLY:
        layout.extentMultiply(painter, options, result, formats);
        break;
    case TK_SUBTRACT:
        layout.extentSubtract(painter, options, result, formats);
        break;
    case TK_QUOTED:
        layout.extentQuoted(painter, options, result, formats);
        break;
    case TK_SUBSCRIPT:
        layout.extentSubscript(painter, result, options, factory, previous, formats);
        break;
    case TK_BRACKETS:
        layout.extentBrackets(painter, options, result, factory, formats);
        break;
    case TK_FRACTION:
        layout.extentFraction(painter, options, factory, result, formats);
        break;
    case TK_COLUMN:
        layout.extentColumn(painter, options, factory, result, formats);
        break;
    case TK_SMALLFRACTION:
        layout.extentSmallFraction(painter, options, factory, result, formats);
        break;
    case TK_DEGREE:
        layout.extentDegree(painter, options, result, formats);
        break;
    case TK_TAB:
        // A tab reaches the next multiple of TabWidth; without a positive
        // width there is nothing to reach.
        result.width = options.TabWidth > 0 ? options.TabWidth - (x % options.TabWidth) : 0;
        break;
    case TK_LONGDIV: {
        const QFontMetrics fm = _currentFontMetrics(painter);
        result = dividend().GetExtent(painter, options, factory, formats);
        const int h = result.height ? result.height : fm.height();
        result.width = int(h * 0.5 + result.width);
        result.height = fm.descent() + h;
        result.width += divisor().GetExtent(painter, options, factory, formats).width;
        break;
    }
    case TK_DELTA:
        layout.extentDelta(painter, options, result, formats);
        break;
    case TK_CODEDRAW2:
        layout.extentCodeDraw(painter, options, factory, result, formats);
        break;
    case TK_MODIFIER:
        layout.extentModifier(painter, options, result, factory, formats);
        break;
    case TK_ARC:
        layout.extentArc(painter, options, result, factory, formats);
        break;
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
        layout.extentIndicatedVector(painter, options, result, factory, formats);
        break;
    case TK_LCVECTOR:
        layout.extentLCVector(painter, options, result);
        break;
    case TK_ABVECTOR:
        layout.extentABVector(painter, options, result);
        break;
    case TK_MATRIX:
        layout.extentMatrix(result, painter, options, factory, x, formats);
        break;
    case TK_PERMUTATION:
    case TK_COMBINATION:
        layout.extentPermComb(painter, options, factory, result, formats);
        break;
    case TK_ERROR:
    case TK_FUNCTION:
    case TK_ROOTBASE:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_DIVIDE:
    case TK_RAW:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_VARIABLE:
    case TK_PARAMETER:
    case TK_ABS:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_EQUATIONMARKER:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_CELLSEPARATOR:
    case TK_LITERAL:
    case TK_EQUATIONNUMBER:
        break;
    }
    size = result.clamped();
    dirty = false;
    return size;
}

JTESize JTEToken::Draw(QPainter* painter, int x, int y, bool first, const JTEOptions& options,
                       JTETokenFactory* factory, const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    if (pastNestingBound())
        return JTESize();
    const NestingLevel level;
    const FontPass pass(painter);
    const JTEGlyphBatch::OtherDrawing inOrder(painter, drawsOtherInk(type));
    SelectGUI(painter, options, formats);
    JTETokenLayout layout(*this);
    if (isPlainText(type) || type == TK_QUOTED)
        JTETextShapeCache::drawText(painter, QPointF(x, y), text);
    switch (type) {
    case TK_NUMBER:
        layout.drawNumber(painter, options, x, y);
        break;
    case TK_POWER:
        exponent().Draw(painter, x, y - size.raise, 0, options, factory, formats, strikeOut);
        break;
    case TK_SUBSCRIPT:
        subscript().Draw(painter, x, y - size.raise, 0, options, factory, formats, strikeOut);
        break;
    case TK_ARCSINCOSTAN:
        layout.drawArcSinCosTan(painter, options, x, y, factory, formats, strikeOut);
        break;
    case TK_SQRT:
        layout.drawSqrt(painter, x, y, options, factory, formats, strikeOut);
        break;
    case TK_ROOT:
        layout.drawRoot(painter, x, y, options, factory, formats, strikeOut);
        break;
    case TK_SPACEDSYMBOL:
    case TK_ADD:
    case TK_EQUAL:
    case TK_GREATER:
    case TK_LESS:
    case TK_MULTIPLY:
        layout.drawSpacedSymbol(options, first, painter, x, y);
        break;
    case TK_SUBTRACT:
        layout.drawSubtract(painter, options, x, y);
        break;
    case TK_BRACKETS:
        layout.drawBrackets(painter, options, factory, x, y, formats, strikeOut);
        break;
    case TK_FRACTION:
        layout.drawFraction(painter, options, factory, x, y, formats, strikeOut);
        break;
    case TK_COLUMN:
        layout.drawColumn(painter, options, factory, x, y, formats, strikeOut);
        break;
    case TK_SMALLFRACTION:
        layout.drawSmallFraction(painter, options, x, y, factory, formats, strikeOut);
        break;
    case TK_DEGREE:
        layout.drawDegree(painter, x, y);
        break;
    case TK_CODEDRAW2:
        layout.drawCodeDraw(painter, options, x, y, factory, formats, strikeOut);
        break;
    case TK_MODIFIER:
        layout.drawModifier(painter, options, x, y, factory, formats, strikeOut);
        break;
    case TK_ARC:
        layout.drawArc(painter, options, x, y, factory, formats, strikeOut);
        break;
    case TK_IVRIGHT:
        layout.drawIVRight(painter, options, x, y, factory, formats, strikeOut);
        break;
    case TK_IVLEFT:
        layout.drawIVLeft(painter, options, x, y, factory, formats, strikeOut);
        break;
    case TK_IVBOTH:
        layout.drawIVBoth(painter, options, x, y, factory, formats, strikeOut);
        break;
    case TK_LCVECTOR:
        layout.drawLCVector(painter, options, x, y);
        break;
    case TK_ABVECTOR:
        layout.drawABVector(painter, options, x, y);
        break;
    case TK_MATRIX:
        layout.drawMatrix(options, painter, x, y, factory, formats, strikeOut);
        break;
    case TK_LONGDIV:
        layout.drawLongDiv(painter, x, y, options, factory, formats, strikeOut);
        break;
    case TK_PERMUTATION:
    case TK_COMBINATION:
        layout.drawPermComb(painter, options, x, y, factory, formats, strikeOut);
        break;
    case TK_ERROR:
    case TK_FUNCTION:
    case TK_ROOTBASE:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_DIVIDE:
    case TK_RAW:
    case TK_QUOTED:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_VARIABLE:
    case TK_PARAMETER:
    case TK_TAB:
    case TK_ABS:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_DELTA:
    case TK_UNBOLDSYMBOL:
    case TK_EQUATIONMARKER:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_CELLSEPARATOR:
    case TK_LITERAL:
    case TK_EQUATIONNUMBER:
        break;
    }
    return size;
}

JTESize JTETokenList::GetExtent(QPainter* painter, const JTEOptions& options, JTETokenFactory* factory,
                                const QList<JTFontColor>& formats)
{
    if (!dirty())
        return extent();
    if (pastNestingBound())
        return JTESize();
    const JTEStyleMemo styles(options, formats);
    const FontPass pass(painter);
    const QFont& base = options.Font;
    const int descent = JTELayoutFonts::descent(painter, base);

    JTESize size;
    size.align = descent;
    // Greatest height above the baseline and greatest depth below it.
    int maxAscent = -descent;
    int maxDescent = 0;
    JTESize previous;
    bool measured = false;
    int lead = 0;
    // The ink of a row's only token, on both sides, asked for at once.
    QPair<int, int> onlyInk;
    for (JTEToken* token : qAsConst(tokens)) {
        measured = measured || token->dirty;
        const JTESize extent = token->GetExtent(painter, size.width, previous, options, factory, formats);
        if (token == tokens.first()) {
            // Room for the first glyph's ink left of its box; the tokens after
            // it are measured where they are drawn.
            if (tokens.size() == 1)
                onlyInk = textOverhang(painter, token, options, formats);
            lead = tokens.size() == 1 ? onlyInk.first : leadingInk(painter, options, formats);
            size.width = lead;
        }
        size.width = jteClampExtent(qint64(size.width) + extent.width);
        maxAscent = qMax(maxAscent, extent.height - extent.align);
        maxDescent = qMax(maxDescent, extent.align);
        previous = extent;
    }
    if (!tokens.isEmpty()) {
        size.align = maxDescent;
        size.height = jteClampExtent(qint64(maxAscent) + maxDescent);
        const int trailing = tokens.size() == 1 ? onlyInk.second : trailingInk(painter, options, formats);
        size.width = jteClampExtent(qint64(size.width) + trailing);
    }
    // A row leaves the painter in its base font, or in the font its last
    // measured token chose: every token measured sets its own font first, so
    // the base font is set only when no token was measured.
    if (!measured)
        setFont(painter, base);
    setMeasured(size, lead);
    return size;
}

int JTETokenList::leadingInk(const QPainter* painter, const JTEOptions& options,
                             const QList<JTFontColor>& formats) const
{
    // The spacers that align equals signs stand before the room, so that
    // every line keeps its own.
    for (const JTEToken* token : tokens) {
        if (token->type != TK_DELTA)
            return textOverhang(painter, token, options, formats).first;
    }
    return 0;
}

int JTETokenList::trailingInk(const QPainter* painter, const JTEOptions& options,
                              const QList<JTFontColor>& formats) const
{
    return tokens.isEmpty() ? 0 : textOverhang(painter, tokens.last(), options, formats).second;
}

void JTETokenList::Draw(QPainter* painter, int x, int y, int, const JTEOptions& options,
                        JTETokenFactory* factory, const QList<JTFontColor>& formats, JTStrikeOutInfo& strikeOut)
{
    if (!painter || !painter->isActive() || tokens.isEmpty() || pastNestingBound())
        return;
    const JTEStyleMemo styles(options, formats);
    const FontPass pass(painter);
    const JTEGlyphBatch::Batch batch(painter);
    const JTEPaintSetup::AreaPass area(painter);
    // A token whose box lies wholly outside what the device shows is not
    // drawn, so a deep nest, whose boxes grow far past any screen, draws in
    // the time of what is seen.
    const QRectF reachable = JTEPaintSetup::reachableArea(painter);
    int offset = inkLead();
    JTESize previous;
    for (int i = 0; i < tokens.size(); ++i) {
        JTEToken* token = tokens.at(i);
        const int adjust = token->size.adjust;
        const JTESize extent = token->GetExtent(painter, offset, previous, options, factory, formats);
        const QRectF box(x + offset, y + adjust + extent.align - extent.height, extent.width, extent.height);
        if (JTEPaintSetup::reaches(reachable, x + offset, y + adjust, extent))
            token->Draw(painter, x + offset, y + adjust, i == 0, options, factory, formats, strikeOut);
        updateStrikeOut(painter, token, box, formats, strikeOut);
        offset += extent.width;
        previous = extent;
    }
}

void JTETokenList::SetInternalLevels(const JTEOptions& options)
{
    setInternalLevels(*this, options, 0);
}
