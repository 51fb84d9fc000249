/*
 * Tests the help menu and the about box: what the box shows, how help text becomes an opened URL,
 * and which URL each help slot opens. RecordingHelp swaps the help commands' URL opener for a
 * lambda that appends to a list, so each test checks exactly which URLs would be opened and in
 * what order, without launching anything. The data-driven tests pair an input text or a slot name
 * with the single URL expected. The about box test also checks that the notices copied beside the
 * built program match the ones in the source tree, byte for byte.
 */
#include "jttest.h"
#include "shell/jtaboutdialog.h"
#include "shell/jthelpcommands.h"
#include "shell/jtnotices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Help commands whose desktop services record what they are asked to open.
struct RecordingHelp
{
    // The lambda captures this, so a RecordingHelp must stay where it was built for as long as
    // help may call the opener.
    RecordingHelp()
    {
        help.setUrlOpener([this](const QUrl& url) { opened << url; });
    }

    JTHelpCommands help;
    // Every URL the help commands hand to the opener, in call order; empty means nothing was
    // opened.
    QList<QUrl> opened;
};

} // namespace

class TestHelpCommands : public QObject
{
    Q_OBJECT

private slots:
    void aboutBox()
    {
        JTAboutDialog about;
        QCOMPARE(about.form.product->text(), QStringLiteral("JT Equation - V5.008.5"));
        QCOMPARE(about.windowTitle(), QStringLiteral("JT Equation 5"));
        QVERIFY(about.form.copyright->text().startsWith(QStringLiteral("  Copyright")));
        QVERIFY(about.form.label->openExternalLinks());
        QVERIFY(about.form.email->text().contains(QStringLiteral("mailto:")));

        // The word lists' notices, named and linked in their folder, stand
        // there beside the program built as the source tree holds them.
        const QString notices = about.form.notices->text();
        QVERIFY(about.form.notices->openExternalLinks());
        // The label's link must use the fully encoded form, so a folder path with spaces or other
        // non-ASCII characters compares as it appears in the label's text.
        QVERIFY(notices.contains(QUrl::fromLocalFile(JTNotices::folder()).toString(QUrl::FullyEncoded)));
        // JT_PROGRAM_FOLDER and JT_WORD_LIST_FOLDER are set at build time, so the loop checks that
        // the build step copied each notice unchanged.
        const QDir built(JTNotices::folder(QStringLiteral(JT_PROGRAM_FOLDER)));
        for (const QString& notice : JTNotices::wordListNotices()) {
            QVERIFY2(notices.contains(notice), qPrintable(notice));
            QFile copy(built.filePath(notice));
            QFile source(QDir(QStringLiteral(JT_WORD_LIST_FOLDER)).filePath(notice));
            // Both files must open before their contents are compared; the failure message names
            // the copy, which is the file the build step is expected to produce.
            QVERIFY2(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly), qPrintable(copy.fileName()));
            QCOMPARE(copy.readAll(), source.readAll());
        }

        // OK and the window's close control both end the box.
        JTTest::onNextModal([](QWidget* modal) { static_cast<JTAboutDialog*>(modal)->form.ok->click(); });
        QCOMPARE(about.exec(), int(QDialog::Accepted));
        JTTest::onNextModal([](QWidget* modal) { modal->close(); });
        QCOMPARE(about.exec(), int(QDialog::Rejected));
    }

    // %APP% is replaced by the application folder at every occurrence, and only in that case. With
    // the application at /opt/jt, "%APP%|%APP%" becomes "/opt/jt|/opt/jt", while "%app%" and text
    // with no placeholder are left as they are.
    void loadURL_data()
    {
        const QString app = QCoreApplication::applicationDirPath();
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        QTest::newRow("the program's folder") << "file:///%APP%/je5_manl.pdf" << "file:///" + app + "/je5_manl.pdf";
        QTest::newRow("twice") << "%APP%|%APP%" << app + "|" + app;
        QTest::newRow("matched with case") << "http://a.example/%app%" << "http://a.example/%app%";
        QTest::newRow("unchanged") << "https://a.example/page.php" << "https://a.example/page.php";
    }

    void loadURL()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        RecordingHelp recording;
        recording.help.loadURL(text, false);
        // Both sides are parsed in TolerantMode, so they compare as URLs and not as raw text.
        // Exactly one URL must have been opened.
        QCOMPARE(recording.opened, QList<QUrl>{ QUrl(opened, QUrl::TolerantMode) });
    }

    // With checkExists a text that names no existing file opens nothing.
    void checkExists()
    {
        QTemporaryDir folder;
        const QString present = folder.filePath(QStringLiteral("present.pdf"));
        QFile file(present);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        RecordingHelp recording;
        recording.help.loadURL(QStringLiteral("file://") + folder.filePath(QStringLiteral("missing.pdf")), true);
        // The existence check applies to the path after %APP% has been substituted, so a help file
        // missing from the program's folder opens nothing.
        recording.help.loadURL(QStringLiteral("%APP%/no-such-help.chm"), true);
        QCOMPARE(recording.opened, QList<QUrl>());
        recording.help.loadURL(QStringLiteral("file://") + present, true);
        recording.help.loadURL(present, true);
        QCOMPARE(recording.opened.size(), 2);
        // With checkExists false, the same missing file is opened anyway, which brings the count
        // to three.
        recording.help.loadURL(QStringLiteral("file://") + folder.filePath(QStringLiteral("missing.pdf")), false);
        QCOMPARE(recording.opened.size(), 3);
    }

    // Each help slot opens one fixed address. The local documents are looked for in the
    // application's folder.
    void commands_data()
    {
        const QString app = QCoreApplication::applicationDirPath();
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("opened");
        QTest::newRow("help file") << "helpReadFile" << "file:///" + app + "/jte5.chm";
        QTest::newRow("manual") << "helpReadPDF" << "file:///" + app + "/je5_manl.pdf";
        QTest::newRow("what's new") << "helpReadWhatsNew" << "file:///" + app + "/je5_whatsnew.pdf";
        QTest::newRow("quick reference") << "helpReadQuickRef" << "file:///" + app + "/je5_card.pdf";
        QTest::newRow("newsletter") << "helpRegisterTarvikNews" << "https://tarvik.example/newsletter.php";
        QTest::newRow("tutorials") << "helpRegisterEmailTutes" << "https://tarvik.example/emailtutes.php";
        QTest::newRow("referral") << "sendReferral" << "https://tarvik.example/referral.php";
        QTest::newRow("teacher site") << "visitKowhaiSite" << "https://tarvik.example/kowhai.php";
    }

    void commands()
    {
        QFETCH(QString, slot);
        QFETCH(QString, opened);
        RecordingHelp recording;
        // The slot is invoked by name, so the call returns false, and the test fails, if a slot is
        // renamed or is no longer declared as a slot.
        QVERIFY(QMetaObject::invokeMethod(&recording.help, qPrintable(slot)));
        QCOMPARE(recording.opened, QList<QUrl>{ QUrl(opened, QUrl::TolerantMode) });
    }
};

JT_TEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
