// Random and mutated datagrams into a running controller, through a real socket in the
// sandbox. Whatever arrives, the controller keeps running, reads every datagram, lists
// exactly the devices whose datagrams the codec decodes as discovery replies (each MAC
// once, at most 100 rows) and does not grow while it works.
//
// The expected table is kept with the codec alone: a datagram may add a row only when
// classify() calls it a discovery reply and decodeDiscoveryReply() reads one from it.
// The generator is seeded (ORVO_HARDENING_SEED overrides the seed; a failure names it).
#include "orvo.h"
#include "sandboxpeer.h"

#include <QRandomGenerator>
#include <QtTest>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORVO_UNDER_ASAN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVO_UNDER_ASAN
#endif
#endif

using namespace Datagram;

namespace {

// The controller's debug lines are formatted as usual but only counted, not kept.
int readLines = 0;
QtMessageHandler previousHandler = nullptr;
void countReadLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("Read length :")))
        ++readLines;
    else if (previousHandler && qstrcmp(context.category, "default") == 0)
        previousHandler(type, context, message);  // the test's own lines
}

enum class Source { RandomBytes, MatchingLength, MutatedDiscovery, MutatedOtherReplies, Mixed };

class DatagramSource
{
public:
    explicit DatagramSource(quint32 seed)
        : random(seed)
    {
        // A pool of devices, so that mutations of their replies also repeat MAC addresses.
        for (int n = 0; n < 300; ++n) {
            DeviceInfo device;
            device.isDhcp = n % 2;
            device.hostName = QStringLiteral("cam-%1").arg(n);
            device.mac = QStringLiteral("02:4E:56:06:%1:%2").arg(n / 256, 2, 16, QLatin1Char('0')).arg(n % 256, 2, 16, QLatin1Char('0'));
            device.ip = QStringLiteral("10.77.%1.%2").arg(n / 250).arg(n % 250 + 1);
            device.netmask = QStringLiteral("255.255.0.0");
            device.gateway = device.primaryDns = device.secondaryDns = QStringLiteral("10.77.0.254");
            discoveryReplies << encodeDiscoveryReply(device);
        }
        otherReplies << encodeModelReply(0x0927, 0x5713) << encodeModelReply(0x12AB, 0x000F)
                     << encodeModelNameReply(QStringLiteral("CMX410")) << encodeModelNameReply(QString())
                     << encodeAcknowledgement(0x02, 0x06) << encodeAcknowledgement(0x03, NegativeAcknowledge)
                     << discoveryRequest();
    }

    QByteArray next(Source source)
    {
        switch (source) {
        case Source::RandomBytes:
            return bytes(int(random.bounded(1501)));
        case Source::MatchingLength:
            return withMatchingLength(bytes(4 + int(random.bounded(1497))));
        case Source::MutatedDiscovery:
            return mutated(discoveryReplies.at(int(random.bounded(discoveryReplies.size()))));
        case Source::MutatedOtherReplies:
            return mutated(otherReplies.at(int(random.bounded(otherReplies.size()))));
        case Source::Mixed:
            return next(Source(random.bounded(int(Source::Mixed))));
        }
        return {};
    }

private:
    QByteArray bytes(int size)
    {
        QByteArray data(size, Qt::Uninitialized);
        for (char &c : data)
            c = char(random.bounded(256));
        return data;
    }

    // A header that fits: length = size, and a code the controller handles, mostly.
    QByteArray withMatchingLength(QByteArray data)
    {
        static const quint8 codes[] = {0x00, 0x00, 0x40, 0x41};
        data[0] = char(data.size() >> 8);
        data[1] = char(data.size() & 0xFF);
        if (random.bounded(5) != 0)
            data[3] = char(codes[random.bounded(4)]);
        return data;
    }

    QByteArray mutated(QByteArray data)
    {
        const int mutations = int(random.bounded(5));  // 0: the reply as it is (a duplicate, often)
        for (int m = 0; m < mutations; ++m) {
            switch (random.bounded(5)) {
            case 0:  // flip a bit
                if (!data.isEmpty()) {
                    const int at = int(random.bounded(data.size()));
                    data[at] = char(data.at(at) ^ (1 << random.bounded(8)));
                }
                break;
            case 1:  // any byte
                if (!data.isEmpty())
                    data[int(random.bounded(data.size()))] = char(random.bounded(256));
                break;
            case 2:  // cut short
                data.truncate(int(random.bounded(data.size() + 1)));
                break;
            case 3:  // extend
                data.append(bytes(int(random.bounded(64))));
                break;
            case 4:  // a header that fits the new size
                if (data.size() >= 2)
                    data = withMatchingLength(data.size() >= 4 ? data : data + QByteArray(2, '\0'));
                break;
            }
        }
        return data;
    }

    QRandomGenerator random;
    QList<QByteArray> discoveryReplies;
    QList<QByteArray> otherReplies;
};

// The device table the controller must show, kept with the codec alone.
struct ExpectedTable {
    QList<DeviceInfo> rows;
    int added = 0;  // rows added since the start, over every "clear"

    void receive(const QByteArray &datagram)
    {
        if (classify(datagram) != ReplyKind::Discovery)
            return;
        const std::optional<DiscoveryReply> reply = decodeDiscoveryReply(datagram);
        if (!reply || rows.size() >= ORVO::MaxDevices)
            return;
        for (const DeviceInfo &row : qAsConst(rows)) {
            if (row.mac == reply->device.mac)
                return;
        }
        rows << reply->device;
        ++added;
    }
};

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

} // namespace

