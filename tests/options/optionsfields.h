#pragma once

// Field-by-field tools for the options tests: every field of JTEOptions with
// where it is kept, a way to give each field a value other than its default,
// and a list of the fields in which two records differ.

#include "options/jteoptions.h"

#include <QStringList>

namespace OptionsFields {

// Where a field is kept.
enum Place {
    Settings = 1,  // a key of the settings group
    Block = 2,     // the current document block (version 9)
    OldBlock = 4,  // the older (pre-Qt) block of record version 6
    Copied = 8,    // taken by a copy
    Toggle = 16,   // ChangeToggle, which is neither kept nor copied
    All = ~0,
};
constexpr int SBO = Settings | Block | OldBlock | Copied;

#define JTE_OPTION_FIELDS(X)                                                                       \
    X(decimalPoint, Copied) X(listSeparator, Copied) X(LowerCase, SBO) X(DisplayVect, SBO)         \
    X(DoubleCaps, SBO) X(TabWidth, SBO) X(VerticalSpacing, SBO) X(RaiseDecimal, SBO)               \
    X(ChangeToggle, Toggle) X(DetectColumnVectors, SBO) X(FunctionsItalic, SBO) X(FunctionsBold, SBO)   \
    X(VariablesItalic, SBO) X(VariablesBold, SBO) X(GreekItalic, SBO) X(GreekBold, SBO)            \
    X(Letters_A, SBO) X(Letters_B, SBO) X(Letters_C, SBO) X(Letters_D, SBO) X(Letters_E, SBO)      \
    X(Letters_F, SBO) X(Letters_G, SBO) X(Letters_H, SBO) X(Letters_I, SBO) X(Letters_J, SBO)      \
    X(Letters_K, SBO) X(Letters_L, SBO) X(Letters_M, SBO) X(Letters_N, SBO) X(Letters_O, SBO)      \
    X(Letters_P, SBO) X(Letters_Q, SBO) X(Letters_R, SBO) X(Letters_S, SBO) X(Letters_T, SBO)      \
    X(Letters_U, SBO) X(Letters_V, SBO) X(Letters_W, SBO) X(Letters_X, SBO) X(Letters_Y, SBO)      \
    X(Letters_Z, SBO) X(Font, SBO) X(FontColor, Settings | OldBlock | Copied)                      \
    X(UsePhiVariant, SBO) X(UseSigmaVariant, SBO) X(UseThetaVariant, SBO)                          \
    X(UseUpsilonVariant, SBO) X(UsePiVariant, Settings | Copied) X(PowerRaise, SBO)                \
    X(FractionGap, SBO) X(SqrtGap, SBO) X(BoxGap, Settings | Block | Copied)                       \
    X(SqrtThickness1, SBO) X(SqrtThickness2, SBO) X(MultiplyStyle, SBO) X(FracLevelMax, SBO)       \
    X(PowerLevelMax, SBO) X(FracLevelRatio, SBO) X(PowerLevelRatio, SBO) X(VectorArrowSize, SBO)   \
    X(GeneralPen, SBO) X(IntegralStyle, SBO) X(PermCombStyle, SBO) X(UseZazurezuzEntry, SBO)       \
    X(UseIndicatedVectors, SBO) X(UseAutomaticVectors, SBO) X(UseOneFont, SBO) X(UnitsBold, SBO)   \
    X(UnitsItalic, SBO) X(QuoteBold, SBO) X(QuoteItalic, SBO) X(redTicks, Settings | Copied)       \
    X(UnitsFont, SBO) X(QuoteFont, SBO) X(FunctionFont, SBO) X(VectorFont, SBO)                    \
    X(GreekColor, SBO) X(VariableColor, SBO) X(FunctionColor, SBO) X(UnitColor, SBO)               \
    X(QuoteColor, SBO) X(VectorColor, SBO) X(UnitsList, SBO) X(MacroList, SBO)                     \
    X(ShrinkNonAlgebraicFractions, SBO) X(ExpandSubtract, SBO) X(NegativeNumberStyle, SBO)         \
    X(MatrixVerticalSpacing, SBO) X(MatrixHorizontalSpacing, SBO) X(MatrixAlign, SBO)              \
    X(UseWordFont, SBO) X(useStandardFont, SBO) X(useStandardFontSize, SBO)                        \
    X(forceEquationsToStandard, Settings | Block | Copied) X(UseWingdings, SBO)                    \
    X(WipeBackground, SBO) X(VerticalAlignStyle, SBO) X(AlignEquals, SBO) X(ArrowHeadStyle, SBO)   \
    X(MinimalParsing, Copied) X(ExpandMacros, Copied) X(SpacedSymbolGaps, Copied)                  \
    X(DetectScientificNotation, Copied) X(DetectSubscripts, Copied)                                \
    X(AlwaysMakeSubscripts, Copied) X(DetectMatrices, Copied) X(DetectQuotedText, Copied)          \
    X(PlusMinusKeyword, Copied) X(LetterODegree, Copied) X(BacktickDegree, Copied)                 \
    X(DetectTabs, Copied) X(DetectLongDivision, Copied) X(DetectArcs, Copied)                      \
    X(DetectCombPerm, Copied) X(ReloadKeywordTables, Copied) X(ColumnAfterBrackets, Copied)        \
    X(MixedNumeralsAlternate, Copied) X(logicAnd, Settings | Block | Copied)                       \
    X(logicOr, Settings | Block | Copied) X(logicImplies, Settings | Block | Copied)                \
    X(logicIff, Settings | Block | Copied) X(logicNot, Settings | Block | Copied)                   \
    X(logicNor, Settings | Block | Copied) X(logicQed, Settings | Block | Copied)                   \
    X(RelationsList, Copied) X(SymbolsList, Copied) X(DegreeList, Copied)                          \
    X(CircledNumbersList, Copied) X(TickCrossList, Copied) X(DoubleStruckList, Copied)             \
    X(MiscSymbolsList, Copied) X(GreekList, Copied) X(FunctionsList, Copied)                       \
    X(InverseFunctionsList, Copied) X(PowerShortcutsList, Copied) X(CodeDrawList, Copied)          \
    X(ModifiersList, Copied) X(Product, Copied) X(Scale, Copied)                                   \
    X(DetectEquationMarker, Copied) X(ThickVinculum, Settings | Copied)

inline bool same(const JTPen& a, const JTPen& b)
{
    return QPen(a) == QPen(b) && a.widthF() == b.widthF() && a.widthText() == b.widthText();
}
template<typename T>
bool same(const T& a, const T& b)
{
    return a == b;
}

// The fields of `places` in which the records differ.
inline QStringList differences(const JTEOptions& a, const JTEOptions& b, int places)
{
    QStringList names;
#define JTE_COMPARE_FIELD(name, where)                                                             \
    if (((where) & places) && !same(a.name, b.name))                                               \
        names << QStringLiteral(#name);
    JTE_OPTION_FIELDS(JTE_COMPARE_FIELD)
#undef JTE_COMPARE_FIELD
    return names;
}

// How many fields are kept in `places`.
inline int fieldCount(int places)
{
    int count = 0;
#define JTE_COUNT_FIELD(name, where) count += ((where) & places) ? 1 : 0;
    JTE_OPTION_FIELDS(JTE_COUNT_FIELD)
#undef JTE_COUNT_FIELD
    return count;
}

// The names of the fields kept in `places`.
inline QStringList names(int places)
{
    QStringList list;
#define JTE_NAME_FIELD(name, where)                                                                \
    if ((where) & places)                                                                          \
        list << QStringLiteral(#name);
    JTE_OPTION_FIELDS(JTE_NAME_FIELD)
#undef JTE_NAME_FIELD
    return list;
}

// Copies the fields of `places` from `source`.
inline void copyFields(JTEOptions& destination, const JTEOptions& source, int places)
{
#define JTE_COPY_FIELD(name, where)                                                                \
    if ((where) & places)                                                                          \
        destination.name = source.name;
    JTE_OPTION_FIELDS(JTE_COPY_FIELD)
#undef JTE_COPY_FIELD
}

// A value other than the present one, inside every range of the settings;
// colours and texts also differ from field to field (by `index`).
inline void change(int& value, int) { value = value > 0 ? value - 1 : value + 1; }
inline void change(double& value, int) { value = value * 0.5; }
inline void change(bool& value, int) { value = !value; }
inline void change(QChar& value, int)
{
    value = value == QLatin1Char('#') ? QLatin1Char('*') : QLatin1Char('#');
}
inline void change(QString& value, int index) { value += QString::number(index); }
inline void change(QColor& value, int index)
{
    value = QColor(QRgb(value.rgb() ^ (0x00102030u + uint(index))));
}
inline void change(QFont& value, int)
{
    value = QFont(value.family() == QLatin1String("Arial") ? QStringLiteral("Cambria")
                                                           : QStringLiteral("Arial"),
                  value.pointSize() + 5, QFont::Bold, !value.italic());
}
inline void change(JTPen& value, int) { value.setWidthF(value.widthF() + 0.75); }

// A record in which every field of `places` differs from the same field of
// `base`, all within the settings' ranges.
inline JTEOptions changedRecord(const JTEOptions& base, int places)
{
    JTEOptions record(base);
    int index = 0;
#define JTE_CHANGE_FIELD(name, where)                                                              \
    if ((where) & places)                                                                          \
        change(record.name, ++index);
    JTE_OPTION_FIELDS(JTE_CHANGE_FIELD)
#undef JTE_CHANGE_FIELD
    // The default row gap less one still lies above the settings' range.
    if (places & Settings)
        record.MatrixVerticalSpacing = 120;
    return record;
}

} // namespace OptionsFields
