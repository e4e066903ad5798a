// Discovery through real sockets in the sandbox: the controller bound to the tool's
// address, devices played by peer sockets on the devices' side.
#include "orvo.h"
#include "sandboxpeer.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

using namespace Datagram;

namespace {

DeviceInfo device(int n, const QString &name = QString(), bool dhcp = false)
{
    DeviceInfo info;
    info.isDhcp = dhcp;
    info.hostName = name.isNull() ? QStringLiteral("cam-%1").arg(n) : name;
    info.mac = QStringLiteral("02:4E:56:06:%1:%2").arg(n / 256, 2, 16, QLatin1Char('0')).arg(n % 256, 2, 16, QLatin1Char('0')).toUpper();
    info.ip = QStringLiteral("10.77.%1.%2").arg(1 + n / 200).arg(1 + n % 200);
    info.netmask = QStringLiteral("255.255.0.0");
    info.gateway = QStringLiteral("10.77.0.254");
    info.primaryDns = QStringLiteral("10.77.0.53");
    info.secondaryDns = QStringLiteral("10.77.0.54");
    return info;
}

// Records every signal of the controller's contract, in order, with its arguments.
class SignalRecorder
{
public:
    // Each signal is appended to events in emission order as "name(arguments)", so tests can
    // compare full sequences.
    explicit SignalRecorder(ORVO *orvo)
    {
        auto one = [this](const char *name) {
            return [this, name](const QString &data) { events << QStringLiteral("%1(%2)").arg(QLatin1String(name), data); };
        };
        QObject::connect(orvo, &ORVO::scanIPSignal, one("scanIPSignal"));
        QObject::connect(orvo, &ORVO::scanNameSignal, one("scanNameSignal"));
        QObject::connect(orvo, &ORVO::scanMACSignal, one("scanMACSignal"));
        QObject::connect(orvo, &ORVO::scanMaskSignal, one("scanMaskSignal"));
        QObject::connect(orvo, &ORVO::scanGatewaySignal, one("scanGatewaySignal"));
        QObject::connect(orvo, &ORVO::scanPrimDNSSignal, one("scanPrimDNSSignal"));
        QObject::connect(orvo, &ORVO::scanSecDNSSignal, one("scanSecDNSSignal"));
        QObject::connect(orvo, &ORVO::scanModelNameSignal, one("scanModelNameSignal"));
        QObject::connect(orvo, &ORVO::scanDHCPSignal, one("scanDHCPSignal"));
        QObject::connect(orvo, &ORVO::setModelList,
                         [this](QString name, QString mac, QString isdhcp, QString ip, QString mask, QString gateway,
                                QString primdns, QString secdns, QString vid, QString pid, QString modelname) {
                             // The eleven arguments are joined with commas, so empty fields show
                             // up as adjacent commas.
                             events << QStringLiteral("setModelList(%1)").arg(
                                 QStringList{name, mac, isdhcp, ip, mask, gateway, primdns, secdns, vid, pid, modelname}
                                     .join(QLatin1Char(',')));
                         });
        QObject::connect(orvo, &ORVO::setModelName, [this](QString modelname, QString vid, QString pid) {
            events << QStringLiteral("setModelName(%1,%2,%3)").arg(modelname, vid, pid);
        });
        QObject::connect(orvo, &ORVO::fakeListClick,
                         [this](int index) { events << QStringLiteral("fakeListClick(%1)").arg(index); });
        QObject::connect(orvo, &ORVO::scanOrvoNumberSignal,
                         [this](int count) { events << QStringLiteral("scanOrvoNumberSignal(%1)").arg(count); });
    }

    // Cuts each event at its first '('. That keeps the signal name even when the arguments contain
    // parentheses, as in scanModelNameSignal((VID:, PID:)).
    QStringList names() const
    {
        QStringList result;
        for (const QString &event : events)
            result << event.left(event.indexOf(QLatin1Char('(')));
        return result;
    }

    QStringList events;
};

} // namespace

