/*
 * Tests the interview wizard: JTEInterviewPages adds its pages to a QWizard, show presets the
 * wizard fields from a JTEOptions record, and store writes the fields back. Each picture answer is
 * a radio button registered as a wizard field named by a stem and a digit, such as "comb1", and
 * one group of answers stands for one option value. The font page adds standard font and size
 * check boxes that enable or disable the family choices and the size box. The helpers map a
 * settings key name to its option field so data rows can name the option as a string.
 */
#include "jttest.h"
#include "options/jteoptions.h"
#include "prefs/jteinterviewpages.h"
#include "prefs/jtewizardpagestandardfont.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QWizard>

namespace {

// The options that the picture answers stand for, by settings key.
int optionValue(const JTEOptions& options, const QString& key)
{
    // Any key not matched falls through to DisplayVect; RaiseDecimal, a bool, is read back as 0 or
    // 1.
    if (key == QLatin1String("PermCombStyle"))
        return options.PermCombStyle;
    if (key == QLatin1String("IntegralStyle"))
        return options.IntegralStyle;
    if (key == QLatin1String("RaiseDecimal"))
        return options.RaiseDecimal;
    if (key == QLatin1String("MultiplyStyle"))
        return options.MultiplyStyle;
    if (key == QLatin1String("NegativeNumberStyle"))
        return options.NegativeNumberStyle;
    return options.DisplayVect;
}

void setOptionValue(JTEOptions& options, const QString& key, int value)
{
    // RaiseDecimal becomes true for any nonzero value, so 0 and 1 round-trip through optionValue.
    if (key == QLatin1String("PermCombStyle"))
        options.PermCombStyle = value;
    else if (key == QLatin1String("IntegralStyle"))
        options.IntegralStyle = value;
    else if (key == QLatin1String("RaiseDecimal"))
        options.RaiseDecimal = value != 0;
    else if (key == QLatin1String("MultiplyStyle"))
        options.MultiplyStyle = value;
    else if (key == QLatin1String("NegativeNumberStyle"))
        options.NegativeNumberStyle = value;
    else
        options.DisplayVect = value;
}

// The fields of the answer's group, "comb1" giving comb1 to comb3.
QStringList groupOf(const QString& field, int size)
{
    // Only the last character is dropped, so this works for one-digit suffixes: "vector2" with
    // size 4 gives vector1, vector2, vector3, vector4.
    const QString stem = field.left(field.size() - 1);
    QStringList fields;
    for (int i = 1; i <= size; ++i)
        fields << stem + QString::number(i);
    return fields;
}

// A wizard with the interview's pages.
struct Interview
{
    QWizard wizard;
    // Declared after wizard, so the wizard exists when the pages are added to it and outlives them
    // on destruction; font is read after pages is built.
    JTEInterviewPages pages{&wizard};
    JTEWizardPageStandardFont* font = pages.fontPage;
};

JTEOptions withFont(const QString& family, double points)
{
    JTEOptions options;
    // The family is set first and the point size separately, so fractional sizes such as 10.5
    // reach the record.
    options.Font = QFont(family);
    options.Font.setPointSizeF(points);
    return options;
}

} // namespace

class TestInterviewPages : public QObject
{
    Q_OBJECT

private slots:
    void pagesInOrder()
    {
        Interview interview;
        QStringList titles;
        // pageIds returns the ids in ascending order, which is the order the titles are compared
        // in.
        for (int id : interview.wizard.pageIds())
            titles << interview.wizard.page(id)->title();
        QCOMPARE(titles, QStringList({"Initial Preference Selection", "Standard Equation Font",
                                      "Combinations and Permutations", "Integral Style", "Decimal Point Location",
                                      "Multiplication Sign", "Negative Numbers", "Lowercase Vectors"}));
    }

    void enablingFollowsTheCheckBoxes_data()
    {
        QTest::addColumn<bool>("standardFont");
        QTest::addColumn<bool>("standardSize");
        QTest::addColumn<bool>("choicesEnabled");
        QTest::addColumn<bool>("sizeEnabled");
        // The family choices follow the standard font box alone, while the size box needs both
        // boxes checked.
        QTest::newRow("neither") << false << false << false << false;
        QTest::newRow("size only") << false << true << false << false;
        QTest::newRow("font only") << true << false << true << false;
        QTest::newRow("both") << true << true << true << true;
    }

