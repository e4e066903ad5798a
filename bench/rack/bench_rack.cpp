// A rack on one controller, played by orvo-devsim inside scripts/sandbox:
//  1. discovery requests and replies per second while 100 devices are watched through
//     their restart, against one device (target: the same request rate);
//  2. the share of a 50-device batch ending confirmed when every device loses 10 % of the
//     datagrams, with the default retries against none (target: at least 99 % with them);
//  3. the time until the models of 100 devices are stored, asked side by side as `orvoctl
//     list` asks them, against asking one device at a time;
//  4. the wall time of renaming and readdressing 12 devices that share one factory address
//     (their runs go one after another, each device moved by MAC first and restarted twice)
//     against 12 devices on addresses of their own (side by side).
// The configuration runs keep a quarter (watch) or a tenth (batch) of the devices' pauses.
#include "benchtable.h"
#include "configurationrun.h"
#include "devsimprocess.h"
#include "rununtil.h"
#include "listeverydevice.h"
#include "orvo.h"
#include "returnwatcher.h"
#include "runscheduler.h"
#include "session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "bench_rack: %s\n", qPrintable(message));
    return 1;
}

// A controller on the tool's side with every device listed (asking again while some are missing).
std::unique_ptr<ORVO> listed(int count)
{
    auto orvo = std::make_unique<ORVO>();
    if (!orvo->bindToAddress(QHostAddress(QStringLiteral("10.77.0.1"))))
        return nullptr;
    return listEveryDevice(*orvo, count, 30) ? std::move(orvo) : nullptr;
}

struct WatchFigures {
    double requestsPerSecond = 0;
    double repliesPerSecond = 0;
};

