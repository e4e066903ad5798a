// Interface choice inside the sandbox: the candidates offered, the real dialog driven as a
// user would, the binding a peer observes, and the record of the choice, taken again at
// the next start.
#include "orvo.h"
#include "sandboxpeer.h"

#include <QApplication>
#include <QInputDialog>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Answers the next interface dialog: records what it shows, then accepts an item or cancels.
class DialogDriver
{
public:
    // Empty item text: cancel. Otherwise accept that item.
    explicit DialogDriver(const QString &item = QString())
        : choice(item)
    {
        // The driver must exist before the call that opens the dialog. It polls every 20 ms
        // because the dialog runs modally inside oRVOpreScanProcess, and only that nested event
        // loop can fire this timer to answer it.
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start();
    }

    // These fields are filled from the first visible dialog. If shown stays false, no dialog
    // appeared while the driver lived.
    bool shown = false;
    QStringList items;
    QString preselected;
    QString title;
    QString label;

private:
    // The active modal widget is checked on every tick. It is acted on only once it is a visible
    // QInputDialog, so a tick that comes before the dialog opens does nothing.
    void poll()
    {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // The timer stops first, so one driver answers exactly one dialog. This matters where a
        // test asks twice with one ORVO and needs a fresh driver per call.
        timer.stop();
        shown = true;
        // Items, preselection, title and label are read before accept or reject closes the dialog.
        items = dialog->comboBoxItems();
        preselected = dialog->textValue();
        title = dialog->windowTitle();
        label = dialog->labelText();
        if (choice.isEmpty()) {
            dialog->reject();
        } else {
            dialog->setTextValue(choice);
            dialog->accept();
        }
    }

    // An empty choice means the dialog is cancelled.
    QString choice;
    QTimer timer;
};

// The arguments are split on single spaces, so no argument can hold a space or quoting. The result
// is true when Sandbox::ip returns a value.
bool ipCommand(const QString &arguments)
{
    return Sandbox::ip(arguments.split(QLatin1Char(' '))).has_value();
}

} // namespace

class TestOrvoInterface : public QObject
{
    Q_OBJECT

private:
    // This socket is bound to Datagram::DevicePort on every IPv4 address, so it sees each
    // discovery request the controller sends out.
    UdpPeer broadcastPeer;

    // The discovery requests seen since the last call, as "source address".
    QStringList requestSources()
    {
        // Only datagrams equal to the discovery request are kept, and each yields one entry. A
        // test comparing with QStringList{address} therefore asserts exactly one request, from
        // that address.
        QStringList sources;
        for (const QNetworkDatagram &datagram : broadcastPeer.receiveAll(200)) {
            if (datagram.data() == Datagram::discoveryRequest())
                sources << datagram.senderAddress().toString();
        }
        return sources;
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        QVERIFY2(broadcastPeer.bind(QHostAddress::AnyIPv4, Datagram::DevicePort),
                 qPrintable(broadcastPeer.errorString()));
        // More hosts' worth of interfaces: an IPv6-only one, a down one, one with 127.x.
        QVERIFY(ipCommand("link add orvo2 type veth peer name orvo3"));
        QVERIFY(ipCommand("addr add fd00:77::2/64 dev orvo2"));
        QVERIFY(ipCommand("link add orvo4 type veth peer name orvo5"));
        QVERIFY(ipCommand("addr add 10.88.0.1/24 dev orvo4"));
        QVERIFY(ipCommand("link add orvo6 type veth peer name orvo7"));
        QVERIFY(ipCommand("addr add 127.6.0.1/8 dev orvo6"));
        // Both ends of each veth pair are raised, because one end alone does not report LOWER_UP.
        for (const char *up : {"orvo2", "orvo3", "orvo6", "orvo7"})
            QVERIFY(ipCommand(QStringLiteral("link set %1 up").arg(QLatin1String(up))));
        // orvo4 stays down. A second address on orvo0, and one that extends 10.77.0.1 on orvo1.
        QVERIFY(ipCommand("addr add 10.77.0.3/24 dev orvo0"));
        QVERIFY(ipCommand("addr add 10.77.0.10/24 dev orvo1"));
        // The test waits until orvo6 reports LOWER_UP, since getLocalIp only counts it once the
        // link is up.
        QTRY_VERIFY(Sandbox::ip({"-o", "link", "show", "dev", "orvo6"})->contains("LOWER_UP"));
    }

