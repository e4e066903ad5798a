// The window's configuration of many devices against simulated devices: a plan counted up
// past the addresses in use, its preview with the checks' refusals, the runs side by side,
// an imported plan, "Rerun failed" and "Reboot selected". Every reported step is compared
// with what the simulator logged.
#include "batchconfiguration.h"
#include "batchmodels.h"
#include "describeddevice.h"
#include "listeverydevice.h"
#include "orvo.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Describes one simulated device numbered n. The MAC ends in n as two decimal digits, so n=3 gives
// "02:4E:56:06:50:03" and n=12 gives "...:50:12". The name is "Old-n". The simulator options
// always begin with "move=1", and any extra option is appended after a comma, as
// "move=1,refuse=SET_NETMASK" for device 2 of rerunFailedAfterRefusals.
DescribedDevice device(int n, const QString &address, const QString &extra = QString())
{
    DescribedDevice described;
    described.address = address;
    described.mac = QStringLiteral("02:4E:56:06:50:%1").arg(n, 2, 10, QLatin1Char('0'));
    described.name = QStringLiteral("Old-%1").arg(n);
    described.extra = extra.isEmpty() ? QStringLiteral("move=1") : QStringLiteral("move=1,") + extra;
    return described;
}

// Shortened pauses and waits that startWith gives every batch in these tests.
// planOfTwentyRunsAsPreviewed expects a longest countdown of 3 seconds, which matches the 3000 ms
// of returnTimeoutMs.
ConfigurationRun::Timing quick()
{
    ConfigurationRun::Timing timing;
    timing.commandPauseMs = 20;
    timing.addressPauseMs = 10;
    timing.settleMs = 40;
    timing.lastAnswerWaitMs = 150;
    timing.returnTimeoutMs = 3000;
    timing.returnIntervalMs = 100;
    return timing;
}

// The device's settings as the simulator last logged them ("... now name "X" STATIC ip ...").
QString lastStateOf(SimulatorProcess &simulator, const QString &mac)
{
    // The last match wins, since each later matching line overwrites `last`. A device that never
    // logged a state gives an empty string, which no startsWith check with a non-empty prefix
    // accepts.
    QString last;
    const QRegularExpression pattern(QRegularExpression::escape(mac) + QStringLiteral("\\] now (.*)$"));
    for (const QString &text : simulator.lines()) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch())
            last = match.captured(1);
    }
    return last;
}

// Looks the role up by its name. roles.key returns -1 for an unknown name, so a misspelt role
// reads as an invalid QVariant, whose toString is empty, rather than failing here. Only column 0
// is read.
QVariant role(const QAbstractItemModel *model, int row, const char *name)
{
    const QHash<int, QByteArray> roles = model->roleNames();
    return model->data(model->index(row, 0), roles.key(name, -1));
}

// Builds the expected value of a column that holds the same text on every row; a count of zero or
// less gives an empty list.
QStringList repeated(int count, const QString &text)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

// Reads one role from every row in the model's present row order, so after sortBy the list follows
// the sorted rows, as renumberedPlanRunsInTheShownOrder relies on.
QStringList column(const QAbstractItemModel *model, const char *name)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << role(model, row, name).toString();
    return values;
}

} // namespace

