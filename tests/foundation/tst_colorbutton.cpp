/*
 * Exercises JTColorButton and JTFontSizeCombo through what they show: the default colour, the
 * painted swatch, and the colour dialog the button opens on click. Dialog tests go through
 * runDialog, which hooks the next modal window before clicking so the test can act on the
 * QColorDialog while it is open. The dialog's 16 custom colour cells are kept in QSettings under
 * the CustomColors array, so init clears that group before each test and no saved colours leak
 * from one test into the next.
 */
#include "jttest.h"

#include "foundation/widgets/jtcolorbutton.h"
#include "foundation/widgets/jtfontsizecombo.h"

#include <QColorDialog>
#include <QSettings>
#include <QSignalSpy>

class TestColorButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsBlue();
    void swatch_data();
    void swatch();
    void acceptingStoresColourAndCustomColours();
    void savedCustomColoursReachTheDialog();
    void cancellingChangesNothing();
    void fontSizes();
};

namespace {

// Runs the button's dialog, letting `action` act on it once it shows.
void runDialog(JTColorButton& button, std::function<void(QColorDialog*)> action)
{
    // seen is set only after the cast is checked, so a failed QVERIFY inside the callback, which
    // returns from the lambda alone, still fails the check after the click.
    bool seen = false;
    JTTest::onNextModal([&](QWidget* modal) {
        auto dialog = qobject_cast<QColorDialog*>(modal);
        QVERIFY(dialog);
        seen = true;
        action(dialog);
    });
    // The callback must be registered before clicking, because the click is what shows the modal
    // dialog.
    button.click();
    QVERIFY(seen);
}

} // namespace

void TestColorButton::init()
{
    QSettings().remove(QStringLiteral("CustomColors"));
}

void TestColorButton::startsBlue()
{
    JTColorButton button;
    QCOMPARE(button.color(), QColor(QStringLiteral("blue")));
    QVERIFY(button.text().isEmpty());
}

void TestColorButton::swatch_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("inset");
    QTest::newRow("low button") << 22 << QColor(Qt::red) << 5;
    QTest::newRow("tall button") << 30 << QColor(Qt::red) << 7;
    // Each height is paired with its expected inset: 22 gives 5, 30 gives 7 and 40 gives 10.
    QTest::newRow("transparent colour painted opaque") << 40 << QColor(0, 200, 0, 0) << 10;
}

void TestColorButton::swatch()
{
    QFETCH(int, height);
    QFETCH(QColor, color);
    QFETCH(int, inset);
    JTColorButton button;
    button.resize(60, height);
    button.setColor(color);
    // For the low button, with inset 5 on a 60 by 22 button, the swatch must cover (5,5) through
    // (54,16), while (4,4) and (55,17) just outside it must not carry the colour.
    const QImage image = button.grab().toImage();
    QCOMPARE(button.inset(), double(inset));

    // The swatch is expected at full alpha, so a colour with alpha 0 is still drawn visibly.
    QColor opaque = color;
    opaque.setAlpha(255);
    QCOMPARE(image.pixelColor(inset, inset), opaque);
    QCOMPARE(image.pixelColor(60 - inset - 1, height - inset - 1), opaque);
    QVERIFY(image.pixelColor(inset - 1, inset - 1) != opaque);
    QVERIFY(image.pixelColor(60 - inset, height - inset) != opaque);
}

void TestColorButton::acceptingStoresColourAndCustomColours()
{
    JTColorButton button;
    QSignalSpy changes(&button, &JTColorButton::colorChange);
    QList<QColor> offered;
    runDialog(button, [&](QColorDialog* dialog) {
        for (int i = 0; i < 16; ++i)
            offered << QColorDialog::customColor(i);
        // Cell 3 is changed while the dialog is open, so the saved array must hold this colour at
        // index 3 and white everywhere else.
        QColorDialog::setCustomColor(3, QColor(1, 2, 3));
        dialog->setCurrentColor(QColor(200, 100, 50));
        dialog->accept();
    });

    // With settings cleared by init, all 16 cells the dialog starts with are white.
    QCOMPARE(offered, QVector<QColor>(16, QColor(Qt::white)).toList());
    QCOMPARE(button.color(), QColor(200, 100, 50));
    QCOMPARE(changes.count(), 1);

    QSettings settings;
    // QSettings keeps an array's length under the group's size key, which is also how the cancel
    // test checks that nothing was written.
    QCOMPARE(settings.value(QStringLiteral("CustomColors/size")).toInt(), 16);
    const int size = settings.beginReadArray(QStringLiteral("CustomColors"));
    QCOMPARE(size, 16);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        const QColor expected = i == 3 ? QColor(1, 2, 3) : QColor(Qt::white);
        QCOMPARE(settings.value(QStringLiteral("color")).value<QColor>(), expected);
    }
    settings.endArray();
}

void TestColorButton::savedCustomColoursReachTheDialog()
{
    {
        QSettings settings;
        // Only cell 5 is given a value, and the dialog must show it on opening.
        settings.beginWriteArray(QStringLiteral("CustomColors"), 16);
        settings.setArrayIndex(5);
        settings.setValue(QStringLiteral("color"), QColor(9, 8, 7));
        settings.endArray();
    }
    JTColorButton button;
    QColor cell5;
    QColor standard13;
    runDialog(button, [&](QColorDialog* dialog) {
        cell5 = QColorDialog::customColor(5);
        standard13 = QColorDialog::standardColor(13);
        dialog->reject();
    });
    QCOMPARE(cell5, QColor(9, 8, 7));
    QCOMPARE(standard13, QColor(0, 0, 255));
}

void TestColorButton::cancellingChangesNothing()
{
    JTColorButton button;
    button.setColor(Qt::magenta);
    // The spy starts after setColor, so only signals from the dialog round are counted.
    QSignalSpy changes(&button, &JTColorButton::colorChange);
    runDialog(button, [](QColorDialog* dialog) {
        dialog->setCurrentColor(Qt::yellow);
        dialog->reject();
    });
    QCOMPARE(button.color(), QColor(Qt::magenta));
    QCOMPARE(changes.count(), 0);
    QVERIFY(!QSettings().contains(QStringLiteral("CustomColors/size")));
}

void TestColorButton::fontSizes()
{
    JTFontSizeCombo combo;
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    // The combo must offer exactly these 16 sizes in this order and must not accept typed values.
    QCOMPARE(items.join(QLatin1Char(' ')), QStringLiteral("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72"));
    QVERIFY(!combo.isEditable());
}

JT_TEST_MAIN(TestColorButton)
#include "tst_colorbutton.moc"
