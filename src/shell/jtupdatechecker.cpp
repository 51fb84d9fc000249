/*
 * Asks a versions page on the configured server for the latest versions when a check is due, and
 * shows the notice chosen from its reply. check decides whether to go, and checkNow builds the
 * request and records the date. replyReceived, reached through the manager's finished signal,
 * reads a size-bounded reply and passes it to chooseUpdateNotice. The Check for Updates command
 * toggles a stored flag rather than running a check.
 */
#include "shell/jtupdatechecker.h"

#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "foundation/jtversion.h"
#include "shell/jtupdateavailabledlg.h"

#include <QAction>
#include <QDate>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>

namespace {

const char* const checkingKey = "Updates/CheckForUpdates";
const char* const lastCheckKey = "Updates/LastCheck";
const char* const lastCheckMajorKey = "Updates/LastCheckMajor";
const char* const serverAddressKey = "Updates/ServerAddress";

bool isHttpSuccess(const QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Only 2xx statuses count. A reply with no HTTP status, such as after a failed connection,
    // gives an invalid variant and fails.
    return status.isValid() && status.toInt() >= 200 && status.toInt() < 300;
}

} // namespace

JTUpdateChecker::JTUpdateChecker(QObject* parent)
    : QObject(parent)
    , openUrl(desktopUrlOpener())
{
}

void JTUpdateChecker::connectCommand(QAction* checkForUpdates)
{
    checkCommand = checkForUpdates;
    checkCommand->setChecked(checkingEnabled());
    checkCommand->setEnabled(true);
    connect(checkCommand, &QAction::triggered, this, &JTUpdateChecker::helpCheckForUpdates);
}

void JTUpdateChecker::setUrlOpener(JTUrlOpener opener)
{
    openUrl = std::move(opener);
}

bool JTUpdateChecker::checkingEnabled()
{
    // A missing key reads as true, so checking is on until it is switched off.
    return JTSettingsPlaces::programSettings().value(QLatin1String(checkingKey), true).toBool();
}

QUrl JTUpdateChecker::versionsPageUrl(const QString& serverAddress)
{
    // Empty or overlong addresses give an empty URL, which checkNow takes as no server.
    if (serverAddress.isEmpty() || serverAddress.size() > MaxAddressLength)
        return QUrl();
    QUrl url(serverAddress, QUrl::StrictMode);
    if (!isWebLink(url) || url.hasQuery() || url.hasFragment())
        return QUrl();
    QString path = url.path();
    // The page name is appended to the path: a path of /updates becomes /updates/JTVersions.php.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("JTVersions.php"));
    return url;
}

void JTUpdateChecker::check(bool force)
{
    if (force) {
        checkNow();
        return;
    }
    if (!checkingEnabled())
        return;
    // A missing or unreadable date gives a null QDate, which is passed to updateCheckDue as it is.
    const QDate lastCheck = JTSettingsPlaces::programSettings().value(QLatin1String(lastCheckKey)).toDate();
    if (updateCheckDue(lastCheck, QDate::currentDate()))
        checkNow();
}

void JTUpdateChecker::checkNow()
{
    QSettings settings = JTSettingsPlaces::programSettings();
    const QUrl url = versionsPageUrl(settings.value(QLatin1String(serverAddressKey)).toString());
    if (url.isEmpty())
        return;
    // The manager is made on the first check and reused, so finished is connected only once.
    if (!networkManager) {
        networkManager = new QNetworkAccessManager(this);
        connect(networkManager, &QNetworkAccessManager::finished, this, &JTUpdateChecker::replyReceived);
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    limitReplySize(networkManager->get(request));
    // The date is stored when the request goes out, not when it succeeds, so a failed check still
    // counts as today's check.
    settings.setValue(QLatin1String(lastCheckKey), QDate::currentDate());
    JTSettingsFormat::save(settings);
}

// A reply that grows past the limit while it arrives is cancelled; it then
// finishes with an error and is not read.
void JTUpdateChecker::limitReplySize(QNetworkReply* reply)
{
    // The reply is the lambda's context, so the connection ends when the reply is deleted. total
    // is -1 while the size is unknown, and then only the received bytes are tested.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxReplyBytes || total > MaxReplyBytes)
            reply->abort();
    });
}

void JTUpdateChecker::replyReceived(QNetworkReply* reply)
{
    // deleteLater comes first so that every early return below still frees the reply.
    reply->deleteLater();
    // A reply aborted by limitReplySize arrives here with an error and stops at this test.
    if (reply->error() != QNetworkReply::NoError || !isHttpSuccess(reply) || reply->bytesAvailable() > MaxReplyBytes)
        return;
    const QByteArray body = reply->read(MaxReplyBytes);
    QSettings settings = JTSettingsPlaces::programSettings();
    const QDate today = QDate::currentDate();
    const JTUpdateNotice notice
        = chooseUpdateNotice(readVersionsReply(body), versionMajor(), versionMinor(), checkingEnabled(),
                             settings.value(QLatin1String(lastCheckMajorKey)).toDate(), today);
    // The major-version date is renewed only when chooseUpdateNotice asks for it, and before the
    // dialog, which blocks in exec.
    if (notice.renewLastCheckMajor) {
        settings.setValue(QLatin1String(lastCheckMajorKey), today);
        JTSettingsFormat::save(settings);
    }
    if (notice.kind != JTUpdateNotice::None)
        showNotice(notice);
}

void JTUpdateChecker::showNotice(const JTUpdateNotice& notice)
{
    // The dialog has no parent and lives on the stack; exec runs a nested event loop until it
    // closes.
    JTUpdateAvailableDlg dialog(nullptr, openUrl);
    dialog.setNewVersion(notice.line.major, notice.line.minor);
    dialog.setLinks(notice.line.downloadUrl, notice.line.whatsNewUrl);
    if (notice.kind == JTUpdateNotice::NewMajorVersion)
        dialog.setMajorUpdate(notice.line.major);
    dialog.exec();
}

void JTUpdateChecker::helpCheckForUpdates()
{
    // The toggle reads the stored flag, not the action's checked state, and writes its inverse;
    // the action then only mirrors the new value.
    const bool on = !checkingEnabled();
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.setValue(QLatin1String(checkingKey), on);
    JTSettingsFormat::save(settings);
    if (checkCommand)
        checkCommand->setChecked(on);
}
