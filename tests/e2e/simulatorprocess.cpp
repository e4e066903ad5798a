/*
 * Runs the simulator as a child process and turns its standard output into a list of whole lines.
 * start launches it and blocks until a line matching "devices ready" appears. lines, waitForLine,
 * count and clearLog each call collect first, so they see everything printed so far. stop, which
 * the destructor also runs, asks the process to end and kills it if it is still running after five
 * seconds.
 */
#include "simulatorprocess.h"

#include <QtTest>

QString simulatorProgram()
{
    return QStringLiteral(ORVO_DEVSIM_PROGRAM);
}

SimulatorProcess::SimulatorProcess()
{
    process.setProgram(simulatorProgram());
    process.setProcessChannelMode(QProcess::SeparateChannels);
}

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

bool SimulatorProcess::start(const QStringList &arguments, int timeoutMs)
{
    process.setArguments(arguments);
    process.start();
    if (!process.waitForStarted()) {
        error = process.errorString();
        return false;
    }
    const QString ready = waitForLine(QRegularExpression(QStringLiteral("devices ready")), timeoutMs);
    // Empty means the wait timed out or the process exited first; the short wait lets an exiting
    // process finish, so its standard error can go into the message.
    if (ready.isEmpty()) {
        process.waitForFinished(1000);
        error = QStringLiteral("no ready line; stderr: %1").arg(QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

void SimulatorProcess::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Output is read only when a query runs. A chunk "a\nb" adds "a" to log and keeps "b" in partial
// until its newline arrives in a later read.
void SimulatorProcess::collect()
{
    partial += QString::fromLocal8Bit(process.readAllStandardOutput());
    int end;
    while ((end = partial.indexOf(QLatin1Char('\n'))) >= 0) {
        log << partial.left(end);
        partial.remove(0, end + 1);
    }
}

QStringList SimulatorProcess::lines()
{
    collect();
    return log;
}

QString SimulatorProcess::waitForLine(const QRegularExpression &pattern, int timeoutMs)
{
    QString found;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            collect();
            // Scans the whole log, not only new lines, so a line matched earlier matches again
            // unless clearLog ran in between.
            for (const QString &line : qAsConst(log)) {
                if (pattern.match(line).hasMatch()) {
                    found = line;
                    return true;
                }
            }
            // Ends the wait early once the simulator has exited, so a failed start returns the
            // empty text at once rather than after timeoutMs.
            return process.state() == QProcess::NotRunning;
        },
        timeoutMs));
    return found;
}

int SimulatorProcess::count(const QRegularExpression &pattern)
{
    collect();
    int matches = 0;
    for (const QString &line : qAsConst(log))
        matches += pattern.match(line).hasMatch() ? 1 : 0;
    return matches;
}

void SimulatorProcess::clearLog()
{
    collect();
    log.clear();
}
