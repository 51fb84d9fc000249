#include "documenthelpers.h"
#include "jttest.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "startedwindow.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString DefaultsGroup = QStringLiteral("Default Equation Options");

// A start of the program: the window made and shown, then the interview.
struct Start
{
    StartedWindow window;

    explicit Start(QStringList arguments = { QStringLiteral("jtequation5") })
        : window(std::move(arguments))
    {
        window.create();
        window.showAtStart();
    }

    QWizard& wizard() { return window.interview.wizard; }
    JTEquationWidget* equation() { return window.equationDocument()->selectedEquation(); }
};

} // namespace

class TestInterview : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings settings;
        settings.clear();
        settings.setValue("BaseDoc/viewZoom", 1.75);
        settings.sync();
    }

    void firstStartShowsTheWizardUntilFinished()
    {
        {
            Start start;
            QVERIFY(start.wizard().isVisible());
            QCOMPARE(start.wizard().windowTitle(), QStringLiteral("JT Equation Preferences"));
            QCOMPARE(start.wizard().currentId(), start.wizard().startId());
            start.wizard().reject();
        }
        QVERIFY(!QSettings().value("BaseDoc/interviewed").toBool());
        {
            Start start;
            QVERIFY(start.wizard().isVisible());
            start.wizard().accept();
        }
        Start start;
        QVERIFY(!start.wizard().isVisible());
    }

    void theInterviewHasTheKeyboard_data()
    {
        QTest::addColumn<bool>("withDocument");
        QTest::newRow("fresh start") << false;
        // As the restart after Reset of an editor started with a document.
        QTest::newRow("start with a document") << true;
    }

    // The window opened with a document asks to be activated; the interview
    // still stands in front of it and takes the keys.
    void theInterviewHasTheKeyboard()
    {
        QFETCH(bool, withDocument);
        QTemporaryDir folder;
        const QStringList arguments = startArguments(folder.path(), withDocument);
        QVERIFY(!arguments.isEmpty());
        Start start(arguments);
        QVERIFY(QTest::qWaitForWindowActive(&start.wizard(), JTTest::HangMilliseconds));
        QCOMPARE(QApplication::activeWindow(), &start.wizard());
        QVERIFY(start.wizard().isAncestorOf(QApplication::focusWidget()));
        start.wizard().reject();
    }

    // Finish stores the answers in the selected equation and as the
    // defaults, and writes "BaseDoc" with the stored view zoom, not the
    // document's painting zoom.
    void finishStoresTheAnswers()
    {
        Start start;
        start.wizard().setField("comb1", true);
        start.wizard().setField("arialHelvetica", true);
        start.wizard().accept();

        QCOMPARE(start.equation()->options.PermCombStyle, 2);
        QSettings settings;
        QCOMPARE(settings.value(DefaultsGroup + "/PermCombStyle").toInt(), 2);
        QCOMPARE(settings.value(DefaultsGroup + "/Font").value<QFont>().family(), QStringLiteral("Helvetica"));
        QVERIFY(settings.value("BaseDoc/interviewed").toBool());
        QCOMPARE(settings.value("BaseDoc/viewZoom").toDouble(), 1.75);
    }

    void aBaseFontOf72PointsSurvivesFinish()
    {
        StartedWindow window;
        window.create();
        window.equationDocument()->selectedEquation()->options.Font.setPointSize(72);
        window.runInterview();
        QCOMPARE(window.interview.wizard.field("fontSize").toInt(), 48);
        window.interview.wizard.accept();
        QCOMPARE(window.equationDocument()->selectedEquation()->options.Font.pointSize(), 72);
        QCOMPARE(QSettings().value(DefaultsGroup + "/Font").value<QFont>().pointSize(), 72);
    }

    // Without a selected equation the stored defaults are asked about and
    // answered.
    void withoutAnEquationTheDefaultsAreAnswered()
    {
        QSettings().setValue(DefaultsGroup + "/PermCombStyle", 1);
        StartedWindow window;
        window.create();
        window.equationDocument()->deleteAll();
        window.runInterview();
        QVERIFY(window.interview.wizard.field("comb3").toBool());
        window.interview.wizard.setField("multiply3", true);
        window.interview.wizard.accept();
        QSettings settings;
        QCOMPARE(settings.value(DefaultsGroup + "/MultiplyStyle").toInt(), 2);
        QCOMPARE(settings.value(DefaultsGroup + "/PermCombStyle").toInt(), 1);
    }

    // A rerun counts as interviewed as soon as it shows, cancelled or not.
    void rerunFromTheToolsMenu()
    {
        QSettings().setValue("BaseDoc/interviewed", true);
        Start start;
        QVERIFY(!start.wizard().isVisible());
        start.window.actions.rerunInterview->trigger();
        QVERIFY(start.wizard().isVisible());
        start.wizard().reject();
        QVERIFY(start.window.equationDocument()->interviewed);
    }
};

JT_TEST_MAIN(TestInterview)
#include "tst_interview.moc"
