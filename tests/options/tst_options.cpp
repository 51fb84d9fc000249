/*
 * Tests JTEOptions as a whole record: its defaults and built-in lists, the refusal of an unknown
 * product, what Initialise resets, which fields take part in ==, how copying and assigning treat
 * ChangeToggle, the copy-on-edit of JTESharedOptions handles, the locale-derived separators, and
 * the logic and macro list helpers. Whole-record checks use the OptionsFields helpers:
 * changedRecord gives every chosen field a non-default value, and differences names the fields
 * where two records disagree, so a failing check prints field names rather than just false. Each
 * slot builds its own records, and each *_data slot feeds rows to the slot of the same name.
 */
#include "jttest.h"
#include "optionsfields.h"

#include "options/jteoptions.h"
#include "options/jtesharedoptions.h"

#include <QRegularExpression>

using namespace OptionsFields;

class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void productDefaults();
    void defaultLists_data();
    void defaultLists();
    void otherProductsAreRefused();
    void initialiseKeepsLogicAndToggle();
    void comparisonUsesSixFields_data();
    void comparisonUsesSixFields();
    void changeToggle();
    void copyTakesEveryFieldButTheToggle();
    void sharedRecordIsCopiedOnEdit();
    void localeSeparators_data();
    void localeSeparators();
    void logicList();
    void macrosList_data();
    void macrosList();
};

