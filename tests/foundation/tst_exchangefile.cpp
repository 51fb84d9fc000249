/*
 * Runs JTExchangeFile against things planted under the exchange file's name in a fresh temporary
 * folder: symbolic links, dangling links, FIFOs, folders and files owned by someone else. init
 * gives each test its own QTemporaryDir. There, path names the exchange file and elsewhere is a
 * user file that planted links point at, so any write through a link would show up in elsewhere or
 * beside it. A refused write must leave the planted entry and the folder listing unchanged and
 * fill in a problem text. A read must succeed only on a regular file of the user's, or on a
 * followed link to one. The calls under test run inside a JTTest::HangGuard labelled with what
 * they do.
 */
#include "jttest.h"
#include "plantedfiles.h"

#include "foundation/jtexchangefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// The files shared with host programs are written and read without
// following a link or waiting on a FIFO that another program planted under
// their names, in a private folder of the test's own.
class TestExchangeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void replaceRefusesWhatIsNoRegularFile_data();
    void replaceRefusesWhatIsNoRegularFile();
    void replaceMakesOrReplacesAFile();
    void replacePictureWritesTheFormat();
    void readingRefusesWhatIsNoRegularFile_data();
    void readingRefusesWhatIsNoRegularFile();
    void onlyTheTempFolderItselfIsShared();

private:
    // Recreated by init for each test, so every test starts in a folder holding only the user's
    // file.
    std::unique_ptr<QTemporaryDir> folder;
    QString path;
    QString elsewhere;
};

namespace {

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // Succeeds only when the whole text is written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "missing", so a comparison with the expected contents
    // fails visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// Plants `kind` under `path`; `elsewhere` is a file of the user's that a
// link may point to.
bool plant(const QString& kind, const QString& path, const QString& elsewhere)
{
    if (kind == QLatin1String("link"))
        return QFile::link(elsewhere, path);
    if (kind == QLatin1String("dangling link"))
        return QFile::link(elsewhere + QStringLiteral(".new"), path);
    if (kind == QLatin1String("FIFO"))
        return JTTest::makeFifo(path);
    if (kind == QLatin1String("link to a FIFO"))
        return JTTest::makeFifo(elsewhere + QStringLiteral(".fifo"))
            && QFile::link(elsewhere + QStringLiteral(".fifo"), path);
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    // An unknown kind returns false, so the QVERIFY around the call fails.
    return false;
}

} // namespace

void TestExchangeFile::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    path = folder->filePath(QStringLiteral("obj1.temp"));
    elsewhere = folder->filePath(QStringLiteral("user's own.txt"));
    QVERIFY(writeText(elsewhere, "the user's own"));
}

void TestExchangeFile::replaceRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : { "link", "dangling link", "FIFO", "folder" })
        QTest::newRow(kind) << kind;
}

void TestExchangeFile::replaceRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QVERIFY(plant(kind, path, elsewhere));
    // Taken before the call so the kind of entry at path can be compared afterwards.
    const QFileInfo before(path);

    QString problem;
    {
        JTTest::HangGuard guard("writing over a planted file");
        QVERIFY(!JTExchangeFile::replace(path, "written", &problem));
    }
    QVERIFY(!problem.isEmpty());
    // What was planted stays, what a link points to is untouched, and no
    // file is left beside it.
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(JTTest::isFifo(path), kind == QLatin1String("FIFO"));
    QCOMPARE(contentsOf(elsewhere), QByteArray("the user's own"));
    QVERIFY(!QFileInfo::exists(elsewhere + QStringLiteral(".new")));
    // With System included, FIFOs and links are counted as well. The folder kind leaves only the
    // user's file, and every other kind leaves the user's file plus the planted entry, so a
    // leftover temporary file would raise the count.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(),
             kind == QLatin1String("folder") ? 1 : 2);
}

