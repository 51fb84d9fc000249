/*
 * Drives the main window's target commands and checks what each leaves behind: the session target,
 * the window title, the Connect button's default command and the saved defaultConnect setting,
 * and, on return, the clipboard formats, the recorded paste scripts and the stacking changes.
 * OneAnswerDialogs replaces the file dialogs so no dialog waits for a user, and ZOrderChanges
 * counts how often the window is raised or lowered. init clears the settings and the script
 * runner's record, so every test starts with no saved target and no recorded scripts.
 */
#include "jttest.h"
#include "documenthelpers.h"
#include "scriptedwindow.h"
#include "startedwindow.h"

#include "shell/jtequationcollection.h"
#include "shell/jtofficelink.h"
#include "shell/jtscriptrunner.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// File dialogs that answer with one name.
class OneAnswerDialogs : public JTFileDialogs
{
public:
    explicit OneAnswerDialogs(QString answer)
        : answer(std::move(answer))
    {
    }
    QString openFileName(QWidget*, const QString& title, const QString&, const QString& filter) override
    {
        // Title and filter are kept joined by a bar, so one comparison checks both; each call
        // overwrites the one before.
        asked = title + QLatin1Char('|') + filter;
        return answer;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return QString();
    }

    QString answer;
    QString asked;
};

// Counts the stacking changes of a window: lowering or raising it.
struct ZOrderChanges : QObject {
    explicit ZOrderChanges(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::ZOrderChange ? 1 : 0;
        // Returning false lets the event still reach the window, so counting does not change how
        // the window behaves.
        return false;
    }
    int count = 0;
};

QAction* actionFor(JTEquationWindow& window, int target)
{
    // CONNECT_NONE has no target action of its own, so its row triggers connectBreak instead.
    return target == CONNECT_NONE ? window.actions.connectBreak : window.actions.targetAction(target);
}

} // namespace

