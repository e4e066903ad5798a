// The pure part of a batch plan: names from a pattern with a counter, and addresses counted
// up past those in use, each passed address told once.
#include "batchplanner.h"

#include <QHostAddress>
#include <QtTest>

namespace {

quint32 ip(const char *text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

QStringList texts(const QList<quint32> &addresses)
{
    QStringList list;
    for (quint32 address : addresses)
        list << QHostAddress(address).toString();
    return list;
}

} // namespace

class TestBatchPlanner : public QObject
{
    Q_OBJECT

private slots:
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
        bool good = !ok;
        QCOMPARE(BatchPlanner::expandName(pattern, counter, &good), expected);
        QCOMPARE(good, ok);
    }

    void countAddresses_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("used");  // address=holder
        QTest::addColumn<int>("prefix");
        QTest::addColumn<QStringList>("planned");
        QTest::addColumn<QStringList>("skips");  // address:reason:holder
        QTest::addColumn<int>("missing");
        QTest::newRow("nothing in use") << "10.0.0.10" << 3 << QStringList() << 24
                                        << QStringList{"10.0.0.10", "10.0.0.11", "10.0.0.12"} << QStringList() << 0;
        QTest::newRow("two in use, one first")
            << "10.0.0.10" << 3 << QStringList{"10.0.0.10=Cam-3", "10.0.0.12=this computer"} << 24
            << QStringList{"10.0.0.11", "10.0.0.13", "10.0.0.14"}
            << QStringList{"10.0.0.10:used:Cam-3", "10.0.0.12:used:this computer"} << 0;
        QTest::newRow("over the broadcast and network addresses")
            << "10.0.0.253" << 3 << QStringList() << 24 << QStringList{"10.0.0.253", "10.0.0.254", "10.0.1.1"}
            << QStringList{"10.0.0.255:broadcast:", "10.0.1.0:network:"} << 0;
        QTest::newRow("a /16 counts across the third byte")
            << "10.0.0.254" << 3 << QStringList() << 16 << QStringList{"10.0.0.254", "10.0.0.255", "10.0.1.0"}
            << QStringList() << 0;
        QTest::newRow("no mask known") << "10.0.0.255" << 2 << QStringList() << -1
                                       << QStringList{"10.0.0.255", "10.0.1.0"} << QStringList() << 0;
        QTest::newRow("the end of the address space")
            << "255.255.255.254" << 3 << QStringList() << -1 << QStringList{"255.255.255.254", "255.255.255.255"}
            << QStringList() << 1;
        QTest::newRow("none wanted") << "10.0.0.1" << 0 << QStringList{"10.0.0.1=x"} << 24 << QStringList()
                                     << QStringList() << 0;
    }

    void countAddresses()
    {
        QFETCH(QString, first);
        QFETCH(int, count);
        QFETCH(QStringList, used);
        QFETCH(int, prefix);
        QFETCH(QStringList, planned);
        QFETCH(QStringList, skips);
        QFETCH(int, missing);
        QHash<quint32, QString> holders;
        for (const QString &pair : used)
            holders.insert(ip(qPrintable(pair.section(QLatin1Char('='), 0, 0))), pair.section(QLatin1Char('='), 1));
        const BatchPlanner::Addresses result = BatchPlanner::countAddresses(ip(qPrintable(first)), count, holders, prefix);
        QCOMPARE(texts(result.planned), planned);
        QStringList told;
        for (const BatchPlanner::Skip &skip : result.skips) {
            const char *reason = skip.reason == BatchPlanner::Skip::Reason::Used ? "used"
                : skip.reason == BatchPlanner::Skip::Reason::NetworkAddress      ? "network"
                                                                                 : "broadcast";
            told << QStringLiteral("%1:%2:%3").arg(QHostAddress(skip.address).toString(), QLatin1String(reason), skip.usedBy);
        }
        QCOMPARE(told, skips);
        QCOMPARE(result.missing, missing);
    }
};

QTEST_APPLESS_MAIN(TestBatchPlanner)
#include "tst_batchplanner.moc"
