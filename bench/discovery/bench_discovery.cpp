// Discovery of 100 simulated devices: the time from the discovery request leaving to the
// 100th setModelList, against the time the simulator needed to send its 100 answers
// (from the same request to its 100th answer on the wire), and how far the controller
// trails the simulator's last answer. Runs only inside
// scripts/sandbox, with orvo-devsim playing the devices on orvo1.
//
// Both spans start when the controller is asked to scan (it sends the request at once; its
// loopback copy can reach the simulator before the kernel reports the copy leaving on the
// veth, so the wire time of the request is no earlier start). The simulator's answers are
// timed by the kernel: a packet socket in this namespace records the timestamp of every
// outgoing UDP datagram, and the answers are picked out of that record after each round,
// so the capture costs the controller nothing while it works.
#include "benchtable.h"
#include "orvo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int DeviceCount = 100;
const QHostAddress toolAddress(QStringLiteral("10.77.0.1"));

qint64 realtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Outgoing IPv4/UDP datagrams of this namespace, with the kernel's timestamps.
class Capture
{
public:
    struct Datagram {
        qint64 atNs;
        quint32 source;
        quint16 sourcePort;
        quint32 destination;
        quint16 destinationPort;
    };

    bool open()
    {
        // ETH_P_ALL: only such taps see datagrams as they leave (IPv4 is picked out below).
        fd = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, htons(ETH_P_ALL));
        if (fd < 0)
            return false;
        const int on = 1;
        const int bufferBytes = 16 << 20;  // a whole round stays in the kernel until read
        return setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) == 0
            && (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bufferBytes, sizeof bufferBytes) == 0
                || setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes) == 0);
    }
    ~Capture()
    {
        if (fd >= 0)
            ::close(fd);
    }

    std::vector<Datagram> drain()
    {
        std::vector<Datagram> seen;
        for (;;) {
            unsigned char packet[128];
            char control[CMSG_SPACE(sizeof(timespec))];
            sockaddr_ll link{};
            iovec io{packet, sizeof packet};
            msghdr message{};
            message.msg_name = &link;
            message.msg_namelen = sizeof link;
            message.msg_iov = &io;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t got = ::recvmsg(fd, &message, MSG_TRUNC);
            if (got < 0)
                break;
            // Each datagram once: as it left its sender (a loopback copy is seen again arriving).
            if (link.sll_pkttype != PACKET_OUTGOING || link.sll_protocol != htons(ETH_P_IP))
                continue;
            const size_t have = std::min<size_t>(size_t(got), sizeof packet);
            if (have < sizeof(iphdr))
                continue;
            iphdr ip;
            std::memcpy(&ip, packet, sizeof ip);
            const size_t ipLength = size_t(ip.ihl) * 4;
            if (ip.protocol != IPPROTO_UDP || ipLength < sizeof(iphdr) || have < ipLength + sizeof(udphdr))
                continue;
            udphdr udp;
            std::memcpy(&udp, packet + ipLength, sizeof udp);
            qint64 atNs = -1;
            for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec stamp;
                    std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                    atNs = qint64(stamp.tv_sec) * 1000000000 + stamp.tv_nsec;
                }
            }
            if (atNs > 0)
                seen.push_back({atNs, ntohl(ip.saddr), ntohs(udp.source), ntohl(ip.daddr), ntohs(udp.dest)});
        }
        return seen;
    }