    // Each test starts with no recorded choice and with earlier discovery requests thrown away, so
    // requestSources sees only its own.
    void init()
    {
        broadcastPeer.discardPending();
        QSettings().clear();
    }

    void candidatesAndDialog()
    {
        ORVO orvo;
        // A driver built with no item cancels, so oRVOpreScanProcess returns false here.
        DialogDriver driver;  // cancels
        QVERIFY(!orvo.oRVOpreScanProcess());
        QVERIFY(driver.shown);
        QCOMPARE(driver.title, QStringLiteral("Select Network Interface for Scanning"));
        QCOMPARE(driver.label, QStringLiteral("Network Interface:"));
        // Two addresses on orvo0 give two items naming it; no IPv6-only, down, loopback or 127.x item.
        QStringList sorted = driver.items;
        sorted.sort();
        QCOMPARE(sorted, (QStringList{"[10.77.0.10] orvo1", "[10.77.0.1] orvo0", "[10.77.0.2] orvo1",
                                      "[10.77.0.3] orvo0"}));
        // With nothing recorded, the first offered item is the one preselected.
        QCOMPARE(driver.preselected, driver.items.first());
    }

    void getLocalIpCanReturnLoopbackRange()
    {
        ORVO orvo;
        // The last address of the last usable interface; 127.x on a non-loopback interface counts.
        const QString last = orvo.getLocalIp();
        // Any of these may come last, because the order of interfaces is not fixed.
        QVERIFY2(QStringList({"127.6.0.1", "10.77.0.10", "10.77.0.3", "10.77.0.2"}).contains(last), qPrintable(last));
        QVERIFY(ipCommand("link set orvo1 down"));
        QVERIFY(ipCommand("link set orvo0 down"));
        // With orvo0 and orvo1 down, orvo6 is the only usable interface left.
        QCOMPARE(orvo.getLocalIp(), QStringLiteral("127.6.0.1"));
        QVERIFY(ipCommand("link set orvo0 up"));
        QVERIFY(ipCommand("link set orvo1 up"));
        // Both links are waited on, because later tests need all four addresses back.
        QTRY_VERIFY(Sandbox::ip({"-o", "link", "show", "dev", "orvo0"})->contains("LOWER_UP"));
        QTRY_VERIFY(Sandbox::ip({"-o", "link", "show", "dev", "orvo1"})->contains("LOWER_UP"));
    }

