// Configuration commands through real sockets in the sandbox: the exact bytes, where they
// go, and the pauses that space them.
#include "orvo.h"
#include "sandboxpeer.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

using namespace Datagram;

namespace {

// Spaces are stripped before decoding, so hex("00 17 80 02") yields the four bytes 0x00 0x17 0x80
// 0x02.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Pads the text with NUL bytes to 16. For example, "KPL500_Studio" (13 bytes) gains 3 NULs.
// Callers pass at most 16 bytes.
QByteArray field(const char *text)
{
    QByteArray bytes(text);
    bytes.append(QByteArray(16 - bytes.size(), '\0'));
    return bytes;
}

// Row 0's MAC as text and as the six bytes that broadcast commands for row 0 carry after their
// 4-byte header.
const QString cameraMac = QStringLiteral("00:1A:2B:3C:4D:5E");
const QByteArray cameraMacBytes = hex("001A2B3C4D5E");

// Calls an invokable of the controller by name with the given arguments.
void invoke(ORVO *orvo, const QString &operation, const QVariantList &arguments)
{
    // Only ORVO's own methods are searched, starting at methodOffset. The first one matching both
    // name and argument count is called. Each argument takes its type name from its QVariant, so
    // an index must be an int and texts must be QStrings. Unused argument slots stay
    // default-constructed.
    const QMetaObject *meta = orvo->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (QString::fromLatin1(method.name()) != operation || method.parameterCount() != arguments.size())
            continue;
        QGenericArgument args[8];
        for (int a = 0; a < arguments.size(); ++a)
            args[a] = QGenericArgument(arguments.at(a).typeName(), arguments.at(a).constData());
        // A failed QVERIFY or QFAIL returns only from this helper, but the current test is still
        // marked failed.
        QVERIFY(method.invoke(orvo, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5],
                              args[6], args[7]));
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no invokable %1 with %2 arguments").arg(operation).arg(arguments.size())));
}

} // namespace

class TestOrvoCommands : public QObject
{
    Q_OBJECT

private:
    // One controller serves every test here, so listed rows and the current query row carry over
    // from one test to the next.
    ORVO orvo;
    UdpPeer devicePeer;     // the devices' address, port 5002: receives unicast commands
    UdpPeer broadcastPeer;  // any address, port 5002: receives the broadcasts

    void settle()
    {
        // The short wait lets sent datagrams arrive. The retry loop then runs events until the
        // controller's first UDP socket child has nothing left to read.
        QTest::qWait(30);
        QTRY_VERIFY(!orvo.findChild<QUdpSocket *>()->hasPendingDatagrams());
    }

    // Each call uses a new MAC, so the controller adds a row. Every row's ip is the sandbox device
    // address, and the other address fields are 0.0.0.0.
    void discover(const QString &name, const QString &mac)
    {
        DeviceInfo info;
        info.hostName = name;
        info.mac = mac;
        info.ip = Sandbox::deviceAddress().toString();
        info.netmask = info.gateway = info.primaryDns = info.secondaryDns = QStringLiteral("0.0.0.0");
        devicePeer.send(encodeDiscoveryReply(info), Sandbox::toolAddress(), orvo.boundPort());
        settle();
    }

