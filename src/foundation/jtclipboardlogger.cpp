/*
 * Writes a snapshot of the system clipboard to a log file each time log is called. Only the
 * constructor that takes a name opens the file, once, through openPrivately, and it records
 * success in opened. Without that, log writes nothing. Otherwise log writes a timestamp and label,
 * the number of formats, and each format's name. For plain text it adds the text and its UTF-16
 * code units, for HTML the markup, and for the Chromium custom format its bytes decoded as UTF-16.
 */
#include "foundation/jtclipboardlogger.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QTextStream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ChromiumCustomFormat =
    QStringLiteral("application/x-qt-windows-mime;value=\"Chromium Web Custom MIME Data Format\"");

// Opens (creating or emptying) the file for the owner alone: an existing
// file loses any wider permissions before anything is written to it.
bool openPrivately(QFile& file, const QString& path)
{
    // Opening by descriptor with mode 0600 means a newly created file gets owner-only permissions
    // from its first moment.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The creation mode does not apply to an existing file, so that file is narrowed with fchmod
    // before QFile takes over the descriptor. On failure the descriptor is closed here so it does
    // not stay open.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0
        || !file.open(fd, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

JTClipboardLogger::JTClipboardLogger(QObject* parent) : QObject(parent) {}

JTClipboardLogger::JTClipboardLogger(const QString& name, bool onDesktop, QObject* parent)
    : QObject(parent),
      path(onDesktop ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/') + name
                     : name)
{
    opened = !name.isEmpty() && openPrivately(file, path);
}

JTClipboardLogger::~JTClipboardLogger()
{
    file.close();
}

void JTClipboardLogger::log(const QString& label)
{
    if (!opened)
        return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard->mimeData();
    const QStringList formats = mime ? mime->formats() : QStringList();
    QTextStream out(&file);
    out << QDateTime::currentDateTime().toString(Qt::TextDate) << ' ' << label << '\n';
    out << formats.size() << " formats\n";
    for (const QString& format : formats) {
        if (format == QLatin1String("text/plain")) {
            const QString text = clipboard->text();
            out << format << '\n' << text << "\n\n";
            for (const QChar unit : text)
                out << unit.unicode() << ' ';
        } else if (format == QLatin1String("text/html")) {
            out << format << '\n' << mime->html() << "\n\n";
        } else if (format == ChromiumCustomFormat) {
            const QByteArray raw = mime->data(format);
            // The bytes are read as UTF-16 code units, half as many units as bytes. An odd
            // trailing byte is dropped.
            const QString text =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2);
            if (!raw.isEmpty() && !text.isEmpty())
                out << format << '\n' << text << "\n\n";
        } else {
            out << format << "\n\n";
        }
    }
    out << "\n\n";
    out.flush();
}