// Runs the same body for the default constructor and for EP_JTEQUATION5, so it passes only if both
// give identical values for every field listed.
void TestOptions::productDefaults()
{
    for (const JTEOptions& o : {JTEOptions(), JTEOptions(EP_JTEQUATION5)}) {
        QCOMPARE(o.LowerCase, 1);
        QCOMPARE(o.DisplayVect, 3);
        QCOMPARE(o.DoubleCaps, 1);
        QCOMPARE(o.TabWidth, 80);
        QCOMPARE(o.VerticalSpacing, 1000);
        // ChangeToggle starts false; changeToggle and the copy tests below depend on that starting
        // value.
        QVERIFY(!o.RaiseDecimal && !o.ChangeToggle && o.DetectColumnVectors);
        QVERIFY(!o.FunctionsItalic && !o.FunctionsBold && o.VariablesItalic && !o.VariablesBold);
        QVERIFY(!o.GreekItalic && !o.GreekBold);
        QVERIFY(!o.Letters_A && !o.Letters_M && !o.Letters_Z);
        QCOMPARE(o.Font.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(o.Font.pointSize(), 12);
        QCOMPARE(o.Font.weight(), int(QFont::Normal));
        QVERIFY(!o.Font.italic());
        QCOMPARE(o.FontColor, QColor("black"));
        QVERIFY(!o.UsePhiVariant && !o.UseSigmaVariant && !o.UseThetaVariant);
        QVERIFY(!o.UseUpsilonVariant && !o.UsePiVariant);
        QCOMPARE(o.PowerRaise, 0.6);
        QCOMPARE(o.FractionGap, 0);
        QCOMPARE(o.SqrtGap, 6);
        QCOMPARE(o.BoxGap, 5);
        QCOMPARE(o.SqrtThickness1, 30);
        QCOMPARE(o.SqrtThickness2, 90);
        QCOMPARE(o.MultiplyStyle, 0);
        QCOMPARE(o.FracLevelMax, 4);
        QCOMPARE(o.PowerLevelMax, 2);
        QCOMPARE(o.FracLevelRatio, 0.3);
        QCOMPARE(o.PowerLevelRatio, 0.3);
        QCOMPARE(o.VectorArrowSize, 5);
        QCOMPARE(o.GeneralPen.style(), Qt::SolidLine);
        QCOMPARE(o.GeneralPen.color(), QColor(Qt::black));
        // A default pen is solid, black and 0.75 wide; with a pen, width is checked through widthF
        // because the OptionsFields same() helper compares it apart from QPen equality.
        QCOMPARE(o.GeneralPen.widthF(), 0.75);
        QCOMPARE(o.IntegralStyle, 0);
        QCOMPARE(o.PermCombStyle, 2);
        QVERIFY(o.UseZazurezuzEntry && o.UseIndicatedVectors && o.UseAutomaticVectors && o.UseOneFont);
        QVERIFY(o.UnitsBold && o.UnitsItalic && !o.QuoteBold && o.QuoteItalic && !o.redTicks);
        for (const QString& family : {o.UnitsFont, o.QuoteFont, o.FunctionFont, o.VectorFont})
            QCOMPARE(family, QStringLiteral("Times New Roman"));
        for (const QColor& color : {o.GreekColor, o.VariableColor, o.FunctionColor, o.UnitColor,
                                    o.QuoteColor, o.VectorColor})
            QCOMPARE(color, QColor("black"));
        QVERIFY(o.ShrinkNonAlgebraicFractions && o.ExpandSubtract);
        QCOMPARE(o.NegativeNumberStyle, 0);
        QCOMPARE(o.MatrixVerticalSpacing, 500);
        QCOMPARE(o.MatrixHorizontalSpacing, 500);
        QCOMPARE(o.MatrixAlign, 1);
        QVERIFY(!o.UseWordFont && !o.useStandardFont && !o.useStandardFontSize);
        QVERIFY(o.forceEquationsToStandard && o.UseWingdings && !o.WipeBackground);
        QCOMPARE(o.VerticalAlignStyle, 0);
        QVERIFY(!o.AlignEquals);
        QCOMPARE(o.ArrowHeadStyle, 0);
        QVERIFY(!o.MinimalParsing && o.ExpandMacros && o.SpacedSymbolGaps);
        QVERIFY(o.DetectScientificNotation && o.DetectSubscripts && !o.AlwaysMakeSubscripts);
        QVERIFY(o.DetectMatrices && o.DetectQuotedText && o.PlusMinusKeyword);
        QVERIFY(!o.LetterODegree && o.BacktickDegree && o.DetectTabs && o.DetectLongDivision);
        QVERIFY(o.DetectArcs && o.DetectCombPerm && o.ReloadKeywordTables && o.ColumnAfterBrackets);
        QVERIFY(!o.MixedNumeralsAlternate);
        // All seven logic symbols start empty, which is why the first logicList check below has
        // nothing between its commas.
        for (const QString& symbol : {o.logicAnd, o.logicOr, o.logicImplies, o.logicIff, o.logicNot,
                                      o.logicNor, o.logicQed})
            QVERIFY(symbol.isEmpty());
        // Product is expected to be 0 even for the record built with EP_JTEQUATION5.
        QCOMPARE(o.Product, 0);
        QCOMPARE(o.Scale, 1.0);
        QVERIFY(!o.DetectEquationMarker && !o.ThickVinculum);
    }
}

// Each row pairs a list as the default record holds it with its full expected text. Most lists
// alternate a keyword with a number, all comma separated, while the units, functions and code-draw
// lists hold names only.
void TestOptions::defaultLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("expected");

    const JTEOptions o;
    QTest::newRow("relations")
        << o.RelationsList
        << QStringLiteral(">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,<=>,"
                          "8660,/ ,247,~=,8773,~~,8776,-=,8801,prop,8733");
    QTest::newRow("symbols")
        << o.SymbolsList
        << QStringLiteral("tri,8710,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,"
                          "notelement,8713,notsubset,8836,propersubset,8834,subset,8838,tf,8756,"
                          "pd,8706,nabla,8711,te,8707,fa,8704,dp,183,es,8709");
    QTest::newRow("double-struck") << o.DoubleStruckList
                                   << QStringLiteral("CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469");
    QTest::newRow("misc symbols") << o.MiscSymbolsList << QStringLiteral("el,8467,-+,8723");
    // The first entry is the single character 0x60, built with QChar and joined to the rest of the
    // literal.
    QTest::newRow("degree") << o.DegreeList << QString(QChar(0x60)) + QStringLiteral(",176,o,8728");
    QTest::newRow("circled numbers")
        << o.CircledNumbersList
        << QStringLiteral("(0),9450,(1),9312,(2),9313,(3),9314,(4),9315,(5),9316,(6),9317,(7),"
                          "9318,(8),9319,(9),9320");
    QTest::newRow("tick cross") << o.TickCrossList << QStringLiteral("ck,10003,tk,10003,cr,10007");
    QTest::newRow("greek")
        << o.GreekList
        << QStringLiteral("pi,960,th,952,al,945,be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,"
                          "rh,961,SI,931,om,969,OM,937,si,963,ep,949,ze,950,et,951,io,953,ka,954,"
                          "nu,957,xi,958,ta,964,up,965,ps,968,GA,915,DE,916,TH,920,LA,923,XI,926,"
                          "PI,928,UP,933,PH,934,PS,936");
    QTest::newRow("units") << o.UnitsList << QStringLiteral("cm,km,mm,L,mL,cL,kL,ML,mg,kg");
    QTest::newRow("functions")
        << o.FunctionsList
        << QStringLiteral("sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,"
                          "sinh,tanh,ln,log,abs,arg,cis,mod,csc,sech,coth,csch,sgn,gint,asec,"
                          "acosec,acot,arcsec,arccosec,arccot");
    QTest::newRow("inverse functions") << o.InverseFunctionsList << QStringLiteral("sin-1,cos-1,tan-1");
    QTest::newRow("power shortcuts")
        << o.PowerShortcutsList
        << QStringLiteral("xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,"
                          "yyyyyy,y6,au,197");
    QTest::newRow("code draw") << o.CodeDrawList << QStringLiteral("int,sigma,sum,product,lim,box,so,@");
    QTest::newRow("modifiers") << o.ModifiersList << QStringLiteral("::,:,^^,_");
    // Macro names and bodies alternate, separated by '%', with a final '%'; macrosList below shows
    // how this text splits.
    QTest::newRow("macros")
        << o.MacroList
        << QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%");
}

