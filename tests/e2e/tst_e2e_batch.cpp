// Several devices configured at once through the real window against simulated devices:
// twenty of thirty selected in the list sorted by IP address (Ctrl-click, then Shift-click),
// a plan "Cam-{n:02}" counting up from an address with two addresses in use by devices
// outside the plan; the preview shows both skips, and after the run every device holds
// its planned name and address as the simulator logged it, and as the list shows it without
// a search.
#include "batchconfiguration.h"
#include "describeddevice.h"
#include "devicelist.h"
#include "orvo.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"
#include "uiharness.h"

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// Rows 0 and 1 by IP address hold 10.77.0.42 and .45, in the plan's way; rows 2 to 21 are
// twenty cameras of both modes at .100 to .199, out of their text order; rows 22 to 29 are
// panels and cameras above .200.
QList<DescribedDevice> thirtyDevices()
{
    // Rows are built in creation order, but the list sorts them by IP. Index 0 gets .45 and index
    // 1 gets .42, so even these two are out of text order. For example, index 2 becomes .174 (2 ×
    // 37 = 74) and index 3 becomes .114 (111 mod 97 = 14). Because 97 is prime and 37 is not a
    // multiple of it, the twenty middle hosts are all distinct.
    QList<DescribedDevice> devices;
    for (int i = 0; i < 30; ++i) {
        DescribedDevice device;
        if (i < 2)
            device.address = QStringLiteral("10.77.0.%1").arg(i == 0 ? 45 : 42);
        else if (i < 22)
            device.address = QStringLiteral("10.77.0.%1").arg(100 + (i * 37) % 97);
        else
            device.address = QStringLiteral("10.77.0.%1").arg(200 + i);
        // The last MAC byte is index + 1 in two uppercase hex digits, so index 9 gives "0A". The
        // MAC is what later ties a row to its simulator log lines.
        device.mac = QStringLiteral("02:4E:56:06:70:%1").arg(i + 1, 2, 16, QLatin1Char('0')).toUpper();
        // Only indices 22, 24, 26 and 28 are panels, so all twenty devices in the plan are
        // cameras.
        device.panel = i >= 22 && i % 2 == 0;
        device.name = (device.panel ? QStringLiteral("KPL500_%1") : QStringLiteral("Old-%1")).arg(i + 1);
        // Every third device, starting at index 1, uses DHCP. The run must switch each of these to
        // a fixed address.
        device.dhcp = i % 3 == 1;
        device.extra = QStringLiteral("move=1");
        devices << device;
    }
    return devices;
}

// The device's settings as the simulator last logged them ("... now name "X" STATIC ip ...").
QString lastStateOf(SimulatorProcess &simulator, const QString &mac)
{
    QString last;
    // The MAC is escaped so its colons are matched literally. The capture takes everything after
    // "] now " up to the end of the line.
    const QRegularExpression pattern(QRegularExpression::escape(mac) + QStringLiteral("\\] now (.*)$"));
    // A later match overwrites an earlier one, so the newest state wins. If no line matches, the
    // result stays empty and the caller's startsWith check fails.
    for (const QString &text : simulator.lines()) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch())
            last = match.captured(1);
    }
    return last;
}

// Reads one role, looked up by its name, from column 0 of every row.
QStringList column(const QAbstractItemModel *model, const char *name)
{
    QStringList values;
    // A role name the model lacks gives -1. Data for that role is invalid, so the column becomes a
    // list of empty strings and the comparison fails instead of crashing.
    const int role = model->roleNames().key(name, -1);
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, 0).data(role).toString();
    return values;
}

} // namespace

// One test drives the whole batch flow. It goes from search through selection, planning and the
// run, then checks the results without a further search.
class TestE2eBatch : public QObject
{
    Q_OBJECT

private:
    // Created inside the test and released when the test object is destroyed.
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<UiHarness> ui;

    DeviceList *deviceList() const
    {
        // The list controller comes from the window's QML context. qobject_cast yields null if the
        // property holds some other type.
        return qobject_cast<DeviceList *>(
            QQmlEngine::contextForObject(ui->window())->contextProperty(QStringLiteral("deviceList")).value<QObject *>());
    }

