#pragma once
// The real program's objects in the test process: the controller ORVO bound to the tool's
// sandbox address, the real QmlTranslator, and the real QML documents loaded from the
// embedded resources. The test drives the user interface as a user would: it triggers the
// window's actions, clicks list entries and buttons with the mouse, and types into fields
// through the page's public properties.

#include "batchconfiguration.h"
#include "batchwindow.h"
#include "configurationrun.h"
#include "detailscheck.h"
#include "orvo.h"
#include "qmltranslator.h"

#include <QQmlApplicationEngine>
#include <QVariantMap>

#include <memory>

class QQuickItem;
class QQuickWindow;

class UiHarness
{
public:
    UiHarness();
    ~UiHarness();

    // Binds the controller to 10.77.0.1 and loads qrc:/main.qml; false with a reason.
    bool load(QString *error);

    QQuickWindow *window() const { return rootWindow; }
    QObject *page() const { return devicePage; }
    // An object of the window by its objectName, wherever it is drawn: in the page, in one of
    // its components or in a pop-up.
    QObject *find(const char *objectName) const;

    QVariant pageValue(const char *property) const;
    void setPageValue(const char *property, const QVariant &value);

    // The window's "Search device" action, once it is offered (not while a save sends): clears
    // the list and broadcasts a discovery request.
    void search();
    // The list as the page holds it: one map of roles per entry.
    int rowCount() const;
    QVariantMap row(int index) const;
    int rowOfMac(const QString &mac) const;

    // Clicks list entry `index` with the mouse (closing the details panel first if open).
    bool clickRow(int index);
    // Presses and releases a button with the mouse; the release runs the button's flow.
    bool clickItem(QObject *item);
    bool detailsOpen() const;

    // Returns once the controller has handled every datagram that reached it so far: a marker
    // reply sent after them comes out of its socket last. (It becomes row 0's model name.)
    bool waitUntilRepliesHandled(int timeoutMs = 30000);

    ORVO &controller() { return *orvo; }
    ConfigurationRun &configurationRun() { return *run; }
    BatchConfiguration &batchConfiguration() { return *batch; }

private:
    std::unique_ptr<QmlTranslator> translator;
    std::unique_ptr<ORVO> orvo;
    std::unique_ptr<ConfigurationRun> run;
    std::unique_ptr<DetailsCheck> check;
    std::unique_ptr<BatchConfiguration> batch;
    std::unique_ptr<BatchWindow> batchWindow;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *rootWindow = nullptr;
    QObject *devicePage = nullptr;
};
