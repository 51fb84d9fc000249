#pragma once

#include <QObject>

class QWidget;

// Tells the user, once a run, that a settings file could not be saved, why,
// and what becomes of the changes, while the window is shown. At the exit,
// when the window is gone, the log alone tells of it.
class JTSettingsSaveWarning : public QObject
{
    Q_OBJECT

public:
    explicit JTSettingsSaveWarning(QWidget* window);

    // The window is ending, and tells what it must itself: failures from
    // now on go to the log alone.
    void stopTelling() { quiet = true; }

private:
    void warn(const QString& path, const QString& reason, bool fileKept);

    QWidget* window;
    // Set once it has told, or once the window is ending.
    bool quiet = false;
};
