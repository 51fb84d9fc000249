// The windows on a real X display with a window manager (Xvfb and openbox),
// driven as a user does: real keys and clicks from an X11 client (xdotool).
// The first-run interview stands in front of the window and has the
// keyboard, also when the window opened with a document; the toolbars are
// reached from the keyboard, and a click on their buttons or a command chosen
// from the menu bar with the mouse leaves the keys in the text box, as
// Equation Options closed with Escape does; the object window closes on
// Ctrl+Q.

#include "documenthelpers.h"
#include "exchangefolder.h"
#include "jttest.h"
#include "menubarpath.h"
#include "processwaits.h"
#include "scriptedwindow.h"
#include "startedwindow.h"
#include "virtualxserver.h"

#include "prefs/jtresetpreferencespage.h"
#include "shell/jtequationcollection.h"
#include "shell/jtfilmstrip.h"
#include "shell/jtgraphicthumbnails.h"
#include "shell/jthostfiles.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Runs an X11 client; false, with a warning, when it fails or hangs.
bool runClient(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess run;
    run.start(program, arguments);
    if (!JTTest::succeeded(run)) {
        JTTest::stop(run);
        qWarning() << program << arguments << "failed:" << run.readAllStandardError();
        return false;
    }
    if (output)
        *output = run.readAllStandardOutput().trimmed();
    return true;
}

bool xdotool(const QStringList& arguments, QByteArray* output = nullptr)
{
    return runClient(QStringLiteral("xdotool"), arguments, output);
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
    QByteArray output;
    runClient(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") },
              &output);
    QList<quint64> stacked;
    for (const QByteArray& id : output.mid(output.indexOf('#') + 1).split(','))
        stacked << id.trimmed().toULongLong(nullptr, 16);
    return stacked;
}

// Waits until the window manager has handled every request the program
// made so far (to activate or stack its windows): a title given to `window`
// now reaches it after them, and it shows the title as the window's visible
// name once it has handled it.
bool windowManagerHasCaughtUp(QWidget* window)
{
    static int probes = 0;
    const QString title = window->windowTitle();
    const QByteArray probe = "caught up " + QByteArray::number(++probes);
    window->setWindowTitle(QString::fromLatin1(probe));
    QByteArray shown;
    const QDeadlineTimer limit(JTTest::HangMilliseconds);
    while (!shown.contains(probe) && !limit.hasExpired()) {
        // Qt sends the title as its events are processed.
        QTest::qWait(20);
        runClient(QStringLiteral("xprop"),
                  { QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_VISIBLE_NAME") },
                  &shown);
    }
    window->setWindowTitle(title);
    return shown.contains(probe);
}

// Clicks the middle of the widget, or of an area of it, at the X server,
// which counts in the screen's pixels (as many as the scale makes of each of
// Qt's).
bool click(const QWidget* widget, const QRect& area = {})
{
    const QPoint middle =
        widget->mapToGlobal((area.isNull() ? widget->rect() : area).center()) * widget->devicePixelRatioF();
    return xdotool({ QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                     QStringLiteral("click"), QStringLiteral("1") });
}

// Chooses with real clicks what `path` names on the window's menu bar, each
// entry once its menu is on the screen.
bool chooseFromTheMenuBar(QMainWindow& window, const QStringList& path)
{
    const auto opened = [](QMenu* menu) {
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, JTTest::HangMilliseconds)
            && QTest::qWaitForWindowExposed(menu, JTTest::HangMilliseconds);
    };
    return MenuBarPath::choose(window, path, click, opened);
}

// Presses Escape at the X server once a dialog has the keyboard, as a user
// who closes it (a question's Escape is Cancel). The dialog runs its own
// event loop, so it is looked for from a timer.
class DialogEscape
{
public:
    DialogEscape()
    {
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || QApplication::activeWindow() != modal)
                return;
            shown = true;
            poll.stop();
            escape.start(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
        });
        poll.start();
    }

    // Whether a dialog showed, was given Escape and has closed.
    bool closedADialog()
    {
        return shown && JTTest::succeeded(escape)
            && QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, JTTest::HangMilliseconds);
    }

