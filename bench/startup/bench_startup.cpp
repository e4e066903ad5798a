// Start-up: the time from process start to the first frame of the main window, and the
// peak resident memory, of orvo-netconfig against a minimal Qt Quick Controls 1 window
// program built with the same flags. Both run headless (offscreen platform, software
// scene graph) with the first-frame probe preloaded (firstframeprobe.cpp), which reports
// the first frame and then ends the program through its event loop. When valgrind is
// installed, one more start of each runs under callgrind, whose instruction count does not
// move with the machine's load as the wall-clock figures do (ORVO_BENCH_NO_CALLGRIND=1 leaves
// it out).
//
// The tool broadcasts a discovery request when it starts, so this runs only inside
// scripts/sandbox. There it removes the second veth address first: with one IPv4
// candidate the tool binds it without showing the interface dialog.
#include "benchtable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QNetworkInterface>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
    double appSeconds = -1;  // process start to the application object (libraries loaded)
    double seconds = -1;   // process start to first frame
    long peakKiB = -1;     // peak resident set over the whole run
};

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int ipv4Candidates()
{
    int count = 0;
    for (const QNetworkInterface &netInterface : QNetworkInterface::allInterfaces()) {
        if (netInterface.flags().testFlag(QNetworkInterface::IsLoopBack)
            || !netInterface.flags().testFlag(QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry &entry : netInterface.addressEntries())
            count += entry.ip().protocol() == QAbstractSocket::IPv4Protocol ? 1 : 0;
    }
    return count;
}

// Starts the program with the probe preloaded and waits for its first frame and its end.
// A non-empty wrapper (valgrind and its options) runs the program under it.
Run runOnce(const std::string &program, const std::vector<std::string> &environment, int timeoutSeconds,
            const std::vector<std::string> &wrapper = {})
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};

    const qint64 startNs = monotonicNs();
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        // The probe's end of the pipe must survive exec.
        const int probeFd = dup(pipeFds[1]);
        std::vector<std::string> env = environment;
        env.push_back("ORVO_PROBE_FD=" + std::to_string(probeFd));
        std::vector<char *> envp;
        for (std::string &entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<std::string> command = wrapper;
        command.push_back(program);
        std::vector<char *> argv;
        for (std::string &word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(pipeFds[1]);

    Run run;
    std::string line;
    const qint64 deadline = startNs + qint64(timeoutSeconds) * 1000000000;
    while (line.find("frame") == std::string::npos || line.back() != '\n') {
        const int leftMs = int(std::max<qint64>(0, (deadline - monotonicNs()) / 1000000));
        pollfd poller{pipeFds[0], POLLIN, 0};
        if (leftMs == 0 || poll(&poller, 1, leftMs) <= 0)
            break;
        char buffer[128];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, size_t(got));
    }
    close(pipeFds[0]);
    long long appNs = 0, frameNs = 0;
    if (std::sscanf(line.c_str(), "app %lld\nframe %lld", &appNs, &frameNs) == 2) {
        run.appSeconds = double(appNs - startNs) / 1e9;
        run.seconds = double(frameNs - startNs) / 1e9;
    } else
        kill(child, SIGKILL);  // no frame in time: stop our own child

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) {
        std::fprintf(stderr, "bench_startup: %s did not end normally\n", program.c_str());
        run.seconds = -1;
    }
    run.peakKiB = usage.ru_maxrss;
    return run;
}

// Instructions executed by one start, first frame and exit, counted by callgrind: a figure
// that other processes on the machine do not move. -1 without valgrind.
double instructionsOfOneStart(const std::string &program, const std::vector<std::string> &environment,
                              const QString &logPath)
{
    const char *valgrind = "/usr/bin/valgrind";
    if (access(valgrind, X_OK) != 0 || qEnvironmentVariableIsSet("ORVO_BENCH_NO_CALLGRIND"))
        return -1;
    std::vector<std::string> env = environment;
    env.push_back("ORVO_PROBE_LINGER_MS=0");
    const Run run = runOnce(program, env, 300,
                            {valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null",
                             "--log-file=" + logPath.toStdString()});
    QFile log(logPath);
    if (run.seconds < 0 || !log.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = log.readAll();
    const int at = text.indexOf("Collected : ");
    return at < 0 ? -1 : text.mid(at + 12).split('\n').value(0).trimmed().toDouble();
}

} // namespace

