// orvo-screenshots OUTPUT_DIR: runs the main window with the real controller, bound to
// 10.77.0.1 inside the sandbox, against five stand-in devices on orvo1, and saves the
// list, the details of a fixed-address device, the message after a save, the About
// pop-up, both Chinese languages and a portrait window as PNG files. Needs an X display
// (scripts/screenshots runs it under Xvfb inside scripts/sandbox).
#include "configurationrun.h"
#include "orvo.h"
#include "qmltestsupport.h"
#include "qmltranslator.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"
#include "standindevices.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

struct Harness {
    QQuickWindow *window = nullptr;
    QmlTestSupport support;
    QString outputDir;

    QObject *find(const char *name) const
    {
        QObject *object = support.find(window, QString::fromLatin1(name));
        if (!object)
            qFatal("No element named %s", name);
        return object;
    }
    QVariant read(const char *name, const char *property) const { return find(name)->property(property); }
    void invoke(const char *name, const char *method) const { QMetaObject::invokeMethod(find(name), method); }

    void waitFor(const char *what, const std::function<bool()> &condition, int timeoutMs = 15000) const
    {
        if (!QTest::qWaitFor(condition, timeoutMs))
            qFatal("Timed out waiting for %s", what);
    }
    void click(QQuickItem *item) const
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    void grab(const char *fileName) const
    {
        QTest::qWait(700);  // let the fade-in transitions and the list highlight finish
        const QString path = QDir(outputDir).filePath(QString::fromLatin1(fileName));
        if (!window->grabWindow().save(path))
            qFatal("Cannot write %s", qPrintable(path));
        std::printf("wrote %s\n", qPrintable(path));
    }

    QQuickItem *listEntry(int row) const
    {
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(find("maclistviewall"), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry),
                                  Q_ARG(int, row));
        if (!entry)
            qFatal("No list entry %d", row);
        return entry;
    }
    void search(int expectedDevices) const
    {
        invoke("searchAction", "trigger");
        waitFor("the devices", [this, expectedDevices] {
            return read("first", "number").toString() == QString::number(expectedDevices)
                && read("first", "contentModelName").toString().contains(QLatin1String("VID"));
        });
    }
    void openDetails(int row) const
    {
        click(listEntry(row));
        waitFor("the details panel", [this] {
            return read("netPopup", "opened").toBool()
                && read("first", "contentModelName").toString().contains(QLatin1String("VID"));
        });
    }
    // The list row of the device with this host name.
    int rowOfName(const QString &name) const
    {
        auto *model = qvariant_cast<QAbstractItemModel *>(read("first", "nameModel"));
        if (!model)
            qFatal("The device page has no list model");
        const int nameRole = model->roleNames().key("name");
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(nameRole).toString() == name)
                return row;
        }
        qFatal("No entry %s", qPrintable(name));
    }
    void clickButton(const char *name) const { click(qobject_cast<QQuickItem *>(find(name))); }
    void closeDetails() const
    {
        invoke("netPopup", "close");
        waitFor("the details panel to close", [this] { return !read("netPopup", "visible").toBool(); });
    }
};