    // Clicks list entry `row` with the keyboard modifiers held.
    bool clickRow(int row, Qt::KeyboardModifiers modifiers)
    {
        QObject *list = ui->find("maclistviewall");
        // The list creates delegates only for entries near the view, so the row is scrolled into
        // place before its item is looked up.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1 /* Center */));
        QQuickItem *entry = nullptr;
        // itemAtIndex returns null until the delegate exists. The wait polls until it does, or
        // gives up after QTest's default timeout and reports false.
        if (!QTest::qWaitFor([&] {
                QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, row));
                return entry != nullptr;
            }))
            return false;
        // The point is mapped to scene coordinates because the click is sent to the window, not to
        // the entry.
        const QPointF at = entry->mapToScene(QPointF(entry->width() * 0.3, entry->height() / 2));
        QTest::mouseClick(ui->window(), Qt::LeftButton, modifiers, at.toPoint());
        return true;
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
    }

    void twentyOfThirtyGetTheirPlannedNamesAndAddresses()
    {
        const QList<DescribedDevice> devices = thirtyDevices();
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments(devices, {QStringLiteral("--reboot-ms"), QStringLiteral("200")})),
                 qPrintable(simulator->errorText()));
        ui = std::make_unique<UiHarness>();
        QString error;
        QVERIFY2(ui->load(&error), qPrintable(error));
        // The timing is scaled first and the return timeout set afterwards. That way the scaling
        // does not shrink the 5000 ms wait for devices to come back.
        ConfigurationRun::Timing quick = ConfigurationRun::Timing().scaled(0.05);
        quick.returnTimeoutMs = 5000;
        ui->batchConfiguration().setTiming(quick);

        ui->search();
        // The waits run in this order: all 30 devices listed, the search finished, then every
        // reply handled. Only then is the sort order stable for reading row positions.
        QTRY_COMPARE_WITH_TIMEOUT(deviceList()->total(), devices.size(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!deviceList()->isSearching(), 15000);
        QVERIFY(ui->waitUntilRepliesHandled());
        // The list opens sorted by IP address, ascending.
        QCOMPARE(deviceList()->sortColumn(), int(DeviceSortFilterModel::IpColumn));
        QVERIFY(deviceList()->sortAscending());

        // The Ctrl-click selects row 2 without opening the details. The Shift-click then extends
        // the selection to row 21 inclusive, which makes 20 rows.
        QVERIFY(clickRow(2, Qt::ControlModifier));
        QVERIFY(clickRow(21, Qt::ShiftModifier));
        QCOMPARE(deviceList()->selectionCount(), 20);
        QVERIFY(!ui->detailsOpen());
        QStringList expectedOrder;
        for (int row = 2; row < 22; ++row)
            expectedOrder << ui->row(row).value(QStringLiteral("mac")).toString();
        // The selected MACs must follow screen order, rows 2 to 21 by IP. Click order and
        // controller order do not count.
        QCOMPARE(deviceList()->selectedMacs(), expectedOrder);
        QCOMPARE(QQmlProperty::read(ui->find("textSelectionCount"), QStringLiteral("text")).toString(),
                 QStringLiteral("20 selected"));

        QMetaObject::invokeMethod(ui->find("configureSelectedAction"), "trigger");
        QObject *dialog = ui->find("batchDialog");
        QTRY_VERIFY(QQmlProperty::read(dialog, QStringLiteral("opened")).toBool());
        BatchConfiguration &batch = ui->batchConfiguration();
        QCOMPARE(batch.devices(), expectedOrder);
        // The plan as typed into the dialog's fields.
        QQmlProperty::write(ui->find("fieldNamePattern"), QStringLiteral("text"), QStringLiteral("Cam-{n:02}"));
        // Writing the text property does not emit textEdited, because that signal only comes from
        // user edits. It is invoked here so the dialog passes the value on to the batch.
        QMetaObject::invokeMethod(ui->find("fieldNamePattern"), "textEdited");
        QVERIFY(ui->clickItem(ui->find("radioFixed")));
        const QList<QPair<const char *, QString>> fields{{"fieldFirstAddress", QStringLiteral("10.77.0.40")},
                                                         {"fieldMask", QStringLiteral("255.255.255.0")},
                                                         {"fieldGateway", QStringLiteral("10.77.0.254")}};
        for (const auto &field : fields) {
            QQmlProperty::write(ui->find(field.first), QStringLiteral("text"), field.second);
            QMetaObject::invokeMethod(ui->find(field.first), "textEdited");
        }
        QCOMPARE(batch.namePattern(), QStringLiteral("Cam-{n:02}"));
        QCOMPARE(batch.addressMode(), QStringLiteral("fixed"));

        QStringList names, addresses;
        // For example, n = 3 reaches host 42 and takes 43 instead. n = 5 reaches 45 and takes 46,
        // and n = 20 ends at 61. Each host in use is stepped over by one increment.
        for (int n = 1, host = 40; n <= 20; ++n, ++host) {
            if (host == 42 || host == 45)
                ++host;
            names << QStringLiteral("Cam-%1").arg(n, 2, 10, QLatin1Char('0'));
            addresses << QStringLiteral("10.77.0.%1").arg(host);
        }
        const QAbstractItemModel *preview = batch.preview();
        QCOMPARE(column(preview, "mac"), expectedOrder);
        QCOMPARE(column(preview, "plannedName"), names);
        QCOMPARE(column(preview, "plannedIp"), addresses);
        QCOMPARE(batch.skips().size(), 2);
        // Skips are expected in address order: .42 first, then .45.
        QVERIFY2(batch.skips().at(0).startsWith(QStringLiteral("10.77.0.42 skipped")), qPrintable(batch.skips().at(0)));
        QVERIFY2(batch.skips().at(1).startsWith(QStringLiteral("10.77.0.45 skipped")), qPrintable(batch.skips().at(1)));
        QCOMPARE(QQmlProperty::read(ui->find("batchSkips"), QStringLiteral("count")).toInt(), 2);
        QVERIFY(batch.canStart());

        // Clearing the log means the states read later come from this run.
        simulator->clearLog();
        // Kept to prove after the run that the list sent no search requests of its own.
        const int requestsBefore = deviceList()->requestsSent();
        QVERIFY(ui->clickItem(ui->find("buttonBatchStart")));
        QObject *question = ui->find("batchQuestion");
        // The confirmation may already be open or may appear within 300 ms. If it never opens, the
        // run is expected to start without it.
        if (QQmlProperty::read(question, QStringLiteral("opened")).toBool()
            || QTest::qWaitFor([question] { return QQmlProperty::read(question, QStringLiteral("opened")).toBool(); }, 300))
            QVERIFY(ui->clickItem(ui->find("buttonQuestionConfirm")));
        QTRY_VERIFY(batch.isRunning());
        QVERIFY(!QQmlProperty::read(ui->find("searchAction"), QStringLiteral("enabled")).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!batch.isRunning(), 40000);

        const QAbstractItemModel *results = batch.results();
        QCOMPARE(column(results, "mac"), expectedOrder);
        // Twenty copies of "confirmed", converted from QVector to QList.
        QCOMPARE(column(results, "tone"), QStringList(QVector<QString>(20, QStringLiteral("confirmed")).toList()));
        QCOMPARE(batch.summary(), QStringLiteral("20 devices: 20 confirmed"));
        for (int i = 0; i < 20; ++i) {
            const QString state = lastStateOf(*simulator, expectedOrder.at(i));
            // The trailing space after the gateway stops a longer gateway value from passing as a
            // prefix match.
            QVERIFY2(state.startsWith(QStringLiteral("name \"%1\" STATIC ip %2 mask 255.255.255.0 gateway 10.77.0.254 ")
                                          .arg(names.at(i), addresses.at(i))),
                     qPrintable(expectedOrder.at(i) + QStringLiteral(": ") + state));
        }
        QVERIFY(QQmlProperty::read(ui->find("searchAction"), QStringLiteral("enabled")).toBool());

        // Without a search, the list, its export and the batch's table show what the devices
        // announce now.
        QCOMPARE(deviceList()->requestsSent(), requestsBefore);
        // The table takes them as the reply that ended the last run has been handled.
        QTRY_COMPARE(column(results, "name"), names);
        // This is a retrying comparison, because the table updates only once the final reply has
        // been handled.
        QTRY_COMPARE(column(results, "ip"), addresses);
        // Records are keyed by MAC. A missing device yields a default record, whose empty fields
        // fail the comparisons below.
        QHash<QString, DeviceRecord> exported;
        for (const DeviceRecord &record : deviceList()->shownRecords())
            exported.insert(record.mac, record);
        for (int i = 0; i < 20; ++i) {
            // The row is looked up by MAC because renaming and readdressing may have moved the
            // device within the IP-sorted list.
            const QVariantMap row = ui->row(ui->rowOfMac(expectedOrder.at(i)));
            QCOMPARE(row.value(QStringLiteral("name")).toString(), names.at(i));
            QCOMPARE(row.value(QStringLiteral("ip")).toString(), addresses.at(i));
            // The devices that used DHCP before the run must now show STATIC as well.
            QCOMPARE(row.value(QStringLiteral("isdhcp")).toString(), QStringLiteral("STATIC"));
            QCOMPARE(exported.value(expectedOrder.at(i)).hostName, names.at(i));
            QCOMPARE(exported.value(expectedOrder.at(i)).ip, addresses.at(i));
        }
    }
};

// The moc include is needed because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestE2eBatch)
#include "tst_e2e_batch.moc"
