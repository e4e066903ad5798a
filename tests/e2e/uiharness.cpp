/*
 * Runs the program's controller objects and its real QML window inside a test process, so a test
 * can drive the interface through mouse events, actions and page properties. The constructor
 * builds and wires the objects. load() must succeed before anything else is used, because find,
 * pageValue, the row helpers and the clicks all go through rootWindow and devicePage, which stay
 * null until then. List rows are read from the page's nameModel through its role names. Clicks are
 * a press and release at an item's centre, and waitUntilRepliesHandled sends a marker reply
 * through the controller's socket as a barrier.
 */
#include "uiharness.h"

#include "batchconfiguration.h"
#include "batchwindow.h"
#include "objecttree.h"
#include "runjournal.h"
#include "sandboxpeer.h"
#include "windowcontext.h"

#include <QAbstractItemModel>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

// Members are initialised in declaration order, not in this list's order. orvo is declared before
// run, check, batch and batchWindow, so orvo.get() is already valid when they receive it;
// declaring it lower in the class would hand them a null pointer.
UiHarness::UiHarness()
    : translator(std::make_unique<QmlTranslator>())
    , orvo(std::make_unique<ORVO>())
    , run(std::make_unique<ConfigurationRun>(orvo.get()))
    , check(std::make_unique<DetailsCheck>(orvo.get()))
    , batch(std::make_unique<BatchConfiguration>(orvo.get()))
    , batchWindow(std::make_unique<BatchWindow>(run.get(), batch.get()))
{
    check->followRun(run.get());  // as the program wires it
}

// After this body the remaining members go in reverse declaration order, so batchWindow, batch,
// check and run are destroyed before the orvo they point to.
UiHarness::~UiHarness()
{
    // The engine goes first: the documents refer to the controller and the translator.
    engine.reset();
}

// On false, *error holds the reason and the harness is not usable; error must point to a string,
// since every failure path writes through it.
bool UiHarness::load(QString *error)
{
    translator->setTranslation(QStringLiteral("en_US"));
    if (!orvo->bindToAddress(Sandbox::toolAddress())) {
        *error = QStringLiteral("cannot bind the controller to %1").arg(Sandbox::toolAddress().toString());
        return false;
    }
    engine = std::make_unique<QQmlApplicationEngine>();
    // As the program publishes them: no search under a configuration run or a batch.
    publishWindowObjects(engine.get(), {orvo.get(), translator.get(), run.get(), check.get(), batch.get(),
                                        batchWindow.get(), RunJournal::defaultPath()});
    QStringList warnings;
    // Collects only while loading: the list lives in this function.
    const QMetaObject::Connection collecting =
        QObject::connect(engine.get(), &QQmlEngine::warnings, [&warnings](const QList<QQmlError> &list) {
            for (const QQmlError &warning : list)
                warnings << warning.toString();
        });
    engine->load(QUrl(QStringLiteral("qrc:/main.qml")));
    // Disconnected before any return below, so the lambda never writes to the local list after
    // this function ends.
    QObject::disconnect(collecting);
    // An empty root list means main.qml failed, and the warnings collected during the load, one
    // per line, become the reason.
    if (engine->rootObjects().isEmpty()) {
        *error = QStringLiteral("qrc:/main.qml did not load: %1").arg(warnings.join(QLatin1Char('\n')));
        return false;
    }
    // qobject_cast yields null when the first root object is not a QQuickWindow, and then the page
    // search is skipped.
    rootWindow = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    devicePage = rootWindow ? ObjectTree::find(rootWindow, QStringLiteral("first")) : nullptr;
    if (!rootWindow || !devicePage) {
        *error = QStringLiteral("the main window or its device page \"first\" is missing");
        return false;
    }
    if (!QTest::qWaitForWindowExposed(rootWindow)) {
        *error = QStringLiteral("the main window is not shown");
        return false;
    }
    return true;
}

QObject *UiHarness::find(const char *objectName) const
{
    return ObjectTree::find(rootWindow, QString::fromLatin1(objectName));
}

QVariant UiHarness::pageValue(const char *property) const
{
    return QQmlProperty::read(devicePage, QString::fromLatin1(property));
}

void UiHarness::setPageValue(const char *property, const QVariant &value)
{
    QQmlProperty::write(devicePage, QString::fromLatin1(property), value);
}

