/*
 * Tests the office-link functions that hand scripts to the shared JTScriptRunner singleton. init
 * resets that singleton before every slot, so recorded() holds only the scripts the current slot
 * handed over, and runAppleScript returns an empty string while no interpreter is set. The paste
 * slots compare the recorded scripts exactly. The interpreter slots point the runner at /bin/sh or
 * at a missing path and check what runAppleScript returns. The last slot redirects TMPDIR to check
 * that extractFromWord writes the same script it hands over.
 */
#include "jttest.h"
#include "shell/jtofficelink.h"
#include "shell/jtscriptrunner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

class TestOfficeLink : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every slot: it clears the interpreter and the record of handed-over scripts, so
    // no slot sees another slot's scripts or interpreter.
    void init()
    {
        JTScriptRunner::instance().setInterpreter(QString(), {});
        JTScriptRunner::instance().clearRecorded();
    }

    // Each row pairs an index into the paste functions with its exact script. Word indents
    // activate by three blanks and Pages and Keynote by four, and these blanks are compared
    // character for character.
    void pasteScriptsAreExact_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("script");
        QTest::newRow("Word") << 0
                              << "try\ntell application \"Microsoft Word\"\n   activate\nend tell\n"
                                 "tell application \"System Events\" to keystroke \"v\" using {command down}\nend try\n";
        QTest::newRow("Pages") << 1
                               << "try\ntell application \"Pages\"\n    activate\nend tell\n"
                                  "tell application \"System Events\" to keystroke \"v\" using {command down}\nend try\n";
        QTest::newRow("Keynote") << 2
                                 << "try\ntell application \"Keynote\"\n    activate\nend tell\n"
                                    "tell application \"System Events\" to keystroke \"v\" using {command down}\nend try\n";
    }
    void pasteScriptsAreExact()
    {
        QFETCH(int, which);
        QFETCH(QString, script);
        // The array order must match the which column: 0 Word, 1 Pages, 2 Keynote.
        const std::function<void()> paste[] = { returnWordPasteOnly, returnPages, returnKeynote };
        paste[which]();
        QCOMPARE(JTScriptRunner::instance().recorded(), QStringList{ script });
    }

    void oneNoteRunsNoScript()
    {
        returnOneNotePasteOnly();
        QVERIFY(JTScriptRunner::instance().recorded().isEmpty());
    }

    // The stand-in answers at once with nothing.
    void standInAnswersEmpty()
    {
        QCOMPARE(runAppleScript(QStringLiteral("beep")), QString());
    }

    // An interpreter reads the script on its standard input; its output is
    // cut at the first zero byte.
    void interpreterOutput_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::newRow("echoes the script") << "cat" << QString::fromUtf8("αβ script");
        QTest::newRow("zero byte") << "printf 'before\\0after'" << "before";
        QTest::newRow("prints nothing") << "cat >/dev/null" << "";
    }
    void interpreterOutput()
    {
        QFETCH(QString, command);
        QFETCH(QString, expected);
        // The Greek letters in the script must come back unchanged through cat.
        JTScriptRunner::instance().setInterpreter(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), command });
        QCOMPARE(runAppleScript(QString::fromUtf8("αβ script")), expected);
    }

    void missingInterpreterAnswersEmpty()
    {
        JTScriptRunner::instance().setInterpreter(QStringLiteral("/nonexistent/interpreter"), {});
        QCOMPARE(runAppleScript(QStringLiteral("beep")), QString());
    }

    // An interpreter that neither prints nor ends is stopped at the limit,
    // long before it would end by itself.
    void silentInterpreterIsEndedAtTheLimit()
    {
        // sleep 120 neither reads its input nor prints. The check only requires the call to return
        // before those 120 seconds pass.
        JTScriptRunner::instance().setInterpreter(QStringLiteral("/bin/sh"),
                                                  { QStringLiteral("-c"), QStringLiteral("sleep 120") }, 300);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(runAppleScript(QStringLiteral("beep")), QString());
        QVERIFY(clock.elapsed() < 120000);
    }

    void extractFromWordWritesAndHandsOverItsScript()
    {
        QTemporaryDir folder;
        const QByteArray previous = qgetenv("TMPDIR");
        // TMPDIR points at a fresh folder, with a trailing slash. It is put back right after the
        // call, before any check can return early and leave it naming a folder that QTemporaryDir
        // removes.
        qputenv("TMPDIR", folder.path().toLocal8Bit() + '/');
        extractFromWord();
        qputenv("TMPDIR", previous);

        const QString script = extractFromWordScript();
        QCOMPARE(JTScriptRunner::instance().recorded(), QStringList{ script });
        // The file is expected under a name that begins with a backslash, and its bytes must equal
        // the handed-over script in Latin-1.
        QFile written(folder.path() + QStringLiteral("/\\temp.vbs"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), script.toLatin1());
        QVERIFY(script.contains(QLatin1String("\"jteExtract.ini\"")));
        QVERIFY(script.contains(QLatin1String("\"jteExtractFinished.ini\"")));
        QVERIFY(script.contains(QLatin1String("\"JTEquation\"")));
        // The script must wait before it activates the application.
        QVERIFY(script.indexOf(QLatin1String("WScript.Sleep 5000")) < script.indexOf(QLatin1String("Activate")));
    }
};

JT_TEST_MAIN(TestOfficeLink)
#include "tst_officelink.moc"
