#include "returnwatcher.h"

#include "logging.h"
#include "orvo.h"

namespace {
const char *const WatcherName = "returnWatcher";
} // namespace

ReturnWatcher *ReturnWatcher::of(ORVO *controller)
{
    if (auto *existing = controller->findChild<ReturnWatcher *>(QLatin1String(WatcherName), Qt::FindDirectChildrenOnly))
        return existing;
    return new ReturnWatcher(controller);
}

ReturnWatcher::ReturnWatcher(ORVO *controller)
    : QObject(controller)
    , controller(controller)
{
    setObjectName(QLatin1String(WatcherName));
    connect(&timer, &QTimer::timeout, this, &ReturnWatcher::tick);
    connect(controller->events(), &ControllerEvents::discoveryReplySeen, this,
            [this](const Datagram::DeviceInfo &device, const QHostAddress &source, quint16) { reply(device, source); });
}

void ReturnWatcher::watch(Client *client, const QString &mac, int intervalMs)
{
    watches.insert(client, Watch{mac, qMax(1, intervalMs), false, false});
    reschedule();
    // Ask at once unless a request went out within the interval: a device that restarts
    // quickly is then seen gone, and a batch still asks no more than once per interval.
    if (!sinceLastRequest.isValid() || sinceLastRequest.elapsed() >= timer.interval()) {
        timer.start();
        tick();
    }
}

void ReturnWatcher::unwatch(Client *client)
{
    if (watches.remove(client) > 0)
        reschedule();
}

void ReturnWatcher::reschedule()
{
    if (watches.isEmpty()) {
        timer.stop();
        return;
    }
    // The shortest interval any watch asked for; one request serves them all.
    int interval = watches.cbegin()->intervalMs;
    for (const Watch &watch : qAsConst(watches))
        interval = qMin(interval, watch.intervalMs);
    if (!timer.isActive() || timer.interval() != interval)
        timer.start(interval);
}

void ReturnWatcher::tick()
{
    // Tell every watch what the interval brought before the next request goes out; a
    // client may end its watch (and so change the set) while it is told.
    const QList<Client *> clients = watches.keys();
    for (Client *client : clients) {
        auto it = watches.find(client);
        if (it == watches.end())
            continue;
        if (!it->asked)
            continue;  // joined since the last request: nothing to tell yet
        const bool answered = it->answered;
        it->answered = false;
        client->watchTick(answered);
    }
    if (watches.isEmpty())
        return;
    ++sent;
    sinceLastRequest.start();
    for (Watch &watch : watches)
        watch.asked = true;
    controller->sendDiscoveryRequest();
}

void ReturnWatcher::reply(const Datagram::DeviceInfo &device, const QHostAddress &source)
{
    const QList<Client *> clients = watches.keys();
    for (Client *client : clients) {
        auto it = watches.find(client);
        if (it == watches.end() || it->mac != device.mac)
            continue;
        it->answered = true;
        client->watchReply(device, source);
    }
}
