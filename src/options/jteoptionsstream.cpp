/*
 * Writes an options record into a document as a marked, versioned block, and reads it back in
 * either of two encodings. operator<< always writes version 9 in the current encoding. operator>>
 * tries loadQT and then loadPreQT, and only the one matching the FileFromQT flag goes past its
 * first test. Both loaders check the opening marker and the version, read the fields in the
 * writer's order with later fields guarded by version, pass the record through
 * clampDocumentValues, and accept the block only when the stream is still Ok and the closing
 * marker follows. Fields that the block does not hold keep the values the record had before the
 * read.
 */
#include "options/jteoptions.h"
#include "options/jteoptionkeys.h"

#include "foundation/jtglobals.h"
#include "foundation/jtoldencoding.h"
#include "foundation/jtstreamcheck.h"
#include "foundation/jtsettingclamp.h"

#include <QDataStream>

#include <cmath>

namespace {

const QString OpeningMarker = QStringLiteral("JTEOptions");
const QString ClosingMarker = QStringLiteral("/JTEOptions/");
// The write order in operator<< and the read order in loadQT must stay in step for every version
// up to this one.
constexpr qint8 CurrentBlockVersion = 9;

// Brings numbers read from a document into the ranges that the settings
// reader uses, so that a damaged document cannot hand the layout absurd
// values. Two ranges differ: documents keep matrix row gaps up to 1000, and
// a tab must have some width.
class DocumentClamp
{
public:
    void number(const QString& key, int& field, int, int min, int max)
    {
        // Only these two keys get their own limits; every other number uses the range that
        // visitSettingsKeys supplies, as the settings reader does.
        if (key == QLatin1String("MatrixVerticalSpacing"))
            max = 1000;
        else if (key == QLatin1String("TabWidth"))
            min = 1;
        field = checkSetting(field, min, max);
    }
    void number(const QString&, double& field, double fallback, double min, double max)
    {
        // NaN or infinity cannot be clamped, so such a value is replaced by the field's fallback;
        // for example an infinite PowerRaise becomes its fallback, not its maximum.
        field = std::isfinite(field) ? checkSetting(field, min, max) : fallback;
    }
    void font(const QString&, QFont& field, const QFont& fallback) { checkFontSize(field, fallback.pointSizeF()); }
    void pen(const QString&, JTPen& field, const QPen&) { field.repairWidth(); }
    // Flags, texts and colours have no range and pass through unchanged.
    void flag(const QString&, bool&, bool) {}
    void text(const QString&, QString&, const QString&) {}
    void color(const QString&, QColor&, const QColor&) {}
};

void clampDocumentValues(JTEOptionFields& options)
{
    DocumentClamp clamp;
    visitSettingsKeys(options, clamp);
}

// Texts of the current block, each no longer than the bytes left.
void readTexts(QDataStream& stream, std::initializer_list<QString*> texts)
{
    // The loop goes on after a failed read; the failure shows later in the stream status, which
    // both loaders test at the end.
    for (QString* text : texts)
        readCheckedString(stream, *text);
}

template<typename T>
void readOldAll(QDataStream& stream, std::initializer_list<T*> fields)
{
    for (T* field : fields)
        readOld(stream, *field);
}

} // namespace

