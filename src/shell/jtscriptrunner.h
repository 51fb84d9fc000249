#pragma once

#include <QString>
#include <QStringList>

// Hands scripts for the office programs to a script interpreter and returns
// what it printed. This system has no interpreter for them: unless one is
// set, the runner records each script and answers "" at once. A set
// interpreter reads the script on its standard input; the runner waits for
// its first output or its end, at most timeLimitMs, ends it and returns the
// text it printed up to the first zero byte ("" when the limit was reached).
// Everything runs on the GUI thread.
class JTScriptRunner
{
public:
    static constexpr int timeLimitMs = 30000;

    // The one runner of the program.
    static JTScriptRunner& instance();

    // The interpreter and its arguments; an empty program restores the
    // recording stand-in.
    void setInterpreter(const QString& program, const QStringList& arguments, int waitLimitMs = timeLimitMs);

    QString run(const QString& script);

    // Every script handed over since the last clearRecorded, in order.
    const QStringList& recorded() const { return recordedScripts; }
    void clearRecorded() { recordedScripts.clear(); }

private:
    QString runInterpreter(const QString& script) const;

    QString program;
    QStringList arguments;
    int waitLimitMs = timeLimitMs;
    QStringList recordedScripts;
};
