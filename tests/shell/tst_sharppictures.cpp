// The pictures on a screen of twice the pixel density (a scale factor of 2):
// every generated picture is compiled in at its size and at twice it, and
// every icon and picture the window and its dialogs show is taken at the
// screen's pixel ratio, not scaled up from its size.

#include "entry/jteinsertmenus.h"
#include "foundation/jtinkbounds.h"
#include "jttest.h"
#include "options/jteoptions.h"
#include "prefs/jtequationpreferencestree.h"
#include "resources/jtresources.h"
#include "scriptedwindow.h"
#include "startedwindow.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStyle>
#include <QWindow>

namespace {

constexpr qreal ScreenRatio = 2.0;

QString doubleSizeName(const QString& picture)
{
    QString name = picture;
    return name.insert(name.size() - int(qstrlen(".png")), QStringLiteral("@2x"));
}

// What each button, menu entry and picture label under `root` shows that is
// not drawn at the screen's pixel ratio, as "name: ratio".
QStringList blurredPictures(QWidget* root)
{
    QWindow* screenWindow = root->window()->windowHandle();
    QStringList blurred;
    auto check = [&blurred](const QString& name, const QPixmap& shown) {
        if (!qFuzzyCompare(shown.devicePixelRatio(), ScreenRatio))
            blurred << QStringLiteral("%1: %2").arg(name).arg(shown.devicePixelRatio());
    };
    const QList<QAbstractButton*> buttons = root->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons) {
        if (!button->icon().isNull())
            check(button->objectName() + button->toolTip(), button->icon().pixmap(screenWindow, button->iconSize()));
    }
    const int menuIcon = root->style()->pixelMetric(QStyle::PM_SmallIconSize);
    const QList<QMenu*> menus = root->findChildren<QMenu*>();
    for (const QMenu* menu : menus) {
        const QList<QAction*> actions = menu->actions();
        for (const QAction* action : actions) {
            if (!action->icon().isNull())
                check(action->text(), action->icon().pixmap(screenWindow, QSize(menuIcon, menuIcon)));
        }
    }
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        if (!shown.isNull())
            check(label->objectName(), shown);
    }
    return blurred;
}

// The pixmap of the icon that a screen of scale 1 shows.
QPixmap atScaleOne(const QIcon& icon, const QSize& size)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, false);
    const QPixmap single = icon.pixmap(size);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    return single;
}

} // namespace

class TestSharpPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        jtInitResources();
        QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), ScreenRatio), "the test's screen is not of double density");
    }

    void everyPictureComesAtTwiceItsSize()
    {
        QStringList pictures;
        QDirIterator resources(QStringLiteral(":/"), { QStringLiteral("*.png") }, QDir::Files,
                               QDirIterator::Subdirectories);
        while (resources.hasNext()) {
            const QString picture = resources.next();
            if (!picture.startsWith(QLatin1String(":/qt-project.org/")) && !picture.contains(QLatin1String("@2x")))
                pictures << picture;
        }
        for (const char* collection : { ":/JTFontCombo/fontBold.png", ":/ToolButtons/optionsEquation.png",
                                        ":/Symbols/lessThanEqual.png", ":/Toolbar/Resources/RedCross.png",
                                        ":/Options/DCNone.png", ":/Interview/Resources/JTEComb1.png" })
            QVERIFY2(pictures.contains(QLatin1String(collection)), collection);
        for (const QString& picture : qAsConst(pictures)) {
            const QImage single(picture);
            const QImage twice(doubleSizeName(picture));
            QVERIFY2(!twice.isNull(), qPrintable(picture));
            QCOMPARE(twice.size(), single.size() * 2);
        }
    }

    // The main toolbar, the entry toolbar with its insert menus, and the
    // first-run interview in front of the window.
    void theWindowShowsItsPicturesSharp()
    {
        QSettings().clear();
        StartedWindow window;
        window.create();
        window.showAtStart();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        QVERIFY(window.interview.wizard.isVisible());
        const QStringList blurred = blurredPictures(&window) + blurredPictures(&window.interview.wizard);
        QVERIFY2(blurred.isEmpty(), qPrintable(blurred.join(QStringLiteral(", "))));
        window.interview.wizard.reject();
    }

    // A picture smaller than its button is drawn on a canvas of the button's
    // icon size: at the screen's ratio it covers twice as many device pixels
    // in each direction as at scale 1, where it fills the button, in the
    // same place.
    void theInsertButtonsFillTheirButtons()
    {
        QSettings().clear();
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        const JTEInsertButtons row = jteInsertButtons(window.document()->buttonBar.ui);
        const QList<QAbstractButton*> buttons = { row.degrees, row.options, row.columnVector,
                                                  row.symbols, row.greek, row.uppercaseGreek,
                                                  row.equationNumbers, row.equationTools, row.wizards,
                                                  row.grids };
        for (const QAbstractButton* button : buttons) {
            const QRect single = JTInkBounds(atScaleOne(button->icon(), button->iconSize()).toImage());
            const QPixmap shown = button->icon().pixmap(window.windowHandle(), button->iconSize());
            QCOMPARE(shown.devicePixelRatio(), ScreenRatio);
            const QRect twice = JTInkBounds(shown.toImage());
            const QString name = button->objectName();;
            QVERIFY2(!single.isNull() && !twice.isNull(), qPrintable(name));
            // The pictures at both sizes are drawn apart, with their own
            // antialiasing: a pixel or two either way.
            QVERIFY2(qAbs(twice.width() - 2 * single.width()) <= 3, qPrintable(name));
            QVERIFY2(qAbs(twice.height() - 2 * single.height()) <= 3, qPrintable(name));
            const QPointF offset = QPointF(twice.center()) / ScreenRatio - QPointF(single.center());
            QVERIFY2(offset.manhattanLength() <= 2, qPrintable(name));
        }
    }

    void theEquationOptionsShowTheirPicturesSharp()
    {
        JTEOptions options;
        JTEquationPreferencesTree dialog(&options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, JTTest::HangMilliseconds));
        const QStringList blurred = blurredPictures(&dialog);
        QVERIFY2(blurred.isEmpty(), qPrintable(blurred.join(QStringLiteral(", "))));
    }

    // The icons of the dialogs' buttons come with Qt, at several sizes.
    void dialogButtonsAreSharp()
    {
        StartedWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        for (QStyle::StandardPixmap button : { QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton }) {
            const QPixmap shown = window.style()->standardIcon(button).pixmap(window.windowHandle(), QSize(16, 16));
            QCOMPARE(shown.devicePixelRatio(), ScreenRatio);
        }
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    JTTest::prepareEnvironment();
    const auto app = JTTest::startApplication(argc, argv);
    TestSharpPictures test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharppictures.moc"
