// The embedded-object modes: a host starts the editor with "OLENEW",
// "OLEEDIT" or "OLEUPDATE" and an object name, and collects the object's
// document, its picture, the lowering and the status file from the temporary
// folder. The window is tested in this process and the built program as the
// host starts it.

#include "documenthelpers.h"
#include "exchangefolder.h"
#include "jttest.h"
#include "plantedfiles.h"
#include "processwaits.h"
#include "scriptedwindow.h"
#include "startedprogram.h"

#include "shell/jtcommandline.h"

#include "shell/jthostfiles.h"
#include "shell/jtpicturecrop.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSettings>

#include <tuple>

#include <unistd.h>

namespace {

// Dots per metre of 720 and 300 dots per inch.
constexpr int Metres720 = 28346;
constexpr int Metres300 = 11811;

// The row of the baseline marker, -1 when the picture has none.
int markerRow(const QImage& picture)
{
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixel(x, y) == JTMarkerPixel)
                return y;
        }
    }
    return -1;
}

bool rowIsWhite(const QImage& picture, int y)
{
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) != JTWhitePixel)
            return false;
    }
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList objectArguments(const QString& mode, const QString& name)
{
    return { QStringLiteral("jtequation5"), mode, name };
}

// Every entry below `folder`, hidden ones included, with what it holds: a
// file's bytes, a link's target, or its kind.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator entry(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (entry.hasNext()) {
        const QString path = entry.next();
        const QFileInfo info = entry.fileInfo();
        QByteArray held = "folder";
        if (info.isSymLink())
            held = "link to " + QFile::encodeName(info.symLinkTarget());
        else if (JTTest::isFifo(path))
            held = "FIFO";
        else if (info.isFile())
            held = contentsOf(path);
        entries.insert(QDir(folder).relativeFilePath(path), held);
    }
    return entries;
}

// A folder template away from the exchange folder, where the test's
// temporary folders would otherwise go.
QString outsideTheExchange()
{
    return JTTest::settingsRoot() + QStringLiteral("/outside-XXXXXX");
}

// Makes the object `name` as a host's "OLENEW" does, with an equation in it.
bool makeObjectHoldingAnEquation(const QString& name)
{
    Window made(objectArguments(QStringLiteral("OLENEW"), name));
    made.type(QStringLiteral("z"));
    return made.fileCommands.fileSave();
}

} // namespace