// Each test function builds its own simulator, tool and batch through startWith, and cleanup drops
// them again, so no device list, log or plan passes from one test to the next.
class TestBatchConfiguration : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<ORVO> orvo;
    std::unique_ptr<BatchConfiguration> batch;
    // The testers check the preview and results models for consistent signals and indexes for as
    // long as they live; cleanup resets them before the batch that owns those models.
    std::unique_ptr<QAbstractItemModelTester> previewTester, resultsTester;

    // The order matters: the simulator runs before the tool binds and searches, and the batch is
    // built only once the search has listed the devices. Clearing the log after the search leaves
    // the discovery traffic out, so the counts in compareWithLog and the "<- SET_" checks cover
    // only what the batch sent.
    void startWith(const QList<DescribedDevice> &devices)
    {
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments(devices, {QStringLiteral("--reboot-ms"), QStringLiteral("200")})),
                 qPrintable(simulator->errorText()));
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        // The search is asked for exactly as many devices as were started.
        QVERIFY(listEveryDevice(*orvo, devices.size()));
        simulator->clearLog();
        batch = std::make_unique<BatchConfiguration>(orvo.get());
        batch->setTiming(quick());
        previewTester = std::make_unique<QAbstractItemModelTester>(batch->preview());
        resultsTester = std::make_unique<QAbstractItemModelTester>(batch->results());
    }

    // The limit grows with the batch: 10 s plus 0.5 s per device, so twenty devices get 20 s. QTRY
    // polls isRunning and keeps the event loop turning between polls.
    void waitForTheBatch(int devices)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!batch->isRunning(), 10000 + 500 * devices);
    }

    // The results as `orvoctl apply --json` writes them, through the export.
    QJsonArray exported()
    {
        // The folder and its file are removed when this function returns, after the file has been
        // read.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("results.json"));
        const QVariantMap answer = batch->exportResults(QUrl::fromLocalFile(path));
        // QVERIFY2 returns from the function it sits in, and a bare return cannot leave a function
        // that returns QJsonArray, so it runs in a lambda. A failed export is still recorded and
        // the file is still tried. An unreadable file gives an empty array, which the callers'
        // size checks reject.
        [&] { QVERIFY2(answer.value(QStringLiteral("ok")).toBool(), qPrintable(answer.value(QStringLiteral("message")).toString())); }();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).array();
    }

    // Every reported step as the simulator logged it: confirmed only when that device
    // acknowledged it, refused only when it refused it, no answer only when it got it.
    void compareWithLog(const QJsonObject &result)
    {
        // The counts cover the whole log since the last clearLog, so a step is matched against any
        // line for that device and keyword in that span. A "no-answer" step must have reached the
        // device without an acknowledgement. A "not-sent" step must not have reached it, except
        // RESET, which may arrive anyway. Any state not named here fails the test, with the MAC,
        // keyword and state in the message.
        const QString mac = result.value(QStringLiteral("mac")).toString();
        for (const QJsonValue &value : result.value(QStringLiteral("steps")).toArray()) {
            const QString keyword = value.toObject().value(QStringLiteral("command")).toString();
            const QString state = value.toObject().value(QStringLiteral("state")).toString();
            const int acknowledged = simulator->count(line(mac + QStringLiteral("] -> acknowledgement of ") + keyword));
            const int refused = simulator->count(line(mac + QStringLiteral("] -> refusal of ") + keyword));
            const int got = simulator->count(line(mac + QStringLiteral("] <- ") + keyword));
            const QString context = QStringLiteral("%1 %2: %3").arg(mac, keyword, state);
            if (state == QLatin1String("confirmed"))
                QVERIFY2(acknowledged > 0, qPrintable(context));
            else if (state == QLatin1String("refused"))
                QVERIFY2(refused > 0, qPrintable(context));
            else if (state == QLatin1String("no-answer"))
                QVERIFY2(got > 0 && acknowledged == 0, qPrintable(context));
            else if (state == QLatin1String("not-sent"))
                QVERIFY2(got == 0 || keyword == QLatin1String("RESET"), qPrintable(context));
            else
                QFAIL(qPrintable(context));
        }
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
    }

    // Runs after each test function. The testers go first, as they watch the batch's models, then
    // the batch, before the tool whose pointer it was given, and the simulator last.
    void cleanup()
    {
        previewTester.reset();
        resultsTester.reset();
        batch.reset();
        orvo.reset();
        simulator.reset();
    }

    // 20 of 30 devices (cameras and panels, DHCP and fixed), in the list's order by address:
    // names and addresses counted up, two addresses in use passed over and shown, then every
    // device holds its planned name and address and each result is what the simulator logged.
    void planOfTwentyRunsAsPreviewed()
    {
        QList<DescribedDevice> devices;
        QStringList selected;
        // Device n sits at 10.77.0.(70-n), so device 1 would be at .69 and device 30 at .40.
        // Devices 1 and 4 are moved to .103 and .110, inside the range the plan counts through
        // from .100.
        for (int n = 1; n <= 30; ++n) {
            // Listed by address the devices come in the reverse order of their numbers.
            QString address = QStringLiteral("10.77.0.%1").arg(70 - n);
            if (n == 1)
                address = QStringLiteral("10.77.0.103");
            else if (n == 4)
                address = QStringLiteral("10.77.0.110");
            DescribedDevice described = device(n, address);
            // Every third device uses DHCP (3, 6 ... 30) and every fourth is a panel, so the plan
            // mixes both modes and both kinds. Device 30 is on DHCP and device 29 is fixed, as
            // rows 0 and 1 of the preview show.
            described.dhcp = n % 3 == 0;
            described.panel = n % 4 == 0;
            devices << described;
        }
        startWith(devices);
        // Walking down from 30 gives the selection in ascending address order. The numbers left
        // out are 1, 4, 7 ... 28, ten of them, so 20 remain. Devices 1 and 4, which hold .103 and
        // .110, stay outside the plan.
        for (int n = 30; n >= 1; --n) {
            if (n % 3 != 1 || n > 28)
                selected << devices.at(n - 1).mac;
        }
        QCOMPARE(selected.size(), 20);

        batch->setDevices(selected);
        batch->setNamePattern(QStringLiteral("Cam-{n:02}"));
        batch->setAddressMode(QStringLiteral("fixed"));
        batch->setFirstAddress(QStringLiteral("10.77.0.100"));
        batch->setMask(QStringLiteral("255.255.255.0"));
        batch->setGateway(QStringLiteral("10.77.0.254"));

        QStringList names, addresses;
        // The expected plan is names Cam-01 to Cam-20 and addresses counted from .100, passing
        // over .103 and .110. So i=4 gets .104, i=10 gets .111 and i=20 gets .121.
        for (int i = 1, address = 100; i <= 20; ++i, ++address) {
            if (address == 103 || address == 110)
                ++address;
            names << QStringLiteral("Cam-%1").arg(i, 2, 10, QLatin1Char('0'));
            addresses << QStringLiteral("10.77.0.%1").arg(address);
        }
        QAbstractItemModel *preview = batch->preview();
        QCOMPARE(column(preview, "mac"), selected);
        QCOMPARE(column(preview, "plannedName"), names);
        QCOMPARE(column(preview, "plannedIp"), addresses);
        QCOMPARE(column(preview, "refusals"), repeated(20, QString()));
        QCOMPARE(column(preview, "plannedMode"), repeated(20, QStringLiteral("Fixed")));
        QCOMPARE(role(preview, 0, "currentMode").toString(), QStringLiteral("DHCP"));  // device 30
        QCOMPARE(role(preview, 1, "currentMode").toString(), QStringLiteral("Fixed"));  // device 29
        // Each address passed over is reported with the name and MAC of the listed device that
        // holds it, in the order the count meets them.
        QCOMPARE(batch->skips(),
                 QStringList({QStringLiteral("10.77.0.103 skipped: used by Old-1 (%1)").arg(devices.at(0).mac),
                              QStringLiteral("10.77.0.110 skipped: used by Old-4 (%1)").arg(devices.at(3).mac)}));
        QVERIFY(batch->questions().isEmpty());
        QVERIFY(batch->canStart());

        // Spies cover the whole run: one refresh request by its end, and two running changes, on
        // at the start and off at the end.
        QSignalSpy refresh(batch.get(), &BatchConfiguration::refreshRequested);
        QSignalSpy running(batch.get(), &BatchConfiguration::runningChanged);
        // The live states each line passes through, with the watch's countdown.
        QSet<QString> seen;
        int longestCountdown = 0;
        // The handler records every state a changed row shows, so passing states that the final
        // table no longer holds can still be checked. The countdown is read only while a row is
        // "watching".
        connect(batch->results(), &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &from, const QModelIndex &to) {
            for (int row = from.row(); row <= to.row(); ++row) {
                const QString state = role(batch->results(), row, "state").toString();
                seen << state;
                if (state == QLatin1String("watching"))
                    longestCountdown = qMax(longestCountdown, role(batch->results(), row, "secondsLeft").toInt());
            }
        });
        // The false argument starts without answering questions; there are none here, as checked
        // above.
        QVERIFY(batch->start(false));
        QVERIFY(batch->isRunning());
        QVERIFY(!batch->canStart());
        waitForTheBatch(20);
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(running.count(), 2);
        for (const char *state : {"sending", "watching", "backAsSaved"})
            QVERIFY2(seen.contains(QLatin1String(state)), state);
        QCOMPARE(longestCountdown, 3);  // the scaled watch of three seconds, rounded up
        QCOMPARE(batch->results()->rowCount(), 20);
        QCOMPARE(column(batch->results(), "state"), repeated(20, QStringLiteral("backAsSaved")));
        QCOMPARE(column(batch->results(), "tone"), repeated(20, QStringLiteral("confirmed")));
        QCOMPARE(batch->summary(), QStringLiteral("20 devices: 20 confirmed"));
        QVERIFY(!batch->hasFailed());

        // Rows are exported in the selection's order, so row i is compared with selected.at(i),
        // names.at(i) and addresses.at(i).
        const QJsonArray results = exported();
        QCOMPARE(results.size(), 20);
        for (int i = 0; i < 20; ++i) {
            const QJsonObject result = results.at(i).toObject();
            QCOMPARE(result.value(QStringLiteral("mac")).toString(), selected.at(i));
            QCOMPARE(result.value(QStringLiteral("result")).toString(), QStringLiteral("confirmed"));
            QCOMPARE(result.value(QStringLiteral("returned")).toString(), QStringLiteral("as-saved"));
            const QString state = lastStateOf(*simulator, selected.at(i));
            // Only the front of the logged state is compared, up to the gateway, so whatever the
            // simulator logs after it does not matter.
            QVERIFY2(state.startsWith(QStringLiteral("name \"%1\" STATIC ip %2 mask 255.255.255.0 gateway 10.77.0.254 ")
                                          .arg(names.at(i), addresses.at(i))),
                     qPrintable(state));
            compareWithLog(result);
        }
        // Searched again, the list holds what was planned: nothing is left to change.
        QVERIFY(listEveryDevice(*orvo, 30));
        batch->refresh();
        QCOMPARE(column(preview, "currentName"), names);
        QCOMPARE(column(preview, "currentIp"), addresses);
        QCOMPARE(column(preview, "changes"), repeated(20, QStringLiteral("false")));
        QVERIFY(!batch->canStart());
    }

    // Names kept or from the pattern, addresses kept or left to DHCP: the preview says what
    // each device will hold, and after the run it holds that.
    void namesAndModesOfThePlan_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("plannedModes");
        QTest::addColumn<QStringList>("plannedIps");
        QTest::addColumn<QStringList>("states");  // the simulator's last state of each, as it starts
        // In "names only" the addressing is kept: device 1 stays fixed at .20 and device 2 stays
        // on DHCP with no planned address. Both take the pattern's names, Shelf-1 and Shelf-2.
        QTest::newRow("names only") << "Shelf-{n}" << "keep" << QStringList{"Fixed", "DHCP"}
                                    << QStringList{"10.77.0.20", ""}
                                    << QStringList{"name \"Shelf-1\" STATIC ip 10.77.0.20 ", "name \"Shelf-2\" DHCP ip 10.77.0.21 "};
        // With an empty pattern the names are kept. Device 1 moves to DHCP as Old-1. Device 2
        // already holds Old-2 on DHCP, so its expected state is empty and it is left out of the
        // batch.
        QTest::newRow("DHCP, names kept") << "" << "dhcp" << QStringList{"DHCP", "DHCP"} << QStringList{"", ""}
                                          << QStringList{"name \"Old-1\" DHCP ", QString()};
    }

    void namesAndModesOfThePlan()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, mode);
        QFETCH(QStringList, plannedModes);
        QFETCH(QStringList, plannedIps);
        QFETCH(QStringList, states);
        // Device 1 starts on a fixed address and device 2 on DHCP, so in each data row one
        // device's mode changes or stays differently from the other's.
        DescribedDevice dhcp = device(2, QStringLiteral("10.77.0.21"));
        dhcp.dhcp = true;
        startWith({device(1, QStringLiteral("10.77.0.20")), dhcp});
        batch->setDevices({QStringLiteral("02:4E:56:06:50:01"), QStringLiteral("02:4E:56:06:50:02")});
        batch->setNamePattern(pattern);
        batch->setAddressMode(mode);
        QCOMPARE(column(batch->preview(), "plannedMode"), plannedModes);
        QCOMPARE(column(batch->preview(), "plannedIp"), plannedIps);
        QVERIFY(batch->canStart());
        QVERIFY(batch->start(false));
        waitForTheBatch(2);
        const QJsonArray results = exported();
        // A device that already holds what was planned is not in the batch.
        QCOMPARE(results.size(), int(std::count_if(states.cbegin(), states.cend(), [](const QString &s) { return !s.isEmpty(); })));
        for (const QJsonValue &result : results) {
            QCOMPARE(result.toObject().value(QStringLiteral("result")).toString(), QStringLiteral("confirmed"));
            compareWithLog(result.toObject());
        }
        for (int i = 0; i < states.size(); ++i) {
            // An empty expected state means the device was not in the batch, so its log is not
            // checked.
            if (states.at(i).isEmpty())
                continue;
            // The "0%1" form builds the MACs of devices 1 to 9, which covers the two here.
            const QString state = lastStateOf(*simulator, QStringLiteral("02:4E:56:06:50:0%1").arg(i + 1));
            QVERIFY2(state.startsWith(states.at(i)), qPrintable(state));
        }
    }

    // Addresses passed over: one a device outside the plan keeps, this computer's; a device
    // of the plan gives its own away.
    void skipsAddressesInUse_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("planned");
        QTest::addColumn<QStringList>("skips");
        // Device 3 at .30 is listed but not planned, so .30 is passed over and devices 1 and 2
        // take .31 and .32.
        QTest::newRow("a listed device outside the plan")
            << "10.77.0.30" << QStringList{"10.77.0.31", "10.77.0.32"}
            << QStringList{"10.77.0.30 skipped: used by Old-3 (02:4E:56:06:50:03)"};
        // The test expects .1 to be reported as held by this computer, so the plan starts at .2.
        QTest::newRow("this computer") << "10.77.0.1" << QStringList{"10.77.0.2", "10.77.0.3"}
                                       << QStringList{"10.77.0.1 skipped: used by this computer"};
        // .21 belongs to device 2, which is itself in the plan and gives it up. Device 1 takes
        // .21, device 2 takes .22, and nothing is reported as skipped.
        QTest::newRow("a device of the plan gives its own away")
            << "10.77.0.21" << QStringList{"10.77.0.21", "10.77.0.22"} << QStringList();
    }

    void skipsAddressesInUse()
    {
        QFETCH(QString, first);
        QFETCH(QStringList, planned);
        QFETCH(QStringList, skips);
        startWith({device(1, QStringLiteral("10.77.0.20")), device(2, QStringLiteral("10.77.0.21")),
                   device(3, QStringLiteral("10.77.0.30"))});
        batch->setDevices({QStringLiteral("02:4E:56:06:50:01"), QStringLiteral("02:4E:56:06:50:02")});
        batch->setAddressMode(QStringLiteral("fixed"));
        batch->setFirstAddress(first);
        QCOMPARE(column(batch->preview(), "plannedIp"), planned);
        QCOMPARE(batch->skips(), skips);
    }

    // A plan with a field the checks refuse shows the refusal on its line and cannot start;
    // nothing is sent.
    // A refusal is said where it belongs: a fault of the plan as a whole once, above the
    // lines; a fault of one device's settings on its line. Either way Start says why it is off.
    void refusedPlanCannotStart_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("mask");
        // "plan" expects one plan-wide problem and clean lines. "every line" expects a refusal on
        // both rows and no plan problem. "last line" expects only the second row to be refused.
        QTest::addColumn<QString>("where");  // plan, every line, last line
        QTest::addColumn<QString>("refusal");
        // The pattern expands to names such as "Camera-Rack-A-01", sixteen characters.
        QTest::newRow("host name too long") << "Camera-Rack-A-{n:02}" << "10.77.0.100" << "" << "every line" << "Host Name: ";
        QTest::newRow("host name with a blank") << "Cam {n}" << "10.77.0.100" << "" << "every line" << "Host Name: ";
        // "{x}" is no counter; the expected problem text names the counter form "{n:02}".
        QTest::newRow("a brace that is no counter") << "Cam-{x}" << "10.77.0.100" << "" << "plan" << "{n:02}";
        QTest::newRow("first address empty") << "" << "" << "" << "plan" << "First address: enter";
        QTest::newRow("first address incomplete") << "" << "10.77.0" << "" << "plan" << "First address: 10.77.0 ";
        QTest::newRow("mask not contiguous") << "" << "10.77.0.100" << "255.0.255.0" << "every line" << "Mask: ";
        // An empty refusal only asks that every line carries some refusal, as any text contains
        // the empty string.
        QTest::newRow("broadcast address for the mask") << "" << "10.77.0.255" << "255.255.255.255" << "every line" << "";
        QTest::newRow("no address left in the subnet")
            << "" << "10.77.0.253" << "255.255.255.0" << "last line" << "no address left in 10.77.0.0/24";
    }

    void refusedPlanCannotStart()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, first);
        QFETCH(QString, mask);
        QFETCH(QString, where);
        QFETCH(QString, refusal);
        // Both devices are listed and selected, so each refusal must stop the start before
        // anything is sent.
        startWith({device(1, QStringLiteral("10.77.0.20")), device(2, QStringLiteral("10.77.0.21"))});
        batch->setDevices({QStringLiteral("02:4E:56:06:50:01"), QStringLiteral("02:4E:56:06:50:02")});
        batch->setNamePattern(pattern);
        batch->setAddressMode(QStringLiteral("fixed"));
        batch->setFirstAddress(first);
        batch->setMask(mask);
        const QStringList refusals = column(batch->preview(), "refusals");
        // Gathers every line refusal and plan problem into one text, used only as the failure
        // message.
        const QString told = refusals.join(QLatin1Char('|')) + QStringLiteral(" / ") + batch->planProblems().join(QLatin1Char('|'));
        if (where == QLatin1String("plan")) {
            QCOMPARE(batch->planProblems().size(), 1);
            QVERIFY2(batch->planProblems().first().contains(refusal), qPrintable(told));
            QCOMPARE(refusals, repeated(2, QString()));
            QVERIFY2(batch->startBlocker().contains(refusal), qPrintable(batch->startBlocker()));
        } else {
            QVERIFY2(batch->planProblems().isEmpty(), qPrintable(told));
            // For "last line" the loop starts at row 1, so only the second row must carry the
            // refusal; the first row is checked to be empty below.
            for (int i = where == QLatin1String("last line") ? 1 : 0; i < refusals.size(); ++i)
                QVERIFY2(!refusals.at(i).isEmpty() && refusals.at(i).contains(refusal), qPrintable(told));
            if (where == QLatin1String("last line"))
                QCOMPARE(refusals.first(), QString());
            // The blocker counts the refused devices: "1 device refused: " for one and "2 devices
            // refused" for both.
            QVERIFY2(batch->startBlocker().startsWith(where == QLatin1String("last line") ? QStringLiteral("1 device refused: ")
                                                                                           : QStringLiteral("2 devices refused")),
                     qPrintable(batch->startBlocker()));
        }
        QVERIFY(!batch->canStart());
        // Even with the argument true, which starts once questions are answered, a refused plan
        // does not start.
        QVERIFY(!batch->start(true));
        QVERIFY(!batch->isRunning());
        // The short wait lets any message that was sent reach the simulator's log before the
        // absence of "<- SET_" lines is checked.
        QTest::qWait(100);
        QCOMPARE(simulator->count(line(QStringLiteral("] <- SET_"))), 0);
    }

    // The preview sorted by address, then "Number in this order": the counter and the
    // addresses follow the rows as shown. The results and their CSV say each device's name
    // and address before, as planned, then the result.
    void renumberedPlanRunsInTheShownOrder()
    {
        // Device numbers run against the addresses: device 1 is at .22, device 2 at .20 and device
        // 3 at .21, so sorting by address gives 2, 3, 1.
        startWith({device(1, QStringLiteral("10.77.0.22")), device(2, QStringLiteral("10.77.0.20")),
                   device(3, QStringLiteral("10.77.0.21"))});
        const QStringList macs{QStringLiteral("02:4E:56:06:50:01"), QStringLiteral("02:4E:56:06:50:02"),
                               QStringLiteral("02:4E:56:06:50:03")};
        batch->setDevices(macs);
        batch->setNamePattern(QStringLiteral("Cam-{n}"));
        batch->setAddressMode(QStringLiteral("fixed"));
        batch->setFirstAddress(QStringLiteral("10.77.0.50"));
        batch->setMask(QStringLiteral("255.255.255.0"));
        auto *preview = qobject_cast<BatchPreviewModel *>(batch->preview());
        QVERIFY(preview);
        preview->sortBy(BatchPreviewModel::CurrentIpColumn);
        const QStringList byAddress{macs.at(1), macs.at(2), macs.at(0)};
        QCOMPARE(column(preview, "mac"), byAddress);
        // Sorting alone moves no name: device 1 is still the plan's first.
        QCOMPARE(column(preview, "plannedName"), (QStringList{"Cam-2", "Cam-3", "Cam-1"}));
        // renumber takes the shown row order as the plan's order. The sort returns to PlanOrder,
        // devices() becomes 2, 3, 1, and the counter and the addresses count from the top row.
        QVERIFY(batch->renumber());
        QCOMPARE(preview->sortColumn(), int(BatchPreviewModel::PlanOrder));
        QCOMPARE(batch->devices(), byAddress);
        QCOMPARE(column(preview, "plannedName"), (QStringList{"Cam-1", "Cam-2", "Cam-3"}));
        QCOMPARE(column(preview, "plannedIp"), (QStringList{"10.77.0.50", "10.77.0.51", "10.77.0.52"}));

        QVERIFY(batch->start(false));
        waitForTheBatch(3);
        // The results keep the renumbered order and show each device's name and address from
        // before the run beside the planned ones.
        QCOMPARE(column(batch->results(), "previousName"), (QStringList{"Old-2", "Old-3", "Old-1"}));
        QCOMPARE(column(batch->results(), "plannedName"), (QStringList{"Cam-1", "Cam-2", "Cam-3"}));
        QCOMPARE(column(batch->results(), "previousIp"), (QStringList{"10.77.0.20", "10.77.0.21", "10.77.0.22"}));
        QCOMPARE(column(batch->results(), "plannedIp"), (QStringList{"10.77.0.50", "10.77.0.51", "10.77.0.52"}));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("results.csv"));
        // The same exportResults writes CSV with a header line here and a JSON array in
        // exported(); only the ending of the file name differs.
        QVERIFY(batch->exportResults(QUrl::fromLocalFile(path)).value(QStringLiteral("ok")).toBool());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QVERIFY(lines.at(0).startsWith("mac,name,ip,plannedName,plannedIp,result,"));
        // The first data line is device 2, the plan's first after renumbering, with its old name
        // and address before the planned ones.
        QVERIFY2(lines.at(1).startsWith("02:4E:56:06:50:02,Old-2,10.77.0.20,Cam-1,10.77.0.50,confirmed,"), lines.at(1).constData());
        const QJsonObject first = exported().first().toObject();
        QCOMPARE(first.value(QStringLiteral("plannedName")).toString(), QStringLiteral("Cam-1"));
        QCOMPARE(first.value(QStringLiteral("plannedIp")).toString(), QStringLiteral("10.77.0.50"));
    }

    // A host name is weighed against its device's model: a KPL-500 holds it behind its
    // prefix, so a name a camera takes can be too long for a panel.
    void hostNameTooLongForItsModel()
    {
        DescribedDevice panel = device(2, QStringLiteral("10.77.0.21"));
        panel.panel = true;
        startWith({device(1, QStringLiteral("10.77.0.20")), panel});
        // Asks each listed row for its model and waits until that row's vid is filled before
        // asking the next, so each answer lands on the row that asked.
        for (int row = 0; row < orvo->listedDeviceCount(); ++row) {
            // One row at a time: the model's answer carries no MAC.
            QVERIFY(orvo->sendModelQuery(row));
            QTRY_VERIFY(!orvo->deviceAt(row).vid.isEmpty());
        }
        batch->setDevices({QStringLiteral("02:4E:56:06:50:01"), QStringLiteral("02:4E:56:06:50:02")});
        // The pattern gives "Rack-Cam-01" and "Rack-Cam-02". The camera on the first row takes its
        // name, and the panel on the second row is refused.
        batch->setNamePattern(QStringLiteral("Rack-Cam-{n:02}"));
        const QStringList refusals = column(batch->preview(), "refusals");
        QCOMPARE(refusals.first(), QString());
        QVERIFY2(refusals.last().startsWith(QStringLiteral("Host Name: ")), qPrintable(refusals.last()));
        QVERIFY(!batch->canStart());
    }

    // A question of the checks (an address this computer may not reach) is asked once per
    // device before the batch starts; unanswered, nothing starts.
    void questionsAreAnsweredBeforeTheStart()
    {
        startWith({device(1, QStringLiteral("10.77.0.20")), device(2, QStringLiteral("10.77.0.21"))});
        batch->setDevices({QStringLiteral("02:4E:56:06:50:01"), QStringLiteral("02:4E:56:06:50:02")});
        batch->setAddressMode(QStringLiteral("fixed"));
        batch->setFirstAddress(QStringLiteral("10.78.0.10"));
        batch->setGateway(QStringLiteral("10.78.0.254"));
        const QStringList questions = batch->questions();
        QCOMPARE(questions.size(), 2);
        QVERIFY2(questions.first().startsWith(QStringLiteral("Old-1 (02:4E:56:06:50:01): 10.78.0.10 is outside ")),
                 qPrintable(questions.first()));
        QVERIFY(!column(batch->preview(), "questions").first().isEmpty());
        // Questions do not turn Start off: canStart holds, but start(false) refuses, and only
        // start(true), which answers them, runs the batch.
        QVERIFY(batch->canStart());
        QVERIFY(!batch->start(false));
        QVERIFY(!batch->isRunning());
        QTest::qWait(100);
        QCOMPARE(simulator->count(line(QStringLiteral("] <- SET_"))), 0);
        QVERIFY(batch->start(true));
        QVERIFY(batch->isRunning());
        waitForTheBatch(2);
        // Once the questions were answered, each of the two devices received SET_IPADR.
        QCOMPARE(simulator->count(line(QStringLiteral("] <- SET_IPADR"))), 2);
    }

    // An `orvoctl apply` file goes to the same preview, in the file's order, and runs as such;
    // a file with errors changes nothing and says why.
    void importedPlan()
    {
        startWith({device(1, QStringLiteral("10.77.0.20")), device(2, QStringLiteral("10.77.0.21")),
                   device(3, QStringLiteral("10.77.0.22"))});
        QTemporaryDir folder;
        const QString bad = folder.filePath(QStringLiteral("bad.csv"));
        const QString good = folder.filePath(QStringLiteral("rack.csv"));
        for (const auto &file : {qMakePair(bad, QByteArray("mac,name,ip\n02:4E:56:06:50:01,A-1,10.77.0.300\n")),
                                 qMakePair(good, QByteArray("mac,name,mode,ip,mask\n"
                                                            "02:4E:56:06:50:03,Imp-3,static,10.77.0.43,255.255.255.0\n"
                                                            "# the second keeps its address\n"
                                                            "02:4E:56:06:50:01,Imp-1,,,\n"))}) {
            QFile out(file.first);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.second);
        }
        // Before the import only device 2 is selected, so the checks below show what a failed and
        // a successful import each do to the selection.
        batch->setDevices({QStringLiteral("02:4E:56:06:50:02")});
        const QString error = batch->importPlan(QUrl::fromLocalFile(bad));
        QVERIFY2(error.contains(QStringLiteral("line 2")), qPrintable(error));
        // A failed import leaves the selection and the pattern mode as they were.
        QCOMPARE(batch->devices(), QStringList{QStringLiteral("02:4E:56:06:50:02")});
        QVERIFY(!batch->isImported());

        QCOMPARE(batch->importPlan(QUrl::fromLocalFile(good)), QString());
        QVERIFY(batch->isImported());
        // A good import replaces the selection with the file's devices in the file's order, so
        // device 2 drops out and device 3 comes before device 1.
        QCOMPARE(batch->devices(), QStringList({QStringLiteral("02:4E:56:06:50:03"), QStringLiteral("02:4E:56:06:50:01")}));
        QCOMPARE(column(batch->preview(), "plannedName"), QStringList({QStringLiteral("Imp-3"), QStringLiteral("Imp-1")}));
        // Device 1's empty fields keep its present address, .20, in the plan.
        QCOMPARE(column(batch->preview(), "plannedIp"),
                 QStringList({QStringLiteral("10.77.0.43"), QStringLiteral("10.77.0.20")}));
        QVERIFY(batch->canStart());
        QVERIFY(batch->start(true));
        waitForTheBatch(2);
        QCOMPARE(column(batch->results(), "tone"), repeated(2, QStringLiteral("confirmed")));
        const QJsonArray results = exported();
        QCOMPARE(results.size(), 2);
        // The file's lines, as `orvoctl apply --json` tells them.
        QCOMPARE(results.at(0).toObject().value(QStringLiteral("line")).toInt(), 2);
        QCOMPARE(results.at(1).toObject().value(QStringLiteral("line")).toInt(), 4);
        for (const QJsonValue &result : results)
            compareWithLog(result.toObject());
        QVERIFY(lastStateOf(*simulator, QStringLiteral("02:4E:56:06:50:03")).startsWith(QStringLiteral("name \"Imp-3\" STATIC ip 10.77.0.43 ")));
        QVERIFY(lastStateOf(*simulator, QStringLiteral("02:4E:56:06:50:01")).startsWith(QStringLiteral("name \"Imp-1\" STATIC ip 10.77.0.20 ")));
        // Writing a plan input goes back to the pattern.
        batch->setNamePattern(QStringLiteral("X-{n}"));
        QVERIFY(!batch->isImported());
    }

    // "Rerun failed" sends the same requests again to the devices that did not end as asked,
    // and to them alone; the table keeps every line and updates the rerun ones.
    void rerunFailedAfterRefusals()
    {
        // Device 2's simulator refuses SET_NETMASK, so that device ends refused while devices 1
        // and 3 go through.
        startWith({device(1, QStringLiteral("10.77.0.20")), device(2, QStringLiteral("10.77.0.21"), QStringLiteral("refuse=SET_NETMASK")),
                   device(3, QStringLiteral("10.77.0.22"))});
        // Without a finished batch there is nothing to rerun.
        QVERIFY(!batch->rerunFailed());  // no batch yet
        batch->setDevices({QStringLiteral("02:4E:56:06:50:01"), QStringLiteral("02:4E:56:06:50:02"),
                           QStringLiteral("02:4E:56:06:50:03")});
        batch->setAddressMode(QStringLiteral("fixed"));
        batch->setFirstAddress(QStringLiteral("10.77.0.50"));
        batch->setMask(QStringLiteral("255.255.255.0"));
        QVERIFY(batch->start(false));
        waitForTheBatch(3);
        QCOMPARE(column(batch->results(), "state"),
                 QStringList({QStringLiteral("backAsSaved"), QStringLiteral("refused"), QStringLiteral("backAsSaved")}));
        // The row names what the device had already taken, as the details do.
        QCOMPARE(role(batch->results(), 1, "stateText").toString(),
                 QStringLiteral("refused: Mask; it had taken: Addressing mode, IP address, Gateway (in effect at its next restart)"));
        // The summary counts the rows by outcome, and one refused device is enough for hasFailed.
        QCOMPARE(batch->summary(), QStringLiteral("3 devices: 2 confirmed, 1 refused"));
        QVERIFY(batch->hasFailed());
        for (const QJsonValue &result : exported())
            compareWithLog(result.toObject());

        // Clearing the log first makes the counts below cover the rerun alone.
        simulator->clearLog();
        QVERIFY(batch->rerunFailed());
        // Only device 2 is rerun, so the limit for one device is enough.
        waitForTheBatch(1);
        // The table keeps all three rows in their first order. Device 2 is refused again because
        // its simulator still refuses the mask, and rows 1 and 3 keep their earlier results.
        QCOMPARE(column(batch->results(), "mac"),
                 QStringList({QStringLiteral("02:4E:56:06:50:01"), QStringLiteral("02:4E:56:06:50:02"),
                              QStringLiteral("02:4E:56:06:50:03")}));
        QCOMPARE(column(batch->results(), "state"),
                 QStringList({QStringLiteral("backAsSaved"), QStringLiteral("refused"), QStringLiteral("backAsSaved")}));
        QCOMPARE(batch->summary(), QStringLiteral("3 devices: 2 confirmed, 1 refused"));
        const QJsonArray again = exported();
        QCOMPARE(again.size(), 3);
        QCOMPARE(again.at(0).toObject().value("result").toString(), QStringLiteral("confirmed"));
        compareWithLog(again.at(1).toObject());
        // Exactly one SET_NETMASK reached device 2, and no setting reached devices 1 or 3.
        QCOMPARE(simulator->count(line(QStringLiteral("02:4E:56:06:50:02] <- SET_NETMASK"))), 1);
        QCOMPARE(simulator->count(line(QStringLiteral("02:4E:56:06:50:01] <- SET_"))), 0);
        QCOMPARE(simulator->count(line(QStringLiteral("02:4E:56:06:50:03] <- SET_"))), 0);
    }

    // Reboot selected: RESET alone, each device watched until it is back.
    void rebootSelected()
    {
        startWith({device(1, QStringLiteral("10.77.0.20")), device(2, QStringLiteral("10.77.0.21")),
                   device(3, QStringLiteral("10.77.0.22"))});
        // An empty list starts nothing.
        QVERIFY(!batch->rebootDevices({}));
        QVERIFY(batch->rebootDevices({QStringLiteral("02:4E:56:06:50:03"), QStringLiteral("02:4E:56:06:50:01")}));
        QVERIFY(batch->isRunning());
        // While a batch runs, a further reboot request is refused.
        QVERIFY(!batch->rebootDevices({QStringLiteral("02:4E:56:06:50:02")}));  // one batch at a time
        waitForTheBatch(2);
        // Rows follow the order in which the MACs were given, device 3 before device 1.
        QCOMPARE(column(batch->results(), "mac"),
                 QStringList({QStringLiteral("02:4E:56:06:50:03"), QStringLiteral("02:4E:56:06:50:01")}));
        // Back after the restart; nothing was saved, so not "as saved".
        QCOMPARE(column(batch->results(), "state"), repeated(2, QStringLiteral("confirmed")));
        QCOMPARE(column(batch->results(), "stateText"), repeated(2, QStringLiteral("back after its restart")));
        for (const QJsonValue &result : exported())
            compareWithLog(result.toObject());
        // Each selected device received RESET exactly once, device 2 received none, and no setting
        // was sent to any device.
        QCOMPARE(simulator->count(line(QStringLiteral("02:4E:56:06:50:03] <- RESET"))), 1);
        QCOMPARE(simulator->count(line(QStringLiteral("02:4E:56:06:50:01] <- RESET"))), 1);
        QCOMPARE(simulator->count(line(QStringLiteral("02:4E:56:06:50:02] <- RESET"))), 0);
        QCOMPARE(simulator->count(line(QStringLiteral("] <- SET_"))), 0);
    }

    // Host names are whatever the devices announce: the results' CSV neutralises those a
    // spreadsheet would run as a formula, as the list's export does.
    void resultsCsvIsSafeForSpreadsheets_data()
    {
        QTest::addColumn<QString>("name");
        // "cell" is what the name field of the first data row must hold. A name starting with '=',
        // '+', '-' or '@' gets a leading apostrophe; any other name is written as it is.
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("equals") << QStringLiteral("=1+1") << QByteArray("'=1+1");
        QTest::newRow("plus") << QStringLiteral("+1") << QByteArray("'+1");
        QTest::newRow("minus") << QStringLiteral("-2") << QByteArray("'-2");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QByteArray("'@SUM(A1)");
        QTest::newRow("plain") << QStringLiteral("Cam-1") << QByteArray("Cam-1");
    }

    void resultsCsvIsSafeForSpreadsheets()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, cell);
        DescribedDevice named = device(1, QStringLiteral("10.77.0.20"));
        // The simulated device announces this name from the start, so it is the text the export
        // has to handle.
        named.name = name;
        startWith({named});
        // A reboot is the shortest batch that gives a results row to export.
        QVERIFY(batch->rebootDevices({named.mac}));
        waitForTheBatch(1);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("results.csv"));
        const QVariantMap answer = batch->exportResults(QUrl::fromLocalFile(path));
        QVERIFY2(answer.value(QStringLiteral("ok")).toBool(), qPrintable(answer.value(QStringLiteral("message")).toString()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QVERIFY(lines.size() >= 2);
        // The name is the second comma-separated field. value(1) gives an empty array when a line
        // has fewer fields, so a short line fails the compare instead of reading out of range.
        QCOMPARE(lines.at(1).split(',').value(1), cell);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestBatchConfiguration)
#include "tst_batchconfiguration.moc"
