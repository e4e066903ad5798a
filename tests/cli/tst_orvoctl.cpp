// orvoctl end to end: the program as a child process without a display, the simulated
// devices of orvo-devsim on orvo1, both inside the test's private network namespace. The
// tool works on orvo0 (10.77.0.1).
#include "describeddevice.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Most runs keep a tenth of the devices' pauses; one test keeps them all.
const QString Fast = QStringLiteral("0.1");

struct Ctl {
    int exitCode = -1;
    QByteArray out;
    QString err;

    QJsonArray jsonArray() const { return QJsonDocument::fromJson(out).array(); }
};

// Runs orvoctl with no display at all: no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM.
Ctl orvoctl(const QStringList &arguments, const QByteArray &input = QByteArray(), int timeoutMs = 150000)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QUICK_BACKEND"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVOCTL_PROGRAM), arguments);
    Ctl result;
    if (!process.waitForStarted())
        return result;
    process.write(input);
    process.closeWriteChannel();
    // The event loop runs meanwhile, so the simulator's log keeps being read.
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

// The common options: the tool's side of the sandbox, a short discovery, scaled pauses.
QStringList on(const QStringList &arguments, const QString &scale = Fast)
{
    QStringList all = arguments;
    all << QStringLiteral("--interface") << QStringLiteral("orvo0") << QStringLiteral("--timeout")
        << QStringLiteral("1.5");
    if (!scale.isEmpty())
        all << QStringLiteral("--timing-scale") << scale;
    return all;
}

bool ipCommand(const QString &arguments)
{
    return Sandbox::ip(arguments.split(QLatin1Char(' '))).has_value();
}

DescribedDevice camera(int n, const QString &extra = QString(), bool dhcp = false)
{
    DescribedDevice device;
    device.address = QStringLiteral("10.77.0.%1").arg(10 + n);
    device.mac = QStringLiteral("02:4E:56:06:01:%1").arg(n, 2, 10, QLatin1Char('0'));
    device.name = QStringLiteral("Cam-%1").arg(n);
    device.dhcp = dhcp;
    device.extra = extra;
    return device;
}

// The setting a command carries, as orvoctl names it.
QString settingOf(const QString &keyword)
{
    static const QMap<QString, QString> keys{{"SET_DHCPNAME", "name"}, {"SET_DHCPMODE", "mode"},
                                             {"SET_IPADR", "ip"},      {"SET_GATEWAY", "gateway"},
                                             {"SET_NETMASK", "mask"},  {"SET_PRIDNS", "dns1"},
                                             {"SET_SECDNS", "dns2"},   {"RESET", "reboot"}};
    return keys.value(keyword);
}

const QRegularExpression ConfigurationCommand(QStringLiteral("<- (SET_|RESET|E2P_DEFAULT)"));

} // namespace

