// orvoctl history on a journal of 50 MB (about 85 000 entries) against one of 5 MB: the peak
// memory of the program and its time, for the table, the JSON and --last 20. The journal is
// read a line at a time, so the peak memory should not grow with the journal (target: a
// ratio near 1); the time grows with it, about tenfold. Output goes to /dev/null. No socket
// is opened.
#include "benchtable.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Measured {
    double seconds = -1;
    double peakMiB = 0;
};

// One journal line as the program writes it, with a different id and time each.
QByteArray entryLine(int n)
{
    return QStringLiteral(R"({"journal":1,"id":"b%1","time":"2026-12-%2T%3:%4:00Z","interface":{"name":"orvo0","address":"10.77.0.1"},)"
                          R"("origin":"orvoctl","mac":"02:4E:56:06:%5:%6","kind":"save","before":{"name":"Cam-%1","mode":"static",)"
                          R"("ip":"10.77.0.11","mask":"255.255.255.0","gateway":"10.77.0.254","dns1":"10.77.0.53","dns2":"0.0.0.0"},)"
                          R"("requested":{"name":"Hall-%1","mode":"static","ip":"10.77.0.12","mask":"255.255.255.0","gateway":"10.77.0.254",)"
                          R"("dns1":"10.77.0.53","dns2":"0.0.0.0"},"steps":[{"setting":"name","state":"confirmed"},)"
                          R"({"setting":"ip","state":"confirmed"},{"setting":"reboot","state":"confirmed"}],"result":"confirmed",)"
                          R"("return":{"state":"as-saved","differences":[]}})")
               .arg(n, 7, 10, QLatin1Char('0'))
               .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
               .arg(n % 24, 2, 10, QLatin1Char('0'))
               .arg(n % 60, 2, 10, QLatin1Char('0'))
               .arg(QString::number((n >> 8) & 255, 16).toUpper().rightJustified(2, QLatin1Char('0')))
               .arg(QString::number(n & 255, 16).toUpper().rightJustified(2, QLatin1Char('0')))
               .toUtf8()
        + '\n';
}

// Writes a journal of about `bytes` into folder/orvo-netconfig/journal.jsonl.
bool writeJournal(const QString &folder, qint64 bytes, int *entries)
{
    QDir().mkpath(folder + QStringLiteral("/orvo-netconfig"));
    QFile file(folder + QStringLiteral("/orvo-netconfig/journal.jsonl"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    int n = 0;
    QByteArray chunk;
    while (file.size() + chunk.size() < bytes) {
        chunk += entryLine(n++);
        if (chunk.size() > 1 << 20) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    *entries = n;
    return true;
}

// Runs orvoctl with these arguments and XDG_DATA_HOME, output to /dev/null: its time and
// peak resident memory (from wait4).
Measured run(const QString &dataHome, const std::vector<const char *> &arguments)
{
    Measured measured;
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", qPrintable(dataHome), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        std::vector<char *> argv{const_cast<char *>(ORVOCTL_PATH)};
        for (const char *argument : arguments)
            argv.push_back(const_cast<char *>(argument));
        argv.push_back(nullptr);
        execv(ORVOCTL_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return measured;
    measured.seconds = clock.nsecsElapsed() / 1e9;
    measured.peakMiB = usage.ru_maxrss / 1024.0;
    return measured;
}

} // namespace

int main()
{
    QTemporaryDir small;
    QTemporaryDir large;
    int smallEntries = 0;
    int largeEntries = 0;
    if (!writeJournal(small.path(), 5LL * 1000 * 1000, &smallEntries)
        || !writeJournal(large.path(), 50LL * 1000 * 1000, &largeEntries)) {
        std::fprintf(stderr, "bench_history: cannot write the journals\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    const std::vector<std::pair<const char *, std::vector<const char *>>> cases{
        {"table", {"history"}},
        {"--json", {"history", "--json"}},
        {"--last 20", {"history", "--last", "20"}},
    };
    int status = 0;
    for (const auto &one : cases) {
        std::vector<double> smallSeconds, largeSeconds, smallPeak, largePeak;
        for (int round = 0; round < 3; ++round) {
            const Measured a = run(small.path(), one.second);
            const Measured b = run(large.path(), one.second);
            if (a.seconds < 0 || b.seconds < 0) {
                std::fprintf(stderr, "bench_history: orvoctl %s failed\n", one.first);
                return 1;
            }
            smallSeconds.push_back(a.seconds);
            largeSeconds.push_back(b.seconds);
            smallPeak.push_back(a.peakMiB);
            largePeak.push_back(b.peakMiB);
        }
        const double peakRatio = BenchTable::median(largePeak) / BenchTable::median(smallPeak);
        BenchTable::row("history", std::string("peak memory, 50 MB journal (") + std::to_string(largeEntries) + " entries), " + one.first,
                        BenchTable::format(BenchTable::median(largePeak), "MiB"), "5 MB journal",
                        BenchTable::format(BenchTable::median(smallPeak), "MiB"), peakRatio);
        BenchTable::row("history", std::string("time, 50 MB journal, ") + one.first,
                        BenchTable::format(BenchTable::median(largeSeconds), "s"), "5 MB journal",
                        BenchTable::format(BenchTable::median(smallSeconds), "s"),
                        BenchTable::median(largeSeconds) / BenchTable::median(smallSeconds));
        // Memory that grows with the journal is a regression.
        if (peakRatio > 1.5)
            status = 1;
    }
    return status;
}