// The wait's result is discarded, so trigger is invoked whether or not the action became enabled
// within 30 seconds. find must return the action, because the lambda dereferences it.
void UiHarness::search()
{
    // Search is unavailable while a save sends; a person waits until it is offered again.
    QObject *action = find("searchAction");
    (void)QTest::qWaitFor([action] { return action->property("enabled").toBool(); }, 30000);
    QMetaObject::invokeMethod(action, "trigger");
}

// Returns -1 when nameModel is missing or is not a QAbstractItemModel, so a caller can tell that
// apart from an empty list, which gives 0.
int UiHarness::rowCount() const
{
    const auto *model = qobject_cast<QAbstractItemModel *>(pageValue("nameModel").value<QObject *>());
    return model ? model->rowCount() : -1;
}

// Each of the model's role names becomes a key, read in column 0. An index outside the list yields
// invalid values under every key, and a missing model gives an empty map.
QVariantMap UiHarness::row(int index) const
{
    QVariantMap values;
    const auto *model = qobject_cast<QAbstractItemModel *>(pageValue("nameModel").value<QObject *>());
    if (!model)
        return values;
    const QHash<int, QByteArray> roles = model->roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        values.insert(QString::fromLatin1(it.value()), model->index(index, 0).data(it.key()));
    return values;
}

// An exact, case-sensitive match on the mac role. A missing model makes rowCount -1, so the loop
// does not run.
int UiHarness::rowOfMac(const QString &mac) const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (row(i).value(QStringLiteral("mac")).toString() == mac)
            return i;
    }
    return -1;
}

bool UiHarness::detailsOpen() const
{
    QObject *popup = find("netPopup");
    return popup && QQmlProperty::read(popup, QStringLiteral("opened")).toBool();
}

// ListView creates delegates only near the visible area, so the list is scrolled to the entry and
// itemAtIndex is polled until that delegate exists.
bool UiHarness::clickRow(int index)
{
    QObject *popup = find("netPopup");
    // Tests visible rather than opened, because a pop-up in its closing transition is still
    // visible though no longer opened.
    if (popup && QQmlProperty::read(popup, QStringLiteral("visible")).toBool()) {
        QMetaObject::invokeMethod(popup, "close");
        if (!QTest::qWaitFor([popup] { return !QQmlProperty::read(popup, QStringLiteral("visible")).toBool(); }))
            return false;
    }
    QObject *list = find("maclistviewall");
    if (!list)
        return false;
    // Centred: the column headers stay over the top of the list.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1 /* Center */));
    QQuickItem *delegate = nullptr;
    if (!QTest::qWaitFor([&] {
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, index));
            return delegate != nullptr;
        }))
        return false;
    return clickItem(delegate);
}

// The item's local centre is mapped to scene coordinates, which are the window coordinates QTest
// expects. For example, a 100×40 item at scene position (20, 300) is pressed at (70, 320).
bool UiHarness::clickItem(QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !item->isVisible() || !item->window())
        return false;
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(item->window(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(item->window(), Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}

bool UiHarness::waitUntilRepliesHandled(int timeoutMs)
{
    // A counter shared by all calls makes each marker distinct, so a late marker from an earlier
    // call cannot end this wait. The first call sends "end of burst 1", the next "end of burst 2".
    static int markers = 0;
    const QString marker = QStringLiteral("end of burst %1").arg(++markers);
    UdpPeer device;
    if (!device.bind(Sandbox::deviceAddress(), 0))
        return false;
    bool seen = false;
    const QMetaObject::Connection connection =
        QObject::connect(orvo.get(), &ORVO::setModelName, [&](const QString &modelName) { seen = seen || modelName == marker; });
    // Sent again now and then: a full receive buffer may have dropped the previous one.
    const bool handled = QTest::qWaitFor(
        [&] {
            // Resent on each poll, about every 100 ms, until it is seen, so the controller may
            // receive duplicates.
            if (!seen)
                device.send(Datagram::encodeModelNameReply(marker), Sandbox::toolAddress(), orvo->boundPort());
            QTest::qWait(100);
            return seen;
        },
        timeoutMs);
    // Disconnected before returning, because the lambda holds references to the locals seen and
    // marker.
    QObject::disconnect(connection);
    return handled;
}
