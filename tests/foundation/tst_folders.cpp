/*
 * Tests the folder helpers: the temp directory read from TMPDIR and TEMP with a private per-user
 * fallback, private and held folders made with mode 0700, the clearing of leftover held folders,
 * the user and settings paths built from USERPROFILE and HOME, recursive folder copying, revealing
 * a file's folder through the desktop services, and starting a program without a shell. init saves
 * TMPDIR and TEMP before each test and cleanup puts them back after it, so tests that change those
 * variables leave the environment as they found it. Files and folders are made under QTemporaryDir
 * objects, which remove them when they go out of scope.
 */
#include "jttest.h"
#include "plantedfiles.h"

#include "foundation/jtfolders.h"
#include "foundation/jtheldfolders.h"
#include "foundation/jtprocess.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// Records the URLs that the desktop services are asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Every URL passed to open, in the order of arrival; revealsContainingFolder expects exactly
    // one per call.
    QList<QUrl> urls;

public slots:
    // QDesktopServices invokes this slot by the name "open" given to setUrlHandler, so it must
    // stay a slot with that name and signature.
    void open(const QUrl& url) { urls << url; }
};

class TestFolders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tempFromEnvironment_data();
    void tempFromEnvironment();
    void tempFallsBackToPrivateFolder();
    void privateFolderRefusesForeignEntries();
    void heldFolderIsMadeInTheFirstParentThatTakesOne();
    void onlyLeftoversOfTheUserAreCleared();
    void aStopEndsTheClearingInsideAFolder();
    void userFolders();
    void copiesTree();
    void copyOfMissingFolder();
    void copyIntoItselfEnds();
    void revealsContainingFolder_data();
    void revealsContainingFolder();
    void startsProgramWithoutShell();

private:
    // A null array means the variable was unset, so restoreVariable unsets it instead of setting
    // it to an empty value.
    QByteArray savedTmpdir_;
    QByteArray savedTemp_;
};

namespace {

// A null array unsets the variable, but a non-null empty array such as QByteArray("") sets it to
// empty; the "TMPDIR empty" data row depends on that difference.
void restoreVariable(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// lstat reports a link's own mode, not its target's, and the mask keeps only the permission bits
// so the result compares directly with 0700; a missing path gives -1.
int modeOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return info.st_mode & 0777;
}

// Creates or truncates the file; QVERIFY records a failed open against the running test.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing or unreadable file gives an empty array, so a content comparison fails instead of
// stopping the test.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The IsSet checks make sure an unset variable is stored as a null array, which cleanup then
// restores as unset rather than as empty.
void TestFolders::init()
{
    savedTmpdir_ = qgetenv("TMPDIR");
    savedTemp_ = qgetenv("TEMP");
    if (!qEnvironmentVariableIsSet("TMPDIR"))
        savedTmpdir_ = QByteArray();
    if (!qEnvironmentVariableIsSet("TEMP"))
        savedTemp_ = QByteArray();
}

// Runs after every test function, including failed ones, so the next test starts from the saved
// TMPDIR and TEMP.
void TestFolders::cleanup()
{
    restoreVariable("TMPDIR", savedTmpdir_);
    restoreVariable("TEMP", savedTemp_);
}

// The rows show that TMPDIR wins over TEMP, that a missing trailing slash is added ("/x/y" gives
// "/x/y/") and a present one is kept, and that an empty TMPDIR counts as unset.
void TestFolders::tempFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("tmpdir");
    QTest::addColumn<QByteArray>("temp");
    QTest::addColumn<QString>("expected");
    QTest::newRow("TMPDIR with slash") << QByteArray("/x/y/") << QByteArray("/t") << "/x/y/";
    QTest::newRow("TMPDIR without slash") << QByteArray("/x/y") << QByteArray() << "/x/y/";
    QTest::newRow("TEMP when TMPDIR unset") << QByteArray() << QByteArray("/t") << "/t/";
    QTest::newRow("TEMP when TMPDIR empty") << QByteArray("") << QByteArray("/t") << "/t/";
}

void TestFolders::tempFromEnvironment()
{
    QFETCH(QByteArray, tmpdir);
    QFETCH(QByteArray, temp);
    QFETCH(QString, expected);
    restoreVariable("TMPDIR", tmpdir);
    restoreVariable("TEMP", temp);
    QCOMPARE(tempDirectory(), expected);
}

void TestFolders::tempFallsBackToPrivateFolder()
{
    qunsetenv("TMPDIR");
    qunsetenv("TEMP");
    const QString folder = tempDirectory();
    QVERIFY(folder.endsWith(QLatin1Char('/')));
    QVERIFY(folder.startsWith(QDir::tempPath() + QLatin1Char('/')));
    QVERIFY(QDir::isAbsolutePath(folder));
    QVERIFY(folder != QDir::currentPath() + QLatin1Char('/'));
    // The trailing slash is chopped so that lstat checks the folder entry itself.
    QCOMPARE(modeOf(folder.chopped(1)), 0700);
    // A second call returns the same folder, so the fallback is stable across calls.
    QCOMPARE(tempDirectory(), folder);
}

