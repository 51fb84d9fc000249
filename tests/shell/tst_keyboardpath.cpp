// The window without a mouse: F6 and Ctrl+Tab lead from the text box to the
// first button of the entry toolbar, of the main toolbar and of the text
// panel and back, the arrows move along a bar's buttons, Tab also reaches
// its boxes, Space and Enter press, Down opens a button's menu and Escape
// returns to the text box; Equation Options, closed, gives the keys back
// to the text box. A box keeps its keys but Tab, Escape and F6. A click on
// any button of the window, and a command chosen from the menu bar with the
// mouse, also one that opens a dialog, still leave the keys in the text box
// (ctest runs these clicks at scale 2 too).

#include "exchangefolder.h"
#include "jttest.h"
#include "menubarpath.h"
#include "scriptedwindow.h"

#include "shell/jtfilmstrip.h"
#include "shell/jthostfiles.h"

#include <QFontComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Presses the keys one after the other where the focus is, as a user does,
// letting the window finish each.
void pressKeys(QWidget* window, const QStringList& keys)
{
    for (const QString& key : keys) {
        const int combined = QKeySequence(key)[0];
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
        QCoreApplication::processEvents();
    }
}

// The popup that `action` opens, closed again; null when none opened. A
// menu runs its own event loop, so it is looked for from a timer.
QWidget* popupOpenedBy(const std::function<void()>& action)
{
    QPointer<QWidget> opened;
    QTimer poll;
    poll.setInterval(10);
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&opened, &ticks] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        // Closed before its own activation has arrived, a popup would take
        // the activation with it when hidden, and the keys would go nowhere
        // (a machine under load is slow enough for that on the offscreen
        // platform); a popup that never takes the focus closes after a while.
        if (QGuiApplication::focusWindow() == popup->windowHandle() || ++ticks > 50) {
            opened = popup;
            popup->close();
        }
    });
    poll.start();
    action();
    return opened;
}

// Waits until the menu is open and has the keys, as the user sees it before
// choosing: closed before its own activation has arrived, a popup would take
// the activation with it (see popupOpenedBy).
bool waitForOpenMenu(QMenu* menu)
{
    return QTest::qWaitFor(
        [menu] { return menu->isVisible() && QGuiApplication::focusWindow() == menu->windowHandle(); },
        JTTest::HangMilliseconds);
}

// Chooses with simulated clicks what `path` names on the window's menu bar.
bool chooseFromTheMenuBar(QMainWindow& window, const QStringList& path)
{
    const auto click = [](QWidget* widget, const QRect& area) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, area.center());
        return true;
    };
    return MenuBarPath::choose(window, path, click, waitForOpenMenu);
}

// Closes every dialog that shows while it lives, as a user who cancels
// each: a question is answered Cancel, any other dialog closed.
class DialogCloser
{
public:
    DialogCloser()
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto box = qobject_cast<QMessageBox*>(modal);
            if (box && box->button(QMessageBox::Cancel))
                box->button(QMessageBox::Cancel)->click();
            else
                modal->close();
        });
        poll.start();
    }

private:
    QTimer poll;
};

// A shown, active window whose text box has the keys.
struct ShownWindow : Window {
    explicit ShownWindow(QStringList arguments = { QStringLiteral("jtequation5") })
        : Window(std::move(arguments))
    {
        show();
        activateWindow();
    }

    JTEEntryButtonBar& bar() const { return document()->buttonBar; }
    QWidget* textBox() const { return document()->textEdit(); }
    QWidget* mainButton(QAction* action) const { return mainToolbar->widgetForAction(action); }

    // The button of the main toolbar or the arrow of the film strip that a
    // row of the click table names.
    QWidget* clickable(const QString& name) const
    {
        if (name == QLatin1String("left arrow"))
            return filmStrip->left;
        if (name == QLatin1String("right arrow"))
            return filmStrip->right;
        const QList<std::pair<const char*, QAction*>> buttons = {
            { "New", actions.fileNew }, { "Open", actions.fileOpen }, { "Save", actions.fileSave },
            { "Print", actions.filePrint }, { "Cut", actions.editCut }, { "Copy", actions.editCopy },
            { "Copy As", commands.copyAs }, { "Paste", actions.editPaste },
            { "Evaluate Selection", commands.evaluate }, { "Degrees/Radians", commands.degreesRadians },
            { "Connect", actions.connect }, { "About", actions.about }
        };
        for (const auto& button : buttons) {
            if (name == QLatin1String(button.first))
                return mainButton(button.second);
        }
        return nullptr;
    }

