// The device list beside the controller: entries with their controller rows, sorting
// (addresses by value), filtering with "n of m", conflict marks, the answer at the end of
// a search and the CSV export. The controller is real and bound in the sandbox; devices
// are played by a peer socket.
#include "devicecsv.h"
#include "devicelist.h"
#include "orvo.h"
#include "sandboxpeer.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace Datagram;

namespace {

struct Described {
    QString name;
    QString ip;
    bool dhcp;
    QString model;
};

DeviceInfo deviceInfo(int n, const Described &described)
{
    DeviceInfo info;
    info.isDhcp = described.dhcp;
    info.hostName = described.name;
    info.mac = QStringLiteral("02:4E:56:06:00:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
    info.ip = described.ip;
    info.netmask = QStringLiteral("255.255.255.0");
    info.gateway = QStringLiteral("10.77.0.254");
    info.primaryDns = QStringLiteral("10.77.0.53");
    info.secondaryDns = QStringLiteral("10.77.0.54");
    return info;
}

// Six devices in the order they answer: controller rows 0 to 5.
QList<Described> sixDevices()
{
    return {
        {QStringLiteral("cam-lobby"), QStringLiteral("10.77.0.100"), false, QStringLiteral("OC-410 PTZ")},
        {QStringLiteral("Cam-Roof"), QStringLiteral("10.77.0.9"), true, QStringLiteral("OC-410 PTZ")},
        {QStringLiteral("KPL500_Desk"), QStringLiteral("10.77.0.20"), false, QStringLiteral("KPL-500")},
        {QStringLiteral("cam-hall"), QStringLiteral("9.255.255.255"), false, QString()},
        {QStringLiteral("Cam-Stage"), QStringLiteral("10.77.0.10"), true, QStringLiteral("OC-410 PTZ")},
        {QStringLiteral("backstage"), QStringLiteral("10.77.1.2"), false, QString()},
    };
}

QStringList column(const DeviceSortFilterModel *model, const char *role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->get(row).value(QString::fromLatin1(role)).toString();
    return values;
}

} // namespace

class TestDeviceList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ORVO> orvo;
    std::unique_ptr<DeviceList> list;
    std::unique_ptr<QAbstractItemModelTester> sourceTester;
    std::unique_ptr<QAbstractItemModelTester> viewTester;
    UdpPeer devicePeer;

    void replyAll(const QList<QByteArray> &datagrams)
    {
        for (const QByteArray &datagram : datagrams)
            QVERIFY(devicePeer.send(datagram, Sandbox::toolAddress(), orvo->boundPort()) == datagram.size());
        QTRY_VERIFY(!orvo->findChild<QUdpSocket *>()->hasPendingDatagrams());
        QCoreApplication::processEvents();
    }

    void announce(const QList<Described> &devices)
    {
        QList<QByteArray> replies;
        for (int i = 0; i < devices.size(); ++i)
            replies << encodeDiscoveryReply(deviceInfo(i, devices.at(i)));
        replyAll(replies);
        QCOMPARE(list->total(), devices.size());
    }

    // The model of every listed device, as if each had answered its queries.
    void storeModels(const QList<Described> &devices)
    {
        for (int row = 0; row < devices.size(); ++row) {
            if (devices.at(row).model.isEmpty())
                continue;
            orvo->sendModelNameQuery(row);  // every answer comes from the one peer: the asked row
            replyAll({encodeModelReply(0x0927, quint16(0x4100 + row)), encodeModelNameReply(devices.at(row).model)});
        }
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        QVERIFY2(devicePeer.bind(Sandbox::deviceAddress(), DevicePort), qPrintable(devicePeer.errorString()));
    }