void TestOptions::defaultLists()
{
    QFETCH(QString, list);
    QFETCH(QString, expected);
    QCOMPARE(list, expected);
}

void TestOptions::otherProductsAreRefused()
{
    // The ignored warning has to be registered before the record is built. QTest also fails the
    // slot if no warning matching "product 3" arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("product 3")));
    const JTEOptions other(EquationProducts(3));
    QCOMPARE(other.Product, 0);
    // Joining with spaces gives an empty string only when no field differs in any place. A failure
    // message then lists the fields that did not fall back to the defaults.
    QCOMPARE(differences(other, JTEOptions(), All).join(' '), QString());
}

void TestOptions::initialiseKeepsLogicAndToggle()
{
    // changedRecord with All flips every field away from its default, so any field Initialise
    // resets shows up as equal to the default record afterwards.
    const JTEOptions changed = changedRecord(JTEOptions(), All);
    JTEOptions o = changed;
    // changedRecord has already flipped ChangeToggle to true; setting it again keeps the check
    // below from resting on that flip.
    o.ChangeToggle = true;
    o.Initialise(EP_JTEQUATION5);
    // The expected list follows the order of JTE_OPTION_FIELDS, because differences walks that
    // macro. Only ChangeToggle and the seven logic symbols survive Initialise.
    QCOMPARE(differences(o, JTEOptions(), All),
             QStringList({QStringLiteral("ChangeToggle"), QStringLiteral("logicAnd"),
                          QStringLiteral("logicOr"), QStringLiteral("logicImplies"),
                          QStringLiteral("logicIff"), QStringLiteral("logicNot"),
                          QStringLiteral("logicNor"), QStringLiteral("logicQed")}));
    QVERIFY(o.ChangeToggle);
    // Checks that logicQed kept the exact value changedRecord gave it, not merely some non-default
    // value.
    QCOMPARE(o.logicQed, changed.logicQed);
}

// Five rows change a field that == must notice, and four change one it ignores. ChangeToggle, the
// sixth compared field, is covered by changeToggle.
void TestOptions::comparisonUsesSixFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("equal");

    QTest::newRow("Scale") << "Scale" << false;
    QTest::newRow("Font") << "Font" << false;
    QTest::newRow("VerticalSpacing") << "VerticalSpacing" << false;
    QTest::newRow("DetectColumnVectors") << "DetectColumnVectors" << false;
    QTest::newRow("AlignEquals") << "AlignEquals" << false;
    QTest::newRow("MultiplyStyle") << "MultiplyStyle" << true;
    QTest::newRow("UnitsList") << "UnitsList" << true;
    QTest::newRow("FontColor") << "FontColor" << true;
    QTest::newRow("GeneralPen") << "GeneralPen" << true;
}