Q_DECLARE_METATYPE(Source)

class TestHardeningDatagrams : public QObject
{
    Q_OBJECT

private:
    // Batches stay well inside the socket's receive buffer even at 1500 bytes each.
    static constexpr int BatchSize = 48;

    std::unique_ptr<ORVO> orvo;
    UdpPeer device;  // the devices' side, port 5002 (so the flood guard never drops)
    quint32 seed = 20240611;
    ExpectedTable expected;
    int sent = 0;

    // Sends `count` datagrams from `source` in batches; after each batch the controller
    // drains its socket and its table is compared with the expected one.
    void sendAndCompare(DatagramSource &source, Source kind, int count)
    {
        for (int done = 0; done < count;) {
            if (expected.rows.size() == ORVO::MaxDevices) {  // a full table took one batch; start over
                orvo->scanSlot(QStringLiteral("clear"));
                expected.rows.clear();
            }
            const int batch = qMin(BatchSize, count - done);
            for (int i = 0; i < batch; ++i) {
                const QByteArray datagram = source.next(kind);
                QCOMPARE(device.send(datagram, Sandbox::toolAddress(), orvo->boundPort()), qint64(datagram.size()));
                expected.receive(datagram);
            }
            QCoreApplication::processEvents();
            done += batch;
            sent += batch;
            QTRY_VERIFY2_WITH_TIMEOUT(readLines == sent,
                                      qPrintable(QStringLiteral("%1 of %2 datagrams read (seed %3)")
                                                     .arg(readLines).arg(sent).arg(seed)),
                                      10000);
            QVERIFY2(compareTable(), qPrintable(QStringLiteral("table differs after %1 datagrams (seed %2)")
                                                    .arg(sent).arg(seed)));
        }
    }

    bool compareTable() const
    {
        if (orvo->listedDeviceCount() != expected.rows.size()) {
            qWarning() << "listed" << orvo->listedDeviceCount() << "expected" << expected.rows.size();
            return false;
        }
        for (int row = 0; row < expected.rows.size(); ++row) {
            const DeviceRecord listed = orvo->deviceAt(row);
            const DeviceInfo &want = expected.rows.at(row);
            if (listed.mac != want.mac || listed.hostName != want.hostName || listed.isDhcp != want.isDhcp
                || listed.ip != want.ip || listed.netmask != want.netmask || listed.gateway != want.gateway
                || listed.primaryDns != want.primaryDns || listed.secondaryDns != want.secondaryDns) {
                qWarning() << "row" << row << "is" << listed.mac << listed.hostName << "expected" << want.mac
                           << want.hostName;
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        if (qEnvironmentVariableIsSet("ORVO_HARDENING_SEED"))
            seed = quint32(qEnvironmentVariableIntValue("ORVO_HARDENING_SEED"));
        qInfo("seed %u", seed);
        QVERIFY2(device.bind(Sandbox::deviceAddress(), DevicePort), qPrintable(device.errorString()));
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        previousHandler = qInstallMessageHandler(countReadLines);
    }

    void init()
    {
        orvo->scanSlot(QStringLiteral("clear"));
        expected.rows.clear();
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        orvo.reset();
    }

    void onlyDiscoveryRepliesAddRows_data()
    {
        QTest::addColumn<Source>("kind");
        QTest::addColumn<int>("count");
        QTest::newRow("random bytes, 0 to 1500") << Source::RandomBytes << 25000;
        QTest::newRow("random bytes, matching length field") << Source::MatchingLength << 25000;
        QTest::newRow("mutated discovery replies") << Source::MutatedDiscovery << 25000;
        QTest::newRow("mutated model, model-name and acknowledgement replies") << Source::MutatedOtherReplies << 25000;
    }

    void onlyDiscoveryRepliesAddRows()
    {
        QFETCH(Source, kind);
        QFETCH(int, count);
        DatagramSource source(seed + quint32(kind));
        const int addedBefore = expected.added;
        sendAndCompare(source, kind, count);
        QVERIFY(!QTest::currentTestFailed());
        qInfo("%d of %d datagrams added a row", expected.added - addedBefore, count);
    }

    void residentMemoryStaysFlat()
    {
        // A first round settles the allocator; the second must not add to it.
        DatagramSource source(seed + 100);
        sendAndCompare(source, Source::Mixed, 25000);
        if (QTest::currentTestFailed())
            return;
        const qint64 before = residentBytes();
        sendAndCompare(source, Source::Mixed, 25000);
        if (QTest::currentTestFailed())
            return;
        const qint64 after = residentBytes();
#if defined(ORVO_UNDER_ASAN)
        QSKIP("AddressSanitizer keeps freed memory in its quarantine: resident memory is not the program's");
#endif
        QVERIFY(before > 0 && after > 0);
        qInfo("resident memory %.1f MiB -> %.1f MiB", before / 1048576.0, after / 1048576.0);
        QVERIFY2(after - before < 2 * 1024 * 1024,
                 qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg((after - before) / 1024)));
    }
};

QTEST_GUILESS_MAIN(TestHardeningDatagrams)
#include "tst_hardening_datagrams.moc"
