#pragma once
// orvo-devsim as a child process of a benchmark (ORVO_DEVSIM_PATH names the program).
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

// orvo-devsim with `count` cameras from 10.77.0.10 on orvo1; its log goes to a file.
inline bool startSimulator(QProcess &simulator, const QString &logPath, int count, const QStringList &more = {})
{
    if (simulator.state() != QProcess::NotRunning) {
        simulator.terminate();
        simulator.waitForFinished(5000);
    }
    simulator.setStandardOutputFile(logPath);
    // Without a count, the devices come from `more` alone (--device descriptions).
    const QStringList generated = count > 0 ? QStringList{"--count", QString::number(count), "--first-address", "10.77.0.10",
                                                          "--model", "camera", "--mode", "static"}
                                            : QStringList();
    simulator.start(QStringLiteral(ORVO_DEVSIM_PATH), generated + QStringList{"--create-on", "orvo1", "--quiet"} + more);
    if (!simulator.waitForStarted())
        return false;
    QFile log(logPath);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        simulator.waitForFinished(50);
        if ((log.isOpen() || log.open(QIODevice::ReadOnly)) && log.readAll().contains("devices ready"))
            return true;
        log.seek(0);
    }
    return false;
}