    void giveModel(int row, quint16 vid, quint16 pid)
    {
        // Querying first makes this row the query row, so the model reply that follows is stored
        // there.
        orvo.getModel(row);
        devicePeer.send(encodeModelReply(vid, pid), Sandbox::toolAddress(), orvo.boundPort());
        settle();
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        // Both peers listen on port 5002: one on the devices' address, the other on any address,
        // where the broadcasts arrive.
        QVERIFY2(devicePeer.bind(Sandbox::deviceAddress(), DevicePort), qPrintable(devicePeer.errorString()));
        QVERIFY2(broadcastPeer.bind(QHostAddress::AnyIPv4, DevicePort), qPrintable(broadcastPeer.errorString()));
        QVERIFY(orvo.bindToAddress(Sandbox::toolAddress()));

        // Row 0 a camera without model ids, row 1 a panel, row 2 a near-panel; row 3 stays empty.
        discover(QStringLiteral("cam"), cameraMac);
        discover(QStringLiteral("panel"), QStringLiteral("02:4E:56:06:00:01"));
        discover(QStringLiteral("odd"), QStringLiteral("02:4E:56:06:00:02"));
        // The three replies each listed a row, so row 3 stays empty and every field reads back
        // blank.
        QCOMPARE(orvo.listedDeviceCount(), 3);
        giveModel(1, 0x0927, 0x5713);
        giveModel(2, 0x0927, 0x5714);
        // The pid is stored as four hex digits: 0x5713 becomes "5713".
        QCOMPARE(orvo.deviceAt(1).pid, QStringLiteral("5713"));
        QCOMPARE(orvo.deviceAt(2).pid, QStringLiteral("5714"));
    }

    void init()
    {
        // Drops anything an earlier row or test left queued, so the next check sees only its own
        // datagrams.
        broadcastPeer.discardPending();
        devicePeer.discardPending();
    }

    void command_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QByteArray>("expected");  // empty: nothing may be sent
        QTest::addColumn<bool>("broadcast");

        auto args = [](int index, QStringList texts = {}) {
            QVariantList list{index};
            for (const QString &text : texts)
                list << text;
            return list;
        };
        const QByteArray unicastNetmask = hex("00 13 81 0B") + "SET_NETMASK" + hex("FF FF FF 00");

        // In every expected datagram the first two bytes equal its total length. Here that is 4
        // header bytes + 6 MAC + 12 text + 1 value = 23 = 0x17.
        QTest::newRow("setDhcpMode 1") << "setDhcpMode" << QVariantList{0, 1}
                                       << hex("00 17 80 02") + cameraMacBytes + "SET_DHCPMODE" + hex("01") << true;
        QTest::newRow("setDhcpMode 0") << "setDhcpMode" << QVariantList{0, 0}
                                       << hex("00 17 80 02") + cameraMacBytes + "SET_DHCPMODE" + hex("00") << true;
        QTest::newRow("setIpAdr example") << "setIpAdr" << args(0, {"192.168.1.20", "192.168.1.1"})
                                          << hex("00 1B 80 03") + cameraMacBytes + "SET_IPADR" + hex("C0A80114 C0A80101")
                                          << true;
        QTest::newRow("setIpAdr: three parts refused") << "setIpAdr" << args(0, {"192.168.1", "192.168.1.1"})
                                                       << QByteArray() << true;
        QTest::newRow("reset") << "reset" << args(0) << hex("00 0F 80 04") + cameraMacBytes + "RESET" << true;
        QTest::newRow("e2p_default") << "e2p_default" << args(0) << hex("00 15 80 06") + cameraMacBytes + "E2P_DEFAULT"
                                     << true;
        QTest::newRow("getFWVersion") << "getFWVersion" << args(0) << hex("00 13 80 01") + cameraMacBytes + "FWVER_REQ"
                                      << true;
        QTest::newRow("getModel") << "getModel" << args(0) << hex("00 13 80 40") + cameraMacBytes + "GET_MODEL" << true;
        QTest::newRow("getModelName") << "getModelName" << args(0)
                                      << hex("00 18 80 41") + cameraMacBytes + "GET_MODEL_NAME" << true;
        // Unicast commands carry no MAC, so the length is 4 + 11 + 4 = 19 = 0x13.
        QTest::newRow("setNetmask by unicast") << "setNetmask" << args(0, {"255.255.255.0"}) << unicastNetmask << false;
        // Only the first four dotted parts are encoded: 10.0.0.1.7 becomes 0A 00 00 01.
        QTest::newRow("setGateway: fifth part ignored") << "setGateway" << args(0, {"10.0.0.1.7"})
                                                        << hex("00 13 81 0C") + "SET_GATEWAY" + hex("0A000001") << false;
        QTest::newRow("setPrimDNS") << "setPrimDNS" << args(0, {"8.8.4.4"})
                                    << hex("00 12 81 0D") + "SET_PRIDNS" + hex("08080404") << false;
        QTest::newRow("setSecDNS") << "setSecDNS" << args(0, {"1.0.0.1"})
                                   << hex("00 12 81 0E") + "SET_SECDNS" + hex("01000001") << false;
        QTest::newRow("setSecDNS: three parts refused") << "setSecDNS" << args(0, {"1.0.0"}) << QByteArray() << false;
        QTest::newRow("setMacAdr six groups") << "setMacAdr" << args(0, {"0a:1b:2c:3d:4e:5f"})
                                              << hex("00 14 81 0A") + "SET_MACADR" + hex("0A1B2C3D4E5F") << false;
        QTest::newRow("setMacAdr five groups") << "setMacAdr" << args(0, {"0a:1b:2c:3d:4e"}) << QByteArray() << false;
        // setAll is expected to put nothing on the wire, even with arguments that are all valid.
        QTest::newRow("setAll sends nothing")
            << "setAll" << QVariantList{0, 1, "10.0.0.2", "10.0.0.1", "n", "255.0.0.0", "1.1.1.1", "8.8.8.8"}
            << QByteArray() << false;