    void acceptingBindsExactlyTheChosenAddress_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("address");
        // These two rows work in both directions, so a match by string prefix in either direction
        // would fail one of them.
        QTest::newRow("10.77.0.10, not 10.77.0.1") << "[10.77.0.10] orvo1" << "10.77.0.10";
        QTest::newRow("10.77.0.1, not 10.77.0.10") << "[10.77.0.1] orvo0" << "10.77.0.1";
        QTest::newRow("second address of orvo0") << "[10.77.0.3] orvo0" << "10.77.0.3";
    }

    void acceptingBindsExactlyTheChosenAddress()
    {
        QFETCH(QString, item);
        QFETCH(QString, address);
        ORVO orvo;
        DialogDriver driver(item);
        QVERIFY(orvo.oRVOpreScanProcess());
        QVERIFY(driver.shown);
        QCOMPARE(orvo.boundAddress().toString(), address);
        QCOMPARE(requestSources(), QStringList{address});
        // The accepted item text is stored as it stands under network/interface, so the next start
        // can match it.
        QCOMPARE(QSettings().value("network/interface").toString(), item);
    }

    void cancelAtStartBindsByFallbackAndScans()
    {
        // With orvo6 down, the fallback address is 10.77.0.x rather than 127.6.0.1. orvo6 is
        // raised again at the end of the test.
        QVERIFY(ipCommand("link set orvo6 down"));  // keep the fallback on a veth address
        ORVO orvo;
        LogCapture log;
        DialogDriver driver;
        QVERIFY(!orvo.oRVOpreScanProcess());
        QVERIFY(log.contains("Netcard Canceled."));
        // After a cancel at start, the socket is still bound to getLocalIp, a request still goes
        // out, and nothing is recorded.
        QCOMPARE(orvo.boundAddress().toString(), orvo.getLocalIp());
        QVERIFY(orvo.boundPort() != 0);
        QCOMPARE(requestSources(), QStringList{orvo.getLocalIp()});
        QVERIFY(!QSettings().contains("network/interface"));
        QVERIFY(ipCommand("link set orvo6 up"));
        QTRY_VERIFY(Sandbox::ip({"-o", "link", "show", "dev", "orvo6"})->contains("LOWER_UP"));
    }

    // One ORVO is driven through four calls in order. Each block destroys its driver, so the next
    // call gets a fresh one.
    void laterCallsKeepOrRenewTheBinding()
    {
        ORVO orvo;
        {
            DialogDriver driver(QStringLiteral("[10.77.0.2] orvo1"));
            QVERIFY(orvo.oRVOpreScanProcess());
        }
        // The port is saved to show that the cancel below keeps the same socket rather than
        // rebinding it.
        const quint16 firstPort = orvo.boundPort();
        QCOMPARE(requestSources(), QStringList{"10.77.0.2"});

        {   // Cancelled from the menu: the binding stays, a request still goes out.
            DialogDriver driver;
            QVERIFY(!orvo.oRVOpreScanProcess());
        }
        QCOMPARE(orvo.boundAddress().toString(), QStringLiteral("10.77.0.2"));
        QCOMPARE(orvo.boundPort(), firstPort);
        QCOMPARE(requestSources(), QStringList{"10.77.0.2"});

        {   // The same address again: released and bound anew.
            LogCapture log;
            DialogDriver driver(QStringLiteral("[10.77.0.2] orvo1"));
            QVERIFY(orvo.oRVOpreScanProcess());
            QVERIFY(log.contains("Socket disconnectFromHost!"));
            QVERIFY(log.contains("BroadCast bound  true 10.77.0.2"));
        }
        QCOMPARE(orvo.boundAddress().toString(), QStringLiteral("10.77.0.2"));
        QCOMPARE(requestSources(), QStringList{"10.77.0.2"});

        {   // Another address: the socket follows, and still reads replies.
            DialogDriver driver(QStringLiteral("[10.77.0.1] orvo0"));
            QVERIFY(orvo.oRVOpreScanProcess());
        }
        QCOMPARE(requestSources(), QStringList{"10.77.0.1"});
        UdpPeer device;
        QVERIFY(device.bind(Sandbox::deviceAddress(), Datagram::DevicePort));
        Datagram::DeviceInfo info;
        info.mac = QStringLiteral("02:4E:56:06:00:09");
        // A reply sent to the new binding must reach the socket and be listed. This proves the
        // socket moved and still reads.
        device.send(Datagram::encodeDiscoveryReply(info), orvo.boundAddress(), orvo.boundPort());
        QTRY_COMPARE(orvo.listedDeviceCount(), 1);
    }

    void recordedChoiceIsTakenAtStart_data()
    {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("address");
        // A recording is matched by the address in its brackets. The interface name is ignored and
        // only a whole address counts. Rows that do not match fall back to asking, and the driver
        // then picks 10.77.0.1.
        QTest::newRow("still offered") << "[10.77.0.2] orvo1" << false << "10.77.0.2";
        QTest::newRow("by its address, not a prefix of it") << "[10.77.0.1] orvo0" << false << "10.77.0.1";
        QTest::newRow("interface renamed since") << "[10.77.0.10] eth9" << false << "10.77.0.10";
        QTest::newRow("address no longer offered") << "[10.77.0.99] orvo1" << true << "10.77.0.1";
        QTest::newRow("not an item") << "10.77.0.2" << true << "10.77.0.1";
    }

    void recordedChoiceIsTakenAtStart()
    {
        QFETCH(QString, recorded);
        QFETCH(bool, asked);
        QFETCH(QString, address);
        QSettings().setValue("network/interface", recorded);
        ORVO orvo;
        DialogDriver driver(QStringLiteral("[10.77.0.1] orvo0"));
        QVERIFY(orvo.oRVOpreScanProcess());
        QCOMPARE(driver.shown, asked);
        // When the recording does not match, it is not preselected; the first item is.
        if (asked)
            QCOMPARE(driver.preselected, driver.items.first());
        QCOMPARE(orvo.boundAddress().toString(), address);
        QCOMPARE(requestSources(), QStringList{address});
    }

    void menuAsksWithTheRecordedChoicePreselected()
    {
        QSettings().setValue("network/interface", QStringLiteral("[10.77.0.3] orvo0"));
        ORVO orvo;
        {
            // At the first call the recorded item is taken without a dialog, so this cancelling
            // driver is never used.
            DialogDriver driver;
            QVERIFY(orvo.oRVOpreScanProcess());
            QVERIFY(!driver.shown);
        }
        QCOMPARE(orvo.boundAddress().toString(), QStringLiteral("10.77.0.3"));
        {   // From the menu the user is asked again, the recorded item preselected.
            DialogDriver driver(QStringLiteral("[10.77.0.2] orvo1"));
            QVERIFY(orvo.oRVOpreScanProcess());
            QVERIFY(driver.shown);
            QCOMPARE(driver.preselected, QStringLiteral("[10.77.0.3] orvo0"));
        }
        QCOMPARE(orvo.boundAddress().toString(), QStringLiteral("10.77.0.2"));
        QCOMPARE(QSettings().value("network/interface").toString(), QStringLiteral("[10.77.0.2] orvo1"));
        // The requests from the earlier calls are drained here.
        requestSources();

        // The next start takes the new choice without asking.
        ORVO next;
        DialogDriver driver;
        QVERIFY(next.oRVOpreScanProcess());
        QVERIFY(!driver.shown);
        QCOMPARE(next.boundAddress().toString(), QStringLiteral("10.77.0.2"));
    }

    // These removals are not undone. QtTest runs slots in declaration order, so this test and
    // noCandidateStillScans must stay last.
    void singleCandidateIsBoundWithoutDialog()
    {
        for (const char *removal : {"addr del 10.77.0.3/24 dev orvo0", "addr del 10.77.0.10/24 dev orvo1",
                                    "addr del 10.77.0.2/24 dev orvo1"})
            QVERIFY(ipCommand(QLatin1String(removal)));
        ORVO orvo;
        DialogDriver driver;
        // With one candidate left, the call succeeds without showing a dialog.
        QVERIFY(orvo.oRVOpreScanProcess());
        QVERIFY(!driver.shown);
        QCOMPARE(orvo.boundAddress().toString(), QStringLiteral("10.77.0.1"));
        QCOMPARE(requestSources(), QStringList{"10.77.0.1"});
    }

    void noCandidateStillScans()
    {
        QVERIFY(ipCommand("addr del 10.77.0.1/24 dev orvo0"));
        ORVO orvo;
        DialogDriver driver;
        QVERIFY(orvo.oRVOpreScanProcess());
        QVERIFY(!driver.shown);
        // Only 127.6.0.1 on orvo6 remains: the fallback takes it.
        QCOMPARE(orvo.boundAddress().toString(), QStringLiteral("127.6.0.1"));
        QVERIFY(orvo.boundPort() != 0);
    }
};

// QTEST_MAIN is used because the dialog needs a QApplication.
QTEST_MAIN(TestOrvoInterface)
#include "tst_orvo_interface.moc"