    void init()
    {
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        list = std::make_unique<DeviceList>(orvo.get());
        // The test answers for the devices itself, one asked row at a time.
        list->setAskingForModels(false);
        sourceTester = std::make_unique<QAbstractItemModelTester>(list->entries(),
                                                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
        viewTester = std::make_unique<QAbstractItemModelTester>(list->model(),
                                                                QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        viewTester.reset();
        sourceTester.reset();
        list.reset();
        orvo.reset();
        devicePeer.discardPending();
    }

    void entriesCarryTheirControllerRows()
    {
        announce(sixDevices());
        for (int row = 0; row < 6; ++row) {
            const QVariantMap entry = list->model()->get(row);
            QCOMPARE(entry.value("controllerRow").toInt(), row);
            QCOMPARE(entry.value("mac").toString(), orvo->deviceAt(row).mac);
            QCOMPARE(entry.value("isdhcp").toString(), sixDevices().at(row).dhcp ? "DHCP" : "STATIC");
        }
        storeModels(sixDevices());
        QCOMPARE(column(list->model(), "modelname"),
                 (QStringList{"OC-410 PTZ", "OC-410 PTZ", "KPL-500", "", "OC-410 PTZ", ""}));
        QCOMPARE(list->model()->get(2).value("pid").toString(), QStringLiteral("4102"));

        // "clear" empties the list with the controller's table.
        orvo->scanSlot(QStringLiteral("clear"));
        QCOMPARE(list->total(), 0);
    }

    void sorting_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QList<int>>("controllerRows");
        QTest::newRow("arrival order") << int(DeviceSortFilterModel::NoColumn) << 1 << QList<int>{0, 1, 2, 3, 4, 5};
        // 9.255.255.255 < 10.77.0.9 < 10.77.0.10 < 10.77.0.20 < 10.77.0.100 < 10.77.1.2
        QTest::newRow("IP address, numerically") << int(DeviceSortFilterModel::IpColumn) << 1
                                                 << QList<int>{3, 1, 4, 2, 0, 5};
        QTest::newRow("IP address, second click turns round") << int(DeviceSortFilterModel::IpColumn) << 2
                                                               << QList<int>{5, 0, 2, 4, 1, 3};
        QTest::newRow("host name, case folded") << int(DeviceSortFilterModel::NameColumn) << 1
                                                << QList<int>{5, 3, 0, 1, 4, 2};
        QTest::newRow("MAC address") << int(DeviceSortFilterModel::MacColumn) << 2 << QList<int>{5, 4, 3, 2, 1, 0};
        QTest::newRow("mode, equal keys in arrival order") << int(DeviceSortFilterModel::ModeColumn) << 1
                                                           << QList<int>{1, 4, 0, 2, 3, 5};
        QTest::newRow("model") << int(DeviceSortFilterModel::ModelColumn) << 1 << QList<int>{3, 5, 2, 0, 1, 4};
    }

    void sorting()
    {
        QFETCH(int, sortColumn);
        QFETCH(int, clicks);
        QFETCH(QList<int>, controllerRows);
        announce(sixDevices());
        storeModels(sixDevices());
        for (int i = 0; i < clicks; ++i)
            list->sortBy(sortColumn);
        QCOMPARE(list->sortColumn(), sortColumn);
        QCOMPARE(list->sortAscending(), clicks % 2 == 1);
        QList<int> rows;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            rows << list->model()->controllerRow(row);
        QCOMPARE(rows, controllerRows);
        // Each shown row still names its own device.
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(list->model()->get(row).value("mac").toString(), orvo->deviceAt(rows.at(row)).mac);
    }

    void aLateDeviceIsSortedIn()
    {
        announce(sixDevices().mid(0, 3));
        list->sortBy(DeviceSortFilterModel::IpColumn);
        replyAll({encodeDiscoveryReply(deviceInfo(3, sixDevices().at(3)))});
        QCOMPARE(column(list->model(), "ip"),
                 (QStringList{"9.255.255.255", "10.77.0.9", "10.77.0.20", "10.77.0.100"}));
        QCOMPARE(list->model()->controllerRow(0), 3);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("controllerRows");
        QTest::addColumn<QString>("countText");
        QTest::newRow("empty shows all") << QString() << QList<int>{0, 1, 2, 3, 4, 5} << "6 of 6";
        QTest::newRow("host name, any case") << "CAM-" << QList<int>{0, 1, 3, 4} << "4 of 6";
        QTest::newRow("part of an address") << "0.10" << QList<int>{0, 4} << "2 of 6";
        QTest::newRow("MAC address") << "00:0" << QList<int>{0, 1, 2, 3, 4, 5} << "6 of 6";
        QTest::newRow("last MAC group") << ":05" << QList<int>{5} << "1 of 6";
        QTest::newRow("mode DHCP") << "dhcp" << QList<int>{1, 4} << "2 of 6";
        QTest::newRow("mode fixed") << "fixed" << QList<int>{0, 2, 3, 5} << "4 of 6";
        QTest::newRow("model") << "kpl-" << QList<int>{2} << "1 of 6";
        QTest::newRow("blanks around are ignored") << "  roof " << QList<int>{1} << "1 of 6";
        QTest::newRow("nothing matches") << "xyz" << QList<int>{} << "0 of 6";
    }

    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, controllerRows);
        QFETCH(QString, countText);
        announce(sixDevices());
        storeModels(sixDevices());
        QSignalSpy counts(list.get(), &DeviceList::countsChanged);
        list->setFilterText(text);
        QList<int> rows;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            rows << list->model()->controllerRow(row);
        QCOMPARE(rows, controllerRows);
        QCOMPARE(list->shown(), controllerRows.size());
        QCOMPARE(list->countText(), countText);
        QCOMPARE(list->model()->count(), controllerRows.size());
        if (!text.trimmed().isEmpty())
            QVERIFY(counts.count() > 0);

