/*
 * Tests the update check in layers: readVersionsReply turns a reply body into version lines,
 * chooseUpdateNotice picks at most one notice from them, updateCheckDue and versionsPageUrl decide
 * whether and where to ask, and JTUpdateChecker ties these to the settings, the network and the
 * notice dialog. The pure functions get the fixed day in today, while the checker tests, whose
 * check call takes no date, work from the clock. LoopbackServer answers the checker's requests
 * with prepared replies in order, and NoticeWatcher closes each notice the checker opens, so a
 * full check runs without a user. init clears the settings, so every test starts as a fresh
 * installation.
 */
#include "jttest.h"
#include "smalldisk.h"
#include "foundation/jtsettingsformat.h"
#include "shell/jtupdateavailabledlg.h"
#include "shell/jtupdatechecker.h"
#include "shell/jtversionsreply.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// A fixed day keeps every date sum in the data tables independent of when the tests run.
const QDate today(2024, 3, 15);

QString dump(const JTVersionsDataLine& line)
{
    // Gives the fields the tests compare, e.g. product 1, version 5.9 and links A and B give "1
    // 5.9 A B"; both links go through one arg call, so a percent sign in the first is not replaced
    // by the second.
    return QStringLiteral("%1 %2.%3 %4 %5")
        .arg(line.product)
        .arg(line.major)
        .arg(line.minor)
        .arg(line.downloadUrl, line.whatsNewUrl);
}

// A web server on the loopback interface that answers each request with the
// next of its prepared replies and records the request lines.
class LoopbackServer : public QObject
{
public:
    LoopbackServer()
    {
        // With no port given the system picks a free one, which address() reads back; a failing
        // QVERIFY here returns only from the constructor.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            // Each connection gets its own buffer, shared by the lambda's copies, so partial reads
            // add up until the header is complete.
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
                received->append(socket->readAll());
                // Only the header is awaited, since the checker's GET requests carry no body.
                if (!received->contains("\r\n\r\n"))
                    return;
                requestLines << received->left(received->indexOf("\r\n"));
                // Each request consumes the next prepared reply, so a test must queue one reply
                // for every request it causes.
                socket->write(replies.takeFirst());
                // Closing after the reply matches the Connection: close header every reply
                // carries.
                socket->disconnectFromHost();
            });
            // The socket is freed once the client has disconnected.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }

    // The /jt folder lets the request path show how the page name is joined to a folder address.
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/jt").arg(server.serverPort()); }

    static QByteArray reply(const QByteArray& status, const QByteArray& body)
    {
        // Content-Length is the body's byte count, e.g. 3 for "abc", so the client knows where the
        // body ends.
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    QTcpServer server;
    QList<QByteArray> replies;
    QList<QByteArray> requestLines;
};