void TestFolders::privateFolderRefusesForeignEntries()
{
    QTemporaryDir parent;
    // The expected name joins the parent, "/jtequation5-" and the effective user id; for uid 1000
    // it ends in "/jtequation5-1000".
    const QString own = parent.path() + QStringLiteral("/jtequation5-") + QString::number(::geteuid());

    // Made private, and tightened when it is the user's own but open.
    QCOMPARE(privateTempFolderIn(parent.path()), own + QLatin1Char('/'));
    QVERIFY(::chmod(QFile::encodeName(own).constData(), 0777) == 0);
    // The parent is given with a trailing slash this time, showing that both forms give the same
    // result and that the 0777 mode is tightened back to 0700.
    QCOMPARE(privateTempFolderIn(parent.path() + QLatin1Char('/')), own + QLatin1Char('/'));
    QCOMPARE(modeOf(own), 0700);

    // A link in its place is not followed: a fresh private folder is made.
    QVERIFY(QDir(own).removeRecursively());
    QTemporaryDir elsewhere;
    QVERIFY(QFile::link(elsewhere.path(), own));
    // With a symlink at the user's name, a new folder is made whose name is that name plus "-" and
    // a suffix.
    const QString fresh = privateTempFolderIn(parent.path());
    QVERIFY(fresh.startsWith(own + QLatin1Char('-')));
    QVERIFY(fresh.endsWith(QLatin1Char('/')));
    QCOMPARE(modeOf(fresh.chopped(1)), 0700);

    // Where no folder can be made at all, the answer is a folder that does
    // not exist, never the name someone else holds.
    QFile blocker(parent.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A regular file is passed as the parent, so no folder can be made under it.
    const QString unusable = privateTempFolderIn(blocker.fileName());
    QVERIFY(unusable.endsWith(QLatin1Char('/')));
    QVERIFY(unusable != blocker.fileName() + QStringLiteral("/jtequation5-") + QString::number(::geteuid()) + QLatin1Char('/'));
    QVERIFY(!QFileInfo::exists(unusable));
}

void TestFolders::heldFolderIsMadeInTheFirstParentThatTakesOne()
{
    const JTTest::HangGuard guard("a FIFO among the parents");
    QTemporaryDir parents;
    const QString file = parents.filePath(QStringLiteral("file"));
    const QString fifo = parents.filePath(QStringLiteral("fifo"));
    const QString good = parents.filePath(QStringLiteral("good"));
    writeFile(file, "x");
    QVERIFY(JTTest::makeFifo(fifo) && QDir().mkpath(good));
    const QString prefix = QStringLiteral("jtequation5-test-");
    // Four parents that cannot take a folder: an empty path, a missing path, a regular file and a
    // FIFO.
    const QStringList unusable{ QString(), parents.filePath(QStringLiteral("missing")), file, fifo };

    QString problem;
    // Parents are tried in list order; good comes before parents.path(), which would also work, so
    // the folder must be made in good.
    const QString folder = JTHeldFolders::make(unusable + QStringList{ good, parents.path() }, prefix, &problem);
    QVERIFY2(folder.startsWith(good + QLatin1Char('/') + prefix), qPrintable(folder));
    // The length is good, a slash, the 17-character prefix, a six-character suffix and a final
    // slash, that is good.size() + 25.
    QCOMPARE(folder.size(), good.size() + 1 + prefix.size() + 6 + 1);
    QVERIFY(folder.endsWith(QLatin1Char('/')));
    QCOMPARE(modeOf(folder.chopped(1)), 0700);
    // The problem argument can be left out, and a second folder in the same parent gets a
    // different name.
    const QString another = JTHeldFolders::make({ good }, prefix);
    QVERIFY(!another.isEmpty() && another != folder);

    // When every parent fails, the result is empty and problem holds the local text of
    // strerror(ENOTDIR).
    QCOMPARE(JTHeldFolders::make(unusable, prefix, &problem), QString());
    QCOMPARE(problem, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
}

// The folders that killed processes left behind are removed with what they
// hold, links and all, and nothing a link leads to; a folder a process
// holds, a link at such a name, another user's folder and other names stay.
void TestFolders::onlyLeftoversOfTheUserAreCleared()
{
    const JTTest::HangGuard guard("a FIFO among the parents");
    QTemporaryDir parent;
    QTemporaryDir outside;
    const QString prefix = QStringLiteral("jtequation5-test-");
    writeFile(outside.filePath(QStringLiteral("kept.ini")), "kept");
    QVERIFY(QDir(outside.path()).mkpath(QStringLiteral("folder/inner")));
    writeFile(outside.filePath(QStringLiteral("folder/inner/kept.ini")), "kept");

    // A folder held by this process; its name has the same form as a leftover's, but it must not
    // be cleared.
    const QString held = JTHeldFolders::make({ parent.path() }, prefix);
    QVERIFY(!held.isEmpty() && QFile::link(outside.filePath(QStringLiteral("kept.ini")), held + "kept.ini"));
    // A leftover name is the prefix plus six letters and digits; it holds a nested file and links
    // to a file and a folder outside, and the link targets must survive the clearing.
    const QString left = parent.filePath(prefix + QStringLiteral("aB3dE9"));
    QVERIFY(QDir().mkpath(left + QStringLiteral("/Tarvik/deeper")));
    writeFile(left + QStringLiteral("/Tarvik/deeper/own.ini"), "own");
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("kept.ini")), left + QStringLiteral("/Tarvik/file.ini")));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("folder")), left + QStringLiteral("/Tarvik/folder")));
    const QString linkAtName = parent.filePath(prefix + QStringLiteral("link12"));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("folder")), linkAtName));
    // Each of these names fails the leftover form: too short, too long, a dash among the six
    // characters, or a different prefix.
    QStringList kept{ prefix + QStringLiteral("short"), prefix + QStringLiteral("toolong7"),
                      prefix + QStringLiteral("ab-123"), QStringLiteral("jtequation5-other-aB3dE9") };
    for (const QString& name : qAsConst(kept))
        QVERIFY(QDir(parent.path()).mkdir(name));
    // Only the superuser can give a folder to another user.
    const QString foreign = prefix + QStringLiteral("frgn12");
    QVERIFY(QDir(parent.path()).mkdir(foreign));
    // The folder is counted among those that must stay only when chown succeeds in giving it to
    // another user.
    if (::chown(QFile::encodeName(parent.filePath(foreign)).constData(), 65534, 65534) == 0)
        kept << foreign;
    const QString fifo = parent.filePath(QStringLiteral("fifo"));
    QVERIFY(JTTest::makeFifo(fifo));

    // The missing path and the FIFO are skipped, and the result counts the folders removed: here
    // only left.
    QCOMPARE(JTHeldFolders::clearLeftovers({ parent.filePath(QStringLiteral("missing")), fifo, parent.path() }, prefix),
             1);
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(QFileInfo(held).isDir());
    QVERIFY(QFileInfo(linkAtName).isSymLink());
    for (const QString& name : qAsConst(kept))
        QVERIFY2(QFileInfo(parent.filePath(name)).isDir(), qPrintable(name));
    // Both files outside are unchanged, so links inside the leftover were removed without being
    // followed.
    QCOMPARE(readFile(outside.filePath(QStringLiteral("kept.ini"))), QByteArray("kept"));
    QCOMPARE(readFile(outside.filePath(QStringLiteral("folder/inner/kept.ini"))), QByteArray("kept"));
}

