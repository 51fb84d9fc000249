/*
 * Tests the file exchange between the editor and a host document, carried out through files in the
 * temporary folder. The tests cover how exchange paths are built, the two-character status file,
 * instruction files that name a host document, companion .jte documents, the merging of numbered
 * convert files, the refusal of unsafe instruction files, and the handshake with the extraction
 * script. init gives each test a fresh folder that holds a placeholder host document. LinkedWindow
 * points TMPDIR at that folder, so every path JTHostFiles builds lands there. A test writes the
 * instruction file first and then calls checkForFileInstructions, which acts on the file and
 * removes it.
 */
#include "jttest.h"
#include "documenthelpers.h"
#include "plantedfiles.h"
#include "startedwindow.h"

#include "shell/jtequationcollection.h"
#include "shell/jthostfiles.h"
#include "shell/jtofficelink.h"
#include "shell/jtscriptrunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// QVERIFY in a void helper returns only from the helper, so a failed open records the failure
// while the calling test goes on. The file is flushed and closed when it goes out of scope.
void writeText(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(contents);
}

// The window started without arguments, the temporary folder pointed at a
// folder of the test's own.
class LinkedWindow : public StartedWindow
{
public:
    // previousTemp is initialised before the body overwrites TMPDIR. TMPDIR is set before
    // create(), so the window uses the test's folder from the start. The trailing slash is needed
    // because exchange paths are made by appending a name straight onto TMPDIR.
    explicit LinkedWindow(const QString& tempFolder, QStringList arguments = { QStringLiteral("jtequation5") })
        : StartedWindow(std::move(arguments))
        , previousTemp(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(tempFolder) + '/');
        create();
    }
    // Restores the saved TMPDIR so later tests and JTHostFiles calls use the previous folder
    // again.
    ~LinkedWindow() override { qputenv("TMPDIR", previousTemp); }

    // Counts the equations that the window's document currently holds.
    int equationCount() const { return equationDocument()->graphics.size(); }

private:
    QByteArray previousTemp;
};

} // namespace

