/*
 * Tests the equation preferences dialog and its Reset page against the application's QSettings
 * file. init seeds the file before each test, and each test then drives the General or Reset page
 * and checks what reached the settings, the document and the program. ExitRecorder swaps the
 * program's close, quit, restart and open-file hooks for counters, so Reset and Edit Configuration
 * can run without ending the test. answerBoxes answers the message boxes in advance, so modal
 * questions don't block the test. The window tests open a StartedWindow and reach the preferences
 * through toolsPreferences.
 */
#include "foundation/jtbasedocsettings.h"
#include "jttest.h"
#include "prefs/jtewidgetpreferencestree.h"
#include "prefs/jtgeneralpreferencespage.h"
#include "prefs/jtresetpreferencespage.h"
#include "shell/jtequationcollection.h"
#include "startedwindow.h"

#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeData>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Answers the message boxes that show next, one answer each, in order, and
// keeps their titles.
std::shared_ptr<QStringList> answerBoxes(QList<QMessageBox::StandardButton> answers)
{
    // Both the titles and the chain are shared, so the caller can read the titles after the boxes
    // close, and each handler can arm the handler for the box after it.
    auto titles = std::make_shared<QStringList>();
    auto chain = std::make_shared<std::function<void()>>();
    *chain = [titles, answers, chain]() mutable {
        if (answers.isEmpty())
            return;
        const QMessageBox::StandardButton answer = answers.takeFirst();
        JTTest::onNextModal([titles, answer, chain](QWidget* modal) {
            auto box = qobject_cast<QMessageBox*>(modal);
            titles->append(box ? box->windowTitle() : QStringLiteral("not a message box"));
            (*chain)();
            // A modal that is not a message box, or that lacks the wanted button, is closed, and
            // its title is recorded as "not a message box". The test then sees the surprise in the
            // titles and does not hang.
            if (box && box->button(answer))
                box->button(answer)->click();
            else
                modal->close();
        });
    };
    (*chain)();
    // The list fills only as boxes appear. For example, {Cancel, Cancel} followed by Reset and
    // then Edit Configuration yields ["Reset", "Edit"].
    return titles;
}

// What the Reset page asked of the program, with the program's own close
// of the main window unless one is given.
struct ExitRecorder
{
    // This is the value the substituted close returns. true lets the reset go on as if the window
    // had closed.
    bool closeAnswer = true;
    int closes = 0;
    int quits = 0;
    std::vector<std::function<void()>> laterSteps;
    QString startedProgram;
    QStringList startedArguments;
    QList<QUrl> opened;

    // With no window, closing only counts. With a window, the standard close stays, so the real
    // window asks its own save question.
    JTProgramExit exit(QWidget* window = nullptr)
    {
        JTProgramExit exit = JTProgramExit::standard(window);
        if (!window)
            exit.closeMainWindow = [this] { ++closes; return closeAnswer; };
        exit.quit = [this] { ++quits; };
        // Steps queued here run only in runLaterSteps. Tests can therefore look at the file and
        // the recorder between the quit and the last settings write.
        exit.afterLastSettingsWrite = [this](std::function<void()> step) { laterSteps.push_back(std::move(step)); };
        exit.startDetached = [this](const QString& program, const QStringList& arguments) {
            startedProgram = program;
            startedArguments = arguments;
            return true;
        };
        exit.openUrl = [this](const QUrl& url) { opened << url; return true; };
        return exit;
    }

    // Runs the queued steps in order and then empties the queue, so a second call runs nothing.
    void runLaterSteps()
    {
        for (const auto& step : laterSteps)
            step();
        laterSteps.clear();
    }
};

QString settingsFile()
{
    // This is the same file that init writes. It is handed to the pages as the file to delete or
    // open.
    return QSettings().fileName();
}

} // namespace

class TestWindowPreferences : public QObject
{
    Q_OBJECT

private slots:
    // Starts every test from three known values. sync puts them on disk, so the QFile::exists
    // checks find a file.
    void init()
    {
        QSettings settings;
        settings.clear();
        settings.setValue("BaseDoc/copyResolution", 150);
        settings.setValue("BaseDoc/viewZoom", 1.75);
        settings.setValue("BaseDoc/interviewed", true);
        settings.sync();
    }

