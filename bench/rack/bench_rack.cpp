// A rack on one controller, played by orvo-devsim inside scripts/sandbox:
//  1. discovery requests and replies per second while 100 devices are watched through
//     their restart, against one device (target: the same request rate);
//  2. the share of a 50-device batch ending confirmed when every device loses 10 % of the
//     datagrams, with the default retries against none (target: at least 95 % with them);
//  3. the time `orvoctl list` takes to list the models of 100 devices after its listening
//     time, against one device.
// The configuration runs keep a quarter (watch) or a tenth (batch) of the devices' pauses.
#include "benchtable.h"
#include "configurationrun.h"
#include "orvo.h"
#include "returnwatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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

// orvo-devsim with `count` cameras from 10.77.0.10 on orvo1; its log goes to a file.
bool startSimulator(QProcess &simulator, const QString &logPath, int count, const QStringList &more = {})
{
    if (simulator.state() != QProcess::NotRunning) {
        simulator.terminate();
        simulator.waitForFinished(5000);
    }
    simulator.setStandardOutputFile(logPath);
    simulator.start(QStringLiteral(ORVO_DEVSIM_PATH),
                    QStringList{"--count", QString::number(count), "--first-address", "10.77.0.10", "--create-on",
                                "orvo1", "--model", "camera", "--mode", "static", "--quiet"}
                        + more);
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

// A controller on the tool's side with every device listed (asking again while some are missing).
std::unique_ptr<ORVO> listed(int count)
{
    auto orvo = std::make_unique<ORVO>();
    if (!orvo->bindToAddress(QHostAddress(QStringLiteral("10.77.0.1"))))
        return nullptr;
    orvo->scanSlot(QStringLiteral("clear"));
    for (int attempt = 0; attempt < 30 && orvo->listedDeviceCount() < count; ++attempt) {
        orvo->scanSlot(QStringLiteral("scan"));
        (void)QTest::qWaitFor([&] { return orvo->listedDeviceCount() >= count; }, 300);
    }
    return orvo->listedDeviceCount() == count ? std::move(orvo) : nullptr;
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
    (void)QTest::qWaitFor([&] { return std::none_of(runs.cbegin(), runs.cend(), [](const auto &run) { return run->isRunning(); }); },
                    20000);
    const int repliesBefore = replies;
    const int requestsBefore = ReturnWatcher::of(orvo.get())->requestsSent();
    QElapsedTimer clock;
    clock.start();
    (void)QTest::qWaitFor([&] { return std::none_of(runs.cbegin(), runs.cend(), [](const auto &run) { return run->isBusy(); }); },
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
    (void)QTest::qWaitFor([&] { return std::none_of(runs.cbegin(), runs.cend(), [](const auto &run) { return run->isBusy(); }); },
                    120000);
    int confirmed = 0;
    for (const auto &run : runs) {
        confirmed += run->outcome() == ConfigurationRun::Outcome::Confirmed
                && run->returnCheck() == ConfigurationRun::Return::AsSaved
            ? 1
            : 0;
    }
    *share = 100.0 * confirmed / Count;
    return true;
}

// `orvoctl list` against `count` devices: the seconds after its listening time.
double listModels(int count, QProcess &simulator, const QString &log)
{
    if (!startSimulator(simulator, log, count))
        return -1;
    constexpr double ListeningSeconds = 1.0;
    QProcess orvoctl;
    QElapsedTimer clock;
    clock.start();
    orvoctl.start(QStringLiteral(ORVOCTL_PATH), {"list", "--interface", "orvo0", "--timeout", QString::number(ListeningSeconds), "--json"});
    orvoctl.waitForFinished(600000);
    const double seconds = clock.nsecsElapsed() / 1e9 - ListeningSeconds;
    const QByteArray out = orvoctl.readAllStandardOutput();
    if (orvoctl.exitCode() != 0 || out.count("\"OC-410") != count) {
        std::fprintf(stderr, "bench_rack: list of %d: exit %d, %d models\n", count, orvoctl.exitCode(), int(out.count("\"OC-410")));
        return -1;
    }
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
    const double listOne = listModels(1, simulator, log);
    const double listHundred = listModels(100, simulator, log);
    simulator.terminate();
    simulator.waitForFinished(5000);
    if (listOne < 0 || listHundred < 0)
        return fail(QStringLiteral("the models were not listed"));

    if (qEnvironmentVariableIsEmpty("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    BenchTable::row("rack: watch after a reboot", "100 devices: discovery requests", BenchTable::format(hundred.requestsPerSecond, "/s"),
                    "1 device", BenchTable::format(one.requestsPerSecond, "/s"), hundred.requestsPerSecond / one.requestsPerSecond);
    BenchTable::row("rack: watch after a reboot", "100 devices: discovery replies", BenchTable::format(hundred.repliesPerSecond, "/s"),
                    "1 device", BenchTable::format(one.repliesPerSecond, "/s"), hundred.repliesPerSecond / one.repliesPerSecond);
    BenchTable::row("rack: 50 devices, 10 % loss", "confirmed, 2 retries", BenchTable::format(withRetries, "%"), "no retries",
                    BenchTable::format(without, "%"), without > 0 ? without / withRetries : 0);
    BenchTable::row("rack: orvoctl list", "100 models, after listening", BenchTable::format(listHundred, "s"), "1 model",
                    BenchTable::format(listOne, "s"), listHundred / listOne);
    return 0;
}
