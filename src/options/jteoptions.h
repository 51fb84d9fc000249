#pragma once

#include "foundation/jtpen.h"
#include "options/jtedefaultlists.h"

#include <QChar>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QDataStream;

// The product whose defaults JTEOptions::Initialise loads. Seven products
// share the record; this program is product 0 and refuses the others.
enum EquationProducts {
    EP_JTEQUATION5 = 0,
    EP_LASTPRODUCT = 6
};

// Every option of one equation, in declaration order, with the product-0
// default as initialiser. A field that is kept in the settings file has the
// name of its settings key. The fields live in this base so that copying
// can take all of them at once and leave out only ChangeToggle.
struct JTEOptionFields
{
    QChar decimalPoint = QLatin1Char('.');   // of the system locale, set by Initialise
    QChar listSeparator = QLatin1Char(',');  // ',' or ';', set by Initialise
    int LowerCase = 1;        // lower-case vectors: 0 never, 1 best guess, 2 the Letters_ flags
    int DisplayVect = 3;      // vector mark: 0 bold, 1 line below, 2 tilde below, 3 arrow
    int DoubleCaps = 1;       // "AB": 0 letters, 1 vector, 2 line segment, 3 line
    int TabWidth = 80;        // pixels
    int VerticalSpacing = 1000;
    bool RaiseDecimal = false;
    bool ChangeToggle = false; // flipped when the user accepts edited options; never stored or copied
    bool DetectColumnVectors = true;
    bool FunctionsItalic = false;
    bool FunctionsBold = false;
    bool VariablesItalic = true;
    bool VariablesBold = false;
    bool GreekItalic = false;
    bool GreekBold = false;
    // The lower-case letters that are vectors when LowerCase is 2.
    bool Letters_A = false, Letters_B = false, Letters_C = false, Letters_D = false;
    bool Letters_E = false, Letters_F = false, Letters_G = false, Letters_H = false;
    bool Letters_I = false, Letters_J = false, Letters_K = false, Letters_L = false;
    bool Letters_M = false, Letters_N = false, Letters_O = false, Letters_P = false;
    bool Letters_Q = false, Letters_R = false, Letters_S = false, Letters_T = false;
    bool Letters_U = false, Letters_V = false, Letters_W = false, Letters_X = false;
    bool Letters_Y = false, Letters_Z = false;
    QFont Font{QStringLiteral("Times New Roman"), 12};
    QColor FontColor{Qt::black};
    bool UsePhiVariant = false;
    bool UseSigmaVariant = false;
    bool UseThetaVariant = false;
    bool UseUpsilonVariant = false;
    bool UsePiVariant = false;
    double PowerRaise = 0.6;
    int FractionGap = 0;
    int SqrtGap = 6;
    int BoxGap = 5;
    int SqrtThickness1 = 30;
    int SqrtThickness2 = 90;
    int MultiplyStyle = 0;    // 0 to 2
    int FracLevelMax = 4;
    int PowerLevelMax = 2;
    double FracLevelRatio = 0.3;
    double PowerLevelRatio = 0.3;
    int VectorArrowSize = 5;
    JTPen GeneralPen = defaultGeneralPen(); // bars and lines: solid black, 0.75 pt
    int IntegralStyle = 0;    // 0 or 1
    int PermCombStyle = 2;    // 0 to 2
    bool UseZazurezuzEntry = true;   // apply PowerShortcutsList
    bool UseIndicatedVectors = true; // accept "-->", "<--", "<->"
    bool UseAutomaticVectors = true;
    bool UseOneFont = true;   // every kind of token in Font and FontColor
    bool UnitsBold = true;
    bool UnitsItalic = true;
    bool QuoteBold = false;
    bool QuoteItalic = true;
    bool redTicks = false;
    QString UnitsFont = QStringLiteral("Times New Roman");
    QString QuoteFont = QStringLiteral("Times New Roman");
    QString FunctionFont = QStringLiteral("Times New Roman");
    QString VectorFont = QStringLiteral("Times New Roman");
    QColor GreekColor{Qt::black};
    QColor VariableColor{Qt::black};
    QColor FunctionColor{Qt::black};
    QColor UnitColor{Qt::black};
    QColor QuoteColor{Qt::black};
    QColor VectorColor{Qt::black};
    QString UnitsList = QLatin1String(JTEDefaultLists::Units);
    QString MacroList = QLatin1String(JTEDefaultLists::Macros);
    bool ShrinkNonAlgebraicFractions = true; // format mixed numerals
    bool ExpandSubtract = true;
    int NegativeNumberStyle = 0;        // 0 to 2
    int MatrixVerticalSpacing = 500;    // hundredths of a millimetre
    int MatrixHorizontalSpacing = 500;  // hundredths of a millimetre
    int MatrixAlign = 1;                // 0 left, 1 centre, 2 right
    bool UseWordFont = false;
    bool useStandardFont = false;
    bool useStandardFontSize = false;
    bool forceEquationsToStandard = true;
    bool UseWingdings = true;           // "(1)" as a circled number
    bool WipeBackground = false;
    int VerticalAlignStyle = 0;         // 0 or 1
    bool AlignEquals = false;
    int ArrowHeadStyle = 0;             // 0 triangle, 1 lines
    bool MinimalParsing = false;
    bool ExpandMacros = true;
    bool SpacedSymbolGaps = true;
    bool DetectScientificNotation = true;
    bool DetectSubscripts = true;
    bool AlwaysMakeSubscripts = false;
    bool DetectMatrices = true;
    bool DetectQuotedText = true;
    bool PlusMinusKeyword = true;       // "+-" as code 177
    bool LetterODegree = false;
    bool BacktickDegree = true;
    bool DetectTabs = true;             // U+00BB as a tab
    bool DetectLongDivision = true;     // keyword "div"
    bool DetectArcs = true;             // keyword "arc"
    bool DetectCombPerm = true;
    bool ReloadKeywordTables = true;
    bool ColumnAfterBrackets = true;
    bool MixedNumeralsAlternate = false;
    // Code points as decimal text of the symbols of "_and", "_or", "_imp",
    // "_iff", "_not", "_nor" and "_qed"; empty until the settings or a
    // document supply them (Initialise leaves them alone).
    QString logicAnd;
    QString logicOr;
    QString logicImplies;
    QString logicIff;
    QString logicNot;
    QString logicNor;
    QString logicQed;
    QString RelationsList = QLatin1String(JTEDefaultLists::Relations);
    QString SymbolsList = QLatin1String(JTEDefaultLists::Symbols);
    QString DegreeList = QLatin1String(JTEDefaultLists::Degree);
    QString CircledNumbersList = QLatin1String(JTEDefaultLists::CircledNumbers);
    QString TickCrossList = QLatin1String(JTEDefaultLists::TickCross);
    QString DoubleStruckList = QLatin1String(JTEDefaultLists::DoubleStruck);
    QString MiscSymbolsList = QLatin1String(JTEDefaultLists::MiscSymbols);
    QString GreekList = QLatin1String(JTEDefaultLists::Greek);
    QString FunctionsList = QLatin1String(JTEDefaultLists::Functions);
    QString InverseFunctionsList = QLatin1String(JTEDefaultLists::InverseFunctions);
    QString PowerShortcutsList = QLatin1String(JTEDefaultLists::PowerShortcuts);
    QString CodeDrawList = QLatin1String(JTEDefaultLists::CodeDraw);
    QString ModifiersList = QLatin1String(JTEDefaultLists::Modifiers);
    int Product = EP_JTEQUATION5;
    double Scale = 1.0;
    bool DetectEquationMarker = false;  // "#" as the equation marker
    bool ThickVinculum = false;