// Every listed device rebooted at once and watched until all are back.
bool watchRates(int count, QProcess &simulator, const QString &log, WatchFigures *figures)
{
    if (!startSimulator(simulator, log, count, {"--reboot-ms", "4000"}))
        return false;
    std::unique_ptr<ORVO> orvo = listed(count);
    if (!orvo)
        return false;
    int replies = 0;
    QObject::connect(orvo->events(), &ControllerEvents::discoveryReplySeen, orvo.get(), [&replies] { ++replies; });
    std::vector<std::unique_ptr<ConfigurationRun>> runs;
    for (int row = 0; row < count; ++row) {
        runs.push_back(std::make_unique<ConfigurationRun>(orvo.get()));
        runs.back()->setTiming(ConfigurationRun::Timing().scaled(0.25));
        runs.back()->startReboot(orvo->deviceAt(row).mac);
    }
    (void)runUntil([&] { return std::none_of(runs.cbegin(), runs.cend(), [](const auto &run) { return run->isRunning(); }); },
                    20000);
    const int repliesBefore = replies;
    const int requestsBefore = ReturnWatcher::of(orvo.get())->requestsSent();
    QElapsedTimer clock;
    clock.start();
    (void)runUntil([&] { return std::none_of(runs.cbegin(), runs.cend(), [](const auto &run) { return run->isBusy(); }); },
                    60000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    for (const auto &run : runs) {
        if (run->returnCheck() != ConfigurationRun::Return::AsSaved)
            return false;
    }
    figures->requestsPerSecond = (ReturnWatcher::of(orvo.get())->requestsSent() - requestsBefore) / seconds;
    figures->repliesPerSecond = (replies - repliesBefore) / seconds;
    return true;
}

// 50 devices renamed side by side while each loses `drop` % of the datagrams: the share confirmed.
bool confirmedShare(int retries, QProcess &simulator, const QString &log, double *share)
{
    constexpr int Count = 50;
    if (!startSimulator(simulator, log, Count, {"--drop", "10", "--reboot-ms", "300", "--seed", QString::number(11 + retries)}))
        return false;
    std::unique_ptr<ORVO> orvo = listed(Count);
    if (!orvo)
        return false;
    std::vector<std::unique_ptr<ConfigurationRun>> runs;
    for (int row = 0; row < Count; ++row) {
        const DeviceRecord device = orvo->deviceAt(row);
        SaveRequest request;
        request.mac = device.mac;
        request.sendName = true;
        request.hostName = QStringLiteral("Lossy-%1").arg(row);
        request.fixedAddress = true;
        request.ip = device.ip;
        request.netmask = device.netmask;
        request.gateway = device.gateway;
        request.primaryDns = device.primaryDns;
        request.secondaryDns = device.secondaryDns;
        ConfigurationRun::Timing timing = ConfigurationRun::Timing().scaled(0.1);
        timing.retries = retries;
        runs.push_back(std::make_unique<ConfigurationRun>(orvo.get()));
        runs.back()->setTiming(timing);
        runs.back()->startSave(request, true);
    }
    (void)runUntil([&] { return std::none_of(runs.cbegin(), runs.cend(), [](const auto &run) { return run->isBusy(); }); },
                    120000);
    int confirmed = 0;
    QMap<QString, int> others;  // what the rest ended as, for stderr
    for (const auto &run : runs) {
        const bool ok = run->outcome() == ConfigurationRun::Outcome::Confirmed
            && run->returnCheck() == ConfigurationRun::Return::AsSaved;
        confirmed += ok ? 1 : 0;
        if (!ok)
            ++others[QStringLiteral("outcome %1 return %2").arg(int(run->outcome())).arg(int(run->returnCheck()))];

    }
    for (auto it = others.cbegin(); it != others.cend(); ++it)
        std::fprintf(stderr, "bench_rack: %d retries: %d devices ended with %s\n", retries, it.value(), qPrintable(it.key()));
    *share = 100.0 * confirmed / Count;
    return true;
}

// Twelve devices given names and addresses of their own, as one batch: the seconds until
// every run is over (all must end confirmed and back as saved).
bool twelveDevices(bool sharingOneAddress, QProcess &simulator, const QString &log, double *seconds)
{
    constexpr int Count = 12;
    QStringList devices;
    for (int n = 1; n <= Count; ++n) {
        const QString address = sharingOneAddress ? QStringLiteral("10.77.0.20") : QStringLiteral("10.77.0.%1").arg(30 + n);
        devices << QStringLiteral("--device")
                << QStringLiteral("address=%1,mac=02:4E:56:06:60:%2,name=Fresh-%3,move=1")
                       .arg(address)
                       .arg(n, 2, 16, QLatin1Char('0'))
                       .arg(n);
    }
    if (!startSimulator(simulator, log, 0, devices + QStringList{"--reboot-ms", "1000"}))
        return false;
    std::unique_ptr<ORVO> orvo = listed(Count);
    if (!orvo)
        return false;
    std::vector<std::unique_ptr<ConfigurationRun>> runs;
    RunScheduler *scheduler = RunScheduler::of(orvo.get());
    QElapsedTimer clock;
    clock.start();
    scheduler->beginBatch();
    for (int row = 0; row < Count; ++row) {
        const DeviceRecord device = orvo->deviceAt(row);
        SaveRequest request;
        request.mac = device.mac;
        request.sendName = true;
        request.hostName = QStringLiteral("Twelve-%1").arg(row + 1);
        request.fixedAddress = true;
        request.ip = QStringLiteral("10.77.0.%1").arg(100 + row);
        request.netmask = QStringLiteral("255.255.255.0");
        request.gateway = QStringLiteral("10.77.0.1");
        request.primaryDns = QStringLiteral("10.77.0.1");
        request.secondaryDns = QStringLiteral("0.0.0.0");
        runs.push_back(std::make_unique<ConfigurationRun>(orvo.get()));
        runs.back()->setTiming(ConfigurationRun::Timing().scaled(0.25));
        runs.back()->startSave(request, true);
    }
    scheduler->endBatch();
    (void)runUntil([&] { return std::none_of(runs.cbegin(), runs.cend(), [](const auto &run) { return run->isBusy(); }); },
                   600000);
    *seconds = clock.nsecsElapsed() / 1e9;
    return std::all_of(runs.cbegin(), runs.cend(), [](const auto &run) {
        return run->outcome() == ConfigurationRun::Outcome::Confirmed && run->returnCheck() == ConfigurationRun::Return::AsSaved;
    });
}

// The model queries of 100 devices that each answer 50 ms late, as `orvoctl list` asks
// them after its listening time: side by side (the seconds until every model is stored),
// and one device at a time as before (the baseline).
bool listModels(QProcess &simulator, const QString &log, double *together, double *oneByOne)
{
    constexpr int Count = 100;
    if (!startSimulator(simulator, log, Count, {"--delay", "50"}))
        return false;
    std::unique_ptr<ORVO> orvo = listed(Count);
    if (!orvo)
        return false;
    QStringList macs;
    for (int row = 0; row < Count; ++row)
        macs << orvo->deviceAt(row).mac;
    Cli::Session session(orvo.get());
    QElapsedTimer clock;
    clock.start();
    session.queryModels(macs);
    *together = clock.nsecsElapsed() / 1e9;
    for (int row = 0; row < Count; ++row) {
        if (orvo->deviceAt(row).modelName.isEmpty())
            return false;
    }
    clock.restart();
    for (const QString &mac : qAsConst(macs))
        session.queryModel(mac);
    *oneByOne = clock.nsecsElapsed() / 1e9;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    if (qEnvironmentVariableIsEmpty("ORVO_SANDBOX"))
        return fail(QStringLiteral("run me inside scripts/sandbox"));
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("devsim.log"));
    QProcess simulator;

    WatchFigures one;
    WatchFigures hundred;
    if (!watchRates(1, simulator, log, &one) || !watchRates(100, simulator, log, &hundred))
        return fail(QStringLiteral("the watch did not see every device come back"));
    double withRetries = 0;
    double without = 0;
    if (!confirmedShare(2, simulator, log, &withRetries) || !confirmedShare(0, simulator, log, &without))
        return fail(QStringLiteral("the lossy batch did not run"));
    double sharedSeconds = 0;
    double ownSeconds = 0;
    if (!twelveDevices(true, simulator, log, &sharedSeconds) || !twelveDevices(false, simulator, log, &ownSeconds))
        return fail(QStringLiteral("a batch of twelve did not end confirmed"));
    double together = 0;
    double oneByOne = 0;
    const bool modelsListed = listModels(simulator, log, &together, &oneByOne);
    simulator.terminate();
    simulator.waitForFinished(5000);
    if (!modelsListed)
        return fail(QStringLiteral("the models were not listed"));

    if (qEnvironmentVariableIsEmpty("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    BenchTable::row("rack: watch after a reboot", "100 devices: discovery requests", BenchTable::format(hundred.requestsPerSecond, "/s"),
                    "1 device", BenchTable::format(one.requestsPerSecond, "/s"), hundred.requestsPerSecond / one.requestsPerSecond);
    BenchTable::row("rack: watch after a reboot", "100 devices: discovery replies", BenchTable::format(hundred.repliesPerSecond, "/s"),
                    "1 device", BenchTable::format(one.repliesPerSecond, "/s"), hundred.repliesPerSecond / one.repliesPerSecond);
    BenchTable::row("rack: 50 devices, 10 % loss", "confirmed, 2 retries", BenchTable::format(withRetries, "%"), "no retries",
                    BenchTable::format(without, "%"), without > 0 ? without / withRetries : 0);
    BenchTable::row("rack: 12 devices renamed and readdressed", "all on one factory address", BenchTable::format(sharedSeconds, "s"),
                    "each on its own address", BenchTable::format(ownSeconds, "s"), sharedSeconds / ownSeconds);
    BenchTable::row("rack: model queries, answers 50 ms late", "100 devices side by side", BenchTable::format(together, "s"),
                    "one device at a time", BenchTable::format(oneByOne, "s"), together / oneByOne);
    return 0;
}
