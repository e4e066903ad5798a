// The steps of a save from the request and what is known of the device: which commands, in
// which order, when the device is moved by its MAC first, and when nothing may be sent.
#include "saveplan.h"

#include <QtTest>

using SavePlan::Refusal;

// Registering Refusal lets it be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(SavePlan::Refusal)

namespace {

// The request is always for the same MAC and name with fixed-address settings; only the IP varies
// between rows.
SaveRequest fixed(const QString &ip)
{
    SaveRequest request;
    request.mac = QStringLiteral("02:4E:56:06:00:01");
    request.hostName = QStringLiteral("Cam-1");
    request.fixedAddress = true;
    request.ip = ip;
    request.netmask = QStringLiteral("255.255.255.0");
    request.gateway = QStringLiteral("10.77.0.1");
    request.primaryDns = QStringLiteral("10.77.0.1");
    request.secondaryDns = QStringLiteral("0.0.0.0");
    return request;
}

// The device answers from 10.77.0.20 and reports that address.
SavePlan::Facts at20(const QString &flags)
{
    // Flags are matched as substrings, so "wanted off link" also contains "off link" and marks the
    // device itself off link too. The rows that use it set both anyway.
    SavePlan::Facts facts;
    facts.listedIp = QStringLiteral("10.77.0.20");
    facts.replyAddress = QStringLiteral("10.77.0.20");
    facts.maker = !flags.contains(QLatin1String("other maker"));
    facts.onLink = !flags.contains(QLatin1String("off link"));
    facts.shared = flags.contains(QLatin1String("shared"));
    facts.wantedOnLink = !flags.contains(QLatin1String("wanted off link"));
    facts.nameChanged = flags.contains(QLatin1String("name"));
    facts.addressChanged = flags.contains(QLatin1String("address"));
    return facts;
}

// Joining the command keywords with single spaces lets a whole plan be compared against one
// expected string, order included.
QString keywords(const QList<SavePlan::Step> &steps)
{
    QStringList words;
    for (const SavePlan::Step &step : steps)
        words << QString::fromLatin1(Datagram::commandInfo(step.command).keyword);
    return words.join(QLatin1Char(' '));
}

// Whole is the full address sequence. Rest is Whole without the mode and IP commands, which the
// MAC-addressed Move has already sent, so only the remaining four follow after the move.
const QString Whole = QStringLiteral("SET_DHCPMODE SET_IPADR SET_GATEWAY SET_NETMASK SET_PRIDNS SET_SECDNS");
const QString Rest = QStringLiteral("SET_GATEWAY SET_NETMASK SET_PRIDNS SET_SECDNS");
const QString Move = QStringLiteral("SET_DHCPMODE SET_IPADR RESET");

} // namespace

class TestSavePlan : public QObject
{
    Q_OBJECT

private slots:
    void stepsOfASave_data()
    {
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("phaseTwoFrom");
        QTest::addColumn<QString>("moveTo");

        QTest::newRow("name only, fixed") << false << "10.77.0.20" << "name" << Refusal::None << "SET_DHCPNAME RESET" << -1 << "";
        // A changed address adds Whole after the name, followed by RESET, and moveTo takes the new
        // IP.
        QTest::newRow("name and a new address") << false << "10.77.0.30" << "name address" << Refusal::None
                                                << "SET_DHCPNAME " + Whole + " RESET" << -1 << "10.77.0.30";
        // For a device of another maker no RESET is appended, and moveTo stays empty even though
        // the address changes.
        QTest::newRow("another maker: no reboot") << false << "10.77.0.30" << "name address other maker" << Refusal::None
                                                  << "SET_DHCPNAME " + Whole << -1 << "";
        QTest::newRow("to DHCP with a name") << true << "" << "name address" << Refusal::None
                                             << "SET_DHCPNAME SET_DHCPMODE RESET" << -1 << "";
        QTest::newRow("to DHCP, name kept") << true << "" << "address" << Refusal::None << "SET_DHCPMODE RESET" << -1 << "";
        // When the device shares its address or sits off link, the plan starts with the three Move
        // steps. phaseTwoFrom = 3 then points at SET_DHCPNAME, the first step sent after the move.
        // Rows without a move expect -1.
        QTest::newRow("shared: moved by MAC first") << false << "10.77.0.30" << "name address shared" << Refusal::None
                                                    << Move + " SET_DHCPNAME " + Rest + " RESET" << 3 << "10.77.0.30";
        QTest::newRow("another subnet: moved by MAC first") << false << "10.77.0.30" << "name address off link"
                                                            << Refusal::None << Move + " SET_DHCPNAME " + Rest + " RESET" << 3
                                                            << "10.77.0.30";
        // Every refused row expects no steps at all, not a partial plan.
        QTest::newRow("shared, keeping its address") << false << "10.77.0.20" << "name shared" << Refusal::AddressShared
                                                     << "" << -1 << "";
        QTest::newRow("another subnet, name only") << false << "10.77.0.20" << "name off link" << Refusal::Unreachable
                                                   << "" << -1 << "";
        QTest::newRow("another subnet, new address also off link")
            << false << "192.168.9.9" << "name address off link wanted off link" << Refusal::Unreachable << "" << -1 << "";
        // A shared address cannot be left by MAC when the device is of another maker, so the save
        // is refused rather than moved.
        QTest::newRow("shared, another maker: cannot be moved") << false << "10.77.0.30" << "name address shared other maker"
                                                                << Refusal::AddressShared << "" << -1 << "";
        // The mode alone is MAC-addressed: it may go wherever the device is.
        QTest::newRow("shared, to DHCP without a name") << true << "" << "address shared" << Refusal::None
                                                        << "SET_DHCPMODE RESET" << -1 << "";
    }