class TestOrvoDiscovery : public QObject
{
    Q_OBJECT

private:
    // Recreated for every test in init, so the listed rows, the flood count and the pending fake
    // click never carry over between tests.
    std::unique_ptr<ORVO> orvo;
    UdpPeer devicePeer;      // a device answering from port 5002
    // Bound to port 0, so it answers from a system-chosen port other than 5002.
    UdpPeer foreignPeer;     // a device answering from another port
    UdpPeer broadcastPeer;   // what the tool broadcasts to port 5002

    void reply(const QByteArray &datagram, UdpPeer &from)
    {
        // The send must report the whole datagram written; a short or failed send fails the
        // calling test.
        QVERIFY(from.send(datagram, Sandbox::toolAddress(), orvo->boundPort()) == datagram.size());
    }

    // Sends the datagrams, then lets the controller read all of them.
    void replyAll(const QList<QByteArray> &datagrams, UdpPeer &from)
    {
        for (const QByteArray &datagram : datagrams)
            reply(datagram, from);
        // The wait lets the datagrams arrive. The retry loop reads until the socket is empty, and
        // the last processEvents runs anything the final read queued.
        QTest::qWait(50);
        QCoreApplication::processEvents();
        QTRY_VERIFY(!orvoHasPending());
        QCoreApplication::processEvents();
    }

    bool orvoHasPending()
    {
        // Events run before the check, so a read that is ready happens first and the result
        // reflects what is still unread.
        QCoreApplication::processEvents();
        return orvo->findChild<QUdpSocket *>()->hasPendingDatagrams();
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        QVERIFY2(devicePeer.bind(Sandbox::deviceAddress(), DevicePort), qPrintable(devicePeer.errorString()));
        QVERIFY2(foreignPeer.bind(Sandbox::deviceAddress(), 0), qPrintable(foreignPeer.errorString()));
        QVERIFY2(broadcastPeer.bind(QHostAddress::AnyIPv4, DevicePort),
                 qPrintable(broadcastPeer.errorString()));
    }

    void init()
    {
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        broadcastPeer.discardPending();
    }

    void cleanup()
    {
        // Destroying the controller closes its socket. The short wait lets stray datagrams land so
        // that both peers can be drained before the next test.
        orvo.reset();
        QTest::qWait(20);
        devicePeer.discardPending();
        broadcastPeer.discardPending();
    }

