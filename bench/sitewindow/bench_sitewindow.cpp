// The window with a site's devices listed, against a rack of 100 in the same window:
//  0. frame time with nothing changing, what drawing the window alone costs here;
//  1. frame time while the list scrolls from top to bottom, a few rows a frame (each step
//     by positionViewAtIndex, then the next frame): the median and the longest gap between
//     two frames;
//  2. frame time while the list is sorted by each column, both ways (deviceList.sortBy):
//     the gap of the frame that shows each new order, median and longest;
//  3. the gap of the frame that shows a filter typed and the one that shows it cleared;
//  4. memory per listed device: the window process's peak resident memory with the
//     devices listed, less that of the same run where nothing answers, over their count;
//  5. the sort-and-filter proxy alone (no window): sorting 1,000 rows by each column and
//     filtering them, against 100.
// The real window (qrc:/main.qml with the program's objects) runs under Xvfb when it is
// installed, else on the offscreen platform with the software renderer; the output says
// which. Each window run is a child process of its own, so that its peak memory is its own.
// The devices are orvo-devsim's, in a namespace of their own behind orvo2/orvo3
// (SiteSegment); the window's controller is bound to orvo2. Runs only inside scripts/sandbox.
#include "batchconfiguration.h"
#include "batchwindow.h"
#include "benchtable.h"
#include "configurationrun.h"
#include "detailscheck.h"
#include "devicelist.h"
#include "objecttree.h"
#include "orvo.h"
#include "qmltranslator.h"
#include "sitesegment.h"
#include "runjournal.h"
#include "windowcontext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QOpenGLContext>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int SiteSize = 1000;
constexpr int RackSize = 100;
constexpr int SortRounds = 7;
constexpr int RowsPerScrollStep = 5;
// Host names of orvo-devsim's cameras are "<prefix>-NN": about one in nine holds "-1",
// with a hundred devices as with a thousand.
const QString FilterText = QStringLiteral("-1");

int fail(const QString &message)
{
    std::fprintf(stderr, "bench_sitewindow: %s\n", qPrintable(message));
    return 1;
}

struct Gaps {
    std::vector<double> values;
    double median() const { return BenchTable::median(values); }
    double longest() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

// The window of one child: waits for its frames and times the gaps between them.
class FrameWaiter
{
public:
    explicit FrameWaiter(QQuickWindow *window)
        : window(window)
    {
        clock.start();
        QObject::connect(window, &QQuickWindow::frameSwapped, [this] {
            last = clock.nsecsElapsed() / 1e6;
            ++frames;
        });
    }
    // Asks for a frame and waits until it is on screen; its gap to the frame before.
    double nextFrame()
    {
        const double before = last;
        const int count = frames;
        window->update();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (frames != count)
                loop.quit();
        });
        poll.start(0);
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        return last - before;
    }
    void settle(int count = 5)
    {
        for (int i = 0; i < count; ++i)
            nextFrame();
    }

