// The check every save passes before anything is sent, in the window and in orvoctl alike:
// one table of requests against a listed camera or panel, each with the verdict and the
// words of the reason or question for one field; then what counts as a change.
#include "settingschecker.h"

#include <QtTest>

using Verdict = SettingsChecker::Verdict;
using SettingsCheck::Field;

namespace {

DeviceRecord listedDevice(int n, bool panel = false)
{
    DeviceRecord device;
    device.hostName = panel ? QStringLiteral("KPL500_Desk") : QStringLiteral("Cam-%1").arg(n);
    device.ip = QStringLiteral("10.77.0.%1").arg(10 + n);
    device.mac = QStringLiteral("02:4E:56:06:01:%1").arg(n, 2, 10, QLatin1Char('0'));
    device.netmask = QStringLiteral("255.255.255.0");
    device.gateway = QStringLiteral("10.77.0.254");
    device.primaryDns = QStringLiteral("10.77.0.53");
    device.secondaryDns = QStringLiteral("10.77.0.54");
    device.vid = QStringLiteral("0927");
    device.pid = panel ? QStringLiteral("5713") : QStringLiteral("4101");
    return device;
}

// Device 1 (a camera or the panel) beside camera 2, seen from 10.77.0.1/24.
SettingsChecker::Context context(bool panel)
{
    // The checked device is also in the listed devices, so the duplicate-address rows must skip
    // the device itself and find only camera 2.
    SettingsChecker::Context context;
    context.device = listedDevice(1, panel);
    context.listed << context.device << listedDevice(2);
    context.computer.address = QHostAddress(QStringLiteral("10.77.0.1"));
    context.computer.prefixLength = 24;
    return context;
}

// The device's own values as a fixed-address request, changed by "key=value|key=value".
SaveRequest request(const DeviceRecord &device, const QString &changes)
{
    SaveRequest request;
    request.mac = device.mac;
    request.hostName = device.hostName;
    // The name is always marked to be sent, and the address mode follows the device's isDhcp, so
    // an empty change string asks for exactly what the device reports.
    request.sendName = true;
    request.fixedAddress = !device.isDhcp;
    request.ip = device.ip;
    request.netmask = device.netmask;
    request.gateway = device.gateway;
    request.primaryDns = device.primaryDns;
    request.secondaryDns = device.secondaryDns;
    // Empty parts are skipped, so "" changes nothing. section(…, 1) keeps everything after the
    // first '=', so "dns1=" gives an empty value. Unknown keys are ignored.
    for (const QString &change : changes.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString key = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        if (key == QLatin1String("name"))
            request.hostName = value;
        else if (key == QLatin1String("mode"))
            request.fixedAddress = value == QLatin1String("static");
        else if (key == QLatin1String("ip"))
            request.ip = value;
        else if (key == QLatin1String("mask"))
            request.netmask = value;
        else if (key == QLatin1String("gateway"))
            request.gateway = value;
        else if (key == QLatin1String("dns1"))
            request.primaryDns = value;
        else if (key == QLatin1String("dns2"))
            request.secondaryDns = value;
    }
    return request;
}

} // namespace

// Registering Verdict lets it be used as a QTest data column.
Q_DECLARE_METATYPE(SettingsChecker::Verdict)

class TestSettingsChecker : public QObject
{
    Q_OBJECT

private slots:
    void fieldVerdicts_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("field");  // the field whose verdict is compared
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("words");  // in its reason or question; empty for Ok

