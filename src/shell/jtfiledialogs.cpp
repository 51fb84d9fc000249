#include "shell/jtfiledialogs.h"

#include <QFileDialog>

QString JTFileDialogs::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString JTFileDialogs::saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}
