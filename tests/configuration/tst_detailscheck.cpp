// What the details panel reads from the checker while the user edits: whether anything
// differs from what the device reported, the host name's count with a KPL-500's prefix,
// and invalid marks that go with the edit of their field and with the device shown.
#include "detailscheck.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds the record a listed device reports: the address's host part is 10 + n (n = 1 ends in .11,
// n = 2 in .12) and the MAC's last byte is n as two decimal digits. A panel gets the prefixed host
// name and its own product id. dhcp sets only the mode flag, so even a DHCP device reports full
// address fields, which is what the "DHCP device's address fields" row relies on.
DeviceRecord device(int n, bool panel, bool dhcp)
{
    DeviceRecord record;
    record.isDhcp = dhcp;
    record.hostName = panel ? QStringLiteral("KPL500_Desk") : QStringLiteral("Cam-%1").arg(n);
    record.ip = QStringLiteral("10.77.0.%1").arg(10 + n);
    record.mac = QStringLiteral("02:4E:56:06:01:%1").arg(n, 2, 10, QLatin1Char('0'));
    record.netmask = QStringLiteral("255.255.255.0");
    record.gateway = QStringLiteral("10.77.0.254");
    record.primaryDns = QStringLiteral("10.77.0.53");
    record.secondaryDns = QStringLiteral("0.0.0.0");
    record.vid = QStringLiteral("0927");
    record.pid = panel ? QStringLiteral("5713") : QStringLiteral("4101");
    return record;
}

// Row 0: a fixed-address camera; row 1: a DHCP panel; other rows: nothing listed.
SettingsChecker::Context contextOf(int row)
{
    // Each call builds a fresh context with both devices listed. A row outside 0..1 leaves the
    // shown device default-built, and row 7 uses this as "no device shown". The computer's /24
    // network is what addresses are judged against: the .255 address used in the marks test is its
    // broadcast address.
    SettingsChecker::Context context;
    context.listed << device(1, false, false) << device(2, true, true);
    if (row >= 0 && row < context.listed.size())
        context.device = context.listed.at(row);
    context.computer.address = QHostAddress(QStringLiteral("10.77.0.1"));
    context.computer.prefixLength = 24;
    return context;
}

// The panel shows what the device reported, as selecting it does.
void show(DetailsCheck &check, int row)
{
    const DeviceRecord shown = contextOf(row).device;
    // setRow comes before the field setters, so each value set after it is compared with the newly
    // shown device. In the marks test, setRow on its own also drops every mark.
    check.setRow(row);
    check.setName(shown.hostName);
    check.setFixedAddress(!shown.isDhcp);
    check.setIp(shown.ip);
    check.setMask(shown.netmask);
    check.setGateway(shown.gateway);
    check.setDns1(shown.primaryDns);
    check.setDns2(shown.secondaryDns);
}

} // namespace

