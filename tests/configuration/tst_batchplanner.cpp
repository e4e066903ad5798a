// The pure part of a batch plan: names from a pattern with a counter, addresses counted up
// past those in use and the gateway, within the subnet, each passed address told once; and
// the preview's order by any column.
#include "batchmodels.h"
#include "batchplanner.h"

#include <QHostAddress>
#include <QtTest>

namespace {

// Parses dotted text through QHostAddress into a host-order 32-bit value. Text that is not an IPv4
// address yields 0, which is also the value the test passes as the gateway when a row names none.
quint32 ip(const char *text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

// Turns planned addresses back into dotted text, so the comparison runs against the table's string
// lists and a failure prints readable addresses rather than 32-bit numbers.
QStringList texts(const QList<quint32> &addresses)
{
    QStringList list;
    for (quint32 address : addresses)
        list << QHostAddress(address).toString();
    return list;
}

} // namespace

// Checks BatchPlanner's pure functions and the preview model's sorting through data-driven rows.
// Neither needs a device or the network.
class TestBatchPlanner : public QObject
{
    Q_OBJECT

private slots:
    // {n} is the counter and {n:WW} pads it with zeros to a minimum width that is never a cut: 123
    // with {n:02} stays "Cam-123". Any pattern that is malformed, such as an unknown field, width
    // 00, an unclosed brace or a stray closing brace, comes back unchanged with ok false.
    void expandName_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain counter") << "Cam-{n}" << 7 << "Cam-7" << true;
        QTest::newRow("two digits") << "Cam-{n:02}" << 7 << "Cam-07" << true;
        QTest::newRow("two digits, wider number") << "Cam-{n:02}" << 123 << "Cam-123" << true;
        QTest::newRow("three digits") << "{n:03}-Rack" << 9 << "009-Rack" << true;
        QTest::newRow("twice") << "R{n}-C{n:02}" << 4 << "R4-C04" << true;
        QTest::newRow("no counter") << "Cam" << 3 << "Cam" << true;
        QTest::newRow("unknown field") << "Cam-{x}" << 3 << "Cam-{x}" << false;
        QTest::newRow("width zero") << "Cam-{n:00}" << 3 << "Cam-{n:00}" << false;
        QTest::newRow("unclosed") << "Cam-{n" << 3 << "Cam-{n" << false;
        QTest::newRow("stray closing brace") << "Cam-}" << 3 << "Cam-}" << false;
    }

    void expandName()
    {
        QFETCH(QString, pattern);
        QFETCH(int, counter);
        QFETCH(QString, expected);
        QFETCH(bool, ok);
        // The flag starts as the opposite of the expected value, so the comparison below proves
        // that expandName wrote it and did not just leave it alone.
        bool good = !ok;
        QCOMPARE(BatchPlanner::expandName(pattern, counter, &good), expected);
        QCOMPARE(good, ok);
    }