void TestOptions::comparisonUsesSixFields()
{
    QFETCH(QString, field);
    QFETCH(bool, equal);

    JTEOptions a;
    JTEOptions b;
    // Exactly one field of b is changed per row; the final else handles the GeneralPen row.
    if (field == QLatin1String("Scale"))
        b.Scale = 2.0;
    else if (field == QLatin1String("Font"))
        b.Font.setPointSize(13);
    else if (field == QLatin1String("VerticalSpacing"))
        b.VerticalSpacing = 999;
    else if (field == QLatin1String("DetectColumnVectors"))
        b.DetectColumnVectors = false;
    else if (field == QLatin1String("AlignEquals"))
        b.AlignEquals = true;
    else if (field == QLatin1String("MultiplyStyle"))
        b.MultiplyStyle = 2;
    else if (field == QLatin1String("UnitsList"))
        b.UnitsList = QStringLiteral("m");
    else if (field == QLatin1String("FontColor"))
        b.FontColor = Qt::red;
    else
        b.GeneralPen.setWidthF(3);
    // Both argument orders and != are checked, so == stays symmetric and != stays its exact
    // negation.
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

void TestOptions::changeToggle()
{
    JTEOptions a;
    JTEOptions b;
    // Flipping twice returns b to the default, so the second check shows equality comes back once
    // the toggle matches again.
    b.ChangeToggle = !b.ChangeToggle;
    QVERIFY(!(a == b));
    b.ChangeToggle = !b.ChangeToggle;
    QVERIFY(a == b);
}

void TestOptions::copyTakesEveryFieldButTheToggle()
{
    JTEOptions source = changedRecord(JTEOptions(), All);
    source.ChangeToggle = true;
    // Equal counts prove changedRecord changed every Copied field. Without this, a field that kept
    // its default could pass the copy checks below by coincidence.
    QCOMPARE(differences(source, JTEOptions(), Copied).size(), fieldCount(Copied));

    // Assignment keeps the destination's toggle and takes everything else,
    // the parse switches, all lists, Product and Scale included.
    JTEOptions assigned;
    assigned = source;
    QCOMPARE(differences(assigned, source, All), QStringList(QStringLiteral("ChangeToggle")));
    // The destination was default-built, so keeping its own toggle means it stays false while
    // source's is true.
    QVERIFY(!assigned.ChangeToggle);
    JTEOptions toggled;
    toggled.ChangeToggle = true;
    // Assigning a default record over a toggled one leaves the toggle true, showing the toggle is
    // kept rather than reset.
    toggled = JTEOptions();
    QVERIFY(toggled.ChangeToggle);

    // A copy starts with the toggle off.
    const JTEOptions copy(source);
    QCOMPARE(differences(copy, source, All), QStringList(QStringLiteral("ChangeToggle")));
    QVERIFY(!copy.ChangeToggle);

    // A copy of a default record keeps every list, the four that a copy used
    // to drop included.
    const JTEOptions defaultCopy{JTEOptions()};
    // These four lists are compared against a fresh default record or checked as non-empty, so an
    // empty list after the copy would fail here.
    QCOMPARE(defaultCopy.CircledNumbersList, JTEOptions().CircledNumbersList);
    QCOMPARE(defaultCopy.MiscSymbolsList, QStringLiteral("el,8467,-+,8723"));
    QVERIFY(!defaultCopy.TickCrossList.isEmpty() && !defaultCopy.DoubleStruckList.isEmpty());
}

void TestOptions::sharedRecordIsCopiedOnEdit()
{
    JTEOptions toggled;
    toggled.ChangeToggle = true;
    toggled.TabWidth = 40;
    // first is built from a record whose toggle is true and whose TabWidth is 40; second copies
    // the handle, not the record.
    const JTESharedOptions first(toggled);
    JTESharedOptions second = first;
    // Until an edit, both handles read one record.
    QVERIFY(second.sharesWith(first));
    // A new handle copies the record: the toggle starts off.
    QVERIFY(!first->ChangeToggle);

    // Editing one handle leaves the record that the other reads alone.
    second.edit().TabWidth = 50;
    // edit() gave second its own record, so the earlier sharing ends and first still reads 40.
    QVERIFY(!second.sharesWith(first));
    QCOMPARE(first->TabWidth, 40);
    QCOMPARE(second->TabWidth, 50);
    QCOMPARE(differences(*first, *second, All), QStringList(QStringLiteral("TabWidth")));

    // Assigning a record keeps the handle's toggle, as assigning JTEOptions
    // does, and does not reach a handle that shared the old record.
    second.edit().ChangeToggle = true;
    JTESharedOptions third = second;
    // third starts sharing second's record; assigning a plain record keeps third's true toggle but
    // resets TabWidth to the default.
    third = JTEOptions();
    QVERIFY(third->ChangeToggle);
    QCOMPARE(third->TabWidth, JTEOptions().TabWidth);
    // Assigning to third left second's record unchanged.
    QCOMPARE(second->TabWidth, 50);
}

void TestOptions::localeSeparators_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("decimalPoint");
    QTest::addColumn<QChar>("listSeparator");
    // The C locale gives '.' and ','; de_DE gives ',' and ';', so the two rows differ in both
    // separators.
    QTest::newRow("C") << "C" << QChar(QLatin1Char('.')) << QChar(QLatin1Char(','));
    QTest::newRow("de_DE") << "de_DE" << QChar(QLatin1Char(',')) << QChar(QLatin1Char(';'));
}

