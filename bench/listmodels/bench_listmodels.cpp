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
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
    clock.start();
    list.search();
    const bool complete = QTest::qWaitFor([&] { return list.total() == Count && modelsKnown(list.entries()) == Count; }, 60000);
    const double seconds = (clock.nsecsElapsed() - lastReplyNs) / 1e9;
    simulator.terminate();
    simulator.waitForFinished(5000);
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
