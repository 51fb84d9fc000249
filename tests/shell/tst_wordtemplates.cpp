/*
 * Tests the Word template helpers against temporary folders: the folders derived from a program
 * folder and from USERPROFILE, the choice of a start-up folder among the sub-folders on disk, and
 * the copying of the templates. Each test builds its files with writeFile and checks them with
 * readFile or a folder listing. install returns one flag per template, in templateNames() order,
 * telling whether that template was copied. command runs the whole path, from the folder above the
 * test program into the start-up folder of a temporary profile.
 */
#include "jttest.h"
#include "shell/jtwordtemplates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A failed open records the failure and returns from this helper only, so the calling test goes
// on.
void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(contents);
}

// Yields an empty array when the file cannot be opened, so a file that was never copied differs
// from any non-empty contents.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWordTemplates : public QObject
{
    Q_OBJECT

private slots:
    void sourceFolder()
    {
        // The last path component is dropped and the trailing slash kept: "/opt/jt/bin" gives
        // "/opt/jt/".
        QCOMPARE(JTWordTemplates::sourceFolder("/P/Q"), QStringLiteral("/P/"));
        QCOMPARE(JTWordTemplates::sourceFolder("/opt/jt/bin"), QStringLiteral("/opt/jt/"));
    }

    void wordUserFolder()
    {
        // With USERPROFILE fixed, the expected folder is that profile followed by
        // Documents/AppData/Roaming/Microsoft/Word/, ending in a slash.
        const JTTest::ScopedEnvironment profile("USERPROFILE", "/home/someone");
        QCOMPARE(JTWordTemplates::wordUserFolder(),
                 QStringLiteral("/home/someone/Documents/AppData/Roaming/Microsoft/Word/"));
    }

    // The start-up folder: the one named "STARTUP" in any case, else the
    // one whose name sorts last, each named as found on disk.
    void startupFolder_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen"); // empty: none
        QTest::newRow("Startup beside Templates") << QStringList{ "Startup", "Templates" } << QStringList{}
                                                  << "Startup";
        QTest::newRow("startup in lower case") << QStringList{ "startup", "Templates" } << QStringList{} << "startup";
        QTest::newRow("STARTUP before a later name") << QStringList{ "STARTUP", "Zeta" } << QStringList{}
                                                     << "STARTUP";
        QTest::newRow("only Autostart") << QStringList{ "Autostart" } << QStringList{} << "Autostart";
        QTest::newRow("Alpha and Beta") << QStringList{ "Alpha", "Beta" } << QStringList{} << "Beta";
        QTest::newRow("files are no folders") << QStringList{ "Alpha" } << QStringList{ "Startup", "Zulu" }
                                              << "Alpha";
        // Only a file lies in the folder, so there is nothing to choose and an empty string is
        // expected.
        QTest::newRow("no sub-folder") << QStringList{} << QStringList{ "Normal.dotm" } << "";
    }

    void startupFolder()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QTemporaryDir root;
        const QString word = root.filePath("Word");
        QVERIFY(QDir().mkpath(word));
        for (const QString& folder : folders)
            QVERIFY(QDir(word).mkdir(folder));
        for (const QString& file : files)
            writeFile(word + "/" + file, "x");
        // For "Alpha and Beta" this is the absolute Word folder followed by "Beta/", spelled as it
        // was created.
        const QString expected = chosen.isEmpty() ? QString() : QDir(word).absolutePath() + "/" + chosen + "/";
        QCOMPARE(JTWordTemplates::startupFolder(word + "/"), expected);
        // A folder that does not exist gives an empty string, the same as a folder without
        // sub-folders.
        QCOMPARE(JTWordTemplates::startupFolder(root.filePath("missing")), QString());
    }

    // Templates are copied in order and never replaced, so a second run
    // copies nothing new; a missing source fails alone.
    void install()
    {
        QTemporaryDir source;
        QTemporaryDir destination;
        const QStringList names = JTWordTemplates::templateNames();
        QCOMPARE(names, QStringList({ "JTRowan.dotm", "JTAlder.dotm", "JTEquation.dotm", "JTMaple.dotm",
                                      "JTLarch.dotm", "JTPoplar.dotm" }));
        for (const QString& name : names)
            writeFile(source.filePath(name), "first");
        // Without JTMaple.dotm the fourth copy fails on the first run, so only index 3 is false.
        QFile::remove(source.filePath("JTMaple.dotm"));

        const QString from = source.path() + "/";
        const QString to = destination.path() + "/";
        QCOMPARE(JTWordTemplates::install(from, to), QVector<bool>({ true, true, true, false, true, true }));
        for (const QString& name : names)
            writeFile(source.filePath(name), "second");
        QCOMPARE(JTWordTemplates::install(from, to), QVector<bool>({ false, false, false, true, false, false }));
        QCOMPARE(readFile(destination.filePath("JTRowan.dotm")), QByteArray("first"));
        QCOMPARE(readFile(destination.filePath("JTMaple.dotm")), QByteArray("second"));
        // Every template is now in the destination, so all six flags are false.
        QCOMPARE(JTWordTemplates::install(from, to), QVector<bool>(6, false));
    }

    // Without a start-up folder nothing is copied, and never into the
    // working folder.
    void noStartupFolderCopiesNothing()
    {
        QTemporaryDir source;
        QTemporaryDir working;
        for (const QString& name : JTWordTemplates::templateNames())
            writeFile(source.filePath(name), "template");
        const QString previous = QDir::currentPath();
        // The empty working folder catches any copy that an empty destination would send to a
        // relative path; it is restored before the checks, which may return early.
        QDir::setCurrent(working.path());
        const QVector<bool> copies = JTWordTemplates::install(source.path() + "/", QString());
        QDir::setCurrent(previous);
        // An empty destination gives an empty vector, not six false flags.
        QCOMPARE(copies, QVector<bool>());
        QCOMPARE(QDir(working.path()).entryList(QDir::Files), QStringList());
    }

    // The command takes the templates from above the program's folder into
    // the user's start-up folder of Word.
    void command()
    {
        QTemporaryDir profile;
        const JTTest::ScopedEnvironment userProfile("USERPROFILE", profile.path().toUtf8());
        const QString startup = JTWordTemplates::wordUserFolder() + "STARTUP";
        QVERIFY(QDir().mkpath(startup));
        // The template lies in the folder above the test program's own, which is not temporary, so
        // it is removed again right after the copy.
        const QString template_ =
            JTWordTemplates::sourceFolder(QCoreApplication::applicationDirPath()) + "JTEquation.dotm";
        writeFile(template_, "template");
        JTWordTemplates().copyWordTemplateFileToUserProfile();
        QFile::remove(template_);
        QCOMPARE(readFile(startup + "/JTEquation.dotm"), QByteArray("template"));
    }
};

JT_TEST_MAIN(TestWordTemplates)
#include "tst_wordtemplates.moc"