    // Presetting refreshes the enabling, and so does every click.
    void enablingFollowsTheCheckBoxes()
    {
        QFETCH(bool, standardFont);
        QFETCH(bool, standardSize);
        QFETCH(bool, choicesEnabled);
        QFETCH(bool, sizeEnabled);
        Interview interview;
        JTEOptions options;
        // Presetting the opposite of each row value means the two clicks below land the boxes on
        // the row's values, so the first half checks that clicks refresh the enabling.
        options.useStandardFont = !standardFont;
        options.useStandardFontSize = !standardSize;
        interview.pages.show(options);
        interview.font->useStandardFont->click();
        interview.font->useStandardSize->click();
        // The standard size box itself is enabled and disabled together with the family choices.
        for (QWidget* choice : std::initializer_list<QWidget*>{interview.font->cambria, interview.font->timesNewRoman,
                                                                 interview.font->arialHelvetica,
                                                                 interview.font->useStandardSize})
            QCOMPARE(choice->isEnabled(), choicesEnabled);
        QCOMPARE(interview.font->fontSize->isEnabled(), sizeEnabled);

        // The second half presets the row's values directly, with no clicks, on a fresh wizard.
        options.useStandardFont = standardFont;
        options.useStandardFontSize = standardSize;
        Interview preset;
        preset.pages.show(options);
        QCOMPARE(preset.font->cambria->isEnabled(), choicesEnabled);
        QCOMPARE(preset.font->fontSize->isEnabled(), sizeEnabled);
    }