        // These are shorthands so each row reads as its verdict.
        const Verdict ok = Verdict::Ok, refused = Verdict::Refused, ask = Verdict::Ask;
        // IP address: the classes no device can use, the ends of its subnet, the computer.
        QTest::newRow("ip usable") << false << "ip=10.77.0.50" << "ip" << ok << "";
        QTest::newRow("ip 0.0.0.0") << false << "ip=0.0.0.0" << "ip" << refused << "0.0.0.0 is in 0.0.0.0/8";
        QTest::newRow("ip 0.0.0.0 with mask 0.0.0.0")
            << false << "ip=0.0.0.0|mask=0.0.0.0" << "ip" << refused << "0.0.0.0 is in 0.0.0.0/8";
        QTest::newRow("ip 255.255.255.255") << false << "ip=255.255.255.255" << "ip" << refused << "is the broadcast address";
        QTest::newRow("ip loopback") << false << "ip=127.0.0.1" << "ip" << refused << "loopback address (127.0.0.0/8)";
        QTest::newRow("ip multicast 224.0.0.1") << false << "ip=224.0.0.1" << "ip" << refused << "multicast";
        QTest::newRow("ip multicast 239.255.255.250") << false << "ip=239.255.255.250" << "ip" << refused << "multicast";
        QTest::newRow("ip reserved 240/4") << false << "ip=240.0.0.1" << "ip" << refused << "reserved address (240.0.0.0/4)";
        QTest::newRow("ip broadcast of its /24")
            << false << "ip=10.77.0.255" << "ip" << refused << "10.77.0.255 is the broadcast address of 10.77.0.0/24";
        QTest::newRow("ip network of its /24")
            << false << "ip=10.77.0.0" << "ip" << refused << "10.77.0.0 is the network address of 10.77.0.0/24";
        // Here the refusal lands on the mask field, not on the ip field.
        QTest::newRow("ip with mask 255.255.255.255") << false << "ip=10.77.0.50|mask=255.255.255.255" << "mask"
                                                      << refused << "(/32) leaves no room";
        QTest::newRow("ip incomplete") << false << "ip=10.77.0" << "ip" << refused << "\"10.77.0\" is not a complete IPv4 address";
        QTest::newRow("ip the computer's own") << false << "ip=10.77.0.1" << "ip" << refused << "10.77.0.1 is this computer's own address";
        QTest::newRow("ip of another listed device")
            << false << "ip=10.77.0.12" << "ip" << ask << "10.77.0.12 is already used by Cam-2 (02:4E:56:06:01:02)";
        // "010" is read as 10, so the clash with camera 2 is found on the parsed address, not on
        // the typed text.
        QTest::newRow("ip of another device, leading zero")
            << false << "ip=010.77.0.12" << "ip" << ask << "10.77.0.12 is already used by Cam-2";
        QTest::newRow("ip unreachable from the computer")
            << false << "ip=10.77.1.5|mask=255.255.0.0" << "ip" << ask
            << "10.77.1.5 is outside 10.77.0.0/24, the subnet of this computer's interface";
        // The gateway moves with the address so that only the ip field is in question.
        QTest::newRow("ip another subnet altogether")
            << false << "ip=192.168.1.20|gateway=192.168.1.1" << "ip" << ask << "outside 10.77.0.0/24";
        // Mask: contiguous, /8 to /30.
        QTest::newRow("mask /30 with a host and a gateway")
            << false << "ip=10.77.0.49|mask=255.255.255.252|gateway=10.77.0.50" << "mask" << ok << "";
        QTest::newRow("mask /30: the address is its broadcast")
            << false << "ip=10.77.0.51|mask=255.255.255.252|gateway=10.77.0.50" << "ip" << refused
            << "10.77.0.51 is the broadcast address of 10.77.0.48/30";
        // Both /31 and /32 are refused for leaving no room, so the accepted range is /8 to /30.
        QTest::newRow("mask /31") << false << "mask=255.255.255.254" << "mask" << refused
                                  << "255.255.255.254 (/31) leaves no room for a device and a gateway; a mask is /8 to /30";
        QTest::newRow("mask /8") << false << "mask=255.0.0.0" << "mask" << ok << "";
        QTest::newRow("mask /7") << false << "mask=254.0.0.0" << "mask" << refused << "254.0.0.0 (/7) is wider than /8";
        QTest::newRow("mask 0.0.0.0") << false << "mask=0.0.0.0" << "mask" << refused << "(/0) is wider than /8";
        QTest::newRow("mask with a hole") << false << "mask=255.0.255.0" << "mask" << refused << "its ones are not contiguous";
        QTest::newRow("mask incomplete") << false << "mask=255.255.255" << "mask" << refused << "is not a netmask";
        // Gateway: none, or a host of the device's subnet other than the device.
        QTest::newRow("gateway 0.0.0.0 is none") << false << "gateway=0.0.0.0" << "gateway" << ok << "";
        // The computer's own address is refused as the device's IP but accepted as its gateway.
        QTest::newRow("gateway the computer") << false << "gateway=10.77.0.1" << "gateway" << ok << "";
        QTest::newRow("gateway outside the subnet")
            << false << "gateway=192.168.1.1" << "gateway" << refused << "192.168.1.1 is outside the device's subnet 10.77.0.0/24";
        QTest::newRow("gateway the device itself") << false << "gateway=10.77.0.11" << "gateway" << refused
                                                   << "10.77.0.11 is the device's own address";
        QTest::newRow("gateway the subnet's broadcast")
            << false << "gateway=10.77.0.255" << "gateway" << refused << "broadcast address of 10.77.0.0/24";
        QTest::newRow("gateway multicast") << false << "gateway=224.0.0.1" << "gateway" << refused << "multicast";
        QTest::newRow("gateway inside a /8") << false << "mask=255.0.0.0|gateway=10.200.0.1" << "gateway" << ok << "";
        // DNS: empty or 0.0.0.0 is none; otherwise a usable unicast address.
        QTest::newRow("dns1 empty is none") << false << "dns1=" << "dns1" << ok << "";
        QTest::newRow("dns2 0.0.0.0 is none") << false << "dns2=0.0.0.0" << "dns2" << ok << "";
        // A DNS server is not held to the device's subnet, so an address ending in 0 is accepted.
        QTest::newRow("dns2 last octet 0") << false << "dns2=10.1.2.0" << "dns2" << ok << "";
        QTest::newRow("dns1 elsewhere") << false << "dns1=8.8.8.8" << "dns1" << ok << "";
        QTest::newRow("dns1 broadcast") << false << "dns1=255.255.255.255" << "dns1" << refused << "broadcast address";
        QTest::newRow("dns2 loopback") << false << "dns2=127.0.0.53" << "dns2" << refused << "loopback";
        QTest::newRow("dns1 incomplete") << false << "dns1=10.1" << "dns1" << refused << "not a complete IPv4 address";
        // Host name: exactly what is typed, letters, digits, - and _, at most 15 as held.
        QTest::newRow("name with a blank") << false << "name=Cam 1/Left?" << "name" << refused << "a blank cannot be in a host name";
        // The refusal quotes the first offending character found.
        QTest::newRow("name with a slash") << false << "name=Cam1/Left" << "name" << refused << "\"/\" cannot be in a host name";
        QTest::newRow("name with a question mark") << false << "name=Cam1?" << "name" << refused << "\"?\" cannot";
        QTest::newRow("name with a comma") << false << "name=a,b" << "name" << refused << "\",\" cannot";
        QTest::newRow("name with a semicolon") << false << "name=a;b" << "name" << refused << "\";\" cannot";
        QTest::newRow("name with a quote") << false << "name=a\"b" << "name" << refused << "\"\"\" cannot";
        QTest::newRow("name with a dot") << false << "name=cam.1" << "name" << refused << "\".\" cannot";
        // A non-ASCII letter is refused and quoted back as typed.
        QTest::newRow("name non-ASCII") << false << QString::fromUtf8("name=Kamera-\xc3\xa4") << "name" << refused
                                        << QString::fromUtf8("\"\xc3\xa4\" cannot");
        QTest::newRow("name letters digits - _") << false << "name=Cam_1-Left" << "name" << ok << "";
        QTest::newRow("name empty") << false << "name=" << "name" << refused << "the host name is empty";
        // Fifteen characters is the limit, inclusive.
        QTest::newRow("name 15 characters") << false << "name=ABCDEFGHIJKLMNO" << "name" << ok << "";
        QTest::newRow("name 16 characters") << false << "name=ABCDEFGHIJKLMNOP" << "name" << refused
                                            << "ABCDEFGHIJKLMNOP has 16 characters; a host name holds at most 15";
        QTest::newRow("name 20 characters") << false << "name=ThisNameIsWayTooLong" << "name" << refused
                                            << "has 20 characters; a host name holds at most 15";
        // A panel name is held with the seven-character "KPL500_" prefix. Eight typed characters
        // give 7 + 8 = 15 and pass, while nine give 16 and are refused, with the text quoting the
        // held name.
        QTest::newRow("panel name 8 characters") << true << "name=ABCDEFGH" << "name" << ok << "";
        QTest::newRow("panel name 9 characters") << true << "name=ABCDEFGHI" << "name" << refused
                                                 << "KPL500_ABCDEFGHI has 16 characters; a host name holds at most 15";
        QTest::newRow("panel name 15 characters") << true << "name=ABCDEFGHIJKLMNO" << "name" << refused
                                                  << "KPL500_ABCDEFGHIJKLMNO has 22 characters";
        // A name that already carries the panel's marker is taken as typed; prefixed, it would be
        // 21 characters and refused.
        QTest::newRow("panel name 15 with its marker") << true << "name=KPL-500-Desk-1" << "name" << ok << "";
        // What does not go out is not checked.
        QTest::newRow("DHCP ignores the address fields") << false << "mode=dhcp|ip=0.0.0.0|mask=1.2.3.4" << "ip" << ok << "";
    }

    void fieldVerdicts()
    {
        QFETCH(bool, panel);
        QFETCH(QString, changes);
        QFETCH(QString, field);
        QFETCH(Verdict, verdict);
        QFETCH(QString, words);
        // A fresh context is built for each row, so rows never share state.
        const SettingsChecker::Context checked = context(panel);
        const SaveRequest saved = request(checked.device, changes);
        const SettingsChecker::Result result = SettingsChecker::check(saved, checked);
        // The field key string from the row is turned into its Field by a search; an unknown key
        // would silently fall back to HostName.
        Field which = Field::HostName;
        for (Field candidate : SettingsCheck::allFields()) {
            if (SettingsCheck::fieldKey(candidate) == field)
                which = candidate;
        }
        const SettingsChecker::FieldResult found = result.field(which);
        // The failure message prints the verdict as an int together with its text, since Verdict
        // has no string form here.
        QVERIFY2(found.verdict == verdict, qPrintable(QStringLiteral("%1: %2").arg(int(found.verdict)).arg(found.text)));
        if (words.isEmpty())
            QVERIFY2(found.text.isEmpty(), qPrintable(found.text));
        else
            QVERIFY2(found.text.contains(words), qPrintable(found.text));
        // Every other field of a request with one fault stays untouched by it.
        if (verdict == Verdict::Ok && words.isEmpty() && !QByteArray(QTest::currentDataTag()).startsWith("DHCP"))
            QVERIFY2(!result.refused(), qPrintable(result.texts(Verdict::Refused).join(QLatin1Char('|'))));
    }

    void whatChanged_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QStringList>("changed");

        QTest::newRow("everything as reported") << false << false << "" << QStringList{};
        QTest::newRow("address typed with leading zeros") << false << false << "ip=010.077.000.011" << QStringList{};
        QTest::newRow("DNS none typed empty") << false << false << "dns1=" << QStringList{};
        QTest::newRow("DNS none given a server") << false << false << "dns1=8.8.8.8" << QStringList{"dns1"};
        // "Desk" is held as KPL500_Desk, the panel's current name, so it is not a change.
        QTest::newRow("panel name without its prefix") << true << false << "name=Desk" << QStringList{};
        QTest::newRow("panel name, another") << true << false << "name=Hall" << QStringList{"name"};
        QTest::newRow("DHCP device asked for DHCP") << false << true << "" << QStringList{};
        // The request follows isDhcp, so a DHCP device with its own name counts as unchanged.
        QTest::newRow("DHCP device, same name") << false << true << "name=Cam-1" << QStringList{};
        QTest::newRow("to DHCP") << false << false << "mode=dhcp" << QStringList{"mode"};
        QTest::newRow("to a fixed address") << false << true << "mode=static" << QStringList{"mode"};
        // The changed keys come back in field order: name before gateway.
        QTest::newRow("two settings") << false << false << "name=Hall|gateway=0.0.0.0" << QStringList{"name", "gateway"};
    }

    void whatChanged()
    {
        QFETCH(bool, panel);
        QFETCH(bool, dhcp);
        QFETCH(QString, changes);
        QFETCH(QStringList, changed);
        SettingsChecker::Context checked = context(panel);
        // isDhcp is set before request() builds the request, so the request's mode matches the
        // device unless "mode=" overrides it.
        checked.device.isDhcp = dhcp;
        checked.device.primaryDns = QStringLiteral("0.0.0.0");
        const SaveRequest saved = request(checked.device, changes);
        const SettingsChecker::Result result = SettingsChecker::check(saved, checked);
        QCOMPARE(result.changed, changed);
        // unchanged() must be true exactly when no key was reported as changed.
        QCOMPARE(result.unchanged(), changed.isEmpty());
        QVERIFY(!result.refused());
        if (panel)
            QVERIFY(result.heldName.startsWith(QLatin1String("KPL500_")));
    }

    // A device's old settings never stop a change of another: only what goes out is checked.
    void oldSettingsNeverStopANewName()
    {
        SettingsChecker::Context checked = context(false);
        checked.device.hostName = QStringLiteral("Cam 1");
        checked.device.gateway = QStringLiteral("192.168.1.1");
        // Only the name goes out, so neither old value is checked and the address is not counted
        // as changed.
        const SettingsChecker::Result renamed = SettingsChecker::check(request(checked.device, "name=Hall"), checked);
        QCOMPARE(renamed.changed, QStringList{"name"});
        QVERIFY(!renamed.refused());
        QVERIFY(!renamed.addressChanged());
        // Moving the address sends the whole sequence, so the old gateway is checked then.
        const SettingsChecker::Result moved = SettingsChecker::check(request(checked.device, "ip=10.77.0.40"), checked);
        QCOMPARE(moved.keysWith(Verdict::Refused), QStringList{"gateway"});
        QCOMPARE(moved.field(Field::HostName).verdict, Verdict::Ok);
    }
};

// A QCoreApplication is enough here, since QHostAddress needs no GUI.
QTEST_GUILESS_MAIN(TestSettingsChecker)
#include "tst_settingschecker.moc"