private:
    QQuickWindow *window;
    QElapsedTimer clock;
    double last = 0;
    int frames = 0;
};

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The child: the real window on the site's segment with `expected` devices answering.
int windowRun(int expected)
{
    qputenv("QT_QUICK_CONTROLS_1_STYLE", "Desktop");
    qputenv("QT_LOGGING_RULES", "orvo.*.debug=false");
    // Every frame on the GUI thread: a gap is all the work the frame took, wherever it was done.
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    int argc = 1;
    char name[] = "bench_sitewindow";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);

    QmlTranslator translator;
    translator.setTranslation(QStringLiteral("en_US"));
    ORVO orvo;
    if (!orvo.bindToAddress(QHostAddress(QString::fromLatin1(SiteSegment::ToolAddress))))
        return fail(QStringLiteral("the controller could not bind %1").arg(QLatin1String(SiteSegment::ToolAddress)));
    ConfigurationRun run(&orvo);
    DetailsCheck check(&orvo);
    BatchConfiguration batch(&orvo);
    BatchWindow batchWindow(&run, &batch);
    QQmlApplicationEngine engine;
    QStringList warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError> &list) {
        for (const QQmlError &warning : list)
            warnings << warning.toString();
    });
    DeviceList *deviceList = publishWindowObjects(&engine, {&orvo, &translator, &run, &check, &batch, &batchWindow,
                                                            RunJournal::defaultPath()});
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return fail(QStringLiteral("the main window did not load: %1").arg(warnings.join(QLatin1Char('\n'))));
    if (!waitFor([window] { return window->isExposed(); }, 10000))
        return fail(QStringLiteral("the main window did not show"));
    auto *view = qobject_cast<QQuickItem *>(ObjectTree::find(window, QStringLiteral("maclistviewall")));
    if (!view)
        return fail(QStringLiteral("the window has no device list"));
    FrameWaiter frames(window);
    frames.settle();

    // A search, then more until every device is listed (a burst of a thousand answers may
    // overflow the socket), and until their models have come in.
    // The figures stand for the devices listed, which the output names.
    for (int search = 0; search < 10 && (search == 0 || deviceList->total() < expected); ++search) {
        deviceList->search();
        waitFor([deviceList] { return !deviceList->isSearching(); }, 20000);
    }
    if (deviceList->total() == 0 && expected > 0)
        return fail(QStringLiteral("none of %1 devices listed").arg(expected));
    const int listed = deviceList->total();
    QElapsedTimer quiet;
    quiet.start();
    QObject::connect(deviceList, &DeviceList::modelOfMacKnown, [&quiet] { quiet.restart(); });
    waitFor([&quiet] { return quiet.elapsed() > 1500; }, 60000);
    frames.settle();

    // Frames with nothing to change: what drawing the window costs on this screen.
    Gaps idle;
    for (int frame = 0; frame < 30; ++frame)
        idle.values.push_back(frames.nextFrame());

    // Scrolling from the top to the bottom, a few rows a frame.
    Gaps scroll;
    QMetaObject::invokeMethod(view, "positionViewAtBeginning");
    frames.settle();
    for (int row = 0; row < listed; row += RowsPerScrollStep) {
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0 /* Beginning */));
        scroll.values.push_back(frames.nextFrame());
    }
    QMetaObject::invokeMethod(view, "positionViewAtBeginning");
    frames.settle();

    // Sorting by each column, both ways; then back to the order of arrival.
    Gaps sort;
    std::vector<double> sortCalls;
    for (int column = DeviceSortFilterModel::NameColumn; column <= DeviceSortFilterModel::ModelColumn; ++column) {
        for (int way = 0; way < 2; ++way) {
            frames.settle(2);
            QElapsedTimer call;
            call.start();
            deviceList->sortBy(column);
            sortCalls.push_back(call.nsecsElapsed() / 1e6);
            sort.values.push_back(frames.nextFrame());
        }
    }
    deviceList->sortBy(DeviceSortFilterModel::NoColumn);
    frames.settle();

    // A filter typed (it hides most rows) and cleared again.
    Gaps filter;
    for (int round = 0; round < 3; ++round) {
        frames.settle(2);
        deviceList->setFilterText(FilterText);
        filter.values.push_back(frames.nextFrame());
        frames.settle(2);
        deviceList->setFilterText(QString());
        filter.values.push_back(frames.nextFrame());
    }
    frames.settle();

    if (!warnings.isEmpty())
        return fail(QStringLiteral("QML warnings: %1").arg(warnings.join(QLatin1Char('\n'))));
    QString renderer = QStringLiteral("software");
    if (window->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL)
        renderer = QStringLiteral("OpenGL");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("requests=%d questions=%d listed=%d idle_median=%.3f scroll_median=%.3f scroll_max=%.3f sort_median=%.3f sort_max=%.3f sort_call_median=%.3f "
                "filter_median=%.3f filter_max=%.3f peak_kib=%ld platform=%s/%s\n",
                deviceList->requestsSent(), deviceList->modelQueriesSent(), deviceList->total(), idle.median(), scroll.median(), scroll.longest(), sort.median(), sort.longest(),
                BenchTable::median(sortCalls), filter.median(), filter.longest(), usage.ru_maxrss,
                qPrintable(QGuiApplication::platformName()), qPrintable(renderer));
    return 0;
}

// The C++ part: a list model of `count` devices as orvo-devsim makes them, listed in a
// shuffled order (answers do not arrive in address order), behind the view's proxy.
struct ProxyTimes {
    std::map<int, double> sortMs;  // by column: the median of both ways over the rounds
    double filterMs = 0;
    double clearMs = 0;
};

