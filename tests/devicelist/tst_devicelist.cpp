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

// What a test says about one simulated device: its host name, its address as text, whether it
// reports DHCP, and the model name it tells. An empty model means the device tells none, so
// storeModels skips it and its model column stays empty.
struct Described {
    QString name;
    QString ip;
    bool dhcp;
    QString model;
};

// Builds the discovery answer for device n. The MAC's last group is n in two hex digits,
// uppercased: n=5 gives 02:4E:56:06:00:05 and n=10 gives 02:4E:56:06:00:0A. The mask, gateway and
// both DNS servers are the same for every device, so the export test can compare them as one run
// of text.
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

// Reads one role from every row of the view through get(row), so the result follows the view's
// current sort and filter. Numeric roles come back as text, e.g. controllerRow -1 gives "-1".
QStringList column(const DeviceSortFilterModel *model, const char *role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->get(row).value(QString::fromLatin1(role)).toString();
    return values;
}

// Joins rows with spaces for failure messages: {3, 1, 4} gives "3 1 4".
QString toText(const QList<int> &rows)
{
    QStringList texts;
    for (int row : rows)
        texts << QString::number(row);
    return texts.join(QLatin1Char(' '));
}

} // namespace

// Each case gets a new controller and list in init. The two peer sockets are bound once in
// initTestCase and kept for every case, so cleanup empties them instead.
class TestDeviceList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ORVO> orvo;
    std::unique_ptr<DeviceList> list;
    // These check that the list's entries model and its sorted, filtered view send consistent
    // change signals through every step of a case; any inconsistency fails the running case.
    std::unique_ptr<QAbstractItemModelTester> sourceTester;
    std::unique_ptr<QAbstractItemModelTester> viewTester;
    // Plays every device: all answers leave from this one socket at the device address, so only
    // the MAC inside an answer tells the devices apart.
    UdpPeer devicePeer;
    // Bound to any address on the device port, so it also receives what the controller sends to
    // that port: the discovery requests and the model queries that the tests count.
    UdpPeer broadcastPeer;  // sees the discovery requests

    // Sends each datagram to the controller's bound port, then waits until the controller's socket
    // holds nothing unread, and runs one more event pass so the list has handled the last answer
    // before the caller checks. A failed send ends only this helper; QtTest still records the
    // failure.
    void replyAll(const QList<QByteArray> &datagrams)
    {
        for (const QByteArray &datagram : datagrams)
            QVERIFY(devicePeer.send(datagram, Sandbox::toolAddress(), orvo->boundPort()) == datagram.size());
        // findChild returns the controller's first QUdpSocket child; the wait ends when it has no
        // pending datagram.
        QTRY_VERIFY(!orvo->findChild<QUdpSocket *>()->hasPendingDatagrams());
        QCoreApplication::processEvents();
    }

    // Device i gets MAC index i, and the devices answer in list order. In a fresh controller their
    // rows therefore equal their indices, which storeModels and macOf rely on.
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
            // The first argument becomes the vid column and the second the pid column, so device 2
            // shows pid "4102" and the export writes vid 0927 with pid 4100 plus the row.
            replyAll({encodeModelReply(0x0927, quint16(0x4100 + row)), encodeModelNameReply(devices.at(row).model)});
        }
    }