class TestHostLink : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Cleared settings keep stored preferences from one test from carrying into the next.
        QSettings().clear();
        // Replacing the pointer deletes the previous test's folder along with everything planted
        // in it.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        // Convert file names are built by appending to the host's full name. For example,
        // "/d/a0000.docx" with 12 gives "/d/a0000.docxjte0012.temp", with the number padded to
        // four digits.
        host = folder->filePath(QStringLiteral("report0000.docx"));
        writeText(host, "host document");
    }

    void fileNamesAreBuiltFromTheirParts()
    {
        const QByteArray previous = qgetenv("TMPDIR");
        // Set directly here, with no window, so that the built paths can be compared as plain
        // strings.
        qputenv("TMPDIR", "/exchange/");
        QCOMPARE(JTHostFiles::objectPath(QStringLiteral("obj1")), QStringLiteral("/exchange/obj1.temp"));
        QCOMPARE(JTHostFiles::picturePath(QStringLiteral("obj1")), QStringLiteral("/exchange/\\obj1.bmp"));
        QCOMPARE(JTHostFiles::statusPath(), QStringLiteral("/exchange/jteolestatus.txt"));
        QCOMPARE(JTHostFiles::instructionPath(), QStringLiteral("/exchange/jte2011.dat"));
        qputenv("TMPDIR", previous);
        // A companion path is the host path plus ".jte", unless the path already ends in ".jte".
        QCOMPARE(JTHostFiles::companionPath(QStringLiteral("/d/a.docx")), QStringLiteral("/d/a.docx.jte"));
        QCOMPARE(JTHostFiles::companionPath(QStringLiteral("/d/a.jte")), QStringLiteral("/d/a.jte"));
        QCOMPARE(JTHostFiles::convertFilePath(QStringLiteral("/d/a0000.docx"), 12),
                 QStringLiteral("/d/a0000.docxjte0012.temp"));
    }

    void statusFileHoldsTwoCharacters()
    {
        LinkedWindow window(folder->path());
        JTHostFiles::writeOLEStatus(true);
        // writeOLEStatus writes "UP" for true and "NO" for false, with no line ending.
        QCOMPARE(fileBytes(JTHostFiles::statusPath()), QByteArray("UP"));
        JTHostFiles::writeOLEStatus(false);
        QCOMPARE(fileBytes(JTHostFiles::statusPath()), QByteArray("NO"));
    }

    void instructionCreatesTheCompanion()
    {
        LinkedWindow window(folder->path());
        // Only the first line is taken as the host path; the second line is ignored.
        writeText(JTHostFiles::instructionPath(), QFile::encodeName(host) + "\nsecond line\n");
        QVERIFY(window.checkForFileInstructions());
        // The instruction file is removed once read. The companion, created with one empty
        // equation, becomes the current file and remembers the host as its related path.
        QVERIFY(!QFileInfo::exists(JTHostFiles::instructionPath()));
        const QString companion = host + QStringLiteral(".jte");
        QCOMPARE(window.fileCommands.currentFile(), companion);
        QCOMPARE(window.session.relatedPath, host);
        QCOMPARE(equationTexts(companion), QStringList{ QString() });
        QCOMPARE(window.equationCount(), 1);
    }

    // Convert files are merged in order up to the first missing number, and
    // removed once the companion holding their equations is saved.
    void convertFilesAreMerged_data()
    {
        // With convert files 0 and 1, both are merged and removed. With 0 and 2, merging stops at
        // the missing 1, so only a0 is merged and file 2 stays.
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QStringList>("equations");
        QTest::addColumn<QList<int>>("left");
        QTest::newRow("0000 and 0001") << QList<int>{ 0, 1 } << QStringList{ "a0", "a1" } << QList<int>{};
        QTest::newRow("0000 and 0002") << QList<int>{ 0, 2 } << QStringList{ "a0" } << QList<int>{ 2 };
    }
    void convertFilesAreMerged()
    {
        QFETCH(QList<int>, present);
        QFETCH(QStringList, equations);
        QFETCH(QList<int>, left);
        for (int number : present)
            QVERIFY(writeDocument(JTHostFiles::convertFilePath(host, number), { QStringLiteral("a%1").arg(number) }));

        LinkedWindow window(folder->path());
        writeText(JTHostFiles::instructionPath(), QFile::encodeName(host) + '\n');
        QVERIFY(window.checkForFileInstructions());
        QCOMPARE(equationTexts(host + QStringLiteral(".jte")), equations);
        QCOMPARE(window.equationCount(), equations.size());
        // Each planted convert file still exists afterwards exactly when the row lists it as left.
        for (int number : present)
            QCOMPARE(QFileInfo::exists(JTHostFiles::convertFilePath(host, number)), left.contains(number));
    }

    // An existing companion is opened and the convert files are added to it.
    void existingCompanionGetsTheConvertFiles()
    {
        const QString companion = host + QStringLiteral(".jte");
        // The companion's existing equations come first, and the convert file's equations are
        // appended after them.
        QVERIFY(writeDocument(companion, { "kept" }));
        QVERIFY(writeDocument(JTHostFiles::convertFilePath(host, 0), { "new" }));
        LinkedWindow window(folder->path());
        QVERIFY(window.openRelatedFile(host));
        QCOMPARE(equationTexts(companion), (QStringList{ "kept", "new" }));
        QVERIFY(!QFileInfo::exists(JTHostFiles::convertFilePath(host, 0)));
    }

    void documentOfTheEditorIsOpenedItself()
    {
        const QString document = folder->filePath(QStringLiteral("notes.jte"));
        QVERIFY(writeDocument(document, { "x+1" }));
        LinkedWindow window(folder->path());
        // A path that is already a .jte document is opened as it is, and no companion is made for
        // it.
        QVERIFY(window.openRelatedFile(document));
        QCOMPARE(window.fileCommands.currentFile(), document);
        QVERIFY(!QFileInfo::exists(document + QStringLiteral(".jte")));
    }

    void missingHostIsReported()
    {
        LinkedWindow window(folder->path());
        const QString missing = folder->filePath(QStringLiteral("gone.docx"));
        // The instruction file has no trailing newline and is still read as a path. The message
        // names the companion that could not be found, not the host.
        writeText(JTHostFiles::instructionPath(), QFile::encodeName(missing));
        const auto box = answerNextBox(QMessageBox::Ok);
        QVERIFY(!window.checkForFileInstructions());
        QCOMPARE(*box, QStringLiteral("Unable to connect to %1.  The file was not found.").arg(missing + ".jte"));
        // The window keeps its one starting equation when the connection fails.
        QCOMPARE(window.equationCount(), 1);
    }

    // A failed save of the companion keeps the convert files for the next
    // attempt.
    void failedCompanionSaveKeepsConvertFiles()
    {
        QVERIFY(writeDocument(JTHostFiles::convertFilePath(host, 0), { "a0" }));
        // The companion is a symbolic link into a folder that does not exist, so saving it fails.
        // The convert file must then remain for a later attempt.
        QVERIFY(QFile::link(QStringLiteral("/nonexistent/folder/x.jte"), host + QStringLiteral(".jte")));
        LinkedWindow window(folder->path());
        const auto box = answerNextBox(QMessageBox::Ok);
        QVERIFY(!window.openRelatedFile(host));
        QVERIFY(box->startsWith(QLatin1String("Cannot write file")));
        QVERIFY(QFileInfo::exists(JTHostFiles::convertFilePath(host, 0)));
    }

    // Refused instruction files are removed (a link itself, not what it
    // points to) and not acted on; a FIFO is not waited on.
    void instructionFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link") << "link";
        QTest::newRow("FIFO") << "FIFO";
        QTest::newRow("relative path") << "relative";
        QTest::newRow("another user's") << "foreign";
        QTest::newRow("in an object mode") << "object";
    }
    void instructionFileIsRefused()
    {
        QFETCH(QString, kind);
        // Handing the file to another uid with chown requires root, so this row is skipped for
        // other users.
        if (kind == QLatin1String("foreign") && ::getuid() != 0)
            QSKIP("Giving a file to another user needs root.");
        QStringList arguments{ QStringLiteral("jtequation5") };
        if (kind == QLatin1String("object"))
            arguments << QStringLiteral("OLENEW") << QStringLiteral("obj1");
        LinkedWindow window(folder->path(), arguments);
        const QString current = window.fileCommands.currentFile();
        const QString instruction = JTHostFiles::instructionPath();
        const QString pointedTo = folder->filePath(QStringLiteral("elsewhere.txt"));
        if (kind == QLatin1String("link")) {
            writeText(pointedTo, QFile::encodeName(host));
            QVERIFY(QFile::link(pointedTo, instruction));
        } else if (kind == QLatin1String("FIFO")) {
            QVERIFY(JTTest::makeFifo(instruction));
        } else {
            writeText(instruction, kind == QLatin1String("relative") ? QByteArray("report0000.docx") : QFile::encodeName(host));
        }
        if (kind == QLatin1String("foreign"))
            QCOMPARE(::chown(QFile::encodeName(instruction).constData(), 65534, 65534), 0);

        {
            // Opening a FIFO for reading blocks until a writer appears, so the guard names that
            // case in case the check blocks.
            JTTest::HangGuard guard("an instruction file planted as a FIFO");
            QVERIFY(!window.checkForFileInstructions());
        }
        // exists() follows links, so the isSymLink check is needed to catch a link left behind,
        // including one pointing nowhere.
        QVERIFY(!QFileInfo(instruction).exists() && !QFileInfo(instruction).isSymLink());
        QVERIFY(!QFileInfo::exists(host + QStringLiteral(".jte")));
        QCOMPARE(window.fileCommands.currentFile(), current);
        // Only the link is removed; the file it points to stays.
        if (kind == QLatin1String("link"))
            QVERIFY(QFileInfo::exists(pointedTo));
    }

    // The extraction hands its script over and, once the script reports
    // that it is done, removes the exchange files and connects to Word.
    void extractionFromWordConnectsToWord()
    {
        LinkedWindow window(folder->path());
        const QString finished = folder->filePath(QStringLiteral("jteExtractFinished.ini"));
        // The finished marker is planted in advance, so the script counts as done as soon as it
        // has been handed over.
        writeText(finished, "Finished");
        writeText(folder->filePath(QStringLiteral("jteExtract.ini")), QFile::encodeName(host));
        JTScriptRunner::instance().clearRecorded();
        window.hostLink.extractFromWordOLE();
        // Exactly one script, the extraction script, must have been handed to the runner.
        QCOMPARE(JTScriptRunner::instance().recorded(), QStringList{ extractFromWordScript() });
        QVERIFY(!QFileInfo::exists(finished));
        QVERIFY(!QFileInfo::exists(folder->filePath(QStringLiteral("jteExtract.ini"))));
        QCOMPARE(int(window.session.target), int(CONNECT_WORD));
    }

private:
    // Replaced in init for each test. Held by pointer so that each new folder deletes the old one.
    std::unique_ptr<QTemporaryDir> folder;
    // Path of the placeholder host document that init writes in the folder.
    QString host;
};

JT_TEST_MAIN(TestHostLink)
#include "tst_hostlink.moc"
