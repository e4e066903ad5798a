// orvoctl on a rack: devices sharing one address, a device holding a wanted address that
// answers late, settings sent again when unanswered, and an interrupted batch. The program
// runs as a child process, the devices in orvo-devsim, both inside the test's namespace.
#include "describeddevice.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

struct Ctl {
    int exitCode = -1;
    QByteArray out;
    QString err;
    QJsonArray jsonArray() const { return QJsonDocument::fromJson(out).array(); }
};

// orvoctl's data folder, where its journal goes: the test's own, also when started without ctest.
QString dataFolder()
{
    static QTemporaryDir data;
    return data.path();
}

QString journalPath()
{
    return dataFolder() + QStringLiteral("/orvo-netconfig/journal.jsonl");
}

// The pauses are scaled by the sandbox's hook: a tenth unless the test says otherwise.
void prepare(QProcess &process, const QStringList &arguments, const QString &scale = QStringLiteral("0.1"))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QUICK_BACKEND"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder());
    environment.insert(QStringLiteral("ORVO_TEST_TIMING_SCALE"), scale);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVOCTL_PROGRAM), arguments);
}

Ctl finish(QProcess &process, int timeoutMs)
{
    Ctl result;
    if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("orvoctl did not end");
        return result;
    }
    QTest::qWait(100);  // the simulator's last lines
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = process.readAllStandardOutput();
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

Ctl orvoctl(const QStringList &arguments)
{
    QProcess process;
    prepare(process, arguments);
    if (!process.waitForStarted())
        return Ctl();
    process.closeWriteChannel();
    return finish(process, 120000);
}

QStringList on(const QStringList &arguments)
{
    return arguments + QStringList{"--interface", "orvo0", "--timeout", "1.5"};
}

DescribedDevice camera(int n, const QString &address, const QString &extra = QString())
{
    DescribedDevice device;
    device.address = address;
    device.mac = QStringLiteral("02:4E:56:06:02:%1").arg(n, 2, 10, QLatin1Char('0'));
    device.name = QStringLiteral("Cam-%1").arg(n);
    device.extra = extra;
    return device;
}

QString writeFile(QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("rack.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return path;
}

// Per MAC, the result of every run the journal holds.
QMultiMap<QString, QString> journalResults()
{
    QMultiMap<QString, QString> results;
    QFile journal(journalPath());
    if (!journal.open(QIODevice::ReadOnly))
        return results;
    for (const QByteArray &text : journal.readAll().trimmed().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(text).object();
        results.insert(entry.value("mac").toString(), entry.value("result").toString());
    }
    return results;
}

// Per MAC, the result orvoctl printed.
QMultiMap<QString, QString> printedResults(const QJsonArray &array)
{
    QMultiMap<QString, QString> results;
    for (const QJsonValue &value : array)
        results.insert(value.toObject().value("mac").toString(), value.toObject().value("result").toString());
    return results;
}

const QRegularExpression ConfigurationCommand(QStringLiteral("<- (SET_|RESET|E2P_DEFAULT)"));

} // namespace

