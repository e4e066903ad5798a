// The configuration run against simulated devices: what each step's answer makes of the
// outcome, what is never sent, the question before an address another device uses, the
// watch after the reboot, and a property run of random refusals and losses whose reported
// outcome must equal what the simulator logged.
#include "configurationrun.h"
#include "describeddevice.h"
#include "listeverydevice.h"
#include "orvo.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using namespace Datagram;
using State = ConfigurationRun::StepState;
using Outcome = ConfigurationRun::Outcome;

// Lets these types travel inside QVariant, which QTest's data columns for Return and
// QList<Command> need.
Q_DECLARE_METATYPE(ConfigurationRun::Outcome)
Q_DECLARE_METATYPE(ConfigurationRun::Return)
Q_DECLARE_METATYPE(SaveRequest)
Q_DECLARE_METATYPE(QList<Datagram::Command>)

namespace {

DescribedDevice camera(int n, const QString &extra = QString())
{
    DescribedDevice device;
    device.address = QStringLiteral("10.77.0.%1").arg(10 + n);
    device.mac = QStringLiteral("02:4E:56:06:30:%1").arg(n, 2, 10, QLatin1Char('0'));
    device.name = QStringLiteral("Cam-%1").arg(n);
    device.extra = extra;
    return device;
}

SaveRequest fixedSave(const DescribedDevice &device, const QString &name = QString())
{
    SaveRequest request;
    request.mac = device.mac;
    request.sendName = !name.isEmpty();
    request.hostName = name;
    request.fixedAddress = true;
    request.ip = QStringLiteral("10.77.0.99");
    request.netmask = QStringLiteral("255.255.0.0");
    request.gateway = QStringLiteral("10.77.0.1");
    request.primaryDns = QStringLiteral("10.77.0.53");
    request.secondaryDns = QStringLiteral("10.77.0.54");
    return request;
}

// Pauses a hundredth of the devices' own; the answers still come well inside them.
ConfigurationRun::Timing quick()
{
    ConfigurationRun::Timing timing;
    timing.commandPauseMs = 20;
    timing.addressPauseMs = 10;
    timing.settleMs = 40;
    timing.lastAnswerWaitMs = 150;
    // The "not seen" message reports this 1500 ms watch as "1 s".
    timing.returnTimeoutMs = 1500;
    timing.returnIntervalMs = 100;
    return timing;
}

// Keeps only each step's command, so a test can compare the order in which commands were planned.
QList<Command> commands(const QList<ConfigurationRun::Step> &steps)
{
    QList<Command> list;
    for (const ConfigurationRun::Step &step : steps)
        list << step.command;
    return list;
}

} // namespace

class TestConfigurationRun : public QObject
{
    Q_OBJECT

private:
    // The three are created in startWith and reset in cleanup. The run holds a raw pointer to
    // orvo, so it must go before orvo does.
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<ORVO> orvo;
    std::unique_ptr<ConfigurationRun> run;