        // The name field is 16 bytes, so every setDhcpName datagram is 4 + 12 + 16 = 32 = 0x20
        // bytes long.
        const QByteArray name = hex("00 20 81 09") + "SET_DHCPNAME";
        // On row 1, whose pid is 5713, "Studio" is expected with a KPL500_ prefix. The three names
        // that already contain kpl and 500 in some form go out unchanged.
        QTest::newRow("panel: Studio") << "setDhcpName" << args(1, {"Studio"}) << name + field("KPL500_Studio") << false;
        QTest::newRow("panel: kpl-500-A") << "setDhcpName" << args(1, {"kpl-500-A"}) << name + field("kpl-500-A") << false;
        QTest::newRow("panel: Kpl500 left") << "setDhcpName" << args(1, {"Kpl500 left"}) << name + field("Kpl500 left")
                                            << false;
        QTest::newRow("panel: MYKPL500") << "setDhcpName" << args(1, {"MYKPL500"}) << name + field("MYKPL500") << false;
        // KPL500_ plus ABCDEFGHIJ is 17 characters, but only the first 15 are expected, leaving at
        // least one NUL in the field. The 20-character camera name is cut to 15 the same way.
        QTest::newRow("panel: ABCDEFGHIJ") << "setDhcpName" << args(1, {"ABCDEFGHIJ"}) << name + field("KPL500_ABCDEFGH")
                                           << false;
        QTest::newRow("camera: 20 characters") << "setDhcpName" << args(0, {"ABCDEFGHIJKLMNOPQRST"})
                                               << name + field("ABCDEFGHIJKLMNO") << false;
        // Row 2 has pid 5714 and row 0 has no model ids, so neither row gets the prefix.
        QTest::newRow("pid lacks 5713") << "setDhcpName" << args(2, {"Studio"}) << name + field("Studio") << false;
        QTest::newRow("empty vid") << "setDhcpName" << args(0, {"Studio"}) << name + field("Studio") << false;
        QTest::newRow("non-ASCII name refused") << "setDhcpName" << args(0, {QString::fromUtf8("Café")}) << QByteArray()
                                                << false;

