/*
 * Checks how JTEOptions keeps its defaults in QSettings under the group "Default Equation Options"
 * and reads them back. Some tests go through writeSettings and readSettings. Others write the
 * settings file directly or append raw lines to it, so values the program would not write can be
 * read back. The checks cover the key set, fields left alone when a key is missing, clamping,
 * quarter-point pen widths, extreme fonts and pens, and the start-up check that drops a damaged
 * pen. init clears the settings so no test sees another's keys.
 */
#include "damagedstreams.h"
#include "jttest.h"
#include "optionsfields.h"

#include "foundation/jtsettingsfilecheck.h"
#include "options/jteoptions.h"

#include <QFile>
#include <QSettings>

#include <limits>

using namespace OptionsFields;

class TestOptionsSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTripOfAllKeys();
    void keysAreIndependent();
    void emptyGroup();
    void handWrittenValuesAreClamped_data();
    void handWrittenValuesAreClamped();
    void penWidthRoundsToQuarterPoints();
    void hostileValues_data();
    void hostileValues();
    void damagedPenReadsAsTheDefaultPen();
};

namespace {

// In the INI file the spaces appear as %20 in the section header, which is why hand-written text
// uses [Default%20Equation%20Options].
const QString Group = QStringLiteral("Default Equation Options");

// Replaces the settings file with the given INI text.
void writeIni(const QByteArray& text)
{
    // Writes straight to the file QSettings uses, so text QSettings would never produce can be
    // read back. Truncation drops every earlier key.
    const QString path = QSettings().fileName();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray doubleBytes(double value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

} // namespace

void TestOptionsSettings::init()
{
    QSettings().clear();
}

void TestOptionsSettings::roundTripOfAllKeys()
{
    // The field table lists 105 settings fields, and the keys written must be exactly their names.
    QCOMPARE(fieldCount(Settings), 105);
    // changedRecord moves every settings field off its default, so a key that is not written or
    // not read shows as a difference.
    const JTEOptions written = changedRecord(JTEOptions(), Settings);
    written.writeSettings(Group);

    QSettings settings;
    settings.beginGroup(Group);
    QStringList keys = settings.childKeys();
    QStringList expected = names(Settings);
    keys.sort();
    expected.sort();
    QCOMPARE(keys, expected);

    JTEOptions read;
    read.readSettings(Group);
    QCOMPARE(differences(read, written, Settings).join(' '), QString());
    // What the settings do not hold keeps the reading record's values.
    QCOMPARE(differences(read, JTEOptions(), All), names(Settings));
}

void TestOptionsSettings::keysAreIndependent()
{
    JTEOptions written;
    // Neighbouring keys get distinct values, so a reader that swapped the two colours or the two
    // matrix gaps would fail. 900 shows the horizontal gap is not held to the vertical gap's 150.
    written.FunctionColor = Qt::red;
    written.VariableColor = Qt::blue;
    written.MatrixHorizontalSpacing = 900;
    written.MatrixVerticalSpacing = 40;
    written.writeSettings(Group);

    JTEOptions read;
    read.readSettings(Group);
    QCOMPARE(read.FunctionColor, QColor(Qt::red));
    QCOMPARE(read.VariableColor, QColor(Qt::blue));
    QCOMPARE(read.MatrixHorizontalSpacing, 900);
    QCOMPARE(read.MatrixVerticalSpacing, 40);
}

void TestOptionsSettings::emptyGroup()
{
    JTEOptions read;
    read.readSettings(Group);
    // An empty group differs from a record that never read the settings in
    // six defaults and the logic symbols.
    QCOMPARE(differences(read, JTEOptions(), All),
             QStringList({"FractionGap", "UnitsBold", "UnitsItalic", "QuoteItalic",
                          "MatrixVerticalSpacing", "AlignEquals", "logicAnd", "logicOr",
                          "logicImplies", "logicIff", "logicNot", "logicNor", "logicQed"}));
    QCOMPARE(read.FractionGap, 3);
    QVERIFY(!read.UnitsBold && !read.UnitsItalic && !read.QuoteItalic);
    QCOMPARE(read.MatrixVerticalSpacing, 10);
    QVERIFY(read.AlignEquals);
    QCOMPARE(read.logicList(),
             QStringLiteral("_and,8226,_or,8744,_imp,8835,_not,126,_qed,8756,_iff,8801,_nor,8711"));
    // Keys without a default of their own keep the record's present value.
    QCOMPARE(read.LowerCase, 1);
    QCOMPARE(read.DisplayVect, 3);
    QCOMPARE(read.DoubleCaps, 1);
    QVERIFY(read.DetectColumnVectors && read.UseIndicatedVectors && read.UseAutomaticVectors);
    QVERIFY(read.UseOneFont && read.UseWingdings && read.ShrinkNonAlgebraicFractions);
    QVERIFY(!read.WipeBackground);
    QCOMPARE(read.UnitsList, JTEOptions().UnitsList);
    QCOMPARE(read.MacroList, JTEOptions().MacroList);

    // A record with values of its own keeps them through an empty group.
    JTEOptions customised;
    customised.LowerCase = 2;
    customised.UnitsList = QStringLiteral("m,s");
    customised.WipeBackground = true;
    customised.readSettings(Group);
    QCOMPARE(customised.LowerCase, 2);
    QCOMPARE(customised.UnitsList, QStringLiteral("m,s"));
    QVERIFY(customised.WipeBackground);
}

void TestOptionsSettings::handWrittenValuesAreClamped_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");

    // A number past a bound ends on that bound: FractionGap lies in 0 to 5, PowerRaise stops at 1,
    // TabWidth at 80 and DisplayVect at 3. Text that is not a number reads as 0.
    QTest::newRow("FractionGap above") << QByteArray("FractionGap=9") << "FractionGap" << 5.0;
    QTest::newRow("FractionGap below") << QByteArray("FractionGap=-2") << "FractionGap" << 0.0;
    QTest::newRow("FractionGap text") << QByteArray("FractionGap=abc") << "FractionGap" << 0.0;
    QTest::newRow("PowerRaise above") << QByteArray("PowerRaise=1.5") << "PowerRaise" << 1.0;
    // Settings cap the matrix row gap at 150, below the 500 that documents accept.
    QTest::newRow("MatrixVerticalSpacing")
        << QByteArray("MatrixVerticalSpacing=500") << "MatrixVerticalSpacing" << 150.0;
    QTest::newRow("TabWidth") << QByteArray("TabWidth=1000") << "TabWidth" << 80.0;
    QTest::newRow("VerticalSpacing in range")
        << QByteArray("VerticalSpacing=4000") << "VerticalSpacing" << 4000.0;
    QTest::newRow("FracLevelRatio below") << QByteArray("FracLevelRatio=-0.5") << "FracLevelRatio" << 0.0;
    QTest::newRow("DisplayVect above") << QByteArray("DisplayVect=7") << "DisplayVect" << 3.0;
}

void TestOptionsSettings::handWrittenValuesAreClamped()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, field);
    QFETCH(double, value);

    writeIni("[Default%20Equation%20Options]\n" + line + "\n");
    JTEOptions read;
    read.readSettings(Group);
    // Int and double fields go into one hash of doubles, so a single column can hold every
    // expected value.
    const QHash<QString, double> values = {
        {"FractionGap", read.FractionGap},
        {"PowerRaise", read.PowerRaise},
        {"MatrixVerticalSpacing", read.MatrixVerticalSpacing},
        {"TabWidth", read.TabWidth},
        {"VerticalSpacing", read.VerticalSpacing},
        {"FracLevelRatio", read.FracLevelRatio},
        {"DisplayVect", read.DisplayVect},
    };
    QCOMPARE(values.value(field), value);
}