void addAddress(const QString &address)
{
    if (!Sandbox::ip({QStringLiteral("addr"), QStringLiteral("add"), address + QStringLiteral("/24"),
                      QStringLiteral("dev"), QStringLiteral("orvo1")}))
        qFatal("Cannot add %s to orvo1", qPrintable(address));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvo-screenshots OUTPUT_DIR (inside scripts/sandbox, with an X display)\n");
        return 2;
    }
    if (!Sandbox::inside()) {
        std::fprintf(stderr, "orvo-screenshots: run me through scripts/sandbox\n");
        return 2;
    }
    Harness harness;
    harness.outputDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(harness.outputDir);

    QmlTranslator translator;
    translator.setTranslation(QStringLiteral("en_US"));

    StandInDevices devices;
    if (!devices.listen())
        qFatal("Stand-in devices cannot listen: %s", qPrintable(devices.errorString()));
    const QList<QVariantMap> descriptions{
        {{"address", "10.77.0.2"}, {"name", "CAM-Stage"}, {"mac", "02:4E:56:06:00:21"}, {"dhcp", false},
         {"ip", "10.77.0.2"}, {"gateway", "10.77.0.254"}, {"dns1", "10.77.0.253"}, {"dns2", "8.8.4.4"},
         {"pid", "0410"}, {"modelName", "CMX410"}},
        {{"address", "10.77.0.3"}, {"name", "CAM-Hall"}, {"mac", "02:4E:56:06:00:22"}, {"dhcp", true},
         {"pid", "0410"}, {"modelName", "CMX410"}},
        {{"address", "10.77.0.4"}, {"name", "KPL500_Desk"}, {"mac", "02:4E:56:06:00:30"}, {"dhcp", false},
         {"pid", "5713"}, {"modelName", "KPL-500"}},
        {{"address", "10.77.0.5"}, {"name", "CAM-Foyer"}, {"mac", "00:1A:2B:3C:4D:5E"}, {"dhcp", false},
         {"pid", "0420"}, {"modelName", "CMX420"}},
        {{"address", "10.77.0.6"}, {"name", "CAM-Balcony"}, {"mac", "02:4E:56:06:00:23"}, {"dhcp", true},
         {"pid", "0420"}, {"modelName", "CMX420"}},
    };
    for (const QVariantMap &description : descriptions) {
        const QString address = description.value(QStringLiteral("address")).toString();
        if (address != Sandbox::deviceAddress().toString())
            addAddress(address);
        if (!devices.add(description))
            qFatal("Stand-in device %s cannot bind: %s", qPrintable(address), qPrintable(devices.errorString()));
    }

    ORVO controller;
    if (!controller.bindToAddress(Sandbox::toolAddress()))
        qFatal("The controller cannot bind to %s", qPrintable(Sandbox::toolAddress().toString()));
    ConfigurationRun run(&controller);

    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("orvoObject"), &controller);
    engine.rootContext()->setContextProperty(QStringLiteral("qmlTranslator"), &translator);
    engine.rootContext()->setContextProperty(QStringLiteral("configurationRun"), &run);
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    if (engine.rootObjects().isEmpty())
        qFatal("qrc:/main.qml failed to load");
    harness.window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!harness.window || !QTest::qWaitForWindowExposed(harness.window))
        qFatal("The main window is not shown");
    // Xvfb has no window manager to hold the window at its minimum size, as desktops do.
    harness.window->resize(harness.window->size().expandedTo(harness.window->minimumSize()));

    const int deviceCount = descriptions.size();
    harness.search(deviceCount);
    harness.grab("device-list.png");

    harness.openDetails(0);  // CAM-Stage, fixed address
    harness.grab("device-details.png");

    auto *save = qobject_cast<QQuickItem *>(harness.find("buttonSave"));
    const QPoint saveCentre = save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint();
    QTest::mousePress(harness.window, Qt::LeftButton, Qt::NoModifier, saveCentre);
    QTest::mouseRelease(harness.window, Qt::LeftButton, Qt::NoModifier, saveCentre);  // runs the save flow
    harness.waitFor("the result message", [&harness] { return harness.read("rectangleWarning", "visible").toBool(); });
    harness.grab("save-result.png");
    harness.closeDetails();

    harness.invoke("aboutPopup", "open");
    harness.waitFor("the About pop-up", [&harness] { return harness.read("aboutPopup", "opened").toBool(); });
    harness.grab("about.png");
    harness.invoke("aboutPopup", "close");
    harness.waitFor("the About pop-up to close", [&harness] { return !harness.read("aboutPopup", "visible").toBool(); });

    const struct {
        const char *code;
        const char *file;
    } languages[] = {{"zh_CN", "language-zh_CN.png"}, {"zh_TW", "language-zh_TW.png"}};
    for (const auto &language : languages) {
        translator.setTranslation(QString::fromLatin1(language.code));
        harness.search(deviceCount);
        harness.openDetails(0);
        harness.grab(language.file);
        harness.closeDetails();
    }

    translator.setTranslation(QStringLiteral("en_US"));
    harness.window->resize(600, 1000);
    harness.waitFor("the portrait layout", [&harness] { return !harness.read("first", "orientLandscape").toBool(); });
    harness.search(deviceCount);
    harness.grab("portrait.png");
    harness.openDetails(1);  // CAM-Hall, DHCP
    harness.grab("portrait-details.png");
    harness.closeDetails();

    // The result of each outcome of a save or a factory reset, against simulated cameras that
    // confirm, refuse, stay silent, ignore a setting or do not come back after the reboot.
    SimulatorProcess simulator;
    const QStringList outcomeDevices{
        QStringLiteral("address=10.77.0.20,mac=02:4E:56:06:00:40,name=Cam-Good"),
        QStringLiteral("address=10.77.0.21,mac=02:4E:56:06:00:41,name=Cam-Refuse,refuse=SET_IPADR"),
        QStringLiteral("address=10.77.0.22,mac=02:4E:56:06:00:42,name=Cam-Quiet,silent=SET_NETMASK"),
        QStringLiteral("address=10.77.0.23,mac=02:4E:56:06:00:43,name=Cam-Ignore,ignore=SET_NETMASK"),
        QStringLiteral("address=10.77.0.24,mac=02:4E:56:06:00:44,name=Cam-Gone,reboot-ms=600000")};
    QStringList simulatorArguments{QStringLiteral("--create-on"), QStringLiteral("orvo1"), QStringLiteral("--mode"),
                                   QStringLiteral("static"), QStringLiteral("--reboot-ms"), QStringLiteral("300"),
                                   QStringLiteral("--quiet")};
    for (const QString &device : outcomeDevices)
        simulatorArguments << QStringLiteral("--device") << device;
    if (!simulator.start(simulatorArguments))
        qFatal("orvo-devsim did not start: %s", qPrintable(simulator.errorText()));
    // Shorter pauses than the devices' own, so the pictures come quickly; the texts are the same.
    ConfigurationRun::Timing quick;
    quick.commandPauseMs = 60;
    quick.addressPauseMs = 20;
    quick.settleMs = 300;
    quick.lastAnswerWaitMs = 500;
    quick.returnTimeoutMs = 6000;
    quick.returnIntervalMs = 400;
    run.setTiming(quick);
    harness.window->resize(1280, 800);
    int allDevices = deviceCount + outcomeDevices.size();
    auto saveAndGrab = [&](const char *name, const char *file, bool waitForReturn,
                           const std::function<void()> &edit = {}) {
        harness.search(allDevices);
        harness.openDetails(harness.rowOfName(QString::fromLatin1(name)));
        if (edit)
            edit();
        harness.clickButton("buttonSave");
        harness.waitFor("the end of the save", [&] {
            return !run.isRunning() && (!waitForReturn || !run.isWatching());
        }, 30000);
        harness.grab(file);
        harness.closeDetails();
    };
    saveAndGrab("Cam-Good", "result-confirmed.png", true);
    saveAndGrab("Cam-Refuse", "result-refused.png", false);
    saveAndGrab("Cam-Quiet", "result-not-confirmed.png", true);
    saveAndGrab("Cam-Ignore", "result-back-different.png", true);
    saveAndGrab("Cam-Gone", "result-not-seen.png", true);
    --allDevices;  // it stays away
    saveAndGrab("Cam-Good", "result-invalid.png", false,
                [&] { harness.find("first")->setProperty("textEditIP1", QStringLiteral("10.77.0.")); });
    const struct {
        const char *code;
        const char *file;
    } refusedIn[] = {{"zh_CN", "result-refused-zh_CN.png"}, {"zh_TW", "result-refused-zh_TW.png"}};
    for (const auto &language : refusedIn) {
        translator.setTranslation(QString::fromLatin1(language.code));
        saveAndGrab("Cam-Refuse", language.file, false);
    }
    translator.setTranslation(QStringLiteral("en_US"));

    harness.search(allDevices);
    harness.openDetails(harness.rowOfName(QStringLiteral("Cam-Good")));
    harness.clickButton("buttonDefault");
    harness.waitFor("the question", [&harness] { return harness.read("questionPopup", "opened").toBool(); });
    harness.grab("default-question.png");
    harness.clickButton("buttonQuestionConfirm");
    harness.waitFor("the factory reset", [&] { return !run.isRunning() && run.outcome() != ConfigurationRun::Outcome::None; });
    harness.grab("result-default.png");
    harness.closeDetails();
    return 0;
}
