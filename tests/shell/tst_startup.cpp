#include "damagedstreams.h"
#include "documenthelpers.h"
#include "exchangefolder.h"
#include "jttest.h"
#include "plantedfiles.h"
#include "processwaits.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtequationwindow.h"
#include "shell/jtscrollarea.h"
#include "smalldisk.h"
#include "startedprogram.h"
#include "startedwindow.h"

#include "shell/jthostfiles.h"
#include "shell/jtstartup.h"
#include "shell/jtupdatechecker.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The folder of the user's settings files in this test.
QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A pen whose dash count runs past its bytes, which crashes Qt's reader:
// the settings check drops it.
QByteArray damagedPen()
{
    QByteArray pen = JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen());
    JTTest::raiseDashCount(pen);
    return JTTest::iniVariant(pen);
}

// A whole brush, a type the program does not read: the settings check
// keeps it.
QByteArray wholeBrush()
{
    return JTTest::iniVariant(JTTest::settingsVariantBytes(JTTest::StoredBrushType, JTTest::gradientBrush()));
}

// Where the settings of an executable's start lie: the user's folder, one
// the program cannot write (with a temporary folder in which no file can be
// made, or one that is missing), or the system-wide folder.
enum class SettingsPlace {
    UserFolder,
    ReadOnlyFolder,
    ReadOnlyFolderNoTemporaryFile,
    ReadOnlyFolderMissingTemporaryFolder,
    SystemFolder
};

// The program started offscreen with the arguments.
void startOffscreen(QProcess& process, const QStringList& arguments)
{
    process.setProcessEnvironment(offscreenEnvironment());
    process.start(QStringLiteral(JT_EXECUTABLE), arguments);
}

// The private folders for the settings in `folder`.
QStringList privateFoldersIn(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("jtequation5-links-*") }, QDir::Dirs | QDir::Hidden);
}

// What another program may put at a settings file's name, or at the lock
// beside it.
enum class Planted { Fifo, LinkToZero, Folder, LinkLoop, LinkToNothing };

QString loopTarget(const QString& path)
{
    return path + QStringLiteral(".loop");
}

bool plant(Planted planted, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    switch (planted) {
    case Planted::Fifo:
        return JTTest::makeFifo(path);
    case Planted::LinkToZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Planted::Folder:
        return QDir().mkpath(path);
    case Planted::LinkLoop:
        return QFile::link(loopTarget(path), path) && QFile::link(path, loopTarget(path));
    case Planted::LinkToNothing:
        return QFile::link(path + QStringLiteral(".missing"), path);
    }
    return false;
}

bool stillPlanted(Planted planted, const QString& path)
{
    const QFileInfo place(path);
    switch (planted) {
    case Planted::Fifo:
        return JTTest::isFifo(path);
    case Planted::LinkToZero:
        return place.isSymLink() && place.symLinkTarget() == QLatin1String("/dev/zero");
    case Planted::Folder:
        return place.isDir() && QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    case Planted::LinkLoop: {
        char target[4096];
        const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
        return length > 0 && QFile::decodeName(QByteArray(target, int(length))) == loopTarget(path);
    }
    case Planted::LinkToNothing:
        return place.isSymLink() && !place.exists();
    }
    return false;
}

// The lock of a save that did not end, beside a settings file: empty (the
// save was killed before it wrote) or naming a process that has ended.
enum class LeftLock { Empty, EndedHolder };

bool leaveLock(LeftLock lock, const QString& path)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly))
        return false;
    switch (lock) {
    case LeftLock::Empty:
        // Made a minute ago.
        return file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    case LeftLock::EndedHolder:
        // As Qt writes a lock; no process has that number.
        return file.write("2147483646\njtequation5\n" + QSysInfo::machineHostName().toUtf8() + "\n") > 0;
    }
    return false;
}

// Leaves `count` private folders for the settings in `folder` as killed
// starts leave them, each with a link and a folder in it.
bool leaveLeftovers(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString leftover =
            folder + QStringLiteral("/jtequation5-links-") + QString::number(i, 36).rightJustified(6, QLatin1Char('0'));
        if (!QDir().mkpath(leftover + QStringLiteral("/Tarvik"))
            || !QFile::link(folder + QStringLiteral("/Tarvik.ini"), leftover + QStringLiteral("/Tarvik.ini")))
            return false;
    }
    return true;
}

// The program started offscreen with the arguments, its user's settings in
// `userFolder` and the system-wide ones in `systemFolder`.
void startWithSettingsIn(QProcess& process, const QStringList& arguments, const QString& userFolder,
                         const QString& systemFolder)
{
    QProcessEnvironment environment = offscreenEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), userFolder);
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), systemFolder);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(JT_EXECUTABLE), arguments);
}

// Waits at most `limitMs` for the process to end by itself, and kills it
// otherwise.
bool endsWithin(QProcess& process, int limitMs)
{
    if (JTTest::hasEnded(process, limitMs))
        return true;
    JTTest::stop(process);
    return false;
}

// Waits at most `limitMs` for `text` on the process's standard error, and
// answers everything it wrote there.
QString waitForError(QProcess& process, const QString& text, int limitMs)
{
    QString written;
    QElapsedTimer waited;
    waited.start();
    while (!written.contains(text) && waited.elapsed() < limitMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(200);
        written += QString::fromLocal8Bit(process.readAllStandardError());
    }
    return written + QString::fromLocal8Bit(process.readAllStandardError());
}

// Starts the program with its user's settings in `user` as an object's
// update ("OLEUPDATE", of the object "obj" in the exchange folder), an
// object window ("OLENEW") or the plain window ("window"): true where it got
// through (the update ended with its picture, a window asked the update
// server) before the hang limit. `log` receives what it wrote to standard
// error.
bool startsThrough(const QString& mode, const QString& user, QString& log)
{
    QTemporaryDir system;
    UpdateServer server(user + QStringLiteral("/Tarvik.ini"));
    QProcess process;
    const QStringList arguments =
        mode == QLatin1String("window") ? QStringList() : QStringList{ mode, QStringLiteral("obj") };
    startWithSettingsIn(process, arguments, user, system.path());
    bool through = false;
    if (mode == QLatin1String("OLEUPDATE")) {
        through = endsWithin(process, JTTest::HangMilliseconds) && process.exitCode() == 0
            && QFileInfo::exists(JTHostFiles::picturePath(QStringLiteral("obj")));
    } else {
        through = server.named && server.askedBy(process, JTTest::HangMilliseconds);
        JTTest::stop(process);
    }
    log = QString::fromLocal8Bit(process.readAllStandardError());
    return through;
}

QStringList toolbarTexts(const QToolBar* toolbar)
{
    QStringList result;
    for (const QAction* action : toolbar->actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// The nth command made by the window (in the order made) whose text is
// `text`; two commands may share a text (the connect button repeats its
// default entry, the Copy As entry its default notation).
QAction* commandNamed(const QMainWindow& window, const QString& text, int nth)
{
    for (QAction* action : window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (action->text() == text && nth-- == 0)
            return action;
    }
    return nullptr;
}

QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(32).toImage();
}

// Pixels dark enough to be ink on the display's light background.
int darkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
}

} // namespace