private:
    int fd = -1;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariable("ORVO_SANDBOX") != QLatin1String("1")) {
        std::fprintf(stderr, "bench_discovery: run me inside scripts/sandbox\n");
        return 2;
    }
    const int rounds = qEnvironmentVariableIsSet("ORVO_BENCH_ROUNDS")
        ? qBound(1, qEnvironmentVariableIntValue("ORVO_BENCH_ROUNDS"), 200)
        : 21;

    Capture capture;
    if (!capture.open()) {
        std::perror("bench_discovery: packet socket");
        return 1;
    }

    QProcess simulator;
    simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    simulator.start(QStringLiteral(ORVO_DEVSIM_PATH),
                    {QStringLiteral("--count"), QString::number(DeviceCount), QStringLiteral("--first-address"),
                     QStringLiteral("10.77.0.10"), QStringLiteral("--create-on"), QStringLiteral("orvo1"),
                     QStringLiteral("--quiet")});
    QElapsedTimer waited;
    waited.start();
    QByteArray simulatorLog;
    while (!simulatorLog.contains("devices ready") && waited.elapsed() < 20000
           && simulator.state() != QProcess::NotRunning) {
        simulator.waitForReadyRead(500);
        simulatorLog += simulator.readAllStandardOutput();
    }
    if (!simulatorLog.contains("devices ready")) {
        std::fprintf(stderr, "bench_discovery: orvo-devsim did not start:\n%s\n", simulatorLog.constData());
        return 1;
    }

    // The controller's debug lines: the default handler writes them to standard error,
    // here /dev/null, as bench_receive does.
    const int devNull = ::open("/dev/null", O_WRONLY);
    const int savedStderr = ::dup(STDERR_FILENO);
    ::dup2(devNull, STDERR_FILENO);

    ORVO orvo;
    if (!orvo.bindToAddress(toolAddress)) {
        ::dup2(savedStderr, STDERR_FILENO);
        std::fprintf(stderr, "bench_discovery: the controller could not bind %s\n", qPrintable(toolAddress.toString()));
        return 1;
    }
    int listed = 0;
    qint64 hundredthNs = 0;
    QObject::connect(&orvo, &ORVO::setModelList, [&] {
        if (++listed == DeviceCount)
            hundredthNs = realtimeNs();
    });

    std::vector<double> toolSeconds, simulatorSeconds;
    QString failure;
    for (int round = 0; round < rounds && failure.isEmpty(); ++round) {
        // Stragglers of the last round are read and dropped before the clock starts.
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 250)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        capture.drain();

        orvo.scanSlot(QStringLiteral("clear"));
        listed = 0;
        hundredthNs = 0;
        const qint64 requestNs = realtimeNs();
        orvo.scanSlot(QStringLiteral("scan"));
        QElapsedTimer clock;
        clock.start();
        while (listed < DeviceCount && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (listed < DeviceCount) {
            failure = QStringLiteral("round %1: %2 of %3 devices listed").arg(round).arg(listed).arg(DeviceCount);
            break;
        }

        const quint16 toolPort = orvo.boundPort();
        std::set<quint32> answered;
        qint64 lastAnswerNs = -1;
        const std::vector<Capture::Datagram> captured = capture.drain();
        if (qEnvironmentVariableIsSet("ORVO_BENCH_DUMP")) {
            for (const Capture::Datagram &d : captured)
                std::fprintf(stdout, "%lld %s:%u -> %s:%u\n", static_cast<long long>(d.atNs - requestNs),
                             qPrintable(QHostAddress(d.source).toString()), d.sourcePort,
                             qPrintable(QHostAddress(d.destination).toString()), d.destinationPort);
        }
        for (const Capture::Datagram &d : captured) {
            if (d.destination == toolAddress.toIPv4Address() && d.destinationPort == toolPort && d.sourcePort == 5002
                && answered.insert(d.source).second)
                lastAnswerNs = qMax(lastAnswerNs, d.atNs);
        }
        if (int(answered.size()) != DeviceCount) {
            failure = QStringLiteral("round %1: the capture holds answers from %2 devices").arg(round).arg(answered.size());
            break;
        }
        toolSeconds.push_back(double(hundredthNs - requestNs) / 1e9);
        simulatorSeconds.push_back(double(lastAnswerNs - requestNs) / 1e9);
    }
    ::dup2(savedStderr, STDERR_FILENO);

    simulator.terminate();
    if (!simulator.waitForFinished(5000))
        simulator.kill();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "bench_discovery: %s\n", qPrintable(failure));
        return 1;
    }

    const double tool = BenchTable::median(toolSeconds), sim = BenchTable::median(simulatorSeconds);
    if (!qEnvironmentVariableIsSet("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    BenchTable::row("discovery of 100 devices (" + std::to_string(rounds) + " scans, median)",
                    "scan request sent -> 100th setModelList", BenchTable::format(tool * 1000, "ms"),
                    "scan request sent -> simulator's 100th answer sent", BenchTable::format(sim * 1000, "ms"),
                    tool / sim);
    // How far the controller trails the simulator, in answers' worth of the simulator's time.
    std::vector<double> lags;
    for (size_t i = 0; i < toolSeconds.size(); ++i)
        lags.push_back(toolSeconds[i] - simulatorSeconds[i]);
    const double lag = BenchTable::median(lags), perAnswer = sim / DeviceCount;
    BenchTable::row("discovery of 100 devices (" + std::to_string(rounds) + " scans, median)",
                    "100th setModelList after the 100th answer sent", BenchTable::format(lag * 1e6, "µs"),
                    "simulator's time per answer", BenchTable::format(perAnswer * 1e6, "µs"), lag / perAnswer);
    return 0;
}
