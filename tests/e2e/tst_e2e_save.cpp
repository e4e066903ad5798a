// The save and default flows through the real user interface against simulated devices:
// a list entry is clicked, fields are edited, Save or Default is clicked with the mouse,
// and a new search must show what the device now reports.
#include "describeddevice.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"
#include "uiharness.h"

#include <QQmlProperty>
#include <QDateTime>
#include <QQuickWindow>
#include <QtTest>

using namespace Datagram;

namespace {

DescribedDevice camera(const QString &mac = QStringLiteral("02:4E:56:06:20:01"))
{
    DescribedDevice device;
    device.address = QStringLiteral("10.77.0.10");
    device.mac = mac;
    device.name = QStringLiteral("Cam-01");
    return device;
}

} // namespace

class TestE2eSave : public QObject
{
    Q_OBJECT

private:
    // Created anew for each test by startBoth and released in cleanup after the UI, so no
    // simulator or window outlives a test.
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<UiHarness> ui;

    // Starts the simulator before loading the UI, so the simulated devices exist before any
    // search; the device list and the extra arguments are combined by simulatorArguments.
    void startBoth(const QList<DescribedDevice> &devices)
    {
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments(devices, {QStringLiteral("--reboot-ms"), QStringLiteral("200")})),
                 qPrintable(simulator->errorText()));
        ui = std::make_unique<UiHarness>();
        QString error;
        QVERIFY2(ui->load(&error), qPrintable(error));
    }

    // Searches and waits for the list; returns the row of the device.
    // The list keeps its entries across searches: wait for the device's answer to this one.
    int searchFor(const QString &mac, int devices = 1)
    {
        // No search while a run sends or watches for the device after its reboot.
        if (!QTest::qWaitFor([&] { return !ui->configurationRun().isRunning() && !ui->configurationRun().isWatching(); },
                             70000))
            return -1;
        // Taken before the search is sent: a row whose lastSeen is at or after this time must have
        // been refreshed by an answer to this search, not left over from an earlier one.
        const QDateTime started = QDateTime::currentDateTime();
        ui->search();
        // Both conditions must hold at once: exactly `devices` rows and a fresh answer from the
        // wanted MAC. Otherwise the wait gives up after 10 s and the function returns -1.
        if (!QTest::qWaitFor([&] {
                const int row = ui->rowOfMac(mac);
                return ui->rowCount() == devices && row >= 0
                    && ui->row(row).value(QStringLiteral("lastSeen")).toDateTime() >= started;
            }, 10000))
            return -1;
        // Looked up again instead of reusing the value from inside the lambda, which is not
        // visible here.
        return ui->rowOfMac(mac);
    }

    // Clicks the device's entry; the details panel opens and the model queries are answered.
    void select(const DescribedDevice &device)
    {
        // The row is found by MAC. After the click, the panel must show that same row and MAC
        // before the model name is awaited, which only appears once the device answers the model
        // queries (up to 10 s).
        const int row = ui->rowOfMac(device.mac);
        QVERIFY(row >= 0);
        QVERIFY(ui->clickRow(row));
        QTRY_VERIFY(ui->detailsOpen());
        QCOMPARE(ui->pageValue("listIndex").toInt(), row);
        QCOMPARE(ui->pageValue("textEditMac1").toString(), device.mac);
        QTRY_COMPARE_WITH_TIMEOUT(ui->pageValue("contentModelName").toString(), device.modelText(), 10000);
    }

    // Finds the item by its id and clicks it with the mouse. A missing item or a failed click
    // reports the id as the failure message.
    void clickButton(const char *id)
    {
        QObject *button = ui->find(id);
        QVERIFY2(button, id);
        QVERIFY2(ui->clickItem(button), id);
    }

    // The status text shown after Save or Default; the tests compare its start or all of it with
    // the expected wording.
    QString message() const
    {
        return QQmlProperty::read(ui->find("textReboot"), QStringLiteral("text")).toString();
    }

    // Waits until the simulator has handled everything sent to its devices so far: a final
    // query by broadcast comes out of the same socket last.
    void waitForSimulator(const DescribedDevice &device)
    {
        // Port 0 lets the system pick any free port. The check is made on the simulator's log, not
        // on a reply to this tool.
        UdpPeer tool;
        QVERIFY(tool.bind(Sandbox::toolAddress(), 0));
        tool.send(buildBroadcastCommand(Command::FwVerReq, device.mac), QHostAddress::Broadcast, DevicePort);
        QVERIFY(!simulator->waitForLine(line(device.mac + QStringLiteral("] <- FWVER_REQ"))).isEmpty());
    }

