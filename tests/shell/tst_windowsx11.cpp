// The windows on a real X display with a window manager (Xvfb and openbox),
// driven as a user does: real keys from an X11 client (xdotool). The
// first-run interview stands in front of the window and has the keyboard,
// also when the window opened with a document; the toolbars are reached
// from the keyboard; the object window closes on Ctrl+Q.

#include "documenthelpers.h"
#include "exchangefolder.h"
#include "jttest.h"
#include "scriptedwindow.h"
#include "startedwindow.h"
#include "virtualxserver.h"

#include "prefs/jtresetpreferencespage.h"
#include "shell/jtequationcollection.h"
#include "shell/jthostfiles.h"

#include <QDebug>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int StepMilliseconds = 10000;

// Runs xdotool; false, with a warning, when it fails or does not end within
// the time limit.
bool xdotool(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    if (!run.waitForFinished(StepMilliseconds) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        run.kill();
        run.waitForFinished();
        qWarning() << "xdotool" << arguments << "failed:" << run.readAllStandardError();
        return false;
    }
    if (output)
        *output = run.readAllStandardOutput().trimmed();
    return true;
}

// Presses the keys (xdotool's names) at the X server, where the window
// manager's focus is.
bool pressKeys(const QStringList& keys)
{
    return xdotool(QStringList{ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50") } + keys);
}

// The window that has the keyboard, as the window manager says.
QByteArray activeWindow()
{
    QByteArray active;
    xdotool({ QStringLiteral("getactivewindow") }, &active);
    return active;
}

// The windows the window manager stacks, from the bottom up (xprop).
QList<quint64> stackedWindows()
{
    QProcess run;
    run.start(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    run.waitForFinished(StepMilliseconds);
    const QByteArray output = run.readAllStandardOutput();
    QList<quint64> stacked;
    for (const QByteArray& id : output.mid(output.indexOf('#') + 1).split(','))
        stacked << id.trimmed().toULongLong(nullptr, 16);
    return stacked;
}

QString startXServerWithWindowManager()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        return QStringLiteral("xprop (x11-utils)");
    const QString missing = VirtualXServer::start(QStringLiteral("xdotool"), "1600x1200x24");
    return missing.isEmpty() ? VirtualXServer::startWindowManager() : missing;
}

} // namespace

class TestWindowsX11 : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void theInterviewStandsInFront_data()
    {
        QTest::addColumn<bool>("withDocument");
        QTest::newRow("fresh start") << false;
        QTest::newRow("start with a document") << true;
    }

    // The window opened with a document asks to be activated once it is
    // mapped; the interview, shown after it, still ends up in front.
    void theInterviewStandsInFront()
    {
        QFETCH(bool, withDocument);
        QTemporaryDir folder;
        const QStringList arguments = startArguments(folder.path(), withDocument);
        QVERIFY(!arguments.isEmpty());
        StartedWindow window(arguments);
        window.create();
        window.showAtStart();
        QWizard& wizard = window.interview.wizard;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // Every request to activate a window has reached the window manager.
        QTest::qWait(1500);
        QCOMPARE(activeWindow(), QByteArray::number(quint64(wizard.winId())));
        QCOMPARE(QApplication::activeWindow(), &wizard);

        // The keys go to the interview: Escape cancels it.
        QVERIFY(pressKeys({ QStringLiteral("Escape") }));
        QTRY_VERIFY(!wizard.isVisible());
    }

    void theToolbarsAreReachedByKeys()
    {
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        JTEEntryButtonBar& bar = window.document()->buttonBar;
        QWidget* textBox = window.document()->textEdit();
        QTRY_COMPARE(QApplication::focusWidget(), textBox);

        QVERIFY(pressKeys({ "F6" }));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.FontColor));
        // Tab reaches the font box, which keeps Space and End for its text.
        QVERIFY(pressKeys({ "shift+Tab", "shift+Tab" }));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.FontName));
        const QString family = bar.ui.FontName->lineEdit()->text();
        QVERIFY(pressKeys({ "End", "space" }));
        QTRY_COMPARE(bar.ui.FontName->lineEdit()->text(), family + QLatin1Char(' '));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.FontName));
        QVERIFY(pressKeys({ "Tab", "Tab", "Right", "Right" }));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.Bold));
        QVERIFY(pressKeys({ "Return" }));
        QTRY_COMPARE(QApplication::focusWidget(), textBox);
        QVERIFY(bar.ui.Bold->isChecked());

        QVERIFY(pressKeys({ "ctrl+Tab" }));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.FontColor));
        QVERIFY(pressKeys({ "ctrl+shift+Tab" }));
        QTRY_COMPARE(QApplication::focusWidget(), textBox);
        QVERIFY(pressKeys({ "shift+F6" }));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.document()->textBar.ui.clear));

        // Down opens the connect button's menu; Escape closes it, and then
        // returns to the text box. The menu runs its own event loop, so it
        // is closed from a timer.
        QVERIFY(pressKeys({ "F6", "F6", "F6", "End", "Left" }));
        QWidget* connect = window.mainToolbar->widgetForAction(window.actions.connect);
        QTRY_COMPARE(QApplication::focusWidget(), connect);
        QPointer<QWidget> opened;
        QTimer closeMenu;
        QProcess closer;
        closeMenu.setInterval(50);
        QObject::connect(&closeMenu, &QTimer::timeout, [&opened, &closeMenu, &closer] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = popup;
                closeMenu.stop();
                closer.start(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
            }
        });
        closeMenu.start();
        QVERIFY(pressKeys({ "Down" }));
        QTRY_VERIFY(opened);
        QCOMPARE(opened.data(), static_cast<QWidget*>(window.menus.connect));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), connect);
        // The menu closes on the closer's key press; its release comes after,
        // and an Escape pressed before it would be lost.
        QVERIFY(closer.waitForFinished(StepMilliseconds));
        QVERIFY(pressKeys({ "Escape" }));
        QTRY_COMPARE(QApplication::focusWidget(), textBox);
    }

    // Reset with a modified document: while the save question is open the
    // preferences stay in front of the window.
    void thePreferencesStayInFrontOfTheWindowDuringAReset()
    {
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        StartedWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.document->modified = true;
        QList<quint64> stacked;
        quint64 preferencesId = 0;
        bool questionShown = false;
        JTTest::onNextModal([&](QWidget* preferences) {
            preferencesId = preferences->winId();
            JTTest::onNextModal([&](QWidget* resetQuestion) {
                JTTest::onNextModal([&](QWidget* saveQuestion) {
                    questionShown = QTest::qWaitForWindowExposed(saveQuestion);
                    QTest::qWait(1000);
                    stacked = stackedWindows();
                    qobject_cast<QMessageBox*>(saveQuestion)->button(QMessageBox::Cancel)->click();
                });
                qobject_cast<QMessageBox*>(resetQuestion)->button(QMessageBox::Ok)->click();
            });
            preferences->findChild<JTResetPreferencesPage*>()->ui.reset->click();
            qobject_cast<QDialog*>(preferences)->reject();
        }, StepMilliseconds);
        window.toolsPreferences();
        window.document->modified = false;
        QVERIFY(questionShown);
        const int windowPlace = stacked.indexOf(quint64(window.winId()));
        const int preferencesPlace = stacked.indexOf(preferencesId);
        QVERIFY2(windowPlace >= 0 && preferencesPlace >= 0, "the windows are not stacked");
        QVERIFY(preferencesPlace > windowPlace);
    }

    void theObjectWindowReturnsOnCtrlQ()
    {
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        ExchangeFolder exchange;
        Window window({ QStringLiteral("jtequation5"), QStringLiteral("OLENEW"), QStringLiteral("obj") });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(pressKeys({ "x", "ctrl+q" }));
        QTRY_COMPARE(contentsOf(JTHostFiles::statusPath()), QByteArray("UP"));
    }
};

JT_EXTERNAL_TEST_MAIN(TestWindowsX11, startXServerWithWindowManager())
#include "tst_windowsx11.moc"