void TestOptionsSettings::penWidthRoundsToQuarterPoints()
{
    // 0.8 is not a whole number of quarter points; the nearest is 0.75. Style and colour must come
    // through unchanged.
    QPen stored(Qt::DashLine);
    stored.setColor(Qt::darkGreen);
    stored.setWidthF(0.8);
    {
        QSettings settings;
        settings.beginGroup(Group);
        settings.setValue(QStringLiteral("GeneralPen"), QVariant::fromValue(stored));
    }
    JTEOptions read;
    read.readSettings(Group);
    QCOMPARE(read.GeneralPen.widthF(), 0.75);
    QCOMPARE(read.GeneralPen.widthText(), QStringLiteral("0.75pt"));
    QCOMPARE(read.GeneralPen.style(), Qt::DashLine);
    QCOMPARE(read.GeneralPen.color(), QColor(Qt::darkGreen));
}

void TestOptionsSettings::hostileValues_data()
{
    QTest::addColumn<QVariant>("font");
    QTest::addColumn<double>("fontPoints");
    QTest::addColumn<double>("penWidth");
    QTest::addColumn<double>("penPoints");

    const QFont times(QStringLiteral("Times New Roman"), 12);
    QFont huge = times;
    huge.setPointSizeF(1e8);
    QFont largest = times;
    largest.setPointSizeF(1000);
    QFont pixels = times;
    pixels.setPixelSize(20);
    QFont tooManyPixels = times;
    tooManyPixels.setPixelSize(5000);
    // Columns are the font, its expected points, the stored pen width and the expected width.
    // Fonts above 1000 points become 12, and 1000 is kept. A 20-pixel font is kept, so pointSizeF
    // reports -1, while 5000 pixels become 12 points. Widths of 25 are kept, larger ones become
    // 2.0, and NaN becomes 1.0.
    QTest::newRow("100,000,000 points, pen 1e9") << QVariant(huge) << 12.0 << 1e9 << 2.0;
    QTest::newRow("1000 points, pen DBL_MAX") << QVariant(largest) << 1000.0 << std::numeric_limits<double>::max()
                                              << 2.0;
    QTest::newRow("20 pixels, pen 25 points") << QVariant(pixels) << -1.0 << 25.0 << 25.0;
    QTest::newRow("5000 pixels, pen 25.25 points") << QVariant(tooManyPixels) << 12.0 << 25.25 << 2.0;
    QTest::newRow("12 points, pen not a number") << QVariant(times) << 12.0
                                                << std::numeric_limits<double>::quiet_NaN() << 1.0;
}

