#pragma once

#include "shell/jturlopener.h"
#include "shell/jtversionsreply.h"

#include <QObject>
#include <QUrl>

class QAction;
class QNetworkAccessManager;
class QNetworkReply;

// The weekly update check. At start-up, while checking is switched on and
// the last check is more than seven days old, it asks the maker's server for
// its list of versions ("JTVersions.php") and shows a notice when the list
// offers a newer release. The server's address is a setting of the group
// "Updates", empty by default; without an http(s) address no request goes
// out. The reply is read only when it reports no error and is not larger
// than MaxReplyBytes; a reply shows at most one notice.
//
// Settings, group "Updates": "CheckForUpdates" (bool, on when absent),
// "LastCheck" and "LastCheckMajor" (dates, written as dates; a date that
// earlier versions wrote as ISO text reads as well), "ServerAddress" (the
// address to which "JTVersions.php" is appended). Each is saved at once,
// and a failed save is told (see JTSettingsFormat::save).
class JTUpdateChecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxReplyBytes = 64 * 1024;
    static constexpr int MaxAddressLength = 2000;
    static constexpr int TransferTimeoutMs = 30000;

    explicit JTUpdateChecker(QObject* parent = nullptr);

    // Gives the Help menu entry "Check for Updates" its check mark from the
    // setting and connects it to the switch.
    void connectCommand(QAction* checkForUpdates);
    void setUrlOpener(JTUrlOpener opener);

    // "CheckForUpdates", on when absent; the check, the reply and the menu
    // entry all read it so.
    static bool checkingEnabled();
    // The address of the versions page under the server's address: null
    // when the address is empty, too long, or not an http(s) address with a
    // host (and without query or fragment).
    static QUrl versionsPageUrl(const QString& serverAddress);

public slots:
    // Checks when forced, or when checking is on and a check is due.
    void check(bool force = false);
    // Sends the request and records today as the day of the last check.
    void checkNow();
    // The Help menu entry: switches the weekly check on or off.
    void helpCheckForUpdates();
    void replyReceived(QNetworkReply* reply);

private:
    void limitReplySize(QNetworkReply* reply);
    void showNotice(const JTUpdateNotice& notice);

    QNetworkAccessManager* networkManager = nullptr;
    QAction* checkCommand = nullptr;
    JTUrlOpener openUrl;
};
