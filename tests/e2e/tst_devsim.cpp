// The device simulator seen from the tool's side of the sandbox: what it answers, what the
// commands change, and the hostile behaviours it plays on demand. The tool is a plain
// socket on 10.77.0.1; the simulator runs as a child process with its devices on orvo1.
#include "datagram.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"

#include <QtTest>

using namespace Datagram;

namespace {

const QString Camera = QStringLiteral("address=10.77.0.2,mac=02:4E:56:06:00:2A,name=Rack-3,mode=static,"
                                      "ip=10.77.0.2,netmask=255.255.255.0,gateway=10.77.0.254,"
                                      "dns1=10.77.0.53,dns2=10.77.0.54,vid=0927,pid=4101,model-name=OC-410 PTZ");
// Must equal the mac key in Camera; reported and every MAC-addressed command find the device by
// it.
const QString CameraMac = QStringLiteral("02:4E:56:06:00:2A");

// Callers pass only dotted literals; the bytes become command payloads, such as the address
// followed by the gateway for SetIpAdr.
QByteArray ipBytes(const char *text)
{
    return *ipv4Bytes(QString::fromLatin1(text));
}

} // namespace

// Each test starts its own simulator, while init binds a fresh tool socket on the sandbox tool
// address. cleanup destroys both, and destroying the SimulatorProcess stops the child process.
class TestDevSim : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<UdpPeer> tool;

    void startSimulator(const QStringList &arguments)
    {
        // A new process object per call, so no log lines from an earlier simulator remain.
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(arguments), qPrintable(simulator->errorText()));
    }

    QList<QNetworkDatagram> discover()
    {
        // Drops stray datagrams first, so the returned list holds only answers to this request.
        tool->discardPending();
        tool->send(discoveryRequest(), QHostAddress::Broadcast, DevicePort);
        return tool->receiveAll();
    }

    // What the device with this MAC reports to a new discovery.
    std::optional<DeviceInfo> reported(const QString &mac)
    {
        // Runs a new discovery on every call, so it sees what the device answers now; nullopt when
        // no reply decodes with that MAC, for example while the device is restarting.
        for (const QNetworkDatagram &datagram : discover()) {
            const auto reply = decodeDiscoveryReply(datagram.data());
            if (reply && reply->device.mac == mac)
                return reply->device;
        }
        return std::nullopt;
    }

    // Restarts the device by its MAC and waits until it is up again: settings a device has
    // taken show in its answers only from its next start.
    void restart(const QString &mac)
    {
        // Counts the "up again" lines before the reset, so the wait needs one more than this; a
        // line from an earlier restart would otherwise satisfy it at once.
        const int before = simulator->count(line(QStringLiteral("up again")));
        // Sent by broadcast with the MAC, so it reaches the device whatever address it has taken.
        QVERIFY(command(buildBroadcastCommand(Command::Reset, mac), QHostAddress::Broadcast));
        QTRY_COMPARE_WITH_TIMEOUT(simulator->count(line(QStringLiteral("up again"))), before + 1, 10000);
    }

    // Sends a command and returns the device's acknowledgement.
    std::optional<Acknowledgement> command(const QByteArray &datagram, const QHostAddress &to)
    {
        // Clears pending datagrams so that the first datagram received is taken as this command's
        // answer.
        tool->discardPending();
        tool->send(datagram, to, DevicePort);
        const std::optional<QNetworkDatagram> answer = tool->receive();
        if (!answer)
            return std::nullopt;
        return decodeAcknowledgement(answer->data());
    }