Q_DECLARE_METATYPE(SettingsPlace)
Q_DECLARE_METATYPE(Planted)
Q_DECLARE_METATYPE(LeftLock)

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void startUp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("oleMode");
        QTest::addColumn<QString>("oleName");
        QTest::addColumn<int>("equations");
        QTest::addColumn<bool>("wordRequested");
        QTest::addColumn<QString>("firstToolbarEntry");
        QTest::addColumn<QString>("title");

        const QString p = QStringLiteral("jtequation5");
        const QString object = QStringLiteral("JT Equation 5 - Inserted Object");
        QTest::newRow("no arguments") << QStringList{ p } << 0 << "" << 1 << false << "New" << "JT Equation 5";
        QTest::newRow("OLEEDIT in mixed case") << QStringList{ p, "OleEdit", "obj7" } << 2 << "obj7" << 1 << false
                                               << "Save" << object;
        QTest::newRow("OLENEW") << QStringList{ p, "olenew", "obj8" } << 1 << "obj8" << 1 << false << "Save"
                                << object;
    }

    void startUp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, equations);
        const ExchangeFolder exchange;
        StartedWindow window(arguments);
        window.create();

        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Tarvik"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("JT Equation 5"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("5.008.5"));
        QCOMPARE(QSettings().format(), JTSettingsFormat::format());
        QTEST(window.windowTitle(), "title");
        QVERIFY(window.statusBar()->isHidden());
        QCOMPARE(window.adjustSettings.format(), JTSettingsFormat::format());
        QVERIFY(window.adjustSettings.fileName().endsWith(QStringLiteral("Tarvik/jteAdjust.ini")));

        QTEST(window.session.oleMode, "oleMode");
        QTEST(window.oleName, "oleName");
        QTEST(window.commandLine.wordTemplatesRequested, "wordRequested");
        QCOMPARE(int(window.session.target), int(CONNECT_NONE));
        QTEST(toolbarTexts(window.mainToolbar).first(), "firstToolbarEntry");

        JTEquationCollection* document = window.equationDocument();
        QCOMPARE(window.centralWidget(), window.scrollArea);
        QCOMPARE(window.scrollArea->widget(), document);
        QCOMPARE(window.entryToolbars.buttonBarToolbar->widgetForAction(
                     window.entryToolbars.buttonBarToolbar->actions().first()),
                 &document->buttonBar);
        QCOMPARE(document->graphics.size(), equations);
        QCOMPARE(window.focusWidget(), document->textEdit());
        if (equations) {
            QCOMPARE(document->selectedEquation()->mode, EM_VARUZODIVO);
            QVERIFY(document->buttonBar.ui.varuzodivo->isChecked());
        }
    }

    void savedTargetConnects_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("command"); // empty: nothing is connected
        QTest::newRow("none") << 0 << "";
        QTest::newRow("Word") << 1 << "Target Word";
        QTest::newRow("PowerPoint") << 2 << "Target PowerPoint";
        QTest::newRow("Pages") << 3 << "Target Pages";
        QTest::newRow("Keynote") << 4 << "Target KeyNote";
        QTest::newRow("a file") << 5 << "";
        QTest::newRow("OneNote") << 6 << "Target OneNote";
        QTest::newRow("LibreOffice") << 7 << "Target LibreOffice/OpenOffice";
        QTest::newRow("MathML") << 8 << "Target MathML";
        QTest::newRow("LaTeX") << 9 << "Target LaTeX";
        QTest::newRow("above 9") << 42 << "";
        QTest::newRow("negative") << -1 << "";
    }

    void savedTargetConnects()
    {
        QFETCH(int, saved);
        QFETCH(QString, command);
        QSettings().setValue("defaultConnect", saved);
        StartedWindow window;
        window.create();
        QAction* action = window.actions.targetAction(saved);
        QCOMPARE(action ? action->text() : QString(), command);
        QCOMPARE(int(window.session.target), action ? saved : int(CONNECT_NONE));
    }

    void mainToolbarFollowsTheTarget_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("fontLocked");
        const QStringList middle = { "Cut", "Copy", "Copy As LaTeX", "Paste", "-", "Evaluate Selection",
                                     "Degrees/Radians", "-", "Connect with file..." };
        const QStringList about = { "-", "About JT Equation..." };
        QTest::newRow("none") << 0 << QStringList{ "New", "Open...", "Save", "Print" } + middle + about << false;
        QTest::newRow("Word") << 1 << middle + QStringList{ "Copy Graphic and Return" } + about << true;
        QTest::newRow("PowerPoint") << 2 << middle + QStringList{ "Copy Graphic and Return" } + about << true;
        QTest::newRow("OneNote") << 6 << middle + QStringList{ "Copy Graphic and Return" } + about << true;
        QTest::newRow("LaTeX") << 9 << middle + QStringList{ "Copy Graphic and Return" } + about << false;
    }

    void mainToolbarFollowsTheTarget()
    {
        QFETCH(int, target);
        StartedWindow window;
        window.create();
        window.session.target = JTConnectTarget(target);
        window.updateMainToolbar();
        QTEST(toolbarTexts(window.mainToolbar), "entries");
        QFETCH(bool, fontLocked);
        QCOMPARE(window.equationDocument()->buttonBar.ui.FontName->isEnabled(), !fontLocked);
    }

    // Every command of the normal mode as a user meets it at a first start:
    // text, picture, shortcuts and enabled state. Commands whose work is not
    // part of the window yet are disabled.
    void commands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nth");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("shortcuts");
        QTest::addColumn<bool>("enabled");

        auto standard = [](QKeySequence::StandardKey key) {
            return QKeySequence(key).toString(QKeySequence::PortableText);
        };
        auto row = [](const QString& text, int nth, const QString& picture, const QString& shortcuts,
                      bool enabled) {
            QTest::addRow("%s %d", qPrintable(text), nth) << text << nth << picture << shortcuts << enabled;
        };
        row("Add Graphic to File", 0, "ToolbarNewPage.png", "", true);
        row("Add Copy of Current Graphic to File", 0, "ToolbarNewCopyPage.png", "", true);
        row("New", 0, "ToolbarNewFile.png", "", true);
        row("Open...", 0, "ToolbarOpen.png", standard(QKeySequence::Open), true);
        row("Merge a File...", 0, "", "", true);
        row("Close", 0, "", standard(QKeySequence::Close), true);
        row("Save", 0, "ToolbarSave.png", standard(QKeySequence::Save), true);
        row("Print", 0, "ToolbarPrint.png", standard(QKeySequence::Print), true);
        row("Copy", 0, "ToolbarCopy.png", standard(QKeySequence::Copy), true);
        row("Cut", 0, "ToolbarCut.png", standard(QKeySequence::Cut), true);
        row("Paste", 0, "ToolbarPaste.png", standard(QKeySequence::Paste), true);
        row("Copy Graphic and Return", 0, "GreenTick.png", "Ctrl+R", true);
        row("Return without Update", 0, "RedCross.png", "", true);
        // The connect button, named after its default entry.
        row("Connect with file...", 0, "BlueLink.png", "", true);
        row("&Undo", 0, "", standard(QKeySequence::Undo), true);
        row("&Redo", 0, "", standard(QKeySequence::Redo), true);
        row("Read &Help File", 0, "", "", true);
        row("Read &Manual (PDF)", 0, "", "", true);
        row("Read &Quick Reference (PDF)", 0, "", "", true);
        row("Read &What's New (PDF)", 0, "", "", true);
        row("Register for Tarvik Newsletter", 0, "", "", true);
        row("Register for Email Tutorials", 0, "", "", true);
        row("Check for Updates", 0, "", "", true);
        row("Tell A Friend", 0, "", "", true);
        row("Go to Kowhai Site", 0, "", "", true);
        row("Integrate Tarvik Products Into Word", 0, "", "", true);
        row("Target Word", 0, "wordMac.png", "", true);
        row("Target PowerPoint", 0, "powerpointMac.png", "", true);
        row("Target OneNote", 0, "oneNoteWin.png", "", true);
        row("Target Pages", 0, "pagesMac.png", "", true);
        row("Target KeyNote", 0, "keynoteMac.png", "", true);
        row("Target LibreOffice/OpenOffice", 0, "libreOffice.png", "", true);
        row("Target MathML", 0, "mathML.png", "", true);
        row("Target LaTeX", 0, "latex.png", "", true);
        row("Connect with file...", 1, "", "", true);
        row("No Specific Target", 0, "", "", false);
        row("Open Containing Folder", 0, "", "", false);
        row("Convert OLE Graphics in Word Document", 0, "", "", false);
        row("About JT Equation...", 0, "ToolbarHelp.png", "", true);
        row("JT Equation File", 0, "", "", true);
        for (const char* saveAs : { "SVG...", "BMP...", "JPG...", "PNG...", "TIF..." })
            row(saveAs, 0, "", "", true);
        // Exit alone takes every key sequence of its standard key.
        row("E&xit", 0, "",
            QKeySequence::listToString(QKeySequence::keyBindings(QKeySequence::Quit), QKeySequence::PortableText),
            true);
        row("Select &All", 0, "", standard(QKeySequence::SelectAll), true);
        row("&Preferences...", 0, "", standard(QKeySequence::Preferences), true);
        row("&Rerun Initial Preference Selection...", 0, "", "", true);
        for (const char* copyAs : { "Copy As LaTeX", "Copy As Moodle LaTeX", "Copy As MathML",
                                    "Copy As Microsoft Office Equation", "Copy As LibreOffice/OpenOffice Equation" })
            row(copyAs, 0, "", "", true);
        // The Copy As entry, named after its default notation.
        row("Copy As LaTeX", 1, "ToolbarMathML.png", "Ctrl+G", true);
        row("Evaluate Selection", 0, "Calculator.png", "Ctrl+E", true);
        row("Degrees/Radians", 0, "degrees.png", "", true);
    }

    void commands()
    {
        QFETCH(QString, text);
        QFETCH(int, nth);
        QFETCH(QString, picture);
        StartedWindow window;
        window.create();
        QAction* command = commandNamed(window, text, nth);
        QVERIFY(command);
        if (picture.isEmpty()) {
            QVERIFY(command->icon().isNull());
        } else {
            const QImage expected = pictureOf(QIcon(QStringLiteral(":/Toolbar/Resources/") + picture));
            QVERIFY(!expected.isNull());
            QCOMPARE(pictureOf(command->icon()), expected);
        }
        QTEST(QKeySequence::listToString(command->shortcuts(), QKeySequence::PortableText), "shortcuts");
        QTEST(command->isEnabled(), "enabled");
        QCOMPARE(command->isCheckable(), text == QLatin1String("Check for Updates"));
        QVERIFY(command->statusTip().isEmpty());
        QCOMPARE(command->parent(), &window);
    }

    void typingReachesTheSelectedEquation()
    {
        StartedWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        JTEquationCollection* document = window.equationDocument();
        QTest::keyClicks(document->textEdit(), QStringLiteral("sr(x)"));
        QTextDocument stored;
        stored.setHtml(document->selectedEquation()->html);
        QCOMPARE(stored.toPlainText(), QStringLiteral("sr(x)"));
    }

    void typingSquareRootPutsInkInTheDisplay()
    {
        StartedWindow window;
        window.create();
        window.resize(1100, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        JTEquationCollection* document = window.equationDocument();
        QCOMPARE(darkPixels(document->grab().toImage()), 0);

        QTest::keyClicks(document->textEdit(), QStringLiteral("sr(x)"));
        const QImage display = document->grab().toImage();
        if (!qEnvironmentVariableIsEmpty("JT_SHOT_DIR"))
            window.grab().save(qEnvironmentVariable("JT_SHOT_DIR") + QStringLiteral("/window-sr.png"));
        JTEquationWidget* equation = document->selectedEquation();
        QVERIFY(equation->lastSize.width > 0 && equation->lastSize.height > 0);
        QCOMPARE(equation->graphicRect.size(),
                 QSize(equation->lastSize.width + 30, equation->lastSize.height + 30));
        // The ink lies inside the drawing, which starts at the margin.
        const QRect drawing(10, 10, equation->lastSize.width, equation->lastSize.height);
        QVERIFY(darkPixels(display.copy(drawing.adjusted(-2, -2, 2, 2))) > 20);
        QCOMPARE(darkPixels(display), darkPixels(display.copy(drawing.adjusted(-2, -2, 2, 2))));
    }

    void keysOfTheWindowGoToTheSelectedEquation()
    {
        StartedWindow window;
        window.create();
        QSignalSpy repaints(window.equationDocument()->selectedEquation(), &JTGraphicBase::needUpdate);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        window.keyPressEvent(&key);
        QCOMPARE(repaints.count(), 1);
    }

    void closingSavesTheWindowAndTheNextStartRestoresIt()
    {
        {
            StartedWindow window;
            window.create();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
            window.resize(1200, 760);
            window.addToolBar(Qt::BottomToolBarArea, window.entryToolbars.textBarToolbar);
            QVERIFY(window.close());
            QSettings settings;
            QVERIFY(!settings.value("mainWindowGeometry").toByteArray().isEmpty());
            QVERIFY(!settings.value("mainWindowState").toByteArray().isEmpty());
        }
        QCOMPARE(QSettings().value("TextBar Location").toInt(), int(Qt::BottomToolBarArea));
        QCOMPARE(QSettings().value("ButtonBar Location").toInt(), int(Qt::TopToolBarArea));

        StartedWindow window;
        window.create();
        QCOMPARE(window.size(), QSize(1200, 760));
        QCOMPARE(window.toolBarArea(window.entryToolbars.textBarToolbar), Qt::BottomToolBarArea);
        QCOMPARE(window.toolBarArea(window.entryToolbars.buttonBarToolbar), Qt::TopToolBarArea);
    }

    // "WORD" in any case installs the Word templates and ends before the
    // window is built or shown.
    void wordOnTheCommandLineEndsAtOnce()
    {
        StartedWindow window({ QStringLiteral("jtequation5"), QStringLiteral("word") });
        window.create();
        QVERIFY(window.commandLine.wordTemplatesRequested);
        QCOMPARE(window.document, nullptr);
        QCOMPARE(window.mainToolbar, nullptr);
        QCOMPARE(window.filmStrip, nullptr);

        QProcess process;
        startOffscreen(process, { QStringLiteral("WORD") });
        QVERIFY2(JTTest::hasEnded(process), qPrintable(process.errorString()));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    void windowStateIsRestoredWithoutMinimising_data()
    {
        QTest::addColumn<int>("closedIn");
        QTest::addColumn<int>("reopensIn");
        QTest::newRow("normal") << int(Qt::WindowNoState) << int(Qt::WindowNoState);
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << int(Qt::WindowMaximized);
        QTest::newRow("minimised") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
        QTest::newRow("minimised from maximised") << int(Qt::WindowMinimized | Qt::WindowMaximized)
                                                  << int(Qt::WindowMaximized);
    }

    void windowStateIsRestoredWithoutMinimising()
    {
        QFETCH(int, closedIn);
        QFETCH(int, reopensIn);
        {
            StartedWindow window;
            window.create();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
            window.setWindowState(Qt::WindowStates(closedIn));
            QVERIFY(window.close());
        }
        QCOMPARE(QSettings().value("mainWindowState2").toInt(), reopensIn);

        StartedWindow window;
        window.create();
        window.show();
        QCOMPARE(int(window.windowState() & ~Qt::WindowActive), reopensIn);
    }

    void entryToolbarsStandOnlyAboveOrBelowTheDisplay()
    {
        QSettings().setValue("ButtonBar Location", int(Qt::LeftToolBarArea));
        QSettings().setValue("TextBar Location", int(Qt::BottomToolBarArea));
        StartedWindow window;
        window.create();
        QCOMPARE(window.toolBarArea(window.entryToolbars.buttonBarToolbar), Qt::TopToolBarArea);
        QCOMPARE(window.toolBarArea(window.entryToolbars.textBarToolbar), Qt::BottomToolBarArea);
        for (QToolBar* toolbar : { window.entryToolbars.buttonBarToolbar, window.entryToolbars.textBarToolbar })
            QCOMPARE(toolbar->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
    }

    void executableStartsOffscreenAndStaysUp_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<SettingsPlace>("place");
        QTest::addColumn<QStringList>("arguments");
        const QStringList plain;
        const QStringList object{ QStringLiteral("OLENEW"), QStringLiteral("obj") };
        QTest::newRow("no settings") << QByteArray() << SettingsPlace::UserFolder << plain;
        // A pen whose dash count runs past its bytes crashed Qt's settings
        // reader at every start.
        QByteArray pen = JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen());
        JTTest::raiseDashCount(pen);
        QTest::newRow("damaged pen") << "[Default%20Equation%20Options]\nGeneralPen=" + JTTest::iniVariant(pen) + "\n"
                                     << SettingsPlace::UserFolder << plain;
        // A string list of 2^31 - 1 entries aborts it: read as a date-time,
        // or as a variant written in quoted pieces, in a group read at the
        // start or in one Qt reads when it writes the file back.
        const QByteArray dateTime = R"ini([Default%20Equation%20Options]
Foo=@DateTime(\0\0\0\v\0\x7f\xff\xff\xff)
)ini";
        QTest::newRow("date-time") << dateTime << SettingsPlace::UserFolder << plain;
        QTest::newRow("variant in quoted pieces") << QByteArray(R"ini([Elsewhere]
Foo="@Var" "iant(\0\0\0\v\x7f\xff\xff\xff)"
)ini") << SettingsPlace::UserFolder << plain;
        QTest::newRow("date-time, in a folder that cannot be written") << dateTime << SettingsPlace::ReadOnlyFolder
                                                                       << plain;
        // Raw bytes in a variant, one character each to a reader of UTF-8
        // and two to a reader of Latin-1: the 16-byte text ends early for
        // one of them, and the next element is a string list of 2^31 - 1
        // entries.
        const QByteArray rawBytes = "\xef\xbb\xbf[Default%20Equation%20Options]\n"
                                    R"ini(Foo=@Variant(\0\0\0\t\0\0\0\x2\0\0\0\n\0\0\0\x10)ini"
            + QByteArray("\xc2\x80").repeated(8) + R"ini(\0\0\0\v\x7f\xff\xff\xff\0\0\0\0\0\0\0\0))ini" + "\n";
        QTest::newRow("byte-order mark, raw bytes in a variant") << rawBytes << SettingsPlace::UserFolder << plain;
        QTest::newRow("byte-order mark, raw bytes in a variant, as OLENEW")
            << rawBytes << SettingsPlace::UserFolder << object;
        QTest::newRow("byte-order mark, raw bytes in a variant, in a folder that cannot be written")
            << rawBytes << SettingsPlace::ReadOnlyFolder << plain;
        const QByteArray longList = "[Default%20Equation%20Options]\nFoo=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n";
        QTest::newRow("system-wide files") << longList << SettingsPlace::SystemFolder << plain;
        QTest::newRow("system-wide files, as OLENEW") << longList << SettingsPlace::SystemFolder << object;
        // No private copy of the damaged file is needed, where none could
        // be made or where it would land outside the temporary folder.
        QTest::newRow("in a folder that cannot be written, no file can be made in the temporary folder")
            << dateTime << SettingsPlace::ReadOnlyFolderNoTemporaryFile << plain;
        QTest::newRow("in a folder that cannot be written, the temporary folder missing")
            << dateTime << SettingsPlace::ReadOnlyFolderMissingTemporaryFolder << plain;
    }

    // The start gets through to the event loop, where it asks the update
    // server, and leaves the files it cannot write as they were.
    void executableStartsOffscreenAndStaysUp()
    {
        QFETCH(QByteArray, settings);
        QFETCH(SettingsPlace, place);
        QFETCH(QStringList, arguments);
        QProcessEnvironment environment = offscreenEnvironment();
        const bool readOnly = place != SettingsPlace::UserFolder && place != SettingsPlace::SystemFolder;
        std::unique_ptr<JTTest::SmallDisk> disk;
        std::unique_ptr<JTTest::SmallDisk> temporary;
        QTemporaryDir folder;
        QStringList paths{ QSettings().fileName() };
        if (readOnly) {
            disk = std::make_unique<JTTest::SmallDisk>();
            if (!disk->mounted())
                QSKIP(qPrintable(QStringLiteral("No folder that cannot be written: ") + disk->reason()));
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), disk->path());
            paths = QStringList{ disk->filePath(QDir(configFolder()).relativeFilePath(paths.constFirst())) };
        } else if (place == SettingsPlace::SystemFolder) {
            environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), folder.path());
            paths = QStringList{ folder.filePath(QStringLiteral("Tarvik/JT Equation 5.ini")),
                                 folder.filePath(QStringLiteral("Tarvik.ini")) };
        }
        if (!settings.isEmpty()) {
            for (const QString& path : paths) {
                QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
                QVERIFY(writeFileBytes(path, settings));
            }
        }
        UpdateServer server((readOnly ? disk->path() : configFolder()) + QStringLiteral("/Tarvik.ini"));
        QVERIFY(server.named);
        if (readOnly)
            QVERIFY2(disk->remountReadOnly(), qPrintable(disk->reason()));
        if (place == SettingsPlace::ReadOnlyFolderNoTemporaryFile) {
            temporary = std::make_unique<JTTest::SmallDisk>("1m", 1);
            if (!temporary->mounted())
                QSKIP(qPrintable(QStringLiteral("No temporary folder without room: ") + temporary->reason()));
            environment.insert(QStringLiteral("TMPDIR"), temporary->path());
        } else if (place == SettingsPlace::ReadOnlyFolderMissingTemporaryFolder) {
            environment.insert(QStringLiteral("TMPDIR"), folder.filePath(QStringLiteral("missing")));
        }
        const QStringList atRoot = QDir::root().entryList({ QStringLiteral("jtequation5*") }, QDir::AllEntries);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(JT_EXECUTABLE), arguments);
        const bool asked = server.askedBy(process);
        JTTest::stop(process);
        QVERIFY2(asked, process.readAllStandardError().constData());
        if (readOnly || place == SettingsPlace::SystemFolder) {
            for (const QString& path : paths)
                QCOMPARE(fileBytes(path), settings);
        }
        QCOMPARE(QDir::root().entryList({ QStringLiteral("jtequation5*") }, QDir::AllEntries), atRoot);
    }

    // A FIFO, a link to /dev/zero or a folder at a settings file's name, of
    // the user's or a system-wide one: the start ends by itself within
    // seconds, tells that the file is left alone, and leaves it as it was.
    void startsWithSettingsThatAreNoRegularFiles_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("systemWide");
        const QList<QPair<const char*, Planted>> kinds = { { "FIFO", Planted::Fifo },
                                                           { "link to /dev/zero", Planted::LinkToZero },
                                                           { "folder", Planted::Folder },
                                                           { "loop of links", Planted::LinkLoop } };
        for (const auto& kind : kinds) {
            for (const char* name : { "Tarvik/JT Equation 5.ini", "Tarvik/jteAdjust.ini", "Tarvik.ini" })
                QTest::addRow("%s, %s", kind.first, name) << kind.second << QString::fromLatin1(name) << false;
            for (const char* name : { "Tarvik/JT Equation 5.ini", "Tarvik.ini" })
                QTest::addRow("%s, system-wide %s", kind.first, name) << kind.second << QString::fromLatin1(name)
                                                                      << true;
        }
    }

    void startsWithSettingsThatAreNoRegularFiles()
    {
        QFETCH(Planted, planted);
        QFETCH(QString, name);
        QFETCH(bool, systemWide);
        const ExchangeFolder exchange;
        QTemporaryDir user;
        QTemporaryDir system;
        const QString path = (systemWide ? system : user).filePath(name);
        QVERIFY(plant(planted, path));

        QProcess process;
        startWithSettingsIn(process, { QStringLiteral("OLEUPDATE"), QStringLiteral("obj") }, user.path(),
                            system.path());
        QVERIFY2(endsWithin(process, 30000), "the start did not end");
        // It went on to the object, which is missing.
        const QString log = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(log.contains(QStringLiteral("Settings file %1 is neither read nor written").arg(path))
                     && log.contains(QStringLiteral("OLEUPDATE: Cannot read file")),
                 qPrintable(log));
        QVERIFY(stillPlanted(planted, path));
    }

    // The object's edit saves "Running" to the file shared with the host at
    // its start: where a FIFO or a link to /dev/zero stands at that file's
    // name, the log tells within seconds that nothing was written there.
    void savesToSettingsThatAreNoRegularFilesAreTold_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::newRow("FIFO") << Planted::Fifo;
        QTest::newRow("link to /dev/zero") << Planted::LinkToZero;
    }

    void savesToSettingsThatAreNoRegularFilesAreTold()
    {
        QFETCH(Planted, planted);
        const ExchangeFolder exchange;
        QVERIFY(writeDocument(exchange.path() + QStringLiteral("obj.temp"), { QStringLiteral("x^2") }));
        QTemporaryDir user;
        QTemporaryDir system;
        const QString path = user.filePath(QStringLiteral("Tarvik/jteAdjust.ini"));
        QVERIFY(plant(planted, path));

        QProcess process;
        startWithSettingsIn(process, { QStringLiteral("OLEEDIT"), QStringLiteral("obj") }, user.path(),
                            system.path());
        const QString told = QStringLiteral("Settings file %1 could not be saved, and nothing was written there: "
                                            "it is not a regular file")
                                 .arg(path);
        const QString log = waitForError(process, told, 30000);
        endsWithin(process, 0);
        QVERIFY2(log.contains(told), qPrintable(log));
        QVERIFY(stillPlanted(planted, path));
    }

    // A FIFO at a settings name where no private folder can be made in the
    // temporary folder: the folder is made in the user's cache folder, or,
    // where no folder takes one, none of the files beside the FIFO is read;
    // either way the start goes on, to the object or to the window, instead
    // of waiting on the FIFO. A start that waits is killed after 30 s.
    void startsWithAFifoAndNoTemporaryFolder_data()
    {
        QTest::addColumn<QString>("temporary");
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("systemWide");
        QTest::addColumn<bool>("nowhere");
        for (const char* temporary : { "missing", "read-only", "without room for a file", "a FIFO" }) {
            QTest::addRow("temporary folder %s, OLEUPDATE", temporary) << temporary << false << false << false;
            QTest::addRow("temporary folder %s, the window", temporary) << temporary << true << false << false;
        }
        QTest::newRow("temporary folder missing, system-wide name, OLEUPDATE") << "missing" << false << true << false;
        QTest::newRow("temporary folder missing, system-wide name, the window") << "missing" << true << true << false;
        QTest::newRow("no folder takes one, OLEUPDATE") << "missing" << false << false << true;
    }

    void startsWithAFifoAndNoTemporaryFolder()
    {
        QFETCH(QString, temporary);
        QFETCH(bool, window);
        QFETCH(bool, systemWide);
        QFETCH(bool, nowhere);
        QTemporaryDir root;
        QTemporaryDir user;
        QTemporaryDir system;
        QTemporaryDir cache;
        std::unique_ptr<JTTest::SmallDisk> temporaryDisk;
        std::unique_ptr<JTTest::SmallDisk> settingsDisk;
        QString temporaryFolder = root.filePath(QStringLiteral("missing"));
        if (temporary == QLatin1String("read-only") || temporary == QLatin1String("without room for a file")) {
            temporaryDisk = temporary == QLatin1String("read-only") ? std::make_unique<JTTest::SmallDisk>()
                                                                     : std::make_unique<JTTest::SmallDisk>("1m", 1);
            if (!temporaryDisk->mounted())
                QSKIP(qPrintable(QStringLiteral("No temporary folder of that kind: ") + temporaryDisk->reason()));
            if (temporary == QLatin1String("read-only"))
                QVERIFY2(temporaryDisk->remountReadOnly(), qPrintable(temporaryDisk->reason()));
            temporaryFolder = temporaryDisk->path();
        } else if (temporary == QLatin1String("a FIFO")) {
            temporaryFolder = root.filePath(QStringLiteral("fifo"));
            QVERIFY(JTTest::makeFifo(temporaryFolder));
        }
        QString userFolder = user.path();
        QString cacheFolder = cache.path();
        if (nowhere) {
            settingsDisk = std::make_unique<JTTest::SmallDisk>();
            if (!settingsDisk->mounted())
                QSKIP(qPrintable(QStringLiteral("No folder that cannot be written: ") + settingsDisk->reason()));
            userFolder = settingsDisk->path();
            cacheFolder = settingsDisk->filePath(QStringLiteral("cache"));
        }
        const QString path = (systemWide ? system.path() : userFolder) + QStringLiteral("/Tarvik/JT Equation 5.ini");
        QVERIFY(plant(Planted::Fifo, path));
        UpdateServer server(userFolder + QStringLiteral("/Tarvik.ini"));
        QVERIFY(server.named);
        if (nowhere)
            QVERIFY2(settingsDisk->remountReadOnly(), qPrintable(settingsDisk->reason()));

        QProcessEnvironment environment = offscreenEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), userFolder);
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), system.path());
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheFolder);
        environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(JT_EXECUTABLE),
                      window ? QStringList() : QStringList{ QStringLiteral("OLEUPDATE"), QStringLiteral("obj") });
        bool started = false;
        QStringList madeInCache;
        if (window) {
            started = server.askedBy(process, 30000);
            madeInCache = privateFoldersIn(cacheFolder);
            JTTest::stop(process);
        } else {
            started = endsWithin(process, 30000);
        }
        const QString log = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(started, qPrintable(log));
        // The window was killed, and leaves its private folders behind: the
        // user's files are read through one, and the system-wide files
        // through another where a name there is refused.
        QCOMPARE(madeInCache.size(), window ? (systemWide ? 2 : 1) : 0);
        QCOMPARE(privateFoldersIn(cacheFolder), madeInCache);
        QVERIFY2(log.contains(QStringLiteral("Settings file %1 is neither read nor written").arg(path)),
                 qPrintable(log));
        QVERIFY2(!nowhere
                     || log.contains(QStringLiteral("Settings files in %1/ are neither read nor written, as no private "
                                                    "folder for the settings could be made")
                                         .arg(userFolder)),
                 qPrintable(log));
        QVERIFY2(window || log.contains(QStringLiteral("OLEUPDATE: Cannot read file")), qPrintable(log));
        QVERIFY(JTTest::isFifo(path));
        QCOMPARE(privateFoldersIn(userFolder), QStringList());
    }

    // A start killed by a signal leaves its private folder for the settings
    // behind; the next start clears it, and leaves alone the folder of a
    // copy that still runs, whose lock it sees.
    void aKilledStartsPrivateFolderIsClearedByTheNextStart()
    {
        QTemporaryDir user;
        QTemporaryDir system;
        QTemporaryDir temporary;
        QVERIFY(plant(Planted::Fifo, user.filePath(QStringLiteral("Tarvik/jteAdjust.ini"))));
        QProcessEnvironment environment = offscreenEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), user.path());
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), system.path());
        environment.insert(QStringLiteral("TMPDIR"), temporary.path());
        const auto start = [&environment](QProcess& process, const QStringList& arguments) {
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(JT_EXECUTABLE), arguments);
        };

        QProcess killed;
        start(killed, {});
        QTRY_COMPARE_WITH_TIMEOUT(privateFoldersIn(temporary.path()).size(), 1, JTTest::HangMilliseconds);
        const QStringList left = privateFoldersIn(temporary.path());
        killed.kill();
        QVERIFY(JTTest::hasEnded(killed));
        QCOMPARE(privateFoldersIn(temporary.path()), left);

        QProcess running;
        start(running, {});
        QTRY_VERIFY_WITH_TIMEOUT(privateFoldersIn(temporary.path()).size() == 1
                                     && privateFoldersIn(temporary.path()) != left,
                                 JTTest::HangMilliseconds);
        const QStringList held = privateFoldersIn(temporary.path());
        QProcess update;
        start(update, { QStringLiteral("OLEUPDATE"), QStringLiteral("obj") });
        const bool updateEnded = endsWithin(update, JTTest::HangMilliseconds);
        const QStringList afterUpdate = privateFoldersIn(temporary.path());
        JTTest::stop(running);
        QVERIFY(updateEnded);
        QCOMPARE(afterUpdate, held);
    }

    // Something that is no regular file at the lock beside one of the
    // user's settings files, where Qt waited without end to save the file:
    // no start waits on it. An object's update ends with its picture, and
    // the object window and the plain window come up; the log says that the
    // file is read, but not saved while the lock stands there, which is
    // left as it is. A start that waits is killed after 30 s.
    void startsWithLocksThatAreNoRegularFiles_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mode");
        const QList<QPair<const char*, Planted>> kinds = { { "FIFO", Planted::Fifo },
                                                           { "folder", Planted::Folder },
                                                           { "link to nothing", Planted::LinkToNothing },
                                                           { "link to /dev/zero", Planted::LinkToZero } };
        for (const auto& kind : kinds) {
            for (const char* mode : { "OLEUPDATE", "OLENEW", "window" })
                QTest::addRow("%s, Tarvik/JT Equation 5.ini, %s", kind.first, mode)
                    << kind.second << QStringLiteral("Tarvik/JT Equation 5.ini") << QString::fromLatin1(mode);
            for (const char* name : { "Tarvik/jteAdjust.ini", "Tarvik.ini" })
                QTest::addRow("%s, %s, OLENEW", kind.first, name)
                    << kind.second << QString::fromLatin1(name) << QStringLiteral("OLENEW");
        }
    }

    void startsWithLocksThatAreNoRegularFiles()
    {
        QFETCH(Planted, planted);
        QFETCH(QString, name);
        QFETCH(QString, mode);
        const ExchangeFolder exchange;
        QVERIFY(writeDocument(exchange.path() + QStringLiteral("obj.temp"), { QStringLiteral("x^2") }));
        QTemporaryDir user;
        const QString lock = user.filePath(name) + QStringLiteral(".lock");
        QVERIFY(plant(planted, lock));
        QString log;
        QVERIFY2(startsThrough(mode, user.path(), log), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Settings file %1 is read, but not saved while its lock file %2 is ")
                                  .arg(user.filePath(name), lock)),
                 qPrintable(log));
        QVERIFY(stillPlanted(planted, lock));
    }

    // The lock of a save that did not end: the next start takes it over at
    // once, and says so, where Qt waited until it was 30 s old.
    void startsTakeOverTheLockOfASaveThatDidNotEnd_data()
    {
        QTest::addColumn<LeftLock>("lock");
        QTest::addColumn<QString>("mode");
        for (const char* mode : { "OLEUPDATE", "window" }) {
            QTest::addRow("empty, %s", mode) << LeftLock::Empty << QString::fromLatin1(mode);
            QTest::addRow("of an ended process, %s", mode) << LeftLock::EndedHolder << QString::fromLatin1(mode);
        }
    }

    void startsTakeOverTheLockOfASaveThatDidNotEnd()
    {
        QFETCH(LeftLock, lock);
        QFETCH(QString, mode);
        const ExchangeFolder exchange;
        QVERIFY(writeDocument(exchange.path() + QStringLiteral("obj.temp"), { QStringLiteral("x^2") }));
        QTemporaryDir user;
        const QString lockPath = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini.lock"));
        QVERIFY(leaveLock(lock, lockPath));
        QString log;
        QVERIFY2(startsThrough(mode, user.path(), log), qPrintable(log));
        QVERIFY2(log.contains(
                     QStringLiteral("Lock file %1 was left by a save that did not end, and is removed").arg(lockPath)),
                 qPrintable(log));
    }

    // The lock beside the application's settings file, which another live
    // program holds: a start waits for it once, however often it saves the
    // file, and tells that the saves after it do not wait for it again. The
    // update ends with its picture; the object window comes up, which the
    // clearing of a killed start's leftover, made once it is shown, tells.
    void aLockHeldByAnotherProgramCostsAStartOneWait_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("OLEUPDATE") << false;
        QTest::newRow("OLENEW") << true;
    }

    void aLockHeldByAnotherProgramCostsAStartOneWait()
    {
        QFETCH(bool, window);
        const ExchangeFolder exchange;
        QVERIFY(writeDocument(exchange.path() + QStringLiteral("obj.temp"), { QStringLiteral("x^2") }));
        QVERIFY(leaveLeftovers(exchange.path(), 1) && privateFoldersIn(exchange.path()).size() == 1);
        QTemporaryDir user;
        QTemporaryDir system;
        const QString application = user.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(application).absolutePath()));
        QLockFile otherProgram(application + QStringLiteral(".lock"));
        QVERIFY(otherProgram.tryLock(0));

        QProcess process;
        startWithSettingsIn(process, { window ? QStringLiteral("OLENEW") : QStringLiteral("OLEUPDATE"),
                                       QStringLiteral("obj") },
                            user.path(), system.path());
        bool through = false;
        if (window) {
            const QString leftover = exchange.path() + privateFoldersIn(exchange.path()).value(0);
            const QDeadlineTimer limit(JTTest::HangMilliseconds);
            while (QFileInfo::exists(leftover) && !limit.hasExpired() && process.state() != QProcess::NotRunning)
                QTest::qWait(50);
            through = !QFileInfo::exists(leftover) && process.state() != QProcess::NotRunning;
            JTTest::stop(process);
        } else {
            through = endsWithin(process, JTTest::HangMilliseconds) && process.exitCode() == 0
                && QFileInfo::exists(JTHostFiles::picturePath(QStringLiteral("obj")));
        }
        const QString log = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(through, qPrintable(log));
        const QString waited = QStringLiteral("Settings file %1 was not saved within ").arg(application);
        QVERIFY2(log.count(waited) == 1, qPrintable(log));
    }

    // Leftovers of killed starts are cleared once the window is shown: a
    // window that comes up holds them all still, and they go after it.
    void theWindowIsShownBeforeLeftoversGo()
    {
        QTemporaryDir temporary;
        const JTTest::ScopedEnvironment temporaryFolder("TMPDIR", QFile::encodeName(temporary.path()));
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        QVERIFY(leaveLeftovers(temporary.path(), 20));
        StartedWindow window;
        window.create();
        window.showAtStart();
        QVERIFY(window.isVisible());
        QCOMPARE(privateFoldersIn(temporary.path()).size(), 20);
        QTRY_COMPARE_WITH_TIMEOUT(privateFoldersIn(temporary.path()).size(), 0, JTTest::HangMilliseconds);
    }

    // The program clears leftovers of killed starts, many of them, after
    // the window comes up; where it shows none (an object's update), whose
    // end a host waits for, it clears some of them at its end.
    void leftoversAreClearedByTheNextStart_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("the window") << true;
        QTest::newRow("OLEUPDATE") << false;
    }

    void leftoversAreClearedByTheNextStart()
    {
        QFETCH(bool, window);
        const ExchangeFolder exchange;
        QVERIFY(writeDocument(exchange.path() + QStringLiteral("obj.temp"), { QStringLiteral("x^2") }));
        QTemporaryDir user;
        QTemporaryDir system;
        UpdateServer server(user.filePath(QStringLiteral("Tarvik.ini")));
        QVERIFY(server.named);
        QVERIFY(leaveLeftovers(exchange.path(), 300));
        QProcess process;
        const QStringList update{ QStringLiteral("OLEUPDATE"), QStringLiteral("obj") };
        startWithSettingsIn(process, window ? QStringList() : update, user.path(), system.path());
        if (window) {
            QVERIFY(server.askedBy(process, JTTest::HangMilliseconds));
            // The window's own private folder stays while it runs.
            QTRY_COMPARE_WITH_TIMEOUT(privateFoldersIn(exchange.path()).size(), 1, JTTest::HangMilliseconds);
            JTTest::stop(process);
        } else {
            QVERIFY(endsWithin(process, JTTest::HangMilliseconds));
            QCOMPARE(process.exitCode(), 0);
            QVERIFY(privateFoldersIn(exchange.path()).size() < 300);
        }
    }

    // One leftover of a killed start that holds very many files (more than
    // any disk removes in the moment an update clears leftovers for): the
    // update stops in the middle of the folder, which stays, partly
    // emptied, for a later start.
    void anUpdateStopsInsideALeftoverOfVeryManyFiles()
    {
        constexpr int Files = 200000;
        const ExchangeFolder exchange;
        QVERIFY(writeDocument(exchange.path() + QStringLiteral("obj.temp"), { QStringLiteral("x^2") }));
        QVERIFY(leaveLeftovers(exchange.path(), 1));
        const QString leftover = exchange.path() + privateFoldersIn(exchange.path()).value(0);
        const QByteArray base = QFile::encodeName(leftover + QStringLiteral("/Tarvik/"));
        for (int i = 0; i < Files; ++i) {
            const int file = ::open((base + QByteArray::number(i)).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            QVERIFY(file >= 0);
            ::close(file);
        }
        const auto filesLeft = [&leftover] {
            return QDir(leftover + QStringLiteral("/Tarvik")).entryList(QDir::Files | QDir::System).size();
        };
        QCOMPARE(filesLeft(), Files);
        QTemporaryDir user;
        QTemporaryDir system;
        QProcess process;
        startWithSettingsIn(process, { QStringLiteral("OLEUPDATE"), QStringLiteral("obj") }, user.path(),
                            system.path());
        QVERIFY(endsWithin(process, JTTest::HangMilliseconds));
        QCOMPARE(process.exitCode(), 0);
        const int left = filesLeft();
        QVERIFY2(left > 0 && left < Files, qPrintable(QString::number(left)));
    }

    // The update check's date in the user's file, and the keys of another
    // program in the file of the organisation, which the program does not
    // read: a start keeps every byte of them, the date reads as the date,
    // and a save of either file writes them back as they were.
    void valuesOfOtherTypesSurviveStartsAndSaves()
    {
        const QByteArray date = R"ini(@Variant(\0\0\0\xe\0%\x8e\xc9))ini";
        const QByteArray application = "[Updates]\nLastCheck=" + date + "\n";
        const QByteArray organisation = "[OtherProduct]\nLastRun=" + date + "\nName=kept\n";
        const QString applicationFile = QSettings().fileName();
        const QString organisationFile = configFolder() + QStringLiteral("/Tarvik.ini");
        QVERIFY(QDir().mkpath(QFileInfo(applicationFile).absolutePath()));
        QVERIFY(writeFileBytes(applicationFile, application) && writeFileBytes(organisationFile, organisation));

        const ExchangeFolder exchange;
        QTemporaryDir system;
        QProcess process;
        startWithSettingsIn(process, { QStringLiteral("OLEUPDATE"), QStringLiteral("nosuchobject") }, configFolder(),
                            system.path());
        QVERIFY2(endsWithin(process, 30000), "the start did not end");
        const QString log = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(!log.contains(QLatin1String("dropped")), qPrintable(log));
        QCOMPARE(fileBytes(applicationFile), application);
        QCOMPARE(fileBytes(organisationFile), organisation);

        checkSettingsFiles();
        QCOMPARE(QSettings().value(QStringLiteral("Updates/LastCheck")).toDate(), QDate::fromJulianDay(0x258ec9));
        JTUpdateChecker().helpCheckForUpdates();
        QSettings shared(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"));
        shared.setValue(QStringLiteral("OtherProduct/Seen"), 1);
        QVERIFY(JTSettingsFormat::save(shared));
        const QByteArray applicationSaved = fileBytes(applicationFile);
        const QByteArray organisationSaved = fileBytes(organisationFile);
        QFile::remove(applicationFile);
        QFile::remove(organisationFile);

        // The menu entry switches the check off, as it was on by default.
        QCOMPARE(applicationSaved, "[Updates]\nCheckForUpdates=false\nLastCheck=" + date + "\n");
        QCOMPARE(organisationSaved, "[OtherProduct]\nLastRun=" + date + "\nName=kept\nSeen=1\n");
    }

    // Where the damaged file cannot be rewritten, it stays as it was, and
    // the user's three settings files are read where they are, the damaged
    // value left out.
    void unwritableSettingsAreReadWithoutTheDamagedValues()
    {
        JTTest::SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("No folder that cannot be written: ") + disk.reason()));
        const QByteArray damaged = "[BaseDoc]\nKept=1\nPen=" + damagedPen() + "\nBrush=" + wholeBrush() + "\n";
        const QByteArray adjust = "[Font]\nName=Arial\n";
        const QByteArray organisation = "[Shared]\nValue=2\n";
        const QString applicationFile = disk.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        const QString adjustFile = disk.filePath(QStringLiteral("Tarvik/jteAdjust.ini"));
        const QString organisationFile = disk.filePath(QStringLiteral("Tarvik.ini"));
        QVERIFY(QDir(disk.path()).mkpath(QStringLiteral("Tarvik")));
        QVERIFY(writeFileBytes(applicationFile, damaged) && writeFileBytes(adjustFile, adjust)
                && writeFileBytes(organisationFile, organisation));
        QVERIFY2(disk.remountReadOnly(), qPrintable(disk.reason()));

        QSettings::setPath(JTSettingsFormat::format(), QSettings::UserScope, disk.path());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("holds damaged values \\(BaseDoc/Pen\\) "
                                                                           "and cannot be written: .*; they are read "
                                                                           "without them")));
        checkSettingsFiles();
        const QSettings settings;
        const QSettings adjusted(JTSettingsFormat::format(), QSettings::UserScope, QStringLiteral("Tarvik"),
                                 QStringLiteral("jteAdjust"));
        const QString readFrom = settings.fileName();
        const QVariant kept = settings.value(QStringLiteral("BaseDoc/Kept"));
        const bool damagedOrKeptRead =
            settings.contains(QStringLiteral("BaseDoc/Pen")) || settings.contains(QStringLiteral("BaseDoc/Brush"));
        const QVariant shared = settings.value(QStringLiteral("Shared/Value"));
        const QVariant font = adjusted.value(QStringLiteral("Font/Name"));
        QSettings::setPath(JTSettingsFormat::format(), QSettings::UserScope, configFolder());

        QCOMPARE(JTSettingsPlaces::realName(readFrom), applicationFile);
        QCOMPARE(kept.toInt(), 1);
        QVERIFY(!damagedOrKeptRead);
        QCOMPARE(shared.toInt(), 2);
        QCOMPARE(font.toString(), QStringLiteral("Arial"));
        QCOMPARE(fileBytes(applicationFile), damaged);
        QCOMPARE(fileBytes(adjustFile), adjust);
        QCOMPARE(fileBytes(organisationFile), organisation);
    }

    // The system-wide files, read where the user's lack a key, are checked
    // and read without their damaged values, and never written.
    void systemWideSettingsAreReadWithoutTheDamagedValues()
    {
        QTemporaryDir system;
        QVERIFY(QDir(system.path()).mkpath(QStringLiteral("Tarvik")));
        const QString applicationFile = system.filePath(QStringLiteral("Tarvik/JT Equation 5.ini"));
        const QString organisationFile = system.filePath(QStringLiteral("Tarvik.ini"));
        const QByteArray application = "[BaseDoc]\nFallback=7\nPen=" + damagedPen() + "\n";
        const QByteArray organisation = "[Shared]\nPen=" + damagedPen() + "\nValue=2\nBrush=" + wholeBrush() + "\n";
        QVERIFY(writeFileBytes(applicationFile, application) && writeFileBytes(organisationFile, organisation));
        const QByteArray previous = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system.path()));

        for (const QString& file : { applicationFile, organisationFile })
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Settings file %1 holds damaged values "
                                                                         "(%2/Pen), which are read as missing")
                                                              .arg(file, file == applicationFile ? "BaseDoc" : "Shared")));
        checkSettingsFiles();
        const QSettings settings;
        const QVariant fallback = settings.value(QStringLiteral("BaseDoc/Fallback"));
        const QVariant shared = settings.value(QStringLiteral("Shared/Value"));
        const bool damagedOrKeptRead = settings.contains(QStringLiteral("BaseDoc/Pen"))
            || settings.contains(QStringLiteral("Shared/Pen")) || settings.contains(QStringLiteral("Shared/Brush"));
        qputenv("XDG_CONFIG_DIRS", previous);

        QCOMPARE(fallback.toInt(), 7);
        QCOMPARE(shared.toInt(), 2);
        QVERIFY(!damagedOrKeptRead);
        QCOMPARE(fileBytes(applicationFile), application);
        QCOMPARE(fileBytes(organisationFile), organisation);
    }
};

JT_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