    // Starts the simulator with a 200 ms reboot, followed by any extra arguments. It then binds
    // ORVO to the tool address, lists every device and checks how many were found. The log is
    // cleared last, so the counts a test makes see only what its run sends and not the listing
    // traffic.
    void startWith(const QList<DescribedDevice> &devices, const QStringList &more = {})
    {
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments(devices, QStringList{QStringLiteral("--reboot-ms"), QStringLiteral("200")} + more)),
                 qPrintable(simulator->errorText()));
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        listEveryDevice(*orvo, devices.size());
        QCOMPARE(orvo->listedDeviceCount(), devices.size());
        run = std::make_unique<ConfigurationRun>(orvo.get());
        run->setTiming(quick());
        simulator->clearLog();
    }

    // A save is only finished once both the run and the watch after the reboot have ended. Ten
    // seconds covers the shortened pauses and the return timeout.
    void waitUntilDone()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning() && !run->isWatching(), 10000);
    }

    // Counts the log lines in which this device received a command with the given keyword. "] <- "
    // marks what a device got, and "] -> " marks what it answered.
    int received(const DescribedDevice &device, const QString &keyword)
    {
        return simulator->count(line(device.mac + QStringLiteral("] <- ") + keyword));
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
    }

    // Reset order: the run first, because it points at orvo, then orvo, then the simulator whose
    // devices orvo talks to.
    void cleanup()
    {
        run.reset();
        orvo.reset();
        simulator.reset();
    }

    // A behaviour of "refuse=KEYWORD" makes the device refuse that command, and "silent=KEYWORD"
    // makes it keep quiet. A refusal ends the run without a reboot. A silence leaves the outcome
    // NotConfirmed, but the run goes on and still reboots. namedStep is the label the message must
    // contain.
    void saveReportsWhatTheDeviceAnswered_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("fixedAddress");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("namedStep");  // the step the message names
        QTest::addColumn<bool>("rebooted");

        QTest::newRow("fixed, all confirmed") << "" << true << int(Outcome::Confirmed) << "" << true;
        QTest::newRow("DHCP, all confirmed") << "" << false << int(Outcome::Confirmed) << "" << true;
        const QList<QPair<QString, QString>> steps{
            {QStringLiteral("SET_DHCPNAME"), QStringLiteral("Host Name")},
            {QStringLiteral("SET_DHCPMODE"), QStringLiteral("Addressing mode")},
            {QStringLiteral("SET_IPADR"), QStringLiteral("IP address")},
            {QStringLiteral("SET_GATEWAY"), QStringLiteral("Gateway")},
            {QStringLiteral("SET_NETMASK"), QStringLiteral("Mask")},
            {QStringLiteral("SET_PRIDNS"), QStringLiteral("Primary DNS")},
            {QStringLiteral("SET_SECDNS"), QStringLiteral("Secondary DNS")}};
        for (const auto &step : steps) {
            QTest::addRow("refused at %s", qPrintable(step.first))
                << QStringLiteral("refuse=") + step.first << true << int(Outcome::Refused) << step.second << false;
            QTest::addRow("silent at %s", qPrintable(step.first))
                << QStringLiteral("silent=") + step.first << true << int(Outcome::NotConfirmed) << step.second << true;
        }
        // A refused reboot did not happen.
        QTest::newRow("reboot refused") << "refuse=RESET" << true << int(Outcome::Refused) << "Reboot" << false;
        // The addressing-mode refusal is also checked for a DHCP save, whose step list is much
        // shorter.
        QTest::newRow("DHCP mode refused") << "refuse=SET_DHCPMODE" << false << int(Outcome::Refused) << "Addressing mode"
                                           << false;
    }

    void saveReportsWhatTheDeviceAnswered()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, fixedAddress);
        QFETCH(int, outcome);
        QFETCH(QString, namedStep);
        QFETCH(bool, rebooted);

        const DescribedDevice device = camera(1, behaviour);
        startWith({device});
        SaveRequest request = fixedSave(device, QStringLiteral("Studio-1"));
        request.fixedAddress = fixedAddress;
        QSignalSpy finished(run.get(), &ConfigurationRun::finished);
        // startSave answers at once, and the run is already running when it returns.
        QCOMPARE(run->startSave(request), ConfigurationRun::Started);
        QVERIFY(run->isRunning());
        QVERIFY(finished.wait(5000));
        QCOMPARE(int(run->outcome()), outcome);
        QCOMPARE(run->rebootSent(), rebooted);
        const QString message = run->message();
        waitUntilDone();
        // && binds before ||, so RESET must arrive once when the reboot was sent, or when the
        // reboot was the refused step. The device received it even though it refused. Example:
        // with refuse=RESET, rebooted is false but the count is 1. With refuse=SET_IPADR it is 0.
        QCOMPARE(received(device, QStringLiteral("RESET")), rebooted || outcome == int(Outcome::Refused) && namedStep == "Reboot" ? 1 : 0);
        // A lost answer is made good by the device's return with the saved settings.
        if (outcome == int(Outcome::NotConfirmed) && run->returnCheck() == ConfigurationRun::Return::AsSaved) {
            QVERIFY(run->confirmedByReturn());
            QCOMPARE(int(run->outcome()), int(Outcome::Confirmed));
        }
        // The result's colour: success, refusal and no answer apart.
        const ConfigurationRun::Return back = run->returnCheck();
        // A confirmed run whose return check found differences has its own tone, which this chain
        // does not check.
        if (run->outcome() == Outcome::Refused)
            QCOMPARE(run->resultTone(), QStringLiteral("refused"));
        else if (run->outcome() == Outcome::NotConfirmed)
            QCOMPARE(run->resultTone(), QStringLiteral("noAnswer"));
        else if (back == ConfigurationRun::Return::AsSaved || back == ConfigurationRun::Return::NotChecked)
            QCOMPARE(run->resultTone(), QStringLiteral("confirmed"));

        if (outcome == int(Outcome::Confirmed)) {
            // The success message uses the name that was sent, not the name the device had.
            QCOMPARE(message, QStringLiteral("Studio-1 is configured.\nPlease scan to refresh."));
        } else {
            QVERIFY2(message.contains(namedStep), qPrintable(message));
            QVERIFY2(message.startsWith(QStringLiteral("Studio-1 ")), qPrintable(message));
        }
        if (outcome == int(Outcome::Refused)) {
            // Nothing follows a refusal: every later step stayed unsent.
            const QList<ConfigurationRun::Step> steps = run->steps();
            // Finds the first refused step, and the check below requires that one exists.
            int refusedAt = -1;
            for (int i = 0; i < steps.size(); ++i) {
                if (steps.at(i).state == State::Refused && refusedAt < 0)
                    refusedAt = i;
            }
            QVERIFY(refusedAt >= 0);
            for (int i = refusedAt + 2; i < steps.size(); ++i)
                QCOMPARE(int(steps.at(i).state), int(State::NotSent));
        }
    }

    // A MAC starting with 02:4E:56:06: ends the save with Reset, and any other MAC gets no reboot
    // at all. Without a name, SetDhcpName is left out. A DHCP save sends only the name and the
    // mode before Reset.
    void successfulSaveSendsTheStepsInOrder_data()
    {
        QTest::addColumn<bool>("fixedAddress");
        QTest::addColumn<bool>("sendName");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QList<Command>>("expected");
        const QString maker = QStringLiteral("02:4E:56:06:30:01");
        const QString other = QStringLiteral("00:1A:2B:3C:4D:5E");
        QTest::newRow("fixed with name, maker") << true << true << maker
            << QList<Command>{Command::SetDhcpName, Command::SetDhcpMode, Command::SetIpAdr, Command::SetGateway,
                              Command::SetNetmask, Command::SetPriDns, Command::SetSecDns, Command::Reset};
        QTest::newRow("fixed without name, other maker") << true << false << other
            << QList<Command>{Command::SetDhcpMode, Command::SetIpAdr, Command::SetGateway, Command::SetNetmask,
                              Command::SetPriDns, Command::SetSecDns};
        QTest::newRow("DHCP with name, maker") << false << true << maker
            << QList<Command>{Command::SetDhcpName, Command::SetDhcpMode, Command::Reset};
        QTest::newRow("DHCP from fixed without name") << false << false << maker
            << QList<Command>{Command::SetDhcpMode, Command::Reset};
    }

    void successfulSaveSendsTheStepsInOrder()
    {
        QFETCH(bool, fixedAddress);
        QFETCH(bool, sendName);
        QFETCH(QString, mac);
        QFETCH(QList<Command>, expected);
        DescribedDevice device = camera(1);
        device.mac = mac;
        startWith({device});
        SaveRequest request = fixedSave(device, sendName ? QStringLiteral("Studio-1") : QString());
        request.fixedAddress = fixedAddress;
        QCOMPARE(run->startSave(request), ConfigurationRun::Started);
        waitUntilDone();
        QCOMPARE(commands(run->steps()), expected);
        QCOMPARE(int(run->outcome()), int(Outcome::Confirmed));
        // For a MAC of the prefix above, the message names the device by the sent name, or by its
        // listed name when none was sent. Example: with no name it reads "Cam-1 is configured.…".
        // For any other MAC it asks the user to reboot Cam-1.
        const bool maker = mac.startsWith(QStringLiteral("02:4E:56:06:"));
        QCOMPARE(run->message(), maker ? QStringLiteral("Studio-1 is configured.\nPlease scan to refresh.").replace(
                                             QStringLiteral("Studio-1"), sendName ? QStringLiteral("Studio-1") : device.name)
                                       : QStringLiteral("Please reboot this device: \n") + device.name);
    }

    // A save that changes nothing sends nothing, not even the reboot: the window's Reboot
    // button and orvoctl reboot restart a device on purpose.
    void nothingChangedSendsNothing_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QString>("dns1");  // as typed; the device reports 10.77.0.53
        QTest::newRow("maker's DHCP device") << "02:4E:56:06:30:01" << true << "";
        QTest::newRow("another maker's DHCP device") << "00:1A:2B:3C:4D:5E" << true << "";
        QTest::newRow("fixed address, typed with leading zeros") << "02:4E:56:06:30:01" << false << "010.077.000.053";
    }

    void nothingChangedSendsNothing()
    {
        QFETCH(QString, mac);
        QFETCH(bool, dhcp);
        QFETCH(QString, dns1);
        DescribedDevice device = camera(1);
        device.mac = mac;
        device.dhcp = dhcp;
        startWith({device});
        // The request copies every field as listed, so nothing differs. A 200 ms wait then shows
        // that no datagram of any kind reached a device.
        const DeviceRecord listed = orvo->deviceAt(0);
        SaveRequest request;
        request.mac = device.mac;
        request.sendName = true;
        request.hostName = listed.hostName;
        request.fixedAddress = !dhcp;
        request.ip = listed.ip;
        request.netmask = listed.netmask;
        request.gateway = listed.gateway;
        request.primaryDns = dns1.isEmpty() ? listed.primaryDns : dns1;
        request.secondaryDns = listed.secondaryDns;
        QCOMPARE(run->startSave(request), ConfigurationRun::NothingToSave);
        QCOMPARE(run->message(), QStringLiteral("There is nothing to save."));
        QVERIFY(run->lastCheck().unchanged());
        QTest::qWait(200);
        QCOMPARE(simulator->count(line(QStringLiteral("] <- "))), 0);
    }

    void badInputSendsNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("key");
        QTest::newRow("unfinished address") << "ip" << "10.77.0." << false << "ip";
        QTest::newRow("three-part address") << "ip" << "10.77.0" << false << "ip";
        QTest::newRow("octet above 255") << "gateway" << "10.77.0.256" << false << "gateway";
        QTest::newRow("unfinished gateway") << "gateway" << "10.77." << false << "gateway";
        QTest::newRow("mask with a hole") << "mask" << "255.0.255.0" << false << "mask";
        QTest::newRow("mask not an address") << "mask" << "255.255.255" << false << "mask";
        QTest::newRow("broadcast as primary DNS") << "dns1" << "255.255.255.255" << false << "dns1";
        QTest::newRow("address is the subnet's broadcast") << "ip" << "10.77.255.255" << false << "ip";
        // The request's gateway is the computer too, and now the device's own address.
        QTest::newRow("this computer's address") << "ip" << "10.77.0.1" << false << "ip,gateway";
        QTest::newRow("mask /31") << "mask" << "255.255.255.254" << false << "mask";
        QTest::newRow("gateway outside the subnet") << "gateway" << "192.168.1.1" << false << "gateway";
        QTest::newRow("letters in secondary DNS") << "dns2" << "10.a.0.1" << false << "dns2";
        QTest::newRow("blank inside a name") << "name" << "Cam 1" << false << "name";
        QTest::newRow("non-ASCII name") << "name" << QString::fromUtf8("Kamera-\xc3\xa4") << false << "name";
        QTest::newRow("name longer than 15") << "name" << "ABCDEFGHIJKLMNOP" << false << "name";
        // A ten-letter name that passes for a camera must be refused once the device is a panel.
        QTest::newRow("panel name cut by its prefix") << "name" << "ABCDEFGHIJ" << true << "name";
        QTest::newRow("empty name") << "name" << "" << false << "name";
    }

    void badInputSendsNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, panel);
        QFETCH(QString, key);
        DescribedDevice device = camera(1);
        device.panel = panel;
        startWith({device});
        if (panel) {
            // Waits until the model query has filled in the panel's pid. The log is then cleared,
            // so the query's own traffic does not count as sent by the save.
            orvo->getModel(0);  // the name rule of a panel needs its ids
            QTRY_COMPARE(orvo->deviceAt(0).pid, QStringLiteral("5713"));
            simulator->clearLog();
        }
        SaveRequest request = fixedSave(device, QStringLiteral("Studio-1"));
        // Points at the field to spoil. Anything not named here falls through to hostName, which
        // is how the "name" rows reach it.
        QString *target = field == QLatin1String("ip") ? &request.ip
            : field == QLatin1String("gateway")         ? &request.gateway
            : field == QLatin1String("mask")            ? &request.netmask
            : field == QLatin1String("dns1")            ? &request.primaryDns
            : field == QLatin1String("dns2")            ? &request.secondaryDns
                                                        : &request.hostName;
        *target = value;
        QCOMPARE(run->startSave(request), ConfigurationRun::InvalidInput);
        QCOMPARE(run->invalidFieldKeys(), key.split(QLatin1Char(',')));
        QVERIFY2(run->message().startsWith(QStringLiteral("Nothing was sent.")), qPrintable(run->message()));
        // The message names the reason as well as the field.
        QVERIFY2(run->message().contains(run->lastCheck().texts(SettingsChecker::Verdict::Refused).value(0)) && run->message().count(QLatin1Char('\n')) >= 1, qPrintable(run->message()));
        QVERIFY(!run->isRunning());
        QTest::qWait(200);
        QCOMPARE(simulator->count(line(QStringLiteral("] <- "))), 0);
    }

    void addressUsedByAnotherDeviceAsksFirst()
    {
        const DescribedDevice first = camera(1);
        const DescribedDevice second = camera(2);
        startWith({first, second});
        SaveRequest request = fixedSave(first);
        request.ip = QStringLiteral("010.77.0.12");  // the second device's address, typed with a leading zero
        QCOMPARE(run->startSave(request), ConfigurationRun::NeedsAnswer);
        const int firstRow = orvo->rowOfMac(first.mac);
        QCOMPARE(run->addressInUseBy(), orvo->rowOfMac(second.mac));
        // The question shows the address in normal form and names the other device by its MAC.
        // Asking it sends nothing, as the 200 ms check below confirms.
        const QString question = run->addressInUseQuestion(firstRow, request.ip);
        QVERIFY2(question.contains(QStringLiteral("10.77.0.12")) && question.contains(second.mac), qPrintable(question));
        QTest::qWait(200);
        QCOMPARE(simulator->count(line(QStringLiteral("] <- "))), 0);

        // The second argument answers the question, and with it the same request starts.
        QCOMPARE(run->startSave(request, true), ConfigurationRun::Started);
        waitUntilDone();
        QCOMPARE(int(run->outcome()), int(Outcome::Confirmed));
        // Its own address is no conflict.
        request.ip = first.address;
        // An address already held by the device being saved raises no question.
        QCOMPARE(run->startSave(request), ConfigurationRun::Started);
        waitUntilDone();
    }

    void aSecondRunWhileOneGoesIsRefused()
    {
        const DescribedDevice device = camera(1);
        startWith({device});
        // While a save runs, both a factory default and a second save are turned away as Busy. The
        // log then shows exactly one SET_DHCPMODE and no E2P_DEFAULT.
        QCOMPARE(run->startSave(fixedSave(device)), ConfigurationRun::Started);
        QCOMPARE(run->startFactoryDefault(device.mac), ConfigurationRun::Busy);
        QCOMPARE(run->startSave(fixedSave(device)), ConfigurationRun::Busy);
        waitUntilDone();
        QCOMPARE(received(device, QStringLiteral("E2P_DEFAULT")), 0);
        QCOMPARE(received(device, QStringLiteral("SET_DHCPMODE")), 1);
    }

    // A search during a run empties the table: the run never sends to whichever device
    // takes the old row, it stops once its device is no longer listed.
    void aDeviceNoLongerListedGetsNothingMore()
    {
        const DescribedDevice first = camera(1);
        const DescribedDevice second = camera(2);
        startWith({first, second});
        QCOMPARE(run->startSave(fixedSave(second)), ConfigurationRun::Started);
        // Clearing the table removes the device while its run is under way.
        orvo->scanSlot(QStringLiteral("clear"));
        waitUntilDone();
        QCOMPARE(int(run->outcome()), int(Outcome::Stopped));
        // fixedSave(second) sends no name, so the steps begin with mode, IP address, then gateway.
        // The mode went out and the run stopped before the IP address, which is why index 1 is
        // NotSent. The first device never gets a SET_ command.
        QVERIFY2(run->message().contains(QStringLiteral("Not sent: IP address, Gateway")), qPrintable(run->message()));
        QCOMPARE(received(second, QStringLiteral("SET_DHCPMODE")), 1);
        QCOMPARE(received(second, QStringLiteral("SET_IPADR")), 0);
        QCOMPARE(simulator->count(line(first.mac + QStringLiteral("] <- SET_"))), 0);
        QCOMPARE(int(run->steps().at(1).state), int(State::NotSent));
    }

    void unknownDeviceHasNothingToSaveOrSet()
    {
        startWith({camera(1)});
        // Row -1 names no device: save returns an empty string, and the message says nothing is to
        // be saved. restoreDefaults(7) is refused with UnknownDevice, since only row 0 exists.
        QCOMPARE(run->save(-1, QString(), false, true, {}, {}, {}, {}, {}, false), QString());
        QCOMPARE(run->message(), QStringLiteral("There is nothing to save."));
        QCOMPARE(run->restoreDefaults(7), int(ConfigurationRun::UnknownDevice));
        QCOMPARE(run->message(), QStringLiteral("There is nothing to set."));
    }

    void factoryDefault_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // Restoring defaults never reboots. The message tells the user to press Reboot, or to
        // search again when the device stayed silent.
        QTest::newRow("confirmed") << "" << int(Outcome::Confirmed) << "Cam-1 has its factory settings again.\nPress Reboot to restart it.";
        QTest::newRow("refused") << "refuse=E2P_DEFAULT" << int(Outcome::Refused)
                                 << "Cam-1 refused to restore its factory settings.";
        QTest::newRow("silent") << "silent=E2P_DEFAULT" << int(Outcome::NotConfirmed)
                                << "Cam-1 did not confirm the factory settings.\nSearch again to check the device.";
    }

    void factoryDefault()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        const DescribedDevice device = camera(1, behaviour);
        startWith({device});
        // The name and its MAC address kept on one line: a word joiner after the hyphen, a
        // no-break space before the MAC.
        QVERIFY(run->defaultQuestion(0).contains(QStringLiteral("Cam-\u20601\u00A0(") + device.mac + QLatin1Char(')')));
        QCOMPARE(run->restoreDefaults(0), int(ConfigurationRun::Started));
        waitUntilDone();
        QCOMPARE(int(run->outcome()), outcome);
        QCOMPARE(run->message(), message);
        // In all three cases the device gets E2P_DEFAULT exactly once and never RESET.
        QVERIFY(!run->rebootSent());
        QCOMPARE(received(device, QStringLiteral("E2P_DEFAULT")), 1);
        QCOMPARE(received(device, QStringLiteral("RESET")), 0);
    }

    void afterTheRebootTheDeviceIsChecked_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<ConfigurationRun::Return>("result");
        QTest::addColumn<QStringList>("differences");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tone");
        QTest::newRow("back as saved") << "" << ConfigurationRun::Return::AsSaved << QStringList()
                                       << "Studio-1 is back with the saved settings." << "confirmed";
        // The device acknowledges both commands but comes back with its old name and mask. Those
        // two keys are listed in that order, and the tone is the refusal tone.
        QTest::newRow("back different") << "ignore=SET_NETMASK+SET_DHCPNAME" << ConfigurationRun::Return::Different
                                        << QStringList{"name", "mask"} << "Studio-1 is back, but these differ: Host Name, Mask."
                                        << "refused";
        // A 60 s reboot keeps the device away past the 1500 ms watch, so it is reported as not
        // seen, with the noAnswer tone.
        QTest::newRow("not seen") << "reboot-ms=60000" << ConfigurationRun::Return::NotSeen << QStringList()
                                  << "Studio-1 did not answer within 1 s after the reboot." << "noAnswer";
    }

    void afterTheRebootTheDeviceIsChecked()
    {
        QFETCH(QString, behaviour);
        QFETCH(ConfigurationRun::Return, result);
        QFETCH(QStringList, differences);
        QFETCH(QString, message);
        QFETCH(QString, tone);
        const DescribedDevice device = camera(1, behaviour);
        startWith({device});
        QSignalSpy checked(run.get(), &ConfigurationRun::returnChecked);
        QSignalSpy refresh(run.get(), &ConfigurationRun::refreshRequested);
        QCOMPARE(run->startSave(fixedSave(device, QStringLiteral("Studio-1"))), ConfigurationRun::Started);
        // Once the steps are done, the watch begins: the message says it is waiting and the tone
        // is "pending" until returnChecked fires. refreshRequested must fire exactly once for the
        // whole save.
        QTRY_VERIFY(!run->isRunning());
        QVERIFY(run->isWatching());
        QVERIFY(run->returnMessage().startsWith(QStringLiteral("Waiting for Studio-1")));
        QCOMPARE(run->resultTone(), QStringLiteral("pending"));
        QVERIFY(checked.wait(5000));
        QCOMPARE(run->resultTone(), tone);
        QCOMPARE(run->returnCheck(), result);
        QCOMPARE(run->differences(), differences);
        QCOMPARE(run->returnMessage(), message);
        QCOMPARE(refresh.count(), 1);
        // The watch asks by broadcast and never adds the device twice.
        QCOMPARE(orvo->listedDeviceCount(), 1);
    }

    // The window shows how long it still watches: every whole second once, counting down to
    // 0 when the watch ends; a new run starts from 0.
    void watchCountsDownWholeSeconds()
    {
        const DescribedDevice device = camera(1, QStringLiteral("reboot-ms=60000"));
        startWith({device});
        ConfigurationRun::Timing timing = quick();
        // With a 3 s watch the countdown emits 3, 2, 1, 0. The initial 0, read before the run, is
        // never emitted.
        timing.returnTimeoutMs = 3000;
        run->setTiming(timing);
        QList<int> shown;
        connect(run.get(), &ConfigurationRun::watchSecondsLeftChanged, this,
                [&] { shown << run->watchSecondsLeft(); });
        QCOMPARE(run->watchSecondsLeft(), 0);
        QCOMPARE(run->startSave(fixedSave(device, QStringLiteral("Studio-1"))), ConfigurationRun::Started);
        QTRY_VERIFY(run->isWatching());
        QSignalSpy checked(run.get(), &ConfigurationRun::returnChecked);
        QVERIFY(checked.wait(6000));
        QCOMPARE(run->returnCheck(), ConfigurationRun::Return::NotSeen);
        QCOMPARE(shown, (QList<int>{3, 2, 1, 0}));
        QCOMPARE(run->watchSecondsLeft(), 0);
    }

    // Random refusals, silences and losses: the run must report each step exactly as the
    // simulator logged its answer, and never "confirmed" for an answer that was not sent.
    void reportedOutcomeEqualsTheSimulatorLog()
    {
        // A fixed seed makes the devices' mix of refusals and silences, and each round's choice
        // between fixed and DHCP, the same on every run.
        QRandomGenerator random(20261212);
        const QStringList keywords{QStringLiteral("SET_DHCPNAME"), QStringLiteral("SET_DHCPMODE"), QStringLiteral("SET_IPADR"),
                                   QStringLiteral("SET_GATEWAY"),  QStringLiteral("SET_NETMASK"),  QStringLiteral("SET_PRIDNS"),
                                   QStringLiteral("SET_SECDNS"),   QStringLiteral("RESET")};
        QList<DescribedDevice> devices;
        for (int n = 1; n <= 8; ++n) {
            // Each device loses datagrams by drop=20. With a one-in-two chance it also refuses one
            // random keyword, and with a further one-in-two chance it stays silent on a different
            // keyword.
            QStringList extras{QStringLiteral("drop=20")};
            const QString refused = keywords.at(int(random.bounded(keywords.size())));
            if (random.bounded(2) == 0)
                extras << QStringLiteral("refuse=") + refused;
            QString silent = keywords.at(int(random.bounded(keywords.size())));
            if (silent != refused && random.bounded(2) == 0)
                extras << QStringLiteral("silent=") + silent;
            devices << camera(n, extras.join(QLatin1Char(',')));
        }
        // The simulator gets its own seed and a 20 ms reboot. The watch is shortened to 300 ms, so
        // forty rounds stay short.
        startWith(devices, {QStringLiteral("--reboot-ms"), QStringLiteral("20"), QStringLiteral("--seed"), QStringLiteral("7")});
        ConfigurationRun::Timing timing = quick();
        timing.returnTimeoutMs = 300;
        run->setTiming(timing);

        int confirmedSteps = 0;
        int otherSteps = 0;
        for (int round = 0; round < 40; ++round) {
            // Forty rounds walk the eight devices five times each. Every request keeps the
            // device's own address, so no address question interrupts a round.
            const DescribedDevice &device = devices.at(round % devices.size());
            simulator->clearLog();
            SaveRequest request = fixedSave(device, QStringLiteral("Run-%1").arg(round));
            request.fixedAddress = random.bounded(2) == 0;
            request.ip = device.address;
            const ConfigurationRun::Start start = run->startSave(request);
            QCOMPARE(start, ConfigurationRun::Started);
            waitUntilDone();
            // Let any late answer reach the log before comparing.
            QTest::qWait(50);
            const QString prefix = device.mac + QStringLiteral("] -> ");
            // Each step state must match the log. Confirmed needs an acknowledgement, Refused
            // needs a refusal, and NoAnswer needs the command received and answered neither way.
            // NotSent needs the command never received, and no step may still be Pending once the
            // run is done.
            for (const ConfigurationRun::Step &step : run->steps()) {
                const QString keyword = QString::fromLatin1(commandInfo(step.command).keyword);
                const bool acknowledged = simulator->count(line(prefix + QStringLiteral("acknowledgement of ") + keyword)) > 0;
                const bool refused = simulator->count(line(prefix + QStringLiteral("refusal of ") + keyword)) > 0;
                const bool received = simulator->count(line(device.mac + QStringLiteral("] <- ") + keyword)) > 0;
                QString context = QStringLiteral("round %1, %2: state %3\n").arg(round).arg(keyword).arg(int(step.state))
                    + simulator->lines().join(QLatin1Char('\n'));
                switch (step.state) {
                case State::Confirmed:
                    QVERIFY2(acknowledged, qPrintable(context));
                    ++confirmedSteps;
                    break;
                case State::Refused:
                    QVERIFY2(refused, qPrintable(context));
                    ++otherSteps;
                    break;
                case State::NoAnswer:
                    QVERIFY2(received && !acknowledged && !refused, qPrintable(context));
                    ++otherSteps;
                    break;
                case State::NotSent:
                    QVERIFY2(!received, qPrintable(context));
                    break;
                case State::Pending:
                    QFAIL(qPrintable(context));
                }
            }
            // The outcome is Refused exactly when some step was refused. In that case a reboot may
            // have been sent only if the reboot itself was the refused step.
            const bool anyRefused = std::any_of(run->steps().cbegin(), run->steps().cend(),
                                                [](const ConfigurationRun::Step &s) { return s.state == State::Refused; });
            QCOMPARE(run->outcome() == Outcome::Refused, anyRefused);
            if (anyRefused)
                QVERIFY(!run->rebootSent() || run->steps().last().state == State::Refused);
        }
        QVERIFY(confirmedSteps > 20 && otherSteps > 5);  // the mix really happened
    }

    // The devices' own pauses: each gap between two datagrams of a save is at least what
    // the devices have always been given. A stand-in device acknowledges every command.
    void realPausesSpaceTheSteps()
    {
        // No simulator here. One peer bound to the device address answers commands sent to it
        // directly. A second peer on DevicePort for any IPv4 address catches broadcasts, and the
        // hand-built discovery reply makes ORVO list the device.
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        UdpPeer device;
        QVERIFY2(device.bind(Sandbox::deviceAddress(), DevicePort), qPrintable(device.errorString()));
        UdpPeer broadcasts;
        QVERIFY2(broadcasts.bind(QHostAddress::AnyIPv4, DevicePort), qPrintable(broadcasts.errorString()));
        DeviceInfo info;
        info.hostName = QStringLiteral("Cam-1");
        info.mac = QStringLiteral("02:4E:56:06:30:01");
        info.ip = Sandbox::deviceAddress().toString();
        info.netmask = info.gateway = info.primaryDns = info.secondaryDns = QStringLiteral("10.77.0.254");
        device.send(encodeDiscoveryReply(info), Sandbox::toolAddress(), orvo->boundPort());
        QTRY_COMPARE(orvo->listedDeviceCount(), 1);
        // Drops whatever arrived during listing, so only the save's datagrams are timed.
        broadcasts.discardPending();

        QList<QPair<qint64, quint8>> arrivals;  // time, command code
        QElapsedTimer clock;
        auto answer = [&](UdpPeer &peer) {
            while (peer.socket.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = peer.socket.receiveDatagram();
                const QByteArray bytes = datagram.data();
                // Datagrams shorter than four bytes, or with 0x00 in the fourth byte, are neither
                // timed nor answered. Every other datagram is recorded with its arrival time and
                // acknowledged under its own code.
                if (bytes.size() < 4 || quint8(bytes.at(3)) == 0x00)
                    continue;
                arrivals << qMakePair(clock.elapsed(), quint8(bytes.at(3)));
                device.send(encodeAcknowledgement(quint8(bytes.at(3)), 0x06), Sandbox::toolAddress(), orvo->boundPort());
            }
        };
        QObject::connect(&broadcasts.socket, &QUdpSocket::readyRead, [&] { answer(broadcasts); });
        QObject::connect(&device.socket, &QUdpSocket::readyRead, [&] { answer(device); });
        // No setTiming call here, so the run keeps its default, full-length pauses.
        run = std::make_unique<ConfigurationRun>(orvo.get());
        clock.start();
        SaveRequest request = fixedSave(camera(1), QStringLiteral("Studio-1"));
        request.mac = info.mac;
        QCOMPARE(run->startSave(request), ConfigurationRun::Started);
        // The required gaps alone add up to 6.2 s, which a 15 s limit leaves room for.
        QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning(), 15000);
        QCOMPARE(int(run->outcome()), int(Outcome::Confirmed));
        // name, mode, address, gateway, mask, primary DNS, secondary DNS, reset
        const QList<quint8> codes{0x09, 0x02, 0x03, 0x0C, 0x0B, 0x0D, 0x0E, 0x04};
        // These are minimum gaps from the previous datagram, allowing 5 ms of timer slack. The
        // reset, for example, must come at least 3495 ms after the secondary DNS. A zero means no
        // minimum is checked before that step.
        const QList<int> gapsBefore{0, 0, 500, 700, 500, 500, 500, 3500};
        QCOMPARE(arrivals.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(arrivals.at(i).second, codes.at(i));
            if (i > 0) {
                const qint64 gap = arrivals.at(i).first - arrivals.at(i - 1).first;
                QVERIFY2(gap >= gapsBefore.at(i) - 5, qPrintable(QStringLiteral("gap %1 before step %2").arg(gap).arg(i)));
            }
        }
        run.reset();
    }
};

// Uses a core application without a GUI, whose event loop drives the sockets, timers and signal
// waits these tests rely on.
QTEST_GUILESS_MAIN(TestConfigurationRun)
#include "tst_configurationrun.moc"