private slots:
    // A failed bind stops the whole run and shows the socket's error text.
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        QVERIFY2(devicePeer.bind(Sandbox::deviceAddress(), DevicePort), qPrintable(devicePeer.errorString()));
        QVERIFY2(broadcastPeer.bind(QHostAddress::AnyIPv4, DevicePort), qPrintable(broadcastPeer.errorString()));
    }

    // The list is built over the controller only after the controller is bound.
    void init()
    {
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        list = std::make_unique<DeviceList>(orvo.get());
        // A new list is in address order; the cases read rows in the order they answered
        // unless they sort.
        QCOMPARE(list->sortColumn(), int(DeviceSortFilterModel::IpColumn));
        QVERIFY(list->sortAscending());
        // With no sort column the view keeps the order in which the devices reached the list, so
        // cases that do not sort can read shown rows as controller rows.
        list->sortBy(DeviceSortFilterModel::NoColumn);
        // The test answers for the devices itself, one asked row at a time.
        list->setAskingForModels(false);
        // Created after the list is set up, so the testers watch both models from a settled state
        // to the end of the case.
        sourceTester = std::make_unique<QAbstractItemModelTester>(list->entries(),
                                                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
        viewTester = std::make_unique<QAbstractItemModelTester>(list->model(),
                                                                QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // Tears down in reverse order of creation: the testers go before the list whose models they
    // watch, and the list goes before the controller it was built over.
    void cleanup()
    {
        viewTester.reset();
        sourceTester.reset();
        list.reset();
        orvo.reset();
        // Drops datagrams left from this case so they are not counted by the next case's
        // receiveAll.
        devicePeer.discardPending();
        broadcastPeer.discardPending();
    }

    void entriesCarryTheirControllerRows()
    {
        announce(sixDevices());
        for (int row = 0; row < 6; ++row) {
            const QVariantMap entry = list->model()->get(row);
            QCOMPARE(entry.value("controllerRow").toInt(), row);
            QCOMPARE(entry.value("mac").toString(), orvo->deviceAt(row).mac);
            // The mode appears as text, "DHCP" or "STATIC", not as a bool.
            QCOMPARE(entry.value("isdhcp").toString(), sixDevices().at(row).dhcp ? "DHCP" : "STATIC");
        }
        storeModels(sixDevices());
        QCOMPARE(column(list->model(), "modelname"),
                 (QStringList{"OC-410 PTZ", "OC-410 PTZ", "KPL-500", "", "OC-410 PTZ", ""}));
        QCOMPARE(list->model()->get(2).value("pid").toString(), QStringLiteral("4102"));

        // The controller's "clear" hands its rows out again: the list keeps its devices
        // without controller rows; only the list's own clear empties it.
        orvo->scanSlot(QStringLiteral("clear"));
        QCOMPARE(list->total(), 6);
        QCOMPARE(column(list->model(), "controllerRow"), (QStringList{"-1", "-1", "-1", "-1", "-1", "-1"}));
        // Six rows now carry -1, yet the lookup finds none of them: -1 never maps to a shown row.
        QCOMPARE(list->model()->rowOfControllerRow(-1), -1);
        list->clear();
        QCOMPARE(list->total(), 0);
    }

    // Header clicks on a new list, which starts sorted by IP address, ascending: a click on
    // the column it is sorted by turns the order round, a click on another sorts by it.
    void sorting_data()
    {
        // A case first restores the new-list state of IP ascending, then calls sortBy with
        // sortColumn the given number of times, and compares the final column, direction and
        // controller rows shown.
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QList<int>>("controllerRows");
        // One click on no column gives arrival order, reported as ascending.
        QTest::newRow("arrival order") << int(DeviceSortFilterModel::NoColumn) << 1 << true
                                       << QList<int>{0, 1, 2, 3, 4, 5};
        // 9.255.255.255 < 10.77.0.9 < 10.77.0.10 < 10.77.0.20 < 10.77.0.100 < 10.77.1.2
        QTest::newRow("a new list: IP address, numerically") << int(DeviceSortFilterModel::IpColumn) << 0 << true
                                                             << QList<int>{3, 1, 4, 2, 0, 5};
        // One click on the column already sorted turns it to descending: the exact reverse of the
        // ascending IP order.
        QTest::newRow("IP address, a click turns round") << int(DeviceSortFilterModel::IpColumn) << 1 << false
                                                         << QList<int>{5, 0, 2, 4, 1, 3};
        QTest::newRow("IP address, a second click turns back") << int(DeviceSortFilterModel::IpColumn) << 2 << true
                                                               << QList<int>{3, 1, 4, 2, 0, 5};
        // Case folded: backstage, cam-hall, cam-lobby, Cam-Roof, Cam-Stage, KPL500_Desk, which are
        // devices 5, 3, 0, 1, 4, 2.
        QTest::newRow("host name, case folded") << int(DeviceSortFilterModel::NameColumn) << 1 << true
                                                << QList<int>{5, 3, 0, 1, 4, 2};
        // The first click sorts ascending by MAC and the second turns it round; the MACs end in 00
        // to 05, so the order is 5 down to 0.
        QTest::newRow("MAC address") << int(DeviceSortFilterModel::MacColumn) << 2 << false
                                     << QList<int>{5, 4, 3, 2, 1, 0};
        // DHCP sorts before STATIC. Devices 1 and 4 come first, then 0, 2, 3 and 5, each group
        // kept in arrival order.
        QTest::newRow("mode, equal keys in arrival order") << int(DeviceSortFilterModel::ModeColumn) << 1 << true
                                                           << QList<int>{1, 4, 0, 2, 3, 5};
        // Empty models (3, 5) come first, then kpl-500 (2), then the three oc-410 ptz devices (0,
        // 1, 4) in arrival order.
        QTest::newRow("model") << int(DeviceSortFilterModel::ModelColumn) << 1 << true
                               << QList<int>{3, 5, 2, 0, 1, 4};
    }

    // After the clicks, each shown row is checked twice: once by controller row order, once by the
    // MAC it names, so a row cannot show one device's place with another device's data.
    void sorting()
    {
        QFETCH(int, sortColumn);
        QFETCH(int, clicks);
        QFETCH(bool, ascending);
        QFETCH(QList<int>, controllerRows);
        // init left no sort column, so this one call gives the new list's state of IP ascending;
        // the row with zero clicks checks exactly that state.
        list->sortBy(DeviceSortFilterModel::IpColumn);  // as a new list is
        announce(sixDevices());
        storeModels(sixDevices());
        for (int i = 0; i < clicks; ++i)
            list->sortBy(sortColumn);
        QCOMPARE(list->sortColumn(), sortColumn);
        QCOMPARE(list->sortAscending(), ascending);
        QList<int> rows;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            rows << list->model()->controllerRow(row);
        QCOMPARE(rows, controllerRows);
        // Each shown row still names its own device.
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(list->model()->get(row).value("mac").toString(), orvo->deviceAt(rows.at(row)).mac);
    }

    // Devices at one address are listed by MAC address, whatever order they answered in.
    void oneAddressListsByMac()
    {
        const QList<Described> devices = {{QStringLiteral("cam-a"), QStringLiteral("10.77.0.7"), false, QString()},
                                          {QStringLiteral("cam-b"), QStringLiteral("10.77.0.7"), false, QString()},
                                          {QStringLiteral("cam-c"), QStringLiteral("10.77.0.3"), false, QString()}};
        list->sortBy(DeviceSortFilterModel::IpColumn);  // as a new list is
        QList<QByteArray> replies;
        // Sent in reverse, so cam-c is controller row 0 and cam-b comes before cam-a. The expected
        // order cam-c, cam-a, cam-b puts cam-a's MAC ending 00 before cam-b's ending 01, not the
        // order they arrived in.
        for (int i = devices.size() - 1; i >= 0; --i)
            replies << encodeDiscoveryReply(deviceInfo(i, devices.at(i)));
        replyAll(replies);
        QCOMPARE(list->total(), 3);
        QCOMPARE(column(list->model(), "name"), (QStringList{"cam-c", "cam-a", "cam-b"}));
    }

    void aLateDeviceIsSortedIn()
    {
        announce(sixDevices().mid(0, 3));
        // From no sort column, a single call sorts by IP ascending.
        list->sortBy(DeviceSortFilterModel::IpColumn);
        replyAll({encodeDiscoveryReply(deviceInfo(3, sixDevices().at(3)))});
        QCOMPARE(column(list->model(), "ip"),
                 (QStringList{"9.255.255.255", "10.77.0.9", "10.77.0.20", "10.77.0.100"}));
        QCOMPARE(list->model()->controllerRow(0), 3);
    }

    // Clicks on the headers in any sequence, with a filter set and changed between them, and a
    // device arriving late: after every step the shown rows are exactly the filter's rows,
    // ordered by the last clicked column in its direction, equal keys in arrival order.
    void sortingFollowsEveryStep_data()
    {
        // A step is a column name (a header click), "filter:" followed by the filter text (empty
        // clears it), or "late", which brings in one more device.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("mode, then host name, then IP")
            << QStringList{"mode", "name", "ip", "mode", "model"};
        QTest::newRow("each column twice, then the next")
            << QStringList{"model", "model", "mode", "mode", "ip", "ip", "name", "name", "mac", "mac"};
        QTest::newRow("filter between clicks")
            << QStringList{"mode", "filter:fixed", "ip", "filter:cam-", "name", "name", "filter:", "mode"};
        QTest::newRow("filter first, late device")
            << QStringList{"filter:0.1", "mode", "ip", "late", "ip", "filter:", "model", "model"};
        QTest::newRow("descending, then another column") << QStringList{"ip", "ip", "mode", "late", "mode", "name"};
    }

    // Keeps its own model of the expected rows, rebuilt after every step from the devices, the
    // filter and the last clicked column, and compares it with the view.
    void sortingFollowsEveryStep()
    {
        QFETCH(QStringList, steps);
        QList<Described> devices = sixDevices();
        announce(devices);
        storeModels(devices);
        const Described late{QStringLiteral("cam-annex"), QStringLiteral("10.77.0.13"), false, QString()};

        const QStringList names{"name", "ip", "mac", "mode", "model"};
        int sorted = DeviceSortFilterModel::NoColumn;
        bool ascending = true;
        QString filter;
        auto key = [&](int arrival) -> QString {
            const Described &d = devices.at(arrival);
            switch (sorted) {
            case DeviceSortFilterModel::NameColumn:
                return d.name.toCaseFolded();
            case DeviceSortFilterModel::IpColumn:
                return QStringLiteral("%1").arg(QHostAddress(d.ip).toIPv4Address(), 10, 10, QLatin1Char('0'));
            case DeviceSortFilterModel::MacColumn:
                return orvo->deviceAt(arrival).mac;
            case DeviceSortFilterModel::ModeColumn:
                return d.dhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC");
            case DeviceSortFilterModel::ModelColumn:
                return d.model.toCaseFolded();
            }
            // With no sort column every key is empty, so the stable sort below keeps arrival
            // order.
            return QString();
        };
        // The texts a filter can match: name, address, MAC, model and mode. A static device also
        // matches "Fixed". Fields are joined with a newline, so a match cannot run from one field
        // into the next unless the filter itself holds a newline.
        auto matches = [&](int arrival) {
            const Described &d = devices.at(arrival);
            const QStringList texts{d.name, d.ip, orvo->deviceAt(arrival).mac, d.model,
                                    d.dhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC Fixed")};
            return filter.isEmpty() || texts.join(QLatin1Char('\n')).contains(filter, Qt::CaseInsensitive);
        };
        for (const QString &step : steps) {
            if (step.startsWith(QLatin1String("filter:"))) {
                filter = step.mid(7);
                list->setFilterText(filter);
            } else if (step == QLatin1String("late")) {
                devices << late;
                // The late device gets MAC index 6 and becomes controller row 6, so its arrival
                // index and its controller row stay equal.
                replyAll({encodeDiscoveryReply(deviceInfo(devices.size() - 1, late))});
            } else {
                const int column = names.indexOf(step);
                // A click on the sorted column turns the direction; a click on any other column
                // starts ascending.
                ascending = column == sorted ? !ascending : true;
                sorted = column;
                list->sortBy(column);
            }
            QList<int> expected;
            // Built in arrival order and then stable-sorted. Because the descending comparator
            // only swaps the keys, equal keys stay in arrival order in both directions.
            for (int arrival = 0; arrival < devices.size(); ++arrival) {
                if (matches(arrival))
                    expected << arrival;
            }
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                return ascending ? key(a) < key(b) : key(b) < key(a);
            });
            QList<int> shown;
            for (int row = 0; row < list->model()->rowCount(); ++row)
                shown << list->model()->controllerRow(row);
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("after %1: shown %2, expected %3")
                                                       .arg(step, toText(shown), toText(expected))));
            QCOMPARE(list->sortColumn(), sorted);
            QCOMPARE(list->sortAscending(), ascending);
        }
    }

    // A search asks several times within its time and ends by itself; the busy state
    // follows it.
    void searchRepeatsItsRequest()
    {
        // The default timing scaled by 0.05, so a whole search ends within the QTRY wait.
        list->setSearchTiming(DeviceList::SearchTiming().scaled(0.05));
        QSignalSpy busy(list.get(), &DeviceList::searchingChanged);
        QVERIFY(list->search());
        QVERIFY(list->isSearching());
        QVERIFY(!list->searchEnded());
        QTRY_VERIFY(!list->isSearching());
        QVERIFY(list->searchEnded());
        // Two changes: one when the search starts and one when it ends by itself.
        QCOMPARE(busy.count(), 2);
        int requests = 0;
        // Counts only the datagrams equal to the discovery request; the list's own count must
        // match the count received.
        for (const QNetworkDatagram &datagram : broadcastPeer.receiveAll(100))
            requests += datagram.data() == discoveryRequest() ? 1 : 0;
        QCOMPARE(requests, DeviceList::SearchTiming().requests);
        QCOMPARE(list->requestsSent(), requests);
    }

    // A listed device that does not answer a search stays listed, silent, with when it was
    // last seen; it has no controller row, so no command can reach it, even when selected;
    // every device keeps the model it told. When it answers again it is back.
    void silentDeviceIsKept()
    {
        const QList<Described> devices = sixDevices();
        announce(devices);
        storeModels(devices);
        list->setSearchTiming(DeviceList::SearchTiming().scaled(0.05));
        // Sorted by name, controller row 2 (KPL500_Desk) is the last of the six shown rows.
        list->sortBy(DeviceSortFilterModel::NameColumn);
        const QString silentMac = orvo->deviceAt(2).mac;
        list->select(list->model()->rowOfControllerRow(2));
        QCOMPARE(list->selectedMac(), silentMac);
        // selectedRow gives the selected device's controller row, not its shown row.
        QCOMPARE(list->selectedRow(), 2);

        // The others answer in the opposite order: every row is handed out anew.
        QVERIFY(list->search());
        QList<QByteArray> replies;
        // Answering in reverse without device 2 gives the new rows 5→0, 4→1, 3→2, 1→3, 0→4.
        for (int i = devices.size() - 1; i >= 0; --i) {
            if (i != 2)
                replies << encodeDiscoveryReply(deviceInfo(i, devices.at(i)));
        }
        replyAll(replies);
        QCOMPARE(orvo->listedDeviceCount(), 5);
        // Known models are there at once, before any model answer.
        QCOMPARE(column(list->model(), "modelname"),
                 (QStringList{"", "", "OC-410 PTZ", "OC-410 PTZ", "OC-410 PTZ", "KPL-500"}));
        // Silence is decided only once the search has ended.
        QCOMPARE(list->silentCount(), 0);  // not before the search is over
        QTRY_VERIFY(!list->isSearching());

        QCOMPARE(list->total(), 6);
        QCOMPARE(list->silentCount(), 1);
        const int shown = [&] {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                if (list->model()->get(row).value("mac").toString() == silentMac)
                    return row;
            }
            return -1;
        }();
        QVERIFY(shown >= 0);
        const QVariantMap entry = list->model()->get(shown);
        QCOMPARE(entry.value("present").toBool(), false);
        QCOMPARE(entry.value("controllerRow").toInt(), -1);
        QCOMPARE(entry.value("modelname").toString(), QStringLiteral("KPL-500"));
        QVERIFY(entry.value("lastSeen").toDateTime().isValid());
        QVERIFY2(list->lastSeenText(shown).startsWith(QLatin1String("last seen ")), qPrintable(list->lastSeenText(shown)));
        // A silent device has no web page, no selected controller row (-1), and a model query for
        // row -1 is refused.
        QCOMPARE(list->webPage(shown), QUrl());
        QCOMPARE(list->selectedRow(), -1);
        QVERIFY(!orvo->sendModelQuery(list->selectedRow()));
        QCOMPARE(list->searchOutcome(), QStringLiteral("5 devices answered\n1 device listed before did not answer."));
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QVariantMap other = list->model()->get(row);
            if (row == shown)
                continue;
            QCOMPARE(other.value("present").toBool(), true);
            QCOMPARE(list->lastSeenText(row), QString());
            QCOMPARE(orvo->deviceAt(other.value("controllerRow").toInt()).mac, other.value("mac").toString());
        }
        // Controller row 0 is now device 5, so its page is built from 10.77.1.2.
        QCOMPARE(list->webPage(list->model()->rowOfControllerRow(0)), QUrl(QStringLiteral("http://10.77.1.2/")));

        // Back again: present, with a row of its own, and selected again.
        QVERIFY(list->search());
        replyAll({encodeDiscoveryReply(deviceInfo(2, devices.at(2)))});
        QTRY_VERIFY(!list->isSearching());
        QCOMPARE(list->silentCount(), 5);
        QCOMPARE(list->selectedRow(), 0);
        QCOMPARE(orvo->deviceAt(list->selectedRow()).mac, silentMac);
        list->clear();
        QCOMPARE(list->total(), 0);
        QCOMPARE(list->selectedRow(), -1);
    }

    // The MAC announce gives device index i, computed without asking the controller.
    static QString macOf(int device) { return deviceInfo(device, sixDevices().at(device)).mac; }

    // The controller rows of the selection, in its order.
    QList<int> selectedControllerRows() const
    {
        QList<int> rows;
        for (const QString &mac : list->selectedMacs())
            rows << orvo->rowOfMac(mac);
        return rows;
    }

    // Gestures on the list sorted by IP address (controller rows 3, 1, 4, 2, 0, 5 as shown):
    // "p2" a plain click on shown row 2, "c2" a Ctrl-click, "s2" a Shift-click, "cs2" both,
    // "x0>2" Shift+arrows from row 0 to 2, "a" Ctrl+A.
    void multiSelection_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("gestures");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("single");
        QTest::newRow("a click selects one") << QString() << QStringList{"p1"} << QList<int>{1} << macOf(1);
        QTest::newRow("ctrl adds, in the shown order")
            << QString() << QStringList{"p4", "c0", "c2"} << QList<int>{3, 4, 0} << QString();
        QTest::newRow("ctrl twice takes it out") << QString() << QStringList{"p0", "c2", "c2"} << QList<int>{3}
                                                 << macOf(3);
        QTest::newRow("shift from the anchor") << QString() << QStringList{"p1", "s3"} << QList<int>{1, 4, 2}
                                               << QString();
        QTest::newRow("shift upwards, anchor kept")
            << QString() << QStringList{"p4", "s2", "s5"} << QList<int>{0, 5} << QString();
        QTest::newRow("ctrl+shift adds a range")
            << QString() << QStringList{"p0", "c4", "cs5"} << QList<int>{3, 0, 5} << QString();
        QTest::newRow("shift+arrows") << QString() << QStringList{"x0>2"} << QList<int>{3, 1, 4} << QString();
        // The filter "cam-" shows devices 3, 1, 4, 0 in IP order; Ctrl+A takes only those rows.
        QTest::newRow("ctrl+a takes the shown rows")
            << QStringLiteral("cam-") << QStringList{"a"} << QList<int>{3, 1, 4, 0} << QString();
        QTest::newRow("range over a filtered view")
            << QStringLiteral("cam-") << QStringList{"p1", "s3"} << QList<int>{1, 4, 0} << QString();
        QTest::newRow("a click after many selects one")
            << QString() << QStringList{"a", "p2"} << QList<int>{4} << macOf(4);
        // Every gesture points outside the six rows. Even "x0>7", which starts inside the list,
        // selects nothing.
        QTest::newRow("outside the list selects nothing")
            << QString() << QStringList{"c9", "s-1", "x0>7"} << QList<int>{} << QString();
    }

    void multiSelection()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, gestures);
        QFETCH(QList<int>, selected);
        QFETCH(QString, single);
        announce(sixDevices());
        list->sortBy(DeviceSortFilterModel::IpColumn);
        list->setFilterText(filter);
        for (const QString &gesture : gestures) {
            if (gesture == QLatin1String("a")) {
                list->selectAllShown();
            } else if (gesture.startsWith(QLatin1Char('x'))) {
                const QStringList rows = gesture.mid(1).split(QLatin1Char('>'));
                list->extendSelection(rows.at(0).toInt(), rows.at(1).toInt());
            } else {
                int modifiers = Qt::NoModifier;
                if (gesture.contains(QLatin1Char('c')))
                    modifiers |= Qt::ControlModifier;
                if (gesture.contains(QLatin1Char('s')))
                    modifiers |= Qt::ShiftModifier;
                // The row number starts at the first digit or minus sign: "cs5" gives 5 and "s-1"
                // gives -1.
                const int row = gesture.mid(gesture.indexOf(QRegularExpression(QStringLiteral("[-0-9]")))).toInt();
                // A plain click goes through select; any modifier goes through selectWith.
                if (modifiers == Qt::NoModifier)
                    list->select(row);
                else
                    list->selectWith(row, modifiers);
            }
        }
        QCOMPARE(selectedControllerRows(), selected);
        QCOMPARE(list->selectionCount(), selected.size());
        // The selection text is "n selected", or empty when nothing is selected.
        QCOMPARE(list->selectionText(), selected.isEmpty() ? QString() : QStringLiteral("%1 selected").arg(selected.size()));
        QCOMPARE(list->selectedMac(), single);
        // Each shown row's selected flag matches both through isSelected and through its
        // "selected" role.
        for (int row = 0; row < list->shown(); ++row) {
            const bool marked = selected.contains(list->model()->controllerRow(row));
            QCOMPARE(list->isSelected(row), marked);
            QCOMPARE(list->model()->get(row).value("selected").toBool(), marked);
        }
    }

    // The selection is kept by device: a new sort lists it in the new order; rows the filter
    // hides, devices that fall silent and a cleared list leave it.
    void selectionFollowsTheList()
    {
        const QList<Described> devices = sixDevices();
        announce(devices);
        list->setSearchTiming(DeviceList::SearchTiming().scaled(0.05));
        list->selectAllShown();
        QCOMPARE(selectedControllerRows(), (QList<int>{0, 1, 2, 3, 4, 5}));
        QSignalSpy changes(list.get(), &DeviceList::selectionChanged);
        list->sortBy(DeviceSortFilterModel::NameColumn);
        // A new sort changes only the order of the selection, and emits one change.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(selectedControllerRows(), (QList<int>{5, 3, 0, 1, 4, 2}));

        list->setFilterText(QStringLiteral("cam-"));
        // Rows hidden by the filter leave the selection, and clearing the filter does not bring
        // them back.
        QCOMPARE(selectedControllerRows(), (QList<int>{3, 0, 1, 4}));
        list->setFilterText(QString());
        QCOMPARE(selectedControllerRows(), (QList<int>{3, 0, 1, 4}));

        // Device 1 does not answer the next search.
        QVERIFY(list->search());
        QList<QByteArray> replies;
        for (int i = 0; i < devices.size(); ++i) {
            if (i != 1)
                replies << encodeDiscoveryReply(deviceInfo(i, devices.at(i)));
        }
        replyAll(replies);
        QTRY_VERIFY(!list->isSearching());
        QCOMPARE(list->silentCount(), 1);
        // The search handed out the rows anew, so the selection is compared by MAC rather than by
        // controller row.
        QStringList macs;
        for (int device : {3, 0, 4})
            macs << macOf(device);
        QCOMPARE(list->selectedMacs(), macs);
        // A silent device cannot join by a click either.
        const QStringList shownMacs = column(list->model(), "mac");
        const int silentRow = shownMacs.indexOf(macOf(1));
        QVERIFY(!list->model()->get(silentRow).value("present").toBool());
        // Neither a Ctrl-click on the silent row nor Ctrl+A adds it: five of the six shown devices
        // are selected.
        list->selectWith(silentRow, Qt::ControlModifier);
        list->selectAllShown();
        QCOMPARE(list->selectionCount(), 5);
        QVERIFY(!list->selectedMacs().contains(macOf(1)));

        list->clear();
        QCOMPARE(list->selectionCount(), 0);
        QCOMPARE(list->selectedMacs(), QStringList());
    }

    // How many model queries, each followed by its model-name query, named each device,
    // counted until the list has given up on the answers that never come.
    QMap<QString, int> modelQueriesByMac()
    {
        QMap<QString, int> modelQueries;
        QMap<QString, int> nameQueries;
        for (int quietRounds = 0; quietRounds < 3;) {
            QTest::qWait(400);  // the list's timers run meanwhile
            const QList<QNetworkDatagram> datagrams = broadcastPeer.receiveAll(20);
            quietRounds = datagrams.isEmpty() ? quietRounds + 1 : 0;
            for (const QNetworkDatagram &datagram : datagrams) {
                const std::optional<ParsedCommand> parsed = parseCommand(datagram.data());
                if (!parsed || parsed->targetMac.isEmpty())
                    continue;
                const QString mac = macText(parsed->targetMac);
                if (parsed->command == Command::GetModel)
                    ++modelQueries[mac];
                else if (parsed->command == Command::GetModelName)
                    ++nameQueries[mac];
            }
        }
        // Every model query (both are broadcast, naming their device by MAC) has its name query.
        [&] { QCOMPARE(nameQueries, modelQueries); }();
        return modelQueries;
    }

    // Models told before are not asked for again: after a search only the devices whose
    // model is unknown are queried.
    void knownModelsAreNotAskedAgain()
    {
        const QList<Described> devices = sixDevices();
        announce(devices);
        storeModels(devices);
        // Drains the queries storeModels sent so they are not counted below.
        broadcastPeer.receiveAll(50);  // the test's own queries
        list->setAskingForModels(true);
        list->setSearchTiming(DeviceList::SearchTiming().scaled(0.05));
        QVERIFY(list->search());
        QList<QByteArray> replies;
        for (int i = 0; i < devices.size(); ++i)
            replies << encodeDiscoveryReply(deviceInfo(i, devices.at(i)));
        replyAll(replies);
        QTRY_VERIFY(!list->isSearching());
        // Rows 3 and 5 told no model: only they are asked, and asked again while their
        // answers do not come, a bounded number of times.
        const QMap<QString, int> tries{{macOf(3), 5}, {macOf(5), 5}};
        QCOMPARE(modelQueriesByMac(), tries);

        // Asking every row, the first one too: still only the two unknown models.
        list->setProperty("asksEveryRow", true);
        QVERIFY(list->search());
        QList<QByteArray> reversed;
        for (int i = devices.size() - 1; i >= 0; --i)
            reversed << encodeDiscoveryReply(deviceInfo(i, devices.at(i)));
        replyAll(reversed);  // row 0 is now the unknown model of device 5
        QTRY_VERIFY(!list->isSearching());
        QCOMPARE(modelQueriesByMac(), tries);
        // The view, with no sort column, still lists the devices in the order they first reached
        // the list, not by their new controller rows, and keeps every model told before.
        QCOMPARE(column(list->model(), "modelname"),
                 (QStringList{"OC-410 PTZ", "OC-410 PTZ", "KPL-500", "", "OC-410 PTZ", ""}));
    }

    // A search whose answers never leave the controller's socket empty (here its last
    // datagram is a repeated answer) gives no first-burst signal: the list asks the models
    // all the same, as the devices are listed, while the search still runs. The first row,
    // which the page asks at that signal, is asked by the list when the search ends.
    void modelsAreAskedWhileTheSearchRuns()
    {
        const QList<Described> devices = sixDevices();
        list->setAskingForModels(true);
        // Long enough that the search is still running while the models are asked.
        list->setSearchTiming(DeviceList::SearchTiming().scaled(2));  // ten seconds
        QVERIFY(list->search());
        QList<QByteArray> replies;
        for (int i = 0; i < devices.size(); ++i)
            replies << encodeDiscoveryReply(deviceInfo(i, devices.at(i)));
        // Repeats device 0's answer as the last datagram, so the last thing the socket reads is an
        // answer the list already has.
        replies << replies.first();
        replyAll(replies);
        QVERIFY(orvo->isFakeClickPending());
        QCOMPARE(list->total(), devices.size());

        QSet<QString> asked;
        auto collect = [&] {
            for (const QNetworkDatagram &datagram : broadcastPeer.receiveAll(0)) {
                const std::optional<ParsedCommand> parsed = parseCommand(datagram.data());
                if (parsed && parsed->command == Command::GetModel)
                    asked << macText(parsed->targetMac);
            }
        };
        const QSet<QString> others{macOf(1), macOf(2), macOf(3), macOf(4), macOf(5)};
        // The comma expression collects new queries on every QTRY poll, for up to 8 s, which falls
        // inside the ten-second search.
        QTRY_VERIFY_WITH_TIMEOUT((collect(), asked.contains(others)), 8000);
        QVERIFY(list->isSearching());
        // Device 0, the first row, is not asked while the search runs.
        QVERIFY(!asked.contains(macOf(0)));

        // Ending the search by hand is what makes the list ask for row 0.
        list->endSearch();
        QTRY_VERIFY_WITH_TIMEOUT((collect(), asked.contains(macOf(0))), 3000);
    }

    // The automatic search: on its interval, remembered, never while a configuration run is
    // in progress, and no search at all may be started then.
    void automaticSearch()
    {
        list->setSearchTiming(DeviceList::SearchTiming().scaled(0.02));  // 10 s are 200 ms
        QCOMPARE(list->autoSearchIntervals(), (QVariantList{0, 10, 30, 60}));
        QCOMPARE(list->autoSearchInterval(), 0);
        // 15 is not one of the offered intervals, so the interval stays at 0.
        list->setAutoSearchInterval(15);
        QCOMPARE(list->autoSearchInterval(), 0);
        list->setAutoSearchInterval(10);
        const int perSearch = DeviceList::SearchTiming().requests;
        // Two searches' worth of requests show that the automatic search repeats.
        QTRY_VERIFY_WITH_TIMEOUT(list->requestsSent() >= 2 * perSearch, 5000);

        // A configuration run stops the automatic search: the current search ends, canSearch turns
        // false, and search() refuses.
        list->setRunInProgress(true);
        QVERIFY(!list->canSearch());
        QTRY_VERIFY(!list->isSearching());
        const int before = list->requestsSent();
        // Three scaled intervals of 200 ms plus a margin: long enough for several automatic
        // searches to have started if any were allowed.
        QTest::qWait(3 * 200 + 200);
        QCOMPARE(list->requestsSent(), before);
        QVERIFY(!list->search());
        QCOMPARE(list->requestsSent(), before);
        list->setRunInProgress(false);
        // Holding the automatic search blocks it in the same way, even with no run in progress.
        list->setAutoSearchHeld(true);
        QTest::qWait(3 * 200 + 200);
        QCOMPARE(list->requestsSent(), before);
        list->setAutoSearchHeld(false);
        QTRY_VERIFY_WITH_TIMEOUT(list->requestsSent() > before, 5000);

        {
            // A new list over the same controller reads the remembered 10. Setting 0 there is
            // remembered as well, as the next new list shows.
            DeviceList again(orvo.get());
            QCOMPARE(again.autoSearchInterval(), 10);
            again.setAutoSearchInterval(0);
        }
        QCOMPARE(DeviceList(orvo.get()).autoSearchInterval(), 0);
        // Stops this list's own timer, which had read 10 when it was set.
        list->setAutoSearchInterval(0);
        QTRY_VERIFY(!list->isSearching());
    }

    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("controllerRows");
        QTest::addColumn<QString>("countText");
        QTest::newRow("empty shows all") << QString() << QList<int>{0, 1, 2, 3, 4, 5} << "6 of 6";
        QTest::newRow("host name, any case") << "CAM-" << QList<int>{0, 1, 3, 4} << "4 of 6";
        QTest::newRow("part of an address") << "0.10" << QList<int>{0, 4} << "2 of 6";
        // Every MAC contains "00:0", so all six remain.
        QTest::newRow("MAC address") << "00:0" << QList<int>{0, 1, 2, 3, 4, 5} << "6 of 6";
        QTest::newRow("last MAC group") << ":05" << QList<int>{5} << "1 of 6";
        // Filtering is case-insensitive, so "dhcp" matches the mode DHCP.
        QTest::newRow("mode DHCP") << "dhcp" << QList<int>{1, 4} << "2 of 6";
        // Static devices also match "fixed": devices 0, 2, 3 and 5.
        QTest::newRow("mode fixed") << "fixed" << QList<int>{0, 2, 3, 5} << "4 of 6";
        QTest::newRow("model") << "kpl-" << QList<int>{2} << "1 of 6";
        QTest::newRow("blanks around are ignored") << "  roof " << QList<int>{1} << "1 of 6";
        QTest::newRow("nothing matches") << "xyz" << QList<int>{} << "0 of 6";
    }

    // Devices answer in index order, so with no sort column the shown controller rows follow the
    // filter's matches in index order.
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
        // The counts signal is required only for a non-blank filter; an empty filter on a list
        // already showing all of it may change no count.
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
        // Device i is named dev-i with MAC index i, so row 0's text names dev-2 and the MAC ending
        // in 02.
        QTest::newRow("two share an address")
            << QStringList{"10.77.0.10", "10.77.0.11", "10.77.0.10"} << QList<bool>{true, false, true}
            << "10.77.0.10 is also used by dev-2 (02:4E:56:06:00:02)";
        QTest::newRow("this computer's own address")
            << QStringList{"10.77.0.1", "10.77.0.11", "10.77.0.12"} << QList<bool>{true, false, false}
            << "10.77.0.1 is this computer's own address";
        // When both apply, the shared-address line comes first and the own-address line follows,
        // separated by a newline.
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
        // No sort column is set, so shown row i is device i.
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
        // Beyond the controller's hundred rows the device table holds them.
        QTest::newRow("more than the controller's rows") << 130 << "130 devices answered";
        // At most 4096 entries are kept; the four answers beyond that are reported as a second
        // line.
        QTest::newRow("more than the list holds")
            << 4100 << "4096 devices answered\n4 more answered; the list holds at most 4096 devices.";
    }

    void endOfSearch()
    {
        QFETCH(int, answering);
        QFETCH(QString, outcome);
        QSignalSpy changes(list.get(), &DeviceList::searchChanged);
        // Only a case above ten times MaxDevices drops the testers, so the smaller cases still run
        // under them.
        if (answering > ORVO::MaxDevices * 10) {
            // The model testers walk every row at every change: at a site's size, minutes.
            sourceTester.reset();
            viewTester.reset();
        }
        QList<QByteArray> replies;
        for (int i = 0; i < answering; ++i) {
            // Device 0's fields serve only as a base; the MAC is replaced with i/256 and i%256 as
            // two hex groups, so i=300 gives 02:4E:56:07:01:2C and all 4100 MACs differ. Addresses
            // repeat every 250 devices.
            DeviceInfo info = deviceInfo(0, {QStringLiteral("dev"), QStringLiteral("10.77.2.%1").arg(i % 250), false, {}});
            info.mac = QStringLiteral("02:4E:56:07:%1:%2").arg(i / 256, 2, 16, QLatin1Char('0')).arg(i % 256, 2, 16, QLatin1Char('0')).toUpper();
            replies << encodeDiscoveryReply(info);
        }
        // Answers go in batches of 40, and the controller reads each batch before the next is
        // sent.
        for (int i = 0; i < replies.size(); i += 40)
            replyAll(replies.mid(i, 40));
        // Answers came in without search(), and nothing is reported until endSearch.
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
        // A bound controller shows its interface and address, an unbound one shows "none", and an
        // object that is not a controller shows an empty string.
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
        // The lines end in CRLF, so splitting on \n leaves a \r at the end of each line, and the
        // final line break leaves one empty last piece.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 6);  // header, four rows, nothing after the last line break
        const QByteArray addresses = "255.255.255.0,10.77.0.254,10.77.0.53,10.77.0.54,";
        QCOMPARE(lines.at(0), QByteArray("mac,name,mode,ip,mask,gateway,dns1,dns2,model,vid,pid\r"));
        QCOMPARE(lines.at(1), "02:4E:56:06:00:01,Cam-Roof,DHCP,10.77.0.9," + addresses + "OC-410 PTZ,0927,4101\r");
        QCOMPARE(lines.at(2), "02:4E:56:06:00:04,Cam-Stage,DHCP,10.77.0.10," + addresses + "OC-410 PTZ,0927,4104\r");
        // The name contains a comma and quotes, so the whole cell is quoted and each inner quote
        // is doubled.
        QCOMPARE(lines.at(3), "02:4E:56:06:00:02,\"Desk, \"\"left\"\"\",STATIC,10.77.0.20," + addresses + "KPL-500,0927,4102\r");
        QCOMPARE(lines.at(4), "02:4E:56:06:00:00,cam-lobby,STATIC,10.77.0.100," + addresses + "OC-410 PTZ,0927,4100\r");
        QCOMPARE(lines.at(5), QByteArray());
    }

    // A cell a spreadsheet would run (a host name any host on the network can announce) is
    // written as text for spreadsheets, and read back as it was; the command line's cells
    // stay as announced.
    void formulasAreNeutralised_data()
    {
        // Text starting with =, +, -, @, a tab or a carriage return gets a leading apostrophe, and
        // text already starting with an apostrophe gets a second one. A cell holding quotes or a
        // carriage return is also quoted, and only the first character is ever checked.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("forSpreadsheets");
        QTest::newRow("equals") << "=HYPERLINK(\"http://x\",\"y\")" << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"");
        QTest::newRow("plus") << "+1-2" << QByteArray("'+1-2");
        QTest::newRow("minus") << "-2+3" << QByteArray("'-2+3");
        QTest::newRow("at") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << "\t=1" << QByteArray("'\t=1");
        QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
        QTest::newRow("a quote of its own") << "'=1" << QByteArray("''=1");
        QTest::newRow("plain name") << "Cam-1" << QByteArray("Cam-1");
        QTest::newRow("formula later in the text") << "Cam=1" << QByteArray("Cam=1");
        QTest::newRow("empty") << "" << QByteArray();
    }

    // Checks the spreadsheet cell form, that restored undoes neutralised, that restored drops one
    // leading apostrophe from any text, and that the default cell form adds no apostrophe a text
    // did not already start with.
    void formulasAreNeutralised()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, forSpreadsheets);
        QCOMPARE(DeviceCsv::field(text, DeviceCsv::Cells::ForSpreadsheets), forSpreadsheets);
        QCOMPARE(DeviceCsv::restored(DeviceCsv::neutralised(text)), text);
        QCOMPARE(DeviceCsv::restored(text), text.startsWith(QLatin1Char('\'')) ? text.mid(1) : text);
        QVERIFY(!DeviceCsv::field(text).startsWith('\'') || text.startsWith(QLatin1Char('\'')));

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
        QString folderShown;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            title = dialog->windowTitle();
            folderShown = dialog->directory().absolutePath();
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
            // Drops ".csv", four characters, from the chosen path; the export must add the suffix
            // back.
            name->setText(path.chopped(4));
            // Calls the dialog's accept slot by name, accepting in the same step as the name is
            // typed.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        answer.start();
        const QVariantMap result = list->exportWithDialog();
        QCOMPARE(title, QStringLiteral("Export list"));
        // The user's documents folder (the home folder when there is none), never the working one.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(folderShown, QDir(documents).exists() ? documents : QDir::homePath());
        QCOMPARE(result.value("cancelled").toBool(), !accept);
        QCOMPARE(result.value("ok").toBool(), accept);
        QVERIFY2(QFileInfo::exists(path) == accept, qPrintable(result.value("message").toString()));
        if (accept) {
            QCOMPARE(result.value("message").toString(), QStringLiteral("6 devices written to %1").arg(path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Seven line breaks: one for the header and one for each of the six devices.
            QCOMPARE(file.readAll().count('\n'), 7);  // the header and six devices
        }
    }

    void failedExportSaysWhyAndWritesNothing_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<bool>("existingFileFirst");
        QTest::newRow("folder does not exist") << "missing/devices.csv" << false;
        // "folder" is a directory created below, so the path names a folder, not a file.
        QTest::newRow("the path is a folder") << "folder" << false;
        QTest::newRow("read-only folder keeps the old file") << "locked/devices.csv" << true;
    }

    // Each case makes the export fail and checks the reason it gives, that an old file keeps its
    // contents, and that no new file whose name contains devices.csv is left behind.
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
        // The owner may list and enter the folder but not write in it.
        QFile::setPermissions(folder.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        // Some account rights write into the folder anyway; the read-only case cannot be tested
        // then.
        if (relativePath.startsWith(QLatin1String("locked"))
            && QFileInfo(folder.filePath(QStringLiteral("locked"))).isWritable())
            QSKIP("running with rights that write into a read-only folder");

        const QVariantMap result = list->exportTo(path);
        // Gives write access back so QTemporaryDir can remove the folder.
        QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result.value("ok").toBool(), false);
        const QString message = result.value("message").toString();
        // The message must start with the path and go on with a reason.
        QVERIFY2(message.startsWith(QStringLiteral("The list was not written to %1: ").arg(path)), qPrintable(message));
        QVERIFY2(message.size() > QStringLiteral("The list was not written to %1: ").arg(path).size(),
                 "the reason is given");
        if (existingFileFirst) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old contents\n"));
        }
        // filter() matches any name containing devices.csv, so a leftover file built on that name
        // would be counted as well.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files).filter(QStringLiteral("devices.csv")).size(),
                 existingFileFirst ? 1 : 0);
    }
};

// QTEST_MAIN with the widgets module creates a QApplication, which the file dialog case needs.
QTEST_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
