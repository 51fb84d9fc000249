#pragma once

#include <QFile>
#include <QObject>
#include <QString>

// A diagnostic aid: each log() appends to a text file what the system
// clipboard holds at that moment (its formats and their text), so that what
// other programs put there can be studied. Only a logger built with a file
// name writes anything; the file is readable by its owner alone.
class JTClipboardLogger : public QObject
{
    Q_OBJECT

public:
    explicit JTClipboardLogger(QObject* parent = nullptr);
    // Empties or creates the file `name`, on the user's desktop when onDesktop is set.
    JTClipboardLogger(const QString& name, bool onDesktop, QObject* parent = nullptr);
    ~JTClipboardLogger() override;

    void log(const QString& label);

private:
    QString path;
    QFile file;
    bool opened = false;
};
