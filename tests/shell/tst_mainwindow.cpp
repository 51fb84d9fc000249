/*
 * Tests the equation window built on the main-window framework: how the command line is read, the
 * order of the creation steps, the menus and main toolbar in the normal and object modes, the
 * connect button's text and picture, the saved geometry and toolbar areas, and how keys and
 * resizing reach the selected graphic. TestWindow subclasses JTMainWindow, records each creation
 * hook it is given in `steps`, and fills actions, menus and toolbar through JTEquationCommands.
 * Each test builds a window, calls create() to run the hooks, then reads widgets or QSettings.
 * Several tests destroy one window so that it writes settings, and then build a second window that
 * reads them back.
 */
#include "fakegraphic.h"
#include "jttest.h"
#include "foundation/jtsettingsformat.h"
#include "shell/jtentrytoolbars.h"
#include "shell/jtequationcommands.h"
#include "shell/jtgraphiccollection.h"
#include "shell/jtmainwindow.h"
#include "shell/jtscrollarea.h"
#include "ui_jtequation5.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// The equation window's build on the framework, with plain widgets in place
// of the entry toolbar and text panel and fake graphics in the document.
class TestWindow : public JTMainWindow
{
public:
    // The list kept here is what commandLineArguments returns, so each test picks the command line
    // that create() reads. The program name comes first, as in argv.
    explicit TestWindow(QStringList arguments = { QStringLiteral("jtequation5") })
        : JTMainWindow(nullptr, {}, true)
        , arguments(std::move(arguments))
    {
        // The designer form and the title are set up here, before create() runs any hook, so
        // startWithoutArguments can compare the title right after create().
        form.setupUi(this);
        setWindowTitle(QStringLiteral("JT Equation 5"));
        statusBar()->hide();
    }
    // Saving the entry toolbar areas on destruction is what entryToolbarsKeepTheirPlaces relies
    // on: ending the first window's scope writes "ButtonBar Location" and "TextBar Location",
    // which the next window reads.
    ~TestWindow() override { entryToolbars.saveAreas(); }

    using JTMainWindow::updateMainToolbar;

    // Adds the equation commands to the framework's actions, menus and main toolbar in the hooks
    // below.
    JTEquationCommands commands;
    JTEntryToolbars entryToolbars;
    // Names of the creation hooks in the order the framework called them, for example graphics,
    // actions, shortcuts, menu, toolbar on a plain start.
    QStringList steps;
    // Counts calls to newGraphic. It is 1 when create() started with an equation, and 0 in an
    // object mode or when a document path was given.
    int newGraphics = 0;

    // Framework hooks that these tests never exercise are left empty.
    void toolsPreferences() override {}
    void editGraphic() override {}
    void editSelection(JTGraphicBase*) override {}
    // Adds a FakeGraphic to the document. create() calls it on a plain start, and
    // frameworkSelectionChangeRestoresTheGraphicsWindowSize calls it directly to get a second
    // graphic.
    void newGraphic() override
    {
        ++newGraphics;
        document->addGraphic(new FakeGraphic);
    }
    void newCopyGraphic() override {}
    void deleteGraphic(JTGraphicBase*) override {}
    void cleanUp() override {}
    // Fills the toolbar from the current OLE mode and target. The mainToolbar test calls this
    // twice to show the entries do not pile up.
    void updateMainToolbar() override
    {
        commands.fillMainToolbar(mainToolbar, session.oleMode, session.target, actions);
    }

protected:
    QStringList commandLineArguments() const override { return arguments; }
    // The document collection is made in the first hook, as the step order in
    // startWithoutArguments confirms.
    void createGraphics() override
    {
        steps << "graphics";
        document = new JTGraphicCollection(this);
    }
    // The framework's standard actions are made first and the equation commands are then handed
    // the same `actions` set.
    void createActions() override
    {
        steps << "actions";
        createStandardActions();
        commands.createActions(this, actions);
    }
    void createShortCuts() override { steps << "shortcuts"; }
    // The standard menu comes first and the equation commands then add to it, giving the menus
    // checked in menusInTheNormalMode.
    void createMenu() override
    {
        steps << "menu";
        createStandardMenu(true, true);
        commands.createMenu(this, actions, menus);
    }
    // mainToolbar must exist before updateMainToolbar fills it. The entry toolbars get plain
    // QWidgets where the real window places the button bar and the text panel.
    void createToolbar() override
    {
        steps << "toolbar";
        mainToolbar = JTEquationCommands::createMainToolbar(this);
        createStandardToolbars();
        updateMainToolbar();
        entryToolbars.create(this, new QWidget, new QWidget);
    }
    void focusInExtraProcessing() override {}
    void _focusIn() override {}

private:
    Ui_JTEquation5Class form;
    QStringList arguments;
};

