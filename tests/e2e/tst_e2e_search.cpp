// Searching through the real user interface against simulated devices: the list, the
// count, the details of the first device, the table's limit, and hostile answers.
#include "describeddevice.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"
#include "uiharness.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// A dozen devices of both kinds and both addressing modes, each with values of its own.
QList<DescribedDevice> dozenDevices()
{
    QList<DescribedDevice> devices;
    for (int i = 0; i < 12; ++i) {
        DescribedDevice device;
        device.address = QStringLiteral("10.77.0.%1").arg(10 + i);
        device.mac = QStringLiteral("02:4E:56:06:10:%1").arg(i + 1, 2, 16, QLatin1Char('0')).toUpper();
        device.panel = i % 4 == 3;
        device.name = (device.panel ? QStringLiteral("KPL500_%1") : QStringLiteral("Cam-%1")).arg(i + 1);
        device.dhcp = i % 3 == 1;
        device.netmask = i % 2 ? QStringLiteral("255.255.0.0") : QStringLiteral("255.255.255.0");
        device.gateway = QStringLiteral("10.77.0.%1").arg(200 + i);
        device.dns2 = QStringLiteral("10.77.0.%1").arg(60 + i);
        devices << device;
    }
    return devices;
}

// Total of the simulator's "-> N flood discovery replies" lines.
int floodRepliesSent(SimulatorProcess &simulator)
{
    static const QRegularExpression pattern(QStringLiteral("-> (\\d+) flood discovery replies"));
    int total = 0;
    for (const QString &line : simulator.lines()) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch())
            total += match.captured(1).toInt();
    }
    return total;
}

} // namespace

