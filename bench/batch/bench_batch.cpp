// A batch of 1, 10 and 50 devices configured by `orvoctl apply` with the devices' real
// pauses: the time from the program's start to its exit for each batch size, against the
// same for one device. The devices run side by side, so the ratio should stay near 1
// (target: at most 2 for 50 devices). Runs only inside scripts/sandbox, with orvo-devsim
// playing the devices on orvo1; every run must end with every device confirmed.
#include "benchtable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int DeviceCount = 50;

int fail(const QString &message)
{
    std::fprintf(stderr, "bench_batch: %s\n", qPrintable(message));
    return 1;
}

// Starts the simulator with its log in a file (a pipe that nobody reads would stop it once
// full) and waits for its ready line, collecting the MAC of every device it starts.
bool startSimulator(QProcess &simulator, const QString &logPath, QStringList *macs)
{
    simulator.setStandardOutputFile(logPath);
    simulator.start(QStringLiteral(ORVO_DEVSIM_PATH),
                    {"--count", QString::number(DeviceCount), "--first-address", "10.77.0.10", "--create-on", "orvo1",
                     "--model", "camera", "--mode", "static", "--quiet"});
    if (!simulator.waitForStarted())
        return false;
    QFile log(logPath);
    QByteArray text;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && !text.contains("devices ready")) {
        simulator.waitForFinished(100);
        if (log.isOpen() || log.open(QIODevice::ReadOnly))
            text += log.readAll();
    }
    const QRegularExpression started(QStringLiteral("^\\[10\\.77\\.0\\.\\d+ ([0-9A-F:]{17})\\] camera"));
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = started.match(line);
        if (match.hasMatch())
            *macs << match.captured(1);
    }
    return macs->size() == DeviceCount;
}

// One `orvoctl apply` of the first `count` devices, renaming each; the seconds it took, or
// a negative number when not every device confirmed.
double applyOnce(const QStringList &macs, int count, int round, const QString &folder)
{
    QByteArray csv = "mac,name\n";
    for (int i = 0; i < count; ++i)
        csv += QStringLiteral("%1,B%2-%3\n").arg(macs.at(i)).arg(round).arg(i + 1).toUtf8();
    const QString path = folder + QStringLiteral("/batch.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
        return -1;
    file.close();

    QProcess orvoctl;
    // Its journal stays in the benchmark's folder, out of the user's data.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder);
    orvoctl.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    orvoctl.start(QStringLiteral(ORVOCTL_PATH), {"apply", path, "--interface", "orvo0", "--timeout", "5"});
    orvoctl.waitForFinished(600000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    const QByteArray out = orvoctl.readAllStandardOutput();
    if (orvoctl.exitCode() != 0 || out.count("confirmed") != count) {
        std::fprintf(stderr, "bench_batch: %d devices, exit code %d:\n%s%s", count, orvoctl.exitCode(),
                     out.constData(), orvoctl.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ORVO_SANDBOX"))
        return fail(QStringLiteral("run me inside scripts/sandbox"));
    const int rounds = qMax(1, qEnvironmentVariableIntValue("ORVO_BENCH_ROUNDS") > 0
                                   ? qEnvironmentVariableIntValue("ORVO_BENCH_ROUNDS")
                                   : 3);

    QTemporaryDir folder;
    QProcess simulator;
    QStringList macs;
    if (!startSimulator(simulator, folder.filePath(QStringLiteral("devsim.log")), &macs))
        return fail(QStringLiteral("the simulator did not start its %1 devices").arg(DeviceCount));

    const std::vector<int> sizes{1, 10, 50};
    std::vector<double> medians;
    int round = 0;
    for (int size : sizes) {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            const double seconds = applyOnce(macs, size, ++round, folder.path());
            if (seconds < 0) {
                simulator.terminate();
                simulator.waitForFinished(5000);
                return fail(QStringLiteral("a batch of %1 did not confirm every device").arg(size));
            }
            times.push_back(seconds);
        }
        medians.push_back(BenchTable::median(times));
    }
    simulator.terminate();
    simulator.waitForFinished(5000);

    if (qEnvironmentVariableIsEmpty("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    const std::string benchmark = "batch save, real pauses (" + std::to_string(rounds) + " runs, median)";
    for (size_t i = 0; i < sizes.size(); ++i) {
        BenchTable::row(benchmark, std::to_string(sizes[i]) + " device" + (sizes[i] == 1 ? "" : "s") + ": orvoctl apply, start to exit",
                        BenchTable::format(medians[i], "s"), "1 device", BenchTable::format(medians[0], "s"),
                        medians[i] / medians[0]);
    }
    return 0;
}
