#pragma once

#include <QString>

class BatchConfiguration;
class BatchWindow;
class ConfigurationRun;
class DetailsCheck;
class DeviceList;
class ORVO;
class QQmlEngine;
class QmlTranslator;

// The objects the window's documents find on the engine's root context, by the names they
// read: orvoObject, qmlTranslator, configurationRun, detailsCheck, batchConfiguration,
// batchWindow, and the three made here.
struct WindowObjects
{
    ORVO *controller = nullptr;
    QmlTranslator *translator = nullptr;
    ConfigurationRun *run = nullptr;
    DetailsCheck *check = nullptr;
    BatchConfiguration *batch = nullptr;
    BatchWindow *batchWindow = nullptr;
    // The journal History reads.
    QString journalPath;
};

// Publishes them, with the device list (deviceList), the details presenter
// (detailsPresenter) and History (historyModel), which it makes, owned by the engine. The
// list takes no search while the window's run or a batch sends or watches: a search would
// empty the controller's table under it. Returns the device list.
DeviceList *publishWindowObjects(QQmlEngine *engine, const WindowObjects &objects);