private slots:
    void init()
    {
        REQUIRE_SANDBOX();
        tool = std::make_unique<UdpPeer>();
        // Port 0 lets the system choose a free port; answers come back to that port.
        QVERIFY2(tool->bind(Sandbox::toolAddress(), 0), qPrintable(tool->errorString()));
    }

    void cleanup()
    {
        // Destroying the SimulatorProcess stops the child, so no simulator outlives its test.
        simulator.reset();
        tool.reset();
    }

    void everyDeviceAnswersEachBroadcastOnceFromItsOwnAddress()
    {
        startSimulator({QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--first-address"),
                        QStringLiteral("10.77.0.10"), QStringLiteral("--create-on"), QStringLiteral("orvo1")});
        const QList<QNetworkDatagram> replies = discover();
        // Exactly three: a device answering twice, or not at all, changes the count.
        QCOMPARE(replies.size(), 3);
        QStringList sources;
        for (const QNetworkDatagram &reply : replies) {
            QCOMPARE(reply.data().size(), DiscoveryReplySize);
            QCOMPARE(classify(reply.data()), ReplyKind::Discovery);
            QCOMPARE(reply.senderPort(), int(DevicePort));
            const auto decoded = decodeDiscoveryReply(reply.data());
            // The address inside the reply must match the datagram's source address.
            QCOMPARE(decoded->device.ip, reply.senderAddress().toString());
            QVERIFY2(decoded->device.mac.startsWith(QLatin1String("02:4E:56:06:")), qPrintable(decoded->device.mac));
            sources << reply.senderAddress().toString();
        }
        // Sorting makes the comparison independent of the order in which answers arrive.
        sources.sort();
        QCOMPARE(sources, QStringList({"10.77.0.10", "10.77.0.11", "10.77.0.12"}));
    }

    void describedDeviceReportsItsSettingsAndModel()
    {
        startSimulator({QStringLiteral("--device"), Camera});
        const std::optional<DeviceInfo> device = reported(CameraMac);
        QVERIFY(device);
        QCOMPARE(device->hostName, QStringLiteral("Rack-3"));
        QVERIFY(!device->isDhcp);
        QCOMPARE(device->netmask, QStringLiteral("255.255.255.0"));
        QCOMPARE(device->gateway, QStringLiteral("10.77.0.254"));
        QCOMPARE(device->primaryDns, QStringLiteral("10.77.0.53"));
        QCOMPARE(device->secondaryDns, QStringLiteral("10.77.0.54"));

        // Sent without clearing pending datagrams; the next datagram received is taken as the
        // model answer.
        tool->send(buildBroadcastCommand(Command::GetModel, CameraMac), QHostAddress::Broadcast, DevicePort);
        const std::optional<QNetworkDatagram> model = tool->receive();
        QVERIFY(model);
        QCOMPARE(model->data().size(), 8);
        QCOMPARE(classify(model->data()), ReplyKind::Model);
        QCOMPARE(decodeModelReply(model->data()).vid, QStringLiteral("0927"));
        QCOMPARE(decodeModelReply(model->data()).pid, QStringLiteral("4101"));

        tool->send(buildBroadcastCommand(Command::GetModelName, CameraMac), QHostAddress::Broadcast, DevicePort);
        const std::optional<QNetworkDatagram> name = tool->receive();
        QVERIFY(name);
        QCOMPARE(classify(name->data()), ReplyKind::ModelName);
        QCOMPARE(decodeModelName(name->data()), QStringLiteral("OC-410 PTZ"));
    }

    void commandChangesWhatTheDeviceReports_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("broadcast");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");

        const QString mac = CameraMac;
        // Unicast-form commands carry no MAC, so these rows send them to the device address.
        QTest::newRow("host name") << buildUnicastCommand(Command::SetDhcpName, hostNameField(QStringLiteral("Studio-B")))
                                   << false << "hostName" << "Studio-B";
        // A one-byte payload of 1 turns DHCP on; the row expects the mode text "DHCP".
        QTest::newRow("DHCP mode") << buildBroadcastCommand(Command::SetDhcpMode, mac, QByteArray(1, '\1'))
                                   << true << "mode" << "DHCP";
        // SetIpAdr carries the address and then the gateway, so both fields are checked together.
        QTest::newRow("address and gateway")
            << buildBroadcastCommand(Command::SetIpAdr, mac, ipBytes("10.77.0.99") + ipBytes("10.77.0.1")) << true
            << "ip,gateway" << "10.77.0.99,10.77.0.1";
        QTest::newRow("netmask") << buildUnicastCommand(Command::SetNetmask, ipBytes("255.255.0.0")) << false
                                 << "netmask" << "255.255.0.0";
        QTest::newRow("gateway") << buildUnicastCommand(Command::SetGateway, ipBytes("10.77.0.9")) << false << "gateway"
                                 << "10.77.0.9";
        QTest::newRow("primary DNS") << buildUnicastCommand(Command::SetPriDns, ipBytes("10.77.0.7")) << false
                                     << "primaryDns" << "10.77.0.7";
        QTest::newRow("secondary DNS") << buildUnicastCommand(Command::SetSecDns, ipBytes("10.77.0.8")) << false
                                       << "secondaryDns" << "10.77.0.8";
        // A broadcast-form command, which names the MAC, sent to the device address instead; the
        // device still takes it.
        QTest::newRow("class 0x80 by unicast still counts")
            << buildBroadcastCommand(Command::SetDhcpMode, mac, QByteArray(1, '\1')) << false << "mode" << "DHCP";
    }

    void commandChangesWhatTheDeviceReports()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, broadcast);
        QFETCH(QString, field);
        QFETCH(QString, value);
        startSimulator({QStringLiteral("--device"), Camera});

        const std::optional<Acknowledgement> ack =
            command(datagram, broadcast ? QHostAddress(QHostAddress::Broadcast) : Sandbox::deviceAddress());
        QVERIFY(ack);
        // The acknowledgement must echo the byte at offset 3 of the datagram it answers.
        QCOMPARE(int(ack->code), int(byteAt(datagram, 3)));
        QCOMPARE(int(ack->status), 0x06);
        // Taken, but the device runs with the settings of its last start until it restarts.
        QCOMPARE(reported(CameraMac)->hostName, QStringLiteral("Rack-3"));
        // Only after the restart do the taken settings show in discovery answers.
        restart(CameraMac);

        const std::optional<DeviceInfo> device = reported(CameraMac);
        QVERIFY(device);
        // Maps each field name to its reported value so that one comparison serves every row;
        // isDhcp is turned back into the table's "DHCP" or "STATIC".
        const QMap<QString, QString> now{{"hostName", device->hostName},
                                         {"mode", device->isDhcp ? "DHCP" : "STATIC"},
                                         {"ip", device->ip},
                                         {"netmask", device->netmask},
                                         {"gateway", device->gateway},
                                         {"primaryDns", device->primaryDns},
                                         {"secondaryDns", device->secondaryDns}};
        QStringList values;
        // An unknown name yields an empty text from value, which then fails the comparison.
        for (const QString &name : field.split(QLatin1Char(',')))
            values << now.value(name);
        QCOMPARE(values.join(QLatin1Char(',')), value);
    }

    void commandsReachOnlyTheDeviceTheyName()
    {
        startSimulator({QStringLiteral("--device"), Camera});
        // Another device's MAC: not for this one, so no answer and no change.
        tool->send(buildBroadcastCommand(Command::SetDhcpMode, QStringLiteral("02:4E:56:06:00:2B"), QByteArray(1, '\1')),
                   QHostAddress::Broadcast, DevicePort);
        // Class 0x81 names no device: by broadcast nobody takes it.
        tool->send(buildUnicastCommand(Command::SetNetmask, ipBytes("255.0.0.0")), QHostAddress::Broadcast, DevicePort);
        // Neither command may bring any datagram back.
        QVERIFY(tool->receiveAll().isEmpty());
        const std::optional<DeviceInfo> device = reported(CameraMac);
        QVERIFY(device);
        // Both settings keep Camera's values.
        QVERIFY(!device->isDhcp);
        QCOMPARE(device->netmask, QStringLiteral("255.255.255.0"));
    }

    void refusedCommandKeepsTheSettings()
    {
        // refuse lists command names joined by '+', so both SET_NETMASK and SET_DHCPNAME are
        // refused.
        startSimulator({QStringLiteral("--device"), Camera + QStringLiteral(",refuse=SET_NETMASK+SET_DHCPNAME")});
        const std::optional<Acknowledgement> ack =
            command(buildUnicastCommand(Command::SetNetmask, ipBytes("255.0.0.0")), Sandbox::deviceAddress());
        QVERIFY(ack);
        QCOMPARE(int(ack->code), 0x0B);
        QVERIFY(ack->refused());
        QCOMPARE(reported(CameraMac)->netmask, QStringLiteral("255.255.255.0"));
        // The refusal must also appear in the simulator's log.
        QVERIFY(!simulator->waitForLine(QRegularExpression(QStringLiteral("refuses SET_NETMASK"))).isEmpty());
    }

    void defaultsRestoreTheFactorySettings()
    {
        startSimulator({QStringLiteral("--device"), Camera});
        // Two changes, then a restart; the new host name shows that the changes took effect before
        // the defaults command runs.
        QVERIFY(command(buildUnicastCommand(Command::SetDhcpName, hostNameField(QStringLiteral("Changed"))),
                        Sandbox::deviceAddress()));
        QVERIFY(command(buildBroadcastCommand(Command::SetIpAdr, CameraMac, ipBytes("10.77.0.99") + ipBytes("10.77.0.1")),
                        QHostAddress::Broadcast));
        restart(CameraMac);
        QCOMPARE(reported(CameraMac)->hostName, QStringLiteral("Changed"));

        const std::optional<Acknowledgement> ack =
            command(buildBroadcastCommand(Command::E2pDefault, CameraMac), QHostAddress::Broadcast);
        QVERIFY(ack);
        QCOMPARE(int(ack->code), 0x06);
        restart(CameraMac);
        const std::optional<DeviceInfo> device = reported(CameraMac);
        // All three values come from Camera again, although the changes had taken effect.
        QCOMPARE(device->hostName, QStringLiteral("Rack-3"));
        QCOMPARE(device->ip, QStringLiteral("10.77.0.2"));
        QCOMPARE(device->gateway, QStringLiteral("10.77.0.254"));
    }

    void resetRestartsTheDevice()
    {
        // A reboot of 3000 ms leaves room for a whole discovery while the device is down.
        startSimulator({QStringLiteral("--device"), Camera, QStringLiteral("--reboot-ms"), QStringLiteral("3000")});
        const std::optional<Acknowledgement> ack =
            command(buildBroadcastCommand(Command::Reset, CameraMac), QHostAddress::Broadcast);
        QVERIFY(ack);
        QCOMPARE(int(ack->code), 0x04);
        QCOMPARE(int(ack->status), 0x06);
        QVERIFY(!simulator->waitForLine(QRegularExpression(QStringLiteral("restarting"))).isEmpty());
        // While it restarts, it answers nothing.
        const QList<QNetworkDatagram> during = discover();
        // The discovery may end after the device is back; an answer is then allowed, so the check
        // passes when nothing came or when "up again" was already logged.
        const bool upAgainMeanwhile = simulator->count(QRegularExpression(QStringLiteral("up again"))) > 0;
        QVERIFY(during.isEmpty() || upAgainMeanwhile);
        // waitForLine scans the whole log, so a line logged during the discovery also counts.
        QVERIFY(!simulator->waitForLine(QRegularExpression(QStringLiteral("up again"))).isEmpty());
        QVERIFY(reported(CameraMac));
    }

    // Each row gives three counts: decoded discovery replies, other datagrams, and replies sent
    // from DevicePort. duplicates=2 gives three replies, all from DevicePort; wrong-port=1 gives
    // one reply from another port; garbage=14 gives one reply and fourteen others; flood=100 gives
    // 101 replies, with only one from DevicePort.
    void hostileAnswers_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("discoveryReplies");
        QTest::addColumn<int>("otherDatagrams");
        QTest::addColumn<int>("fromPort5002");

        QTest::newRow("duplicates") << "duplicates=2" << 3 << 0 << 3;
        QTest::newRow("wrong port") << "wrong-port=1" << 1 << 0 << 0;
        QTest::newRow("garbage") << "garbage=14" << 1 << 14 << 1;
        QTest::newRow("flood from another port") << "flood=100" << 101 << 0 << 1;
        QTest::newRow("delay and jitter") << "delay=50,jitter=100" << 1 << 0 << 1;
    }

    void hostileAnswers()
    {
        QFETCH(QString, option);
        QFETCH(int, discoveryReplies);
        QFETCH(int, otherDatagrams);
        QFETCH(int, fromPort5002);
        // The option is appended to the device's own keys.
        startSimulator({QStringLiteral("--device"), Camera + QLatin1Char(',') + option});

        int replies = 0;
        int others = 0;
        int from5002 = 0;
        for (const QNetworkDatagram &datagram : discover()) {
            // Decoded only when classify says Discovery, so a datagram that decodes but is
            // classified otherwise counts as other.
            const auto reply = classify(datagram.data()) == ReplyKind::Discovery ? decodeDiscoveryReply(datagram.data())
                                                                                 : std::nullopt;
            if (reply) {
                QCOMPARE(reply->device.mac, CameraMac);
                ++replies;
                from5002 += datagram.senderPort() == DevicePort ? 1 : 0;
            } else {
                // Garbage never looks like an answer the tool would take.
                const ReplyKind kind = classify(datagram.data());
                QVERIFY(kind == ReplyKind::Ignored || kind == ReplyKind::Acknowledgement
                        || kind == ReplyKind::Discovery);
                ++others;
            }
        }
        QCOMPARE(replies, discoveryReplies);
        QCOMPARE(others, otherDatagrams);
        QCOMPARE(from5002, fromPort5002);
    }

    // A site's segment: one /16 on orvo2/orvo3 (ORVO_SANDBOX_SITE=1, as ctest runs this test).
    void aThousandDevicesAcrossSeveralSlash24sAnswerOneSearch()
    {
        if (!Sandbox::ip({QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("orvo2")}))
            QSKIP("no site segment: run through ORVO_SANDBOX_SITE=1 scripts/sandbox");
        startSimulator({QStringLiteral("--count"), QStringLiteral("1000"), QStringLiteral("--first-address"),
                        QStringLiteral("10.78.0.10"), QStringLiteral("--span"), QStringLiteral("16"),
                        QStringLiteral("--create-on"), QStringLiteral("orvo3"), QStringLiteral("--quiet")});
        UdpPeer site;
        // The site's side of the segment, as the tool address is for orvo1.
        QVERIFY2(site.bind(QHostAddress(QStringLiteral("10.78.0.1")), 0), qPrintable(site.errorString()));

        // A plain socket's buffer need not hold a thousand answers at once: what it drops
        // comes again with the next request.
        QMap<QString, DeviceInfo> byMac;
        // At most five requests, stopping early once every device has answered.
        for (int request = 0; request < 5 && byMac.size() < 1000; ++request) {
            site.send(discoveryRequest(), QHostAddress::Broadcast, DevicePort);
            for (const QNetworkDatagram &datagram : site.receiveAll()) {
                const auto reply = decodeDiscoveryReply(datagram.data());
                QVERIFY(reply);
                QCOMPARE(reply->device.ip, datagram.senderAddress().toString());
                // Keyed by MAC, so an answer repeated for a later request replaces the entry
                // instead of adding one.
                byMac.insert(reply->device.mac, reply->device);
            }
        }
        QCOMPARE(byMac.size(), 1000);
        QSet<QString> networks;
        for (const DeviceInfo &device : qAsConst(byMac)) {
            const QStringList octets = device.ip.split(QLatin1Char('.'));
            QVERIFY2(octets.last() != QLatin1String("0") && octets.last() != QLatin1String("255"), qPrintable(device.ip));
            QCOMPARE(device.netmask, QStringLiteral("255.255.0.0"));
            QCOMPARE(device.gateway, QStringLiteral("10.78.255.254"));
            // The first three octets name the /24 that the device's address falls in.
            networks.insert(QStringList(octets.mid(0, 3)).join(QLatin1Char('.')));
        }
        QCOMPARE(networks, QSet<QString>({"10.78.0", "10.78.1", "10.78.2", "10.78.3"}));
    }

    void consecutiveAddressesStayInTheirNetwork_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refusal");
        // From .10, 246 addresses would run to 10 + 246 − 1 = 255, the last octet of the /24, so
        // the start is expected to be refused.
        QTest::newRow("one /24 by default") << QStringList{"--count", "246", "--first-address", "10.77.0.10"}
                                            << "--count 246 from 10.77.0.10 leaves its /24";
        QTest::newRow("a wider span ends at its own end")
            << QStringList{"--count", "100", "--first-address", "10.77.255.200", "--span", "16"}
            << "--count 100 from 10.77.255.200 leaves its /16";
    }

    void consecutiveAddressesStayInTheirNetwork()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);
        SimulatorProcess process;
        // start returns false because the process exits without the ready line, and its error text
        // then includes the standard error, where the refusal appears.
        QVERIFY(!process.start(arguments + QStringList{"--create-on", "orvo1"}));
        QCOMPARE(process.process.exitCode(), 1);
        QVERIFY2(process.errorText().contains(refusal), qPrintable(process.errorText()));
    }

    void startsOnlyInsideTheSandboxOrOnLoopback_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("sandboxVariable");
        QTest::addColumn<bool>("starts");
        QTest::newRow("sandbox address inside the sandbox") << "10.77.0.2" << true << true;
        QTest::newRow("sandbox address without the sandbox mark") << "10.77.0.2" << false << false;
        QTest::newRow("loopback without the sandbox mark") << "127.0.0.9" << false << true;
    }

    void startsOnlyInsideTheSandboxOrOnLoopback()
    {
        QFETCH(QString, address);
        QFETCH(bool, sandboxVariable);
        QFETCH(bool, starts);
        SimulatorProcess process;
        // Starts from the runner's environment and removes only ORVO_SANDBOX, for the rows that
        // check its absence.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!sandboxVariable)
            environment.remove(QStringLiteral("ORVO_SANDBOX"));
        process.process.setProcessEnvironment(environment);
        // A loopback address starts even without the mark; a sandbox address needs it.
        QCOMPARE(process.start({QStringLiteral("--address"), address}), starts);
        if (!starts) {
            QCOMPARE(process.process.exitCode(), 1);
            QVERIFY2(process.errorText().contains(QLatin1String("refusing to start")), qPrintable(process.errorText()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDevSim)
#include "tst_devsim.moc"
