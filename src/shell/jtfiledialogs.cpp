/*
 * Thin layer over the Qt file dialogs and the program settings that the file commands use. The
 * open and save dialogs are virtual, so a test can replace them, and fileToSave completes the save
 * dialog's answer with the suffix. The folder the dialogs start in is read from and written to the
 * program settings under one key, and a failed write is shown in a warning box titled with the
 * product name.
 */
#include "shell/jtfiledialogs.h"

#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "shell/jtproduct.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace {

// Key shared by lastDirectory and rememberFolder; the two must read and write the same one.
const char* const lastDirectoryKey = "lastDirectory";

} // namespace

QString JTFileDialogs::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString JTFileDialogs::saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter, const QString& suffix)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // A cancelled dialog gives an empty name; value(0) also gives an empty name when no file was
    // selected.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString JTFileDialogs::fileToSave(QWidget* parent, const QString& title, const QString& folder,
                                  const QString& filter, const QString& suffix)
{
    return withSuffix(saveFileName(parent, title, folder, filter, suffix), suffix);
}

QString JTFileDialogs::withSuffix(const QString& name, const QString& suffix)
{
    // With suffix "jte": "" stays "" (a cancelled dialog), "eq.png" is kept, and both "eq" and
    // "eq." become "eq.jte".
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    // "name." has no suffix yet; it needs no second dot.
    return name.endsWith(QLatin1Char('.')) ? name + suffix : name + QLatin1Char('.') + suffix;
}

QString JTFileDialogs::lastDirectory()
{
    return JTSettingsPlaces::programSettings().value(lastDirectoryKey, QDir::homePath()).toString();
}

void JTFileDialogs::rememberFolder(const QString& path)
{
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.setValue(lastDirectoryKey, QFileInfo(path).absolutePath());
    JTSettingsFormat::save(settings);
}

void JTFileDialogs::reportWriteFailure(QWidget* parent, const QString& path, const QString& reason)
{
    QMessageBox::warning(parent, JTProduct::name(),
                         QCoreApplication::translate("JTFileDialogs", "Cannot write file %1:\n%2.")
                             .arg(QDir::toNativeSeparators(path), reason));
}
