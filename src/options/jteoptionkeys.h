#pragma once

// The settings keys of the options record and their ranges, shared by the
// settings reader and writer and by the clamp of the document readers.

#include "options/jteoptions.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

// The range that the settings reader clamps a numbered option into.
struct JTEOptionRange
{
    int min = 0;
    int max = -1; // below min: the field is no number of the table
};

// The range of the int field in the table of settings keys below.
JTEOptionRange settingsRange(int JTEOptionFields::*field);

inline QString letterKey(int index)
{
    return QStringLiteral("Letters_") + QChar(QLatin1Char('A').unicode() + index);
}

// Hands every one of the 105 settings keys to the visitor, with its field,
// the value that a missing key gives and, for numbers, the range. A field
// passed as its own fallback keeps its present value when the key is
// missing. `Fields` is JTEOptionFields, or const JTEOptionFields for a
// visitor that only reads the record. The visitor provides
//   number(key, int field, int fallback, int min, int max)
//   number(key, double field, double fallback, double min, double max)
//   flag(key, bool field, bool fallback)
//   text(key, QString field, QString fallback)
//   color(key, QColor field, QColor fallback)
//   font(key, QFont field, QFont fallback)
//   pen(key, JTPen field, QPen fallback)
// with the fields taken by (const) reference.
template<typename Fields, typename Visitor>
void visitSettingsKeys(Fields& o, Visitor& v)
{
    const QString times = QStringLiteral("Times New Roman");
    const QColor black(Qt::black);

    v.number("TabWidth", o.TabWidth, 80, 0, 80);
    v.number("VerticalSpacing", o.VerticalSpacing, 1000, 0, 5000);
    v.number("LowerCase", o.LowerCase, o.LowerCase, 0, 2);
    v.number("DisplayVect", o.DisplayVect, o.DisplayVect, 0, 3);
    v.number("DoubleCaps", o.DoubleCaps, o.DoubleCaps, 0, 3);
    v.flag("RaiseDecimal", o.RaiseDecimal, false);
    v.flag("DetectColumnVectors", o.DetectColumnVectors, o.DetectColumnVectors);
    v.flag("FunctionsItalic", o.FunctionsItalic, false);
    v.flag("FunctionsBold", o.FunctionsBold, false);
    v.flag("VariablesItalic", o.VariablesItalic, true);
    v.flag("VariablesBold", o.VariablesBold, false);
    v.flag("GreekItalic", o.GreekItalic, false);
    v.flag("GreekBold", o.GreekBold, false);
    for (int i = 0; i < 26; ++i)
        v.flag(letterKey(i), o.*LetterFlags[i], false);
    v.font("Font", o.Font, QFont(times, 12));
    v.color("FontColor", o.FontColor, black);
    v.flag("UsePhiVariant", o.UsePhiVariant, false);
    v.flag("UseSigmaVariant", o.UseSigmaVariant, false);
    v.flag("UseThetaVariant", o.UseThetaVariant, false);
    v.flag("UseUpsilonVariant", o.UseUpsilonVariant, false);
    v.flag("UsePiVariant", o.UsePiVariant, false);
    v.number("PowerRaise", o.PowerRaise, 0.6, 0.0, 1.0);
    v.number("FractionGap", o.FractionGap, 3, 0, 5);
    v.number("SqrtGap", o.SqrtGap, 6, 0, 10);
    v.number("BoxGap", o.BoxGap, 5, 0, 8);
    v.number("SqrtThickness1", o.SqrtThickness1, 30, 0, 150);
    v.number("SqrtThickness2", o.SqrtThickness2, 90, 0, 300);
    v.number("MultiplyStyle", o.MultiplyStyle, 0, 0, 2);
    v.number("FracLevelMax", o.FracLevelMax, 4, 0, 10);
    v.number("PowerLevelMax", o.PowerLevelMax, 2, 0, 10);
    v.number("FracLevelRatio", o.FracLevelRatio, 0.3, 0.0, 1.0);
    v.number("PowerLevelRatio", o.PowerLevelRatio, 0.3, 0.0, 1.0);
    v.number("VectorArrowSize", o.VectorArrowSize, 5, 0, 50);
    v.pen("GeneralPen", o.GeneralPen, JTEOptionFields::defaultGeneralPen());
    v.number("IntegralStyle", o.IntegralStyle, 0, 0, 1);
    v.number("PermCombStyle", o.PermCombStyle, 2, 0, 2);
    v.flag("UseZazurezuzEntry", o.UseZazurezuzEntry, true);
    v.flag("UseIndicatedVectors", o.UseIndicatedVectors, o.UseIndicatedVectors);
    v.flag("UseAutomaticVectors", o.UseAutomaticVectors, o.UseAutomaticVectors);
    v.flag("UseOneFont", o.UseOneFont, o.UseOneFont);
    v.flag("UnitsBold", o.UnitsBold, false);
    v.flag("UnitsItalic", o.UnitsItalic, false);
    v.flag("QuoteBold", o.QuoteBold, false);
    v.flag("QuoteItalic", o.QuoteItalic, false);
    v.flag("redTicks", o.redTicks, false);
    v.text("UnitsFont", o.UnitsFont, times);
    v.text("QuoteFont", o.QuoteFont, times);
    v.text("FunctionFont", o.FunctionFont, times);
    v.text("VectorFont", o.VectorFont, times);
    v.color("GreekColor", o.GreekColor, black);
    v.color("VariableColor", o.VariableColor, black);
    v.color("FunctionColor", o.FunctionColor, black);
    v.color("UnitColor", o.UnitColor, black);
    v.color("QuoteColor", o.QuoteColor, black);
    v.color("VectorColor", o.VectorColor, black);
    v.text("UnitsList", o.UnitsList, o.UnitsList);
    v.text("MacroList", o.MacroList, o.MacroList);
    v.flag("ShrinkNonAlgebraicFractions", o.ShrinkNonAlgebraicFractions, o.ShrinkNonAlgebraicFractions);
    v.flag("ExpandSubtract", o.ExpandSubtract, true);
    v.number("NegativeNumberStyle", o.NegativeNumberStyle, 0, 0, 2);
    v.number("MatrixVerticalSpacing", o.MatrixVerticalSpacing, 10, 0, 150);
    v.number("MatrixHorizontalSpacing", o.MatrixHorizontalSpacing, 500, 0, 1000);
    v.number("MatrixAlign", o.MatrixAlign, 1, 0, 2);
    v.flag("UseWordFont", o.UseWordFont, false);
    v.flag("useStandardFont", o.useStandardFont, false);
    v.flag("useStandardFontSize", o.useStandardFontSize, false);
    v.flag("forceEquationsToStandard", o.forceEquationsToStandard, true);
    v.flag("UseWingdings", o.UseWingdings, o.UseWingdings);
    v.flag("WipeBackground", o.WipeBackground, o.WipeBackground);
    v.number("VerticalAlignStyle", o.VerticalAlignStyle, 0, 0, 1);
    v.flag("AlignEquals", o.AlignEquals, true);
    v.number("ArrowHeadStyle", o.ArrowHeadStyle, 0, 0, 1);
    v.text("logicAnd", o.logicAnd, QStringLiteral("8226"));
    v.text("logicOr", o.logicOr, QStringLiteral("8744"));
    v.text("logicImplies", o.logicImplies, QStringLiteral("8835"));
    v.text("logicIff", o.logicIff, QStringLiteral("8801"));
    v.text("logicNot", o.logicNot, QStringLiteral("126"));
    v.text("logicNor", o.logicNor, QStringLiteral("8711"));
    v.text("logicQed", o.logicQed, QStringLiteral("8756"));
    v.flag("ThickVinculum", o.ThickVinculum, false);
}