    void metaObjectMatchesTheQmlContract()
    {
        const QStringList expected = {
            "signal void scanIPSignal(QString data)",
            "signal void scanNameSignal(QString data)",
            "signal void scanMACSignal(QString data)",
            "signal void scanMaskSignal(QString data)",
            "signal void scanGatewaySignal(QString data)",
            "signal void scanPrimDNSSignal(QString data)",
            "signal void scanSecDNSSignal(QString data)",
            "signal void scanModelNameSignal(QString data)",
            "signal void scanDHCPSignal(QString data)",
            "signal void setModelList(QString name,QString mac,QString isdhcp,QString ip,QString mask,QString gateway,"
            "QString primdns,QString secdns,QString vid,QString pid,QString modelname)",
            "signal void setModelName(QString modelname,QString vid,QString pid)",
            "signal void fakeListClick(int index)",
            "signal void scanOrvoNumberSignal(int camaraindex)",
            "signal bool scanNetworkCardSignal(QString item)",
            "signal void cmxScanDone()",
            "slot void processDatagrams()",
            "slot void scanSlot(QString cmd)",
            "slot int kpl_FWUpdateStatus()",
            "method bool oRVOpreScanProcess()",
            "method void setDhcpMode(int index,int dhcp)",
            "method void setIpAdr(int index,QString ipadd,QString gateway)",
            "method void reset(int index)",
            "method void e2p_default(int index)",
            "method void getFWVersion(int index)",
            "method void setDhcpName(int index,QString name)",
            "method void setMacAdr(int index,QString MAC_ADDR)",
            "method void setNetmask(int index,QString netMask)",
            "method void setGateway(int index,QString gateway)",
            "method void setPrimDNS(int index,QString primDNS)",
            "method void setSecDNS(int index,QString secDNS)",
            "method void setAll(int index,int dhcp,QString ipadd,QString gateway,QString name,QString netMask,"
            "QString primDNS,QString secDNS)",
            "method void getModel(int index)",
            "method void getModelName(int index)",
            "method void msleep(int delay)",
            "method QString getVersion()",
        };
        // Each method that ORVO declares itself is rendered as "kind type name(parameters)". The
        // kinds array is indexed by QMetaMethod::MethodType in Qt's order: method, signal, slot,
        // constructor. The list must match in order as well as content, every method must be
        // public, and the class may declare no properties.
        const QMetaObject &meta = ORVO::staticMetaObject;
        QStringList actual;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            static const char *kinds[] = {"method", "signal", "slot", "constructor"};
            QStringList parameters;
            for (int p = 0; p < method.parameterCount(); ++p)
                parameters << QString::fromLatin1(method.parameterTypes().at(p) + ' ' + method.parameterNames().at(p));
            actual << QStringLiteral("%1 %2 %3(%4)")
                          .arg(QLatin1String(kinds[method.methodType()]), QLatin1String(method.typeName()),
                               QString::fromLatin1(method.name()), parameters.join(QLatin1Char(',')));
            QCOMPARE(method.access(), QMetaMethod::Public);
        }
        QCOMPARE(actual, expected);
        QCOMPARE(meta.propertyCount(), meta.propertyOffset());
        QCOMPARE(QString::fromLatin1(meta.className()), QStringLiteral("ORVO"));
    }

    void scanBroadcastsTheDiscoveryRequest()
    {
        orvo->scanSlot(QStringLiteral("scan"));
        const auto request = broadcastPeer.receive();
        QVERIFY(request);
        QCOMPARE(request->data(), discoveryRequest());
        QCOMPARE(request->senderAddress(), Sandbox::toolAddress());
        QCOMPARE(request->senderPort(), int(orvo->boundPort()));
        // A second 200 ms listen that must stay empty shows a single scan sends exactly one
        // request.
        QVERIFY(broadcastPeer.receiveAll(200).isEmpty());  // exactly one request
    }

    void threeDevicesInOneScan()
    {
        SignalRecorder recorder(orvo.get());
        // Three new devices arrive from port 5002 in one burst.
        replyAll({encodeDiscoveryReply(device(1, "first")), encodeDiscoveryReply(device(2)),
                  encodeDiscoveryReply(device(3))},
                 devicePeer);
        // Only the first reply emits the nine detail signals; every new device then emits
        // setModelList followed by scanOrvoNumberSignal.
        const QStringList detail = {"scanIPSignal", "scanNameSignal", "scanMACSignal", "scanMaskSignal",
                                    "scanGatewaySignal", "scanPrimDNSSignal", "scanSecDNSSignal",
                                    "scanModelNameSignal", "scanDHCPSignal"};
        QStringList withoutClick = recorder.names();
        QCOMPARE(withoutClick.count("fakeListClick"), 1);
        withoutClick.removeAll("fakeListClick");
        QCOMPARE(withoutClick, (detail + QStringList{"setModelList", "scanOrvoNumberSignal", "setModelList",
                                                      "scanOrvoNumberSignal", "setModelList", "scanOrvoNumberSignal"}));
        // The one fake click follows the first reply that finds the socket empty.
        const int click = recorder.names().indexOf("fakeListClick");
        QVERIFY(click > recorder.names().indexOf("scanOrvoNumberSignal"));
        QCOMPARE(recorder.events.at(click), QStringLiteral("fakeListClick(0)"));

        QCOMPARE(recorder.events.at(0), QStringLiteral("scanIPSignal(10.77.1.2)"));
        QCOMPARE(recorder.events.at(1), QStringLiteral("scanNameSignal(first)"));
        QCOMPARE(recorder.events.at(2), QStringLiteral("scanMACSignal(02:4E:56:06:00:01)"));
        // A reply carries no model ids, so the model text shows empty VID and PID, and a non-DHCP
        // device reads STATIC.
        QCOMPARE(recorder.events.at(7), QStringLiteral("scanModelNameSignal((VID:, PID:))"));
        QCOMPARE(recorder.events.at(8), QStringLiteral("scanDHCPSignal(STATIC)"));
        QCOMPARE(recorder.events.at(9),
                 QStringLiteral("setModelList(first,02:4E:56:06:00:01,STATIC,10.77.1.2,255.255.0.0,10.77.0.254,"
                                "10.77.0.53,10.77.0.54,,,)"));
        QVERIFY(recorder.events.contains("scanOrvoNumberSignal(3)"));
        QCOMPARE(orvo->listedDeviceCount(), 3);
        QCOMPARE(orvo->deviceAt(2).hostName, QStringLiteral("cam-3"));
        QCOMPARE(orvo->replyAddressAt(1), Sandbox::deviceAddress());
    }

    void duplicateMacIsFiltered()
    {
        // The recorder and log start only after the first listing, so they observe nothing but the
        // duplicate.
        replyAll({encodeDiscoveryReply(device(1))}, devicePeer);
        LogCapture log;
        SignalRecorder recorder(orvo.get());
        // Same MAC under a new name: the filter keys on the MAC, and the row keeps cam-1.
        DeviceInfo again = device(1, "renamed");
        replyAll({encodeDiscoveryReply(again)}, devicePeer);
        QCOMPARE(recorder.events, QStringList());
        QCOMPARE(orvo->listedDeviceCount(), 1);
        QCOMPARE(orvo->deviceAt(0).hostName, QStringLiteral("cam-1"));
        QVERIFY(log.contains("Filter: "));
    }

    void burstEndingInDuplicateOwesTheFakeClick()
    {
        SignalRecorder recorder(orvo.get());
        const QByteArray first = encodeDiscoveryReply(device(1));
        // Send both before the controller reads: the first finds the second waiting.
        reply(first, devicePeer);
        reply(first, devicePeer);
        QTest::qWait(50);
        QTRY_VERIFY(!orvoHasPending());
        // The first reply found the second still waiting, so no click was emitted. The second was
        // a filtered duplicate, so the click is still owed.
        QCOMPARE(recorder.names().count("fakeListClick"), 0);
        replyAll({encodeDiscoveryReply(device(2))}, devicePeer);
        QCOMPARE(recorder.names().count("fakeListClick"), 1);
        // The next new device pays the owed click, and it comes last, after that device's own
        // signals.
        QCOMPARE(recorder.names().last(), QStringLiteral("fakeListClick"));
    }

    void clearRearmsFakeClickAndEmitsZero()
    {
        replyAll({encodeDiscoveryReply(device(1))}, devicePeer);
        QVERIFY(!orvo->isFakeClickPending());
        SignalRecorder recorder(orvo.get());
        // "clear" empties the rows, emits a count of 0 and re-arms the fake click, so the next
        // listed device triggers it again.
        orvo->scanSlot(QStringLiteral("clear"));
        QCOMPARE(recorder.events, QStringList{"scanOrvoNumberSignal(0)"});
        QCOMPARE(orvo->listedDeviceCount(), 0);
        QVERIFY(orvo->isFakeClickPending());
        QVERIFY(broadcastPeer.receiveAll(100).isEmpty());  // "clear" sends nothing
        orvo->scanSlot(QStringLiteral("clear"));           // on an empty list too
        QCOMPARE(recorder.events.last(), QStringLiteral("scanOrvoNumberSignal(0)"));

        // The same device is listed again, as the first row, with a new fake click.
        replyAll({encodeDiscoveryReply(device(1))}, devicePeer);
        QVERIFY(recorder.events.contains("scanIPSignal(10.77.1.2)"));
        QVERIFY(recorder.events.contains("fakeListClick(0)"));
        QCOMPARE(orvo->listedDeviceCount(), 1);
    }

    void scanWithoutClearAddsOnlyNewDevices()
    {
        replyAll({encodeDiscoveryReply(device(1)), encodeDiscoveryReply(device(2))}, devicePeer);
        SignalRecorder recorder(orvo.get());
        // Device 1 is filtered and device 3 is listed. A row after the first emits no detail
        // signals, and the click was already spent, so only two events remain.
        replyAll({encodeDiscoveryReply(device(1)), encodeDiscoveryReply(device(3))}, devicePeer);
        QCOMPARE(recorder.names(), (QStringList{"setModelList", "scanOrvoNumberSignal"}));
        QCOMPARE(orvo->listedDeviceCount(), 3);
    }

    void replyFields_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("mode");
        QByteArray blank = encodeDiscoveryReply(device(1, "x"));
        // The sixteen bytes starting at offset 5 are overwritten with spaces, and the row expects
        // an empty host name, so a name made only of spaces is listed blank.
        blank.replace(5, 16, QByteArray(16, ' '));
        QByteArray dhcpTwo = encodeDiscoveryReply(device(1));
        // Byte 4 holds the mode; the two rows show that both 2 and 1 are listed as DHCP.
        dhcpTwo[4] = 2;
        QTest::newRow("blank host name is listed empty") << blank << "" << "STATIC";
        QTest::newRow("mode byte 2 is DHCP") << dhcpTwo << "cam-1" << "DHCP";
        QTest::newRow("mode byte 1") << encodeDiscoveryReply(device(1, "d", true)) << "d" << "DHCP";
    }

    void replyFields()
    {
        QFETCH(QByteArray, datagram);
        LogCapture log;
        QSignalSpy list(orvo.get(), &ORVO::setModelList);
        replyAll({datagram}, devicePeer);
        QCOMPARE(list.count(), 1);
        QTEST(list.at(0).at(0).toString(), "hostName");
        QTEST(list.at(0).at(2).toString(), "mode");
        QFETCH(QString, hostName);
        // The "hostname empty" line is expected exactly when the listed name is empty.
        QCOMPARE(log.contains("hostname empty"), hostName.isEmpty());
    }

    void unaskedModelReplyLandsInRowZero()
    {
        replyAll({encodeDiscoveryReply(device(1)), encodeDiscoveryReply(device(2))}, devicePeer);
        // A fresh controller starts with query row 0, so a model reply that nobody asked for is
        // stored in the first row.
        QCOMPARE(orvo->currentQueryRow(), 0);
        QSignalSpy names(orvo.get(), &ORVO::setModelName);
        replyAll({encodeModelReply(0x12ab, 0x000f)}, devicePeer);
        // Model ids are stored as four lower-case hex digits: 0x12ab becomes "12ab" and 0x000f
        // becomes "000f".
        QCOMPARE(orvo->deviceAt(0).vid, QStringLiteral("12ab"));
        QCOMPARE(orvo->deviceAt(0).pid, QStringLiteral("000f"));
        QCOMPARE(names.count(), 0);  // a model reply emits nothing

        replyAll({encodeModelNameReply(QStringLiteral("ORVO-C10"))}, devicePeer);
        // The name reply emits setModelName with the name and the ids the model reply stored.
        QCOMPARE(names.count(), 1);
        QCOMPARE(names.at(0), (QVariantList{"ORVO-C10", "12ab", "000f"}));
        QCOMPARE(orvo->deviceAt(0).modelName, QStringLiteral("ORVO-C10"));
    }

    void modelRepliesLandInTheQueriedRow()
    {
        replyAll({encodeDiscoveryReply(device(1)), encodeDiscoveryReply(device(2))}, devicePeer);
        // Both rows answered from the same address, so the reply follows the query row that this
        // call set to 1.
        orvo->getModelName(1);
        replyAll({encodeModelReply(0x0927, 0x5713), encodeModelNameReply(QStringLiteral("KPL-500"))}, devicePeer);
        QCOMPARE(orvo->deviceAt(1).vid, QStringLiteral("0927"));
        QCOMPARE(orvo->deviceAt(1).modelName, QStringLiteral("KPL-500"));
        QCOMPARE(orvo->deviceAt(0).modelName, QString());
    }

    void modelAnswerLandsInItsSendersRow_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("expectedRow");
        // Row 0 answers from 10.77.0.2, row 1 from 10.77.0.3; row 1 was asked last.
        QTest::newRow("late answer of row 0") << QStringLiteral("10.77.0.2") << 0;
        QTest::newRow("answer of the asked row") << QStringLiteral("10.77.0.3") << 1;
        QTest::newRow("unlisted sender: the asked row") << QStringLiteral("10.77.0.4") << 1;
    }

    void modelAnswerLandsInItsSendersRow()
    {
        QFETCH(QString, sender);
        QFETCH(int, expectedRow);
        // "addr replace" adds the two addresses to the sandbox interface and succeeds again when
        // they already exist, which lets every data row run this setup.
        for (const char *address : {"10.77.0.3/24", "10.77.0.4/24"})
            Sandbox::ip({QStringLiteral("addr"), QStringLiteral("replace"), QString::fromLatin1(address),
                         QStringLiteral("dev"), QStringLiteral("orvo1")});
        UdpPeer second;
        QVERIFY2(second.bind(QHostAddress(QStringLiteral("10.77.0.3")), DevicePort), qPrintable(second.errorString()));
        UdpPeer answering;
        if (sender == QLatin1String("10.77.0.4"))
            QVERIFY2(answering.bind(QHostAddress(sender), 0), qPrintable(answering.errorString()));
        UdpPeer &from = sender == QLatin1String("10.77.0.2") ? devicePeer
                        : sender == QLatin1String("10.77.0.3") ? second : answering;

        replyAll({encodeDiscoveryReply(device(1))}, devicePeer);
        replyAll({encodeDiscoveryReply(device(2))}, second);
        QCOMPARE(orvo->listedDeviceCount(), 2);
        // Row 0 is queried first and row 1 last, so row 1 is the query row when the answers
        // arrive.
        QVERIFY(orvo->sendModelQuery(0));
        QVERIFY(orvo->sendModelNameQuery(1));
        QCOMPARE(orvo->currentQueryRow(), 1);

        QSignalSpy stored(orvo->events(), &ControllerEvents::modelStored);
        QSignalSpy names(orvo.get(), &ORVO::setModelName);
        // A listed sender's answer goes to that sender's row; an unlisted sender's answer falls
        // back to the query row.
        replyAll({encodeModelReply(0x0927, 0x4101), encodeModelNameReply(QStringLiteral("OC-410 PTZ"))}, from);
        QCOMPARE(stored.count(), 2);
        QCOMPARE(stored.at(0).at(0).toInt(), expectedRow);
        QCOMPARE(stored.at(1).at(0).toInt(), expectedRow);
        QCOMPARE(names.count(), 1);  // still announced as before
        QCOMPARE(orvo->deviceAt(expectedRow).vid, QStringLiteral("0927"));
        QCOMPARE(orvo->deviceAt(expectedRow).modelName, QStringLiteral("OC-410 PTZ"));
        QCOMPARE(orvo->deviceAt(1 - expectedRow).modelName, QString());
    }

    void negativeAcknowledgement_data()
    {
        QTest::addColumn<bool>("fromCommandTarget");
        QTest::addColumn<quint8>("status");
        QTest::addColumn<bool>("nackLine");
        QTest::newRow("NACK from the command target") << true << quint8(0x15) << true;
        QTest::newRow("NACK from another device") << false << quint8(0x15) << false;
        QTest::newRow("ACK from the command target") << true << quint8(0x06) << false;
    }

    void negativeAcknowledgement()
    {
        QFETCH(bool, fromCommandTarget);
        QFETCH(quint8, status);
        QFETCH(bool, nackLine);
        // The command target is the device address that the last DHCP-mode command named.
        DeviceInfo target = device(1);
        // The target ip is the one written in the discovery reply. The acknowledgement below
        // always comes from the devices' address, so it matches only when that address was written
        // here.
        target.ip = fromCommandTarget ? Sandbox::deviceAddress().toString() : QStringLiteral("10.77.9.9");
        replyAll({encodeDiscoveryReply(target)}, devicePeer);
        orvo->setDhcpMode(0, 1);
        QCOMPARE(orvo->lastCommandTarget(), QHostAddress(target.ip));
        broadcastPeer.discardPending();

        LogCapture log;
        QSignalSpy count(orvo.get(), &ORVO::scanOrvoNumberSignal);
        // 0x02 is the code byte that the setDhcpMode datagram carries in the commands test's
        // expected bytes.
        replyAll({encodeAcknowledgement(0x02, status)}, devicePeer);
        // The NACK line is logged only when the status is 0x15 and the sender is the recorded
        // command target. The return line below is logged in every row, and neither row count nor
        // list changes.
        QCOMPARE(log.contains("10.77.0.2Set DHCP Mode  return NACK"), nackLine);
        QVERIFY(log.contains(" comand return: "));
        QCOMPARE(count.count(), 0);
        QCOMPARE(orvo->listedDeviceCount(), 1);
    }

    void floodGuardAfter666ForeignPortReplies()
    {
        LogCapture log;
        // An accepted device resets the count; then 666 foreign-port replies pass the guard
        // (here as duplicates) and the 667th is dropped.
        replyAll({encodeDiscoveryReply(device(1))}, foreignPeer);
        QList<QByteArray> flood;
        for (int i = 0; i < 667; ++i)
            flood << encodeDiscoveryReply(device(1));
        // Each batch of 100 is read before the next is sent, and the last batch holds 67.
        for (int i = 0; i < flood.size(); i += 100)
            replyAll(flood.mid(i, 100), foreignPeer);
        // Of the 667 duplicates, 666 reach the filter and the one past the limit logs ReturnCount
        // instead.
        QCOMPARE(log.count("Filter: "), 666);
        QCOMPARE(log.count("ReturnCount :"), 1);

        QSignalSpy list(orvo.get(), &ORVO::setModelList);
        replyAll({encodeDiscoveryReply(device(2))}, foreignPeer);  // a new device, still dropped
        QCOMPARE(list.count(), 0);
        replyAll({encodeDiscoveryReply(device(3))}, devicePeer);   // port 5002 always passes
        QCOMPARE(list.count(), 1);
        // The reply from port 5002 reset the guard, so a new device from the foreign port is
        // listed again, giving three rows in total.
        replyAll({encodeDiscoveryReply(device(4))}, foreignPeer);  // and it reset the guard
        QCOMPARE(list.count(), 2);
        QCOMPARE(orvo->listedDeviceCount(), 3);
    }

    void tableHoldsAtMostOneHundredDevices()
    {
        LogCapture log;
        QSignalSpy list(orvo.get(), &ORVO::setModelList);
        QList<QByteArray> replies;
        // device(0) through device(100) are sent in batches of 50; the last batch holds only
        // device(100).
        for (int i = 0; i < 101; ++i)
            replies << encodeDiscoveryReply(device(i));
        for (int i = 0; i < replies.size(); i += 50)
            replyAll(replies.mid(i, 50), devicePeer);
        QCOMPARE(orvo->listedDeviceCount(), 100);
        QCOMPARE(list.count(), 100);
        // The rows stop at 100, and only the 101st device logs "Device table full".
        QCOMPARE(log.count("Device table full"), 1);
        QCOMPARE(orvo->deviceAt(99).mac, device(99).mac);
        QCOMPARE(orvo->deviceAt(100).mac, QString());  // outside the table reads as empty
        // The device table beside the rows holds the 101st, with where it answered from.
        QCOMPARE(orvo->table().size(), 101);
        QCOMPARE(orvo->table().macsInOrder().last(), device(100).mac);
        QVERIFY(orvo->table().find(device(100).mac));
        // The device table keeps the row that could not be listed, together with the address it
        // answered from.
        QCOMPARE(orvo->table().find(device(100).mac)->replyAddress, Sandbox::deviceAddress());
    }

    // The device table's own bound: it holds 4096 devices and counts the others that answer,
    // each once, until it is emptied.
    void deviceTableCountsWhatItCannotHold()
    {
        DeviceTable table;
        Datagram::DeviceInfo info = device(0);
        // The MAC's last three groups are i's three bytes, so each pass uses a new MAC: i = 4096
        // gives 02:4E:56:00:10:00.
        for (int i = 0; i < DeviceTable::MaxEntries + 5; ++i) {
            info.mac = QStringLiteral("02:4E:56:%1:%2:%3").arg(i >> 16, 2, 16, QLatin1Char('0')).arg((i >> 8) & 0xFF, 2, 16, QLatin1Char('0')).arg(i & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
            table.seen(info, Sandbox::deviceAddress());
            table.seen(info, Sandbox::deviceAddress());  // a repeated answer
        }
        QCOMPARE(table.size(), DeviceTable::MaxEntries);
        // The 5 devices past the limit are each counted once, even though each answered twice.
        QCOMPARE(table.notHeld(), 5);
        QVERIFY(!table.find(info.mac));
        table.clear();
        QCOMPARE(table.size(), 0);
        QCOMPARE(table.notHeld(), 0);
    }

    void fullTableStillEndsWithTheFakeClick_data()
    {
        QTest::addColumn<int>("answering");
        QTest::newRow("101 devices") << 101;
        QTest::newRow("150 devices") << 150;
    }

    // Every reply is in the socket before the controller reads the first, so the burst ends
    // with replies the full table refuses; the one fakeListClick still comes.
    void fullTableStillEndsWithTheFakeClick()
    {
        QFETCH(int, answering);
        LogCapture log;
        SignalRecorder recorder(orvo.get());
        // All replies are sent without reading, so the controller finds them queued and the burst
        // ends with replies that the full table refuses.
        for (int i = 0; i < answering; ++i)
            reply(encodeDiscoveryReply(device(i)), devicePeer);
        QTRY_VERIFY(!orvoHasPending());
        QCoreApplication::processEvents();

        QCOMPARE(orvo->listedDeviceCount(), 100);
        QCOMPARE(recorder.names().count("setModelList"), 100);
        // The listed rows follow the order in which the replies were sent.
        for (int row = 0; row < 100; ++row)
            QCOMPARE(orvo->deviceAt(row).mac, device(row).mac);
        // Every device past the hundredth logs the full-table line once: 1 for 101 devices and 50
        // for 150.
        QCOMPARE(log.count("Device table full"), answering - 100);
        QCOMPARE(recorder.names().count("fakeListClick"), 1);
        QVERIFY(!orvo->isFakeClickPending());
    }

    void malformedDatagramsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        const QByteArray valid = encodeDiscoveryReply(device(7));
        // Keeps only the first 30 bytes and sets the length field to match, so the header is
        // consistent but the reply is too short.
        QByteArray shortReply = valid.left(30);
        shortReply[0] = 0;
        shortReply[1] = 30;
        QTest::newRow("short discovery reply") << shortReply;
        QTest::newRow("own discovery request") << discoveryRequest();
        // One extra byte makes the datagram's size differ from the length its header states.
        QTest::newRow("length differs") << valid + QByteArray(1, '\0');
        QTest::newRow("random bytes") << QByteArray::fromHex("deadbeef0102030405060708090a0b0c");
        QTest::newRow("empty datagram") << QByteArray();
        QTest::newRow("one byte") << QByteArray(1, '\x2f');
    }

    void malformedDatagramsChangeNothing()
    {
        QFETCH(QByteArray, datagram);
        QSignalSpy list(orvo.get(), &ORVO::setModelList);
        QSignalSpy names(orvo.get(), &ORVO::setModelName);
        // None of these datagrams may list a device or announce a model name.
        replyAll({datagram}, devicePeer);
        QCOMPARE(list.count(), 0);
        QCOMPARE(names.count(), 0);
        QCOMPARE(orvo->listedDeviceCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestOrvoDiscovery)
#include "tst_orvo_discovery.moc"