private:
    QTimer poll;
    QProcess escape;
    bool shown = false;
};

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
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        QVERIFY(QTest::qWaitForWindowExposed(&wizard, JTTest::HangMilliseconds));
        // Every request to activate a window has reached the window manager.
        QVERIFY(windowManagerHasCaughtUp(&wizard));
        JT_TRY_COMPARE(activeWindow(), QByteArray::number(quint64(wizard.winId())));
        JT_TRY_COMPARE(QApplication::activeWindow(), &wizard);

        // The keys go to the interview: Escape cancels it.
        QVERIFY(pressKeys({ QStringLiteral("Escape") }));
        JT_TRY_VERIFY(!wizard.isVisible());
    }

    void theToolbarsAreReachedByKeys()
    {
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        JTEEntryButtonBar& bar = window.document()->buttonBar;
        QWidget* textBox = window.document()->textEdit();
        JT_TRY_COMPARE(QApplication::focusWidget(), textBox);

        QVERIFY(pressKeys({ "F6" }));
        JT_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.FontColor));
        // Tab reaches the font box, which keeps Space and End for its text.
        QVERIFY(pressKeys({ "shift+Tab", "shift+Tab" }));
        JT_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.FontName));
        const QString family = bar.ui.FontName->lineEdit()->text();
        QVERIFY(pressKeys({ "End", "space" }));
        JT_TRY_COMPARE(bar.ui.FontName->lineEdit()->text(), family + QLatin1Char(' '));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.FontName));
        QVERIFY(pressKeys({ "Tab", "Tab", "Right", "Right" }));
        JT_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.Bold));
        QVERIFY(pressKeys({ "Return" }));
        JT_TRY_COMPARE(QApplication::focusWidget(), textBox);
        QVERIFY(bar.ui.Bold->isChecked());

        QVERIFY(pressKeys({ "ctrl+Tab" }));
        JT_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar.ui.FontColor));
        QVERIFY(pressKeys({ "ctrl+shift+Tab" }));
        JT_TRY_COMPARE(QApplication::focusWidget(), textBox);
        QVERIFY(pressKeys({ "shift+F6" }));
        JT_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.document()->textBar.ui.clear));

        // Down opens the connect button's menu; Escape closes it, and then
        // returns to the text box. The menu runs its own event loop, so it
        // is closed from a timer.
        QVERIFY(pressKeys({ "F6", "F6", "F6", "End", "Left" }));
        QWidget* connect = window.mainToolbar->widgetForAction(window.actions.connect);
        JT_TRY_COMPARE(QApplication::focusWidget(), connect);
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
        JT_TRY_VERIFY(opened);
        QCOMPARE(opened.data(), static_cast<QWidget*>(window.menus.connect));
        JT_TRY_VERIFY(!QApplication::activePopupWidget());
        JT_TRY_COMPARE(QApplication::focusWidget(), connect);
        // The menu closes on the closer's key press; its release comes after,
        // and an Escape pressed before it would be lost.
        QVERIFY(JTTest::succeeded(closer));
        QVERIFY(pressKeys({ "Escape" }));
        JT_TRY_COMPARE(QApplication::focusWidget(), textBox);
    }

    // Equation Options opened from the keys and closed with Escape gives the
    // keys back to the text box.
    void equationOptionsFromTheKeysGiveTheKeysBack()
    {
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        QTextEdit* textBox = window.document()->textEdit();
        JT_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(textBox));
        QVERIFY(pressKeys({ "a", "F6", "End" }));
        JT_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.document()->buttonBar.ui.options));

        DialogEscape closeOptions;
        QVERIFY(pressKeys({ "space" }));
        JT_TRY_VERIFY(closeOptions.closedADialog());
        JT_TRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&window));
        QVERIFY(pressKeys({ "b" }));
        JT_TRY_COMPARE(textBox->toPlainText(), QStringLiteral("ab"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(textBox));
    }

    // A click on a button of the main toolbar or an arrow of the film strip
    // leaves the keys in the text box; after About, closed with Escape, the
    // keys are back there too.
    void aClickOnTheWindowsButtonsLeavesTheKeysInTheTextBox()
    {
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        window.newGraphic();
        QTextEdit* textBox = window.document()->textEdit();
        JT_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(textBox));
        QVERIFY(pressKeys({ "a" }));
        JT_TRY_COMPARE(textBox->toPlainText(), QStringLiteral("a"));

        QVERIFY(click(window.mainToolbar->widgetForAction(window.commands.degreesRadians)));
        QVERIFY(pressKeys({ "b" }));
        JT_TRY_COMPARE(textBox->toPlainText(), QStringLiteral("ab"));

        DialogEscape closeAbout;
        QVERIFY(click(window.mainToolbar->widgetForAction(window.actions.about)));
        JT_TRY_VERIFY(closeAbout.closedADialog());
        JT_TRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&window));
        QVERIFY(pressKeys({ "c" }));
        JT_TRY_COMPARE(textBox->toPlainText(), QStringLiteral("abc"));

        // The arrow moves the strip's highlight.
        QVERIFY(click(window.filmStrip->left));
        JT_TRY_COMPARE(window.filmStrip->thumbs->selected, 0);
        QVERIFY(pressKeys({ "d" }));
        JT_TRY_COMPARE(textBox->toPlainText(), QStringLiteral("abcd"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(textBox));
    }

    void aMenuCommandChosenWithTheMouseLeavesTheKeysInTheTextBox_data()
    {
        QTest::addColumn<bool>("objectWindow");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("File > Close, cancelled") << false << QStringList{ "File", "Close" } << true;
        QTest::newRow("Edit > Copy") << false << QStringList{ "Edit", "Copy" } << false;
        QTest::newRow("Edit > Copy As > MathML")
            << false << QStringList{ "Edit", "Copy As LaTeX", "Copy As MathML" } << false;
        QTest::newRow("Tools > Preferences") << false << QStringList{ "Tools", "Preferences..." } << true;
        QTest::newRow("Resources > Kowhai Site") << false << QStringList{ "Resources", "Go to Kowhai Site" } << false;
        QTest::newRow("Help > About") << false << QStringList{ "Help", "About JT Equation..." } << true;
        QTest::newRow("Help opened and closed") << false << QStringList{ "Help" } << false;
        QTest::newRow("object window: Edit > Copy") << true << QStringList{ "Edit", "Copy" } << false;
        QTest::newRow("object window: Help > About") << true << QStringList{ "Help", "About JT Equation..." }
                                                     << true;
    }

    // Type, choose a command from the menu bar with the mouse (its dialog or
    // question closed with Escape), type again: the keys are in the text box.
    void aMenuCommandChosenWithTheMouseLeavesTheKeysInTheTextBox()
    {
        QFETCH(bool, objectWindow);
        QFETCH(QStringList, path);
        QFETCH(bool, dialog);
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        ExchangeFolder exchange;
        QStringList arguments{ QStringLiteral("jtequation5") };
        if (objectWindow)
            arguments << QStringLiteral("OLENEW") << QStringLiteral("obj");
        Window window(arguments);
        window.help.setUrlOpener([](const QUrl&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        QTextEdit* textBox = window.document()->textEdit();
        JT_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(textBox));
        QVERIFY(pressKeys({ "a" }));
        JT_TRY_COMPARE(textBox->toPlainText(), QStringLiteral("a"));

        QSignalSpy chosen(window.menuBar(), &QMenuBar::triggered);
        DialogEscape closeDialog;
        QVERIFY(chooseFromTheMenuBar(window, path));
        JT_TRY_COMPARE(chosen.count(), path.size() > 1 ? 1 : 0);
        if (dialog)
            JT_TRY_VERIFY(closeDialog.closedADialog());
        JT_TRY_VERIFY(!QApplication::activePopupWidget());
        JT_TRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&window));
        QVERIFY(pressKeys({ "b" }));
        JT_TRY_COMPARE(textBox->toPlainText(), QStringLiteral("ab"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(textBox));
    }

    // Reset with a modified document: while the save question is open the
    // preferences stay in front of the window.
    void thePreferencesStayInFrontOfTheWindowDuringAReset()
    {
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        StartedWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        window.document->modified = true;
        QList<quint64> stacked;
        quint64 preferencesId = 0;
        bool questionShown = false;
        JTTest::onNextModal([&](QWidget* preferences) {
            preferencesId = preferences->winId();
            JTTest::onNextModal([&](QWidget* resetQuestion) {
                JTTest::onNextModal([&](QWidget* saveQuestion) {
                    questionShown = QTest::qWaitForWindowExposed(saveQuestion, JTTest::HangMilliseconds)
                        && windowManagerHasCaughtUp(saveQuestion);
                    stacked = stackedWindows();
                    qobject_cast<QMessageBox*>(saveQuestion)->button(QMessageBox::Cancel)->click();
                });
                qobject_cast<QMessageBox*>(resetQuestion)->button(QMessageBox::Ok)->click();
            });
            preferences->findChild<JTResetPreferencesPage*>()->ui.reset->click();
            qobject_cast<QDialog*>(preferences)->reject();
        });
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
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        QVERIFY(pressKeys({ "x", "ctrl+q" }));
        JT_TRY_COMPARE(contentsOf(JTHostFiles::statusPath()), QByteArray("UP"));
    }
};

JT_EXTERNAL_TEST_MAIN(TestWindowsX11, startXServerWithWindowManager())
#include "tst_windowsx11.moc"