void TestExchangeFile::replaceMakesOrReplacesAFile()
{
    QVERIFY(JTExchangeFile::replace(path, "first"));
    QCOMPARE(contentsOf(path), QByteArray("first"));
    // Group read is added between the two writes, so the next check shows the replaced file keeps
    // the mode of the file it replaced.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(JTExchangeFile::replace(path, "second"));
    QCOMPARE(contentsOf(path), QByteArray("second"));
    // ReadUser and WriteUser reflect the test's own access, which as owner matches ReadOwner and
    // WriteOwner.
    QCOMPARE(QFile::permissions(path),
             QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                | QFile::ReadGroup));
    // Only the exchange file and the user's file remain, so neither replace leaves a temporary
    // file behind.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files).size(), 2);
}

void TestExchangeFile::replacePictureWritesTheFormat()
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(JTExchangeFile::replacePicture(path, picture, "bmp"));
    // BMP files begin with the bytes BM, so this shows the requested format was written.
    QVERIFY(contentsOf(path).startsWith("BM"));
    QCOMPARE(QImage(path, "bmp").pixel(1, 1), QColor(Qt::red).rgb());
}

void TestExchangeFile::readingRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("followingLinks");
    QTest::addColumn<bool>("read");
    QTest::newRow("regular file") << "regular" << false << true;
    QTest::newRow("link") << "link" << false << false;
    QTest::newRow("link, followed") << "link" << true << true;
    QTest::newRow("FIFO") << "FIFO" << false << false;
    // Following a link must still not open a FIFO at its end.
    QTest::newRow("link to a FIFO, followed") << "link to a FIFO" << true << false;
    QTest::newRow("folder") << "folder" << false << false;
    QTest::newRow("missing") << "missing" << false << false;
    // This row writes a regular file and then gives it to another uid, which only root may do, so
    // the row is skipped for other users.
    QTest::newRow("another user's") << "foreign" << false << false;
}

void TestExchangeFile::readingRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, followingLinks);
    QFETCH(bool, read);
    if (kind == QLatin1String("regular") || kind == QLatin1String("foreign"))
        QVERIFY(writeText(path, "the user's own"));
    else if (kind != QLatin1String("missing"))
        QVERIFY(plant(kind, path, elsewhere));
    if (kind == QLatin1String("foreign")) {
        if (::getuid() != 0)
            QSKIP("Giving a file to another user needs root.");
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }

    QFile file;
    QString problem;
    {
        JTTest::HangGuard guard("reading a planted file");
        const auto links = followingLinks ? JTExchangeFile::Links::Follow : JTExchangeFile::Links::Refuse;
        // With Owner::User the file must belong to the user, so the foreign row is expected to
        // fail, while Links decides whether a link at path may be followed.
        QCOMPARE(JTExchangeFile::openForReading(file, path, links, JTExchangeFile::Owner::User, &problem), read);
    }
    QCOMPARE(file.isOpen(), read);
    // problem is filled exactly when reading fails.
    QCOMPARE(problem.isEmpty(), read);
    if (read)
        QCOMPARE(file.readAll(), QByteArray("the user's own"));
}

void TestExchangeFile::onlyTheTempFolderItselfIsShared()
{
    const QByteArray previous = qgetenv("TMPDIR");
    // TMPDIR is pointed at the test folder, with a trailing slash, so isInTempFolder judges paths
    // against it.
    qputenv("TMPDIR", QFile::encodeName(folder->path()) + '/');
    QVERIFY(JTExchangeFile::isInTempFolder(path));
    // Doubled separators and a backslash before the name still count as directly inside the
    // folder.
    QVERIFY(JTExchangeFile::isInTempFolder(folder->path() + QStringLiteral("//\\obj1.bmp")));
    // A file in a subfolder is not shared; only direct children of the temp folder are.
    QVERIFY(!JTExchangeFile::isInTempFolder(folder->filePath(QStringLiteral("sub/obj1.temp"))));
    QVERIFY(!JTExchangeFile::isInTempFolder(QStringLiteral("/elsewhere/obj1.temp")));
    // The previous value is put back so later tests see the original temp folder.
    qputenv("TMPDIR", previous);
}

JT_TEST_MAIN(TestExchangeFile)
#include "tst_exchangefile.moc"