// Each case builds its own DetailsCheck from contextOf, shows a row as selecting it would, edits
// fields, then reads back whether anything changed, the host name counter, and which fields are
// refused and marked.
class TestDetailsCheck : public QObject
{
    Q_OBJECT

private slots:
    // Each row sets at most one property through Qt's property system and expects isChanged.
    // Several edits count as no change: .011 is read as the reported .11, and an empty secondary
    // DNS equals the reported 0.0.0.0. A DHCP device's address fields are ignored, and a panel
    // name typed without its prefix ("Desk") equals the reported prefixed name. Clearing the
    // primary DNS or switching the mode does count.
    void saveOnlyWithAChange_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("changed");
        QTest::newRow("as reported") << 0 << "" << QVariant() << false;
        QTest::newRow("a new address") << 0 << "ip" << QVariant("10.77.0.40") << true;
        QTest::newRow("the same address with a leading zero") << 0 << "ip" << QVariant("10.77.0.011") << false;
        QTest::newRow("secondary DNS cleared to empty, was none") << 0 << "dns2" << QVariant("") << false;
        QTest::newRow("primary DNS cleared") << 0 << "dns1" << QVariant("") << true;
        QTest::newRow("the mode") << 0 << "fixedAddress" << QVariant(false) << true;
        QTest::newRow("a DHCP device's address fields") << 1 << "ip" << QVariant("10.77.0.99") << false;
        QTest::newRow("a panel's name without its prefix") << 1 << "name" << QVariant("Desk") << false;
        QTest::newRow("a panel's new name") << 1 << "name" << QVariant("Hall") << true;
        QTest::newRow("no device shown") << 7 << "name" << QVariant("Hall") << false;
    }

    void saveOnlyWithAChange()
    {
        QFETCH(int, row);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(bool, changed);
        // isChanged is false even before any row is shown.
        DetailsCheck check{DetailsCheck::ContextSource(contextOf)};
        QCOMPARE(check.isChanged(), false);
        show(check, row);
        QCOMPARE(check.isChanged(), false);
        // The spy is made after show(), so it counts only the signals from the single edit below.
        QSignalSpy results(&check, &DetailsCheck::resultChanged);
        if (!property.isEmpty()) {
            // QObject::setProperty returns true only for a declared Q_PROPERTY, so this also
            // checks that the named field is exposed to the panel.
            QVERIFY(check.setProperty(property.toLatin1().constData(), value));
            QVERIFY(results.count() > 0);
        }
        QCOMPARE(check.isChanged(), changed);
        // The "changed" property read through the meta-object must agree with isChanged().
        QCOMPARE(check.property("changed").toBool(), changed);
    }

    // The limit is 15 characters. A camera's name counts as typed: 9 characters leave room for 6,
    // and 16 are refused. A panel's name is counted with the 7-character prefix: "Hall" gives 7 +
    // 4 = 11 with 4 left, 8 characters give exactly 15 and are accepted, and 9 give 16 and are
    // refused. A name that already carries the panel's marker gets no prefix and counts 12, with
    // room for 3.
    void nameCounter_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("refused");
        QTest::newRow("camera, 9") << 0 << "ABCDEFGHI" << "" << 6 << "9/15 characters" << false;
        QTest::newRow("camera, 16") << 0 << "ABCDEFGHIJKLMNOP" << "" << 0 << "16/15 characters" << true;
        QTest::newRow("panel, 8") << 1 << "ABCDEFGH" << "KPL500_" << 0 << "With KPL500_: 15/15 characters, 0 left" << false;
        QTest::newRow("panel, 9") << 1 << "ABCDEFGHI" << "KPL500_" << 0 << "With KPL500_: 16/15 characters, 0 left" << true;
        QTest::newRow("panel, 4") << 1 << "Hall" << "KPL500_" << 4 << "With KPL500_: 11/15 characters, 4 left" << false;
        QTest::newRow("panel, its marker") << 1 << "KPL-500-Hall" << "" << 3 << "12/15 characters" << false;
    }

    void nameCounter()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        QFETCH(int, room);
        QFETCH(QString, counter);
        QFETCH(bool, refused);
        DetailsCheck check{DetailsCheck::ContextSource(contextOf)};
        show(check, row);
        check.setName(name);
        QCOMPARE(check.namePrefix(), prefix);
        QCOMPARE(check.nameRoom(), room);
        QCOMPARE(check.nameCounter(), counter);
        // "name" is refused exactly when the counted length passes 15, and only then does textFor
        // give a message.
        QCOMPARE(check.refused().contains(QStringLiteral("name")), refused);
        QCOMPARE(check.textFor(QStringLiteral("name")).isEmpty(), !refused);
    }

    void marksGoWithTheirFieldAndTheDevice()
    {
        DetailsCheck check{DetailsCheck::ContextSource(contextOf)};
        show(check, 0);
        // The .255 address is the broadcast address of the computer's /24 network. The gateway
        // lies outside that network. Both are refused at once, but neither is marked until
        // markRefused.
        check.setIp(QStringLiteral("10.77.0.255"));
        check.setGateway(QStringLiteral("192.168.1.1"));
        QCOMPARE(check.marked(), QStringList{});  // nothing marked while typing
        check.markRefused();
        // Both refused fields are marked, listed in this order, ip then gateway.
        QCOMPARE(check.marked(), (QStringList{"ip", "gateway"}));
        QVERIFY(check.textFor(QStringLiteral("ip")).contains(QStringLiteral("broadcast address of 10.77.0.0/24")));

        QSignalSpy marks(&check, &DetailsCheck::marksChanged);
        check.setIp(QStringLiteral("10.77.0.254"));  // still refused, but edited: its mark goes
        QCOMPARE(check.marked(), QStringList{"gateway"});
        // Removing the single ip mark sends exactly one marksChanged.
        QCOMPARE(marks.count(), 1);
        check.setName(QStringLiteral("Other"));  // another field keeps its mark
        QCOMPARE(check.marked(), QStringList{"gateway"});
        check.setRow(1);  // another device
        QCOMPARE(check.marked(), QStringList{});

        show(check, 0);
        // A mask that leaves no room for hosts is refused and, after markRefused, marked.
        check.setMask(QStringLiteral("255.255.255.254"));
        check.markRefused();
        QCOMPARE(check.marked(), QStringList{"mask"});
        check.clearMarks();  // the panel closed
        QCOMPARE(check.marked(), QStringList{});
        // To DHCP: the address fields no longer count, nor do their marks.
        check.markRefused();
        // The mask mark that markRefused set just above is dropped by switching the mode alone.
        check.setFixedAddress(false);
        QCOMPARE(check.marked(), QStringList{});
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDetailsCheck)
#include "tst_detailscheck.moc"