ProxyTimes proxyRun(int count)
{
    static const char *const prefixes[] = {"Dome", "Bullet", "PTZ", "Box"};
    static const char *const models[] = {"ORVO D-210", "ORVO B-400", "ORVO P-720", "ORVO X-100"};
    std::vector<int> order(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::mt19937 random(7);
    std::shuffle(order.begin(), order.end(), random);
    DeviceListModel list;
    DeviceSortFilterModel view;
    view.setSourceModel(&list);
    // From 10.78.0.10 on, passing over .0 and .255 as orvo-devsim does.
    std::vector<QString> addresses;
    for (quint32 address = (10u << 24) | (78u << 16) | 10u; int(addresses.size()) < count; ++address) {
        if ((address & 0xFF) != 0 && (address & 0xFF) != 0xFF)
            addresses.push_back(QHostAddress(address).toString());
    }
    const QDateTime now = QDateTime::currentDateTime();
    for (const int i : order) {
        DeviceRecord record;
        record.ip = addresses[size_t(i)];
        record.mac = QStringLiteral("02:4E:56:06:%1:%2")
                         .arg(((i + 1) >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                         .arg((i + 1) & 0xFF, 2, 16, QLatin1Char('0'))
                         .toUpper();
        record.hostName = QStringLiteral("%1-%2").arg(QLatin1String(prefixes[i % 4])).arg(i + 1, 2, 10, QLatin1Char('0'));
        record.isDhcp = i % 3 == 1;
        record.netmask = QStringLiteral("255.255.0.0");
        record.gateway = QStringLiteral("10.78.255.254");
        record.primaryDns = record.gateway;
        record.vid = QStringLiteral("0x2E56");
        record.pid = QStringLiteral("0x%1").arg(0x100 + i % 4, 4, 16, QLatin1Char('0'));
        record.modelName = QLatin1String(models[i % 4]);
        list.place(i < ORVO::MaxDevices ? i : -1, record, now);
    }
    ProxyTimes times;
    std::map<int, std::vector<double>> sorts;
    std::vector<double> filters, clears;
    QElapsedTimer clock;
    for (int round = 0; round < SortRounds; ++round) {
        for (int column = DeviceSortFilterModel::NameColumn; column <= DeviceSortFilterModel::ModelColumn; ++column) {
            for (const Qt::SortOrder way : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                view.sortByColumn(DeviceSortFilterModel::NoColumn, Qt::AscendingOrder);
                clock.start();
                view.sortByColumn(DeviceSortFilterModel::Column(column), way);
                sorts[column].push_back(clock.nsecsElapsed() / 1e6);
            }
        }
        view.sortByColumn(DeviceSortFilterModel::IpColumn, Qt::AscendingOrder);
        clock.start();
        view.setFilterText(FilterText);
        filters.push_back(clock.nsecsElapsed() / 1e6);
        clock.start();
        view.setFilterText(QString());
        clears.push_back(clock.nsecsElapsed() / 1e6);
    }
    for (const auto &column : sorts)
        times.sortMs[column.first] = BenchTable::median(column.second);
    times.filterMs = BenchTable::median(filters);
    times.clearMs = BenchTable::median(clears);
    return times;
}

struct WindowFigures {
    std::map<std::string, double> values;
    std::string platform;
};

// Runs a window child; its figures, or false.
bool runWindow(int count, const QString &xvfbRun, const QString &scratch, WindowFigures *into, QString *error)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Settings, journal and runtime files of the child's own: no stored automatic search.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), scratch + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch);
    QString program = QCoreApplication::applicationFilePath();
    QStringList arguments{QStringLiteral("--window"), QString::number(count)};
    if (!xvfbRun.isEmpty()) {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        arguments = QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24 -dpi 96"),
                                program} + arguments;
        program = xvfbRun;
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    }
    child.setProcessEnvironment(env);
    child.start(program, arguments);
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        *error = QStringLiteral("window run with %1 devices: %2").arg(count).arg(QString::fromLocal8Bit(child.readAllStandardError().right(2000)));
        return false;
    }
    const QByteArray output = child.readAllStandardOutput().trimmed();
    for (const QByteArray &pair : output.split('\n').last().split(' ')) {
        const int equals = pair.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = pair.left(equals), value = pair.mid(equals + 1);
        if (key == "platform")
            into->platform = value.toStdString();
        else
            into->values[key.toStdString()] = value.toDouble();
    }
    if (into->values.size() != 12) {
        *error = QStringLiteral("window run with %1 devices said: %2").arg(count).arg(QString::fromLocal8Bit(output));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--window") == 0)
        return windowRun(std::atoi(argv[2]));
    QCoreApplication app(argc, argv);
    using BenchTable::format;
    using BenchTable::row;
    if (qEnvironmentVariableIsEmpty("ORVO_BENCH_NO_HEADER"))
        BenchTable::header();

    // The proxy alone needs no network.
    const ProxyTimes big = proxyRun(SiteSize), small = proxyRun(RackSize);
    const std::string proxy = "proxy: sort and filter " + std::to_string(SiteSize) + " rows (" + std::to_string(SortRounds)
        + " rounds, median)";
    const std::string rack = std::to_string(RackSize) + " rows";
    static const char *const columnNames[] = {"host name", "IP address", "MAC address", "mode", "model"};
    for (const auto &column : big.sortMs) {
        row(proxy, std::string("sort by ") + columnNames[column.first], format(column.second, "ms"), rack,
            format(small.sortMs.at(column.first), "ms"),
            column.second / SiteSize / std::max(1e-6, small.sortMs.at(column.first) / RackSize));
    }
    row(proxy, "filter \"" + FilterText.toStdString() + "\" (about 1 in 9 rows stay)", format(big.filterMs, "ms"), rack,
        format(small.filterMs, "ms"), big.filterMs / SiteSize / std::max(1e-6, small.filterMs / RackSize));
    row(proxy, "filter cleared", format(big.clearMs, "ms"), rack, format(small.clearMs, "ms"),
        big.clearMs / SiteSize / std::max(1e-6, small.clearMs / RackSize));

    if (qEnvironmentVariable("ORVO_SANDBOX") != QLatin1String("1"))
        return fail(QStringLiteral("the window runs only inside scripts/sandbox"));
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    QTemporaryDir scratch;
    Site site;
    QString error;
    std::map<int, WindowFigures> window;
    for (const int count : {0, RackSize, SiteSize}) {
        // A namespace of the last segment may still be going away and take the new pair's
        // end with it: a second try then finds the link alone.
        bool started = false;
        for (int attempt = 0; attempt < 3 && !started; ++attempt)
            started = site.start(count, &error);
        if (!started)
            return fail(error);
        if (!runWindow(count, xvfbRun, scratch.path(), &window[count], &error))
            return fail(error);
    }
    site.stop();
    (void)SiteSegment::runIp({"link", "del", "orvo2"});

    const WindowFigures &siteWindow = window[SiteSize], &rackWindow = window[RackSize], &empty = window[0];
    const std::string bench = "window with " + std::to_string(int(siteWindow.values.at("listed"))) + " of "
        + std::to_string(SiteSize) + " devices listed (" + (xvfbRun.isEmpty() ? std::string("offscreen") : std::string("Xvfb"))
        + ", " + siteWindow.platform + ")";
    const std::string rackDevices = std::to_string(int(rackWindow.values.at("listed"))) + " devices listed";
    const auto ms = [](const WindowFigures &figures, const char *key) { return figures.values.at(key); };
    const auto pair = [&](const WindowFigures &figures, const char *median, const char *longest) {
        return format(ms(figures, median), "ms") + " / " + format(ms(figures, longest), "ms");
    };
    row(bench, "frame gap with nothing changing (drawing the window), median", format(ms(siteWindow, "idle_median"), "ms"),
        rackDevices, format(ms(rackWindow, "idle_median"), "ms"), ms(siteWindow, "idle_median") / ms(rackWindow, "idle_median"));
    row(bench, "frame gap while scrolling top to bottom, " + std::to_string(RowsPerScrollStep) + " rows a frame: median / longest",
        pair(siteWindow, "scroll_median", "scroll_max"), rackDevices, pair(rackWindow, "scroll_median", "scroll_max"),
        ms(siteWindow, "scroll_max") / ms(rackWindow, "scroll_max"));
    row(bench, "frame gap showing a sort by each column, both ways: median / longest",
        pair(siteWindow, "sort_median", "sort_max"), rackDevices, pair(rackWindow, "sort_median", "sort_max"),
        ms(siteWindow, "sort_max") / ms(rackWindow, "sort_max"));
    row(bench, "deviceList.sortBy call (proxy and list update), median", format(ms(siteWindow, "sort_call_median"), "ms"),
        rackDevices, format(ms(rackWindow, "sort_call_median"), "ms"),
        ms(siteWindow, "sort_call_median") / ms(rackWindow, "sort_call_median"));
    row(bench, "frame gap showing a filter typed or cleared: median / longest",
        pair(siteWindow, "filter_median", "filter_max"), rackDevices, pair(rackWindow, "filter_median", "filter_max"),
        ms(siteWindow, "filter_max") / ms(rackWindow, "filter_max"));
    // What the searches cost the network: discovery requests (each answered once by every
    // device) and model questions (a model and a model-name query each) per listed device.
    const auto cost = [&](const auto &run) {
        return QStringLiteral("%1 requests, %2 questions a device")
            .arg(ms(run, "requests"))
            .arg(ms(run, "questions") / std::max(1.0, ms(run, "listed")), 0, 'f', 2)
            .toStdString();
    };
    row(bench, "the searches' network cost until all are listed with their models", cost(siteWindow), rackDevices,
        cost(rackWindow),
        (ms(siteWindow, "questions") / std::max(1.0, ms(siteWindow, "listed")))
            / std::max(0.01, ms(rackWindow, "questions") / std::max(1.0, ms(rackWindow, "listed"))));
    const double perDevice = (ms(siteWindow, "peak_kib") - ms(empty, "peak_kib")) / std::max(1.0, ms(siteWindow, "listed"));
    const double perRackDevice = (ms(rackWindow, "peak_kib") - ms(empty, "peak_kib")) / std::max(1.0, ms(rackWindow, "listed"));
    row(bench, "window peak memory over the same run with none listed, per device", format(perDevice, "KiB"),
        rackDevices + " (none listed: " + format(ms(empty, "peak_kib") / 1024, "MiB") + ")", format(perRackDevice, "KiB"),
        perDevice / std::max(0.01, perRackDevice));
    return 0;
}
