// A site of 1,000 devices across four /24s of one /16, played by orvo-devsim, against a
// rack of 100 on the same segment:
//  1. the simulator's start, process start to "devices ready";
//  2. one discovery request through the real controller: answers that reached this host,
//     devices in its device table, drops at the socket (the namespace's UDP RcvbufErrors),
//     the time from the last answer's arrival to the last device entering the table, and
//     how many requests it takes until every device is in the table;
//  3. memory per listed device: the controller process's peak resident memory with the
//     devices listed, less that of a run where nothing answers, over the device count;
//  4. `orvoctl list --json` end to end: wall time and the devices it prints;
//  5. a rename of 300 devices through the real controller and its scheduler, against one of
//     30: wall time until every device is back, the share confirmed, the most runs sending
//     at once, and the discovery requests per second while the runs send and while they
//     watch (the watch asks once an interval whatever the number watched). The runs keep
//     the devices' real pauses; the devices restart in a second.
// The devices stand in a network namespace of their own behind the veth pair orvo2
// (10.78.0.1/16, the tool's side, made here) <-> orvo3, so that their thousand addresses
// are not this namespace's interface addresses and every answer crosses the link.
// Runs only inside scripts/sandbox. Each controller run is a child process of its own.
#include "benchtable.h"
#include "configurationrun.h"
#include "orvo.h"
#include "returnwatcher.h"
#include "runscheduler.h"
#include "sitesegment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int SiteSize = 1000;
constexpr int RackSize = 100;
constexpr int Rounds = 3;
constexpr int BatchSize = 300;
using SiteSegment::ToolAddress;
using SiteSegment::runIp;

int fail(const QString &message)
{
    std::fprintf(stderr, "bench_site: %s\n", qPrintable(message));
    return 1;
}

qint64 realtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The namespace's count of UDP datagrams dropped because a socket's receive buffer was full.
long long udpReceiveBufferErrors()
{
    QFile snmp(QStringLiteral("/proc/net/snmp"));
    if (!snmp.open(QIODevice::ReadOnly))
        return -1;
    QList<QByteArray> names;
    // A /proc file reports no size, so QFile::atEnd() is true at once: read it whole.
    for (const QByteArray &line : snmp.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.value(0) != "Udp:")
            continue;
        if (names.isEmpty()) {
            names = fields;
            continue;
        }
        const int at = names.indexOf("RcvbufErrors");
        return at > 0 ? fields.value(at).toLongLong() : -1;
    }
    return -1;
}

// The drops column of /proc/net/udp for the socket on this local port: datagrams the
// socket's receive buffer had no room for.
long long socketDrops(quint16 port)
{
    QFile udp(QStringLiteral("/proc/net/udp"));
    if (!udp.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray wanted = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : udp.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 13 && fields.at(1).endsWith(wanted))
            return fields.at(12).toLongLong();
    }
    return -1;
}

// Discovery answers arriving at this host, with the kernel's timestamps: a packet socket
// sees every datagram on the link, also those the tool's socket then drops.
class ArrivalCapture
{
public:
    bool open()
    {
        fd = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, htons(ETH_P_IP));
        if (fd < 0)
            return false;
        const int on = 1;
        const int bufferBytes = 32 << 20;  // a whole burst stays in the kernel until read
        return setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) == 0
            && (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bufferBytes, sizeof bufferBytes) == 0
                || setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes) == 0);
    }
    ~ArrivalCapture()
    {
        if (fd >= 0)
            ::close(fd);
    }

    // Answers from port 5002 to `port` since the last call: distinct senders and the last arrival.
    void drain(quint16 port, std::set<quint32> *senders, qint64 *lastNs)
    {
        for (;;) {
            unsigned char packet[64];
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
            if (link.sll_pkttype != PACKET_HOST || size_t(got) < sizeof(iphdr))
                continue;
            iphdr ip;
            std::memcpy(&ip, packet, sizeof ip);
            const size_t ipLength = size_t(ip.ihl) * 4;
            if (ip.protocol != IPPROTO_UDP || size_t(got) < ipLength + sizeof(udphdr) || ipLength + sizeof(udphdr) > sizeof packet)
                continue;
            udphdr udp;
            std::memcpy(&udp, packet + ipLength, sizeof udp);
            if (ntohs(udp.source) != 5002 || ntohs(udp.dest) != port)
                continue;
            for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec stamp;
                    std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                    *lastNs = std::max(*lastNs, qint64(stamp.tv_sec) * 1000000000 + stamp.tv_nsec);
                }
            }
            senders->insert(ntohl(ip.saddr));
        }
    }