class TestTargetConnection : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
        JTScriptRunner::instance().clearRecorded();
    }

    void connectCommands_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("title");
        QTest::newRow("Word") << int(CONNECT_WORD) << "JT Equation - Targeting Word";
        QTest::newRow("PowerPoint") << int(CONNECT_POWERPOINT) << "JT Equation - Targeting Powerpoint";
        QTest::newRow("Pages") << int(CONNECT_PAGES) << "JT Equation - Targeting Pages";
        QTest::newRow("Keynote") << int(CONNECT_KEYNOTE) << "JT Equation - Targeting Keynote";
        QTest::newRow("OneNote") << int(CONNECT_ONENOTE) << "JT Equation - Targeting OneNote";
        QTest::newRow("LibreOffice") << int(CONNECT_LIBREOFFICE) << "JT Equation - Targeting LibreOffice/OpenOffice";
        QTest::newRow("MathML") << int(CONNECT_MATHML) << "JT Equation - Targeting MathML";
        QTest::newRow("LaTeX") << int(CONNECT_LATEX) << "JT Equation - Targeting LaTeX";
    }
    // A connect takes the target, becomes the Connect button's command and
    // is saved for the next start, which connects again.
    void connectCommands()
    {
        QFETCH(int, target);
        QFETCH(QString, title);
        {
            StartedWindow window;
            window.create();
            QAction* command = window.actions.targetAction(target);
            command->trigger();
            QCOMPARE(int(window.session.target), target);
            QCOMPARE(window.windowTitle(), title);
            QCOMPARE(window.menus.connect->defaultAction(), command);
            QCOMPARE(window.actions.connect->text(), command->text());
            QCOMPARE(QSettings().value("defaultConnect").toInt(), target);
        }
        StartedWindow restarted;
        restarted.create();
        QCOMPARE(int(restarted.session.target), target);
    }

    // Breaking the connection keeps the button's command until the next
    // start, which then connects with a file.
    void breakKeepsTheButtonUntilRestart()
    {
        {
            StartedWindow window;
            window.create();
            window.actions.targetKeynote->trigger();
            window.actions.connectBreak->trigger();
            QCOMPARE(int(window.session.target), int(CONNECT_NONE));
            QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation"));
            // The saved default reads 0 after the break, while the button still carries the last
            // target's command, as the next lines show.
            QCOMPARE(QSettings().value("defaultConnect").toInt(), 0);
            QCOMPARE(window.actions.connect->text(), QStringLiteral("Target KeyNote"));
            window.actions.connect->trigger();
            QCOMPARE(int(window.session.target), int(CONNECT_KEYNOTE));
            // Breaking again leaves 0 saved, so the restart below comes up unconnected and falls
            // back to connectWithFile as the button's command.
            window.actions.connectBreak->trigger();
        }
        StartedWindow restarted;
        restarted.create();
        QCOMPARE(int(restarted.session.target), int(CONNECT_NONE));
        QCOMPARE(restarted.menus.connect->defaultAction(), restarted.actions.connectWithFile);
    }

    void connectWithFileAttachesTheHostDocument()
    {
        QTemporaryDir folder;
        const QString host = folder.filePath(QStringLiteral("talk.docx"));
        // Creates an empty host file, so the name the dialog returns is a file that exists.
        QFile(host).open(QIODevice::WriteOnly);
        StartedWindow window;
        window.create();
        auto dialogs = std::make_unique<OneAnswerDialogs>(host);
        // The window takes ownership of the dialogs; the raw pointer is only used while the window
        // still holds them.
        OneAnswerDialogs* asked = dialogs.get();
        window.setFileDialogs(std::move(dialogs));
        window.actions.connectWithFile->trigger();
        QCOMPARE(asked->asked, QStringLiteral("Connect To File|Files (*.*)"));
        QCOMPARE(int(window.session.target), int(CONNECT_FILE));
        // The equation is tied to a side file named after the host with .jte added, e.g. talk.docx
        // becomes talk.docx.jte.
        QCOMPARE(window.fileCommands.currentFile(), host + QStringLiteral(".jte"));
        // The -1 default proves the key was never written: a file connection is not saved as the
        // start-up target.
        QCOMPARE(QSettings().value("defaultConnect", -1).toInt(), -1);
    }

    void connectWithFileCancelledKeepsTheTarget()
    {
        StartedWindow window;
        window.create();
        window.actions.targetLatex->trigger();
        // An empty answer, as when the dialog is cancelled, makes the connect fail.
        window.setFileDialogs(std::make_unique<OneAnswerDialogs>(QString()));
        // Armed before the trigger because the box is shown while the connect runs; afterwards it
        // holds the box's text.
        const auto box = answerNextBox(QMessageBox::Ok);
        window.actions.connectWithFile->trigger();
        QVERIFY(box->startsWith(QLatin1String("Unable to connect.  Please ensure")));
        QCOMPARE(int(window.session.target), int(CONNECT_LATEX));
    }

    // The return copies in the target's form, pastes through a script only
    // into the targets that take one, and lowers the window; with no target
    // or a file it leaves the clipboard alone.
    void returnToEachTarget_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("scripts");
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QString>("textStart");
        // pasteScript builds the script text expected in the runner's record; only the rows given
        // one expect a script to run.
        const QString word = pasteScript(QStringLiteral("Microsoft Word"), 3);
        const QStringList officeMath{ "text/html", "text/plain", "MathML", "MathML Presentation" };
        const QStringList picture{ "application/x-qt-image" };
        const QStringList kept{ "text/plain" };
        // formats is compared with the clipboard's format list exactly, order included; an empty
        // textStart means a picture is expected, and the kept rows expect the text/plain clipboard
        // the test sets up.
        QTest::newRow("none") << int(CONNECT_NONE) << QStringList{} << kept << "kept";
        QTest::newRow("file") << int(CONNECT_FILE) << QStringList{} << kept << "kept";
        QTest::newRow("Word") << int(CONNECT_WORD) << QStringList{ word } << officeMath << "x^2";
        QTest::newRow("PowerPoint") << int(CONNECT_POWERPOINT) << QStringList{} << picture << "";
        QTest::newRow("Pages") << int(CONNECT_PAGES) << QStringList{ pasteScript(QStringLiteral("Pages"), 4) }
                               << picture << "";
        QTest::newRow("Keynote") << int(CONNECT_KEYNOTE)
                                 << QStringList{ pasteScript(QStringLiteral("Keynote"), 4) } << picture << "";
        QTest::newRow("OneNote") << int(CONNECT_ONENOTE) << QStringList{} << officeMath << "x^2";
        // This row replaces the text but keeps the single text/plain format, so only textStart
        // tells it apart from the untouched rows.
        QTest::newRow("LibreOffice") << int(CONNECT_LIBREOFFICE) << QStringList{} << kept << "{x}";
        QTest::newRow("MathML") << int(CONNECT_MATHML) << QStringList{}
                                << QStringList{ "MathML", "MathML Presentation", "text/plain" } << "<?xml";
        QTest::newRow("LaTeX") << int(CONNECT_LATEX) << QStringList{} << kept << "\\begin{equation}";
    }
    void returnToEachTarget()
    {
        QFETCH(int, target);
        QFETCH(QStringList, scripts);
        QFETCH(QStringList, formats);
        QFETCH(QString, textStart);
        TypedWindow window(QStringLiteral("x^2"));
        // The file row sets the session field directly instead of going through connectWithFile
        // and its dialog.
        if (target == CONNECT_FILE)
            window.session.target = CONNECT_FILE;
        else
            actionFor(window, target)->trigger();
        // A known text lets the none and file rows prove the clipboard was left alone.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        // Installed after the setup, so only the stacking changes caused by the return are
        // counted.
        ZOrderChanges changes(&window);
        window.actions.greenTick->trigger();

        QCOMPARE(JTScriptRunner::instance().recorded(), scripts);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QCOMPARE(data->formats(), formats);
        if (textStart.isEmpty())
            QVERIFY(!QApplication::clipboard()->image().isNull());
        else
            QVERIFY2(data->text().startsWith(textStart), qPrintable(data->text()));
        // The return only lowers the window: raising it would send a change too.
        QCOMPARE(changes.count, 1);
    }

    // "Return without Update" copies Office Math whatever the target, runs
    // no script and lowers the window.
    void returnWithoutUpdateCopiesOfficeMath_data()
    {
        QTest::addColumn<int>("target");
        // One row normally runs a paste script and the other copies plain text, so both the script
        // and the target's own format must be skipped.
        QTest::newRow("Pages") << int(CONNECT_PAGES);
        QTest::newRow("LaTeX") << int(CONNECT_LATEX);
    }
    void returnWithoutUpdateCopiesOfficeMath()
    {
        QFETCH(int, target);
        TypedWindow window(QStringLiteral("x^2"));
        actionFor(window, target)->trigger();
        ZOrderChanges changes(&window);
        window.actions.redCross->trigger();
        // The text/html part carries the equation as oMath markup whatever the target would have
        // copied on return.
        QVERIFY(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/html")).contains("<m:oMath>"));
        QVERIFY(JTScriptRunner::instance().recorded().isEmpty());
        QCOMPARE(changes.count, 1);
    }
};

JT_TEST_MAIN(TestTargetConnection)
#include "tst_targetconnection.moc"
