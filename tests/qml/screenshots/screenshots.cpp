// orvo-screenshots OUTPUT_DIR [scaled]: runs the main window with the real controller, bound
// to 10.77.0.1 inside the sandbox, against a dozen stand-in devices on orvo1, and saves the
// list (as found, and sorted by IP with its conflict marks), the details of a fixed-address
// device, the message after a save, the details panel at 511x600, 1280x720, 1366x768 and
// 1920x1080, the About pop-up, both Chinese languages and a portrait window as PNG files.
// With "scaled" it saves only the sorted list and the details at 1280x720 points, named
// after QT_SCALE_FACTOR. With "fit" it leaves the window at the size it takes on the screen
// and saves the whole screen, also lower with its list scrolled by part of a row, then the export's file dialog in Simplified Chinese. Needs an X display (scripts/screenshots runs it under Xvfb inside
// scripts/sandbox). It ends with the result of each outcome of a save and of a factory reset,
// against simulated cameras that confirm, refuse, stay silent, ignore a setting or stay away,
// a batch of six devices: its selection, the plan's preview and its results, and the
// history of all these changes.
#include "batchconfiguration.h"
#include "batchwindow.h"
#include "configurationrun.h"
#include "detailscheck.h"
#include "devicelist.h"
#include "orvo.h"
#include "qmltestsupport.h"
#include "qmltranslator.h"
#include "runjournal.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"
#include "standindevices.h"
#include "windowcontext.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScreen>
#include <QTimer>
#include <QQmlApplicationEngine>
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
    QObject *deviceList = nullptr;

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
    // The whole X screen: the window where it lies, and dialogs and menus in their own windows.
    void grabScreen(const char *fileName) const
    {
        QTest::qWait(700);
        const QString path = QDir(outputDir).filePath(QString::fromLatin1(fileName));
        if (!window->screen()->grabWindow(0).save(path))
            qFatal("Cannot write %s", qPrintable(path));
        std::printf("wrote %s\n", qPrintable(path));
    }

    QQuickItem *listEntry(int row) const
    {
        // In sight first, away from the column headers that stay over the list's top.
        QMetaObject::invokeMethod(find("maclistviewall"), "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1 /* Center */));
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
        // The search asks several times within its time: the pictures show it done.
        waitFor("the end of the search", [this] { return !deviceList->property("searching").toBool(); });
    }
    // Every device's model in the list, then the end of the search with its answer.
    void waitForModels(int withModel) const
    {
        waitFor("every model", [this, withModel] {
            QObject *model = read("first", "nameModel").value<QObject *>();
            int known = 0;
            for (int row = 0; row < model->property("count").toInt(); ++row) {
                QVariantMap entry;
                QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QVariantMap, entry), Q_ARG(int, row));
                known += entry.value(QStringLiteral("modelname")).toString().isEmpty() ? 0 : 1;
            }
            return known == withModel;
        }, 30000);
        QMetaObject::invokeMethod(find("busytimer"), "triggered");
    }
    // Ascending by IP address, as the table opens; a click on the header turns it round.
    void sortByIp() const
    {
        QQuickItem *header = qobject_cast<QQuickItem *>(support.find(find("maclistviewall"), QStringLiteral("headerIp")));
        if (!header)
            qFatal("No IP column header");
        for (int i = 0; i < 2 && !(deviceList->property("sortColumn").toInt() == 1 && deviceList->property("sortAscending").toBool()); ++i)
            click(header);
    }
    // The batch dialog for every listed device, counting up from near the subnet's end past
    // the gateway: the preview, the lines left without an address and why Start is off.
    void openBatchPlan(BatchConfiguration &batch) const
    {
        QMetaObject::invokeMethod(deviceList, "selectAllShown");
        invoke("configureSelectedAction", "trigger");
        waitFor("the batch dialog", [this] { return read("batchDialog", "opened").toBool(); });
        batch.setNamePattern(QStringLiteral("Rack-{n:02}"));
        batch.setAddressMode(QStringLiteral("fixed"));
        batch.setFirstAddress(QStringLiteral("10.77.0.245"));
        batch.setMask(QStringLiteral("255.255.255.0"));
        batch.setGateway(QStringLiteral("10.77.0.254"));
    }
    void closeBatch() const
    {
        invoke("batchDialog", "close");
        waitFor("the batch dialog to close", [this] { return !read("batchDialog", "visible").toBool(); });
        QMetaObject::invokeMethod(deviceList, "clearSelection");
    }
    void resize(int width, int height) const
    {
        window->resize(width, height);
        waitFor("the new size", [this, width, height] { return window->width() == width && window->height() == height; });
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
    // As the program does: the window follows the screen's scale.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3 || (argc == 3 && qstrcmp(argv[2], "scaled") != 0 && qstrcmp(argv[2], "fit") != 0)) {
        std::fprintf(stderr, "usage: orvo-screenshots OUTPUT_DIR [scaled|fit] (inside scripts/sandbox, with an X display)\n");
        return 2;
    }
    const bool scaledOnly = argc == 3 && qstrcmp(argv[2], "scaled") == 0;
    const bool fitOnly = argc == 3 && qstrcmp(argv[2], "fit") == 0;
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
        // Addresses out of their text order, a pair sharing one address and one using the tool's own.
        {{"address", "10.77.0.7"}, {"name", "CAM-Roof"}, {"mac", "02:4E:56:06:00:24"}, {"dhcp", false},
         {"ip", "10.77.0.100"}, {"pid", "0410"}, {"modelName", "CMX410"}},
        {{"address", "10.77.0.8"}, {"name", "CAM-Gallery"}, {"mac", "02:4E:56:06:00:25"}, {"dhcp", false},
         {"ip", "10.77.0.30"}, {"pid", "0410"}, {"modelName", "CMX410"}},
        {{"address", "10.77.0.9"}, {"name", "KPL500_Booth"}, {"mac", "02:4E:56:06:00:31"}, {"dhcp", true},
         {"ip", "10.77.0.9"}, {"pid", "5713"}, {"modelName", "KPL-500"}},
        {{"address", "10.77.0.10"}, {"name", "CAM-Pit"}, {"mac", "02:4E:56:06:00:26"}, {"dhcp", false},
         {"ip", "10.77.0.30"}, {"pid", "0420"}, {"modelName", "CMX420"}},
        {{"address", "10.77.0.11"}, {"name", "CAM-Spare"}, {"mac", "02:4E:56:06:00:27"}, {"dhcp", false},
         {"ip", "10.77.0.1"}, {"pid", "0410"}, {"modelName", "CMX410"}},
        {{"address", "10.77.0.12"}, {"name", "CAM-Lobby"}, {"mac", "02:4E:56:06:00:28"}, {"dhcp", true},
         {"ip", "10.77.0.12"}, {"pid", "0420"}, {"modelName", "CMX420"}},
        {{"address", "10.77.0.13"}, {"name", "CAM-Backstage"}, {"mac", "02:4E:56:06:00:29"}, {"dhcp", false},
         {"ip", "10.77.0.200"}, {"pid", "0410"}, {"modelName", "CMX410"}},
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
    // As the window does: every run of the pictures goes to the journal (scripts/screenshots
    // keeps it in its own data folder), which the history view shows at the end.
    if (!scaledOnly && !fitOnly)
        QFile::remove(RunJournal::defaultPath());
    RunJournal::install(&controller, QStringLiteral("window"));
    ConfigurationRun run(&controller);
    DetailsCheck check(&controller);
    BatchConfiguration batch(&controller);
    BatchWindow batchWindow(&run, &batch);

    QQmlApplicationEngine engine;
    DeviceList *deviceList = publishWindowObjects(&engine, {&controller, &translator, &run, &check, &batch, &batchWindow,
                                                            RunJournal::defaultPath()});
    harness.deviceList = deviceList;
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    if (engine.rootObjects().isEmpty())
        qFatal("qrc:/main.qml failed to load");
    harness.window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!harness.window || !QTest::qWaitForWindowExposed(harness.window))
        qFatal("The main window is not shown");
    const int deviceCount = descriptions.size();
    if (fitOnly) {
        // The size the window chose for this screen, named after the screen and its scale.
        const QByteArray factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR") : "1";
        const QSize screen = harness.window->screen()->size() * harness.window->screen()->devicePixelRatio();
        const QByteArray name = "window-" + QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height())
            + "-at-" + QByteArray::number(qRound(factor.toDouble() * 100)) + ".png";
        harness.search(deviceCount);
        harness.waitForModels(deviceCount);
        harness.grabScreen(name.constData());
        // A lower window whose list scrolls, scrolled by part of a row as a wheel leaves it:
        // at a scale that is not whole, no row may show above the header over the list's top.
        const int fullHeight = harness.window->height();
        harness.window->setHeight(fullHeight * 6 / 10);
        QObject *view = harness.find("maclistviewall");
        QTest::qWaitFor([view] { return view->property("overflows").toBool(); });
        QMetaObject::invokeMethod(view, "positionViewAtBeginning");
        view->setProperty("contentY", view->property("contentY").toReal()
                                          + harness.read("rectangleORVO", "rowHeight").toReal() * 1.37);
        harness.grabScreen(name.left(name.size() - 4) + "-scrolled.png");
        QMetaObject::invokeMethod(view, "positionViewAtBeginning");
        harness.window->setHeight(fullHeight);
        // The details on that screen: on a low one they scroll.
        harness.openDetails(0);
        harness.grabScreen(name.left(name.size() - 4) + "-details.png");
        harness.closeDetails();
        // The batch dialog on that screen, in each language: it scrolls where it is low.
        const QByteArray base = "batch-" + name.mid(7, name.size() - 11);
        harness.openBatchPlan(batch);
        harness.grabScreen(base + ".png");
        // Its preview scrolled by part of a row: no row above the preview's header.
        QObject *preview = harness.find("previewView");
        if (preview->property("contentHeight").toReal() > preview->property("height").toReal()) {
            const qreal top = preview->property("contentY").toReal();
            preview->setProperty("contentY", top + harness.read("batchPreview", "rowHeight").toReal() * 1.37);
            harness.grabScreen(base + "-scrolled.png");
            preview->setProperty("contentY", top);
        }
        for (const char *language : {"zh_CN", "zh_TW"}) {
            translator.setTranslation(QString::fromLatin1(language));
            harness.grabScreen(base + '-' + language + ".png");
        }
        translator.setTranslation(QStringLiteral("en_US"));
        harness.closeBatch();
        if (factor != "1.25")
            return 0;

        // The export's dialog is modal: it is grabbed and closed from a timer inside its loop.
        translator.setTranslation(QStringLiteral("zh_CN"));
        QTimer probe;
        probe.setInterval(100);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            probe.stop();
            harness.grabScreen("file-dialog-zh_CN.png");
            dialog->reject();
        });
        probe.start();
        harness.invoke("menuitemExport", "trigger");
        translator.setTranslation(QStringLiteral("en_US"));
        return 0;
    }
    // Xvfb has no window manager to hold the window at its minimum size, as desktops do.
    harness.window->resize(harness.window->size().expandedTo(harness.window->minimumSize()));

    if (scaledOnly) {
        const QByteArray factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR") : "1";
        const QByteArray percent = QByteArray::number(qRound(factor.toDouble() * 100));
        harness.resize(1280, 720);
        harness.search(deviceCount);
        harness.waitForModels(deviceCount);
        harness.sortByIp();
        harness.grab(("list-scaled-" + percent + ".png").constData());
        harness.openDetails(0);
        harness.grab(("details-scaled-" + percent + ".png").constData());
        return 0;
    }
    harness.search(deviceCount);
    harness.waitForModels(deviceCount);
    harness.grab("device-list.png");
    harness.sortByIp();
    harness.grab("device-list-sorted-by-ip.png");
    // The explanation of a conflict mark, on hover.
    {
        QObject *model = harness.read("first", "nameModel").value<QObject *>();
        int conflicting = -1;
        for (int row = 0; row < deviceCount && conflicting < 0; ++row) {
            QVariantMap entry;
            QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QVariantMap, entry), Q_ARG(int, row));
            if (entry.value(QStringLiteral("conflict")).toBool())
                conflicting = row;
        }
        QQuickItem *entry = harness.listEntry(conflicting);
        QTest::mouseMove(harness.window, entry->mapToScene(QPointF(entry->width() * 0.3, entry->height() / 2)).toPoint());
        harness.grab("device-list-conflict.png");
    }

    harness.openDetails(0);  // the lowest address: CAM-Spare, fixed, on the tool's own address
    harness.grab("device-details.png");
    // Save is enabled by a change only: a new name.
    harness.find("first")->setProperty("textEditName1", QStringLiteral("CAM-Spare-2"));

    auto *save = qobject_cast<QQuickItem *>(harness.find("buttonSave"));
    const QPoint saveCentre = save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint();
    QTest::mousePress(harness.window, Qt::LeftButton, Qt::NoModifier, saveCentre);
    QTest::mouseRelease(harness.window, Qt::LeftButton, Qt::NoModifier, saveCentre);  // runs the save flow
    harness.waitFor("the result message", [&harness, &run] {
        return harness.read("rectangleWarning", "visible").toBool() && !run.isRunning();
    }, 30000);
    harness.grab("save-result.png");
    harness.closeDetails();
    // The check after the reboot ends with a new search of its own; the pictures that follow
    // start from a full list again.
    harness.waitFor("the check after the reboot", [&run] { return !run.isWatching(); }, 30000);
    harness.search(deviceCount);

    // Reboot: RESET alone, and the watch until the device answers again. Its message is the
    // one the details show at the sizes below (a stand-in takes no new name, so the save's
    // own check ends "different").
    harness.openDetails(0);
    harness.clickButton("buttonReboot");
    harness.clickButton("buttonQuestionConfirm");  // the question naming the device
    harness.waitFor("the device back after the reboot", [&run] {
        return !run.isRunning() && run.returnCheck() == ConfigurationRun::Return::AsSaved;
    }, 30000);
    harness.grab("reboot-button.png");
    harness.closeDetails();
    harness.search(deviceCount);  // the list searched again after the reboot

    // The details panel with the result message at the sizes people use.
    const QSize sizes[] = {{511, 600}, {1280, 720}, {1366, 768}, {1920, 1080}};
    for (const QSize &size : sizes) {
        harness.resize(size.width(), size.height());
        harness.openDetails(0);
        harness.find("first")->setProperty("rectangleWarningVisable", true);
        harness.grab(QStringLiteral("details-%1x%2.png").arg(size.width()).arg(size.height()).toLatin1().constData());
        harness.closeDetails();
    }
    harness.resize(1280, 795);

    // A refused field: its mark and the checker's reason, and nothing sent.
    harness.search(deviceCount);
    harness.openDetails(harness.rowOfName(QStringLiteral("CAM-Stage")));
    harness.find("first")->setProperty("textEditIP1", QStringLiteral("10.77.0.255"));
    harness.find("first")->setProperty("textEditGateway1", QStringLiteral("192.168.1.1"));
    harness.clickButton("buttonSave");
    harness.waitFor("the refusal", [&harness] { return harness.read("rectangleWarning", "visible").toBool(); });
    harness.grab("refused-field.png");
    harness.closeDetails();

    // A KPL-500's host name: the prefix it will carry and the room left of 15.
    harness.openDetails(harness.rowOfName(QStringLiteral("KPL500_Desk")));
    harness.waitFor("the panel's model", [&harness] {
        return harness.read("first", "contentModelName").toString().contains(QLatin1String("KPL-500"));
    });
    harness.find("first")->setProperty("textEditName1", QStringLiteral("Desk-2"));
    harness.waitFor("the counter with the prefix", [&harness] {
        return harness.read("textNameCounter", "text").toString().contains(QLatin1String("KPL500_"));
    });
    harness.grab("name-counter-panel.png");
    harness.closeDetails();


    harness.invoke("menuitemabout", "trigger");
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
    harness.openDetails(1);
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
        QStringLiteral("address=10.77.0.24,mac=02:4E:56:06:00:44,name=Cam-Gone,reboot-ms=600000"),
        // Kept for the batch, which takes no device that fell silent before it.
        QStringLiteral("address=10.77.0.25,mac=02:4E:56:06:00:45,name=Cam-Away,reboot-ms=600000")};
    QStringList simulatorArguments{QStringLiteral("--create-on"), QStringLiteral("orvo1"), QStringLiteral("--mode"),
                                   QStringLiteral("static"), QStringLiteral("--reboot-ms"), QStringLiteral("300"),
                                   QStringLiteral("--quiet")};
    for (const QString &device : outcomeDevices)
        simulatorArguments << QStringLiteral("--device") << device;
    if (!simulator.start(simulatorArguments))
        qFatal("orvo-devsim did not start: %s", qPrintable(simulator.errorText()));
    // A tenth of the devices' own waits, so the pictures come quickly; only the wait for a
    // device after its reboot reads 6 s instead of 60 s.
    run.setTiming(ConfigurationRun::Timing().scaled(0.1));
    harness.window->resize(1280, 800);
    int allDevices = deviceCount + outcomeDevices.size();
    // Each device is given an address of its own: Save needs a change, and the address is
    // what the refusing device refuses.
    const QMap<QString, QString> newAddress{{"Cam-Good", "10.77.0.120"},   {"Cam-Refuse", "10.77.0.121"},
                                            {"Cam-Quiet", "10.77.0.122"},  {"Cam-Ignore", "10.77.0.123"},
                                            {"Cam-Gone", "10.77.0.124"}};
    auto saveAndGrab = [&](const char *name, const char *file, bool waitForReturn,
                           const std::function<void()> &edit = {}) {
        harness.search(allDevices);
        harness.openDetails(harness.rowOfName(QString::fromLatin1(name)));
        harness.find("first")->setProperty("textEditIP1", newAddress.value(QString::fromLatin1(name)));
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
    // It stays listed, greyed, with the time it was last seen, once the search is over.
    harness.search(allDevices);
    harness.waitFor("the end of the search", [&] { return !deviceList->isSearching(); }, 15000);
    QMetaObject::invokeMethod(harness.find("busytimer"), "triggered");
    harness.waitFor("the models of the devices that answered", [&] {
        auto *model = qvariant_cast<QAbstractItemModel *>(harness.read("first", "nameModel"));
        const QHash<int, QByteArray> roles = model->roleNames();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(roles.key("present")).toBool() && index.data(roles.key("modelname")).toString().isEmpty())
                return false;
        }
        return true;
    }, 40000);
    harness.listEntry(harness.rowOfName(QStringLiteral("Cam-Gone")));  // in sight
    QTest::mouseMove(harness.window, QPoint(5, harness.window->height() - 5));  // no tooltip
    harness.grab("device-list-silent.png");
    // The entry's menu: copy its addresses, open its web page.
    {
        QQuickItem *entry = harness.listEntry(harness.rowOfName(QStringLiteral("Cam-Good")));
        const QPoint at = entry->mapToScene(QPointF(entry->width() * 0.3, entry->height() / 2)).toPoint();
        QTest::mouseClick(harness.window, Qt::RightButton, Qt::NoModifier, at);
        harness.waitFor("the entry's menu", [&harness] { return harness.read("entryMenu", "opened").toBool(); });
        harness.grab("context-menu.png");
        harness.invoke("entryMenu", "close");
        harness.waitFor("the menu to close", [&harness] { return !harness.read("entryMenu", "visible").toBool(); });
    }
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

    // Several devices at once: the plan's preview with the addresses passed over, then the
    // results while the batch runs and once every device has its result.
    batch.setTiming(ConfigurationRun::Timing().scaled(0.1));
    harness.search(allDevices);
    harness.waitFor("the end of the search", [&] { return !deviceList->isSearching(); }, 15000);
    QMetaObject::invokeMethod(deviceList, "clearSelection");
    const QStringList batchNames{"Cam-Good", "Cam-Refuse", "Cam-Quiet", "Cam-Ignore", "Cam-Away", "CAM-Hall", "CAM-Foyer"};
    for (const QString &name : batchNames) {
        QQuickItem *entry = harness.listEntry(harness.rowOfName(name));
        const QPoint at = entry->mapToScene(QPointF(entry->width() * 0.3, entry->height() / 2)).toPoint();
        QTest::mouseClick(harness.window, Qt::LeftButton, Qt::ControlModifier, at);
    }
    if (deviceList->property("selectionCount").toInt() != batchNames.size())
        qFatal("The batch's devices are not all selected");
    harness.grab("batch-selection.png");
    harness.invoke("configureSelectedAction", "trigger");
    harness.waitFor("the batch dialog", [&harness] { return harness.read("batchDialog", "opened").toBool(); });
    // 10.77.0.30 is CAM-Gallery's and CAM-Pit's: passed over. A new mask, which Cam-Quiet
    // leaves unanswered and Cam-Ignore does not keep; Cam-Away does not come back.
    batch.setNamePattern(QStringLiteral("Rack-{n:02}"));
    batch.setAddressMode(QStringLiteral("fixed"));
    batch.setFirstAddress(QStringLiteral("10.77.0.29"));
    batch.setMask(QStringLiteral("255.255.0.0"));
    batch.setGateway(QStringLiteral("10.77.0.254"));
    harness.grab("batch-plan-preview.png");
    harness.clickButton("buttonBatchStart");
    QTest::qWait(300);
    if (harness.read("batchQuestion", "opened").toBool())
        harness.clickButton("buttonQuestionConfirm");
    harness.waitFor("the batch's results", [&harness] { return harness.read("batchDialog", "showResults").toBool(); });
    harness.waitFor("a device watched after its reboot", [&batch] {
        const QAbstractItemModel *results = batch.results();
        const int stateRole = results->roleNames().key("state");
        for (int row = 0; row < results->rowCount(); ++row) {
            if (results->index(row, 0).data(stateRole).toString() == QLatin1String("watching"))
                return true;
        }
        return false;
    }, 30000);
    harness.grab("batch-results-running.png");
    harness.waitFor("the end of the batch", [&batch] { return !batch.isRunning(); }, 60000);
    harness.grab("batch-results.png");
    harness.clickButton("buttonBatchClose");

    // The history of every change above, newest first, and the question before a restore.
    harness.invoke("menuitemHistory", "trigger");
    harness.waitFor("the history", [&harness] { return harness.read("historyView", "opened").toBool(); });
    harness.grab("history.png");
    harness.clickButton("buttonRestore");
    harness.waitFor("the restore question", [&harness] { return harness.read("restoreQuestion", "opened").toBool(); });
    harness.grab("history-restore-question.png");
    QMetaObject::invokeMethod(harness.find("restoreQuestion"), "close");
    harness.invoke("historyView", "close");
    harness.waitFor("the history to close", [&harness] { return !harness.read("historyView", "visible").toBool(); });
    translator.setTranslation(QStringLiteral("zh_CN"));
    harness.invoke("menuitemHistory", "trigger");
    harness.waitFor("the history", [&harness] { return harness.read("historyView", "opened").toBool(); });
    harness.grab("history-zh_CN.png");
    return 0;
}