private:
    int fd = -1;
};

// The child: one controller on the site's segment, one request, then more until `expected`
// devices are in its table. Prints key=value pairs.
int controllerRun(int expected)
{
    ArrivalCapture capture;
    if (!capture.open())
        return fail(QStringLiteral("packet socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    // The controller's debug lines go to standard error, here /dev/null, as in bench_discovery.
    const int devNull = ::open("/dev/null", O_WRONLY);
    const int savedStderr = ::dup(STDERR_FILENO);
    ::dup2(devNull, STDERR_FILENO);

    ORVO orvo;
    if (!orvo.bindToAddress(QHostAddress(QString::fromLatin1(ToolAddress)))) {
        ::dup2(savedStderr, STDERR_FILENO);
        return fail(QStringLiteral("the controller could not bind %1").arg(QLatin1String(ToolAddress)));
    }
    // Waits until every device is in the table, or nothing has entered it for this long.
    constexpr qint64 QuietNs = 1000LL * 1000 * 1000;
    auto listen = [&](qint64 *lastGrowthNs) {
        int size = orvo.table().size();
        qint64 lastChange = realtimeNs();
        while (size < expected && realtimeNs() - lastChange < QuietNs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (orvo.table().size() != size) {
                size = orvo.table().size();
                lastChange = realtimeNs();
                *lastGrowthNs = lastChange;
            }
        }
    };

    const long long dropsBefore = udpReceiveBufferErrors();
    orvo.scanSlot(QStringLiteral("clear"));
    qint64 lastGrowthNs = 0;
    orvo.scanSlot(QStringLiteral("scan"));
    listen(&lastGrowthNs);
    const long long dropsAfter = udpReceiveBufferErrors();
    const long long droppedBySocket = socketDrops(orvo.boundPort());
    const int listedAfterOne = orvo.table().size();
    std::set<quint32> senders;
    qint64 lastAnswerNs = 0;
    capture.drain(orvo.boundPort(), &senders, &lastAnswerNs);

    int requests = 1;
    while (orvo.table().size() < expected && requests < 10) {
        ++requests;
        orvo.scanSlot(QStringLiteral("scan"));
        qint64 ignored = 0;
        listen(&ignored);
    }
    ::dup2(savedStderr, STDERR_FILENO);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("answers=%zu listed=%d drops=%lld socket_drops=%lld lag_us=%.1f requests=%d all=%d peak_kib=%ld\n", senders.size(),
                listedAfterOne, dropsAfter - dropsBefore, droppedBySocket,
                lastGrowthNs > 0 && lastAnswerNs > 0 ? (lastGrowthNs - lastAnswerNs) / 1e3 : 0.0, requests,
                orvo.table().size(), usage.ru_maxrss);
    return 0;
}

// Renames `count` listed devices at once; prints its figures on one line.
int batchRun(int count)
{
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDERR_FILENO);
    ORVO orvo;
    if (!orvo.bindToAddress(QHostAddress(QString::fromLatin1(ToolAddress))))
        return fail(QStringLiteral("the controller could not bind %1").arg(QLatin1String(ToolAddress)));
    orvo.scanSlot(QStringLiteral("clear"));
    for (int request = 0; request < 10 && orvo.table().size() < count; ++request) {
        orvo.scanSlot(QStringLiteral("scan"));
        QElapsedTimer wait;
        wait.start();
        while (orvo.table().size() < count && wait.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (orvo.table().size() < count)
        return fail(QStringLiteral("%1 of %2 devices listed").arg(orvo.table().size()).arg(count));
    RunScheduler *scheduler = RunScheduler::of(&orvo);
    ReturnWatcher *watcher = ReturnWatcher::of(&orvo);
    std::vector<std::unique_ptr<ConfigurationRun>> runs;
    QElapsedTimer clock;
    clock.start();
    scheduler->beginBatch();
    for (const QString &mac : orvo.table().macsInOrder()) {
        const DeviceRecord device = orvo.table().find(mac)->record();
        SaveRequest request;
        request.mac = mac;
        request.sendName = true;
        request.hostName = QStringLiteral("Site-%1").arg(runs.size() + 1);
        request.fixedAddress = !device.isDhcp;
        request.ip = device.ip;
        request.netmask = device.netmask;
        request.gateway = device.gateway;
        request.primaryDns = device.primaryDns;
        request.secondaryDns = device.secondaryDns;
        runs.push_back(std::make_unique<ConfigurationRun>(&orvo));
        runs.back()->startSave(request, true);
    }
    scheduler->endBatch();
    int mostSending = 0;
    double sendingSeconds = 0;
    int requestsWhileSending = 0;
    const int requestsAtStart = watcher->requestsSent();
    bool sending = true;
    while (clock.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        mostSending = std::max(mostSending, scheduler->sendingCount());
        const bool anySending = std::any_of(runs.cbegin(), runs.cend(), [](const auto &run) { return run->isRunning(); });
        if (sending && !anySending) {
            sending = false;
            sendingSeconds = clock.nsecsElapsed() / 1e9;
            requestsWhileSending = watcher->requestsSent() - requestsAtStart;
        }
        if (std::none_of(runs.cbegin(), runs.cend(), [](const auto &run) { return run->isBusy(); }))
            break;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    int confirmed = 0;
    std::map<std::pair<int, int>, int> outcomes;
    int failedInRows = 0;
    for (const auto &run : runs) {
        const bool ok = run->outcome() == ConfigurationRun::Outcome::Confirmed
            && run->returnCheck() == ConfigurationRun::Return::AsSaved;
        confirmed += ok ? 1 : 0;
        failedInRows += !ok && orvo.rowOfMac(run->deviceMac()) >= 0 ? 1 : 0;
        if (!ok && qEnvironmentVariableIsSet("ORVO_BENCH_SITE_WHY"))
            std::fprintf(stdout, "%s: %s | %s\n", qPrintable(run->deviceMac()), qPrintable(run->message()),
                         qPrintable(run->returnMessage()));
        ++outcomes[{int(run->outcome()), int(run->returnCheck())}];
    }
    std::fprintf(stdout, "failed_in_rows=%d ", failedInRows);
    // What the others ended with, for whoever reads the log: outcome/return=count.
    for (const auto &[kind, number] : outcomes)
        std::fprintf(stdout, "outcome/return %d/%d=%d ", kind.first, kind.second, number);
    const int watchRequests = watcher->requestsSent() - requestsAtStart - requestsWhileSending;
    std::printf("seconds=%.2f confirmed=%d most_sending=%d send_rps=%.2f watch_rps=%.2f\n", seconds, confirmed, mostSending,
                requestsWhileSending / std::max(0.001, sendingSeconds),
                watchRequests / std::max(0.001, seconds - sendingSeconds));
    return 0;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    QByteArray output;
};

// Runs a program with its standard output to a file; its wall time (from fork to wait4).
Run runChild(const QString &program, const QStringList &arguments, const QString &outputPath)
{
    Run run;
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &text : storage)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const QByteArray path = outputPath.toLocal8Bit();
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        const int out = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return run;
    run.seconds = clock.nsecsElapsed() / 1e9;
    QFile file(outputPath);
    if (file.open(QIODevice::ReadOnly))
        run.output = file.readAll();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

struct Discovery {
    std::vector<double> answers, listed, drops, socketDrops, lagUs, requests, all, peakKiB;
};

bool parseDiscovery(const QByteArray &line, Discovery *into)
{
    std::map<QByteArray, double> values;
    for (const QByteArray &pair : line.trimmed().split(' ')) {
        const int equals = pair.indexOf('=');
        if (equals > 0)
            values[pair.left(equals)] = pair.mid(equals + 1).toDouble();
    }
    if (values.size() != 8)
        return false;
    into->answers.push_back(values["answers"]);
    into->listed.push_back(values["listed"]);
    into->drops.push_back(values["drops"]);
    into->socketDrops.push_back(values["socket_drops"]);
    into->lagUs.push_back(values["lag_us"]);
    into->requests.push_back(values["requests"]);
    into->all.push_back(values["all"]);
    into->peakKiB.push_back(values["peak_kib"]);
    return true;
}

// The number of devices in orvoctl's JSON: an array of them, or an object holding one.
int devicesPrinted(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (document.isArray())
        return document.array().size();
    const QJsonObject object = document.object();
    for (const QString &key : {QStringLiteral("devices"), QStringLiteral("listed")}) {
        if (object.value(key).isArray())
            return object.value(key).toArray().size();
    }
    return -1;
}

std::string text(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--controller") == 0)
        return controllerRun(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--batch") == 0)
        return batchRun(std::atoi(argv[2]));
    if (qEnvironmentVariable("ORVO_SANDBOX") != QLatin1String("1")) {
        std::fprintf(stderr, "bench_site: run me inside scripts/sandbox\n");
        return 2;
    }
    QTemporaryDir scratch;
    const QString self = QCoreApplication::applicationFilePath();
    const QString outputPath = scratch.filePath(QStringLiteral("output"));

    Site site;
    QString error;
    std::map<int, double> startSeconds;
    std::map<int, Discovery> discovery;
    std::map<int, std::vector<double>> listSeconds, listPrinted, listDrops;
    // "bench_site batch": the batch figures alone.
    const bool batchOnly = argc == 2 && std::strcmp(argv[1], "batch") == 0;
    for (const int count : {0, RackSize, SiteSize}) {
        if (batchOnly)
            break;
        if (!site.start(count, &error))
            return fail(error);
        startSeconds[count] = site.startSeconds;
        for (int round = 0; round < Rounds; ++round) {
            const Run run = runChild(self, {QStringLiteral("--controller"), QString::number(count)}, outputPath);
            if (!run.ok || !parseDiscovery(run.output, &discovery[count]))
                return fail(QStringLiteral("controller run with %1 devices: %2").arg(count).arg(QString::fromLocal8Bit(run.output)));
            if (count == 0)
                continue;
            const long long dropsBefore = udpReceiveBufferErrors();
            const Run list = runChild(QStringLiteral(ORVOCTL_PATH),
                                      {QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("-i"),
                                       QStringLiteral("orvo2")},
                                      outputPath);
            if (!list.ok)
                return fail(QStringLiteral("orvoctl list with %1 devices failed").arg(count));
            listSeconds[count].push_back(list.seconds);
            listPrinted[count].push_back(devicesPrinted(list.output));
            listDrops[count].push_back(double(udpReceiveBufferErrors() - dropsBefore));
        }
    }
    // The batch: one run each, its figures as the child printed them.
    std::map<int, QByteArray> batch;
    for (const int count : {BatchSize / 10, BatchSize}) {
        if (!site.start(count, &error))
            return fail(error);
        const Run run = runChild(self, {QStringLiteral("--batch"), QString::number(count)}, outputPath);
        if (!run.ok)
            return fail(QStringLiteral("batch of %1: %2").arg(count).arg(QString::fromLocal8Bit(run.output)));
        batch[count] = run.output.trimmed();
        std::fprintf(stderr, "bench_site: batch of %d: %s\n", count, batch[count].constData());
    }
    site.stop();
    (void)runIp({"link", "del", "orvo2"});

    using BenchTable::median;
    using BenchTable::row;
    const std::string bench = "site of 1000 devices on a /16 (" + std::to_string(Rounds) + " runs, median)";
    const std::string site1000 = "1000 devices, 4 /24s", rack100 = "100 devices, same segment";
    if (!qEnvironmentVariableIsSet("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    row(bench, "orvo-devsim start, process to ready: " + site1000, BenchTable::format(startSeconds[SiteSize] * 1000, "ms"),
        rack100, BenchTable::format(startSeconds[RackSize] * 1000, "ms"),
        startSeconds[SiteSize] / SiteSize / (startSeconds[RackSize] / RackSize));
    const Discovery &big = discovery[SiteSize], &small = discovery[RackSize], &empty = discovery[0];
    row(bench, "one request: answers arrived / in the device table / dropped (RcvbufErrors; the socket's drops)",
        text(median(big.answers)) + " / " + text(median(big.listed)) + " / " + text(median(big.drops)) + "; "
            + text(median(big.socketDrops)),
        rack100,
        text(median(small.answers)) + " / " + text(median(small.listed)) + " / " + text(median(small.drops)) + "; "
            + text(median(small.socketDrops)),
        (median(big.listed) / std::max(1.0, median(big.answers))) / (median(small.listed) / std::max(1.0, median(small.answers))));
    row(bench, "last answer arrived -> last device into the table (one request)",
        BenchTable::format(median(big.lagUs), "µs"), rack100, BenchTable::format(median(small.lagUs), "µs"),
        median(big.lagUs) / std::max(1.0, median(small.lagUs)));
    row(bench, "requests until all are in the table (of 10 at most; devices then)",
        text(median(big.requests)) + " (" + text(median(big.all)) + ")", rack100,
        text(median(small.requests)) + " (" + text(median(small.all)) + ")",
        median(big.requests) / median(small.requests));
    const double perDevice = (median(big.peakKiB) - median(empty.peakKiB)) / SiteSize;
    const double perRackDevice = (median(small.peakKiB) - median(empty.peakKiB)) / RackSize;
    row(bench, "controller peak memory over a run where none answers, per device",
        BenchTable::format(perDevice, "KiB"), rack100 + " (empty run " + BenchTable::format(median(empty.peakKiB) / 1024, "MiB") + ")",
        BenchTable::format(perRackDevice, "KiB"), perDevice / std::max(0.01, perRackDevice));
    row(bench, "orvoctl list --json: wall time (devices printed; drops)",
        BenchTable::format(median(listSeconds[SiteSize]), "s") + " (" + text(median(listPrinted[SiteSize])) + "; "
            + text(median(listDrops[SiteSize])) + ")",
        rack100,
        BenchTable::format(median(listSeconds[RackSize]), "s") + " (" + text(median(listPrinted[RackSize])) + "; "
            + text(median(listDrops[RackSize])) + ")",
        median(listSeconds[SiteSize]) / median(listSeconds[RackSize]));
    const auto figure = [&batch](int count, const char *key) {
        for (const QByteArray &pair : batch[count].split(' ')) {
            if (pair.startsWith(QByteArray(key) + '='))
                return pair.mid(int(std::strlen(key)) + 1).toDouble();
        }
        return 0.0;
    };
    const auto rate = [](double perSecond) { return QString::number(perSecond, 'f', 2).toStdString() + "/s"; };
    const std::string big300 = std::to_string(BatchSize) + " devices", small30 = std::to_string(BatchSize / 10) + " devices";
    row(bench, "rename batch: wall time until all are back (confirmed; most sending at once)",
        BenchTable::format(figure(BatchSize, "seconds"), "s") + " (" + text(figure(BatchSize, "confirmed")) + "; "
            + text(figure(BatchSize, "most_sending")) + ")",
        small30,
        BenchTable::format(figure(BatchSize / 10, "seconds"), "s") + " (" + text(figure(BatchSize / 10, "confirmed")) + "; "
            + text(figure(BatchSize / 10, "most_sending")) + ")",
        figure(BatchSize, "seconds") / std::max(0.001, figure(BatchSize / 10, "seconds")));
    row(bench, "rename batch: discovery requests per second while sending / while watching: " + big300,
        rate(figure(BatchSize, "send_rps")) + " / " + rate(figure(BatchSize, "watch_rps")), small30,
        rate(figure(BatchSize / 10, "send_rps")) + " / " + rate(figure(BatchSize / 10, "watch_rps")),
        figure(BatchSize, "watch_rps") / std::max(0.001, figure(BatchSize / 10, "watch_rps")));
    return 0;
}