private slots:
    void init()
    {
        REQUIRE_SANDBOX();
    }

    // The UI is destroyed before the simulator, the reverse of the order in which startBoth
    // creates them.
    void cleanup()
    {
        ui.reset();
        simulator.reset();
    }

    void fixedAddressSaveReachesTheDevice()
    {
        const DescribedDevice device = camera();
        startBoth({device});
        QCOMPARE(searchFor(device.mac), 0);
        select(device);

        ui->setPageValue("textEditName1", QStringLiteral("Studio-7"));
        ui->setPageValue("textEditIP1", QStringLiteral("10.77.0.77"));
        ui->setPageValue("textEditMask1", QStringLiteral("255.255.0.0"));
        // Save must be enabled once the fields differ from what the device reported.
        QVERIFY(ui->pageValue("buttonSave1").toBool());
        clickButton("buttonSave");

        // Checked right after the click, before any wait: the warning area opens as soon as Save
        // is pressed.
        QVERIFY(ui->pageValue("rectangleWarningVisable").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(message().startsWith(QStringLiteral("Studio-7 is configured.\nPlease scan to refresh.")), 15000);
        // The simulator must log the new name, the static mode, the IP and the mask together, then
        // "up again" after the reboot the save triggers.
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("now name \"Studio-7\" STATIC ip 10.77.0.77 mask 255.255.0.0")))
                     .isEmpty());
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("up again"))).isEmpty());

        // Row 0 because the simulator holds only this one device. The gateway was not edited, so
        // it must still be the device's default.
        QCOMPARE(searchFor(device.mac), 0);
        const QVariantMap row = ui->row(0);
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("Studio-7"));
        QCOMPARE(row.value(QStringLiteral("ip")).toString(), QStringLiteral("10.77.0.77"));
        QCOMPARE(row.value(QStringLiteral("mask")).toString(), QStringLiteral("255.255.0.0"));
        QCOMPARE(row.value(QStringLiteral("isdhcp")).toString(), QStringLiteral("STATIC"));
        QCOMPARE(row.value(QStringLiteral("gateway")).toString(), device.gateway);
    }

    // While a save sends, Search and Clear are unavailable, and closing the window asks
    // first, naming the device and what is still to be sent; Cancel keeps it open.
    void closingDuringASaveAsksFirst()
    {
        const DescribedDevice device = camera();
        startBoth({device});
        QCOMPARE(searchFor(device.mac), 0);
        select(device);
        QObject *search = ui->find("searchAction");
        QObject *clear = ui->find("clearAction");
        QVERIFY(search && clear);
        QVERIFY(search->property("enabled").toBool());

        ui->setPageValue("textEditIP1", QStringLiteral("10.77.0.78"));
        clickButton("buttonSave");
        // Checked right after the click, with no wait: sending must already be under way when the
        // click returns.
        QVERIFY(ui->configurationRun().isSending());
        QVERIFY(!search->property("enabled").toBool());
        QVERIFY(!clear->property("enabled").toBool());

        // close() returning false means the window refused to close; it must stay visible while
        // the question is shown.
        QVERIFY(!ui->window()->close());
        QVERIFY(ui->window()->isVisible());
        QObject *question = ui->find("closeQuestion");
        QVERIFY(question);
        QTRY_VERIFY(question->property("visible").toBool());
        const QString text = question->property("text").toString();
        QVERIFY2(text.startsWith(device.name + QStringLiteral(" is being configured. Not sent yet: ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Reboot")), qPrintable(text));
        QVERIFY(QMetaObject::invokeMethod(question, "close"));  // as Cancel does
        QTRY_VERIFY(!question->property("visible").toBool());
        QVERIFY(ui->window()->isVisible());

        // Once sending ends (within 15 s), Search and Clear must be enabled again without anything
        // else being clicked.
        QTRY_VERIFY_WITH_TIMEOUT(!ui->configurationRun().isSending(), 15000);
        QVERIFY(search->property("enabled").toBool());
        QVERIFY(clear->property("enabled").toBool());
    }

    void dhcpSaveSendsTheNameAndTheMode()
    {
        const DescribedDevice device = camera();
        startBoth({device});
        QCOMPARE(searchFor(device.mac), 0);
        select(device);

        // Clicking the checkbox switches the page to DHCP mode, which the isStatic page value must
        // reflect.
        clickButton("checkStatic");
        QTRY_VERIFY(!ui->pageValue("isStatic").toBool());
        ui->setPageValue("textEditName1", QStringLiteral("Lobby"));
        clickButton("buttonSave");

        QVERIFY(!simulator->waitForLine(line(QStringLiteral("<- SET_DHCPNAME name \"Lobby\""))).isEmpty());
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("<- SET_DHCPMODE mode 1"))).isEmpty());
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("up again"))).isEmpty());
        // Counted only after "up again", so every command of the save has been logged. A DHCP save
        // must send no address at all.
        QCOMPARE(simulator->count(line(QStringLiteral("<- SET_IPADR"))), 0);

        QCOMPARE(searchFor(device.mac), 0);
        const QVariantMap row = ui->row(0);
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("Lobby"));
        QCOMPARE(row.value(QStringLiteral("isdhcp")).toString(), QStringLiteral("DHCP"));
        // The address is unchanged because no SET_IPADR was sent; the mode column now reads DHCP.
        QCOMPARE(row.value(QStringLiteral("ip")).toString(), device.address);
    }

    void defaultRestoresTheFactorySettings()
    {
        const DescribedDevice device = camera();
        startBoth({device});
        // Someone changed the device before.
        UdpPeer other;
        // A second tool peer that changes the device outside the UI, so the UI later reads values
        // it did not set.
        QVERIFY(other.bind(Sandbox::toolAddress(), 0));
        other.send(buildUnicastCommand(Command::SetDhcpName, hostNameField(QStringLiteral("Changed"))),
                   QHostAddress(device.address), DevicePort);
        other.send(buildUnicastCommand(Command::SetNetmask, *ipv4Bytes(QStringLiteral("255.0.0.0"))),
                   QHostAddress(device.address), DevicePort);
        // Waits until the netmask change is logged, so both unicast commands are handled before
        // the reset below.
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("mask 255.0.0.0"))).isEmpty());
        // ... and restarted it, so that it runs with those settings.
        other.send(buildBroadcastCommand(Command::Reset, device.mac), QHostAddress::Broadcast, DevicePort);
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("up again"))).isEmpty());
        // Clears the log so the counts below see only traffic caused by the UI's Default and the
        // later reset.
        simulator->clearLog();

        QCOMPARE(searchFor(device.mac), 0);
        // The list must show the name set by the other peer, proving the device restarted with the
        // changed settings.
        QCOMPARE(ui->row(0).value(QStringLiteral("name")).toString(), QStringLiteral("Changed"));
        select(device);
        clickButton("buttonDefault");
        // Default asks first, naming the device.
        QTRY_VERIFY(QQmlProperty::read(ui->find("questionPopup"), QStringLiteral("opened")).toBool());
        // The question names the device as its name, a non-breaking space, then its MAC in
        // parentheses, e.g. "Changed (02:4E:56:06:20:01)".
        QVERIFY(QQmlProperty::read(ui->find("questionPopup"), QStringLiteral("text")).toString().contains(
            QStringLiteral("Changed\u00A0(") + device.mac + QLatin1Char(')')));
        clickButton("buttonQuestionConfirm");

        QVERIFY(ui->pageValue("rectangleWarningVisable").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(message(), QStringLiteral("Changed has its factory settings again.\nPress Reboot to restart it."), 15000);
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("<- E2P_DEFAULT"))).isEmpty());
        // The default flow sends no reboot.
        waitForSimulator(device);
        // Zero RESET lines since the log was cleared, even after the simulator has handled
        // everything sent to it.
        QCOMPARE(simulator->count(line(QStringLiteral("<- RESET"))), 0);

        // Restarted, the device runs with its factory settings.
        other.send(buildBroadcastCommand(Command::Reset, device.mac), QHostAddress::Broadcast, DevicePort);
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("up again"))).isEmpty());
        QCOMPARE(searchFor(device.mac), 0);
        const QVariantMap row = ui->row(0);
        QCOMPARE(row.value(QStringLiteral("name")).toString(), device.name);
        // After the restart, name, mask and mode must match the DescribedDevice defaults again.
        QCOMPARE(row.value(QStringLiteral("mask")).toString(), device.netmask);
        QCOMPARE(row.value(QStringLiteral("isdhcp")).toString(), device.mode());
    }

    // The two MACs differ in their first three bytes. The first row expects a reboot and the
    // "configured" message; the second expects no reboot and a message asking the user to reboot.
    void rebootGoesOnlyToTheMakersDevices_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("rebooted");
        QTest::addColumn<QString>("message");
        QTest::newRow("maker's prefix") << "02:4E:56:06:20:01" << true
                                        << "Lobby is configured.\nPlease scan to refresh.";
        QTest::newRow("another maker's device") << "02:10:18:7C:20:02" << false << "Please reboot this device: \nLobby";
    }

    void rebootGoesOnlyToTheMakersDevices()
    {
        QFETCH(QString, mac);
        QFETCH(bool, rebooted);
        QFETCH(QString, message);
        DescribedDevice device = camera(mac);
        // DHCP mode, so the save only changes the name and needs no address fields.
        device.dhcp = true;
        startBoth({device});
        QCOMPARE(searchFor(device.mac), 0);
        select(device);
        ui->setPageValue("textEditName1", QStringLiteral("Lobby"));
        clickButton("buttonSave");

        // this-> is needed because the fetched local named message hides the member function of
        // the same name.
        QTRY_VERIFY2_WITH_TIMEOUT(this->message().startsWith(message), qPrintable(this->message()), 15000);
        waitForSimulator(device);
        // Counted per MAC: exactly one RESET for the first data row, none for the second.
        QCOMPARE(simulator->count(line(device.mac + QStringLiteral("] <- RESET"))), rebooted ? 1 : 0);
    }

    void secondSaveAfterAConfirmedSaveSendsNothing_data()
    {
        // Reuses the same two rows, so this test runs once with a device that is rebooted and once
        // with one that is not.
        rebootGoesOnlyToTheMakersDevices_data();
    }

    // Once a save is confirmed, what was saved is the baseline: Save is off, and a second
    // press (or Enter) sends nothing. The maker's device comes back with the saved values,
    // which the list shows without a search.
    void secondSaveAfterAConfirmedSaveSendsNothing()
    {
        QFETCH(QString, mac);
        QFETCH(bool, rebooted);
        QFETCH(QString, message);
        DescribedDevice device = camera(mac);
        startBoth({device});
        QCOMPARE(searchFor(device.mac), 0);
        select(device);
        ui->setPageValue("textEditName1", QStringLiteral("Lobby"));
        ui->setPageValue("textEditMask1", QStringLiteral("255.255.0.0"));
        QVERIFY(ui->pageValue("buttonSave1").toBool());
        clickButton("buttonSave");
        QTRY_VERIFY2_WITH_TIMEOUT(this->message().startsWith(message), qPrintable(this->message()), 15000);
        // Right after the confirmation, Save is disabled, because the saved values are now the
        // baseline.
        QVERIFY(!ui->pageValue("buttonSave1").toBool());
        if (rebooted) {
            // Only a rebooted device is watched for: within 20 s the run must find it back with
            // the saved values. The row then shows them without a new search.
            QTRY_VERIFY_WITH_TIMEOUT(ui->configurationRun().returnCheck() == ConfigurationRun::Return::AsSaved, 20000);
            QCOMPARE(ui->row(0).value(QStringLiteral("name")).toString(), QStringLiteral("Lobby"));
            QCOMPARE(ui->row(0).value(QStringLiteral("mask")).toString(), QStringLiteral("255.255.0.0"));
            QVERIFY(!ui->pageValue("buttonSave1").toBool());
        }
        waitForSimulator(device);
        // Matches every SET_ command and RESET. The count after the first save is the baseline the
        // second press must not raise.
        const QRegularExpression sent(QStringLiteral("<- (SET_|RESET)"));
        const int sentByTheSave = simulator->count(sent);
        QVERIFY(sentByTheSave > 0);

        clickButton("buttonSave");
        // Enter is pressed as well as the mouse click; neither may send anything.
        QTest::keyClick(ui->window(), Qt::Key_Return);
        waitForSimulator(device);
        QCOMPARE(simulator->count(sent), sentByTheSave);
        QCOMPARE(ui->pageValue("textEditName1").toString(), QStringLiteral("Lobby"));
    }

    void aRefusalStopsTheSaveAndIsReported()
    {
        DescribedDevice device = camera();
        // Makes the simulated device refuse SET_IPADR, so the save stops partway through.
        device.extra = QStringLiteral("refuse=SET_IPADR");
        startBoth({device});
        // Created before the search so it captures the application's log lines for the whole flow.
        LogCapture log;
        QCOMPARE(searchFor(device.mac), 0);
        select(device);

        ui->setPageValue("textEditName1", QStringLiteral("Renamed"));
        ui->setPageValue("textEditIP1", QStringLiteral("10.77.0.78"));
        ui->setPageValue("textEditMask1", QStringLiteral("255.255.0.0"));
        clickButton("buttonSave");

        // What it took before the refusal is named: it takes effect at its next restart.
        QTRY_COMPARE_WITH_TIMEOUT(message(),
                                  QStringLiteral("Renamed refused: IP Address.\n"
                                                 "It had taken: Host Name, Addressing mode; these take effect at its next "
                                                 "restart.\nNothing more was sent and it was not rebooted."),
                                  15000);
        // The edits did not all take: Escape asks before they are lost, and keeps them.
        QTest::keyClick(ui->window(), Qt::Key_Escape);
        QTRY_VERIFY(ui->find("questionPopup")->property("opened").toBool());
        // A second Escape closes the question and keeps the edits: the network popup stays open
        // and the typed IP is still there.
        QTest::keyClick(ui->window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui->find("questionPopup")->property("visible").toBool());
        QVERIFY(ui->find("netPopup")->property("visible").toBool());
        QCOMPARE(ui->pageValue("textEditIP1").toString(), QStringLiteral("10.77.0.78"));
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("refuses SET_IPADR"))).isEmpty());
        // The application must log exactly one NACK for the IP command, prefixed with the device
        // address.
        QCOMPARE(log.count(device.address + QStringLiteral("Set IP  return NACK")), 1);
        waitForSimulator(device);
        // Nothing after the refused command is sent: no netmask and no reboot.
        QCOMPARE(simulator->count(line(QStringLiteral("<- SET_NETMASK"))), 0);
        QCOMPARE(simulator->count(line(QStringLiteral("<- RESET"))), 0);

        QCOMPARE(searchFor(device.mac), 0);
        const QVariantMap row = ui->row(0);
        // IP and mask are unchanged. The name is still the old one, because the device runs with
        // it only after a restart.
        QCOMPARE(row.value(QStringLiteral("ip")).toString(), device.address);
        QCOMPARE(row.value(QStringLiteral("mask")).toString(), device.netmask);
        // What came before the refusal, it took; it runs with it only from its next restart.
        QCOMPARE(row.value(QStringLiteral("name")).toString(), device.name);
        // The simulator still logged that it stored "Renamed", matching the message's "It had
        // taken".
        QVERIFY(simulator->count(line(device.mac + QStringLiteral("] now name \"Renamed\""))) > 0);
    }

    // Each row gives what is typed and the name expected to be sent and shown. "KPL500_" (7
    // characters) plus "ABCDEFGH" (8) makes 15. A typed name already holding "kpl-500" is sent
    // unchanged, and a camera's name is never prefixed.
    void panelNamesCarryTheModelPrefix_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("panel: prefix added") << true << "Studio" << "KPL500_Studio";
        QTest::newRow("panel: marker already there") << true << "kpl-500-A" << "kpl-500-A";
        QTest::newRow("panel: 15 with the prefix") << true << "ABCDEFGH" << "KPL500_ABCDEFGH";
        QTest::newRow("camera: unchanged") << false << "Studio" << "Studio";
    }

    void panelNamesCarryTheModelPrefix()
    {
        QFETCH(bool, panel);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DescribedDevice device = camera();
        device.panel = panel;
        device.dhcp = true;
        // A panel starts with a prefixed name and a camera with a plain one, so each case begins
        // the way a real device of its kind would.
        device.name = panel ? QStringLiteral("KPL500_01") : QStringLiteral("Cam-01");
        startBoth({device});
        QCOMPARE(searchFor(device.mac), 0);
        select(device);
        ui->setPageValue("textEditName1", typed);
        clickButton("buttonSave");

        // The name sent to the device must be exactly the expected form, prefix included.
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("<- SET_DHCPNAME name \"%1\"").arg(shown))).isEmpty());
        // The message names the device as it now is, a panel's prefix included.
        QTRY_VERIFY2_WITH_TIMEOUT(message().startsWith(shown + QStringLiteral(" is configured.")), qPrintable(message()), 15000);
        QVERIFY(!simulator->waitForLine(line(QStringLiteral("up again"))).isEmpty());
        // A new search after the reboot must list the name with its prefix, as the device reports
        // it.
        QCOMPARE(searchFor(device.mac), 0);
        QCOMPARE(ui->row(0).value(QStringLiteral("name")).toString(), shown);
    }
};

// QTEST_MAIN supplies main() and runs the private slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestE2eSave)
#include "tst_e2e_save.moc"