QDataStream& operator<<(QDataStream& s, const JTEOptions& o)
{
    // The version is written as one signed byte; loadQT reads it back as unsigned.
    s << OpeningMarker << CurrentBlockVersion;
    s << o.LowerCase << o.DisplayVect << o.DoubleCaps << o.TabWidth << o.VerticalSpacing;
    s << o.RaiseDecimal << o.DetectColumnVectors << o.FunctionsItalic << o.FunctionsBold
      << o.VariablesItalic << o.VariablesBold << o.GreekItalic << o.GreekBold;
    // The 26 letter flags go through LetterFlags in alphabetical order, the same table that both
    // loaders read with.
    for (const auto letter : LetterFlags)
        s << o.*letter;
    // FontColor is not written; in this encoding only the six colours of the token kinds below are
    // kept.
    s << o.Font;
    s << o.UsePhiVariant << o.UseSigmaVariant << o.UseThetaVariant << o.UseUpsilonVariant;
    s << o.PowerRaise;
    s << o.FractionGap << o.SqrtGap << o.SqrtThickness1 << o.SqrtThickness2 << o.MultiplyStyle
      << o.FracLevelMax << o.PowerLevelMax;
    s << o.FracLevelRatio << o.PowerLevelRatio;
    s << o.VectorArrowSize << o.GeneralPen << o.IntegralStyle;
    s << o.UseZazurezuzEntry << o.UseIndicatedVectors << o.UseAutomaticVectors << o.UseOneFont
      << o.UnitsBold << o.UnitsItalic << o.QuoteBold << o.QuoteItalic;
    s << o.UnitsFont << o.QuoteFont << o.FunctionFont << o.VectorFont;
    s << o.GreekColor << o.VariableColor << o.FunctionColor << o.UnitColor << o.QuoteColor
      << o.VectorColor;
    s << o.UnitsList << o.MacroList;
    s << o.ShrinkNonAlgebraicFractions << o.ExpandSubtract;
    s << o.NegativeNumberStyle << o.MatrixVerticalSpacing << o.MatrixHorizontalSpacing
      << o.MatrixAlign;
    s << o.UseWordFont << o.BoxGap << o.PermCombStyle << o.UseWingdings << o.VerticalAlignStyle
      << o.WipeBackground << o.AlignEquals << o.ArrowHeadStyle;
    s << o.useStandardFont << o.useStandardFontSize;
    // The logic symbols go in this order, with Not before Qed and Iff and Nor last, which differs
    // from their declaration order; loadQT reads them in the same order.
    s << o.logicAnd << o.logicOr << o.logicImplies << o.logicNot << o.logicQed << o.logicIff
      << o.logicNor;
    s << o.forceEquationsToStandard;
    s << ClosingMarker;
    return s;
}

QDataStream& operator>>(QDataStream& s, JTEOptions& o)
{
    // Only one loader can pass its FileFromQT test, and the other returns false at once, so a
    // block that fails part-way is not read a second time. ReadCorruptData is set only when no
    // earlier error is recorded, which leaves a more specific status in place.
    if (!o.loadQT(s) && !o.loadPreQT(s) && s.status() == QDataStream::Ok)
        s.setStatus(QDataStream::ReadCorruptData);
    return s;
}

bool JTEOptions::loadQT(QDataStream& s)
{
    // Once the version is accepted, fields are overwritten as they are read, so a false answer
    // after that point can leave the record partly updated.
    if (!FileFromQT)
        return false;
    QString marker;
    readTexts(s, {&marker});
    if (marker != OpeningMarker)
        return false;
    qint8 versionByte = 0;
    s >> versionByte;
    // The byte is taken as unsigned: a stored -1 reads as 255 and passes every version test below,
    // while 0 to 4 are refused before any field changes.
    const int version = quint8(versionByte);
    if (version < 5)
        return false;

    s >> LowerCase >> DisplayVect >> DoubleCaps >> TabWidth >> VerticalSpacing;
    s >> RaiseDecimal >> DetectColumnVectors >> FunctionsItalic >> FunctionsBold
      >> VariablesItalic >> VariablesBold >> GreekItalic >> GreekBold;
    for (const auto letter : LetterFlags)
        s >> this->*letter;
    s >> Font;
    s >> UsePhiVariant >> UseSigmaVariant >> UseThetaVariant >> UseUpsilonVariant;
    s >> PowerRaise;
    s >> FractionGap >> SqrtGap >> SqrtThickness1 >> SqrtThickness2 >> MultiplyStyle
      >> FracLevelMax >> PowerLevelMax;
    s >> FracLevelRatio >> PowerLevelRatio;
    s >> VectorArrowSize;
    if (version <= 6) {
        // Blocks before version 7 held a plain pen.
        QPen pen;
        // If readCheckedPen reports a failure, GeneralPen keeps the value it had before the read.
        if (readCheckedPen(s, pen))
            GeneralPen = pen;
    } else {
        s >> GeneralPen;
    }
    s >> IntegralStyle;
    s >> UseZazurezuzEntry >> UseIndicatedVectors >> UseAutomaticVectors >> UseOneFont
      >> UnitsBold >> UnitsItalic >> QuoteBold >> QuoteItalic;
    readTexts(s, {&UnitsFont, &QuoteFont, &FunctionFont, &VectorFont});
    // Each colour goes through readCheckedColor rather than a plain >>.
    for (QColor* color : {&GreekColor, &VariableColor, &FunctionColor, &UnitColor, &QuoteColor, &VectorColor})
        readCheckedColor(s, *color);
    readTexts(s, {&UnitsList, &MacroList});
    s >> ShrinkNonAlgebraicFractions >> ExpandSubtract;
    s >> NegativeNumberStyle >> MatrixVerticalSpacing >> MatrixHorizontalSpacing >> MatrixAlign;
    s >> UseWordFont >> BoxGap >> PermCombStyle >> UseWingdings >> VerticalAlignStyle
      >> WipeBackground >> AlignEquals >> ArrowHeadStyle;
    // The BoxGap read from a version 5 or 6 block is replaced by the default 5; the read itself is
    // still needed so that the fields after it line up.
    if (version <= 6)
        BoxGap = 5;
    // Each later version only appends fields, so an older block stops earlier and the fields after
    // it keep their previous values; for example a version 7 block leaves the logic symbols and
    // forceEquationsToStandard untouched.
    if (version >= 6)
        s >> useStandardFont >> useStandardFontSize;
    if (version >= 8)
        readTexts(s, {&logicAnd, &logicOr, &logicImplies, &logicNot, &logicQed, &logicIff, &logicNor});
    if (version >= 9)
        s >> forceEquationsToStandard;
    // Clamping happens before the closing marker is checked, so a block that then fails still
    // leaves no out-of-range number in the record.
    clampDocumentValues(*this);

    readTexts(s, {&marker});
    // A short or damaged stream fails here through its status, even when the marker text happens
    // to match.
    return s.status() == QDataStream::Ok && marker == ClosingMarker;
}