class TestOrvoctl : public QObject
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

    QString writeFile(QTemporaryDir &dir, const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("rack.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return path;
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

    void linksNoGuiLibrary()
    {
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(ORVOCTL_PROGRAM)});
        QVERIFY(ldd.waitForFinished());
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        QVERIFY2(libraries.contains(QLatin1String("libQt5Network")), qPrintable(libraries));
        for (const char *gui : {"libQt5Gui", "libQt5Widgets", "libQt5Qml", "libQt5Quick", "libGL", "libxcb"})
            QVERIFY2(!libraries.contains(QLatin1String(gui)), gui);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << "no command given";
        QTest::newRow("unknown command") << QStringList{"scan"} << "unknown command \"scan\"";
        QTest::newRow("not a MAC") << QStringList{"show", "02:4E:56:06:00"} << "is not a MAC address";
        QTest::newRow("set without a setting") << QStringList{"set", "02:4E:56:06:00:01"} << "set needs a setting";
        QTest::newRow("dhcp with an address")
            << QStringList{"set", "02:4E:56:06:00:01", "--dhcp", "--ip", "10.1.1.1"} << "--dhcp takes no";
        QTest::newRow("incomplete address")
            << QStringList{"set", "02:4E:56:06:00:01", "--ip", "10.1.1"} << "--ip \"10.1.1\" is not an IPv4 address";
        QTest::newRow("mask with a gap")
            << QStringList{"set", "02:4E:56:06:00:01", "--mask", "255.0.255.0"} << "is not a netmask";
        QTest::newRow("option of another command") << QStringList{"list", "--name", "x"} << "--name belongs to set";
        QTest::newRow("csv for results") << QStringList{"reboot", "02:4E:56:06:00:01", "--csv"} << "--csv belongs to list";
        QTest::newRow("bad timeout") << QStringList{"list", "--timeout", "soon"} << "--timeout needs a number";
        QTest::newRow("unknown option") << QStringList{"list", "--fast"} << "Unknown option 'fast'";
        QTest::newRow("missing file") << QStringList{"apply", "/nonexistent/rack.csv"} << "cannot read";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Ctl ctl = orvoctl(arguments);
        QCOMPARE(ctl.exitCode, 2);
        QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
        QVERIFY(ctl.out.isEmpty());
    }

    void helpListsCommandsAndExitCodes()
    {
        const Ctl ctl = orvoctl({QStringLiteral("--help")});
        QCOMPARE(ctl.exitCode, 0);
        for (const char *text : {"list", "show MAC", "set MAC", "reboot MAC", "default MAC", "apply FILE.csv",
                                 "--interface", "Exit codes:", "  5  no device found"})
            QVERIFY2(ctl.out.contains(text), text);
    }

    void interfaceChoice_data()
    {
        QTest::addColumn<QStringList>("choice");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("messages");
        // No device answers here: exit code 5 shows the choice itself went through.
        QTest::newRow("several and no choice") << QStringList{} << 2
                                               << QStringList{"choose one with --interface", "10.77.0.1        orvo0",
                                                              "10.77.0.2        orvo1", "10.77.0.3        orvo1"};
        QTest::newRow("by name") << QStringList{"--interface", "orvo0"} << 5 << QStringList{"no device answered"};
        QTest::newRow("by address") << QStringList{"--interface", "10.77.0.3"} << 5 << QStringList{"no device answered"};
        QTest::newRow("name with two addresses")
            << QStringList{"--interface", "orvo1"} << 2 << QStringList{"interface orvo1 carries 2 addresses", "10.77.0.3"};
        QTest::newRow("not offered") << QStringList{"--interface", "10.9.9.9"} << 2
                                     << QStringList{"--interface 10.9.9.9 is not offered", "10.77.0.1"};
        QTest::newRow("loopback is not offered") << QStringList{"--interface", "lo"} << 2
                                                 << QStringList{"--interface lo is not offered"};
    }

    void interfaceChoice()
    {
        QFETCH(QStringList, choice);
        QFETCH(int, exitCode);
        QFETCH(QStringList, messages);
        QVERIFY(ipCommand("addr add 10.77.0.3/24 dev orvo1"));
        const Ctl ctl = orvoctl(QStringList{"list", "--timeout", "0.3"} + choice);
        QVERIFY(ipCommand("addr del 10.77.0.3/24 dev orvo1"));
        QCOMPARE(ctl.exitCode, exitCode);
        for (const QString &message : messages)
            QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
    }

    void noUsableInterface()
    {
        QVERIFY(ipCommand("link set orvo0 down"));
        QVERIFY(ipCommand("link set orvo1 down"));
        const Ctl ctl = orvoctl({QStringLiteral("list")});
        QVERIFY(ipCommand("link set orvo0 up"));
        QVERIFY(ipCommand("link set orvo1 up"));
        QTRY_VERIFY(Sandbox::ip({"-o", "link", "show", "dev", "orvo0"})->contains("LOWER_UP"));
        QTRY_VERIFY(Sandbox::ip({"-o", "link", "show", "dev", "orvo1"})->contains("LOWER_UP"));
        QCOMPARE(ctl.exitCode, 1);
        QVERIFY2(ctl.err.contains("no usable network interface"), qPrintable(ctl.err));
    }

    void listForms_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("table") << QString();
        QTest::newRow("json") << "--json";
        QTest::newRow("csv") << "--csv";
    }

    void listForms()
    {
        QFETCH(QString, format);
        DescribedDevice panel = camera(2, QString(), true);
        panel.panel = true;
        panel.name = QStringLiteral("KPL500_Desk");
        const QList<DescribedDevice> devices{camera(1), panel, camera(3, "mac=00:11:22:33:44:55")};
        startSimulator(devices);
        QStringList arguments{"list"};
        if (!format.isEmpty())
            arguments << format;
        const Ctl ctl = orvoctl(on(arguments, QString()));
        QCOMPARE(ctl.exitCode, 0);
        QVERIFY2(ctl.err.isEmpty(), qPrintable(ctl.err));

        QList<DescribedDevice> expected = devices;
        expected[2].mac = QStringLiteral("00:11:22:33:44:55");
        if (format == QLatin1String("--json")) {
            // Listed in the order the answers came.
            const QJsonArray array = ctl.jsonArray();
            QCOMPARE(array.size(), 3);
            QMap<QString, QJsonObject> byMac;
            for (const QJsonValue &value : array)
                byMac.insert(value.toObject().value("mac").toString(), value.toObject());
            for (const DescribedDevice &device : expected) {
                QVERIFY(byMac.contains(device.mac));
                const QJsonObject object = byMac.value(device.mac);
                QCOMPARE(object.keys(), (QStringList{"dns1", "dns2", "gateway", "ip", "listed", "mac", "mask", "mode",
                                                     "model", "name", "pid", "vid"}));
                QCOMPARE(object.value("listed").toBool(), true);
                QCOMPARE(object.value("mac").toString(), device.mac);
                QCOMPARE(object.value("name").toString(), device.name);
                QCOMPARE(object.value("mode").toString(), device.mode());
                QCOMPARE(object.value("ip").toString(), device.address);
                QCOMPARE(object.value("mask").toString(), device.netmask);
                QCOMPARE(object.value("gateway").toString(), device.gateway);
                QCOMPARE(object.value("dns1").toString(), device.dns1);
                QCOMPARE(object.value("dns2").toString(), device.dns2);
                QCOMPARE(object.value("model").toString(), device.modelName());
                QCOMPARE(object.value("vid").toString(), device.vid());
                QCOMPARE(object.value("pid").toString(), device.pid());
            }
        } else if (format == QLatin1String("--csv")) {
            QStringList lines = QString::fromUtf8(ctl.out).split(QStringLiteral("\r\n"));
            QCOMPARE(lines.takeLast(), QString());
            // The columns apply reads, then those it reads over.
            QCOMPARE(lines.takeFirst(), QStringLiteral("mac,name,mode,ip,mask,gateway,dns1,dns2,model,vid,pid"));
            QCOMPARE(lines.size(), 3);
            for (const DescribedDevice &device : expected) {
                QVERIFY(lines.contains(QStringList({device.mac, device.name, device.mode(), device.address, device.netmask,
                                                    device.gateway, device.dns1, device.dns2, device.modelName(),
                                                    device.vid(), device.pid()})
                                           .join(QLatin1Char(','))));
            }
        } else {
            QStringList lines = QString::fromUtf8(ctl.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 4);
            QCOMPARE(lines.takeFirst().split(QLatin1Char(' '), Qt::SkipEmptyParts),
                     (QStringList{"MAC", "NAME", "MODE", "IP", "MASK", "GATEWAY", "DNS1", "DNS2", "MODEL"}));
            QList<QStringList> rows;
            for (const QString &line : qAsConst(lines))
                rows << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const DescribedDevice &device : expected) {
                QVERIFY(rows.contains(QStringList({device.mac, device.name, device.mode(), device.address, device.netmask,
                                                   device.gateway, device.dns1, device.dns2})
                                      + device.modelName().split(QLatin1Char(' '))
                                      + QStringList{QStringLiteral("(%1:%2)").arg(device.vid(), device.pid())}));
            }
        }
    }

    void listWithoutDevices()
    {
        const Ctl ctl = orvoctl(on({"list", "--json", "--timeout", "0.3"}));
        QCOMPARE(ctl.exitCode, 5);
        QCOMPARE(ctl.jsonArray().size(), 0);
        QVERIFY(ctl.err.contains("no device answered"));
    }

    void showOneDevice_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("table") << QString()
                               << "MAC:         02:4E:56:06:01:02\nName:        Cam-2\nModel:       OC-410 PTZ\n"
                                  "Vendor id:   0927\nProduct id:  4101\nMode:        STATIC\nIP:          10.77.0.12\n"
                                  "Mask:        255.255.255.0\nGateway:     10.77.0.254\nDNS1:        10.77.0.53\n"
                                  "DNS2:        10.77.0.54\n";
        QTest::newRow("csv") << "--csv"
                             << "mac,name,mode,ip,mask,gateway,dns1,dns2,model,vid,pid\r\n"
                                "02:4E:56:06:01:02,Cam-2,STATIC,10.77.0.12,255.255.255.0,10.77.0.254,10.77.0.53,10.77.0.54,"
                                "OC-410 PTZ,0927,4101\r\n";
        QTest::newRow("json") << "--json"
                              << R"({"dns1":"10.77.0.53","dns2":"10.77.0.54","gateway":"10.77.0.254","ip":"10.77.0.12",)"
                                 R"("mac":"02:4E:56:06:01:02","mask":"255.255.255.0","mode":"STATIC","model":"OC-410 PTZ",)"
                                 R"("name":"Cam-2","pid":"4101","vid":"0927"})";
    }

    void showOneDevice()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        startSimulator({camera(1), camera(2), camera(3)});
        QStringList arguments{"show", "02-4e-56-06-01-02"};
        if (!format.isEmpty())
            arguments << format;
        const Ctl ctl = orvoctl(on(arguments, QString()));
        QCOMPARE(ctl.exitCode, 0);
        const QByteArray out = format == QLatin1String("--json")
            ? QJsonDocument::fromJson(ctl.out).toJson(QJsonDocument::Compact)
            : ctl.out;
        QCOMPARE(QString::fromUtf8(out), expected);

        const Ctl absent = orvoctl(on({"show", "02:4E:56:06:01:09", "--timeout", "0.3"}));
        QCOMPARE(absent.exitCode, 5);
        QVERIFY(absent.err.contains("02:4E:56:06:01:09 did not answer"));
    }

    void setOutcomes_data()
    {
        QTest::addColumn<QString>("behaviour");  // of the device, for the simulator
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("keys");  // refused, unanswered or different, as the result says
        QTest::addColumn<QString>("line");

        const QStringList fixed{"--ip", "10.77.0.61", "--mask", "255.255.0.0", "--gateway", "10.77.0.1",
                                "--dns1", "10.77.0.2", "--dns2", "10.77.0.3"};
        QTest::newRow("confirmed, back as saved") << "" << false << fixed << 0 << "confirmed" << QStringList{}
                                                  << "Cam-1  confirmed";
        QTest::newRow("name only, DHCP device")
            << "" << true << QStringList{"--name", "Lobby"} << 0 << "confirmed" << QStringList{} << "Cam-1  confirmed";
        QTest::newRow("to DHCP") << "" << false << QStringList{"--dhcp"} << 0 << "confirmed" << QStringList{}
                                 << "Cam-1  confirmed";
        QTest::newRow("refused") << "refuse=SET_NETMASK" << false << fixed << 3 << "refused" << QStringList{"mask"}
                                 << "Cam-1  refused: mask";
        QTest::newRow("no answer") << "silent=SET_GATEWAY" << false << fixed << 4 << "no-answer"
                                   << QStringList{"gateway"} << "Cam-1  no answer: gateway";
        QTest::newRow("acknowledged, not applied")
            << "ignore=SET_PRIDNS" << false << fixed << 4 << "different" << QStringList{"dns1"}
            << "Cam-1  different after the restart: dns1";
        QTest::newRow("silent after the restart")
            << "reboot-ms=100000" << false << QStringList{"--name", "Hall"} << 4 << "not-seen" << QStringList{}
            << "Cam-1  no answer after the restart";
        QTest::newRow("without the maker's prefix")
            << "mac=00:11:22:33:01:01" << false << fixed << 0 << "confirmed" << QStringList{}
            << "Cam-1  confirmed (restart the device to apply)";
        QTest::newRow("DHCP device kept as it is, only restarted")
            << "" << true << QStringList{"--dhcp"} << 0 << "confirmed" << QStringList{} << "Cam-1  confirmed";
        QTest::newRow("DHCP device kept as it is, nothing to send")
            << "mac=00:11:22:33:01:01" << true << QStringList{"--dhcp"} << 0 << "unchanged" << QStringList{}
            << "Cam-1  unchanged";
        QTest::newRow("not found") << "mac=02:4E:56:06:01:77" << false << fixed << 5 << "not-found" << QStringList{}
                                   << "-  not found";
    }

    void setOutcomes()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, dhcp);
        QFETCH(QStringList, settings);
        QFETCH(int, exitCode);
        QFETCH(QString, result);
        QFETCH(QStringList, keys);
        QFETCH(QString, line);
        DescribedDevice device = camera(1, behaviour, dhcp);
        if (behaviour.startsWith(QLatin1String("mac=")))
            device.mac = behaviour.mid(4);
        startSimulator({device, camera(2)});
        const QString mac = QStringLiteral("02:4E:56:06:01:01");
        const QString target = device.mac == QLatin1String("02:4E:56:06:01:77") ? mac : device.mac;

        const Ctl text = orvoctl(on(QStringList{"set", target} + settings + QStringList{"--timeout", "0.5"}));
        QCOMPARE(text.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(text.out).contains(line), text.out.constData());

        startSimulator({device, camera(2)});  // the same device again, as it was
        const Ctl json = orvoctl(on(QStringList{"set", target, "--json"} + settings + QStringList{"--timeout", "0.5"}));
        QCOMPARE(json.exitCode, exitCode);
        const QJsonArray array = json.jsonArray();
        QCOMPARE(array.size(), 1);
        const QJsonObject object = array.first().toObject();
        QCOMPARE(object.keys(), (QStringList{"differences", "ip", "line", "mac", "name", "rebooted", "refused",
                                             "result", "returned", "steps", "unanswered"}));
        QCOMPARE(object.value("mac").toString(), target);
        QCOMPARE(object.value("result").toString(), result);
        QVERIFY(object.value("line").isNull());
        const QString keyName = result == QLatin1String("refused") ? "refused"
            : result == QLatin1String("no-answer")                  ? "unanswered"
                                                                   : "differences";
        QStringList found;
        for (const QJsonValue &key : object.value(keyName).toArray())
            found << key.toString();
        QCOMPARE(found, keys);
        if (result == QLatin1String("refused")) {
            // A refusal stops the run: nothing after it, no restart.
            QCOMPARE(object.value("rebooted").toBool(), false);
            const QJsonArray steps = object.value("steps").toArray();
            QCOMPARE(steps.last().toObject().value("state").toString(), QStringLiteral("not-sent"));
            QCOMPARE(simulator->count(QRegularExpression("restarting")), 0);
        }
    }

    void setStopsOnSettingsTheDeviceCannotTake_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank in the name") << QStringList{"--name", "Front Door"} << "--name: \"Front Door\" is not valid";
        QTest::newRow("panel name too long with its prefix")
            << QStringList{"--name", "ABCDEFGHIJ"} << "--name: \"ABCDEFGHIJ\" is not valid";
        QTest::newRow("address of another device")
            << QStringList{"--ip", "10.77.0.12"} << "--ip: 10.77.0.12 is used by Cam-2 (02:4E:56:06:01:02)";
    }

    void setStopsOnSettingsTheDeviceCannotTake()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, message);
        DescribedDevice panel = camera(1);
        panel.panel = true;
        panel.name = QStringLiteral("KPL500_1");
        startSimulator({panel, camera(2)});
        const Ctl ctl = orvoctl(on(QStringList{"set", panel.mac} + settings));
        QCOMPARE(ctl.exitCode, 2);
        QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
        QVERIFY(ctl.err.contains("nothing was changed"));
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    void setWithTheDevicesOwnPauses()
    {
        startSimulator({camera(1)}, {"--reboot-ms", "1000"});
        const Ctl ctl = orvoctl(on({"set", "02:4E:56:06:01:01", "--json", "--name", "Gate", "--ip", "10.77.0.71"},
                                   QString()));
        QCOMPARE(ctl.exitCode, 0);
        const QJsonObject object = ctl.jsonArray().first().toObject();
        QCOMPARE(object.value("result").toString(), QStringLiteral("confirmed"));
        QCOMPARE(object.value("returned").toString(), QStringLiteral("as-saved"));
        // The window's sequence, in its order, each command once.
        QStringList received;
        for (const QString &line : simulator->lines()) {
            const QRegularExpressionMatch match = QRegularExpression("<- ([A-Z_]+)").match(line);
            if (match.hasMatch() && ConfigurationCommand.match(line).hasMatch())
                received << match.captured(1);
        }
        QCOMPARE(received, (QStringList{"SET_DHCPNAME", "SET_DHCPMODE", "SET_IPADR", "SET_GATEWAY", "SET_NETMASK",
                                        "SET_PRIDNS", "SET_SECDNS", "RESET"}));
        QVERIFY(simulator->count(QRegularExpression("now name \"Gate\" STATIC ip 10.77.0.71 mask 255.255.255.0")) > 0);
    }

    void rebootAndDefault_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("received");  // the command the device got, or empty
        QTest::newRow("reboot") << QStringList{"reboot"} << QByteArray() << 0 << "RESET";
        QTest::newRow("default with --yes") << QStringList{"default", "--yes"} << QByteArray() << 0 << "E2P_DEFAULT";
        QTest::newRow("default, answered yes") << QStringList{"default"} << QByteArray("y\n") << 0 << "E2P_DEFAULT";
        QTest::newRow("default, answered no") << QStringList{"default"} << QByteArray("n\n") << 1 << "";
        QTest::newRow("default, no answer") << QStringList{"default"} << QByteArray() << 1 << "";
        QTest::newRow("reboot refused") << QStringList{"reboot", "refuse"} << QByteArray() << 3 << "RESET";
        QTest::newRow("default unanswered") << QStringList{"default", "--yes", "silent"} << QByteArray() << 4
                                            << "E2P_DEFAULT";
    }

    void rebootAndDefault()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, received);
        const QString command = arguments.first() == QLatin1String("reboot") ? "RESET" : "E2P_DEFAULT";
        QString behaviour;
        if (arguments.removeOne(QStringLiteral("refuse")))
            behaviour = QStringLiteral("refuse=") + command;
        if (arguments.removeOne(QStringLiteral("silent")))
            behaviour = QStringLiteral("silent=") + command;
        startSimulator({camera(1, behaviour)});
        arguments.insert(1, QStringLiteral("02:4E:56:06:01:01"));
        const Ctl ctl = orvoctl(on(arguments), input);
        QCOMPARE(ctl.exitCode, exitCode);
        QCOMPARE(simulator->count(QRegularExpression("<- " + command)), received.isEmpty() ? 0 : 1);
        if (arguments.first() == QLatin1String("default") && !arguments.contains(QLatin1String("--yes")))
            QVERIFY2(ctl.err.contains("Restore the factory settings of 02:4E:56:06:01:01 (Cam-1, 10.77.0.11)?"),
                     qPrintable(ctl.err));
        if (exitCode == 1)
            QVERIFY(ctl.err.contains("nothing was sent"));
        if (exitCode == 0)
            QVERIFY(ctl.out.contains("02:4E:56:06:01:01  Cam-1  confirmed"));
    }

    // Fifty devices at once, some refusing a setting and some silent on one: each device's
    // result is what the simulator's log says the device did.
    void applyBatchOfFifty()
    {
        QList<DescribedDevice> devices;
        QByteArray csv = "mac,name,ip,mask,gateway,dns1,dns2\n";
        for (int n = 1; n <= 50; ++n) {
            QString behaviour;
            if (n % 7 == 0)
                behaviour = QStringLiteral("refuse=SET_NETMASK");
            else if (n % 11 == 0)
                behaviour = QStringLiteral("silent=SET_PRIDNS");
            else if (n % 13 == 0)
                behaviour = QStringLiteral("refuse=SET_DHCPNAME");
            DescribedDevice device = camera(n, behaviour, n % 3 == 0);
            devices << device;
            csv += QStringLiteral("%1,Rack-%2,10.77.1.%2,255.255.0.0,10.77.0.1,,\n").arg(device.mac).arg(n).toUtf8();
        }
        startSimulator(devices, {"--quiet"});
        QTemporaryDir dir;
        const Ctl ctl = orvoctl(on({"apply", writeFile(dir, csv), "--json"}));
        QCOMPARE(ctl.exitCode, 3);
        const QJsonArray array = ctl.jsonArray();
        QCOMPARE(array.size(), 50);
        QVERIFY2(ctl.err.contains("50 devices: 36 confirmed, 4 no-answer, 10 refused"), qPrintable(ctl.err));

        // What each device did, from the simulator's log.
        QMap<QString, QPair<QString, QStringList>> logged;  // MAC -> result, settings
        const QRegularExpression event(QStringLiteral("^\\[[0-9.]+ ([0-9A-F:]+)\\] (refuses|stays silent on) ([A-Z_]+)"));
        for (const QString &line : simulator->lines()) {
            const QRegularExpressionMatch match = event.match(line);
            if (!match.hasMatch())
                continue;
            auto &entry = logged[match.captured(1)];
            entry.first = match.captured(2) == QLatin1String("refuses") ? "refused" : "no-answer";
            entry.second << settingOf(match.captured(3));
        }
        for (int i = 0; i < 50; ++i) {
            const QJsonObject object = array.at(i).toObject();
            const QString mac = object.value("mac").toString();
            QCOMPARE(mac, devices.at(i).mac);
            QCOMPARE(object.value("line").toInt(), i + 2);
            const auto expected = logged.value(mac, {QStringLiteral("confirmed"), {}});
            QCOMPARE(object.value("result").toString(), expected.first);
            const QString keyName = expected.first == QLatin1String("refused") ? "refused" : "unanswered";
            QStringList keys;
            for (const QJsonValue &key : object.value(keyName).toArray())
                keys << key.toString();
            QCOMPARE(keys, expected.second);
            const bool restarted = simulator->count(QRegularExpression(QRegularExpression::escape(mac) + "\\] restarting")) > 0;
            QCOMPARE(object.value("rebooted").toBool(), restarted);
            if (expected.first == QLatin1String("confirmed"))
                QCOMPARE(object.value("returned").toString(), QStringLiteral("as-saved"));
        }
    }

    void applyReportsDevicesNotFound()
    {
        startSimulator({camera(1), camera(2)});
        QTemporaryDir dir;
        const QString file = writeFile(dir, "# rack 4\nmac,name\n02:4E:56:06:01:01,North\n\n02:4E:56:06:01:09,West\n"
                                            "02:4E:56:06:01:02,\"South\"\n");
        const Ctl ctl = orvoctl(on({"apply", file, "--timeout", "0.5"}));
        QCOMPARE(ctl.exitCode, 4);
        QCOMPARE(QString::fromUtf8(ctl.out), QStringLiteral("line 3  02:4E:56:06:01:01  Cam-1  confirmed\n"
                                                            "line 5  02:4E:56:06:01:09  -      not found\n"
                                                            "line 6  02:4E:56:06:01:02  Cam-2  confirmed\n"));
        QVERIFY(ctl.err.contains("3 devices: 2 confirmed, 1 not-found"));

        const QString nobody = writeFile(dir, "mac,name\n02:4E:56:06:01:08,East\n02:4E:56:06:01:09,West\n");
        QCOMPARE(orvoctl(on({"apply", nobody, "--timeout", "0.3"})).exitCode, 5);
    }

    void applyStopsOnBadLines_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        const QByteArray header = "mac,name,mode,ip,mask,gateway,dns1,dns2\n";
        const QByteArray good = "02:4E:56:06:01:01,Ok,,,,,,\n";
        QTest::newRow("not a MAC") << header + good + "02:4E:56:06:01,x,,,,,,\n" << "line 3, field mac: \"02:4E:56:06:01\" is not a MAC address";
        QTest::newRow("MAC missing") << header + good + ",x,,,,,,\n" << "line 3, field mac: empty";
        QTest::newRow("MAC twice") << header + good + "02-4e-56-06-01-01,y,,,,,,\n"
                                   << "line 3, field mac: 02:4E:56:06:01:01 is already on line 2";
        QTest::newRow("address incomplete") << header + good + "02:4E:56:06:01:02,,,10.1.1,,,,\n"
                                            << "line 3, field ip: \"10.1.1\" is not an IPv4 address";
        QTest::newRow("address out of range") << header + good + "02:4E:56:06:01:02,,,,,,10.1.1.256,\n"
                                              << "line 3, field dns1: \"10.1.1.256\" is not an IPv4 address";
        QTest::newRow("mask with a gap") << header + good + "02:4E:56:06:01:02,,,,255.0.255.0,,,\n"
                                         << "line 3, field mask: \"255.0.255.0\" is not a netmask";
        QTest::newRow("unknown mode") << header + good + "02:4E:56:06:01:02,,auto,,,,,\n"
                                      << "line 3, field mode: \"auto\" is neither dhcp nor static";
        QTest::newRow("dhcp with an address") << header + good + "02:4E:56:06:01:02,,dhcp,10.1.1.1,,,,\n"
                                              << "line 3, field mode: dhcp takes no ip";
        QTest::newRow("too many cells") << header + good + "02:4E:56:06:01:02,,,,,,,,extra\n"
                                        << "line 3: 9 cells, the header names 8";
        QTest::newRow("nothing to change") << header + good + "02:4E:56:06:01:02,,,,,,,\n"
                                           << "line 3: no setting to change for 02:4E:56:06:01:02";
        QTest::newRow("unknown column") << QByteArray("mac,hostname\n") + "02:4E:56:06:01:02,x\n"
                                        << "line 1, field hostname: unknown column";
        QTest::newRow("quote not closed") << header + good + "02:4E:56:06:01:02,\"x,,,,,,\n"
                                          << "line 3: a quote is not closed";
        QTest::newRow("empty file") << QByteArray("# nothing\n") << "no header line";
        QTest::newRow("blank in a name, known only with the device")
            << header + good + "02:4E:56:06:01:02,Front Door,,,,,,\n"
            << "line 3, field name: \"Front Door\" is not valid for 02:4E:56:06:01:02";
        QTest::newRow("two devices, one address") << header + good + "02:4E:56:06:01:02,,,10.77.0.90,,,,\n"
                                                       "02:4E:56:06:01:03,,,10.77.0.90,,,,\n"
                                                  << "line 4, field ip: 10.77.0.90 is wanted for 02:4E:56:06:01:02 as well (line 3)";
    }

    void applyStopsOnBadLines()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        startSimulator({camera(1), camera(2), camera(3)});
        QTemporaryDir dir;
        const Ctl ctl = orvoctl(on({"apply", writeFile(dir, csv)}));
        QCOMPARE(ctl.exitCode, 2);
        QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
        QVERIFY(ctl.out.isEmpty());
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    // What `list --csv` writes is what `apply` reads: the file applied unchanged changes no
    // setting of any device, a DHCP device's lease included. The lease cells of a dhcp line
    // are refused only when they are not the device's own.
    void listedCsvAppliesUnchanged()
    {
        DescribedDevice panel = camera(3);
        panel.panel = true;
        panel.name = QStringLiteral("KPL500_Desk");
        startSimulator({camera(1), camera(2, QString(), true), panel});
        const Ctl before = orvoctl(on({"list", "--csv"}));
        QCOMPARE(before.exitCode, 0);
        QTemporaryDir dir;
        const QString file = writeFile(dir, before.out);
        const Ctl applied = orvoctl(on({"apply", file, "--json"}));
        QVERIFY2(applied.exitCode == 0, qPrintable(applied.err));
        const QJsonArray results = applied.jsonArray();
        QCOMPARE(results.size(), 3);
        for (const QJsonValue &result : results) {
            const QString outcome = result.toObject().value("result").toString();
            QVERIFY2(outcome == QLatin1String("unchanged") || outcome == QLatin1String("confirmed"), qPrintable(outcome));
        }
        const Ctl after = orvoctl(on({"list", "--csv"}));
        auto lines = [](const QByteArray &csv) {
            QStringList all = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
            all.sort();
            return all;
        };
        QCOMPARE(lines(after.out), lines(before.out));
        QCOMPARE(simulator->count(QRegularExpression(QStringLiteral("<- SET_DHCPNAME"))), 0);

        // The DHCP device's line with another address: that is no lease of its own.
        QByteArray edited = before.out;
        edited.replace("DHCP,10.77.0.12,", "DHCP,10.77.0.99,");
        QVERIFY(edited != before.out);
        const Ctl refused = orvoctl(on({"apply", writeFile(dir, edited)}));
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("field mode: dhcp takes no ip, mask, gateway, dns1 or dns2 other than the device's own "
                                      "(02:4E:56:06:01:02 reports ip 10.77.0.12)"),
                 qPrintable(refused.err));
    }

    // More devices answer than the table holds: list says how many more on standard error
    // and gives them in its JSON as not listed; show and apply name such a device "not
    // listed", not "not found". The fifty late ones answer after the first hundred. The
    // 150 addresses sit on lo, where they are no interface choice of orvoctl's.
    void moreDevicesThanTheTableHolds()
    {
        QByteArray add, remove;
        for (int host = 10; host < 210; ++host) {
            if (host >= 110 && host < 160)
                continue;  // the first hundred, then the fifty late ones
            const QByteArray address = "10.78.0." + QByteArray::number(host) + "/32 dev lo\n";
            add += "address add " + address;
            remove += "address del " + address;
        }
        QTemporaryDir addAddresses, removeAddresses;
        QVERIFY(Sandbox::ip({"-batch", writeFile(addAddresses, add)}));
        struct Removal {
            QString file;
            ~Removal() { Sandbox::ip({"-force", "-batch", file}); }
        } removal{writeFile(removeAddresses, remove)};

        QList<DescribedDevice> late;
        for (int i = 0; i < 50; ++i) {
            DescribedDevice device = camera(0, QStringLiteral("delay=300"));
            device.address = QStringLiteral("10.78.0.%1").arg(160 + i);
            device.mac = QStringLiteral("02:4E:56:06:02:%1").arg(i, 2, 10, QLatin1Char('0'));
            device.name = QStringLiteral("Late-%1").arg(i);
            late << device;
        }
        startSimulator(late, {"--count", "100", "--first-address", "10.78.0.10"});
        const Ctl list = orvoctl(on({"list", "--json"}));
        QCOMPARE(list.exitCode, 0);
        QVERIFY2(list.err.contains("orvoctl: 50 more devices answered, not listed: the table holds 100 devices"),
                 qPrintable(list.err));
        const QJsonArray array = list.jsonArray();
        QCOMPARE(array.size(), 150);
        int listed = 0;
        for (const QJsonValue &value : array) {
            const QJsonObject object = value.toObject();
            const bool isLate = object.value("mac").toString().startsWith(QLatin1String("02:4E:56:06:02:"));
            QCOMPARE(object.value("listed").toBool(), !isLate);
            listed += object.value("listed").toBool() ? 1 : 0;
        }
        QCOMPARE(listed, 100);
        const Ctl table = orvoctl(on({"list"}));
        QCOMPARE(QString::fromUtf8(table.out).count(QLatin1Char('\n')), 101);
        QVERIFY(table.err.contains("50 more devices answered"));

        const Ctl show = orvoctl(on({"show", late.at(7).mac}));
        QCOMPARE(show.exitCode, 1);
        QVERIFY2(show.err.contains(late.at(7).mac + QStringLiteral(" not listed: the table holds 100 devices")),
                 qPrintable(show.err));
        QVERIFY(!show.err.contains("did not answer"));

        QTemporaryDir dir;
        const QString file = writeFile(dir, "mac,name\n" + late.at(3).mac.toUtf8() + ",Late-Three\n02:4E:56:06:09:09,Nobody\n");
        const Ctl apply = orvoctl(on({"apply", file}));
        QCOMPARE(apply.exitCode, 4);
        QVERIFY2(apply.out.contains(late.at(3).mac.toUtf8() + "  -  not listed: the table holds 100 devices\n"),
                 apply.out.constData());
        QVERIFY(apply.out.contains("02:4E:56:06:09:09  -  not found\n"));
        QVERIFY2(apply.err.contains("2 devices: 1 not-found, 1 not-listed"), qPrintable(apply.err));
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    void applySwapsAddresses()
    {
        // Two devices trade addresses in one batch: neither address stays in use.
        startSimulator({camera(1), camera(2)});
        QTemporaryDir dir;
        const QString file = writeFile(dir, "mac,ip\n02:4E:56:06:01:01,10.77.0.12\n02:4E:56:06:01:02,10.77.0.11\n");
        const Ctl ctl = orvoctl(on({"apply", file}));
        QCOMPARE(ctl.exitCode, 0);
        QVERIFY(simulator->count(QRegularExpression("01:01\\] now .* ip 10.77.0.12 ")) > 0);
        QVERIFY(simulator->count(QRegularExpression("01:02\\] now .* ip 10.77.0.11 ")) > 0);
    }
};

QTEST_GUILESS_MAIN(TestOrvoctl)
#include "tst_orvoctl.moc"