int main()
{
    if (qEnvironmentVariable("ORVO_SANDBOX") != QLatin1String("1")) {
        std::fprintf(stderr, "bench_startup: the tool broadcasts at start-up; run me inside scripts/sandbox\n");
        return 2;
    }
    if (ipv4Candidates() > 1 && std::system("ip addr del 10.77.0.2/24 dev orvo1") != 0) {
        std::fprintf(stderr, "bench_startup: could not remove the second veth address\n");
        return 1;
    }
    if (ipv4Candidates() != 1) {
        std::fprintf(stderr, "bench_startup: %d IPv4 candidates; the tool would show its dialog\n", ipv4Candidates());
        return 1;
    }

    QTemporaryDir home;
    const QString runtimeDir = home.filePath(QStringLiteral("runtime"));
    const QString configDir = home.filePath(QStringLiteral("config"));
    QDir().mkpath(runtimeDir);
    QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(configDir + QStringLiteral("/tarvel"));
    QFile settings(configDir + QStringLiteral("/tarvel/vorozede.ini"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("[setting]\nlanguage=en_US\n") <= 0)
        return 1;
    settings.close();

    const std::vector<std::string> environment = {
        "PATH=/usr/bin:/bin",
        "HOME=" + home.path().toStdString(),
        "LANG=C.UTF-8",
        "QT_QPA_PLATFORM=offscreen",
        "QT_QUICK_BACKEND=software",
        "QT_QUICK_CONTROLS_1_STYLE=Desktop",
        "XDG_RUNTIME_DIR=" + runtimeDir.toStdString(),
        "XDG_CONFIG_HOME=" + configDir.toStdString(),
        "LD_PRELOAD=" ORVO_PROBE_PATH,
    };
    const std::string tool = ORVO_TOOL_PATH;
    const std::string baseline = ORVO_BASELINE_PATH;
    const int rounds = qEnvironmentVariableIsSet("ORVO_BENCH_ROUNDS")
        ? std::max(1, std::min(qEnvironmentVariableIntValue("ORVO_BENCH_ROUNDS"), 9))
        : 7;

    // One unmeasured start of each fills the file cache; then they alternate.
    runOnce(baseline, environment, 60);
    runOnce(tool, environment, 60);
    std::vector<double> toolSeconds, baselineSeconds, toolAppSeconds, baselineAppSeconds;
    std::vector<long> toolKiB, baselineKiB;
    for (int round = 0; round < rounds; ++round) {
        const Run b = runOnce(baseline, environment, 60);
        const Run t = runOnce(tool, environment, 60);
        if (b.seconds < 0 || t.seconds < 0) {
            std::fprintf(stderr, "bench_startup: a start showed no frame within 60 s\n");
            return 1;
        }
        baselineSeconds.push_back(b.seconds);
        toolSeconds.push_back(t.seconds);
        baselineAppSeconds.push_back(b.appSeconds);
        toolAppSeconds.push_back(t.appSeconds);
        baselineKiB.push_back(b.peakKiB);
        toolKiB.push_back(t.peakKiB);
    }

    const double ts = BenchTable::median(toolSeconds), bs = BenchTable::median(baselineSeconds);
    const double tas = BenchTable::median(toolAppSeconds), bas = BenchTable::median(baselineAppSeconds);
    const long tk = BenchTable::median(toolKiB), bk = BenchTable::median(baselineKiB);
    if (!qEnvironmentVariableIsSet("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    const std::string name = "start-up (" + std::to_string(rounds) + " starts, median)";
    BenchTable::row(name, "orvo-netconfig: process start to first frame", BenchTable::format(ts * 1000, "ms"),
                    "minimal Controls 1 window", BenchTable::format(bs * 1000, "ms"), ts / bs);
    BenchTable::row(name, "orvo-netconfig: process start to application object (libraries loaded)",
                    BenchTable::format(tas * 1000, "ms"), "minimal Controls 1 window", BenchTable::format(bas * 1000, "ms"),
                    tas / bas);
    BenchTable::row(name, "orvo-netconfig: peak resident memory", BenchTable::format(tk / 1024.0, "MiB"),
                    "minimal Controls 1 window", BenchTable::format(bk / 1024.0, "MiB"), double(tk) / double(bk));

    // Wall-clock starts move with the machine's load; the instruction count does not.
    const QString logPath = home.filePath(QStringLiteral("callgrind.log"));
    const double toolInstructions = instructionsOfOneStart(tool, environment, logPath);
    const double baselineInstructions = instructionsOfOneStart(baseline, environment, logPath);
    if (toolInstructions > 0 && baselineInstructions > 0)
        BenchTable::row("start-up (callgrind, 1 start)", "orvo-netconfig: instructions to first frame and exit",
                        BenchTable::format(toolInstructions / 1e6, "M"), "minimal Controls 1 window",
                        BenchTable::format(baselineInstructions / 1e6, "M"), toolInstructions / baselineInstructions);
    return 0;
}