    void answersMapToOptions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("groupSize");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("value");
        // The comb answers are not in value order: comb1 stands for 2, comb2 for 0, comb3 for 1.
        QTest::newRow("comb1") << "comb1" << 3 << "PermCombStyle" << 2;
        QTest::newRow("comb2") << "comb2" << 3 << "PermCombStyle" << 0;
        QTest::newRow("comb3") << "comb3" << 3 << "PermCombStyle" << 1;
        QTest::newRow("integral1") << "integral1" << 2 << "IntegralStyle" << 0;
        QTest::newRow("integral2") << "integral2" << 2 << "IntegralStyle" << 1;
        QTest::newRow("decimal1") << "decimal1" << 2 << "RaiseDecimal" << 0;
        QTest::newRow("decimal2") << "decimal2" << 2 << "RaiseDecimal" << 1;
        QTest::newRow("multiply1") << "multiply1" << 3 << "MultiplyStyle" << 0;
        QTest::newRow("multiply2") << "multiply2" << 3 << "MultiplyStyle" << 1;
        QTest::newRow("multiply3") << "multiply3" << 3 << "MultiplyStyle" << 2;
        QTest::newRow("negative1") << "negative1" << 3 << "NegativeNumberStyle" << 0;
        QTest::newRow("negative2") << "negative2" << 3 << "NegativeNumberStyle" << 1;
        QTest::newRow("negative3") << "negative3" << 3 << "NegativeNumberStyle" << 2;
        QTest::newRow("vector1") << "vector1" << 4 << "DisplayVect" << 0;
        QTest::newRow("vector2") << "vector2" << 4 << "DisplayVect" << 1;
        QTest::newRow("vector3") << "vector3" << 4 << "DisplayVect" << 2;
        QTest::newRow("vector4") << "vector4" << 4 << "DisplayVect" << 3;
    }

    // Both directions: the option's value presets exactly its answer, and
    // choosing the answer stores the value.
    void answersMapToOptions()
    {
        QFETCH(QString, field);
        QFETCH(int, groupSize);
        QFETCH(QString, option);
        QFETCH(int, value);
        Interview interview;
        JTEOptions options;
        setOptionValue(options, option, value);
        interview.pages.show(options);
        for (const QString& answer : groupOf(field, groupSize))
            QCOMPARE(interview.wizard.field(answer).toBool(), answer == field);

        // The other value is 1 when the row's value is 0 and 0 otherwise, so the answer under test
        // starts unchecked; for comb1 (value 2) it presets 0 and checks comb2. A later store can
        // then only yield the row's value through the setField.
        const int other = value == 0 ? 1 : 0;
        setOptionValue(options, option, other);
        interview.pages.show(options);
        QVERIFY(!interview.wizard.field(field).toBool());
        interview.wizard.setField(field, true);
        interview.pages.store(options);
        QCOMPARE(optionValue(options, option), value);
    }

    // A value that no answer stands for leaves the group empty, even after
    // an earlier preset checked one, and the value survives.
    void aValueWithoutAnAnswerIsKept()
    {
        Interview interview;
        JTEOptions options;
        // Value 1 checks comb3, matching the comb3 data row; 5 has no answer in the three-button
        // group.
        options.PermCombStyle = 1;
        interview.pages.show(options);
        QVERIFY(interview.wizard.field("comb3").toBool());
        options.PermCombStyle = 5;
        interview.pages.show(options);
        for (const QString& answer : QStringList{"comb1", "comb2", "comb3"})
            QVERIFY(!interview.wizard.field(answer).toBool());
        interview.pages.store(options);
        QCOMPARE(options.PermCombStyle, 5);
    }

    void fontFamilies_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        // shown is the radio expected checked after show, empty for none; chosen, when not empty,
        // is clicked before store. Arial, untouched, is still stored as Helvetica, while a family
        // without a button keeps its name.
        QTest::newRow("Cambria") << "Cambria" << "cambria" << "" << "Cambria";
        QTest::newRow("Times New Roman") << "Times New Roman" << "timesNewRoman" << "" << "Times New Roman";
        QTest::newRow("Arial") << "Arial" << "arialHelvetica" << "" << "Helvetica";
        QTest::newRow("Helvetica") << "Helvetica" << "arialHelvetica" << "" << "Helvetica";
        QTest::newRow("another family kept") << "Courier New" << "" << "" << "Courier New";
        QTest::newRow("Arial/Helvetica chosen") << "Cambria" << "cambria" << "arialHelvetica" << "Helvetica";
    }

    void fontFamilies()
    {
        QFETCH(QString, family);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        Interview interview;
        // Presetting Times New Roman first checks timesNewRoman, so rows expecting another or no
        // answer prove that show clears a stale check.
        interview.pages.show(withFont("Times New Roman", 12));
        JTEOptions options = withFont(family, 12);
        interview.pages.show(options);
        for (const QString& answer : QStringList{"cambria", "timesNewRoman", "arialHelvetica"})
            QCOMPARE(interview.wizard.field(answer).toBool(), answer == shown);
        if (!chosen.isEmpty())
            interview.wizard.setField(chosen, true);
        interview.pages.store(options);
        QCOMPARE(options.Font.family(), stored);
    }

    void fontSize_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("typed");
        QTest::addColumn<double>("stored");
        // The rows expect the box to show 48 for 72, 11 for 10.5 and 3 for 2, while an untouched
        // size is stored unchanged; typed 0 means the user did not type.
        QTest::newRow("72 untouched") << 72.0 << 48 << 0 << 72.0;
        QTest::newRow("10.5 untouched") << 10.5 << 11 << 0 << 10.5;
        QTest::newRow("72 changed") << 72.0 << 48 << 20 << 20.0;
        QTest::newRow("below the range") << 2.0 << 3 << 0 << 2.0;
    }

    // The size box keeps its range; a size the user did not touch stays.
    void fontSize()
    {
        QFETCH(double, points);
        QFETCH(int, shown);
        QFETCH(int, typed);
        QFETCH(double, stored);
        Interview interview;
        interview.pages.show(withFont("Times New Roman", 24));
        // A stale 30 in the box proves the second show resets it to the expected shown value.
        interview.font->fontSize->setValue(30);
        JTEOptions options = withFont("Times New Roman", points);
        interview.pages.show(options);
        QCOMPARE(interview.wizard.field("fontSize").toInt(), shown);
        if (typed)
            interview.wizard.setField("fontSize", typed);
        interview.pages.store(options);
        QCOMPARE(options.Font.pointSizeF(), stored);
    }

    // The standard font and size switches go both ways; the family and
    // size are stored even with the standard font off.
    void standardSwitchesAndFontWithoutStandardFont()
    {
        Interview interview;
        JTEOptions options = withFont("Times New Roman", 12);
        options.useStandardFont = true;
        options.useStandardFontSize = false;
        interview.pages.show(options);
        QVERIFY(interview.wizard.field("useStandardFont").toBool());
        QVERIFY(!interview.wizard.field("useStandardSize").toBool());
        interview.wizard.setField("useStandardFont", false);
        interview.wizard.setField("useStandardSize", true);
        // Cambria and 16 points are stored even though useStandardFont was just turned off.
        interview.wizard.setField("cambria", true);
        interview.wizard.setField("fontSize", 16);
        interview.pages.store(options);
        QVERIFY(!options.useStandardFont);
        QVERIFY(options.useStandardFontSize);
        QCOMPARE(options.Font.family(), QStringLiteral("Cambria"));
        QCOMPARE(options.Font.pointSizeF(), 16.0);
    }

    void everyAnswerHasItsPicture()
    {
        Interview interview;
        const QList<QRadioButton*> answers = interview.wizard.findChildren<QRadioButton*>();
        int pictures = 0;
        for (const QRadioButton* answer : answers) {
            if (answer->text().isEmpty()) {
                // Picture answers have no text, so each must carry a non-null icon; the object
                // name names the failing button.
                QVERIFY2(!answer->icon().pixmap(16).isNull(), qPrintable(answer->objectName()));
                ++pictures;
            }
        }
        // 17 matches the answers listed in answersMapToOptions_data: 3 comb, 2 integral, 2
        // decimal, 3 multiply, 3 negative and 4 vector.
        QCOMPARE(pictures, 17);
    }
};

JT_TEST_MAIN(TestInterviewPages)
#include "tst_interviewpages.moc"