        // Sorted and filtered at once: the filter stays.
        list->sortBy(DeviceSortFilterModel::IpColumn);
        QCOMPARE(list->shown(), controllerRows.size());
    }

    void conflicts_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QList<bool>>("marked");
        QTest::addColumn<QString>("explanationOfRow0");
        QTest::newRow("all different") << QStringList{"10.77.0.10", "10.77.0.11", "10.77.0.12"}
                                       << QList<bool>{false, false, false} << QString();
        QTest::newRow("two share an address")
            << QStringList{"10.77.0.10", "10.77.0.11", "10.77.0.10"} << QList<bool>{true, false, true}
            << "10.77.0.10 is also used by dev-2 (02:4E:56:06:00:02)";
        QTest::newRow("this computer's own address")
            << QStringList{"10.77.0.1", "10.77.0.11", "10.77.0.12"} << QList<bool>{true, false, false}
            << "10.77.0.1 is this computer's own address";
        QTest::newRow("both at once")
            << QStringList{"10.77.0.1", "10.77.0.1", "10.77.0.12"} << QList<bool>{true, true, false}
            << "10.77.0.1 is also used by dev-1 (02:4E:56:06:00:01)\n10.77.0.1 is this computer's own address";
        QTest::newRow("waiting for a lease is no conflict")
            << QStringList{"0.0.0.0", "0.0.0.0", "10.77.0.12"} << QList<bool>{false, false, false} << QString();
    }

    void conflicts()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QList<bool>, marked);
        QFETCH(QString, explanationOfRow0);
        QList<Described> devices;
        for (int i = 0; i < addresses.size(); ++i)
            devices << Described{QStringLiteral("dev-%1").arg(i), addresses.at(i), false, QString()};
        announce(devices);
        for (int row = 0; row < addresses.size(); ++row) {
            QCOMPARE(list->model()->get(row).value("conflict").toBool(), marked.at(row));
            QCOMPARE(list->conflictText(row).isEmpty(), !marked.at(row));
        }
        QCOMPARE(list->conflictText(0), explanationOfRow0);
    }

    void endOfSearch_data()
    {
        QTest::addColumn<int>("answering");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("none") << 0
                              << "No devices found\nIs the right network card chosen? See Settings > Network > Network Card.";
        QTest::newRow("one") << 1 << "1 device answered";
        QTest::newRow("twelve") << 12 << "12 devices answered";
        QTest::newRow("more than the list holds")
            << 130 << "100 devices answered\n30 more answered; the list holds at most 100 devices.";
    }

    void endOfSearch()
    {
        QFETCH(int, answering);
        QFETCH(QString, outcome);
        QSignalSpy changes(list.get(), &DeviceList::searchChanged);
        QList<QByteArray> replies;
        for (int i = 0; i < answering; ++i) {
            DeviceInfo info = deviceInfo(0, {QStringLiteral("dev"), QStringLiteral("10.77.2.%1").arg(i % 250), false, {}});
            info.mac = QStringLiteral("02:4E:56:07:%1:%2").arg(i / 256, 2, 16, QLatin1Char('0')).arg(i % 256, 2, 16, QLatin1Char('0')).toUpper();
            replies << encodeDiscoveryReply(info);
        }
        for (int i = 0; i < replies.size(); i += 40)
            replyAll(replies.mid(i, 40));
        QCOMPARE(list->searchEnded(), false);
        QCOMPARE(list->searchOutcome(), QString());
        list->endSearch();
        QCOMPARE(list->searchEnded(), true);
        QCOMPARE(list->searchOutcome(), outcome);
        QVERIFY(changes.count() > 0);
        QCOMPARE(list->networkCard(), QStringLiteral("Network card: orvo0 (10.77.0.1)"));

        // The next search starts without an answer.
        orvo->scanSlot(QStringLiteral("clear"));
        QCOMPARE(list->searchEnded(), false);
    }

    void networkCardInUse()
    {
        QCOMPARE(list->networkCard(), QStringLiteral("Network card: orvo0 (10.77.0.1)"));
        ORVO unbound;
        QCOMPARE(DeviceList(&unbound).networkCard(), QStringLiteral("Network card: none"));
        QObject notAController;  // a stand-in knows no interface: nothing is shown
        QCOMPARE(DeviceList(&notAController).networkCard(), QString());
    }

    void exportWritesTheShownRowsAsCsv()
    {
        QList<Described> devices = sixDevices();
        devices[2].name = QStringLiteral("Desk, \"left\"");  // quoted in the file
        announce(devices);
        storeModels(devices);
        list->sortBy(DeviceSortFilterModel::IpColumn);
        list->setFilterText(QStringLiteral("10.77.0"));

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("devices.csv"));
        const QVariantMap result = list->exportCsv(QUrl::fromLocalFile(path));
        QVERIFY2(result.value("ok").toBool(), qPrintable(result.value("message").toString()));
        QCOMPARE(result.value("message").toString(), QStringLiteral("4 devices written to %1").arg(path));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 6);  // header, four rows, nothing after the last line break
        QCOMPARE(lines.at(0), QByteArray("Host name,IP address,MAC address,Mode,Model,Vendor id,Product id\r"));
        QCOMPARE(lines.at(1), QByteArray("Cam-Roof,10.77.0.9,02:4E:56:06:00:01,DHCP,OC-410 PTZ,0927,4101\r"));
        QCOMPARE(lines.at(2), QByteArray("Cam-Stage,10.77.0.10,02:4E:56:06:00:04,DHCP,OC-410 PTZ,0927,4104\r"));
        QCOMPARE(lines.at(3),
                 QByteArray("\"Desk, \"\"left\"\"\",10.77.0.20,02:4E:56:06:00:02,STATIC,KPL-500,0927,4102\r"));
        QCOMPARE(lines.at(4), QByteArray("cam-lobby,10.77.0.100,02:4E:56:06:00:00,STATIC,OC-410 PTZ,0927,4100\r"));
        QCOMPARE(lines.at(5), QByteArray());
    }

    void exportAsksForTheFile_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    // The menu's export: a save dialog for CSV files, then the file; nothing on cancel.
    void exportAsksForTheFile()
    {
        QFETCH(bool, accept);
        announce(sixDevices());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chosen.csv"));
        QString title;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            title = dialog->windowTitle();
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("CSV files (*.csv)")});
            if (!accept) {
                answer.stop();
                dialog->reject();
                return;
            }
            // The name typed without its suffix, which the export adds, and accepted in the same
            // step: the dialog, loading its folder in the background, cannot select another name.
            answer.stop();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name) {
                dialog->reject();  // the result then says cancelled, and the test fails
                return;
            }
            name->setText(path.chopped(4));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        answer.start();
        const QVariantMap result = list->exportWithDialog();
        QCOMPARE(title, QStringLiteral("Export list"));
        QCOMPARE(result.value("cancelled").toBool(), !accept);
        QCOMPARE(result.value("ok").toBool(), accept);
        QVERIFY2(QFileInfo::exists(path) == accept, qPrintable(result.value("message").toString()));
        if (accept) {
            QCOMPARE(result.value("message").toString(), QStringLiteral("6 devices written to %1").arg(path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll().count('\n'), 7);  // the header and six devices
        }
    }

    void failedExportSaysWhyAndWritesNothing_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<bool>("existingFileFirst");
        QTest::newRow("folder does not exist") << "missing/devices.csv" << false;
        QTest::newRow("the path is a folder") << "folder" << false;
        QTest::newRow("read-only folder keeps the old file") << "locked/devices.csv" << true;
    }

    void failedExportSaysWhyAndWritesNothing()
    {
        QFETCH(QString, relativePath);
        QFETCH(bool, existingFileFirst);
        announce(sixDevices());
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("locked")));
        const QString path = folder.filePath(relativePath);
        if (existingFileFirst) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents\n");
        }
        QFile::setPermissions(folder.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        if (relativePath.startsWith(QLatin1String("locked"))
            && QFileInfo(folder.filePath(QStringLiteral("locked"))).isWritable())
            QSKIP("running with rights that write into a read-only folder");

        const QVariantMap result = list->exportTo(path);
        QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result.value("ok").toBool(), false);
        const QString message = result.value("message").toString();
        QVERIFY2(message.startsWith(QStringLiteral("The list was not written to %1: ").arg(path)), qPrintable(message));
        QVERIFY2(message.size() > QStringLiteral("The list was not written to %1: ").arg(path).size(),
                 "the reason is given");
        if (existingFileFirst) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old contents\n"));
        }
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files).filter(QStringLiteral("devices.csv")).size(),
                 existingFileFirst ? 1 : 0);
    }
};

QTEST_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