// The visible entries of a menu or toolbar; "-" for a separator.
QStringList texts(const QWidget* widget)
{
    QStringList result;
    for (const QAction* action : widget->actions()) {
        if (action->isVisible())
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return result;
}

// The same Help label ends the Help menu and every main toolbar row.
const QString about = QStringLiteral("About JT Equation...");

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // With every setting cleared before each test, each window starts as on a first start; the
    // "first start" row of connectDefault relies on this.
    void init() { QSettings().clear(); }

    // OLENEW, OLEEDIT and OLEUPDATE give modes 1, 2 and 4 in any letter case. An object name with
    // a slash, a backslash or "..", or a missing name, is refused: the mode falls back to 0 and
    // hasParameters is false. Beside a document path, a bad name is dropped without a refusal,
    // while a plain second word ("stray") stays the object name with mode 0.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("oleMode");
        QTest::addColumn<QString>("oleName");
        QTest::addColumn<QString>("documentPath");
        QTest::addColumn<bool>("word");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("parameters");

        const QString p = QStringLiteral("jtequation5");
        QTest::newRow("none") << QStringList{ p } << 0 << "" << "" << false << false << false;
        QTest::newRow("OLENEW") << QStringList{ p, "OLENEW", "obj1" } << 1 << "obj1" << "" << false << false << true;
        QTest::newRow("OLEEDIT mixed case") << QStringList{ p, "oLeEdIt", "Obj" } << 2 << "Obj" << "" << false << false
                                            << true;
        QTest::newRow("OLEUPDATE") << QStringList{ p, "oleupdate", "o" } << 4 << "o" << "" << false << false << true;
        QTest::newRow("word lower case") << QStringList{ p, "word" } << 0 << "" << "" << true << false << true;
        QTest::newRow("document") << QStringList{ p, "/home/u/a.docx" } << 0 << "" << "/home/u/a.docx" << false
                                  << false << true;
        QTest::newRow("document and name") << QStringList{ p, "/d/a.jte", "stray" } << 0 << "stray" << "/d/a.jte"
                                           << false << false << true;
        QTest::newRow("object name with slash") << QStringList{ p, "OLEEDIT", "../../etc/x" } << 0 << "" << ""
                                                << false << true << false;
        QTest::newRow("object name with backslash") << QStringList{ p, "OLENEW", "a\\b" } << 0 << "" << "" << false
                                                    << true << false;
        QTest::newRow("object name with dots") << QStringList{ p, "OLENEW", "a..b" } << 0 << "" << "" << false
                                               << true << false;
        QTest::newRow("object mode without name") << QStringList{ p, "OLENEW" } << 0 << "" << "" << false << true
                                                  << false;
        QTest::newRow("unsafe name beside a document") << QStringList{ p, "/d/a.jte", "../x" } << 0 << ""
                                                       << "/d/a.jte" << false << false << true;
    }

    // QTEST compares each field with the column of the same name in the current row.
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        const JTCommandLine line = JTCommandLine::read(arguments);
        QTEST(line.oleMode, "oleMode");
        QTEST(line.oleName, "oleName");
        QTEST(line.documentPath, "documentPath");
        QTEST(line.wordTemplatesRequested, "word");
        QTEST(line.objectNameRefused, "refused");
        QTEST(line.hasParameters(), "parameters");
    }

    // A plain start runs the hooks in the order listed, creates and selects one graphic, and puts
    // the document inside the scroll area that is the central widget.
    void startWithoutArguments()
    {
        TestWindow window;
        window.create();
        QCOMPARE(window.steps, QStringList({ "graphics", "actions", "shortcuts", "menu", "toolbar" }));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Tarvik"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("JT Equation 5"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("5.008.5"));
        QCOMPARE(QSettings().format(), JTSettingsFormat::format());
        QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation 5"));
        QCOMPARE(window.session.oleMode, 0);
        QCOMPARE(window.newGraphics, 1);
        QVERIFY(window.document->selected());
        QCOMPARE(window.centralWidget(), window.scrollArea);
        QCOMPARE(window.scrollArea->widget(), window.document);
        QCOMPARE(window.document->scrollArea, window.scrollArea);
        QCOMPARE(window.document->size(), QSize(1133, 1133));
    }

    // Opening an object creates no equation of its own (newGraphics stays 0) and keeps the name
    // given on the command line.
    void objectModeStartsWithoutAnEquation()
    {
        TestWindow window({ "jtequation5", "OLEEDIT", "object" });
        window.create();
        QCOMPARE(window.session.oleMode, 2);
        QCOMPARE(window.oleName, QStringLiteral("object"));
        QCOMPARE(window.newGraphics, 0);
    }

    // The handler is registered before create() so the refusal message shown during create() is
    // caught and closed; the test then checks that the message names the refused text and that the
    // editor starts as a plain one with one equation.
    void refusedObjectNameIsReportedAndTheEditorStartsPlain()
    {
        QString message;
        JTTest::onNextModal([&message](QWidget* box) {
            message = static_cast<QMessageBox*>(box)->text();
            box->close();
        });
        TestWindow window({ "jtequation5", "OLEEDIT", "../escape" });
        window.create();
        QVERIFY(message.contains(QStringLiteral("../escape")));
        QCOMPARE(window.session.oleMode, 0);
        QVERIFY(window.oleName.isEmpty());
        QCOMPARE(window.newGraphics, 1);
    }

    // TMPDIR points the process's temporary folder at a fresh directory. Only "obj.temp", the
    // object name plus ".temp", is removed; "objtemp" stays. The variable is unset after create()
    // so later tests use the usual temporary folder.
    void strayObjectFileIsRemovedBeforeADocumentOpens()
    {
        QTemporaryDir folder;
        qputenv("TMPDIR", folder.path().toLocal8Bit());
        QFile stray(folder.filePath("obj.temp"));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        QFile keep(folder.filePath("objtemp"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();

        TestWindow window({ "jtequation5", folder.filePath("host.docx"), "obj" });
        window.create();
        qunsetenv("TMPDIR");
        QVERIFY(!stray.exists());
        QVERIFY(keep.exists());
        QCOMPARE(window.newGraphics, 0);
    }

    // Compares every visible entry of each menu. The Copy As submenu's default action is its LaTeX
    // entry, the connect action carries the connect menu, and the convertOLE action is hidden.
    void menusInTheNormalMode()
    {
        TestWindow window;
        window.create();
        QCOMPARE(texts(window.menuBar()), QStringList({ "&File", "&Edit", "&Tools", "&Resources", "&Help" }));
        QCOMPARE(texts(window.menus.file), QStringList({ "New", "Open...", "Close", "Save", "&Save As", "Print", "-",
                                                         "-", "E&xit" }));
        QCOMPARE(texts(window.menus.saveAs),
                 QStringList({ "JT Equation File", "-", "SVG...", "BMP...", "JPG...", "PNG...", "TIF..." }));
        QCOMPARE(texts(window.menus.edit), QStringList({ "&Undo", "&Redo", "-", "Copy", "Copy As LaTeX", "Cut",
                                                         "Evaluate Selection", "Paste", "Select &All" }));
        QCOMPARE(texts(window.commands.copyAsMenu),
                 QStringList({ "Copy As LaTeX", "Copy As Moodle LaTeX", "Copy As MathML",
                               "Copy As LibreOffice/OpenOffice Equation", "Copy As Microsoft Office Equation" }));
        QCOMPARE(window.commands.copyAsMenu->defaultAction(), window.commands.copyAsLaTeX);
        QCOMPARE(texts(window.menus.tools),
                 QStringList({ "&Preferences...", "&Rerun Initial Preference Selection...", "-", "Target Word",
                               "Target PowerPoint", "Target LibreOffice/OpenOffice", "Target MathML",
                               "Target LaTeX", "No Specific Target" }));
        QCOMPARE(texts(window.menus.resources), QStringList({ "Go to Kowhai Site", "-",
                                                              "Register for Tarvik Newsletter",
                                                              "Register for Email Tutorials" }));
        QCOMPARE(texts(window.menus.help), QStringList({ "Register for Tarvik Newsletter",
                                                         "Register for Email Tutorials", "Check for Updates", "-",
                                                         about }));
        QCOMPARE(texts(window.menus.connect),
                 QStringList({ "Target Word", "Target PowerPoint", "Target LibreOffice/OpenOffice", "Target MathML",
                               "Target LaTeX", "No Specific Target" }));
        QCOMPARE(window.actions.connect->menu(), window.menus.connect);
        QVERIFY(!window.actions.convertOLE->isVisible());
    }

    // In an object mode File shrinks to the save entries, Tools and the connect menu keep only "No
    // Specific Target", and the connect action has no menu at all.
    void menusInAnObjectMode()
    {
        TestWindow window({ "jtequation5", "OLENEW", "object" });
        window.create();
        QCOMPARE(texts(window.menus.file), QStringList({ "Save", "&Save As" }));
        QCOMPARE(texts(window.menus.edit), QStringList({ "&Undo", "&Redo", "-", "Copy", "Copy As LaTeX", "Cut",
                                                         "Evaluate Selection", "Paste", "Select &All" }));
        QCOMPARE(texts(window.menus.tools), QStringList({ "&Preferences...", "No Specific Target" }));
        QCOMPARE(texts(window.menus.connect), QStringList({ "No Specific Target" }));
        QCOMPARE(window.actions.connect->menu(), nullptr);
    }

    // A quick-reference PDF placed beside the test executable adds a first Help entry in the
    // normal mode but not in an object mode. The file is removed at the end so other tests see the
    // usual Help menu.
    void helpFilesNextToTheProgramAreListed()
    {
        QFile card(QCoreApplication::applicationDirPath() + "/je5_card.pdf");
        QVERIFY(card.open(QIODevice::WriteOnly));
        card.close();
        const QStringList fileEntry = { "Read &Quick Reference (PDF)" };
        {
            TestWindow window;
            window.create();
            QCOMPARE(texts(window.menus.help).mid(0, 1), fileEntry);
        }
        {
            TestWindow window({ "jtequation5", "OLEEDIT", "object" });
            window.create();
            QCOMPARE(texts(window.menus.help).first(), QStringLiteral("Register for Tarvik Newsletter"));
        }
        card.remove();
    }

    // The stored "defaultConnect" picks the connect label. Absent or 0 gives the file entry, and 5
    // and the unknown 42 fall back to the label of 1. session.defaultTarget is still
    // stored.toInt(), so 5 stays 5, and the absent value gives 0.
    void connectDefault_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("entry");
        QTest::newRow("first start") << QVariant() << "Connect with file...";
        QTest::newRow("0") << QVariant(0) << "Connect with file...";
        QTest::newRow("1") << QVariant(1) << "Target Word";
        QTest::newRow("2") << QVariant(2) << "Target PowerPoint";
        QTest::newRow("3") << QVariant(3) << "Target Pages";
        QTest::newRow("4") << QVariant(4) << "Target KeyNote";
        QTest::newRow("5 (a file is never a default)") << QVariant(5) << "Target Word";
        QTest::newRow("6") << QVariant(6) << "Target OneNote";
        QTest::newRow("7") << QVariant(7) << "Target LibreOffice/OpenOffice";
        QTest::newRow("8") << QVariant(8) << "Target MathML";
        QTest::newRow("9") << QVariant(9) << "Target LaTeX";
        QTest::newRow("42") << QVariant(42) << "Target Word";
    }

    void connectDefault()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, entry);
        // Nothing is written for the first-start row, so the window reads the setting as missing
        // rather than as 0.
        if (stored.isValid())
            QSettings().setValue("defaultConnect", stored);
        TestWindow window;
        window.create();
        QCOMPARE(window.actions.connect->text(), entry);
        QCOMPARE(window.menus.connect->defaultAction()->text(), entry);
        QCOMPARE(window.session.defaultTarget, stored.toInt());
    }

    // The entry shows what the weekly check does: on when the setting is
    // absent.
    void checkForUpdatesFollowsTheSetting()
    {
        {
            TestWindow window;
            window.create();
            QVERIFY(window.actions.checkForUpdates->isCheckable());
            QVERIFY(window.actions.checkForUpdates->isChecked());
        }
        // The first window is gone before the setting is written, so only the second window's
        // create() sees the check switched off.
        QSettings().setValue("Updates/CheckForUpdates", false);
        TestWindow window;
        window.create();
        QVERIFY(!window.actions.checkForUpdates->isChecked());
    }

    // With no target the toolbar starts with New, Open, Save and Print. Targets 1 to 9 drop those
    // four and add "Copy Graphic and Return". In object mode, middle.mid(0, 7) drops the last of
    // its 8 entries, the trailing "-", before the object-mode entries add their own separator.
    void mainToolbar_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("entries");
        const QStringList middle = { "Cut", "Copy", "Copy As LaTeX", "Paste", "-", "Evaluate Selection",
                                     "Degrees/Radians", "-" };
        const QStringList plain = { "jtequation5" };
        QTest::newRow("no target") << plain << 0
                                   << QStringList({ "New", "Open...", "Save", "Print" }) + middle
                + QStringList({ "Connect with file...", "-", about });
        for (int target = 1; target <= 9; ++target) {
            QTest::addRow("target %d", target)
                << plain << target
                << middle + QStringList({ "Connect with file...", "Copy Graphic and Return", "-", about });
        }
        QTest::newRow("object mode") << QStringList({ "jtequation5", "OLEEDIT", "o" }) << 0
                                     << QStringList({ "Save", "Print" }) + middle.mid(0, 7)
                + QStringList({ "-", "Copy Graphic and Return", "Return without Update", "-", about });
    }

    void mainToolbar()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, target);
        QFETCH(QStringList, entries);
        TestWindow window(arguments);
        window.create();
        // The target is set after create(), so the toolbar shows it only after updateMainToolbar
        // runs.
        window.session.target = JTConnectTarget(target);
        window.updateMainToolbar();
        window.updateMainToolbar(); // rebuilt from empty each time
        QCOMPARE(texts(window.mainToolbar), entries);
        // The break-connection and open-folder actions are enabled exactly when a target is set;
        // this is checked in the normal mode only.
        if (window.session.oleMode == 0) {
            QCOMPARE(window.actions.connectBreak->isEnabled(), target != 0);
            QCOMPARE(window.actions.openConnectedFolder->isEnabled(), target != 0);
        }
    }

    // The main toolbar stays fixed at the top. The film strip sits at the bottom with a fixed
    // height and stays hidden until showFilmStrip is called.
    void mainToolbarPlacement()
    {
        TestWindow window;
        window.create();
        QCOMPARE(window.mainToolbar->windowTitle(), QStringLiteral("Manage JT Equation"));
        QCOMPARE(window.mainToolbar->objectName(), QStringLiteral("ManageJTEquation"));
        QCOMPARE(window.mainToolbar->iconSize(), QSize(32, 32));
        QVERIFY(!window.mainToolbar->isMovable());
        QVERIFY(!window.mainToolbar->isFloatable());
        QCOMPARE(window.toolBarArea(window.mainToolbar), Qt::TopToolBarArea);
        QCOMPARE(window.filmStripToolbar->objectName(), QStringLiteral("Graphs"));
        QCOMPARE(window.toolBarArea(window.filmStripToolbar), Qt::BottomToolBarArea);
        QCOMPARE(window.filmStripToolbar->minimumHeight(), window.filmStripToolbar->maximumHeight());
        QVERIFY(window.filmStripToolbar->isHidden());
        window.showFilmStrip();
        QVERIFY(!window.filmStripToolbar->isHidden());
    }

    void connectButtonPicture_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("picture");
        const QString blueLink = QStringLiteral("BlueLink.png");
        QTest::newRow("none") << 0 << blueLink;
        QTest::newRow("Word") << 1 << "wordMac.png";
        QTest::newRow("PowerPoint") << 2 << "powerpointMac.png";
        QTest::newRow("Pages") << 3 << "pagesMac.png";
        QTest::newRow("Keynote") << 4 << "keynoteMac.png";
        // A file and OneNote have no picture of their own: the button keeps
        // the one it had.
        QTest::newRow("file") << 5 << blueLink;
        QTest::newRow("OneNote") << 6 << blueLink;
        QTest::newRow("LibreOffice") << 7 << "libreOffice.png";
        QTest::newRow("MathML") << 8 << "mathML.png";
        QTest::newRow("LaTeX") << 9 << "latex.png";
        QTest::newRow("unknown code") << 42 << blueLink;
    }

    // Icons are compared as rendered 32-pixel images. The non-null check makes sure the resource
    // exists, so two null images cannot pass as equal. A second window checks that the framework's
    // own setConnectActionIcon gives the same picture as the toolbar update.
    void connectButtonPicture()
    {
        QFETCH(int, target);
        QFETCH(QString, picture);
        auto image = [](const QIcon& icon) { return icon.pixmap(32).toImage(); };
        const QImage expected = image(QIcon(":/Toolbar/Resources/" + picture));
        QVERIFY(!expected.isNull());

        TestWindow window;
        window.create();
        window.session.target = JTConnectTarget(target);
        window.updateMainToolbar();
        QCOMPARE(image(window.actions.connect->icon()), expected);

        TestWindow framework;
        framework.create();
        framework.session.target = JTConnectTarget(target);
        framework.setConnectActionIcon();
        QCOMPARE(image(framework.actions.connect->icon()), expected);
    }

    // A target without a picture of its own, set after one that has a picture, leaves that earlier
    // picture on the button instead of going back to the default link picture.
    void connectButtonKeepsThePreviousTargetsPicture()
    {
        TestWindow window;
        window.create();
        window.session.target = CONNECT_WORD;
        window.updateMainToolbar();
        const QImage word = window.actions.connect->icon().pixmap(32).toImage();
        window.session.target = CONNECT_ONENOTE;
        window.updateMainToolbar();
        QCOMPARE(window.actions.connect->icon().pixmap(32).toImage(), word);
    }

    void exitClosesTheWindow()
    {
        TestWindow window;
        window.create();
        window.show();
        QVERIFY(window.actions.exit->isEnabled());
        window.actions.exit->trigger();
        QVERIFY(!window.isVisible());
    }

    // Closing the first window writes the geometry and state keys. The second window's create()
    // restores the 640 by 480 size without being shown.
    void closingSavesTheGeometryAndTheNextStartRestoresIt()
    {
        {
            TestWindow window;
            window.create();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
            window.resize(640, 480);
            window.close();
        }
        QSettings settings;
        QVERIFY(settings.contains("mainWindowGeometry"));
        QVERIFY(settings.contains("mainWindowState"));
        TestWindow window;
        window.create();
        QCOMPARE(window.size(), QSize(640, 480));
    }

    void entryToolbarsKeepTheirPlaces()
    {
        {
            TestWindow window;
            window.create();
            QCOMPARE(window.toolBarArea(window.entryToolbars.buttonBarToolbar), Qt::TopToolBarArea);
            QCOMPARE(window.toolBarArea(window.entryToolbars.textBarToolbar), Qt::TopToolBarArea);
            QVERIFY(!window.entryToolbars.buttonBarToolbar->isFloatable());
            // Moving the button bar to the bottom inside the scope means the destructor's
            // saveAreas stores the bottom area for it and the top area for the text bar.
            window.addToolBar(Qt::BottomToolBarArea, window.entryToolbars.buttonBarToolbar);
        }
        QCOMPARE(QSettings().value("ButtonBar Location").toInt(), int(Qt::BottomToolBarArea));
        QCOMPARE(QSettings().value("TextBar Location").toInt(), int(Qt::TopToolBarArea));
        TestWindow window;
        window.create();
        QCOMPARE(window.toolBarArea(window.entryToolbars.buttonBarToolbar), Qt::BottomToolBarArea);
        // The text bar, still at the top, starts on a new row after a toolbar break.
        QVERIFY(window.toolBarBreak(window.entryToolbars.textBarToolbar));
    }

    // Only the bottom area is taken from the store. Every other stored value, whether left, right,
    // no area, two areas combined or text, falls back to the top area, as an absent value does.
    void savedToolbarArea_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("area");
        QTest::newRow("absent") << QVariant() << int(Qt::TopToolBarArea);
        QTest::newRow("bottom") << QVariant(8) << int(Qt::BottomToolBarArea);
        QTest::newRow("left") << QVariant(1) << int(Qt::TopToolBarArea);
        QTest::newRow("right") << QVariant(2) << int(Qt::TopToolBarArea);
        QTest::newRow("no area") << QVariant(0) << int(Qt::TopToolBarArea);
        QTest::newRow("two areas") << QVariant(3) << int(Qt::TopToolBarArea);
        QTest::newRow("text") << QVariant("left") << int(Qt::TopToolBarArea);
    }

    void savedToolbarArea()
    {
        QFETCH(QVariant, stored);
        if (stored.isValid())
            QSettings().setValue("TextBar Location", stored);
        QTEST(int(JTEntryToolbars::savedArea("TextBar Location")), "area");
    }

    // Plain Down and PageDown, and Shift+Down, all go to the selected graphic and leave the scroll
    // bar at 0; Shift+Down arrives as a Shift press and then Down. With the scroll modifier held,
    // the view scrolls and the graphic receives only the Control press. The maximum check makes
    // sure there is room to scroll, so a still bar is meaningful.
    void keysGoToTheSelectedGraphicAndScrollOnlyWithTheModifier()
    {
        TestWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        auto graphic = static_cast<FakeGraphic*>(window.document->selected());
        QScrollBar* bar = window.scrollArea->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);

        for (int key : { Qt::Key_Down, Qt::Key_PageDown })
            QTest::keyClick(window.scrollArea, Qt::Key(key));
        QTest::keyClick(window.scrollArea, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(graphic->keys, QList<int>({ Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Shift, Qt::Key_Down }));

        graphic->keys.clear();
        QTest::keyClick(window.scrollArea, Qt::Key_Down, JTScrollArea::scrollModifier());
        QVERIFY(bar->value() > 0);
        QCOMPARE(graphic->keys, QList<int>({ Qt::Key_Control }));
        QCOMPARE(JTScrollArea::scrollModifier(), Qt::ControlModifier);
    }

    void resizingDropsTheSelectedGraphicsPictures()
    {
        TestWindow window;
        window.create();
        auto graphic = static_cast<FakeGraphic*>(window.document->selected());
        // Drawing at 72 fills the graphic's picture cache so the resize has something to drop.
        graphic->image(72);
        QVERIFY(graphic->hasCachedImage());
        window.show();
        window.resize(700, 500);
        // The check is polled, since the cache is dropped only once the window has handled the
        // resize.
        JT_TRY_VERIFY(!graphic->hasCachedImage());
    }

    void frameworkSelectionChangeRestoresTheGraphicsWindowSize()
    {
        TestWindow window;
        window.create();
        window.resize(500, 300);
        auto first = static_cast<FakeGraphic*>(window.document->selected());
        first->windowGeometry = QRect(0, 0, 420, 260);
        window.newGraphic();
        auto second = window.document->selected();

        // Calls the framework's own changeSelection directly. Selecting the first graphic resizes
        // the window to the 420 by 260 it stored, and the 500 by 300 the window had is saved into
        // the second graphic.
        window.JTMainWindow::changeSelection(first);

        QCOMPARE(window.document->selected(), first);
        QCOMPARE(first->documentIndex, 0);
        QCOMPARE(window.size(), QSize(420, 260));
        QCOMPARE(second->windowGeometry.size(), QSize(500, 300));
    }
};

JT_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