        for (const char *operation : {"setDhcpMode", "setIpAdr", "reset", "e2p_default", "getFWVersion", "setDhcpName",
                                      "setMacAdr", "setNetmask", "setGateway", "setPrimDNS", "setSecDNS", "getModel",
                                      "getModelName"}) {
            for (int index : {-1, 100}) {
                const QString op = QString::fromLatin1(operation);
                QVariantList list{index};
                if (op == "setDhcpMode")
                    list << 1;
                else if (op == "setIpAdr")
                    list << "10.0.0.2" << "10.0.0.1";
                else if (op.startsWith("set"))
                    list << (op == "setMacAdr" ? "00:11:22:33:44:55" : op == "setDhcpName" ? "n" : "10.0.0.1");
                QTest::addRow("%s row %d refused", operation, index) << op << list << QByteArray() << false;
            }
        }
    }

    void command()
    {
        QFETCH(QString, operation);
        QFETCH(QVariantList, arguments);
        QFETCH(QByteArray, expected);
        QFETCH(bool, broadcast);

        // Taken before the call, so refused rows can check that the query row did not move.
        const int queryRow = orvo.currentQueryRow();
        invoke(&orvo, operation, arguments);
        // Listens 150 ms for broadcasts, then 50 ms more for unicasts.
        const QList<QNetworkDatagram> broadcasts = broadcastPeer.receiveAll(150);
        const QList<QNetworkDatagram> unicasts = devicePeer.receiveAll(50);

        if (expected.isEmpty()) {
            QCOMPARE(broadcasts.size() + unicasts.size(), 0);
            QCOMPARE(orvo.currentQueryRow(), queryRow);
            return;
        }
        // The peer chosen by the broadcast column must get exactly one datagram and the other peer
        // none.
        const QList<QNetworkDatagram> &received = broadcast ? broadcasts : unicasts;
        QCOMPARE(received.size(), 1);
        QCOMPARE((broadcast ? unicasts : broadcasts).size(), 0);
        QCOMPARE(received.first().data().toHex(' '), expected.toHex(' '));
        QCOMPARE(received.first().senderAddress(), Sandbox::toolAddress());
        QCOMPARE(received.first().senderPort(), int(orvo.boundPort()));
        if (broadcast)
            QCOMPARE(received.first().destinationAddress(), QHostAddress(QHostAddress::Broadcast));
    }

    void commandsTouchTheirOwnState()
    {
        // The two model queries move the query row; reset and setNetmask leave it at 1.
        orvo.getModelName(2);
        QCOMPARE(orvo.currentQueryRow(), 2);
        orvo.getModel(1);
        QCOMPARE(orvo.currentQueryRow(), 1);
        orvo.reset(0);
        orvo.setNetmask(0, QStringLiteral("255.0.0.0"));
        QCOMPARE(orvo.currentQueryRow(), 1);
        orvo.setDhcpMode(0, 1);
        // A DHCP-mode command records its row's ip as the last command target.
        QCOMPARE(orvo.lastCommandTarget(), QHostAddress(orvo.deviceAt(0).ip));
        orvo.setIpAdr(2, QStringLiteral("10.0.0.9"), QStringLiteral("10.0.0.1"));
        QCOMPARE(orvo.lastCommandTarget(), QHostAddress(orvo.deviceAt(0).ip));
    }

    void rowWithoutMacSendsNoBroadcastCommand()
    {
        // Row 3 was never listed, so its MAC is empty and the broadcast commands that carry a MAC
        // have none to send.
        QCOMPARE(orvo.deviceAt(3).mac, QString());
        const int queryRow = orvo.currentQueryRow();
        orvo.setDhcpMode(3, 1);
        orvo.setIpAdr(3, QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.1"));
        orvo.reset(3);
        orvo.e2p_default(3);
        orvo.getFWVersion(3);
        orvo.getModel(3);
        orvo.getModelName(3);
        QVERIFY(broadcastPeer.receiveAll(200).isEmpty());
        QCOMPARE(orvo.currentQueryRow(), 3);  // the queries name their row before the MAC check
        // Puts the query row back to what this test found and drains the broadcast this query
        // sends, so later tests start unchanged.
        orvo.getModel(queryRow);
        broadcastPeer.discardPending();
    }

    void rowWithoutReplyAddressGoesToZeroAddress()
    {
        LogCapture log;
        // setNetmask is unicast to the row's reply address, and row 3 has none.
        orvo.setNetmask(3, QStringLiteral("255.255.255.0"));
        QVERIFY(log.contains("target IP : 0.0.0.0"));
        // 0.0.0.0 means this host: the datagram comes back to the tool's own address.
        const auto received = broadcastPeer.receive(500);
        QVERIFY(received);
        QCOMPARE(received->data(), hex("00 13 81 0B") + "SET_NETMASK" + hex("FF FF FF 00"));
        QVERIFY(devicePeer.receiveAll(50).isEmpty());
    }

    void pausesAreLowerBounds_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<int>("pauseMs");
        // pauseMs is the minimum time the call must block; atMostMs, where set, is the maximum.
        QTest::addColumn<int>("atMostMs");  // -1: no upper bound
        QTest::newRow("setDhcpMode") << "setDhcpMode" << QVariantList{0, 1} << 500 << -1;
        QTest::newRow("setIpAdr") << "setIpAdr" << QVariantList{0, "10.0.0.1", "10.0.0.254"} << 500 << -1;
        QTest::newRow("reset") << "reset" << QVariantList{0} << 500 << -1;
        QTest::newRow("e2p_default") << "e2p_default" << QVariantList{0} << 500 << -1;
        QTest::newRow("getFWVersion") << "getFWVersion" << QVariantList{0} << 500 << -1;
        QTest::newRow("setMacAdr") << "setMacAdr" << QVariantList{0, "0a:1b:2c:3d:4e:5f"} << 500 << -1;
        QTest::newRow("setNetmask") << "setNetmask" << QVariantList{0, "255.0.0.0"} << 500 << -1;
        QTest::newRow("setGateway") << "setGateway" << QVariantList{0, "10.0.0.254"} << 500 << -1;
        QTest::newRow("setPrimDNS") << "setPrimDNS" << QVariantList{0, "10.0.0.53"} << 500 << -1;
        QTest::newRow("setSecDNS") << "setSecDNS" << QVariantList{0, "10.0.0.54"} << 500 << -1;
        // getModel pauses 200 ms; the other configuration commands pause 500 ms.
        QTest::newRow("getModel") << "getModel" << QVariantList{0} << 200 << -1;
        // No pause: the model-name query and the host name go out and return at once.
        QTest::newRow("getModelName") << "getModelName" << QVariantList{0} << 0 << 150;
        QTest::newRow("setDhcpName") << "setDhcpName" << QVariantList{0, "Cam"} << 0 << 150;
        // msleep(3000) must block for at least the delay it is given.
        QTest::newRow("msleep") << "msleep" << QVariantList{3000} << 3000 << -1;
    }

    void pausesAreLowerBounds()
    {
        QFETCH(QString, operation);
        QFETCH(QVariantList, arguments);
        QFETCH(int, pauseMs);
        QFETCH(int, atMostMs);
        QElapsedTimer timer;
        timer.start();
        // The timer spans the whole synchronous call, so the pause is measured as time the caller
        // stays blocked.
        invoke(&orvo, operation, arguments);
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed >= pauseMs, qPrintable(QString::number(elapsed)));
        if (atMostMs >= 0)
            QVERIFY2(elapsed <= atMostMs, qPrintable(QString::number(elapsed)));
        // Replies that queued in the socket while the call blocked are read here, before the next
        // data row starts.
        settle();
    }

    void repliesDuringAPauseWaitForTheEventLoop()
    {
        QSignalSpy names(&orvo, &ORVO::setModelName);
        orvo.getModelName(0);  // no pause: the reply comes later
        devicePeer.send(encodeModelNameReply(QStringLiteral("C10")), Sandbox::toolAddress(), orvo.boundPort());
        // msleep blocks without running the event loop, so the reply cannot be read and the signal
        // count stays 0.
        orvo.msleep(300);      // the reply waits in the socket meanwhile
        QCOMPARE(names.count(), 0);
        // QTRY_COMPARE runs the event loop until the queued reply has been read and announced.
        QTRY_COMPARE(names.count(), 1);
        QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("C10"));
    }

    void versionText()
    {
        QCOMPARE(orvo.getVersion(), QStringLiteral("v1.1.6"));
    }
};

QTEST_GUILESS_MAIN(TestOrvoCommands)
#include "tst_orvo_commands.moc"