    static JTPen defaultGeneralPen();
};

// Letters_A to Letters_Z in alphabetical order: LetterFlags[c - 'a'] is the
// flag of the lower-case letter c.
inline constexpr bool JTEOptionFields::*LetterFlags[26] = {
    &JTEOptionFields::Letters_A, &JTEOptionFields::Letters_B, &JTEOptionFields::Letters_C,
    &JTEOptionFields::Letters_D, &JTEOptionFields::Letters_E, &JTEOptionFields::Letters_F,
    &JTEOptionFields::Letters_G, &JTEOptionFields::Letters_H, &JTEOptionFields::Letters_I,
    &JTEOptionFields::Letters_J, &JTEOptionFields::Letters_K, &JTEOptionFields::Letters_L,
    &JTEOptionFields::Letters_M, &JTEOptionFields::Letters_N, &JTEOptionFields::Letters_O,
    &JTEOptionFields::Letters_P, &JTEOptionFields::Letters_Q, &JTEOptionFields::Letters_R,
    &JTEOptionFields::Letters_S, &JTEOptionFields::Letters_T, &JTEOptionFields::Letters_U,
    &JTEOptionFields::Letters_V, &JTEOptionFields::Letters_W, &JTEOptionFields::Letters_X,
    &JTEOptionFields::Letters_Y, &JTEOptionFields::Letters_Z};

// The options record of one equation: a plain value, copied into every
// equation and renderer, kept in the settings group "Default Equation
// Options" and in every document.
class JTEOptions final : public JTEOptionFields
{
public:
    // Both build the product-0 defaults (any other product is refused).
    JTEOptions();
    explicit JTEOptions(EquationProducts product);
    // Copies take every field except ChangeToggle, which a new copy starts
    // false and an assigned record keeps.
    JTEOptions(const JTEOptions& other);
    JTEOptions& operator=(const JTEOptions& other);
    ~JTEOptions();

    // Gives every field its product default, except the seven logic symbols
    // and ChangeToggle; the locale separators come from the system locale.
    void Initialise(EquationProducts product);

    // Compares Scale, Font, VerticalSpacing, DetectColumnVectors,
    // AlignEquals and ChangeToggle only: the fields whose change makes an
    // equation parse again.
    bool operator==(const JTEOptions& other) const;
    bool operator!=(const JTEOptions& other) const { return !(*this == other); }

    // The settings group (the application's default QSettings).
    void readSettings(const QString& group);
    // The group of the options a new equation starts with, which "Set As
    // Default" and the interview write.
    static const QString& defaultsGroup();
    void writeSettings(const QString& group) const;

    // The document block in the current encoding (used while FileFromQT is
    // true) and in the older binary encoding (while it is false). Both
    // answer true when the block's closing marker was found.
    virtual bool loadQT(QDataStream& stream);
    virtual bool loadPreQT(QDataStream& stream);

    // "_and,<logicAnd>,_or,<logicOr>,..." for the keyword tables.
    QString logicList() const;
    // MacroList split at "%": name, expansion, name, expansion, ..., "".
    QStringList macrosList() const;
    // The sign a multiplication is drawn and exported with, after
    // MultiplyStyle: the times sign, the middle dot or "*".
    QString multiplySign() const;
};

// The current (version 9) options block of documents.
QDataStream& operator<<(QDataStream& stream, const JTEOptions& options);
// Reads a block with loadQT, else with loadPreQT; when neither finds a
// whole block on a stream that reports no error yet, its status becomes
// ReadCorruptData, so the document reader can tell a damaged file.
QDataStream& operator>>(QDataStream& stream, JTEOptions& options);