class TestE2eSearch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<UiHarness> ui;

    void startBoth(const QStringList &simulatorArguments)
    {
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments), qPrintable(simulator->errorText()));
        ui = std::make_unique<UiHarness>();
        QString error;
        QVERIFY2(ui->load(&error), qPrintable(error));
    }

    // Every list entry shows its device's values, and its controller row holds that device
    // (the list keeps its order across searches; the controller's table is refilled).
    void compareRows(const QList<DescribedDevice> &devices)
    {
        QCOMPARE(ui->rowCount(), devices.size());
        for (int i = 0; i < ui->rowCount(); ++i) {
            const QVariantMap row = ui->row(i);
            const QString mac = row.value(QStringLiteral("mac")).toString();
            auto expected = std::find_if(devices.cbegin(), devices.cend(),
                                         [&mac](const DescribedDevice &device) { return device.mac == mac; });
            QVERIFY2(expected != devices.cend(), qPrintable(mac));
            QCOMPARE(row.value(QStringLiteral("name")).toString(), expected->name);
            QCOMPARE(row.value(QStringLiteral("isdhcp")).toString(), expected->mode());
            QCOMPARE(row.value(QStringLiteral("ip")).toString(), expected->address);
            QCOMPARE(row.value(QStringLiteral("mask")).toString(), expected->netmask);
            QCOMPARE(row.value(QStringLiteral("gateway")).toString(), expected->gateway);
            QCOMPARE(row.value(QStringLiteral("primdns")).toString(), expected->dns1);
            QCOMPARE(row.value(QStringLiteral("secdns")).toString(), expected->dns2);
            QCOMPARE(ui->controller().deviceAt(row.value(QStringLiteral("controllerRow")).toInt()).mac, mac);
        }
    }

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

    // A simulated device whose model name carries an image tag pointing at a web server on
    // this side of the sandbox: the window lists it and shows its details, and the server
    // sees no connection. A rich text made afterwards in the same window does reach it, so
    // the server would have seen the window's request.
    void modelNameImageTagFetchesNothing()
    {
        QTcpServer server;
        QVERIFY2(server.listen(Sandbox::toolAddress()), qPrintable(server.errorString()));
        int connections = 0;
        QList<QTcpSocket *> held;  // held open unanswered: a closed one would be tried again
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                held << socket;
                ++connections;
            }
        });
        const QString tag = QStringLiteral("<img src=\"http://%1:%2/%3.png\">").arg(Sandbox::toolAddress().toString()).arg(server.serverPort());
        DescribedDevice device = dozenDevices().first();
        device.extra = QStringLiteral("model-name=") + tag.arg(QStringLiteral("device")) + QStringLiteral("Dome");
        startBoth(simulatorArguments({device}));
        ui->search();
        QTRY_COMPARE_WITH_TIMEOUT(ui->rowCount(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ui->pageValue("contentModelName").toString().contains(QStringLiteral("Dome")), 10000);
        QVERIFY(ui->clickRow(0));
        QTRY_VERIFY(ui->detailsOpen());
        QVERIFY(ui->waitUntilRepliesHandled());
        QCOMPARE(connections, 0);

        QQmlComponent control(qmlEngine(ui->page()));
        control.setData("import QtQuick 2.7\nText { text: '" + tag.arg(QStringLiteral("control")).toUtf8() + "control' }", QUrl());
        std::unique_ptr<QObject> text(control.create(qmlContext(ui->page())));
        QVERIFY2(text, qPrintable(control.errorString()));
        qobject_cast<QQuickItem *>(text.get())->setParentItem(qobject_cast<QQuickItem *>(ui->page()));
        QTRY_COMPARE_WITH_TIMEOUT(connections, 1, 10000);
        QCOMPARE(connections, 1);
    }

    void searchListsEveryDeviceWithItsValues()
    {
        const QList<DescribedDevice> devices = dozenDevices();
        startBoth(simulatorArguments(devices, {QStringLiteral("--delay"), QStringLiteral("5"),
                                               QStringLiteral("--jitter"), QStringLiteral("40")}));
        ui->search();
        QTRY_COMPARE_WITH_TIMEOUT(ui->rowCount(), devices.size(), 10000);
        QTRY_COMPARE(ui->pageValue("number").toString(), QStringLiteral("12"));
        compareRows(devices);

        // The details show the controller's first device (the scan signals' row 0), and its
        // model name once the queries are answered; the list shows it where its address sorts it.
        QString firstMac;
        for (int row = 0; row < ui->rowCount(); ++row) {
            if (ui->row(row).value(QStringLiteral("controllerRow")).toInt() == 0)
                firstMac = ui->row(row).value(QStringLiteral("mac")).toString();
        }
        const DescribedDevice &first =
            *std::find_if(devices.cbegin(), devices.cend(), [&](const DescribedDevice &d) { return d.mac == firstMac; });
        QCOMPARE(ui->pageValue("textEditName1").toString(), first.name);
        QCOMPARE(ui->pageValue("textEditMac1").toString(), first.mac);
        QCOMPARE(ui->pageValue("textEditIP1").toString(), first.address);
        QCOMPARE(ui->pageValue("textEditMask1").toString(), first.netmask);
        QCOMPARE(ui->pageValue("isStatic").toBool(), !first.dhcp);
        QTRY_COMPARE_WITH_TIMEOUT(ui->pageValue("contentModelName").toString(), first.modelText(), 10000);

        // A second search lists the same devices again, not twice.
        ui->search();
        QTRY_COMPARE(ui->pageValue("number").toString(), QStringLiteral("12"));
        QVERIFY(ui->waitUntilRepliesHandled());
        compareRows(devices);
    }

    void moreThanHundredDevicesGiveHundredRows_data()
    {
        QTest::addColumn<int>("answering");
        QTest::newRow("101 devices") << 101;
        QTest::newRow("150 devices") << 150;
    }

    // The controller's table holds 100 rows; the replies it refuses still end the burst as
    // handled, so the first row's model is asked for. The list shows every device that
    // answered, the ones beyond the rows too, and so does the count.
    void moreThanHundredDevicesGiveHundredRows()
    {
        QFETCH(int, answering);
        startBoth({QStringLiteral("--count"), QString::number(answering), QStringLiteral("--first-address"),
                   QStringLiteral("10.77.0.10"), QStringLiteral("--create-on"), QStringLiteral("orvo1")});
        QSignalSpy clicks(&ui->controller(), &ORVO::fakeListClick);
        ui->search();
        QTRY_COMPARE_WITH_TIMEOUT(simulator->count(QRegularExpression(QStringLiteral("-> discovery reply"))),
                                  answering, 30000);
        QVERIFY(ui->waitUntilRepliesHandled());
        QCOMPARE(ui->rowCount(), answering);
        QCOMPARE(ui->pageValue("number").toString(), QString::number(answering));
        QCOMPARE(ui->controller().listedDeviceCount(), 100);
        for (int row = 0; row < 100; ++row)
            QVERIFY(!ui->controller().deviceAt(row).mac.isEmpty());

        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 0);
        // The page's answer to the click: both model queries go to the device of row 0, first.
        const QString firstMac = ui->controller().deviceAt(0).mac;
        QVERIFY(!simulator->waitForLine(QRegularExpression(QRegularExpression::escape(firstMac + "] <- GET_MODEL ")))
                     .isEmpty());
        QVERIFY(!simulator->waitForLine(QRegularExpression(QRegularExpression::escape(firstMac + "] <- GET_MODEL_NAME ")))
                     .isEmpty());
        const QStringList queries = simulator->lines().filter(QStringLiteral("] <- GET_MODEL "));
        QVERIFY(!queries.isEmpty());
        QVERIFY2(queries.first().contains(firstMac), qPrintable(queries.first()));
    }

    void stormOfGarbageAndFloodsChangesNoRow()
    {
        QList<DescribedDevice> devices = dozenDevices().mid(0, 3);
        // The storm follows the last genuine answer: all of them are in the tool's socket before it.
        devices[2].extra = QStringLiteral("garbage=300,flood=900,duplicates=3");
        startBoth(simulatorArguments(devices));
        ui->search();
        QTRY_COMPARE_WITH_TIMEOUT(floodRepliesSent(*simulator), 900, 20000);
        QVERIFY(ui->waitUntilRepliesHandled());
        compareRows(devices);
        QCOMPARE(ui->pageValue("number").toString(), QStringLiteral("3"));

        // The storm comes again with the next search; the list is rebuilt the same.
        ui->search();
        QTRY_COMPARE_WITH_TIMEOUT(floodRepliesSent(*simulator), 1800, 20000);
        QVERIFY(ui->waitUntilRepliesHandled());
        compareRows(devices);
    }
};

QTEST_MAIN(TestE2eSearch)
#include "tst_e2e_search.moc"