    // The widget a row of the path table names.
    QWidget* named(const QString& name) const
    {
        if (name == QLatin1String("text box"))
            return textBox();
        if (name == QLatin1String("Clear"))
            return document()->textBar.ui.clear;
        if (name == QLatin1String("New"))
            return mainButton(actions.fileNew);
        return bar().findChild<QWidget*>(name);
    }
};

// Once the window is active again, as the window manager makes it after a
// dialog, a key reaches the text box at its cursor.
void expectTypingGoesOn(ShownWindow& window)
{
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
    QTextEdit* box = window.document()->textEdit();
    QString expected = box->toPlainText();
    expected.insert(box->textCursor().position(), QLatin1Char('z'));
    pressKeys(&window, { "Z" });
    QCOMPARE(QApplication::focusWidget(), window.textBox());
    QCOMPARE(box->toPlainText(), expected);
}

} // namespace

class TestKeyboardPath : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    }

    void keysMoveAlongThePath_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("focus");
        QTest::newRow("F6 onto the entry toolbar's first button") << QStringList{ "F6" } << "FontColor";
        QTest::newRow("Ctrl+Tab onto it") << QStringList{ "Ctrl+Tab" } << "FontColor";
        QTest::newRow("F6 on to the main toolbar") << QStringList{ "F6", "F6" } << "New";
        QTest::newRow("F6 on to the text panel") << QStringList{ "F6", "F6", "F6" } << "Clear";
        QTest::newRow("F6 round to the text box") << QStringList{ "F6", "F6", "F6", "F6" } << "text box";
        QTest::newRow("Shift+F6 back to the text panel") << QStringList{ "Shift+F6" } << "Clear";
        QTest::newRow("Ctrl+Shift+Tab back to the text box") << QStringList{ "Ctrl+Tab", "Ctrl+Shift+Tab" }
                                                            << "text box";
        // Past "Equation", disabled while "Auto" is ticked.
        QTest::newRow("Right along the buttons") << QStringList{ "F6", "Right", "Right" } << "Bold";
        QTest::newRow("Left back along them") << QStringList{ "F6", "Right", "Right", "Left" } << "varuzodivo";
        QTest::newRow("End to the gear") << QStringList{ "F6", "End" } << "options";
        QTest::newRow("Home to the first button") << QStringList{ "F6", "End", "Home" } << "FontColor";
        QTest::newRow("Right round from the last button") << QStringList{ "F6", "End", "Right" } << "FontColor";
        QTest::newRow("Left round past the boxes") << QStringList{ "F6", "Left" } << "options";
        QTest::newRow("Tab along the buttons") << QStringList{ "F6", "Tab" } << "varuzodivo";
        QTest::newRow("Shift+Tab back to the size box") << QStringList{ "F6", "Shift+Tab" } << "FontSize";
        QTest::newRow("Shift+Tab on to the font box") << QStringList{ "F6", "Shift+Tab", "Shift+Tab" } << "FontName";
        QTest::newRow("Tab round from the gear to the font box") << QStringList{ "F6", "End", "Tab" } << "FontName";
        QTest::newRow("Tab from the font box to the size box") << QStringList{ "F6", "End", "Tab", "Tab" }
                                                              << "FontSize";
        QTest::newRow("Tab out of the size box") << QStringList{ "F6", "Shift+Tab", "Tab" } << "FontColor";
        QTest::newRow("the font box keeps its keys")
            << QStringList{ "F6", "End", "Tab", "Left", "Right", "Home", "End", "Space" } << "FontName";
        QTest::newRow("F6 out of the font box") << QStringList{ "F6", "End", "Tab", "F6" } << "New";
        QTest::newRow("Shift+F6 out of the size box") << QStringList{ "F6", "Shift+Tab", "Shift+F6" } << "text box";
        QTest::newRow("Up leaves a button where it is") << QStringList{ "F6", "Up" } << "FontColor";
        QTest::newRow("Escape from a button") << QStringList{ "F6", "Escape" } << "text box";
        QTest::newRow("Escape from the font box") << QStringList{ "F6", "End", "Tab", "Escape" } << "text box";
        QTest::newRow("Escape from the size box") << QStringList{ "F6", "Shift+Tab", "Escape" } << "text box";
    }

    void keysMoveAlongThePath()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, focus);
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        QCOMPARE(QApplication::focusWidget(), window.textBox());
        pressKeys(&window, keys);
        QWidget* expected = window.named(focus);
        QVERIFY(expected);
        JT_TRY_COMPARE(QApplication::focusWidget(), expected);
    }

    void aPressedFormattingButtonFormatsAndReturnsTheKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Space") << "Space";
        QTest::newRow("Enter") << "Return";
    }

    void aPressedFormattingButtonFormatsAndReturnsTheKeys()
    {
        QFETCH(QString, key);
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        pressKeys(&window, { "F6", "Right", "Right" });
        QCOMPARE(QApplication::focusWidget(), window.bar().ui.Bold);
        pressKeys(&window, { key });
        QVERIFY(window.bar().ui.Bold->isChecked());
        QCOMPARE(QApplication::focusWidget(), window.textBox());
        QTest::keyClicks(window.textBox(), QStringLiteral("x"));
        QVERIFY(window.document()->textEdit()->currentFont().bold());
        QCOMPARE(window.document()->textEdit()->toPlainText(), QStringLiteral("x"));
    }

    // In the font box Space types into the name, and Home, End and the
    // arrows move its text cursor.
    void theFontBoxEditsItsText()
    {
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        pressKeys(&window, { "F6", "End", "Tab" });
        QFontComboBox* box = window.bar().ui.FontName;
        QCOMPARE(QApplication::focusWidget(), box);
        QLineEdit* text = box->lineEdit();
        const QString family = text->text();
        QVERIFY(!family.isEmpty());
        pressKeys(&window, { "End", "Space" });
        QCOMPARE(text->text(), family + QLatin1Char(' '));
        pressKeys(&window, { "Home" });
        QCOMPARE(text->cursorPosition(), 0);
        pressKeys(&window, { "Right", "Right", "Left" });
        QCOMPARE(text->cursorPosition(), 1);
        QCOMPARE(QApplication::focusWidget(), box);
    }

    // Escape gives the typed name up: the box shows the font in use again,
    // nothing is applied and the keys go back to the text box.
    void escapeRestoresTheFontBox()
    {
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        QTest::keyClicks(window.textBox(), QStringLiteral("x"));
        QTextEdit* box = window.document()->textEdit();
        const QString html = box->toHtml();
        pressKeys(&window, { "F6", "End", "Tab" });
        QFontComboBox* fontBox = window.bar().ui.FontName;
        QCOMPARE(QApplication::focusWidget(), fontBox);
        const QString family = fontBox->currentText();
        QSignalSpy updates(&window.bar(), &JTEEntryButtonBar::needUpdate);

        QTest::keyClicks(fontBox, QStringLiteral("Quux"));
        QVERIFY(fontBox->currentText() != family);
        pressKeys(&window, { "Escape" });

        QCOMPARE(fontBox->currentText(), family);
        JT_TRY_COMPARE(QApplication::focusWidget(), window.textBox());
        QCOMPARE(box->toHtml(), html);
        QCOMPARE(updates.count(), 0);
    }

    // The option switches keep the keys in the bar.
    void enterSwitchesAlignEquals()
    {
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        window.bar().ui.alignEquals->setFocus(Qt::TabFocusReason);
        const bool before = window.bar().options()->AlignEquals;
        pressKeys(&window, { "Return" });
        QCOMPARE(window.bar().options()->AlignEquals, !before);
        QCOMPARE(QApplication::focusWidget(), window.bar().ui.alignEquals);
    }

    // Equation Options opened from the keyboard and closed with Escape hands
    // the keys back to the text box, as the formatting buttons do.
    void equationOptionsGiveTheKeysBack()
    {
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        pressKeys(&window, { "F6", "End" });
        QCOMPARE(QApplication::focusWidget(), window.bar().ui.options);
        bool shown = false;
        JTTest::onNextModal([&shown](QWidget* dialog) {
            shown = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        pressKeys(&window, { "Space" });
        QVERIFY(shown);
        expectTypingGoesOn(window);
    }

    // The insert buttons open their menus with Down and also with Space;
    // the connect button on the main toolbar opens its menu with Down.
    void downOpensAButtonsMenu()
    {
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        QToolButton* symbols = window.bar().ui.symbols;
        symbols->setFocus(Qt::TabFocusReason);
        QCOMPARE(popupOpenedBy([&window] { pressKeys(&window, { "Down" }); }), symbols->menu());
        JT_TRY_COMPARE(QApplication::focusWidget(), symbols);
        QCOMPARE(popupOpenedBy([&window] { pressKeys(&window, { "Space" }); }), symbols->menu());

        QWidget* connect = window.mainButton(window.actions.connect);
        connect->setFocus(Qt::TabFocusReason);
        QCOMPARE(popupOpenedBy([&window] { pressKeys(&window, { "Down" }); }), window.menus.connect);

        // A button without a menu opens none.
        window.bar().ui.Bold->setFocus(Qt::TabFocusReason);
        QVERIFY(!popupOpenedBy([&window] { pressKeys(&window, { "Down" }); }));
        QVERIFY(!window.bar().ui.Bold->isChecked());
    }

    // Commands of the main toolbar that no menu lists.
    void toolbarOnlyCommandsAreReached()
    {
        QTemporaryDir folder;
        const QString host = folder.filePath(QStringLiteral("host.docx"));
        QFile hostFile(host);
        QVERIFY(hostFile.open(QIODevice::WriteOnly));
        hostFile.close();

        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        pressKeys(&window, { "F6", "F6", "End", "Left", "Left" });
        QCOMPARE(QApplication::focusWidget(), window.mainButton(window.commands.degreesRadians));
        const bool degrees = window.evaluation.degrees();
        pressKeys(&window, { "Return" });
        QCOMPARE(window.evaluation.degrees(), !degrees);

        // "Connect with file...", the connect button's entry at a first
        // start; the toolbar changes with the connection and the keys go
        // back to the text box.
        window.dialogs->toOpen << host;
        pressKeys(&window, { "Right", "Return" });
        QCOMPARE(window.dialogs->asked.size(), 1);
        QVERIFY(window.dialogs->asked.first().startsWith(QLatin1String("Connect To File")));
        QCOMPARE(window.session.target, CONNECT_FILE);
        JT_TRY_COMPARE(QApplication::focusWidget(), window.textBox());
    }

    // A click on a button formats without taking the keys from the text box.
    void aClickLeavesTheKeysInTheTextBox()
    {
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        for (QAbstractButton* button : { static_cast<QAbstractButton*>(window.bar().ui.Bold),
                                         static_cast<QAbstractButton*>(window.bar().ui.alignEquals) }) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), window.textBox());
        }
    }

    void typingGoesOnAfterAClickOnAWindowButton_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name : { "New", "Open", "Save", "Print", "Cut", "Copy", "Copy As", "Paste",
                                  "Evaluate Selection", "Degrees/Radians", "Connect", "About", "left arrow",
                                  "right arrow" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Type, click the button (a dialog that its command opens is closed, a
    // question about the typed text cancelled), type again: the keys reach
    // the text box at its cursor, also once the window is active again after
    // a dialog, as the window manager makes it.
    void typingGoesOnAfterAClickOnAWindowButton()
    {
        QFETCH(QString, button);
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        // Two equations: the film strip shows, the second one selected.
        window.newGraphic();
        QVERIFY(window.filmStripToolbar->isVisible());
        pressKeys(&window, { "A" });
        QCOMPARE(window.document()->textEdit()->toPlainText(), QStringLiteral("a"));
        QWidget* clicked = window.clickable(button);
        QVERIFY(clicked && clicked->isVisible());

        {
            const DialogCloser closer;
            QTest::mouseClick(clicked, Qt::LeftButton);
        }
        expectTypingGoesOn(window);
    }

    void typingGoesOnAfterAMenuCommand_data()
    {
        QTest::addColumn<bool>("objectWindow");
        QTest::addColumn<QStringList>("path");
        QTest::newRow("File > Close, cancelled") << false << QStringList{ "File", "Close" };
        QTest::newRow("Edit > Copy") << false << QStringList{ "Edit", "Copy" };
        QTest::newRow("Edit > Copy As > MathML") << false
                                                << QStringList{ "Edit", "Copy As LaTeX", "Copy As MathML" };
        QTest::newRow("Tools > Preferences") << false << QStringList{ "Tools", "Preferences..." };
        QTest::newRow("Tools > Target Word") << false << QStringList{ "Tools", "Target Word" };
        QTest::newRow("Resources > Kowhai Site") << false << QStringList{ "Resources", "Go to Kowhai Site" };
        QTest::newRow("Help > About") << false << QStringList{ "Help", "About JT Equation..." };
        QTest::newRow("Help opened and closed") << false << QStringList{ "Help" };
        QTest::newRow("object window: File > Save As") << true
                                                       << QStringList{ "File", "Save As", "JT Equation File" };
        QTest::newRow("object window: Tools > Preferences") << true << QStringList{ "Tools", "Preferences..." };
    }

    // Type, choose a command from the menu bar with the mouse (its dialog
    // closed, a question cancelled), type again: the keys reach the text
    // box, as after a click on a toolbar.
    void typingGoesOnAfterAMenuCommand()
    {
        QFETCH(bool, objectWindow);
        QFETCH(QStringList, path);
        ExchangeFolder exchange;
        QStringList arguments{ QStringLiteral("jtequation5") };
        if (objectWindow)
            arguments << QStringLiteral("OLENEW") << QStringLiteral("obj");
        ShownWindow window(arguments);
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        QList<QUrl> opened;
        window.help.setUrlOpener([&opened](const QUrl& url) { opened << url; });
        pressKeys(&window, { "A" });
        QCOMPARE(window.document()->textEdit()->toPlainText(), QStringLiteral("a"));
        QSignalSpy chosen(window.menuBar(), &QMenuBar::triggered);
        {
            const DialogCloser closer;
            QVERIFY(chooseFromTheMenuBar(window, path));
        }
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(chosen.count(), path.size() > 1 ? 1 : 0);
        if (path.size() > 1)
            QCOMPARE(chosen.first().first().value<QAction*>()->text().remove(QLatin1Char('&')), path.last());
        // A question about the typed text was cancelled.
        QCOMPARE(window.document()->textEdit()->toPlainText(), QStringLiteral("a"));
        expectTypingGoesOn(window);
    }

    void objectWindowReturnsWithoutUpdateFromTheKeyboard()
    {
        ExchangeFolder exchange;
        ShownWindow window({ QStringLiteral("jtequation5"), QStringLiteral("OLENEW"), QStringLiteral("obj") });
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        pressKeys(&window, { "F6", "F6", "End", "Left" });
        QCOMPARE(QApplication::focusWidget(), window.mainButton(window.actions.redCross));
        pressKeys(&window, { "Return" });
        QCOMPARE(contentsOf(JTHostFiles::statusPath()), QByteArray("NO"));
    }

    // No menu of the object window lists "Exit", but the window holds it, so
    // that the platform's Quit keys (Ctrl+Q on X11; the offscreen platform
    // has none) close the window, which returns the object.
    void objectWindowKeepsTheQuitKeys()
    {
        ExchangeFolder exchange;
        ShownWindow window({ QStringLiteral("jtequation5"), QStringLiteral("OLENEW"), QStringLiteral("obj") });
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        QVERIFY(window.QWidget::actions().contains(window.actions.exit));
        QCOMPARE(window.actions.exit->shortcuts(), QKeySequence::keyBindings(QKeySequence::Quit));
        window.type(QStringLiteral("x^2"));
        window.actions.exit->trigger();
        QCOMPARE(contentsOf(JTHostFiles::statusPath()), QByteArray("UP"));
    }
};

JT_TEST_MAIN(TestKeyboardPath)
#include "tst_keyboardpath.moc"