class TestEmbeddedObject : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
        adjustSettings()->clear();
        exchangeFolder = std::make_unique<ExchangeFolder>();
        exchange = exchangeFolder->path();
    }
    void cleanup()
    {
        exchangeFolder.reset();
        // The returns end the program's event loop, which no test runs.
        JTTest::clearExitRequest();
    }

    // Both editing modes make a new object when the host has none yet; the
    // object saves itself from then on. ("OLEUPDATE" does not: see below.)
    void missingObjectIsMadeNew_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("OLENEW") << "OLENEW";
        QTest::newRow("OLEEDIT") << "oleedit";
    }
    void missingObjectIsMadeNew()
    {
        QFETCH(QString, mode);
        Window window(objectArguments(mode, QStringLiteral("obj1")));
        QCOMPARE(window.fileCommands.currentFile(), exchange + QStringLiteral("obj1.temp"));
        QVERIFY(QFileInfo::exists(exchange + QStringLiteral("obj1.temp")));
        QVERIFY(window.fileCommands.autoSave);
        QCOMPARE(window.document()->graphics.size(), 1);
        QVERIFY(!window.finishedAtStart);
        QVERIFY(window.windowTitle().endsWith(QStringLiteral(" - Inserted Object")));
        QVERIFY(QSettings().value(QStringLiteral("recentFileList")).toStringList().isEmpty());
    }

    // Closing an edited object hands it back: the object saved, its picture
    // at 720 dots per inch under the name the host looks for, the lowering,
    // "Running" 0 and "UP". Editing it again finds the equation.
    void closingReturnsTheObject()
    {
        {
            Window window(objectArguments(QStringLiteral("OLENEW"), QStringLiteral("obj2")));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
            QVERIFY(window.actions.greenTick->isEnabled());
            adjustSettings()->setValue(QStringLiteral("Control/Running"), 1);
            window.type(QStringLiteral("y_2"));
            QVERIFY(!window.close());
            QVERIFY(window.isVisible());
        }
        QCOMPARE(contentsOf(JTHostFiles::statusPath()), QByteArray("UP"));
        const auto adjust = adjustSettings();
        QCOMPARE(adjust->value(QStringLiteral("Control/Running")).toInt(), 0);
        QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));

        const QString pictureName = exchange + QStringLiteral("\\obj2.bmp");
        QImageReader reader(pictureName);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage picture = reader.read();
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.dotsPerMeterX(), Metres720);
        const int marker = markerRow(picture);
        QVERIFY(marker >= 0);
        const int below = picture.height() - marker;
        QCOMPARE(below % 10, 0);
        QVERIFY(adjust->contains(QStringLiteral("Lowering/Amount")));
        QCOMPARE(adjust->value(QStringLiteral("Lowering/Amount")).toInt(), -below / 10);
        // The rows that pad the baseline are white, as the rest of the picture.
        QVERIFY(rowIsWhite(picture, picture.height() - 1));

        Window edited(objectArguments(QStringLiteral("OLEEDIT"), QStringLiteral("obj2")));
        QVERIFY(edited.isVisible());
        QVERIFY(edited.equation(0)->html.contains(QStringLiteral("y_2")));
        QCOMPARE(adjustSettings()->value(QStringLiteral("Control/Running")).toInt(), 1);
    }

    // A return that hands no picture back says "NO": "Return without
    // Update", and the return with every equation deleted.
    void returnsWithoutPicture_data()
    {
        QTest::addColumn<bool>("withoutUpdate");
        QTest::newRow("return without update") << true;
        QTest::newRow("return without equation") << false;
    }
    void returnsWithoutPicture()
    {
        QFETCH(bool, withoutUpdate);
        Window window(objectArguments(QStringLiteral("OLENEW"), QStringLiteral("obj3")));
        adjustSettings()->setValue(QStringLiteral("Control/Running"), 1);
        if (withoutUpdate) {
            window.actions.redCross->trigger();
        } else {
            window.document()->deleteAll();
            window.actions.greenTick->trigger();
        }
        QCOMPARE(contentsOf(JTHostFiles::statusPath()), QByteArray("NO"));
        QCOMPARE(adjustSettings()->value(QStringLiteral("Control/Running")).toInt(), 0);
        QVERIFY(!QFileInfo::exists(exchange + QStringLiteral("\\obj3.bmp")));
        QVERIFY(!adjustSettings()->contains(QStringLiteral("Lowering/Amount")));
    }

    // A return whose picture would be too large to make says "NO" and
    // leaves no picture; once the host has that answer, the user is told
    // why.
    void returnOfATooLargePictureSaysNo()
    {
        Window window(objectArguments(QStringLiteral("OLENEW"), QStringLiteral("obj3")));
        window.document()->textEdit()->setPlainText(QStringLiteral("x\n").repeated(300) + QStringLiteral("x"));
        QByteArray statusWhileTold = "no box";
        JTTest::onNextModal(
            [&statusWhileTold](QWidget* modal) {
                auto box = qobject_cast<QMessageBox*>(modal);
                statusWhileTold = contentsOf(JTHostFiles::statusPath()) + '|' + (box ? box->text() : QString()).toUtf8();
                modal->close();
            },
            JTTest::HangMilliseconds);
        window.actions.greenTick->trigger();
        QVERIFY2(statusWhileTold.startsWith("NO|No picture of the equation is returned: the picture of the equation "
                                            "would be ")
                     && statusWhileTold.endsWith("larger than a picture can be (32767 pixels a side and 128 MB)."),
                 statusWhileTold.constData());
        QVERIFY(!QFileInfo::exists(exchange + QStringLiteral("\\obj3.bmp")));
    }

    // The program as a host runs it: "OLENEW" makes the object file at once;
    // once the object holds an equation, "OLEUPDATE" writes its picture at
    // the export resolution and ends with 0, without a window or a status
    // file.
    void programUpdatesTheObjectANewRunMade()
    {
        QProcess newRun;
        startProgram(newRun, { QStringLiteral("OLENEW"), QStringLiteral("obj4") });
        const QString object = exchange + QStringLiteral("obj4.temp");
        JT_TRY_VERIFY(QFileInfo::exists(object));
        QVERIFY(newRun.state() == QProcess::Running);
        newRun.terminate();
        QVERIFY(JTTest::hasEnded(newRun));
        {
            Window edited(objectArguments(QStringLiteral("OLEEDIT"), QStringLiteral("obj4")));
            edited.type(QStringLiteral("z"));
            QVERIFY(edited.fileCommands.fileSave());
        }

        QProcess updateRun;
        startProgram(updateRun, { QStringLiteral("OLEUPDATE"), QStringLiteral("obj4") });
        QVERIFY2(JTTest::hasEnded(updateRun), "the update run kept running");
        QCOMPARE(updateRun.exitStatus(), QProcess::NormalExit);
        QCOMPARE(updateRun.exitCode(), 0);
        const QImage picture(exchange + QStringLiteral("\\obj4.bmp"));
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.dotsPerMeterX(), Metres300);
        QVERIFY(!QFileInfo::exists(JTHostFiles::statusPath()));
    }

    // The host runs "OLEUPDATE" in the background and waits for it to end,
    // where nobody could answer a window or a message box: without a plain
    // name, or without an object that can be read, the update ends at once
    // with a failure status and its reason on standard error, and writes
    // nothing: no object, picture, status file or settings.
    void programUpdateWithoutReadableObjectFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("object");
        const QStringList update{ QStringLiteral("OLEUPDATE"), QStringLiteral("obj6") };
        QTest::newRow("missing object") << update << "none";
        QTest::newRow("refused name") << QStringList{ "OLEUPDATE", "../x" } << "none";
        QTest::newRow("no name") << QStringList{ "OLEUPDATE" } << "none";
        QTest::newRow("not a document") << update << "text";
        QTest::newRow("document cut short") << update << "cut short";
        QTest::newRow("object is a link") << update << "link";
        QTest::newRow("object is a FIFO") << update << "FIFO";
        QTest::newRow("another user's object") << update << "foreign";
    }
    void programUpdateWithoutReadableObjectFails()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, object);
        const QString objectPath = exchange + QStringLiteral("obj6.temp");
        QTemporaryDir elsewhere(outsideTheExchange());
        const QString pointedTo = elsewhere.filePath(QStringLiteral("object.jte"));
        if (object == QLatin1String("text")) {
            QVERIFY(writeFile(objectPath, "not a document of the editor"));
        } else if (object == QLatin1String("cut short")) {
            QVERIFY(makeObjectHoldingAnEquation(QStringLiteral("obj6")));
            const QByteArray whole = contentsOf(objectPath);
            QVERIFY(writeFile(objectPath, whole.left(whole.size() / 2)));
        } else if (object == QLatin1String("link")) {
            QVERIFY(writeDocument(pointedTo, { QStringLiteral("x") }));
            QVERIFY(QFile::link(pointedTo, objectPath));
        } else if (object == QLatin1String("FIFO")) {
            QVERIFY(JTTest::makeFifo(objectPath));
        } else if (object == QLatin1String("foreign")) {
            if (::getuid() != 0)
                QSKIP("Giving a file to another user needs root.");
            QVERIFY(makeObjectHoldingAnEquation(QStringLiteral("obj6")));
            QCOMPARE(::chown(QFile::encodeName(objectPath).constData(), 65534, 65534), 0);
        }
        QTemporaryDir profile(outsideTheExchange());
        for (const char* folder : { "config", "home", "runtime" })
            QVERIFY(QDir(profile.path()).mkpath(QLatin1String(folder)));
        QVERIFY(QFile::setPermissions(profile.filePath(QStringLiteral("runtime")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const auto profileBefore = snapshot(profile.path());
        const auto exchangeBefore = snapshot(exchange);
        const auto elsewhereBefore = snapshot(elsewhere.path());

        QProcess updateRun;
        QElapsedTimer ran;
        ran.start();
        startProgram(updateRun, arguments, profile.path());
        if (!JTTest::hasEnded(updateRun)) {
            JTTest::stop(updateRun);
            QFAIL("the update kept running");
        }
        qInfo("The update ended after %lld ms.", ran.elapsed());
        QCOMPARE(updateRun.exitStatus(), QProcess::NormalExit);
        QVERIFY(updateRun.exitCode() != 0);
        // One line that tells the reason, and nothing before it.
        const QByteArray reason = updateRun.readAllStandardError().trimmed();
        QVERIFY(!reason.isEmpty());
        QVERIFY2(!reason.contains('\n'), reason.constData());
        QCOMPARE(snapshot(exchange), exchangeBefore);
        QCOMPARE(snapshot(elsewhere.path()), elsewhereBefore);
        QCOMPARE(snapshot(profile.path()), profileBefore);
    }

    // An object whose picture would be too large to make: the update ends
    // with a failure status and the reason, and writes no picture or status
    // file and leaves the object as it was, so that the host keeps the
    // picture it has.
    void programUpdateOfATooLargePictureFails()
    {
        QVERIFY(writeDocument(exchange + QStringLiteral("obj9.temp"),
                              { QStringLiteral("x\n").repeated(600) + QStringLiteral("x") }));
        const QByteArray objectBefore = contentsOf(exchange + QStringLiteral("obj9.temp"));
        QProcess updateRun;
        startProgram(updateRun, { QStringLiteral("OLEUPDATE"), QStringLiteral("obj9") });
        QVERIFY2(JTTest::hasEnded(updateRun), "the update run kept running");
        QCOMPARE(updateRun.exitStatus(), QProcess::NormalExit);
        QVERIFY(updateRun.exitCode() != 0);
        // Qt may warn before it.
        const QByteArray reason = updateRun.readAllStandardError().trimmed().split('\n').last();
        QVERIFY2(reason.startsWith("OLEUPDATE: The picture " + QFile::encodeName(exchange) + "\\obj9.bmp cannot be "
                                   "written: the picture of the equation would be ")
                     && reason.endsWith("larger than a picture can be (32767 pixels a side and 128 MB)."),
                 reason.constData());
        QVERIFY(!QFileInfo::exists(exchange + QStringLiteral("\\obj9.bmp")));
        QVERIFY(!QFileInfo::exists(JTHostFiles::statusPath()));
        QCOMPARE(contentsOf(exchange + QStringLiteral("obj9.temp")), objectBefore);
    }

    // Links and FIFOs that another program planted under the names of the
    // object's files are neither written through nor replaced: the pointed-to
    // file keeps its bytes, nothing waits on a FIFO, and a return that could
    // not write the object or its picture tells the host "NO". The user is
    // told of the object not saved, or that the edit did not reach the host.
    void plantedFilesAreNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<QString>("toldAtReturn");
        const QString notReturned = QStringLiteral("The edit did not reach the host, which keeps the equation as it "
                                                   "was: ");
        const QList<std::tuple<const char*, QString, QString>> files = {
            { "object", QStringLiteral("obj7.temp"), QStringLiteral("Cannot write file") },
            { "picture", QStringLiteral("\\obj7.bmp"), notReturned + QStringLiteral("its picture could not be written") },
            { "status file", QStringLiteral("jteolestatus.txt"), notReturned + QStringLiteral("the status file") },
        };
        for (const auto& [label, name, told] : files) {
            QTest::addRow("%s, link", label) << name << false << told;
            QTest::addRow("%s, FIFO", label) << name << true << told;
        }
    }
    void plantedFilesAreNotWrittenThrough()
    {
        QFETCH(QString, name);
        QFETCH(bool, fifo);
        QFETCH(QString, toldAtReturn);
        const QString planted = exchange + name;
        QTemporaryDir elsewhere(outsideTheExchange());
        const QString pointedTo = elsewhere.filePath(QStringLiteral("user's own"));
        QVERIFY(writeFile(pointedTo, "the user's own"));
        QVERIFY(fifo ? JTTest::makeFifo(planted) : QFile::link(pointedTo, planted));
        const bool objectRefused = name.endsWith(QLatin1String(".temp"));
        {
            JTTest::HangGuard guard("an object file planted as a FIFO");
            // The new object cannot be saved at the start, nor at the return.
            const auto boxAtStart = objectRefused ? answerNextBox(QMessageBox::Ok) : nullptr;
            Window window(objectArguments(QStringLiteral("OLENEW"), QStringLiteral("obj7")));
            if (objectRefused)
                QVERIFY(boxAtStart->startsWith(QLatin1String("Cannot write file")));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
            window.type(QStringLiteral("z"));
            const auto boxAtReturn = answerNextBox(QMessageBox::Ok);
            QVERIFY(!window.close());
            QVERIFY2(boxAtReturn->startsWith(toldAtReturn), qPrintable(*boxAtReturn));
        }
        QCOMPARE(contentsOf(pointedTo), QByteArray("the user's own"));
        QCOMPARE(QFileInfo(planted).isSymLink(), !fifo);
        QCOMPARE(JTTest::isFifo(planted), fifo);
        if (!name.endsWith(QLatin1String(".txt")))
            QCOMPARE(contentsOf(JTHostFiles::statusPath()), QByteArray("NO"));
    }

    // An object is not read through a link either: the editor starts with
    // an empty equation, after telling the user.
    void objectIsNotReadThroughALink()
    {
        QTemporaryDir elsewhere(outsideTheExchange());
        const QString pointedTo = elsewhere.filePath(QStringLiteral("object.jte"));
        QVERIFY(writeDocument(pointedTo, { QStringLiteral("x_1") }));
        QVERIFY(QFile::link(pointedTo, exchange + QStringLiteral("obj8.temp")));
        const auto box = answerNextBox(QMessageBox::Ok);
        Window window(objectArguments(QStringLiteral("OLEEDIT"), QStringLiteral("obj8")));
        QVERIFY(box->contains(QLatin1String("it is a link")));
        QCOMPARE(window.document()->graphics.size(), 1);
        QVERIFY(!window.equation(0)->html.contains(QStringLiteral("x_1")));
    }

    // In this process: the update loads the object and leaves the window
    // hidden, its work done.
    void updateShowsNoWindow()
    {
        QVERIFY(makeObjectHoldingAnEquation(QStringLiteral("obj5")));
        Window window(objectArguments(QStringLiteral("OLEUPDATE"), QStringLiteral("obj5")));
        QVERIFY(window.finishedAtStart);
        QVERIFY(!window.isVisible());
        QVERIFY(QFileInfo::exists(exchange + QStringLiteral("\\obj5.bmp")));
    }

    // A name that could lead out of the temporary folder is refused: the
    // program says so, starts as a plain editor and writes no object files.
    void programRefusesHostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("absolute path") << "/abs";
    }
    void programRefusesHostileNames()
    {
        QFETCH(QString, name);
        const auto box = answerNextBox(QMessageBox::Ok);
        {
            Window window(objectArguments(QStringLiteral("OLENEW"), name));
            QCOMPARE(window.session.oleMode, JTCommandLine::NoObject);
        }
        QVERIFY2(box->contains(QStringLiteral("is not a plain file name")), qPrintable(*box));
        const QStringList left = QDir(exchange).entryList(QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        QVERIFY(!QFileInfo::exists(exchange + QStringLiteral("../x.temp")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/abs.temp")));
    }

private:
    // The program started offscreen with this test's settings and temporary
    // folder.
    // With a `profile` folder the program's settings, home and run-time
    // folder are its folders "config", "home" and "runtime".
    void startProgram(QProcess& process, const QStringList& arguments, const QString& profile = QString())
    {
        QProcessEnvironment env = offscreenEnvironment();
        env.insert(QStringLiteral("TMPDIR"), exchange);
        if (!profile.isEmpty()) {
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), profile + QStringLiteral("/config"));
            env.insert(QStringLiteral("HOME"), profile + QStringLiteral("/home"));
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), profile + QStringLiteral("/runtime"));
        }
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(JT_EXECUTABLE), arguments);
        QVERIFY2(process.waitForStarted(JTTest::HangMilliseconds), qPrintable(process.errorString()));
    }

    std::unique_ptr<ExchangeFolder> exchangeFolder;
    QString exchange;
};

JT_TEST_MAIN(TestEmbeddedObject)
#include "tst_embeddedobject.moc"
