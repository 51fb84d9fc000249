/*
 * Runs office scripts through one shared runner. Each script is recorded first. Only when an
 * interpreter program is set is a process started for the script, which is fed the script on
 * standard input and read for its output.
 */
#include "shell/jtscriptrunner.h"

#include "shell/jtshelllog.h"

#include <QDebug>
#include <QProcess>

JTScriptRunner& JTScriptRunner::instance()
{
    static JTScriptRunner runner;
    return runner;
}

void JTScriptRunner::setInterpreter(const QString& newProgram, const QStringList& newArguments, int newWaitLimitMs)
{
    program = newProgram;
    arguments = newArguments;
    waitLimitMs = newWaitLimitMs;
}

QString JTScriptRunner::run(const QString& script)
{
    recordedScripts.append(script);
    const QString output = program.isEmpty() ? QString() : runInterpreter(script);
    qCDebug(lcShell) << "script output:" << output;
    return output;
}

QString JTScriptRunner::runInterpreter(const QString& script) const
{
    QProcess interpreter;
    interpreter.start(program, arguments, QIODevice::ReadWrite);
    if (!interpreter.waitForStarted(waitLimitMs))
        return QString();
    interpreter.write(script.toUtf8());
    interpreter.closeWriteChannel();
    // The run counts as answered when output arrived in time or the process had already ended. A
    // process still running is then killed, and without an answer the output that was read is
    // dropped.
    const bool answered = interpreter.waitForReadyRead(waitLimitMs) || interpreter.state() == QProcess::NotRunning;
    QByteArray output = interpreter.readAllStandardOutput();
    if (interpreter.state() != QProcess::NotRunning) {
        interpreter.kill();
        interpreter.waitForFinished(1000);
    }
    if (!answered)
        return QString();
    const int zero = output.indexOf('\0');
    if (zero >= 0)
        output.truncate(zero);
    return QString::fromUtf8(output);
}
