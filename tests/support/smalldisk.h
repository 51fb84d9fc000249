#pragma once

#include "processwaits.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <sys/statvfs.h>

// A small file system of the test's own: a tmpfs mounted on a fresh folder
// while the object lives, of `size` bytes and, where `inodes` is given, of
// that many files and folders (its own folder one of them). Mounting needs
// root; where it is refused, mounted() is false and reason() says why.
namespace JTTest {

class SmallDisk
{
public:
    explicit SmallDisk(const QByteArray& size = "1m", int inodes = 0)
    {
        if (!folder.isValid()) {
            failure = QStringLiteral("no folder to mount on");
            return;
        }
        QString options = "size=" + QString::fromLatin1(size);
        if (inodes > 0)
            options += ",nr_inodes=" + QString::number(inodes);
        isMounted = mount({ "-t", "tmpfs", "-o", options, "tmpfs", folder.path() });
    }
    ~SmallDisk()
    {
        // Detached at once, also where the test process still holds a
        // folder open in it (a private folder it holds until it ends).
        if (isMounted)
            QProcess::execute(QStringLiteral("umount"), { QStringLiteral("--lazy"), folder.path() });
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return isMounted; }
    QString reason() const { return failure; }
    QString path() const { return folder.path(); }
    QString filePath(const QString& name) const { return folder.filePath(name); }

    qint64 freeBytes() const
    {
        struct statvfs status;
        if (::statvfs(QFile::encodeName(path()).constData(), &status) != 0)
            return -1;
        return qint64(status.f_bavail) * qint64(status.f_frsize);
    }

    // Fills the disk with a file of its own until `left` bytes are free
    // (rounded to the disk's blocks).
    bool fillLeaving(qint64 left)
    {
        const qint64 filler = freeBytes() - left;
        if (filler < 0)
            return false;
        QFile file(filePath(QStringLiteral("filler")));
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(int(filler), 'f')) == filler && file.flush();
    }

    bool remountReadOnly() { return mount({ "-o", "remount,ro", folder.path() }); }
    bool remountWritable() { return mount({ "-o", "remount,rw", folder.path() }); }

private:
    bool mount(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("mount"), arguments);
        if (!JTTest::succeeded(process)) {
            JTTest::stop(process);
            failure = QStringLiteral("mount %1 refused: %2")
                          .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
            return false;
        }
        return true;
    }

    QTemporaryDir folder;
    bool isMounted = false;
    QString failure;
};

} // namespace JTTest
