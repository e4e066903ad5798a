// The device list through the real user interface against simulated devices: whatever
// the sorting and the filter, a selected entry configures its own device; every device's
// model is asked for and shown in its own row; a search ends with an answer.
#include "describeddevice.h"
#include "devicelist.h"
#include "orvo.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"
#include "uiharness.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A dozen cameras and panels, both addressing modes, addresses out of their text order.
QList<DescribedDevice> mixedDevices()
{
    const int hosts[] = {100, 9, 21, 10, 2, 200, 33, 11, 99, 250, 3, 20};
    QList<DescribedDevice> devices;
    for (int i = 0; i < 12; ++i) {
        DescribedDevice device;
        device.address = QStringLiteral("10.77.0.%1").arg(hosts[i]);
        device.mac = QStringLiteral("02:4E:56:06:30:%1").arg(i + 1, 2, 16, QLatin1Char('0')).toUpper();
        device.panel = i % 4 == 3;
        device.name = (device.panel ? QStringLiteral("KPL500_%1") : QStringLiteral("Cam-%1")).arg(i + 1);
        device.dhcp = i % 3 == 1;
        devices << device;
    }
    return devices;
}

// The first item below root with this objectName, through the visual children.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

class TestE2eDeviceList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<UiHarness> ui;

    void startBoth(const QList<DescribedDevice> &devices)
    {
        if (!devices.isEmpty()) {
            simulator = std::make_unique<SimulatorProcess>();
            QVERIFY2(simulator->start(simulatorArguments(devices, {QStringLiteral("--reboot-ms"), QStringLiteral("200")})),
                     qPrintable(simulator->errorText()));
        }
        ui = std::make_unique<UiHarness>();
        QString error;
        QVERIFY2(ui->load(&error), qPrintable(error));
    }

    DeviceList *deviceList() const
    {
        return qobject_cast<DeviceList *>(
            QQmlEngine::contextForObject(ui->window())->contextProperty(QStringLiteral("deviceList")).value<QObject *>());
    }

    QQuickItem *listView() const { return qobject_cast<QQuickItem *>(ui->find("maclistviewall")); }