    void stepsOfASave()
    {
        QFETCH(bool, dhcp);
        QFETCH(QString, ip);
        QFETCH(QString, flags);
        QFETCH(Refusal, refusal);
        QFETCH(QString, steps);
        QFETCH(int, phaseTwoFrom);
        QFETCH(QString, moveTo);
        // For DHCP rows the request is rebuilt with only the MAC and name set, so none of the
        // fixed-address fields from fixed() reach the plan.
        SaveRequest request = fixed(ip);
        if (dhcp) {
            request = SaveRequest();
            request.mac = QStringLiteral("02:4E:56:06:00:01");
            request.hostName = QStringLiteral("Cam-1");
        }
        // Default Pauses are passed because this test checks only commands and order; pause values
        // are covered below.
        const SavePlan::Plan plan = SavePlan::forSave(request, at20(flags), SavePlan::Pauses());
        QCOMPARE(plan.refusal, refusal);
        QCOMPARE(keywords(plan.steps), steps);
        QCOMPARE(plan.phaseTwoFrom, phaseTwoFrom);
        QCOMPARE(plan.moveTo, moveTo);
        // Whenever a move target is planned, plan.move must hold exactly the three Move commands.
        if (!moveTo.isEmpty())
            QCOMPARE(keywords(plan.move), Move);
    }

    // The devices' pauses: 200 ms more after the address, the settling time before the reboot.
    void pausesOfTheWholeSequence()
    {
        // The plan is SET_DHCPNAME, Whole and RESET, eight steps in all. With Pauses{500, 200,
        // 3000}, index 0 gets 0 and most others get 500. Index 2 (SET_IPADR) gets 500 + 200 = 700,
        // and index 6 (SET_SECDNS) gets 500 + 3000 = 3500.
        const SavePlan::Plan plan = SavePlan::forSave(fixed(QStringLiteral("10.77.0.30")), at20(QStringLiteral("name address")),
                                                      SavePlan::Pauses{500, 200, 3000});
        QList<int> pauses;
        for (const SavePlan::Step &step : plan.steps)
            pauses << step.pauseMs;
        QCOMPARE(pauses, (QList<int>{0, 500, 700, 500, 500, 500, 3500, 500}));
        // The SET_IPADR step carries both the new IP and the gateway from the request. SET_SECDNS
        // carries the request's secondary DNS, 0.0.0.0.
        QCOMPARE(plan.steps.at(2).value, QStringLiteral("10.77.0.30"));
        QCOMPARE(plan.steps.at(2).gateway, QStringLiteral("10.77.0.1"));
        QCOMPARE(plan.steps.at(6).value, QStringLiteral("0.0.0.0"));
    }
};

// No QApplication is created; the plan is computed without any Qt event loop or GUI.
QTEST_APPLESS_MAIN(TestSavePlan)
#include "tst_saveplan.moc"
