// A save while the window is on screen: the longest gap between two frames while the save
// runs, against the same save done the blocking way (each command and pause on the GUI
// thread, as the window did before configuration runs), and the time from the device's
// last acknowledgement to the result on screen. Runs inside scripts/sandbox with
// orvo-devsim playing one camera on orvo1.
#include "benchtable.h"
#include "batchconfiguration.h"
#include "batchwindow.h"
#include "configurationrun.h"
#include "detailscheck.h"
#include "orvo.h"
#include "qmltranslator.h"
#include "simulatorprocess.h"
#include "runjournal.h"
#include "windowcontext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char *DeviceMac = "02:4E:56:06:40:01";

// Frame times of the window, and the longest gap between two frames since the last reset.
struct FrameClock {
    QElapsedTimer clock;
    double last = -1;
    double longestGap = 0;
    double firstFrameAfterMark = -1;
    double mark = -1;

    double now() const { return clock.nsecsElapsed() / 1e6; }
    void frame()
    {
        const double now = this->now();
        if (last >= 0)
            longestGap = std::max(longestGap, now - last);
        if (last >= 0 && now - last > 40 && qEnvironmentVariableIsSet("ORVO_BENCH_VERBOSE"))
            std::fprintf(stderr, "gap %.1f ms ending at %.1f ms\n", now - last, now);
        last = now;
        if (mark >= 0 && firstFrameAfterMark < 0)
            firstFrameAfterMark = now;
    }
    void reset()
    {
        last = now();
        longestGap = 0;
        mark = -1;
        firstFrameAfterMark = -1;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_QUICK_CONTROLS_1_STYLE", "Desktop");
    qputenv("QT_LOGGING_RULES", "orvo.*.debug=false");
    QApplication app(argc, argv);
    const int rounds = qEnvironmentVariableIntValue("ORVO_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("ORVO_BENCH_ROUNDS") : 3;

    SimulatorProcess simulator;
    const QString device = QStringLiteral("address=10.77.0.10,mac=%1,name=Cam-1,mode=static").arg(QLatin1String(DeviceMac));
    if (!simulator.start({QStringLiteral("--create-on"), QStringLiteral("orvo1"), QStringLiteral("--device"), device,
                          QStringLiteral("--reboot-ms"), QStringLiteral("100"), QStringLiteral("--quiet")})) {
        std::fprintf(stderr, "bench_save: orvo-devsim did not start: %s\n", qPrintable(simulator.errorText()));
        return 1;
    }

    QmlTranslator translator;
    translator.setTranslation(QStringLiteral("en_US"));
    ORVO orvo;
    if (!orvo.bindToAddress(QHostAddress(QStringLiteral("10.77.0.1")))) {
        std::fprintf(stderr, "bench_save: run me inside scripts/sandbox\n");
        return 1;
    }
    ConfigurationRun run(&orvo);
    DetailsCheck check(&orvo);
    BatchConfiguration batch(&orvo);
    BatchWindow batchWindow(&run, &batch);
    QQmlApplicationEngine engine;
    // Everything start-up hands to QML: a page without its list would stop at every binding to it.
    publishWindowObjects(&engine, {&orvo, &translator, &run, &check, &batch, &batchWindow, RunJournal::defaultPath()});
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "bench_save: the main window did not show\n");
        return 1;
    }
    FrameClock frames;
    frames.clock.start();
    QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { frames.frame(); });
    // A frame is asked for every 10 ms: whenever the GUI thread is free, the window draws.
    QTimer repaint;
    repaint.setTimerType(Qt::PreciseTimer);
    QObject::connect(&repaint, &QTimer::timeout, window, &QQuickWindow::update);
    repaint.start(10);

    orvo.scanSlot(QStringLiteral("clear"));
    orvo.scanSlot(QStringLiteral("scan"));
    if (!QTest::qWaitFor([&] { return orvo.rowOfMac(QLatin1String(DeviceMac)) >= 0; }, 5000)) {
        std::fprintf(stderr, "bench_save: the simulated camera was not found\n");
        return 1;
    }
    const int row = orvo.rowOfMac(QLatin1String(DeviceMac));

    SaveRequest request;
    request.mac = QLatin1String(DeviceMac);
    request.sendName = true;
    request.hostName = QStringLiteral("Cam-1");
    request.fixedAddress = true;
    request.ip = QStringLiteral("10.77.0.10");
    request.netmask = QStringLiteral("255.255.255.0");
    request.gateway = QStringLiteral("10.77.0.254");
    request.primaryDns = QStringLiteral("10.77.0.253");
    request.secondaryDns = QStringLiteral("10.77.0.252");

    double lastAcknowledgement = -1;
    QObject::connect(orvo.events(), &ControllerEvents::acknowledgementReceived,
                     [&] { lastAcknowledgement = frames.now(); });
    QObject::connect(&run, &ConfigurationRun::finished, [&] { frames.mark = frames.now(); });
    if (qEnvironmentVariableIsSet("ORVO_BENCH_VERBOSE"))
        QObject::connect(&run, &ConfigurationRun::stateChanged, [&] { std::fprintf(stderr, "state at %.1f ms\n", frames.now()); });
    auto keepTurning = [&] { QTest::qWait(300); };

    // The same window left alone for as long as a save takes: what the renderer itself costs.
    std::vector<double> idleGaps;
    for (int round = 0; round < rounds; ++round) {
        keepTurning();
        frames.reset();
        QTest::qWait(6700);
        idleGaps.push_back(frames.longestGap);
    }

    std::vector<double> gaps, toScreen;
    for (int round = 0; round < rounds; ++round) {
        keepTurning();
        // Each round changes the name and the address: a save of what the device already
        // holds would send nothing.
        request.hostName = QStringLiteral("Cam-%1").arg(round + 1);
        request.ip = QStringLiteral("10.77.0.%1").arg(10 + round % 2);
        frames.reset();
        if (run.startSave(request) != ConfigurationRun::Started) {
            std::fprintf(stderr, "bench_save: the save did not start: %s\n", qPrintable(run.message()));
            return 1;
        }
        (void)QTest::qWaitFor([&] { return !run.isRunning() && frames.firstFrameAfterMark >= 0; }, 20000);
        gaps.push_back(frames.longestGap);
        toScreen.push_back(frames.firstFrameAfterMark - lastAcknowledgement);
        (void)QTest::qWaitFor([&] { return !run.isWatching(); }, 20000);
        QTest::qWait(300);
    }

    // The same datagrams and pauses the blocking way: the window cannot paint meanwhile.
    std::vector<double> blockingGaps;
    for (int round = 0; round < rounds; ++round) {
        keepTurning();
        frames.reset();
        orvo.setDhcpName(row, request.hostName);
        orvo.setDhcpMode(row, 0);
        orvo.setIpAdr(row, request.ip, request.gateway);
        orvo.msleep(200);
        orvo.setGateway(row, request.gateway);
        orvo.setNetmask(row, request.netmask);
        orvo.setPrimDNS(row, request.primaryDns);
        orvo.setSecDNS(row, request.secondaryDns);
        orvo.msleep(3000);
        orvo.reset(row);
        QTest::qWait(200);
        blockingGaps.push_back(frames.longestGap);
        QTest::qWait(500);  // the camera restarts
    }

    if (qEnvironmentVariableIsEmpty("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();
    const std::string name = "save (" + std::to_string(rounds) + " saves, median)";
    BenchTable::row(name, "longest gap between frames while a save runs", BenchTable::format(BenchTable::median(gaps), "ms"),
                    "the same save with commands and pauses on the GUI thread",
                    BenchTable::format(BenchTable::median(blockingGaps), "ms"), BenchTable::median(gaps) / BenchTable::median(blockingGaps));
    BenchTable::row(name, "longest gap between frames while a save runs", BenchTable::format(BenchTable::median(gaps), "ms"),
                    "the window left alone as long (no save)", BenchTable::format(BenchTable::median(idleGaps), "ms"),
                    BenchTable::median(gaps) / BenchTable::median(idleGaps));
    const double frameInterval = 1000.0 / 60;
    BenchTable::row(name, "last acknowledgement to the result on screen", BenchTable::format(BenchTable::median(toScreen), "ms"),
                    "one frame at 60 Hz", BenchTable::format(frameInterval, "ms"), BenchTable::median(toScreen) / frameInterval);
    return 0;
}