private slots:
    void init()
    {
        REQUIRE_SANDBOX();
    }

    void cleanup()
    {
        ui.reset();
        simulator.reset();
    }

    void selectedEntryConfiguresItsOwnDevice_data()
    {
        QTest::addColumn<int>("headerClicks");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("shownRows");
        QTest::newRow("sorted by IP, filtered to cameras") << 1 << "Cam-" << 9;
        QTest::newRow("IP descending, filtered by address") << 2 << "10.77.0.1" << 3;
    }

    // The row on screen is not the controller's row: the commands still name the device clicked.
    void selectedEntryConfiguresItsOwnDevice()
    {
        QFETCH(int, headerClicks);
        QFETCH(QString, filter);
        QFETCH(int, shownRows);
        const QList<DescribedDevice> devices = mixedDevices();
        startBoth(devices);
        ui->search();
        QTRY_COMPARE_WITH_TIMEOUT(deviceList()->total(), devices.size(), 10000);
        QVERIFY(ui->waitUntilRepliesHandled());

        QQuickItem *header = findItem(listView(), QStringLiteral("headerIp"));
        QVERIFY(header);
        for (int i = 0; i < headerClicks; ++i)
            QVERIFY(ui->clickItem(header));
        QCOMPARE(deviceList()->sortColumn(), int(DeviceSortFilterModel::IpColumn));
        QQmlProperty::write(ui->find("textFilter"), QStringLiteral("text"), filter);
        QCOMPARE(ui->rowCount(), shownRows);
        QCOMPARE(QQmlProperty::read(ui->find("textShownCount"), QStringLiteral("text")).toString(),
                 QStringLiteral("%1 of 12").arg(shownRows));

        // A device with a fixed address (so that a save sends every setting) whose row on
        // screen is not its controller row.
        int viewRow = -1;
        for (int row = 0; row < ui->rowCount() && viewRow < 0; ++row) {
            const QVariantMap entry = ui->row(row);
            if (entry.value(QStringLiteral("isdhcp")).toString() == QLatin1String("STATIC")
                && entry.value(QStringLiteral("controllerRow")).toInt() != row)
                viewRow = row;
        }
        QVERIFY2(viewRow >= 0, "no fixed-address device moved: the order of answers gave nothing to test");
        const QString targetMac = ui->row(viewRow).value(QStringLiteral("mac")).toString();
        const int controllerRow = ui->controller().rowOfMac(targetMac);
        QCOMPARE(ui->row(viewRow).value(QStringLiteral("controllerRow")).toInt(), controllerRow);
        QVERIFY(ui->clickRow(viewRow));
        QTRY_VERIFY(ui->detailsOpen());
        QCOMPARE(ui->pageValue("selectedRow").toInt(), controllerRow);
        QCOMPARE(ui->pageValue("textEditMac1").toString(), targetMac);

        simulator->clearLog();
        ui->setPageValue("textEditMask1", QStringLiteral("255.255.0.0"));
        QVERIFY(ui->clickItem(ui->find("buttonSave")));
        QTRY_VERIFY_WITH_TIMEOUT(ui->pageValue("rectangleWarningVisable").toBool(), 20000);
        QVERIFY(!simulator->waitForLine(line(targetMac + QStringLiteral("] <- SET_NETMASK 255.255.0.0")), 20000).isEmpty());
        QVERIFY(!simulator->waitForLine(line(targetMac + QStringLiteral("] <- RESET")), 20000).isEmpty());
        const QStringList commands = simulator->lines().filter(QRegularExpression(QStringLiteral("<- (SET_|RESET)")));
        QVERIFY(commands.size() >= 6);
        for (const QString &command : commands)
            QVERIFY2(command.contains(targetMac + QLatin1Char(']')), qPrintable(command));
    }

    // Every listed device is asked for its model, and each answer fills its own row; the
    // details keep showing the first device's model.
    // A site: 150 devices answer. The list shows every one, past the controller's hundred
    // rows, each with its model, and a click on the last one beyond them opens its own details.
    void listsAndSelectsPastTheHundredthRow()
    {
        // The simulator adds the device addresses to orvo1; they go with this test, so that
        // no later one finds more addresses than the interface choice offers.
        struct Removal {
            ~Removal()
            {
                for (int host = 10; host < 160; ++host)
                    Sandbox::ip({"address", "del", QStringLiteral("10.77.0.%1/24").arg(host), "dev", "orvo1"});
            }
        } removal;
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start({"--create-on", "orvo1", "--count", "150", "--first-address", "10.77.0.10", "--model",
                                   "camera", "--mode", "static"}),
                 qPrintable(simulator->errorText()));
        ui = std::make_unique<UiHarness>();
        QString error;
        QVERIFY2(ui->load(&error), qPrintable(error));
        ui->search();
        QTRY_COMPARE_WITH_TIMEOUT(deviceList()->total(), 150, 15000);
        QCOMPARE(ui->rowCount(), 150);
        QCOMPARE(deviceList()->countText(), QStringLiteral("150 of 150"));
        int beyond = 0;
        int lastBeyond = -1;
        for (int row = 0; row < ui->rowCount(); ++row) {
            if (ui->row(row).value(QStringLiteral("controllerRow")).toInt() < 0) {
                ++beyond;
                lastBeyond = row;
            }
        }
        QCOMPARE(beyond, 50);
        QTRY_VERIFY_WITH_TIMEOUT(!ui->row(lastBeyond).value(QStringLiteral("modelname")).toString().isEmpty(), 15000);
        const QVariantMap entry = ui->row(lastBeyond);
        QVERIFY(ui->clickRow(lastBeyond));
        QTRY_VERIFY(ui->detailsOpen());
        QCOMPARE(deviceList()->selectedMac(), entry.value(QStringLiteral("mac")).toString());
        QCOMPARE(deviceList()->selectionCount(), 1);
        QCOMPARE(ui->pageValue("textEditMac1").toString(), entry.value(QStringLiteral("mac")).toString());
        QCOMPARE(ui->pageValue("textEditName1").toString(), entry.value(QStringLiteral("name")).toString());
        QCOMPARE(ui->pageValue("textEditIP1").toString(), entry.value(QStringLiteral("ip")).toString());
    }

    void everyDeviceShowsItsOwnModel()
    {
        const QList<DescribedDevice> devices = mixedDevices();
        startBoth(devices);
        ui->search();
        QTRY_COMPARE_WITH_TIMEOUT(deviceList()->total(), devices.size(), 10000);
        auto allKnown = [&] {
            for (int row = 0; row < ui->rowCount(); ++row) {
                if (ui->row(row).value(QStringLiteral("modelname")).toString().isEmpty())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allKnown(), 30000);
        for (const DescribedDevice &device : devices) {
            const QVariantMap row = ui->row(ui->rowOfMac(device.mac));
            QCOMPARE(row.value(QStringLiteral("modelname")).toString(), device.modelName());
            QCOMPARE(row.value(QStringLiteral("pid")).toString(), device.pid());
            QCOMPARE(row.value(QStringLiteral("vid")).toString(), device.vid());
            QCOMPARE(simulator->count(line(device.mac + QStringLiteral("] <- GET_MODEL_NAME "))), 1);
        }
        const QString firstMac = ui->controller().deviceAt(0).mac;
        const auto first = std::find_if(devices.cbegin(), devices.cend(),
                                        [&](const DescribedDevice &d) { return d.mac == firstMac; });
        QCOMPARE(ui->pageValue("contentModelName").toString(), first->modelText());
    }

    void lossyDeviceIsFound_data()
    {
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("atMost");
        // One request reaches the device and comes back with a chance of 0.7 x 0.7: it finds
        // the device in about half of the searches. The search's own requests find it nearly always.
        QTest::newRow("one request, as searches used to ask") << 1 << 0 << 18;
        QTest::newRow("the search's requests") << DeviceList::SearchTiming().requests << 19 << 20;
    }

    // A device that loses 30 % of the datagrams it receives and of those it sends, searched
    // for twenty times; a reliable device beside it is found every time.
    void lossyDeviceIsFound()
    {
        QFETCH(int, requests);
        QFETCH(int, atLeast);
        QFETCH(int, atMost);
        QList<DescribedDevice> devices = mixedDevices().mid(0, 2);
        devices[0].extra = QStringLiteral("drop=30");
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments(devices)), qPrintable(simulator->errorText()));
        ORVO orvo;
        QVERIFY(orvo.bindToAddress(Sandbox::toolAddress()));
        DeviceList list(&orvo);
        list.setAskingForModels(false);
        // Four hundred searches' debug lines would use up the test's message allowance.
        QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
        struct Restore {
            ~Restore() { QLoggingCategory::setFilterRules(QString()); }
        } restore;
        DeviceList::SearchTiming timing = DeviceList::SearchTiming().scaled(0.1);
        timing.requests = requests;
        list.setSearchTiming(timing);

        int found = 0;
        for (int search = 0; search < 20; ++search) {
            QVERIFY(list.search());
            QTRY_VERIFY_WITH_TIMEOUT(!list.isSearching(), 5000);
            QVERIFY(orvo.rowOfMac(devices.at(1).mac) >= 0);
            found += orvo.rowOfMac(devices.at(0).mac) >= 0 ? 1 : 0;
        }
        qInfo().noquote() << QStringLiteral("%1 request(s) per search: found in %2 of 20 searches").arg(requests).arg(found);
        QCOMPARE(list.requestsSent(), 20 * requests);
        QVERIFY2(found >= atLeast && found <= atMost, qPrintable(QStringLiteral("found in %1 of 20 searches").arg(found)));
    }

    // The window's export, applied with orvoctl as it was written, sends nothing: host
    // names a spreadsheet would run as formulas are written neutralised ("'=...") and apply
    // takes them back as the devices told them, renaming nobody.
    void windowExportAppliesUnchanged()
    {
        QList<DescribedDevice> devices = mixedDevices().mid(0, 3);
        devices[0].name = QStringLiteral("=HYPERLINK(1)");
        devices[1].name = QStringLiteral("@SUM(1)");
        devices[2].name = QStringLiteral("+1-2");
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments(devices, {QStringLiteral("--reboot-ms"), QStringLiteral("150")})),
                 qPrintable(simulator->errorText()));
        ORVO orvo;
        QVERIFY(orvo.bindToAddress(Sandbox::toolAddress()));
        DeviceList list(&orvo);
        list.setAskingForModels(false);
        list.setSearchTiming(DeviceList::SearchTiming().scaled(0.2));
        auto searchAll = [&] {
            QVERIFY(list.search());
            QTRY_VERIFY_WITH_TIMEOUT(!list.isSearching(), 5000);
            QCOMPARE(orvo.listedDeviceCount(), devices.size());
        };
        searchAll();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rack.csv"));
        QVERIFY(list.exportTo(path).value(QStringLiteral("ok")).toBool());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        QVERIFY(csv.startsWith("mac,name,mode,ip,mask,gateway,dns1,dns2,model,vid,pid\r\n"));
        for (const DescribedDevice &device : devices)
            QVERIFY2(csv.contains(("," + QStringLiteral("'") + device.name + ",").toUtf8()), csv.constData());

        simulator->clearLog();
        QProcess orvoctl;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORVO_TEST_TIMING_SCALE"), QStringLiteral("0.02"));  // the sandbox's pace
        orvoctl.setProcessEnvironment(environment);
        orvoctl.start(QStringLiteral(ORVOCTL_PROGRAM),
                      {QStringLiteral("apply"), path, QStringLiteral("--json"), QStringLiteral("--interface"),
                       QStringLiteral("orvo0"), QStringLiteral("--timeout"), QStringLiteral("1.5")});
        QVERIFY(orvoctl.waitForFinished(120000));
        const QByteArray errors = orvoctl.readAllStandardError();
        QVERIFY2(orvoctl.exitCode() == 0, errors.constData());
        const QJsonArray results = QJsonDocument::fromJson(orvoctl.readAllStandardOutput()).array();
        QCOMPARE(results.size(), devices.size());
        for (const QJsonValue &result : results)
            QCOMPARE(result.toObject().value(QStringLiteral("result")).toString(), QStringLiteral("unchanged"));
        QCOMPARE(simulator->count(QRegularExpression(QStringLiteral("<- (SET_|RESET|E2P_DEFAULT)"))), 0);

        searchAll();
        for (const DescribedDevice &device : devices) {
            const DeviceRecord record = orvo.deviceAt(orvo.rowOfMac(device.mac));
            QCOMPARE(record.hostName, device.name);
            QCOMPARE(record.ip, device.address);
            QCOMPARE(record.isDhcp, device.dhcp);
        }
    }

    void searchEndsWithAnAnswer_data()
    {
        QTest::addColumn<int>("answering");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("no device")
            << 0 << "No devices found\nIs the right network card chosen? See Settings > Network > Network Card.";
        QTest::newRow("three devices") << 3 << "3 devices answered";
    }

    void searchEndsWithAnAnswer()
    {
        QFETCH(int, answering);
        QFETCH(QString, outcome);
        startBoth(mixedDevices().mid(0, answering));
        ui->search();
        QTRY_COMPARE_WITH_TIMEOUT(deviceList()->total(), answering, 10000);
        QVERIFY(ui->waitUntilRepliesHandled());
        QObject *message = ui->find("textSearchOutcome");
        QCOMPARE(QQmlProperty::read(message, QStringLiteral("visible")).toBool(), false);

        // The busy indicator's time runs out.
        QVERIFY(QMetaObject::invokeMethod(ui->find("busytimer"), "triggered"));
        QCOMPARE(ui->pageValue("iambusy").toBool(), false);
        QCOMPARE(QQmlProperty::read(message, QStringLiteral("visible")).toBool(), true);
        QCOMPARE(QQmlProperty::read(message, QStringLiteral("text")).toString(), outcome);
        QCOMPARE(QQmlProperty::read(ui->find("textNetworkCard"), QStringLiteral("text")).toString(),
                 QStringLiteral("Network card: orvo0 (10.77.0.1)"));

        // The next search hides it until its own time is up.
        ui->search();
        QCOMPARE(QQmlProperty::read(message, QStringLiteral("visible")).toBool(), false);
    }
};

QTEST_MAIN(TestE2eDeviceList)
#include "tst_e2e_devicelist.moc"