    // Holders are listed as "address=holder" and skips as "address:reason:holder", with an empty
    // holder for gateway and network skips. A prefix of -1 means no mask is known, and "missing"
    // is how many of the wanted addresses could not be planned.
    void countAddresses_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("used");  // address=holder
        QTest::addColumn<int>("prefix");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QStringList>("planned");
        QTest::addColumn<QStringList>("skips");  // address:reason:holder
        QTest::addColumn<int>("missing");
        QTest::newRow("nothing in use") << "10.0.0.10" << 3 << QStringList() << 24 << ""
                                        << QStringList{"10.0.0.10", "10.0.0.11", "10.0.0.12"} << QStringList() << 0;
        // The first address itself may be in use. Both used addresses are passed over and told in
        // address order, each with its holder, and counting goes on until three are planned: .11,
        // .13, .14.
        QTest::newRow("two in use, one first")
            << "10.0.0.10" << 3 << QStringList{"10.0.0.10=Cam-3", "10.0.0.12=this computer"} << 24 << ""
            << QStringList{"10.0.0.11", "10.0.0.13", "10.0.0.14"}
            << QStringList{"10.0.0.10:used:Cam-3", "10.0.0.12:used:this computer"} << 0;
        QTest::newRow("the gateway is passed over")
            << "10.0.0.1" << 3 << QStringList() << 24 << "10.0.0.2" << QStringList{"10.0.0.1", "10.0.0.3", "10.0.0.4"}
            << QStringList{"10.0.0.2:gateway:"} << 0;
        // Under /24, .253 and .254 are planned. .255 is the broadcast address, so counting stops
        // there: it is neither planned nor told as a skip, and one address stays missing.
        QTest::newRow("ends before the broadcast address, not in the next subnet")
            << "10.0.0.253" << 3 << QStringList() << 24 << "" << QStringList{"10.0.0.253", "10.0.0.254"}
            << QStringList() << 1;
        // Traced: .250 through .253 are planned, .254 is the gateway and is told, and .255 ends
        // the subnet. That gives four planned out of six, so 2 are missing.
        QTest::newRow("past the gateway at the subnet's end")
            << "10.0.0.250" << 6 << QStringList() << 24 << "10.0.0.254"
            << QStringList{"10.0.0.250", "10.0.0.251", "10.0.0.252", "10.0.0.253"} << QStringList{"10.0.0.254:gateway:"}
            << 2;
        // The network's own address .0 is told with reason "network" and skipped, and the count
        // then goes on from .1.
        QTest::newRow("the network's own address first")
            << "10.0.1.0" << 2 << QStringList() << 24 << "" << QStringList{"10.0.1.1", "10.0.1.2"}
            << QStringList{"10.0.1.0:network:"} << 0;
        // Starting on the broadcast address plans nothing and tells nothing, so both wanted
        // addresses are missing.
        QTest::newRow("first address is the broadcast address")
            << "10.0.0.255" << 2 << QStringList() << 24 << "" << QStringList() << QStringList() << 2;
        QTest::newRow("a /16 counts across the third byte")
            << "10.0.0.254" << 3 << QStringList() << 16 << "" << QStringList{"10.0.0.254", "10.0.0.255", "10.0.1.0"}
            << QStringList() << 0;
        // With no mask there is no subnet end, so .255 is planned and counting carries into
        // 10.0.1.0.
        QTest::newRow("no mask known") << "10.0.0.255" << 2 << QStringList() << -1 << ""
                                       << QStringList{"10.0.0.255", "10.0.1.0"} << QStringList() << 0;
        QTest::newRow("the end of the address space")
            << "255.255.255.254" << 3 << QStringList() << -1 << "" << QStringList{"255.255.255.254", "255.255.255.255"}
            << QStringList() << 1;
        // A count of zero plans nothing and tells nothing, not even for a first address that is in
        // use.
        QTest::newRow("none wanted") << "10.0.0.1" << 0 << QStringList{"10.0.0.1=x"} << 24 << "" << QStringList()
                                     << QStringList() << 0;
    }

    void countAddresses()
    {
        QFETCH(QString, first);
        QFETCH(int, count);
        QFETCH(QStringList, used);
        QFETCH(int, prefix);
        QFETCH(QString, gateway);
        QFETCH(QStringList, planned);
        QFETCH(QStringList, skips);
        QFETCH(int, missing);
        QHash<quint32, QString> holders;
        // The text before the first '=' is the address, and everything after it, further '='
        // included, is the holder's name.
        for (const QString &pair : used)
            holders.insert(ip(qPrintable(pair.section(QLatin1Char('='), 0, 0))), pair.section(QLatin1Char('='), 1));
        const BatchPlanner::Addresses result = BatchPlanner::countAddresses(ip(qPrintable(first)), count, holders, prefix,
                                                                            gateway.isEmpty() ? 0 : ip(qPrintable(gateway)));
        QCOMPARE(texts(result.planned), planned);
        QStringList told;
        for (const BatchPlanner::Skip &skip : result.skips) {
            // Any reason other than Used or NetworkAddress prints as "gateway", so a reason added
            // later would compare as a gateway skip.
            const char *reason = skip.reason == BatchPlanner::Skip::Reason::Used ? "used"
                : skip.reason == BatchPlanner::Skip::Reason::NetworkAddress      ? "network"
                                                                                 : "gateway";
            told << QStringLiteral("%1:%2:%3").arg(QHostAddress(skip.address).toString(), QLatin1String(reason), skip.usedBy);
        }
        QCOMPARE(told, skips);
        QCOMPARE(result.missing, missing);
    }

    // Clicks on the preview's headers: addresses by value, names case folded, equal keys by
    // MAC whichever way; the plan's own order stays what the batch reads.
    void previewSorts_data()
    {
        // Each entry in clicks is a column number passed to sortBy in turn. The MACs share every
        // octet but the last, so their last two characters identify the rows.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("shown");  // last octet of the MACs
        QTest::newRow("the plan's order") << QList<int>{} << QStringList{"04", "01", "03", "02"};
        QTest::newRow("current IP by value") << QList<int>{BatchPreviewModel::CurrentIpColumn}
                                             << QStringList{"03", "01", "04", "02"};
        QTest::newRow("current IP turned round")
            << QList<int>{BatchPreviewModel::CurrentIpColumn, BatchPreviewModel::CurrentIpColumn}
            << QStringList{"02", "04", "01", "03"};
        // Names compare with case folded, so cam-a/Cam-A and Cam-B/cam-b tie. Each tie is broken
        // by ascending MAC: 01 before 04, and 02 before 03.
        QTest::newRow("name, ties by MAC") << QList<int>{BatchPreviewModel::CurrentNameColumn}
                                           << QStringList{"01", "04", "02", "03"};
        // Descending reverses the name groups, but the MAC tie-break stays ascending: 02, 03, then
        // 01, 04.
        QTest::newRow("name turned round, ties still by MAC")
            << QList<int>{BatchPreviewModel::CurrentNameColumn, BatchPreviewModel::CurrentNameColumn}
            << QStringList{"02", "03", "01", "04"};
        // A click on a new column replaces the earlier sort and does not add to it. Planned IPs
        // .30 to .33 give back the plan's order even though the modes alternate.
        QTest::newRow("mode, then planned IP") << QList<int>{BatchPreviewModel::ModeColumn, BatchPreviewModel::PlannedIpColumn}
                                               << QStringList{"04", "01", "03", "02"};
        QTest::newRow("MAC turned round") << QList<int>{BatchPreviewModel::MacColumn, BatchPreviewModel::MacColumn}
                                          << QStringList{"04", "03", "02", "01"};
        // Clicking PlanOrder drops the MAC sort and shows the rows as the plan lists them again.
        QTest::newRow("back to the plan") << QList<int>{BatchPreviewModel::MacColumn, BatchPreviewModel::PlanOrder}
                                          << QStringList{"04", "01", "03", "02"};
    }

    void previewSorts()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, shown);
        // Builds one preview row whose planned mode equals its current mode, so mode differences
        // never enter the sort.
        auto line = [](const char *mac, const char *name, const char *mode, const char *ip, const char *planned) {
            BatchPreviewLine l;
            l.mac = QStringLiteral("02:4E:56:06:00:") + QLatin1String(mac);
            l.currentName = QLatin1String(name);
            l.currentMode = l.plannedMode = QLatin1String(mode);
            l.currentIp = QLatin1String(ip);
            l.plannedIp = QLatin1String(planned);
            return l;
        };
        // 10.0.0.9 < 10.0.0.10 < 10.0.0.100 < 10.0.1.2 by value, not as text.
        const QList<BatchPreviewLine> plan{line("04", "cam-a", "Fixed", "10.0.0.100", "10.0.0.30"),
                                           line("01", "Cam-A", "DHCP", "10.0.0.10", "10.0.0.31"),
                                           line("03", "Cam-B", "Fixed", "10.0.0.9", "10.0.0.32"),
                                           line("02", "cam-b", "DHCP", "10.0.1.2", "10.0.0.33")};
        BatchPreviewModel model;
        model.setLines(plan);
        for (int column : clicks)
            model.sortBy(column);
        QStringList macs;
        for (const QString &mac : model.shownMacs())
            macs << mac.right(2);
        QCOMPARE(macs, shown);
        // The model's data() at row 0 must follow the shown order as well, and not only
        // shownMacs().
        QCOMPARE(model.data(model.index(0), BatchPreviewModel::MacRole).toString().right(2), shown.first());
        // Sorting changes only what is shown: lines() keeps the plan's order, so its first entry
        // is 04 after any clicks.
        QCOMPARE(model.lines().first().mac.right(2), QStringLiteral("04"));
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestBatchPlanner)
#include "tst_batchplanner.moc"
