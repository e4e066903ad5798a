// Runs one QML test file (-input) against the real controller, bound to the tool's side
// of the sandbox (10.77.0.1), with stand-in devices on the other side (orvo1).
#include "batchconfiguration.h"
#include "batchwindow.h"
#include "configurationrun.h"
#include "detailscheck.h"
#include "samplejournal.h"
#include "orvo.h"
#include "qmltestsupport.h"
#include "qmltranslator.h"
#include "sandboxpeer.h"
#include "standindevices.h"
#include "windowcontext.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

class ControllerSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        if (!Sandbox::inside())
            qFatal("Not inside a private network namespace: run this test through scripts/sandbox");
        // A second device address beside 10.77.0.2; the sandbox gives each test its own namespace.
        if (!Sandbox::ip({QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.0.3/24"),
                          QStringLiteral("dev"), QStringLiteral("orvo1")}))
            qFatal("Could not add 10.77.0.3 to orvo1");
        // One more for a test's own device.
        if (!Sandbox::ip({QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.0.4/24"),
                          QStringLiteral("dev"), QStringLiteral("orvo1")}))
            qFatal("Could not add 10.77.0.4 to orvo1");

        controller = std::make_unique<ORVO>();
        if (!controller->bindToAddress(Sandbox::toolAddress()))
            qFatal("The controller could not bind to %s", qPrintable(Sandbox::toolAddress().toString()));

        run = std::make_unique<ConfigurationRun>(controller.get());
        check = std::make_unique<DetailsCheck>(controller.get());
        batch = std::make_unique<BatchConfiguration>(controller.get());
        // A batch of two waits a tenth of the devices' pauses.
        batch->setTiming(ConfigurationRun::Timing().scaled(0.1));
        batchWindow = std::make_unique<BatchWindow>(run.get(), batch.get());
        devices = std::make_unique<StandInDevices>();
        if (!devices->listen())
            qFatal("The stand-in devices cannot listen: %s", qPrintable(devices->errorString()));
        const QList<QVariantMap> descriptions{
            {{"address", "10.77.0.2"}, {"name", "CAM-Stage"}, {"mac", "02:4E:56:06:00:21"},
             {"dhcp", false}, {"netmask", "255.255.255.0"}, {"gateway", "10.77.0.254"},
             {"dns1", "10.77.0.253"}, {"dns2", "8.8.4.4"}, {"vid", "0927"}, {"pid", "0410"},
             {"modelName", "CMX410"}},
            {{"address", "10.77.0.3"}, {"name", "CAM-Hall"}, {"mac", "00:1A:2B:3C:4D:5E"},
             {"dhcp", true}, {"vid", "0927"}, {"pid", "0420"}, {"modelName", "CMX420"}},
        };
        for (const QVariantMap &description : descriptions) {
            if (!devices->add(description))
                qFatal("A stand-in device cannot bind: %s", qPrintable(devices->errorString()));
        }
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        failTestsOnQmlWarnings();
        // As the program does: the runs go to the journal the history shows.
        const QString journal = writeSampleJournal(journalFolder.path());
        RunJournal::install(controller.get(), QStringLiteral("window"), journal);
        // As the program publishes them: no search, and no more of a search's requests, under a
        // run or a batch.
        publishWindowObjects(engine, {controller.get(), &translator, run.get(), check.get(), batch.get(),
                                      batchWindow.get(), journal});
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), &support);
        engine->rootContext()->setContextProperty(QStringLiteral("devices"), devices.get());
    }

    void cleanupTestCase()
    {
        devices.reset();
        batchWindow.reset();
        batch.reset();
        check.reset();
        run.reset();
        controller.reset();
    }

private:
    QmlTranslator translator;
    QmlTestSupport support;
    QTemporaryDir journalFolder;
    std::unique_ptr<ORVO> controller;
    std::unique_ptr<ConfigurationRun> run;
    std::unique_ptr<DetailsCheck> check;
    std::unique_ptr<BatchConfiguration> batch;
    std::unique_ptr<BatchWindow> batchWindow;
    std::unique_ptr<StandInDevices> devices;
};

QUICK_TEST_MAIN_WITH_SETUP(qml_controller, ControllerSetup)

#include "tst_qml_controller.moc"