// Watches for update notices while it lives: records each notice's texts,
// presses its download button and closes it.
class NoticeWatcher : public QObject
{
public:
    NoticeWatcher()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            // The notice runs as a modal dialog, so this poll fires inside its event loop; any
            // other modal widget is left alone.
            auto notice = qobject_cast<JTUpdateAvailableDlg*>(QApplication::activeModalWidget());
            if (!notice)
                return;
            seen << notice->form.label->text() + " | " + notice->form.versionCompare->text() + " | "
                    + notice->form.download->toolTip() + " | " + notice->form.whatsNew->toolTip();
            // Pressing download hands the download link to the checker's URL opener; accept then
            // ends the modal loop so the check can go on.
            notice->form.download->click();
            notice->accept();
        });
        // Polls every 10 ms from construction until the watcher is destroyed.
        timer.start(10);
    }

    QTimer timer;
    QStringList seen;
};

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Lets QSignalSpy store the QNetworkReply pointer that QNetworkAccessManager::finished
        // carries.
        qRegisterMetaType<QNetworkReply*>();
        // Keeps any proxy from the environment out of the way, so loopback requests reach the test
        // server directly.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
    void init() { QSettings().clear(); }

    void versionLines_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("lines");
        // A line is read only when it begins with upper-case VER and closes its seventh field with
        // a semicolon: the row without that semicolon is dropped, the row with an extra empty
        // field is still read, and the name field never reaches the dump.
        QTest::newRow("eight fields") << QByteArray("VER;1;JT Equation;5;9;http://a.example/d;http://b.example/w;")
                                      << QStringList{ "1 5.9 http://a.example/d http://b.example/w" };
        QTest::newRow("seven fields") << QByteArray("VER;1;x;5;9;A;B") << QStringList{};
        QTest::newRow("ver in lower case") << QByteArray("ver;1;x;5;9;A;B;") << QStringList{};
        QTest::newRow("CRLF") << QByteArray("VER;1;x;5;9;A;B;\r\nVER;1;x;6;0;C;D;\r\n")
                              << QStringList{ "1 5.9 A B", "1 6.0 C D" };
        // Reading stops at the zero byte, so the second line is never seen.
        QTest::newRow("cut at a zero byte") << QByteArray("VER;1;x;5;9;A;B;\n") + '\0' + "VER;1;x;6;0;C;D;\n"
                                            << QStringList{ "1 5.9 A B" };
        // Other text, including the look-alike VERSION;1, is skipped while the valid line is still
        // read.
        QTest::newRow("among other text") << QByteArray("<html>\n\nVER;2;other;7;0;A;B;;\nVERSION;1\n")
                                          << QStringList{ "2 7.0 A B" };
        // A decimal part after a number is dropped: 9.7 is read as 9.
        QTest::newRow("numbers are truncated") << QByteArray("VER;1;x;5;9.7;A;B;") << QStringList{ "1 5.9 A B" };
        QTest::newRow("UTF-8 addresses") << QByteArray("VER;1;x;5;9;http://\xc3\xa9.example/;B;")
                                         << QStringList{ QString::fromUtf8("1 5.9 http://\xc3\xa9.example/ B") };
        // A field that is no number, or too large for an int, drops the line.
        for (const char* line : { "VER;one;x;5;9;A;B;", "VER;1;x;five;9;A;B;", "VER;1;x;5;;A;B;",
                                  "VER;1;x;5;3000000000;A;B;", "VER;1;x;-3000000000;9;A;B;", "VER;1;x;5;1/0;A;B;" })
            QTest::newRow(line) << QByteArray(line) << QStringList{};
    }

    void versionLines()
    {
        QFETCH(QByteArray, body);
        QStringList lines;
        for (const JTVersionsDataLine& line : readVersionsReply(body))
            lines << dump(line);
        QTEST(lines, "lines");

        // Load refuses the line without its closing semicolon, and the test also pins that product
        // then holds 12 rather than the 1 set before.
        JTVersionsDataLine record;
        record.product = 1;
        QCOMPARE(record.Load(QStringLiteral("VER;1;x;5;9;A;B")), false);
        QCOMPARE(record.product, 12);
    }

    void noticeChoice_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("checkingOn");
        // -1 stores no date, as if the newer major version had never been seen.
        QTest::addColumn<int>("majorSeenDaysAgo"); // -1: never
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("announced");
        QTest::addColumn<bool>("renew");

        const QString minor9 = "VER;1;t;5;9;A;B;";
        const QString major6 = "VER;1;t;6;0;C;D;";
        const int none = JTUpdateNotice::None;
        const int newVersion = JTUpdateNotice::NewVersion;
        const int newMajor = JTUpdateNotice::NewMajorVersion;
        // The current version is 5.8 throughout, as noticeChoice passes it; a newer minor in the
        // same major is announced even with checking off.
        QTest::newRow("minor 9") << QStringList{ minor9 } << true << -1 << newVersion << "5.9" << false;
        QTest::newRow("minor 9, checking off") << QStringList{ minor9 } << false << -1 << newVersion << "5.9" << false;
        QTest::newRow("minor 8") << QStringList{ "VER;1;t;5;8;A;B;" } << true << -1 << none << "" << false;
        QTest::newRow("another product") << QStringList{ "VER;2;t;5;9;A;B;" } << true << -1 << none << "" << false;
        QTest::newRow("older major") << QStringList{ "VER;1;t;4;99;A;B;" } << true << -1 << none << "" << false;
        // A newer major is announced only with checking on and when last seen more than 30 days
        // ago; renew is set whenever checking is on and such a line is present, announced or not.
        QTest::newRow("major 6, first seen") << QStringList{ major6 } << true << -1 << newMajor << "6.0" << true;
        QTest::newRow("major 6, seen a week ago") << QStringList{ major6 } << true << 7 << none << "" << true;
        QTest::newRow("major 6, seen 30 days ago") << QStringList{ major6 } << true << 30 << none << "" << true;
        QTest::newRow("major 6, seen 31 days ago") << QStringList{ major6 } << true << 31 << newMajor << "6.0" << true;
        QTest::newRow("major 6, checking off") << QStringList{ major6 } << false << -1 << none << "" << false;
        // The first qualifying line wins: 5.9 is announced, not the later 5.10.
        QTest::newRow("two minor lines, one notice")
            << QStringList{ minor9, "VER;1;t;5;10;E;F;" } << true << -1 << newVersion << "5.9" << false;
        QTest::newRow("major then minor, one notice")
            << QStringList{ major6, minor9 } << true << -1 << newMajor << "6.0" << true;
        // A major version kept quiet still sets renew, and the minor line after it is announced
        // instead.
        QTest::newRow("quiet major, then minor")
            << QStringList{ major6, minor9 } << true << 7 << newVersion << "5.9" << true;
        // Of two newer majors the first listed is announced, 6.0 over 7.0.
        QTest::newRow("two majors, first seen")
            << QStringList{ major6, "VER;1;t;7;0;E;F;" } << true << -1 << newMajor << "6.0" << true;
    }

    void noticeChoice()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, checkingOn);
        QFETCH(int, majorSeenDaysAgo);
        // Days ago become a date before today; the null date for -1 means never seen.
        const QDate majorSeen = majorSeenDaysAgo < 0 ? QDate() : today.addDays(-majorSeenDaysAgo);
        // The lines are joined and parsed by readVersionsReply, so they pass through the same
        // reader as a server reply.
        const JTUpdateNotice notice = chooseUpdateNotice(readVersionsReply(lines.join('\n').toUtf8()), 5, 8,
                                                         checkingOn, majorSeen, today);
        QTEST(int(notice.kind), "kind");
        // The announced version is compared only when a notice was chosen.
        if (notice.kind != JTUpdateNotice::None)
            QTEST(QStringLiteral("%1.%2").arg(notice.line.major).arg(notice.line.minor), "announced");
        QTEST(notice.renewLastCheckMajor, "renew");
    }

    // A check is due when the last one lies more than seven days back.
    void checkDue_data()
    {
        QTest::addColumn<QDate>("lastCheck");
        QTest::addColumn<bool>("due");
        // A check never made is due, and the gap must exceed seven days: 7 days back is not due, 8
        // is; a last check dated in the future is not due.
        QTest::newRow("never") << QDate() << true;
        QTest::newRow("today") << today << false;
        QTest::newRow("seven days ago") << today.addDays(-7) << false;
        QTest::newRow("eight days ago") << today.addDays(-8) << true;
        QTest::newRow("in the future") << today.addDays(3) << false;
    }

    void checkDue()
    {
        QFETCH(QDate, lastCheck);
        QTEST(updateCheckDue(lastCheck, today), "due");
    }

    void versionsPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("page"); // empty: no request
        // page is the expected URL text; an empty QUrl prints as an empty string, which marks a
        // refused address.
        QTest::newRow("empty") << "" << "";
        // JTVersions.php is appended to the address as a folder, with or without its trailing
        // slash.
        QTest::newRow("host") << "http://updates.example" << "http://updates.example/JTVersions.php";
        QTest::newRow("folder") << "https://updates.example/jt" << "https://updates.example/jt/JTVersions.php";
        QTest::newRow("folder with slash") << "https://updates.example/jt/" << "https://updates.example/jt/JTVersions.php";
        QTest::newRow("port") << "http://127.0.0.1:8080/" << "http://127.0.0.1:8080/JTVersions.php";
        // Addresses without a host, with a scheme other than http or https, with a query or of
        // great length are refused.
        QTest::newRow("no host") << "http:///jt/" << "";
        QTest::newRow("a file") << "file:///etc/" << "";
        QTest::newRow("ftp") << "ftp://updates.example/" << "";
        QTest::newRow("a query") << "http://updates.example/?page=" << "";
        QTest::newRow("too long") << "http://updates.example/" + QString(2000, 'a') << "";
    }

    void versionsPage()
    {
        QFETCH(QString, address);
        QTEST(JTUpdateChecker::versionsPageUrl(address).toString(), "page");
    }

    // The weekly schedule as the settings hold it; a request goes out to a
    // closed port of the loopback interface.
    void schedule_data()
    {
        QTest::addColumn<QVariant>("checking");
        QTest::addColumn<QVariant>("lastCheck");
        // address says whether a server address is stored; request whether the check is expected
        // to go out.
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("request");
        const QString eightDaysAgo = QDate::currentDate().addDays(-8).toString(Qt::ISODate);
        // An unset checking key counts as on, and an unset LastCheck as due.
        QTest::newRow("first start") << QVariant() << QVariant() << true << true;
        QTest::newRow("switched off") << QVariant(false) << QVariant() << true << false;
        QTest::newRow("checked today") << QVariant(true) << QVariant(QDate::currentDate().toString(Qt::ISODate))
                                       << true << false;
        QTest::newRow("checked today, stored as a date") << QVariant(true) << QVariant(QDate::currentDate()) << true
                                                         << false;
        QTest::newRow("checked eight days ago") << QVariant() << QVariant(eightDaysAgo) << true << true;
        QTest::newRow("checked eight days ago, stored as a date")
            << QVariant() << QVariant(QDate::currentDate().addDays(-8)) << true << true;
        // A LastCheck that does not read as a date is treated like one never made.
        QTest::newRow("unreadable date") << QVariant() << QVariant("soon") << true << true;
        QTest::newRow("no server address") << QVariant() << QVariant() << false << false;
    }

    void schedule()
    {
        QFETCH(QVariant, checking);
        QFETCH(QVariant, lastCheck);
        QFETCH(bool, address);
        QSettings settings;
        if (checking.isValid())
            settings.setValue("Updates/CheckForUpdates", checking);
        if (lastCheck.isValid())
            settings.setValue("Updates/LastCheck", lastCheck);
        if (address)
            settings.setValue("Updates/ServerAddress", "http://127.0.0.1:1/");
        // Taken before the check, so a run that crosses midnight still matches one of the two
        // days.
        const QDate before = QDate::currentDate();
        JTUpdateChecker checker;
        checker.check(false);
        const QVariant stored = QSettings().value("Updates/LastCheck");
        QFETCH(bool, request);
        // A check that goes out rewrites LastCheck as a QDate, even where a string was stored.
        if (request) {
            QCOMPARE(stored.userType(), int(QMetaType::QDate));
            const QDate when = stored.toDate();
            QVERIFY2(when == before || when == QDate::currentDate(), qPrintable(stored.toString()));
        } else {
            // Without a request the stored value is untouched, and an unset key stays unset.
            QCOMPARE(stored, lastCheck);
        }
    }

    // The dates of the check are saved at once. Where the settings disk is
    // full, or cannot be written at all, so that Qt gives up before it
    // writes, each save that fails is told, and the file keeps what it held.
    void datesNotSavedAreTold_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << false << "No space left on device";
        QTest::newRow("read-only disk") << true << "Read-only file system";
    }

    void datesNotSavedAreTold()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        JTTest::SmallDisk disk;
        // The test needs a mounted small disk it can fill or make read-only; without one it is
        // skipped with the disk's reason.
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("No small disk to fill: ") + disk.reason()));
        // Points the user settings files at the small disk, so the checker's saves land there.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, disk.path());
        LoopbackServer server;
        server.replies << LoopbackServer::reply("200 OK", "VER;1;JT Equation;6;0;http://dl.example/;"
                                                          "http://news.example/;\r\n");
        const QString file = QSettings().fileName();
        // The file first holds only the server address, so the check reaches the loopback server
        // and the dates are new values it must try to save.
        const QByteArray old = "[Updates]\nServerAddress=" + server.address().toLatin1() + "\n";
        QVERIFY(QDir(disk.path()).mkpath(QStringLiteral("Tarvik")));
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(old) == old.size());
        written.close();
        // fillLeaving(0) leaves no free space; the other row remounts the disk read-only after the
        // file is written.
        QVERIFY(readOnly ? disk.remountReadOnly() : disk.fillLeaving(0));

        QSignalSpy failures(&JTSettingsSaveFailures::instance(), &JTSettingsSaveFailures::saveFailed);
        // Each failed save is expected to log a warning ending with the reason; ignoreMessage
        // keeps that warning from failing the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be saved.*") + reason));
        JTUpdateChecker checker;
        // An opener that does nothing, so pressing download in the notice opens no page.
        checker.setUrlOpener([](const QUrl&) {});
        NoticeWatcher watcher;
        checker.check(false);
        JT_TRY_COMPARE(watcher.seen.size(), 1);
        // Restores the settings path before the checks below, since a failing QCOMPARE returns
        // early and would leave later tests on the small disk.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, JTTest::settingsRoot() + "/config");

        // The day of the check, and the day a newer major version was seen.
        QCOMPARE(failures.size(), 2);
        // Each failure signal carries the settings file name first and the reason text second.
        QCOMPARE(failures.first().at(0).toString(), file);
        QCOMPARE(failures.first().at(1).toString(), reason);
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The file still holds exactly the bytes written before the disk was filled.
        QCOMPARE(kept.readAll(), old);
    }

    void menuCheckMarkFollowsTheCheck()
    {
        QAction command(nullptr);
        command.setCheckable(true);
        JTUpdateChecker checker;
        // connectCommand sets the entry's check mark from the stored setting and writes the
        // setting back each time the entry is toggled.
        checker.connectCommand(&command);
        // A fresh installation checks, and the entry says so.
        QVERIFY(command.isChecked());
        QVERIFY(JTUpdateChecker::checkingEnabled());
        command.trigger();
        QVERIFY(!command.isChecked());
        QCOMPARE(QSettings().value("Updates/CheckForUpdates"), QVariant(false));
        command.trigger();
        QVERIFY(command.isChecked());
        QCOMPARE(QSettings().value("Updates/CheckForUpdates"), QVariant(true));

        QSettings().setValue("Updates/CheckForUpdates", false);
        QAction stored(nullptr);
        stored.setCheckable(true);
        // An entry connected after the setting changed starts from the stored false.
        checker.connectCommand(&stored);
        QVERIFY(!stored.isChecked());
    }

    void noticeTexts()
    {
        JTUpdateAvailableDlg notice;
        QCOMPARE(notice.windowTitle(), QStringLiteral("Update Available"));
        QCOMPARE(notice.form.newVersion->text(), QStringLiteral("A new version of JT Equation is available for download."));
        QCOMPARE(notice.form.download->text(), QStringLiteral("Download JT Equation"));
        QCOMPARE(notice.form.closeFirst->text(), QStringLiteral("Close JT Equation BEFORE installing downloaded updates."));
        notice.setNewVersion(5, 9);
        // Minor versions are printed with three digits: 9 becomes 009, and the current version
        // shows as 5.008.
        QCOMPARE(notice.form.versionCompare->text(), QStringLiteral("Current Version 5.008   -  New Version  5.009"));
        // A major update rewrites both the label and the newVersion line.
        notice.setMajorUpdate(6);
        QCOMPARE(notice.form.label->text(), QStringLiteral("JT Equation 6 Available"));
        QCOMPARE(notice.form.newVersion->text(), QStringLiteral("A new MAJOR version update is available for download"));
    }

    // Addresses from the server open only as web pages; the buttons name
    // the host.
    void noticeLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("host"); // empty: the button is disabled
        // host is the lower-cased host name expected in both tooltips, e.g. News.Example shows as
        // news.example.
        QTest::newRow("http") << "http://dl.example/get?v=5.9" << "dl.example";
        QTest::newRow("https, host in capitals") << "https://News.Example/new" << "news.example";
        // Only http and https links with a host are accepted; any other link disables both buttons
        // and leaves their tooltips empty.
        QTest::newRow("no host") << "http:///get" << "";
        QTest::newRow("a local file") << "file:///etc/passwd" << "";
        QTest::newRow("a script") << "javascript:alert(1)" << "";
        QTest::newRow("a program") << "/usr/bin/xterm" << "";
        QTest::newRow("empty") << "" << "";
    }

    void noticeLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, host);
        QList<QUrl> opened;
        // The opener passed in records links instead of opening them.
        JTUpdateAvailableDlg notice(nullptr, [&opened](const QUrl& url) { opened << url; });
        notice.setLinks(link, link);
        for (QPushButton* button : { notice.form.download, notice.form.whatsNew }) {
            QCOMPARE(button->isEnabled(), !host.isEmpty());
            QCOMPARE(button->toolTip(), host);
            // Calls the slots by name rather than clicking, since a disabled button ignores
            // clicks; this checks that the slots themselves refuse a rejected link.
            QMetaObject::invokeMethod(&notice, button == notice.form.download ? "download" : "whatsNew");
        }
        // An accepted link opens once per button, and the download button's comes first.
        QCOMPARE(opened.size(), host.isEmpty() ? 0 : 2);
        if (!host.isEmpty())
            QCOMPARE(opened.first(), QUrl(link));
    }

    // One run against a web server on the loopback interface: a server
    // error and a reply too large are not read; a version line shows its
    // notice.
    void checkAgainstALoopbackServer()
    {
        LoopbackServer server;
        const QByteArray minor9 = "VER;1;JT Equation;5;9;http://dl.example/get;https://news.example/new;\r\n";
        // The three replies serve three requests in order: a server error, a 200 reply whose body
        // passes 100 KiB, and a readable reply with other text before the version line.
        server.replies << LoopbackServer::reply("500 Internal Server Error", minor9)
                       << LoopbackServer::reply("200 OK", minor9 + QByteArray(100 * 1024, 'x'))
                       << LoopbackServer::reply("200 OK", "<html>\r\n" + minor9);
        QSettings().setValue("Updates/ServerAddress", server.address());

        QList<QUrl> opened;
        JTUpdateChecker checker;
        checker.setUrlOpener([&opened](const QUrl& url) { opened << url; });
        NoticeWatcher watcher;

        checker.check(false);
        // The checker's network manager exists as a child object once the check has started, so a
        // spy can watch each reply finish.
        auto manager = checker.findChild<QNetworkAccessManager*>();
        QVERIFY(manager);
        // The spy starts after the request is sent, but replies arrive through the event loop, so
        // the first finish is still caught.
        QSignalSpy finished(manager, &QNetworkAccessManager::finished);
        JT_TRY_COMPARE(finished.count(), 1);
        // The address's /jt folder plus the page name forms the request path.
        QCOMPARE(server.requestLines, QList<QByteArray>{ "GET /jt/JTVersions.php HTTP/1.1" });
        QVERIFY(QSettings().value("Updates/LastCheck").toDate().isValid());
        // checkNow sends a request even though LastCheck was just set to today.
        checker.checkNow();
        JT_TRY_COMPARE(finished.count(), 2);
        // Neither the error reply nor the oversized one produced a notice.
        QCOMPARE(watcher.seen, QStringList());

        checker.checkNow();
        JT_TRY_COMPARE(finished.count(), 3);
        QCOMPARE(watcher.seen,
                 QStringList{ "Update Available | Current Version 5.008   -  New Version  5.009 | dl.example | "
                              "news.example" });
        // Only the download link was opened, by the watcher's button press.
        QCOMPARE(opened, QList<QUrl>{ QUrl("http://dl.example/get") });
        QCOMPARE(server.requestLines.size(), 3);
    }
};

JT_TEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
