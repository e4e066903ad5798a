// The window's device list against 100 devices played by orvo-devsim inside scripts/sandbox,
// each answering 50 ms late: the seconds from the last new device of a search until the
// list holds every device's model, against the floor of asking one device at a time (the
// controller's pause after each model query, once per device).
#include "benchtable.h"
#include "devsimprocess.h"
#include "devicelist.h"
#include "devicelistmodel.h"
#include "orvo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int Count = 100;

int fail(const QString &message)
{
    std::fprintf(stderr, "bench_listmodels: %s\n", qPrintable(message));
    return 1;
}

int modelsKnown(DeviceListModel *entries)
{
    int known = 0;
    for (int row = 0; row < entries->rowCount(); ++row)
        known += entries->entryAt(row).record.modelName.isEmpty() ? 0 : 1;
    return known;
}

// The datagrams the kernel dropped for the UDP socket on this local port because its receive
// buffer was full (the last column of /proc/net/udp); -1 when the socket is not found.
qint64 socketDrops(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray portSuffix = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    table.readLine();  // the header
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        if (fields.size() > 2 && fields.at(1).endsWith(portSuffix))
            return fields.constLast().toLongLong();
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    if (qEnvironmentVariableIsEmpty("ORVO_SANDBOX"))
        return fail(QStringLiteral("run me inside scripts/sandbox"));
    QTemporaryDir folder;
    QProcess simulator;
    if (!startSimulator(simulator, folder.filePath(QStringLiteral("devsim.log")), Count, {"--delay", "50"}))
        return fail(QStringLiteral("the simulator did not start"));

    ORVO orvo;
    if (!orvo.bindToAddress(QHostAddress(QStringLiteral("10.77.0.1"))))
        return fail(QStringLiteral("cannot bind 10.77.0.1"));
    DeviceList list(&orvo);
    list.setProperty("asksEveryRow", true);
    QElapsedTimer clock;
    qint64 lastReplyNs = 0;
    // The reply that listed the last new device; the repeated requests' answers add none.
    QObject::connect(list.entries(), &QAbstractItemModel::rowsInserted, &list,
                     [&] { lastReplyNs = clock.nsecsElapsed(); });
    // Waited for as the window's event loop runs: QTest::qWaitFor sleeps 10 ms between its
    // turns of the loop, and the controller reads one datagram per turn, so it would let
    // through only about a hundred datagrams a second and the socket's buffer would overflow.
    QEventLoop loop;
    bool complete = false;
    auto check = [&] {
        if (list.total() == Count && modelsKnown(list.entries()) == Count) {
            complete = true;
            loop.quit();
        }
    };
    QObject::connect(&list, &DeviceList::modelKnown, &loop, check);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    clock.start();
    list.search();
    loop.exec();
    const double seconds = (clock.nsecsElapsed() - lastReplyNs) / 1e9;
    const qint64 dropped = socketDrops(orvo.boundPort());
    simulator.terminate();
    simulator.waitForFinished(5000);
    if (dropped != 0)
        std::fprintf(stderr, "bench_listmodels: the controller's socket dropped %lld datagrams (buffer full)\n",
                     static_cast<long long>(dropped));
    if (!complete)
        return fail(QStringLiteral("%1 of %2 models listed").arg(modelsKnown(list.entries())).arg(Count));

    const double oneByOne = Count * ORVO::pauseAfter(Datagram::Command::GetModel) / 1000.0;
    if (qEnvironmentVariableIsEmpty("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    BenchTable::row("window list: models of 100 devices, answers 50 ms late", "after the last device listed",
                    BenchTable::format(seconds, "s"), "one at a time (pauses alone)", BenchTable::format(oneByOne, "s"),
                    seconds / oneByOne);
    return 0;
}