void TestOptionsSettings::hostileValues()
{
    QFETCH(QVariant, font);
    QFETCH(double, penWidth);
    {
        // The scope ends the QSettings object, so the font is in the file before the pen line is
        // appended. That line lands in this group's section, the only one in the file.
        QSettings settings;
        settings.beginGroup(Group);
        settings.setValue(QStringLiteral("Font"), font);
    }
    // QPen refuses most of these widths: the stored pen is patched.
    const QByteArray sevenPoints = doubleBytes(7.0);
    QByteArray pen = JTTest::settingsVariantBytes(JTTest::StoredPenType, QPen(Qt::black, 7.0));
    // Swaps the 8 bytes of 7.0 for the row's width, giving a stored pen that QPen itself would
    // refuse to build.
    pen.replace(pen.indexOf(sevenPoints), sevenPoints.size(), doubleBytes(penWidth));
    QFile file(QSettings().fileName());
    QVERIFY(file.open(QIODevice::Append));
    file.write("GeneralPen=" + JTTest::iniVariant(pen) + "\n");
    file.close();
    JTEOptions read;
    read.readSettings(Group);
    QTEST(read.Font.pointSizeF(), "fontPoints");
    QTEST(read.GeneralPen.widthF(), "penPoints");
}

// A pen written by the program with its dash count raised crashed Qt's
// settings reader at every start; the start-up check drops it, and the pen
// reads as the default of a missing key: solid black, 0.75 points.
void TestOptionsSettings::damagedPenReadsAsTheDefaultPen()
{
    const QString path = QSettings().fileName();
    QByteArray pen = JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen());
    JTTest::raiseDashCount(pen);
    writeIni("[Default%20Equation%20Options]\nFractionGap=4\nGeneralPen=" + JTTest::iniVariant(pen) + "\n");

    // The check returns each key it removed, spelled as in the file, with group and key joined by
    // a slash. FractionGap=4 is kept, as the read below shows.
    QCOMPARE(repairSettingsFile(path), QStringList{ QStringLiteral("Default%20Equation%20Options/GeneralPen") });
    JTEOptions read;
    read.readSettings(Group);
    QCOMPARE(read.FractionGap, 4);
    QCOMPARE(read.GeneralPen.style(), Qt::SolidLine);
    QCOMPARE(read.GeneralPen.color(), QColor(Qt::black));
    QCOMPARE(read.GeneralPen.widthF(), 0.75);
}

JT_TEST_MAIN(TestOptionsSettings)
#include "tst_optionssettings.moc"