// A stop that comes while a leftover of many files is emptied ends the
// clearing there: the folder stays, partly emptied, and the next clearing
// removes the rest.
void TestFolders::aStopEndsTheClearingInsideAFolder()
{
    QTemporaryDir parent;
    const QString prefix = QStringLiteral("jtequation5-test-");
    const QString left = parent.filePath(prefix + QStringLiteral("aB3dE9"));
    // A hundred files make the emptying long enough for the stop to arrive partway through it.
    constexpr int Files = 100;
    QVERIFY(QDir().mkpath(left + QStringLiteral("/inner")));
    for (int i = 0; i < Files; ++i)
        writeFile(left + QStringLiteral("/inner/%1.ini").arg(i), "x");
    const auto filesLeft = [&left] {
        return QDir(left + QStringLiteral("/inner")).entryList(QDir::Files | QDir::Hidden).size();
    };

    // The stop answers true once the clearing has looked at it ten times.
    int looks = 0;
    // The stop returns true on its eleventh call; the leftover is not removed completely, so the
    // count is 0.
    QCOMPARE(JTHeldFolders::clearLeftovers({ parent.path() }, prefix, [&looks] { return ++looks > 10; }), 0);
    QVERIFY(QFileInfo(left).isDir());
    // Some files are gone and some remain, so the stop is checked while a folder is being emptied,
    // not only between folders.
    QVERIFY2(filesLeft() > 0 && filesLeft() < Files, qPrintable(QString::number(filesLeft())));

    // Without a stop, the next clearing removes the rest and counts the folder.
    QCOMPARE(JTHeldFolders::clearLeftovers({ parent.path() }, prefix), 1);
    QVERIFY(!QFileInfo::exists(left));
}

