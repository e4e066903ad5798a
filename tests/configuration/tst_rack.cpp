// Many devices on one controller, as a rack holds them: factory-fresh devices sharing one
// address, a device listed with another's address, refusals that come late, a start or a
// clear during a run, slow restarts, and the one watcher that sees them come back. Every
// reported result is compared with what the simulator logged.
#include "configurationrun.h"
#include "describeddevice.h"
#include "listeverydevice.h"
#include "orvo.h"
#include "returnwatcher.h"
#include "runscheduler.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using namespace Datagram;
using State = ConfigurationRun::StepState;
using Outcome = ConfigurationRun::Outcome;
using Return = ConfigurationRun::Return;

Q_DECLARE_METATYPE(ConfigurationRun::Return)

namespace {

constexpr const char *SharedAddress = "10.77.0.20";

DescribedDevice device(int n, const QString &address, const QString &extra = QString())
{
    DescribedDevice described;
    described.address = address;
    described.mac = QStringLiteral("02:4E:56:06:40:%1").arg(n, 2, 10, QLatin1Char('0'));
    described.name = QStringLiteral("Fresh-%1").arg(n);
    described.extra = extra;
    return described;
}

// The address, name and settings each device is given.
QString newAddress(int n)
{
    return QStringLiteral("10.77.0.%1").arg(100 + n);
}

SaveRequest ownSettings(const DescribedDevice &described, int n)
{
    SaveRequest request;
    request.mac = described.mac;
    request.sendName = true;
    request.hostName = QStringLiteral("Rack-%1").arg(n);
    request.fixedAddress = true;
    request.ip = newAddress(n);
    request.netmask = QStringLiteral("255.255.0.0");
    request.gateway = QStringLiteral("10.77.0.1");
    request.primaryDns = QStringLiteral("10.77.1.%1").arg(n);
    request.secondaryDns = QStringLiteral("10.77.2.%1").arg(n);
    return request;
}

ConfigurationRun::Timing quick()
{
    ConfigurationRun::Timing timing;
    timing.commandPauseMs = 20;
    timing.addressPauseMs = 10;
    timing.settleMs = 40;
    timing.lastAnswerWaitMs = 150;
    timing.returnTimeoutMs = 3000;
    timing.returnIntervalMs = 100;
    timing.restartAllowanceMs = 600;
    return timing;
}

// The device's settings as the simulator last logged them ("... now name "X" STATIC ip ...").
QString lastStateOf(SimulatorProcess &simulator, const QString &mac)
{
    QString last;
    const QRegularExpression pattern(QRegularExpression::escape(mac) + QStringLiteral("\\] now (.*)$"));
    for (const QString &text : simulator.lines()) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch())
            last = match.captured(1);
    }
    return last;
}

QString stateText(const SaveRequest &request)
{
    return QStringLiteral("name \"%1\" STATIC ip %2 mask %3 gateway %4 dns %5 %6 mac %7")
        .arg(request.hostName, request.ip, request.netmask, request.gateway, request.primaryDns, request.secondaryDns,
             request.mac);
}

} // namespace

