#include "shell/jthostlink.h"

#include "foundation/jtexchangefile.h"
#include "foundation/jtsettingsformat.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jthostfiles.h"
#include "shell/jtofficelink.h"
#include "shell/jtpicturecrop.h"
#include "shell/jtscriptrunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QSettings>
#include <QThread>

#include <memory>
#include <utility>

namespace {

// Dots per inch of the picture that the return hands to the host.
constexpr int ReturnResolution = 720;

// The picture on white: BMP keeps no transparency, and the transparent rows
// that pad the baseline would otherwise turn black.
QImage onWhite(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

// The first line of the instruction file, when the file is a regular file
// (not a link, not a FIFO) of the user's own; empty otherwise. The file is
// opened without following a link and without blocking, and checked on the
// open descriptor before it is read.
QByteArray readInstructionLine(const QString& path)
{
    QFile file;
    QString problem;
    if (!JTExchangeFile::openForReading(file, path, JTExchangeFile::Links::Refuse, JTExchangeFile::Owner::User,
                                        &problem, QIODevice::Text)) {
        const QFileInfo place(path);
        if (place.exists() || place.isSymLink())
            qWarning() << "instruction file refused:" << path << problem;
        return QByteArray();
    }
    QByteArray line = file.readLine();
    const int zero = line.indexOf('\0');
    if (zero >= 0)
        line.truncate(zero);
    return line;
}

} // namespace

JTHostLink::JTHostLink(QWidget* dialogParent, const QString& oleName, QSettings& adjustSettings)
    : dialogParent(dialogParent)
    , oleName(oleName)
    , adjustSettings(adjustSettings)
{
}

bool JTHostLink::writeReturnPicture(bool editSaved)
{
    JTEquationWidget* equation = document_->selectedEquation();
    if (!equation)
        return false;
    // True size, and the baseline marker from which the lowering is measured.
    equation->unzoomedOnce = true;
    equation->bottomMarkOnce = true;
    const std::unique_ptr<QImage> picture(document_->getSelectedQImage(ReturnResolution, true, true, false));
    if (picture && !equation->pictureRefusal.isEmpty())
        returnProblem = tr("No picture of the equation is returned: %1.").arg(equation->pictureRefusal);
    if (!picture || picture->isNull())
        return false;
    const int lowering = loweringPoints(*picture, ReturnResolution).first;
    const QString path = JTHostFiles::picturePath(oleName);
    QString problem;
    if (!JTExchangeFile::replacePicture(path, onWhite(*picture), "bmp", &problem)) {
        qWarning() << "object picture not written:" << path << problem;
        noteNotReturned(tr("its picture could not be written in %1:\n%2").arg(QDir::toNativeSeparators(path), problem),
                        editSaved);
        return false;
    }
    saveLowering(lowering);
    return true;
}

void JTHostLink::saveLowering(int lowering)
{
    adjustSettings.setValue(QStringLiteral("Lowering/Amount"), lowering);
    QString file;
    QString reason;
    const QMetaObject::Connection told =
        connect(&JTSettingsSaveFailures::instance(), &JTSettingsSaveFailures::saveFailed,
                [&file, &reason](const QString& path, const QString& why) {
                    file = path;
                    reason = why;
                });
    const bool saved = JTSettingsFormat::save(adjustSettings);
    disconnect(told);
    if (saved)
        return;
    returnProblem = tr("The equation is returned, but the lowering of its picture could not be saved in "
                       "%1:\n%2.\nThe host places the picture with the lowering it read before, so the "
                       "equation may stand a few points above or below the line of text.")
                        .arg(QDir::toNativeSeparators(file), reason);
}

void JTHostLink::noteNotReturned(const QString& why, bool editSaved)
{
    const QString kept = editSaved
        ? tr("The edit is kept in the object file %1.").arg(QDir::toNativeSeparators(JTHostFiles::objectPath(oleName)))
        : tr("The object file could not keep the edit either.");
    returnProblem = tr("The edit did not reach the host, which keeps the equation as it was: %1.\n%2").arg(why, kept);
}

void JTHostLink::tellReturnProblem()
{
    if (returnProblem.isEmpty())
        return;
    const QString message = std::exchange(returnProblem, QString());
    QMessageBox::warning(dialogParent, QCoreApplication::applicationName(), message);
}

QString JTHostLink::takeFileInstruction(bool acting)
{
    const QString path = JTHostFiles::instructionPath();
    const QByteArray line = readInstructionLine(path);
    // Removes a link itself, never what it points to.
    QFile::remove(path);
    QString hostPath = QString::fromUtf8(line);
    hostPath.remove(QLatin1Char('\n'));
    // An instruction cannot replace the document of an embedded object.
    if (hostPath.isEmpty() || !acting)
        return QString();
    if (!QDir::isAbsolutePath(hostPath)) {
        qWarning() << "instruction file names a relative path:" << hostPath;
        return QString();
    }
    return hostPath;
}

void JTHostLink::extractFromWordOLE()
{
    QProgressDialog progress(tr("Extracting graphics from Word"), QString(), 0, 2, dialogParent);
    progress.setWindowModality(Qt::WindowModal);
    progress.show();
    extractFromWord();
    const QString finished = JTHostFiles::extractFinishedPath();
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(finished) && waited.elapsed() < JTScriptRunner::timeLimitMs)
        QThread::msleep(100);
    QFile::remove(JTHostFiles::objectPath(oleName));
    QFile::remove(JTHostFiles::extractPath());
    QFile::remove(finished);
    emit extractedFromWord();
}
