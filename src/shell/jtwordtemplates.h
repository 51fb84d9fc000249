#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

// Installs the maker's Word macro templates: copies them from the folder
// above the program's folder into Word's start-up folder, which Word loads
// them from. Templates already there are never replaced. Reached from the
// command line ("WORD") and from the menu entry; it reports only to the
// trace log.
class JTWordTemplates : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The templates, in the order they are copied.
    static QStringList templateNames();
    // The folder above the program's folder, ending with "/".
    static QString sourceFolder(const QString& applicationFolder);
    // Word's folder of the user: the user folder followed by
    // "AppData/Roaming/Microsoft/Word/".
    static QString wordUserFolder();
    // The sub-folder of `wordFolder` that Word starts from, ending with "/":
    // the one whose upper-cased name is "STARTUP", else the one whose name
    // sorts last; named as on disk. Empty when there is no sub-folder.
    static QString startupFolder(const QString& wordFolder);
    // Copies each template from `source` to `destination` (never over an
    // existing file) and gives the result of each copy; copies nothing and
    // gives an empty list when `destination` is empty.
    static QVector<bool> install(const QString& source, const QString& destination);

public slots:
    // Installs the templates of the program's folder into Word's start-up
    // folder of the user.
    void copyWordTemplateFileToUserProfile();
};