    void cancelWritesNothingButLocksTheObjectResolution()
    {
        JTEquationCollection document;
        {
            JTEWidgetPreferencesTree dialog(&document, settingsFile(), ExitRecorder().exit());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("JT Equation Preferences"));
            QVERIFY(dialog.ui.setAsDefault->isHidden());
            const auto& ui = dialog.generalPage()->ui;
            QCOMPARE(ui.copyResolution->currentText(), QStringLiteral("150"));
            // The stored 1.75 is shown as "175%". The object resolution shows 720 and is disabled.
            QCOMPARE(ui.viewZoom->currentText(), QStringLiteral("175%"));
            QCOMPARE(ui.oleResolution->currentText(), QStringLiteral("720"));
            QVERIFY(!ui.oleResolution->isEnabled());
            ui.copyResolution->setCurrentText(QStringLiteral("600 (High Resolution)"));
            dialog.reject();
        }
        // After a cancel the document keeps 720 and zoom 1.0, copyResolution stays 150, and
        // oleResolution is never written.
        QCOMPARE(document.oleResolution, 720);
        QCOMPARE(document.zoom, 1.0);
        QSettings settings;
        QCOMPARE(settings.value("BaseDoc/copyResolution").toInt(), 150);
        QVERIFY(!settings.contains("BaseDoc/oleResolution"));
    }

    void okStoresTheChoicesAndKeepsPaintingAtOne()
    {
        JTEquationCollection document;
        JTEWidgetPreferencesTree dialog(&document, settingsFile(), ExitRecorder().exit());
        const auto& ui = dialog.generalPage()->ui;
        ui.copyResolution->setCurrentText(QStringLiteral("600 (High Resolution)"));
        ui.exportResolution->setCurrentText(QStringLiteral("72 (Web Images)"));
        ui.viewZoom->setCurrentText(QStringLiteral("200%"));
        ui.transparentPNG->setChecked(false);
        // accept writes every General field, including the locked 720, and leaves interviewed
        // alone. The document's own zoom stays 1.0 although the view zoom became 2.0.
        dialog.accept();

        QSettings settings;
        QCOMPARE(settings.value("BaseDoc/copyResolution").toInt(), 600);
        QCOMPARE(settings.value("BaseDoc/exportResolution").toInt(), 72);
        QCOMPARE(settings.value("BaseDoc/oleResolution").toInt(), 720);
        QCOMPARE(settings.value("BaseDoc/viewZoom").toDouble(), 2.0);
        QCOMPARE(settings.value("BaseDoc/transparentPNG").toBool(), false);
        QCOMPARE(settings.value("BaseDoc/interviewed").toBool(), true);
        QCOMPARE(document.zoom, 1.0);
    }

    void applyWritesAndKeepsTheDialogOpen()
    {
        JTEquationCollection document;
        JTEWidgetPreferencesTree dialog(&document, settingsFile(), ExitRecorder().exit());
        // The dialog is shown so that isVisible can prove Apply did not close it.
        dialog.show();
        dialog.generalPage()->ui.copyResolution->setCurrentText(QStringLiteral("450"));
        dialog.ui.applyButton->click();
        QCOMPARE(QSettings().value("BaseDoc/copyResolution").toInt(), 450);
        QVERIFY(dialog.isVisible());
    }

    // Values that no item offers stay as they are instead of turning into 0.
    void valuesWithoutAnItemAreKept()
    {
        QSettings().setValue("BaseDoc/exportResolution", 500);
        QSettings().setValue("BaseDoc/viewZoom", 1.1);
        JTEquationCollection document;
        JTEWidgetPreferencesTree dialog(&document, settingsFile(), ExitRecorder().exit());
        // Neither 500 nor 1.1 is an item, so the export combo starts with no selection.
        QCOMPARE(dialog.generalPage()->ui.exportResolution->currentIndex(), -1);
        // Leaving the page and coming back must not re-enable the object resolution or replace the
        // unmatched values.
        dialog.ui.tree->setCurrentRow(1);
        dialog.ui.tree->setCurrentRow(0);
        QVERIFY(!dialog.generalPage()->ui.oleResolution->isEnabled());
        dialog.accept();
        QCOMPARE(QSettings().value("BaseDoc/exportResolution").toInt(), 500);
        QCOMPARE(QSettings().value("BaseDoc/viewZoom").toDouble(), 1.1);
    }

    void cancelInEitherQuestionChangesNothing()
    {
        ExitRecorder recorder;
        JTResetPreferencesPage page(settingsFile(), recorder.exit());
        const auto titles = answerBoxes({QMessageBox::Cancel, QMessageBox::Cancel});
        page.ui.reset->click();
        page.ui.editConfig->click();
        QCOMPARE(*titles, QStringList({"Reset", "Edit"}));
        QCOMPARE(recorder.closes, 0);
        QCOMPARE(recorder.quits, 0);
        QVERIFY(recorder.laterSteps.empty());
        QVERIFY(QFile::exists(settingsFile()));
    }

    // The settings file goes only after the last write; the program starts
    // again with the same arguments.
    void confirmedResetDeletesTheFileAfterTheLastWriteAndRestarts()
    {
        // Before the deferred steps run, the quit has happened but the file still exists and
        // nothing has started.
        ExitRecorder recorder;
        JTResetPreferencesPage page(settingsFile(), recorder.exit());
        answerBoxes({QMessageBox::Ok});
        page.reset();
        QCOMPARE(recorder.closes, 1);
        QCOMPARE(recorder.quits, 1);
        QVERIFY(QFile::exists(settingsFile()));
        QVERIFY(recorder.startedProgram.isEmpty());

        recorder.runLaterSteps();
        QVERIFY(!QFile::exists(settingsFile()));
        QCOMPARE(recorder.startedProgram, QCoreApplication::applicationFilePath());
        // mid(1) drops the program path, so only the user's arguments are passed on.
        QCOMPARE(recorder.startedArguments, QCoreApplication::arguments().mid(1));
        JTBaseDocSettings reread;
        // interviewed is set to true first, so reading false proves the key is gone from the file.
        reread.interviewed = true;
        reread.read();
        QVERIFY(!reread.interviewed);
    }

    // The text box holds its sizes at the view zoom: a change of View Zoom
    // makes every equation, the one in the box (the switch on) and the
    // others (here one with the switch off), hold them at the new zoom, so
    // that its copies and its save keep the sizes the user chose, 12 pt,
    // and the saved document counts as unchanged.
    void aViewZoomChangeKeepsEveryEquationsSizes()
    {
        // This is set before the window is created, so the window starts at 150%.
        QSettings().setValue("BaseDoc/viewZoom", 1.5);
        StartedWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        JTEquationCollection* document = window.equationDocument();
        QTest::mouseClick(document->buttonBar.ui.varuzodivo, Qt::LeftButton);
        QTest::keyClicks(document->textEdit(), QStringLiteral("x_1^2+x_2^2=r^2"));
        window.newGraphic();
        QTest::keyClicks(document->textEdit(), QStringLiteral("Let y=2 a"));
        // This leaves the cursor at 8 in "Let y=2 a" (9 characters). The check further down shows
        // the zoom change keeps it there.
        document->textEdit()->moveCursor(QTextCursor::Left);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("zoomed.jte"));
        // The first save makes the document unmodified, so the later isModified check shows that
        // the zoom change marks nothing.
        QVERIFY(window.fileCommands.saveFile(path));
        const auto officeMathCopy = [&window, document] {
            // The repaint comes first so any painting at the zoom has happened before the copy is
            // taken.
            document->repaint();
            window.commands.copyAsOMML->trigger();
            return QApplication::clipboard()->mimeData()->html();
        };
        const QString before = officeMathCopy();
        QVERIFY2(before.contains(QLatin1String("font-size:12pt")), qPrintable(before));

        // The handler is armed before toolsPreferences because the modal dialog blocks that call.
        // It picks 200% and accepts.
        JTTest::onNextModal([](QWidget* modal) {
            auto preferences = qobject_cast<JTEWidgetPreferencesTree*>(modal);
            QVERIFY(preferences);
            preferences->generalPage()->ui.viewZoom->setCurrentText(QStringLiteral("200%"));
            preferences->accept();
        });
        window.toolsPreferences();
        QCOMPARE(QSettings().value("BaseDoc/viewZoom").toDouble(), 2.0);

        QCOMPARE(officeMathCopy(), before);
        QCOMPARE(document->buttonBar.ui.FontSize->currentText(), QStringLiteral("12"));
        QCOMPARE(document->textEdit()->textCursor().position(), 8);
        QVERIFY(!document->isModified());
        QVERIFY(window.fileCommands.saveFile(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        JTEDocumentContents contents;
        QCOMPARE(JTEDocumentFile::read(saved, JTEOptions(), 1.0, contents), JTEDocumentFile::ReadResult::Read);
        QCOMPARE(int(contents.equations.size()), 2);
        QCOMPARE(contents.equations.front().mode, EM_EQUATION);
        const QRegularExpression pointSize(QStringLiteral("font-size:([^;]*)pt;"));
        for (const JTEDocumentEquation& equation : contents.equations) {
            QStringList sizes;
            for (auto match = pointSize.globalMatch(equation.html); match.hasNext();)
                sizes << match.next().captured(1);
            // A non-empty list is required, so an equation with no sizes cannot pass the next
            // check vacuously.
            QVERIFY(!sizes.isEmpty());
            // Filtering with ^12$ returns the whole list only when every captured size is exactly
            // 12.
            QCOMPARE(sizes.filter(QRegularExpression(QStringLiteral("^12$"))), sizes);
        }
    }

    // Closing the window offers to save a modified document; cancelling
    // that ends the reset with nothing done, nothing written and the window
    // open.
    void aModifiedDocumentIsAskedAboutFirst()
    {
        StartedWindow window;
        window.create();
        window.show();
        window.document->modified = true;
        ExitRecorder recorder;
        // The window is passed, so the standard close runs its save question. Ok answers Reset and
        // Cancel answers the save question.
        JTResetPreferencesPage page(settingsFile(), recorder.exit(&window));
        const auto titles = answerBoxes({QMessageBox::Ok, QMessageBox::Cancel});
        page.reset();
        QCOMPARE(titles->size(), 2);
        QCOMPARE(titles->at(0), QStringLiteral("Reset"));
        QVERIFY(window.isVisible());
        QCOMPARE(recorder.quits, 0);
        QVERIFY(recorder.laterSteps.empty());
        QVERIFY(QFile::exists(settingsFile()));
        QSettings settings;
        // Missing geometry and state keys show the window never reached the point of storing them.
        QVERIFY(!settings.contains("mainWindowGeometry"));
        QVERIFY(!settings.contains("mainWindowState"));
        // Cleared so the window's own close at the end of the test does not ask again.
        window.document->modified = false;
    }

    // The save question of a Reset is asked over the preferences, which
    // thus stay in front of the window while it is open.
    void theSaveQuestionOfAResetStandsOverThePreferences()
    {
        StartedWindow window;
        window.create();
        window.show();
        window.document->modified = true;
        bool preferencesShown = false;
        bool askedOverThePreferences = false;
        // The handlers nest in the order the modals appear: preferences, then the reset question,
        // then the save question. Each is armed before the click that opens the next.
        JTTest::onNextModal([&](QWidget* preferences) {
            preferencesShown = true;
            JTTest::onNextModal([&](QWidget* resetQuestion) {
                JTTest::onNextModal([&](QWidget* saveQuestion) {
                    askedOverThePreferences = saveQuestion->parentWidget() == preferences;
                    qobject_cast<QMessageBox*>(saveQuestion)->button(QMessageBox::Cancel)->click();
                });
                qobject_cast<QMessageBox*>(resetQuestion)->button(QMessageBox::Ok)->click();
            });
            preferences->findChild<JTResetPreferencesPage*>()->ui.reset->click();
            // Runs once reset returns, so the test can leave toolsPreferences after the cancelled
            // save question.
            qobject_cast<QDialog*>(preferences)->reject();
        });
        window.toolsPreferences();
        QVERIFY(preferencesShown);
        QVERIFY(askedOverThePreferences);
        QVERIFY(window.isVisible());
        window.document->modified = false;
    }

    void editConfigurationFileOpensTheFileAfterTheLastWrite()
    {
        ExitRecorder recorder;
        JTResetPreferencesPage page(settingsFile(), recorder.exit());
        answerBoxes({QMessageBox::Ok});
        page.editConfig();
        // The file is opened only by the deferred step, after the program's last write. No restart
        // follows and the file stays.
        QCOMPARE(recorder.quits, 1);
        QVERIFY(recorder.opened.isEmpty());
        recorder.runLaterSteps();
        QCOMPARE(recorder.opened, QList<QUrl>({QUrl::fromLocalFile(settingsFile())}));
        QVERIFY(recorder.startedProgram.isEmpty());
        QVERIFY(QFile::exists(settingsFile()));
    }

    void editConfigurationFileWithoutAFileDoesNothing()
    {
        // With no settings file there is nothing to open, so nothing is closed, quit or queued.
        QFile::remove(settingsFile());
        ExitRecorder recorder;
        JTResetPreferencesPage page(settingsFile(), recorder.exit());
        answerBoxes({QMessageBox::Ok});
        page.editConfig();
        QCOMPARE(recorder.closes, 0);
        QCOMPARE(recorder.quits, 0);
        QVERIFY(recorder.laterSteps.empty());
    }
};

JT_TEST_MAIN(TestWindowPreferences)
#include "tst_windowpreferences.moc"