bool JTEOptions::loadPreQT(QDataStream& s)
{
    if (FileFromQT)
        return false;
    QString marker;
    // readOld reads the older binary encoding one field at a time, in the same order as the
    // current block up to UseWordFont.
    readOld(s, marker);
    if (marker != OpeningMarker)
        return false;
    unsigned short version = 0;
    readOld(s, version);
    // Version 0 is refused before any field is touched; versions 1 to 6 are read with the guards
    // below.
    if (version == 0)
        return false;

    readOldAll<int>(s, {&LowerCase, &DisplayVect, &DoubleCaps, &TabWidth, &VerticalSpacing});
    readOldAll<bool>(s, {&RaiseDecimal, &DetectColumnVectors, &FunctionsItalic, &FunctionsBold,
                         &VariablesItalic, &VariablesBold, &GreekItalic, &GreekBold});
    for (const auto letter : LetterFlags)
        readOld(s, this->*letter);
    // In this encoding the font and FontColor are read together, and this is the only place where
    // FontColor comes from a document.
    readOld(s, Font, FontColor);
    readOldAll<bool>(s, {&UsePhiVariant, &UseSigmaVariant, &UseThetaVariant, &UseUpsilonVariant});
    readOld(s, PowerRaise);
    readOldAll<int>(s, {&FractionGap, &SqrtGap, &SqrtThickness1, &SqrtThickness2, &MultiplyStyle,
                        &FracLevelMax, &PowerLevelMax});
    readOldAll<double>(s, {&FracLevelRatio, &PowerLevelRatio});
    readOld(s, VectorArrowSize);
    readOldLogPen(s, GeneralPen);
    readOld(s, IntegralStyle);
    readOldAll<bool>(s, {&UseZazurezuzEntry, &UseIndicatedVectors, &UseAutomaticVectors,
                         &UseOneFont, &UnitsBold, &UnitsItalic, &QuoteBold, &QuoteItalic});
    readOldAll<QString>(s, {&UnitsFont, &QuoteFont, &FunctionFont, &VectorFont});
    for (QColor* color : {&GreekColor, &VariableColor, &FunctionColor, &UnitColor, &QuoteColor,
                          &VectorColor})
        readOldColorref(s, *color);
    readOldAll<QString>(s, {&UnitsList, &MacroList});
    readOldAll<bool>(s, {&ShrinkNonAlgebraicFractions, &ExpandSubtract});
    readOldAll<int>(s, {&NegativeNumberStyle, &MatrixVerticalSpacing, &MatrixHorizontalSpacing,
                        &MatrixAlign});
    readOld(s, UseWordFont);
    if (version >= 2) {
        // BoxGap is read so that the fields after it line up, then set to its default of 5, as
        // loadQT does for blocks before version 7.
        readOld(s, BoxGap);
        BoxGap = 5;
        readOld(s, PermCombStyle);
        readOld(s, UseWingdings);
        readOld(s, VerticalAlignStyle);
        readOld(s, WipeBackground);
    }
    if (version >= 3)
        readOld(s, AlignEquals);
    if (version >= 4)
        readOld(s, ArrowHeadStyle);
    // Version 6 adds the two standard-font flags here; the logic symbols and
    // forceEquationsToStandard are never read from this encoding.
    if (version >= 6)
        readOldAll<bool>(s, {&useStandardFont, &useStandardFontSize});
    clampDocumentValues(*this);

    readOld(s, marker);
    return s.status() == QDataStream::Ok && marker == ClosingMarker;
}