class TestRack : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<ORVO> orvo;

    void startWith(const QList<DescribedDevice> &devices, const QStringList &more = {})
    {
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments(devices, QStringList{QStringLiteral("--reboot-ms"), QStringLiteral("200")} + more)),
                 qPrintable(simulator->errorText()));
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        listEveryDevice(*orvo, devices.size());
        QCOMPARE(orvo->listedDeviceCount(), devices.size());
        simulator->clearLog();
    }

    std::unique_ptr<ConfigurationRun> newRun()
    {
        auto run = std::make_unique<ConfigurationRun>(orvo.get());
        run->setTiming(quick());
        return run;
    }

    // Starts one save per device as one batch (the scheduler orders them), or one by one.
    std::vector<std::unique_ptr<ConfigurationRun>> startSaves(const QList<SaveRequest> &requests, bool asBatch,
                                                              const ConfigurationRun::Timing &timing = quick())
    {
        std::vector<std::unique_ptr<ConfigurationRun>> runs;
        RunScheduler *scheduler = RunScheduler::of(orvo.get());
        if (asBatch)
            scheduler->beginBatch();
        for (const SaveRequest &request : requests) {
            runs.push_back(newRun());
            runs.back()->setTiming(timing);
            const ConfigurationRun::Start start = runs.back()->startSave(request, true);
            if (start != ConfigurationRun::Started)
                qWarning() << "not started:" << request.mac << int(start);
        }
        if (asBatch)
            scheduler->endBatch();
        return runs;
    }

    static bool allDone(const std::vector<std::unique_ptr<ConfigurationRun>> &runs)
    {
        return std::all_of(runs.cbegin(), runs.cend(), [](const auto &run) { return !run->isBusy(); });
    }

    // Every name, address and DNS server a device ever received was its own: no command
    // reached a device it was not meant for.
    void everySettingWasItsOwn(const QList<SaveRequest> &requests)
    {
        for (const SaveRequest &request : requests) {
            const QRegularExpression got(QRegularExpression::escape(request.mac)
                                         + QStringLiteral("\\] <- SET_(DHCPNAME name \"([^\"]*)\"|IPADR ip ([0-9.]+)|PRIDNS ([0-9.]+)|NETMASK ([0-9.]+))"));
            for (const QString &text : simulator->lines()) {
                const QRegularExpressionMatch match = got.match(text);
                if (!match.hasMatch())
                    continue;
                const QString context = request.mac + QStringLiteral(": ") + text;
                if (!match.captured(2).isEmpty())
                    QVERIFY2(match.captured(2) == request.hostName, qPrintable(context));
                if (!match.captured(3).isEmpty())
                    QVERIFY2(match.captured(3) == request.ip, qPrintable(context));
                if (!match.captured(4).isEmpty())
                    QVERIFY2(match.captured(4) == request.primaryDns, qPrintable(context));
                if (!match.captured(5).isEmpty())
                    QVERIFY2(match.captured(5) == request.netmask, qPrintable(context));
            }
        }
    }

    int received(const QString &mac, const QString &keyword)
    {
        return simulator->count(line(mac + QStringLiteral("] <- ") + keyword));
    }

    // Every reported step as the simulator logged it: confirmed only when that device
    // acknowledged it, refused only when it refused it, not sent only when it never got it.
    void compareWithLog(const ConfigurationRun &run)
    {
        const QString mac = run.deviceMac();
        for (const ConfigurationRun::Step &step : run.steps()) {
            const QString keyword = QString::fromLatin1(commandInfo(step.command).keyword);
            const bool acknowledged = simulator->count(line(mac + QStringLiteral("] -> acknowledgement of ") + keyword)) > 0;
            const bool refused = simulator->count(line(mac + QStringLiteral("] -> refusal of ") + keyword)) > 0;
            const bool got = received(mac, keyword) > 0;
            const QString context = QStringLiteral("%1 %2: state %3").arg(mac, keyword).arg(int(step.state));
            switch (step.state) {
            case State::Confirmed:
                QVERIFY2(acknowledged, qPrintable(context));
                break;
            case State::Refused:
                QVERIFY2(refused, qPrintable(context));
                break;
            case State::NoAnswer:
                QVERIFY2(got, qPrintable(context));
                break;
            case State::NotSent: {
                // A save that moves a device first sends a reboot twice: only the other may have gone.
                int sentLikeIt = 0;
                for (const ConfigurationRun::Step &other : run.steps())
                    sentLikeIt += other.command == step.command && other.state != State::NotSent ? 1 : 0;
                QVERIFY2(sentLikeIt > 0 || !got, qPrintable(context));
                QVERIFY2(received(mac, keyword) <= sentLikeIt * (1 + quick().retries), qPrintable(context));
                break;
            }
            case State::SendFailed:
            case State::Pending:
                QFAIL(qPrintable(context));
            }
        }
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
    }

    void cleanup()
    {
        orvo.reset();
        simulator.reset();
    }

    void devicesSharingOneAddressEachGetTheirOwn_data()
    {
        QTest::addColumn<int>("sharing");
        QTest::addColumn<int>("ownAddress");  // devices with an address of their own beside them
        QTest::newRow("2 on one address") << 2 << 0;
        QTest::newRow("3 on one address, 2 on their own") << 3 << 2;
        QTest::newRow("10 on one address") << 10 << 0;
    }

    // Factory-fresh devices on one address: each is moved to its own address by MAC first,
    // then given the rest there; every device ends with exactly its own settings, and no
    // command without a MAC ever goes to the shared address.
    void devicesSharingOneAddressEachGetTheirOwn()
    {
        QFETCH(int, sharing);
        QFETCH(int, ownAddress);
        QList<DescribedDevice> devices;
        for (int n = 1; n <= sharing; ++n)
            devices << device(n, QString::fromLatin1(SharedAddress), QStringLiteral("move=1"));
        for (int n = sharing + 1; n <= sharing + ownAddress; ++n)
            devices << device(n, QStringLiteral("10.77.0.%1").arg(30 + n), QStringLiteral("move=1"));
        startWith(devices);

        std::vector<std::unique_ptr<ConfigurationRun>> runs;
        QList<SaveRequest> requests;
        for (int n = 1; n <= devices.size(); ++n) {
            runs.push_back(newRun());
            requests << ownSettings(devices.at(n - 1), n);
            QCOMPARE(runs.back()->startSave(requests.last()), ConfigurationRun::Started);
        }
        // Runs on the shared address wait for each other; the others go at once.
        int queued = 0;
        for (const auto &run : runs)
            queued += run->isQueued() ? 1 : 0;
        QCOMPARE(queued, sharing - 1);

        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(runs.cbegin(), runs.cend(), [](const auto &run) { return !run->isBusy(); }),
                                 20000 + 2000 * sharing);
        QTest::qWait(50);
        for (int i = 0; i < devices.size(); ++i) {
            const ConfigurationRun &run = *runs[size_t(i)];
            const QString mac = devices.at(i).mac;
            QCOMPARE(int(run.outcome()), int(Outcome::Confirmed));
            QCOMPARE(run.returnCheck(), Return::AsSaved);
            QCOMPARE(lastStateOf(*simulator, mac), stateText(requests.at(i)));
            compareWithLog(run);
            if (i < sharing) {
                QCOMPARE(run.movedTo(), QHostAddress(newAddress(i + 1)));
                QCOMPARE(received(mac, QStringLiteral("RESET")), 2);  // once to move, once at the end
            } else {
                QVERIFY(run.movedTo().isNull());
            }
        }
        // Nothing without a MAC went to the shared address.
        const QRegularExpression unicastToShared(
            QStringLiteral("^\\[%1 [^\\]]*\\] <- SET_(DHCPNAME|NETMASK|GATEWAY|PRIDNS|SECDNS) ")
                .arg(QRegularExpression::escape(QLatin1String(SharedAddress))));
        QCOMPARE(simulator->count(unicastToShared), 0);
    }

    // A device on a shared address with no new address of its own: nothing is sent, and
    // the message names the device it shares with.
    void sharedAddressWithoutANewOneSendsNothing()
    {
        const DescribedDevice first = device(1, QString::fromLatin1(SharedAddress));
        const DescribedDevice second = device(2, QString::fromLatin1(SharedAddress));
        startWith({first, second});
        auto run = newRun();
        SaveRequest request = ownSettings(first, 1);
        request.ip = QString::fromLatin1(SharedAddress);
        QCOMPARE(run->startSave(request), ConfigurationRun::AddressShared);
        QCOMPARE(int(run->outcome()), int(Outcome::AddressShared));
        QVERIFY2(run->message().contains(QStringLiteral("Fresh-2 (") + second.mac + QLatin1Char(')')), qPrintable(run->message()));
        QVERIFY2(run->message().contains(QStringLiteral("nothing was sent")), qPrintable(run->message()));
        QTest::qWait(200);
        QCOMPARE(simulator->count(line(QStringLiteral("] <- "))), 0);
    }

    // A device listed with the address another device answers from: each run takes only
    // its own device's answers, so one device's refusal never becomes the other's.
    void noCrossCrediting_data()
    {
        QTest::addColumn<QString>("holderBehaviour");
        QTest::addColumn<int>("holderOutcome");
        QTest::newRow("the holder refuses the mode") << "refuse=SET_DHCPMODE" << int(Outcome::Refused);
        // Its address is reported by the other device too: it is moved first, and does not move.
        QTest::newRow("the holder is silent") << "silent=SET_DHCPMODE+SET_IPADR" << int(Outcome::NotMoved);
    }

    void noCrossCrediting()
    {
        QFETCH(QString, holderBehaviour);
        QFETCH(int, holderOutcome);
        const DescribedDevice holder = device(2, QStringLiteral("10.77.0.12"), holderBehaviour);
        DescribedDevice listedThere = device(1, QStringLiteral("10.77.0.11"), QStringLiteral("ip=10.77.0.12"));
        startWith({listedThere, holder});
        auto first = newRun();
        auto second = newRun();
        SaveRequest firstRequest = ownSettings(listedThere, 1);
        SaveRequest secondRequest = ownSettings(holder, 2);
        QCOMPARE(first->startSave(firstRequest, true), ConfigurationRun::Started);
        QCOMPARE(second->startSave(secondRequest, true), ConfigurationRun::Started);
        QTRY_VERIFY_WITH_TIMEOUT(!first->isBusy() && !second->isBusy(), 20000);
        QTest::qWait(50);
        QCOMPARE(int(first->outcome()), int(Outcome::Confirmed));
        QCOMPARE(int(second->outcome()), holderOutcome);
        compareWithLog(*first);
        compareWithLog(*second);
    }

    // A refused reboot: no watch, no discovery request, "rebooted" false, and the message
    // lists what the device had taken.
    void refusedRebootStartsNoWatch()
    {
        const DescribedDevice described = device(1, QStringLiteral("10.77.0.11"), QStringLiteral("refuse=RESET"));
        startWith({described});
        auto run = newRun();
        QCOMPARE(run->startSave(ownSettings(described, 1)), ConfigurationRun::Started);
        QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning(), 5000);
        QCOMPARE(int(run->outcome()), int(Outcome::Refused));
        QVERIFY(!run->rebootSent());
        QVERIFY(!run->isWatching());
        QCOMPARE(run->returnCheck(), Return::NotChecked);
        QTest::qWait(4 * quick().returnIntervalMs);
        QCOMPARE(ReturnWatcher::of(orvo.get())->requestsSent(), 0);
        QCOMPARE(received(described.mac, QStringLiteral("ETH_REQ")), 0);
        QVERIFY2(run->message().contains(QStringLiteral("It had taken: Host Name, Addressing mode, IP address")),
                 qPrintable(run->message()));
        QVERIFY(run->returnMessage().isEmpty());
    }

    // A refusal that comes after the step's pause, but inside the bounded wait for its
    // answer: nothing is sent after it.
    void aLateRefusalStopsTheRun_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("notAfter");
        QTest::newRow("address refused late") << "SET_IPADR" << "SET_GATEWAY";
        QTest::newRow("mask refused late") << "SET_NETMASK" << "SET_PRIDNS";
    }

    void aLateRefusalStopsTheRun()
    {
        QFETCH(QString, refused);
        QFETCH(QString, notAfter);
        const DescribedDevice described = device(1, QStringLiteral("10.77.0.11"), QStringLiteral("delay=80,refuse=") + refused);
        startWith({described});
        auto run = newRun();
        QCOMPARE(run->startSave(ownSettings(described, 1)), ConfigurationRun::Started);
        QTRY_VERIFY_WITH_TIMEOUT(!run->isBusy(), 10000);
        QTest::qWait(200);
        QCOMPARE(int(run->outcome()), int(Outcome::Refused));
        QCOMPARE(received(described.mac, notAfter), 0);
        QCOMPARE(received(described.mac, QStringLiteral("RESET")), 0);
        QVERIFY2(run->message().contains(QStringLiteral("Nothing more was sent")), qPrintable(run->message()));
    }

    // A start during a watch: for the same device it is refused as busy and the watch goes
    // on; for another device the watch ends as a completed run of its own, interrupted,
    // before anything of the new run is set, and the new run names the watch it ended.
    void aStartDuringAWatch()
    {
        const DescribedDevice first = device(1, QStringLiteral("10.77.0.11"), QStringLiteral("reboot-ms=800"));
        const DescribedDevice second = device(2, QStringLiteral("10.77.0.12"));
        startWith({first, second});
        auto run = newRun();
        QCOMPARE(run->startSave(ownSettings(first, 1)), ConfigurationRun::Started);
        QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning(), 5000);
        QVERIFY(run->isWatching());
        // What a journal would record of each completed run, taken as the signal comes.
        QStringList completedRuns;
        connect(run.get(), &ConfigurationRun::completed, this, [&] {
            completedRuns << QStringLiteral("%1 %2 %3 %4")
                                 .arg(run->deviceMac())
                                 .arg(int(run->outcome()))
                                 .arg(int(run->returnCheck()))
                                 .arg(run->returnMessage());
        });
        QCOMPARE(run->startReboot(first.mac), ConfigurationRun::Busy);
        QVERIFY(run->isWatching());
        QVERIFY(completedRuns.isEmpty());
        QVERIFY(run->endedWatchMessage().isEmpty());
        QVERIFY(run->returnMessage().startsWith(QStringLiteral("Waiting for Rack-1")));
        const QString ended = QStringLiteral("No longer watching for Rack-1 (%1): another device's run started; "
                                             "whether it came back was not checked.")
                                  .arg(first.mac);
        QCOMPARE(run->startReboot(second.mac), ConfigurationRun::Started);
        QCOMPARE(completedRuns, QStringList{QStringLiteral("%1 %2 %3 %4")
                                                .arg(first.mac)
                                                .arg(int(Outcome::Confirmed))
                                                .arg(int(Return::Interrupted))
                                                .arg(ended)});
        QCOMPARE(run->deviceMac(), second.mac);
        QCOMPARE(run->endedWatchMessage(), ended);
        QCOMPARE(run->property("endedWatchMessage").toString(), ended);
        QTRY_VERIFY_WITH_TIMEOUT(!run->isBusy(), 5000);
        QCOMPARE(received(first.mac, QStringLiteral("RESET")), 1);
        QCOMPARE(received(second.mac, QStringLiteral("RESET")), 1);
        QCOMPARE(run->returnCheck(), Return::AsSaved);
        QCOMPARE(run->returnMessage(), QStringLiteral("Fresh-2 is back."));
        QCOMPARE(run->endedWatchMessage(), ended);  // shown with the new run's result until the next start
        QCOMPARE(completedRuns.size(), 2);
        QVERIFY(completedRuns.last().startsWith(second.mac));

        // The next start, ending no watch, no longer names it.
        QCOMPARE(run->startReboot(second.mac), ConfigurationRun::Started);
        QVERIFY(run->endedWatchMessage().isEmpty());
        run->interrupt(0);
    }

    // Clearing the list during a run: the run stops, names every step not sent, sends
    // nothing more, and no watch refills the list.
    void clearDuringARun()
    {
        const DescribedDevice described = device(1, QStringLiteral("10.77.0.11"));
        startWith({described});
        auto run = newRun();
        ConfigurationRun::Timing timing = quick();
        timing.commandPauseMs = 100;
        run->setTiming(timing);
        QVERIFY(run->property("sending").isValid());
        QCOMPARE(run->startSave(ownSettings(described, 1)), ConfigurationRun::Started);
        QVERIFY(run->property("sending").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(received(described.mac, QStringLiteral("SET_IPADR")), 1, 3000);
        orvo->scanSlot(QStringLiteral("clear"));
        QTRY_VERIFY_WITH_TIMEOUT(!run->isBusy(), 3000);
        QCOMPARE(int(run->outcome()), int(Outcome::Stopped));
        QCOMPARE(run->message(), QStringLiteral("Rack-1 left the list, so the save stopped.\n"
                                                "Not sent: Gateway, Mask, Primary DNS, Secondary DNS, Reboot."));
        QTest::qWait(400);
        QCOMPARE(received(described.mac, QStringLiteral("SET_GATEWAY")), 0);
        QCOMPARE(received(described.mac, QStringLiteral("ETH_REQ")), 0);
        QCOMPARE(orvo->listedDeviceCount(), 0);
    }

    // "Back" means back: a device still answering with its old settings has not restarted
    // yet, however long it keeps answering. A device that restarts in a fraction of a second,
    // or lags before it restarts, is seen back: the watch begins when the reboot is
    // acknowledged and asks at once, alone for a moment, so a short silence is not hidden by
    // answers to a later request ("paced": the devices' own pacing, one request a second, far
    // longer than a 0.2 s silence). A reboot that never arrived (no answer, never gone, the old
    // settings shown after the allowance for a restart) is sent again; one that arrived is not.
    void backMeansBack_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("saveSettings");
        QTest::addColumn<QString>("pace");  // "quick", "paced" or "short allowance"
        QTest::addColumn<Return>("result");
        QTest::addColumn<int>("resets");    // reboots the device received
        QTest::newRow("slow reboot, saved settings") << "restart-lag-ms=300,reboot-ms=300" << true << "quick" << Return::AsSaved << 1;
        QTest::newRow("slow reboot, plain reboot") << "restart-lag-ms=300,reboot-ms=300" << false << "quick" << Return::AsSaved << 1;
        QTest::newRow("never restarts, saved settings") << "restart-lag-ms=60000" << true << "quick" << Return::NotRestarted << 1;
        QTest::newRow("never goes down, plain reboot") << "ignore=RESET" << false << "quick" << Return::NotRestarted << 1;
        QTest::newRow("down 0.2 s, plain reboot") << "reboot-ms=200" << false << "paced" << Return::AsSaved << 1;
        QTest::newRow("down 0.2 s, saved settings") << "reboot-ms=200" << true << "paced" << Return::AsSaved << 1;
        QTest::newRow("down 1 s, plain reboot") << "reboot-ms=1000" << false << "paced" << Return::AsSaved << 1;
        // Half the watch, as 30 s are of the devices' own 60 s watch.
        QTest::newRow("down 4 s, plain reboot") << "reboot-ms=4000" << false << "paced" << Return::AsSaved << 1;
        QTest::newRow("lags 1.5 s, down 1.5 s, plain reboot")
            << "restart-lag-ms=1500,reboot-ms=1500" << false << "paced" << Return::AsSaved << 1;
        QTest::newRow("lags 0.7 s, down 0.2 s, saved settings")
            << "restart-lag-ms=700,reboot-ms=200" << true << "paced" << Return::AsSaved << 1;
        QTest::newRow("first reboot lost") << "lose-first=RESET" << true << "short allowance" << Return::AsSaved << 2;
        QTest::newRow("reboot acknowledged, slow to go down")
            << "restart-lag-ms=600,reboot-ms=300" << true << "short allowance" << Return::AsSaved << 1;
        QTest::newRow("never answers a reboot") << "silent=RESET" << true << "short allowance" << Return::NotRestarted << 3;
    }

    void backMeansBack()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, saveSettings);
        QFETCH(QString, pace);
        QFETCH(Return, result);
        QFETCH(int, resets);
        const DescribedDevice described = device(1, QStringLiteral("10.77.0.11"), behaviour);
        startWith({described});
        auto run = newRun();
        ConfigurationRun::Timing timing = quick();
        timing.returnTimeoutMs = 1500;
        if (pace == QLatin1String("paced")) {
            timing.commandPauseMs = 500;
            timing.returnIntervalMs = 1000;
            timing.returnTimeoutMs = 8000;
        } else if (pace == QLatin1String("short allowance")) {
            timing.restartAllowanceMs = 400;
            timing.returnTimeoutMs = 3000;
        }
        run->setTiming(timing);
        QSignalSpy checked(run.get(), &ConfigurationRun::returnChecked);
        if (saveSettings)
            QCOMPARE(run->startSave(ownSettings(described, 1)), ConfigurationRun::Started);
        else
            QCOMPARE(run->startReboot(described.mac), ConfigurationRun::Started);
        QVERIFY(checked.wait(20000));
        QVERIFY2(run->returnCheck() == result, qPrintable(run->returnMessage()));
        QCOMPARE(received(described.mac, QStringLiteral("RESET")), resets);
        if (result == Return::NotRestarted)
            QVERIFY2(run->returnMessage().contains(QStringLiteral("has not restarted")), qPrintable(run->returnMessage()));
        if (result == Return::AsSaved && saveSettings)
            QCOMPARE(lastStateOf(*simulator, described.mac), stateText(ownSettings(described, 1)));
    }

    // Renumbering in place: each device takes an address another device of the same batch
    // gives away. Whether the batch is ordered (holders first) or its runs are started one by
    // one, a command without a MAC never reaches the device that moved onto its address:
    // each device ends with exactly its own settings.
    void renumberingInPlace_data()
    {
        QTest::addColumn<QList<int>>("from");  // last octet of each device's address
        QTest::addColumn<QList<int>>("to");    // last octet it is to take
        QTest::addColumn<bool>("asBatch");
        QTest::addColumn<int>("resets");       // reboots in all, when ordered
        const QList<int> chain{20, 21, 22, 23, 24};
        const QList<int> chainUp{21, 22, 23, 24, 25};
        QTest::newRow("chain upward, as a batch") << chain << chainUp << true << 5;
        QTest::newRow("chain upward, one by one") << chain << chainUp << false << -1;
        QTest::newRow("two swap") << QList<int>{20, 21} << QList<int>{21, 20} << true << 3;
        QTest::newRow("three in a cycle") << QList<int>{20, 21, 22} << QList<int>{21, 22, 20} << true << 4;
    }

    void renumberingInPlace()
    {
        QFETCH(QList<int>, from);
        QFETCH(QList<int>, to);
        QFETCH(bool, asBatch);
        QFETCH(int, resets);
        QList<DescribedDevice> devices;
        QList<SaveRequest> requests;
        for (int i = 0; i < from.size(); ++i) {
            devices << device(i + 1, QStringLiteral("10.77.0.%1").arg(from.at(i)), QStringLiteral("move=1"));
            SaveRequest request = ownSettings(devices.last(), i + 1);
            request.ip = QStringLiteral("10.77.0.%1").arg(to.at(i));
            requests << request;
        }
        startWith(devices);
        const auto runs = startSaves(requests, asBatch);
        QTRY_VERIFY_WITH_TIMEOUT(allDone(runs), 40000);
        QTest::qWait(50);
        int rebootsSent = 0;
        for (int i = 0; i < devices.size(); ++i) {
            const ConfigurationRun &run = *runs[size_t(i)];
            QVERIFY2(run.outcome() == Outcome::Confirmed, qPrintable(run.message()));
            QCOMPARE(run.returnCheck(), Return::AsSaved);
            QCOMPARE(lastStateOf(*simulator, devices.at(i).mac), stateText(requests.at(i)));
            compareWithLog(run);
            rebootsSent += received(devices.at(i).mac, QStringLiteral("RESET"));
        }
        everySettingWasItsOwn(requests);
        if (resets > 0)
            QCOMPARE(rebootsSent, resets);
    }

    // A factory-fresh camera in another subnet than this computer's: nothing without its MAC
    // goes to its factory address (its router would take it); it is moved by MAC to its new
    // address first and gets the rest there. Without a new address on this network nothing
    // is sent.
    void anotherSubnet_data()
    {
        QTest::addColumn<int>("cameras");
        QTest::addColumn<bool>("newAddress");
        QTest::newRow("a lone camera") << 1 << true;
        QTest::newRow("two sharing their factory address") << 2 << true;
        QTest::newRow("a new name only") << 1 << false;
    }

    void anotherSubnet()
    {
        QFETCH(int, cameras);
        QFETCH(bool, newAddress);
        QList<DescribedDevice> devices;
        QList<SaveRequest> requests;
        for (int n = 1; n <= cameras; ++n) {
            devices << device(n, QStringLiteral("192.168.1.168"), QStringLiteral("move=1"));
            SaveRequest request = ownSettings(devices.last(), n);
            if (!newAddress) {
                request.ip = QStringLiteral("192.168.1.168");
                request.netmask = QStringLiteral("255.255.255.0");
                request.gateway = QStringLiteral("192.168.1.1");
                request.primaryDns = QStringLiteral("192.168.1.1");
                request.secondaryDns = QStringLiteral("0.0.0.0");
            }
            requests << request;
        }
        startWith(devices);
        const auto runs = startSaves(requests, true);
        QTRY_VERIFY_WITH_TIMEOUT(allDone(runs), 30000);
        QTest::qWait(50);
        for (int i = 0; i < cameras; ++i) {
            const ConfigurationRun &run = *runs[size_t(i)];
            if (!newAddress) {
                QCOMPARE(int(run.outcome()), int(Outcome::Unreachable));
                QVERIFY2(run.message().contains(QStringLiteral("not on this computer's network")), qPrintable(run.message()));
                continue;
            }
            QVERIFY2(run.outcome() == Outcome::Confirmed, qPrintable(run.message()));
            QCOMPARE(run.returnCheck(), Return::AsSaved);
            QCOMPARE(run.movedTo(), QHostAddress(requests.at(i).ip));
            QCOMPARE(lastStateOf(*simulator, devices.at(i).mac), stateText(requests.at(i)));
            compareWithLog(run);
        }
        // Nothing went where only a router could have taken it.
        QCOMPARE(simulator->count(QRegularExpression(QStringLiteral("never gets"))), 0);
        if (!newAddress)
            QCOMPARE(simulator->count(line(QStringLiteral("] <- SET_"))), 0);
        everySettingWasItsOwn(requests);
    }

    // Many devices side by side, three of them on one address, with random refusals,
    // silences and 10 to 20 % loss: nothing is reported confirmed that the device does not
    // hold, every reported step is what the simulator logged, and no setting ever reaches a
    // device it was not meant for.
    void propertyRackWithLoss_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("renumber");  // the devices on addresses of their own take each other's
        QTest::newRow("seed 1") << 1u << false;
        QTest::newRow("seed 2") << 2u << false;
        QTest::newRow("seed 3") << 3u << false;
        QTest::newRow("seed 4, renumbered in place") << 4u << true;
        QTest::newRow("seed 5, renumbered in place") << 5u << true;
        QTest::newRow("seed 6, renumbered in place") << 6u << true;
    }

    void propertyRackWithLoss()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, renumber);
        QRandomGenerator random(seed);
        const QStringList keywords{"SET_DHCPNAME", "SET_DHCPMODE", "SET_IPADR", "SET_GATEWAY",
                                   "SET_NETMASK",  "SET_PRIDNS",   "SET_SECDNS", "RESET"};
        QList<DescribedDevice> devices;
        for (int n = 1; n <= 9; ++n) {
            QStringList extras{QStringLiteral("move=1"), QStringLiteral("drop=%1").arg(10 + random.bounded(11))};
            // Restarts short and long, some after a lag.
            extras << QStringLiteral("reboot-ms=%1").arg(QList<int>{200, 500, 1000}.at(int(random.bounded(3))));
            if (random.bounded(4) == 0)
                extras << QStringLiteral("restart-lag-ms=300");
            if (random.bounded(3) == 0)
                extras << QStringLiteral("refuse=") + keywords.at(int(random.bounded(keywords.size())));
            else if (random.bounded(3) == 0)
                extras << QStringLiteral("silent=") + keywords.at(int(random.bounded(keywords.size())));
            devices << device(n, n <= 3 ? QString::fromLatin1(SharedAddress) : QStringLiteral("10.77.0.%1").arg(50 + n),
                              extras.join(QLatin1Char(',')));
        }
        startWith(devices, {QStringLiteral("--seed"), QString::number(seed)});
        QList<SaveRequest> requests;
        for (int n = 1; n <= devices.size(); ++n) {
            requests << ownSettings(devices.at(n - 1), n);
            if (renumber && n >= 4 && n < devices.size())
                requests.last().ip = QStringLiteral("10.77.0.%1").arg(50 + n + 1);  // its neighbour's
        }
        const auto runs = startSaves(requests, renumber);
        QTRY_VERIFY_WITH_TIMEOUT(allDone(runs), 90000);
        QTest::qWait(100);
        int confirmed = 0;
        for (int i = 0; i < devices.size(); ++i) {
            const ConfigurationRun &run = *runs[size_t(i)];
            const QString mac = devices.at(i).mac;
            compareWithLog(run);
            if (run.outcome() == Outcome::Confirmed && run.returnCheck() == Return::AsSaved) {
                ++confirmed;
                QCOMPARE(lastStateOf(*simulator, mac), stateText(requests.at(i)));
            }
        }
        everySettingWasItsOwn(requests);
        const QRegularExpression unicastToShared(
            QStringLiteral("^\\[%1 [^\\]]*\\] <- SET_(DHCPNAME|NETMASK|GATEWAY|PRIDNS|SECDNS) ")
                .arg(QRegularExpression::escape(QLatin1String(SharedAddress))));
        QCOMPARE(simulator->count(unicastToShared), 0);
        QStringList ended;
        for (const auto &run : runs)
            ended << QStringLiteral("%1 %2/%3").arg(run->deviceMac()).arg(int(run->outcome())).arg(int(run->returnCheck()));
        QVERIFY2(confirmed > 0, qPrintable(QStringLiteral("the mix confirmed nothing at all: ") + ended.join(QStringLiteral(", "))));
    }

    // One discovery request per interval for all watches together.
    // More runs than may send at once: the first MaxSending go; a run that turns to watching
    // for its device, or ends, lets the next one send. Watching runs do not count.
    void sendingRunsAreBounded()
    {
        struct Fake : RunScheduler::Client {
            quint32 address = 0;
            bool sending = true;
            bool go = false;
            QSet<quint32> addresses() const override { return {address}; }
            quint32 holds() const override { return address; }
            quint32 takes() const override { return 0; }
            bool awaits(const QHostAddress &, quint8) const override { return false; }
            void credit(quint8, quint8) override {}
            void admitted() override { go = true; }
            bool isSending() const override { return sending; }
        };
        ORVO controller;
        RunScheduler *scheduler = RunScheduler::of(&controller);
        std::vector<Fake> fakes(RunScheduler::MaxSending + 3);
        const auto going = [&fakes] { return int(std::count_if(fakes.cbegin(), fakes.cend(), [](const Fake &fake) { return fake.go; })); };
        scheduler->beginBatch();
        for (size_t i = 0; i < fakes.size(); ++i) {
            fakes[i].address = 0x0A4E0000 + quint32(i);
            QVERIFY(!scheduler->admit(&fakes[i]));
        }
        scheduler->endBatch();
        QCOMPARE(going(), RunScheduler::MaxSending);
        QCOMPARE(scheduler->sendingCount(), RunScheduler::MaxSending);
        fakes[0].sending = false;  // it watches now
        scheduler->sendingEnded(&fakes[0]);
        QCOMPARE(going(), RunScheduler::MaxSending + 1);
        scheduler->release(&fakes[1]);
        QCOMPARE(going(), RunScheduler::MaxSending + 2);
        QCOMPARE(scheduler->activeCount(), RunScheduler::MaxSending + 1);  // the watching one included
        // A run asking on its own waits as well while the bound is reached.
        Fake single;
        single.address = 0x0A4F0001;
        QVERIFY(!scheduler->admit(&single));
        scheduler->release(&fakes[2]);
        QCOMPARE(going(), RunScheduler::MaxSending + 3);
        QVERIFY(!single.go);
        scheduler->release(&fakes[3]);
        QVERIFY(single.go);
    }

    void oneWatcherForManyRuns_data()
    {
        QTest::addColumn<int>("devices");
        QTest::newRow("one device") << 1;
        QTest::newRow("twelve devices") << 12;
    }

    void oneWatcherForManyRuns()
    {
        QFETCH(int, devices);
        QList<DescribedDevice> described;
        for (int n = 1; n <= devices; ++n)
            described << device(n, QStringLiteral("10.77.0.%1").arg(40 + n), QStringLiteral("reboot-ms=1000"));
        startWith(described);
        std::vector<std::unique_ptr<ConfigurationRun>> runs;
        for (const DescribedDevice &one : described) {
            runs.push_back(newRun());
            QCOMPARE(runs.back()->startReboot(one.mac), ConfigurationRun::Started);
        }
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(runs.cbegin(), runs.cend(), [](const auto &run) { return !run->isBusy(); }), 10000);
        const qint64 elapsed = clock.elapsed();
        for (const auto &run : runs)
            QCOMPARE(run->returnCheck(), Return::AsSaved);
        const int requests = ReturnWatcher::of(orvo.get())->requestsSent();
        QVERIFY2(requests >= 1 && requests <= elapsed / quick().returnIntervalMs + 1,
                 qPrintable(QStringLiteral("%1 requests in %2 ms").arg(requests).arg(elapsed)));
        // Each device heard each of those requests once: no run sent one of its own.
        QCOMPARE(received(described.first().mac, QStringLiteral("ETH_REQ")), requests);
    }
};

QTEST_GUILESS_MAIN(TestRack)
#include "tst_rack.moc"
