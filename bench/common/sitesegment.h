#pragma once
// A site's segment for a benchmark inside scripts/sandbox: the veth pair orvo2 (the tool's
// side, in this namespace, 10.78.0.1/16) <-> orvo3, with orvo3 in a network namespace of its
// own where orvo-devsim (ORVO_DEVSIM_PATH) plays `count` devices from 10.78.0.10 across the
// /16. Their thousand addresses are then not this namespace's own, and every answer crosses
// the link as it would from real devices.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace SiteSegment {

constexpr const char *ToolAddress = "10.78.0.1";

inline bool runIp(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace SiteSegment

// The segment with `count` devices (none: the link alone).
class Site
{
public:
    ~Site() { stop(); }

    bool start(int count, QString *error)
    {
        using SiteSegment::runIp;
        stop();
        // The last site's namespace may still be going away, and its pair with it.
        bool made = false;
        for (int attempt = 0; attempt < 50 && !made; ++attempt) {
            (void)runIp({"link", "del", "orvo2"});
            made = runIp({"link", "add", "orvo2", "type", "veth", "peer", "name", "orvo3"});
            if (!made)
                QThread::msleep(20);
        }
        if (!made
            || !runIp({"addr", "add", QStringLiteral("%1/16").arg(QLatin1String(SiteSegment::ToolAddress)), "dev", "orvo2"})
            || !runIp({"link", "set", "orvo2", "up"})) {
            *error = QStringLiteral("cannot make the veth pair orvo2/orvo3");
            return false;
        }
        // The devices' side: wait for orvo3 to arrive, give it the segment, play the devices.
        const QString script = QStringLiteral(
            "for i in $(seq 1000); do ip link show orvo3 >/dev/null 2>&1 && break; sleep 0.01; done; "
            "ip link set lo up && ip addr add 10.78.0.2/16 dev orvo3 && ip link set orvo3 up || exit 1; "
            "if [ \"$1\" = 0 ]; then echo 'devices ready' >\"$2\"; exec sleep 3600; fi; "
            "exec \"$0\" --count \"$1\" --first-address 10.78.0.10 --span 16 --create-on orvo3 "
            "--model camera --mode static --quiet >\"$2\" 2>&1");
        devices.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        // Its log goes to a file: a pipe that nobody reads while a batch runs would fill up
        // with the restarts it logs and stop the devices.
        const QString logPath = logFolder.filePath(QStringLiteral("devsim.log"));
        QFile::remove(logPath);
        devices.start(QStringLiteral("unshare"), {"--net", "--", "sh", "-c", script, QStringLiteral(ORVO_DEVSIM_PATH),
                                                   QString::number(count), logPath});
        if (!devices.waitForStarted()) {
            *error = QStringLiteral("cannot start unshare");
            return false;
        }
        const QString pid = QString::number(devices.processId());
        const QString own = QFile::symLinkTarget(QStringLiteral("/proc/self/ns/net"));
        for (int i = 0; i < 200 && QFile::symLinkTarget(QStringLiteral("/proc/%1/ns/net").arg(pid)) == own; ++i)
            QThread::msleep(10);
        if (!runIp({"link", "set", "orvo3", "netns", pid})) {
            *error = QStringLiteral("cannot move orvo3 into the devices' namespace");
            return false;
        }
        QByteArray log;
        while (!log.contains("devices ready") && clock.elapsed() < 30000 && devices.state() != QProcess::NotRunning) {
            QThread::msleep(2);
            QFile file(logPath);
            if (file.open(QIODevice::ReadOnly))
                log = file.readAll();
        }
        startSeconds = clock.nsecsElapsed() / 1e9;
        // The tool offers only running interfaces: wait for the carrier.
        for (int i = 0; i < 200; ++i) {
            QProcess link;
            link.start(QStringLiteral("ip"), {"-o", "link", "show", "dev", "orvo2"});
            link.waitForFinished();
            if (link.readAllStandardOutput().contains("LOWER_UP"))
                break;
            QThread::msleep(10);
        }
        if (!log.contains("devices ready")) {
            *error = QStringLiteral("orvo-devsim did not start: %1").arg(QString::fromLocal8Bit(log.right(500)));
            return false;
        }
        return true;
    }

    void stop()
    {
        if (devices.state() == QProcess::NotRunning)
            return;
        devices.terminate();
        if (!devices.waitForFinished(5000)) {
            devices.kill();
            devices.waitForFinished(5000);
        }
    }

    double startSeconds = 0;

private:
    QProcess devices;
    QTemporaryDir logFolder;
};