class TestOrvoctlRack : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimulatorProcess> simulator;

    void startSimulator(const QList<DescribedDevice> &devices, const QStringList &more = {})
    {
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments(devices, QStringList{"--reboot-ms", "150"} + more)),
                 qPrintable(simulator->errorText()));
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        QVERIFY(QFile::exists(QStringLiteral(ORVOCTL_PROGRAM)));
    }

    void cleanup()
    {
        simulator.reset();
    }

    // Three factory-fresh devices on one address and one on its own: each gets its own
    // address and name; those on the shared address are moved there by MAC first.
    void sharedAddressInABatch()
    {
        QList<DescribedDevice> devices;
        QByteArray csv = "mac,name,ip,mask,gateway\n";
        for (int n = 1; n <= 4; ++n) {
            devices << camera(n, n <= 3 ? QStringLiteral("10.77.0.20") : QStringLiteral("10.77.0.30"), QStringLiteral("move=1"));
            csv += QStringLiteral("%1,Rack-%2,10.77.0.%3,255.255.0.0,10.77.0.1\n").arg(devices.last().mac).arg(n).arg(120 + n).toUtf8();
        }
        startSimulator(devices);
        QTemporaryDir dir;
        const Ctl ctl = orvoctl(on({"apply", writeFile(dir, csv), "--json"}));
        QCOMPARE(ctl.exitCode, 0);
        const QJsonArray array = ctl.jsonArray();
        QCOMPARE(array.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QJsonObject object = array.at(i).toObject();
            QCOMPARE(object.value("result").toString(), QStringLiteral("confirmed"));
            QCOMPARE(object.value("movedTo").toString(), i < 3 ? QStringLiteral("10.77.0.%1").arg(121 + i) : QString());
            const QString state = QStringLiteral("%1\\] now name \"Rack-%2\" STATIC ip 10\\.77\\.0\\.%3 mask 255\\.255\\.0\\.0")
                                      .arg(QRegularExpression::escape(devices.at(i).mac))
                                      .arg(i + 1)
                                      .arg(121 + i);
            QVERIFY2(simulator->count(QRegularExpression(state)) > 0, qPrintable(devices.at(i).mac));
        }
        QCOMPARE(simulator->count(QRegularExpression(QStringLiteral("^\\[10\\.77\\.0\\.20 [^]]*\\] <- SET_(DHCPNAME|NETMASK|GATEWAY)"))), 0);

        // A new name alone on a shared address: nothing is sent, and the other device is named.
        startSimulator(devices.mid(0, 2));
        const Ctl name = orvoctl(on({"set", devices.first().mac, "--name", "Lobby"}));
        QCOMPARE(name.exitCode, 4);
        QVERIFY2(name.out.contains("nothing sent: shares its address with Cam-2 (" + devices.at(1).mac.toLatin1() + ")"),
                 name.out.constData());
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    // Twelve devices on one address move one after the other, which takes far longer than one
    // run: every run is waited for, and what is printed is what the journal keeps.
    void longSharedBatchEndsEveryRun()
    {
        QList<DescribedDevice> devices;
        QByteArray csv = "mac,name,ip,mask,gateway\n";
        for (int n = 1; n <= 12; ++n) {
            // Restarts of almost a second: twelve runs one after the other take far longer than one.
            devices << camera(n, QStringLiteral("10.77.0.20"), QStringLiteral("move=1,reboot-ms=900"));
            csv += QStringLiteral("%1,Rack-%2,10.77.0.%3,255.255.0.0,10.77.0.1\n").arg(devices.last().mac).arg(n).arg(120 + n).toUtf8();
        }
        startSimulator(devices);
        QFile::remove(journalPath());
        QTemporaryDir dir;
        const Ctl ctl = orvoctl(on({"apply", writeFile(dir, csv), "--json"}));
        QCOMPARE(ctl.exitCode, 0);
        const QJsonArray array = ctl.jsonArray();
        QCOMPARE(array.size(), 12);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(array.at(i).toObject().value("result").toString(), QStringLiteral("confirmed"));
            const QString state = QStringLiteral("%1\\] now name \"Rack-%2\" STATIC ip 10\\.77\\.0\\.%3 ")
                                      .arg(QRegularExpression::escape(devices.at(i).mac))
                                      .arg(i + 1)
                                      .arg(121 + i);
            QVERIFY2(simulator->count(QRegularExpression(state)) > 0, qPrintable(devices.at(i).mac));
        }
        QCOMPARE(journalResults(), printedResults(array));
    }

    // Interrupted while the first of four devices on one address sends: the three whose turn
    // never came are "not sent", in the output and in the journal alike.
    void devicesNeverSentToAreNotSent()
    {
        QList<DescribedDevice> devices;
        QByteArray csv = "mac,name,ip\n";
        for (int n = 1; n <= 4; ++n) {
            devices << camera(n, QStringLiteral("10.77.0.20"), QStringLiteral("move=1"));
            csv += QStringLiteral("%1,Rack-%2,10.77.0.%3\n").arg(devices.last().mac).arg(n).arg(120 + n).toUtf8();
        }
        startSimulator(devices);
        QFile::remove(journalPath());
        QTemporaryDir dir;
        QProcess process;
        prepare(process, on({"apply", writeFile(dir, csv), "--json"}), QStringLiteral("0.5"));
        QVERIFY(process.waitForStarted());
        process.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(simulator->count(QRegularExpression("<- SET_IPADR")) >= 1, 20000);
        ::kill(pid_t(process.processId()), SIGINT);
        const Ctl ctl = finish(process, 10000);
        QCOMPARE(ctl.exitCode, 130);
        QCOMPARE(simulator->count(QRegularExpression("<- SET_IPADR")), 1);
        const QJsonArray array = ctl.jsonArray();
        QCOMPARE(array.size(), 4);
        QCOMPARE(array.at(0).toObject().value("result").toString(), QStringLiteral("interrupted"));
        for (int i = 1; i < 4; ++i) {
            const QJsonObject object = array.at(i).toObject();
            QCOMPARE(object.value("result").toString(), QStringLiteral("not-sent"));
            QCOMPARE(object.value("notSent").toArray().size(), object.value("steps").toArray().size());
        }
        QCOMPARE(journalResults(), printedResults(array));
        QVERIFY2(ctl.err.contains("4 devices: 1 interrupted, 3 not-sent"), qPrintable(ctl.err));
    }

    // The device that holds the wanted address answers after the device being changed: the
    // check still sees it, because a save listens for the whole time.
    void lateAddressHolderIsSeen()
    {
        const DescribedDevice changed = camera(1, QStringLiteral("10.77.0.11"));
        const DescribedDevice holder = camera(2, QStringLiteral("10.77.0.12"), QStringLiteral("delay=600"));
        startSimulator({changed, holder});
        const Ctl ctl = orvoctl(on({"set", changed.mac, "--ip", "10.77.0.12"}));
        QCOMPARE(ctl.exitCode, 2);
        QVERIFY2(ctl.err.contains("10.77.0.12 is used by Cam-2 (" + holder.mac + ")"), qPrintable(ctl.err));
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    void retriesResendUnansweredSettings_data()
    {
        QTest::addColumn<QStringList>("option");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("fewestResets");
        QTest::newRow("default: two more tries") << QStringList() << 3 << 3;
        QTest::newRow("--retries 0") << QStringList{"--retries", "0"} << 1 << 1;
        // The reboot is sent again only after the allowance for a restart, within the one
        // watch: the last of four may not fit.
        QTest::newRow("-r 4") << QStringList{"-r", "4"} << 5 << 4;
    }

    // A silent setting goes out again up to the number of retries; so does a reboot that
    // brought no answer and no restart, while the device keeps showing its old settings.
    void retriesResendUnansweredSettings()
    {
        QFETCH(QStringList, option);
        QFETCH(int, sent);
        QFETCH(int, fewestResets);
        const DescribedDevice device = camera(1, QStringLiteral("10.77.0.11"), QStringLiteral("silent=SET_NETMASK+RESET"));
        startSimulator({device});
        const Ctl ctl = orvoctl(on(QStringList{"set", device.mac, "--mask", "255.255.0.0"} + option));
        QCOMPARE(ctl.exitCode, 4);
        QCOMPARE(simulator->count(QRegularExpression("<- SET_NETMASK")), sent);
        QCOMPARE(simulator->count(QRegularExpression("<- SET_GATEWAY")), 1);
        const int resets = simulator->count(QRegularExpression("<- RESET"));
        QVERIFY2(resets >= fewestResets && resets <= sent, qPrintable(QString::number(resets)));
    }

    void interruptedBatchReportsEveryDevice_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }

    // An interrupted batch sends nothing new, prints every device's state as JSON, and exits 130.
    void interruptedBatchReportsEveryDevice()
    {
        QFETCH(int, signalNumber);
        QList<DescribedDevice> devices;
        QByteArray csv = "mac,name,ip\n";
        for (int n = 1; n <= 6; ++n) {
            devices << camera(n, QStringLiteral("10.77.0.%1").arg(40 + n));
            csv += QStringLiteral("%1,Rack-%2,10.77.0.%3\n").arg(devices.last().mac).arg(n).arg(140 + n).toUtf8();
        }
        startSimulator(devices);
        QFile::remove(journalPath());
        QTemporaryDir dir;
        QProcess process;
        prepare(process, on({"apply", writeFile(dir, csv), "--json"}), QStringLiteral("0.5"));
        QVERIFY(process.waitForStarted());
        process.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(simulator->count(QRegularExpression("<- SET_IPADR")) >= 6, 20000);
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(process.processId()), signalNumber);
        QTest::qWait(30);
        const int commandsAtSignal = simulator->count(ConfigurationCommand);
        const Ctl ctl = finish(process, 10000);
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(ctl.exitCode, 130);
        QCOMPARE(simulator->count(ConfigurationCommand), commandsAtSignal);
        const QJsonArray array = ctl.jsonArray();
        QCOMPARE(array.size(), 6);
        for (const QJsonValue &value : array) {
            const QJsonObject object = value.toObject();
            QCOMPARE(object.value("result").toString(), QStringLiteral("interrupted"));
            QVERIFY(object.value("notSent").toArray().contains(QJsonValue("reboot")));
            QVERIFY(!object.value("rebooted").toBool());
        }
        // The journal holds every run with what happened before the signal.
        QFile journal(journalPath());
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = journal.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 6);
        for (const QByteArray &text : lines) {
            const QJsonObject entry = QJsonDocument::fromJson(text).object();
            QCOMPARE(entry.value("result").toString(), QStringLiteral("interrupted"));
            QCOMPARE(entry.value("origin").toString(), QStringLiteral("orvoctl"));
            const QJsonArray steps = entry.value("steps").toArray();
            QCOMPARE(steps.last().toObject().value("state").toString(), QStringLiteral("not-sent"));
            QCOMPARE(steps.at(2).toObject().value("setting").toString(), QStringLiteral("ip"));
            QVERIFY(steps.at(2).toObject().value("state").toString() != QLatin1String("not-sent"));
        }
        QVERIFY2(ctl.err.contains("6 devices: 6 interrupted"), qPrintable(ctl.err));
    }
};

QTEST_GUILESS_MAIN(TestOrvoctlRack)
#include "tst_orvoctl_rack.moc"