void TestFolders::userFolders()
{
    const QByteArray savedProfile = qgetenv("USERPROFILE");
    const QByteArray savedHome = qgetenv("HOME");
    qunsetenv("USERPROFILE");
    qputenv("HOME", "/Users/a");
    // With USERPROFILE unset, the user folder is HOME plus "Documents/"; USERPROFILE, once set,
    // takes precedence over HOME.
    QCOMPARE(userDirectory(), QStringLiteral("/Users/a/Documents/"));
    QCOMPARE(transientSettings(),
             QStringLiteral("/Users/a/Documents/AppData\\Roaming\\Tarvik\\JT Equation Transient.ini"));
    qputenv("USERPROFILE", "/p");
    QCOMPARE(userDirectory(), QStringLiteral("/p/Documents/"));
    // An empty saved value is restored as unset.
    restoreVariable("USERPROFILE", savedProfile.isEmpty() ? QByteArray() : savedProfile);
    qputenv("HOME", savedHome);
}

void TestFolders::copiesTree()
{
    QTemporaryDir root;
    const QString from = root.filePath(QStringLiteral("from"));
    const QString to = root.filePath(QStringLiteral("to"));
    QVERIFY(QDir().mkpath(from + QStringLiteral("/sub")));
    writeFile(from + QStringLiteral("/a.txt"), "a");
    writeFile(from + QStringLiteral("/b.txt"), "b");
    writeFile(from + QStringLiteral("/sub/c.txt"), "c");
    // A link from inside the tree back to its root; the copy still ends with the three real files.
    QVERIFY(QFile::link(from, from + QStringLiteral("/sub/loop")));

    QCOMPARE(copyFolder(from, to), 3);
    QCOMPARE(readFile(to + QStringLiteral("/a.txt")), QByteArray("a"));
    QCOMPARE(readFile(to + QStringLiteral("/b.txt")), QByteArray("b"));
    QCOMPARE(readFile(to + QStringLiteral("/sub/c.txt")), QByteArray("c"));

    // Copied again: the count is the same and existing copies are kept.
    writeFile(to + QStringLiteral("/a.txt"), "changed");
    // Files that already exist in the destination are kept and still counted, so the result is 3
    // again and a.txt keeps "changed".
    QCOMPARE(copyFolder(from, to), 3);
    QCOMPARE(readFile(to + QStringLiteral("/a.txt")), QByteArray("changed"));
}

void TestFolders::copyOfMissingFolder()
{
    QTemporaryDir root;
    // A missing source copies nothing and does not create the destination.
    QCOMPARE(copyFolder(root.filePath(QStringLiteral("missing")), root.filePath(QStringLiteral("to"))), 0);
    QVERIFY(!QDir(root.filePath(QStringLiteral("to"))).exists());
}

void TestFolders::copyIntoItselfEnds()
{
    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("a.txt")), "a");
    // The destination lies inside the source, yet the copy ends after the one file instead of
    // copying itself again.
    QCOMPARE(copyFolder(root.path(), root.filePath(QStringLiteral("copy"))), 1);
    QCOMPARE(readFile(root.filePath(QStringLiteral("copy/a.txt"))), QByteArray("a"));
}

// The rows add a double quote and shell-like characters; the folder path must reach the URL
// handler unchanged.
void TestFolders::revealsContainingFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/home/u/doc.jte" << "/home/u";
    QTest::newRow("double quote") << "/home/u/say \"hi\"/doc.jte" << "/home/u/say \"hi\"";
    QTest::newRow("script characters") << "/tmp/a';$(x)#?/b" << "/tmp/a';$(x)#?";
}

void TestFolders::revealsContainingFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    openContainingFolder(nullptr, path);
    // The handler is removed right after the call, so the recorder sees only this call.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(recorder.urls.size(), 1);
    QVERIFY(recorder.urls.first().isLocalFile());
    QCOMPARE(recorder.urls.first().toLocalFile(), folder);
}

void TestFolders::startsProgramWithoutShell()
{
    QTemporaryDir root;
    // If a shell parsed this name, it would run touch on "a" and "b" and then touch "injected";
    // only the whole name may appear.
    const QString target = root.filePath(QStringLiteral("a b; touch injected"));
    QVERIFY(JTShellExecute(QStringLiteral("touch"), target));
    JT_TRY_VERIFY(QFile::exists(target));
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("a"))));
    QVERIFY(!QFile::exists(QStringLiteral("injected")));
    // Starting a program that does not exist returns false.
    QVERIFY(!JTShellExecute(root.filePath(QStringLiteral("no such program")), QString()));
}

JT_TEST_MAIN(TestFolders)
#include "tst_folders.moc"
