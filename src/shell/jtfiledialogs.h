#pragma once

#include <QString>

class QWidget;

// The file dialogs of the commands that ask for a file. Tests put a class of
// their own in its place, so that no dialog blocks them.
class JTFileDialogs
{
public:
    virtual ~JTFileDialogs() = default;

    // The chosen file, or an empty text when none was chosen.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter);
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter);
};
