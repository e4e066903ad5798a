// The receive path: bursts of discovery replies through a real socket into the
// controller's processDatagrams, set against a bare loop that only reads the same
// datagrams from a socket. Runs only inside scripts/sandbox: the replies go from the
// devices' side (10.77.0.2, port 5002) to the tool's side (10.77.0.1).
//
// Every burst holds 100 replies with distinct MAC addresses and the controller's list is
// cleared before each one, so every reply becomes a new row, as in a full scan. The burst
// is sent and has arrived before the clock starts; the clock stops when the last reply
// of the burst has been read (and, for the controller, listed).
#include "benchtable.h"
#include "datagram.h"
#include "orvo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace Datagram;

namespace {

constexpr int BurstSize = ORVO::MaxDevices;
const QHostAddress toolAddress(QStringLiteral("10.77.0.1"));
const QHostAddress deviceAddress(QStringLiteral("10.77.0.2"));

QList<QByteArray> burst()
{
    QList<QByteArray> replies;
    for (int n = 0; n < BurstSize; ++n) {
        DeviceInfo device;
        device.isDhcp = n % 3 == 0;
        device.hostName = QStringLiteral("bench-cam-%1").arg(n);
        device.mac = QStringLiteral("02:4E:56:06:00:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
        device.ip = QStringLiteral("10.77.0.%1").arg(10 + n);
        device.netmask = QStringLiteral("255.255.255.0");
        device.gateway = QStringLiteral("10.77.0.254");
        device.primaryDns = QStringLiteral("10.77.0.253");
        device.secondaryDns = QStringLiteral("10.77.0.252");
        replies << encodeDiscoveryReply(device);
    }
    return replies;
}

bool sendBurst(QUdpSocket &sender, const QList<QByteArray> &replies, quint16 port)
{
    for (const QByteArray &reply : replies) {
        if (sender.writeDatagram(reply, toolAddress, port) != reply.size()) {
            std::fprintf(stderr, "bench_receive: send failed: %s\n", qPrintable(sender.errorString()));
            return false;
        }
    }
    // Local delivery is quick, but let the last datagrams settle before the clock starts.
    QThread::usleep(2000);
    return true;
}

// Seconds per burst for a bare reader: one read per datagram, nothing else.
double bareLoop(QUdpSocket &sender, const QList<QByteArray> &replies, int rounds)
{
    QUdpSocket receiver;
    if (!receiver.bind(toolAddress, 0)) {
        std::fprintf(stderr, "bench_receive: bind: %s\n", qPrintable(receiver.errorString()));
        return -1;
    }
    std::vector<double> seconds;
    char buffer[2048];
    for (int round = 0; round < rounds; ++round) {
        if (!sendBurst(sender, replies, receiver.localPort()))
            return -1;
        QElapsedTimer clock;
        clock.start();
        int read = 0;
        while (read < replies.size()) {
            if (!receiver.hasPendingDatagrams() && !receiver.waitForReadyRead(1000))
                break;
            const qint64 size = receiver.pendingDatagramSize();
            QHostAddress source;
            quint16 port = 0;
            if (receiver.readDatagram(buffer, qMin<qint64>(size, sizeof buffer), &source, &port) >= 0)
                ++read;
        }
        seconds.push_back(clock.nsecsElapsed() / 1e9);
        if (read != replies.size()) {
            std::fprintf(stderr, "bench_receive: bare loop read %d of %d\n", read, int(replies.size()));
            return -1;
        }
    }
    return BenchTable::median(seconds);
}

enum class Drive { EventLoop, DirectCalls };

// Seconds per burst through the controller: "clear", the burst, every reply listed.
double controller(QUdpSocket &sender, const QList<QByteArray> &replies, int rounds, Drive drive)
{
    ORVO orvo;
    if (!orvo.bindToAddress(toolAddress)) {
        std::fprintf(stderr, "bench_receive: the controller could not bind %s\n", qPrintable(toolAddress.toString()));
        return -1;
    }
    int listed = 0;
    QObject::connect(&orvo, &ORVO::setModelList, [&listed] { ++listed; });
    std::vector<double> seconds;
    for (int round = 0; round < rounds; ++round) {
        orvo.scanSlot(QStringLiteral("clear"));
        listed = 0;
        if (!sendBurst(sender, replies, orvo.boundPort()))
            return -1;
        QElapsedTimer clock;
        clock.start();
        if (drive == Drive::EventLoop) {
            // As in the program: one datagram per readyRead notification.
            while (listed < replies.size() && clock.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
        } else {
            for (int i = 0; i < replies.size(); ++i)
                orvo.processDatagrams();
        }
        seconds.push_back(clock.nsecsElapsed() / 1e9);
        if (listed != replies.size() || orvo.listedDeviceCount() != replies.size()) {
            std::fprintf(stderr, "bench_receive: the controller listed %d of %d\n", listed, int(replies.size()));
            return -1;
        }
    }
    return BenchTable::median(seconds);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariable("ORVO_SANDBOX") != QLatin1String("1")) {
        std::fprintf(stderr, "bench_receive: run me inside scripts/sandbox\n");
        return 2;
    }
    const int rounds = qEnvironmentVariableIsSet("ORVO_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("ORVO_BENCH_ROUNDS") : 200;

    // The controller's debug lines go to the default handler, as in the program; it writes
    // them to standard error, which is sent to /dev/null unless ORVO_BENCH_LOG names a file.
    const QByteArray logFile = qgetenv("ORVO_BENCH_LOG");
    const int logFd = ::open(logFile.isEmpty() ? "/dev/null" : logFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (logFd < 0 || ::dup2(logFd, STDERR_FILENO) < 0) {
        std::perror("bench_receive: redirecting the debug lines");
        return 1;
    }

    QUdpSocket sender;
    if (!sender.bind(deviceAddress, DevicePort, QAbstractSocket::ShareAddress)) {
        std::fprintf(stdout, "bench_receive: bind %s:%u failed\n", qPrintable(deviceAddress.toString()), DevicePort);
        return 1;
    }
    const QList<QByteArray> replies = burst();

    const double bare = bareLoop(sender, replies, rounds);
    const double logged = controller(sender, replies, rounds, Drive::EventLoop);
    const double direct = controller(sender, replies, rounds, Drive::DirectCalls);
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.discovery.debug=false"));
    const double quiet = controller(sender, replies, rounds, Drive::EventLoop);
    QLoggingCategory::setFilterRules(QString());
    if (bare <= 0 || logged <= 0 || direct <= 0 || quiet <= 0)
        return 1;

    const auto rate = [](double secondsPerBurst) { return BenchTable::format(BurstSize / secondsPerBurst, "replies/s"); };
    const std::string baseline = "bare receive loop";
    if (!qEnvironmentVariableIsSet("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    BenchTable::row("receive path", "controller, readyRead -> processDatagrams (debug lines on)", rate(logged), baseline,
                    rate(bare), logged / bare);
    BenchTable::row("receive path", "controller, processDatagrams called in a loop (debug lines on)", rate(direct),
                    baseline, rate(bare), direct / bare);
    BenchTable::row("receive path", "controller, readyRead -> processDatagrams (orvo.discovery.debug=false)",
                    rate(quiet), baseline, rate(bare), quiet / bare);
    return 0;
}