void TestOptions::localeSeparators()
{
    QFETCH(QString, locale);
    QFETCH(QChar, decimalPoint);
    QFETCH(QChar, listSeparator);

    // earlier is built before the locale is set and gets its separators only from Initialise
    // inside the block. The checks after the block show it keeps the values read at that call.
    JTEOptions earlier;
    {
        JTTest::ScopedLocale scoped(locale);
        const JTEOptions o;
        QCOMPARE(o.decimalPoint, decimalPoint);
        QCOMPARE(o.listSeparator, listSeparator);
        earlier.Initialise(EP_JTEQUATION5);
    }
    QCOMPARE(earlier.decimalPoint, decimalPoint);
    QCOMPARE(earlier.listSeparator, listSeparator);
}

void TestOptions::logicList()
{
    JTEOptions o;
    // Keys come in a fixed order (and, or, imp, not, qed, iff, nor) that differs from the field
    // order, with qed before iff. An empty symbol leaves an empty value, and no comma follows the
    // last one.
    QCOMPARE(o.logicList(), QStringLiteral("_and,,_or,,_imp,,_not,,_qed,,_iff,,_nor,"));
    o.logicAnd = QStringLiteral("8226");
    o.logicOr = QStringLiteral("8744");
    o.logicImplies = QStringLiteral("8835");
    o.logicIff = QStringLiteral("8801");
    o.logicNot = QStringLiteral("126");
    o.logicNor = QStringLiteral("8711");
    o.logicQed = QStringLiteral("8756");
    QCOMPARE(o.logicList(),
             QStringLiteral("_and,8226,_or,8744,_imp,8835,_not,126,_qed,8756,_iff,8801,_nor,8711"));
}

// Rows show that only '%' separates parts. A null string gives one empty part, a final '%' adds a
// trailing empty part, and commas stay inside their part.
void TestOptions::macrosList_data()
{
    QTest::addColumn<QString>("macros");
    QTest::addColumn<QStringList>("parts");

    QTest::newRow("default") << JTEOptions().MacroList
                             << QStringList({"qf", "x=(-b+-sr(b2-4ac))/2a", "pv7", "3.1415927", "pv20",
                                             "3.14159265358979323846", ""});
    QTest::newRow("empty") << QString() << QStringList({""});
    QTest::newRow("no final separator") << "ab%a+b" << QStringList({"ab", "a+b"});
    QTest::newRow("final separator") << "ab%a+b%" << QStringList({"ab", "a+b", ""});
    QTest::newRow("comma stays") << "v%(1,2)%" << QStringList({"v", "(1,2)", ""});
}

void TestOptions::macrosList()
{
    QFETCH(QString, macros);
    QFETCH(QStringList, parts);
    JTEOptions o;
    o.MacroList = macros;
    QCOMPARE(o.macrosList(), parts);
}

JT_TEST_MAIN(TestOptions)
#include "tst_options.moc"
