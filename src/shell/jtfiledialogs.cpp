#include "shell/jtfiledialogs.h"

#include <QFileDialog>
#include <QFileInfo>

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
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    // "name." has no suffix yet; it needs no second dot.
    return name.endsWith(QLatin1Char('.')) ? name + suffix : name + QLatin1Char('.') + suffix;
}
