/*
 * Hands the program's long-lived objects to QML as root-context properties and creates the objects
 * QML alone uses. The device list, details presenter and history model are parented to the engine,
 * so they are destroyed with it. The device list is locked while either the window's run or the
 * batch is busy, re-evaluated whenever one of them signals a change.
 */
#include "windowcontext.h"

#include "batchconfiguration.h"
#include "batchwindow.h"
#include "configurationrun.h"
#include "detailscheck.h"
#include "detailspresenter.h"
#include "devicelist.h"
#include "historymodel.h"
#include "orvo.h"
#include "qmltranslator.h"

#include <QQmlContext>
#include <QQmlEngine>

DeviceList *publishWindowObjects(QQmlEngine *engine, const WindowObjects &objects)
{
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("orvoObject"), objects.controller);
    context->setContextProperty(QStringLiteral("qmlTranslator"), objects.translator);
    context->setContextProperty(QStringLiteral("configurationRun"), objects.run);
    context->setContextProperty(QStringLiteral("detailsCheck"), objects.check);
    context->setContextProperty(QStringLiteral("batchConfiguration"), objects.batch);
    context->setContextProperty(QStringLiteral("batchWindow"), objects.batchWindow);

    // The engine owns the device list. The returned pointer lets the caller reach it without going
    // through QML.
    auto *deviceList = new DeviceList(objects.controller, engine);
    ConfigurationRun *run = objects.run;
    BatchConfiguration *batch = objects.batch;
    // One lambda serves both signals, so the lock always reflects all three states together: run
    // running, run watching, and batch running.
    const auto lockList = [run, batch, deviceList] {
        deviceList->setRunInProgress(run->isRunning() || run->isWatching() || batch->isRunning());
    };
    QObject::connect(run, &ConfigurationRun::stateChanged, deviceList, lockList);
    QObject::connect(batch, &BatchConfiguration::runningChanged, deviceList, lockList);
    context->setContextProperty(QStringLiteral("deviceList"), deviceList);
    context->setContextProperty(QStringLiteral("detailsPresenter"), new DetailsPresenter(engine));
    // The history model reads the journal path it is given and works through the same controller
    // and run the window uses.
    context->setContextProperty(QStringLiteral("historyModel"),
                                new HistoryModel(objects.controller, objects.run, objects.journalPath, engine));
    return deviceList;
}
