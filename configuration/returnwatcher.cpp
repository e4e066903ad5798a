/*
 * One watcher per controller is kept as a named child, and it shares discovery requests among
 * clients keyed by pointer. watch adds or replaces a client's Watch, marks it for a probe and
 * steps at once. step closes each window that is over, telling its client whether the MAC
 * answered. It then opens a window on every idle watch by sending one request when a probe is
 * wanted or the shortest interval has passed. scheduleNext arms the single-shot timer for the
 * earliest window end or the next request. reply marks open windows answered and forwards each
 * reply for the MAC.
 */
#include "returnwatcher.h"

#include "logging.h"
#include "orvo.h"

#include <limits>

namespace {
const char *const WatcherName = "returnWatcher";
} // namespace

ReturnWatcher *ReturnWatcher::of(ORVO *controller)
{
    // Finds the watcher by its object name among direct children, so every call for one controller
    // returns the same watcher.
    if (auto *existing = controller->findChild<ReturnWatcher *>(QLatin1String(WatcherName), Qt::FindDirectChildrenOnly))
        return existing;
    return new ReturnWatcher(controller);
}

ReturnWatcher::ReturnWatcher(ORVO *controller)
    : QObject(controller)
    , controller(controller)
{
    setObjectName(QLatin1String(WatcherName));
    // openedAt and lastRequestAt are milliseconds on this clock, and -1 on either means none yet.
    clock.start();
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &ReturnWatcher::step);
    // The reply's port is dropped: clients are told only the device and its source address.
    connect(controller->events(), &ControllerEvents::discoveryReplySeen, this,
            [this](const Datagram::DeviceInfo &device, const QHostAddress &source, quint16) { reply(device, source); });
}

void ReturnWatcher::watch(Client *client, const QString &mac, int intervalMs)
{
    Watch watch;
    watch.mac = mac;
    // A zero or negative interval becomes 1 ms, so that the timer never spins at 0.
    watch.intervalMs = qMax(1, intervalMs);
    watch.wantsProbe = true;
    // insert replaces any watch of the same client; a window it had open is dropped without a
    // watchTick.
    watches.insert(client, watch);
    step();
}

void ReturnWatcher::unwatch(Client *client)
{
    if (watches.remove(client) > 0 && watches.isEmpty())
        timer.stop();
}

void ReturnWatcher::step()
{
    const qint64 now = clock.elapsed();
    // Tell every watch whose window is over what it brought; a client may end its watch (and
    // so change the set) while it is told.
    const QList<Client *> clients = watches.keys();
    for (Client *client : clients) {
        auto it = watches.find(client);
        // Example: a window opened at 1000 with windowMs 500 is told at 1500 or any later step.
        if (it == watches.end() || it->openedAt < 0 || now < it->openedAt + it->windowMs)
            continue;
        const bool answered = it->answered;
        // The watch is reset before the call, and `it` is not used after it, since the client may
        // change the hash.
        it->openedAt = -1;
        it->answered = false;
        it->probing = false;
        client->watchTick(answered);
    }
    if (watches.isEmpty()) {
        timer.stop();
        return;
    }

    int interval = std::numeric_limits<int>::max();
    bool probeOpen = false;
    bool probeWanted = false;
    bool idle = false;
    for (const Watch &watch : qAsConst(watches)) {
        interval = qMin(interval, watch.intervalMs);
        probeOpen |= watch.openedAt >= 0 && watch.probing;
        probeWanted |= watch.wantsProbe;
        idle |= watch.openedAt < 0;
    }
    // Due when nothing has been sent yet, or when the shortest interval of all watches has passed
    // since the last request.
    const bool due = lastRequestAt < 0 || now - lastRequestAt >= interval;
    // Example: intervals 2000 and 500 and the last request at 10000. With no probe open or wanted
    // and an idle watch, nothing goes out at 10400; at 10500 one request goes out.
    if (!probeOpen && (probeWanted || (idle && due))) {
        for (Watch &watch : watches) {
            if (watch.openedAt >= 0)
                continue;  // its window goes on: this answer counts there too
            watch.openedAt = now;
            watch.answered = false;
            watch.probing = watch.wantsProbe;
            // A probe window is the shorter of the interval and ProbeWindowMs: 300 gives 300, 2000
            // gives 500.
            watch.windowMs = watch.wantsProbe ? qMin(watch.intervalMs, ProbeWindowMs) : watch.intervalMs;
            watch.wantsProbe = false;
        }
        ++sent;
        lastRequestAt = now;
        // One request serves every window opened above.
        controller->sendDiscoveryRequest();
    }
    scheduleNext();
}

void ReturnWatcher::scheduleNext()
{
    const qint64 now = clock.elapsed();
    qint64 next = std::numeric_limits<qint64>::max();
    int interval = std::numeric_limits<int>::max();
    bool idle = false;
    for (const Watch &watch : qAsConst(watches)) {
        interval = qMin(interval, watch.intervalMs);
        if (watch.openedAt >= 0)
            next = qMin(next, watch.openedAt + watch.windowMs);
        else
            idle = true;
    }
    // The next request time counts only while some watch is idle; otherwise the timer waits for
    // the earliest window end.
    if (idle && lastRequestAt >= 0)
        next = qMin(next, lastRequestAt + interval);
    if (next == std::numeric_limits<qint64>::max()) {
        timer.stop();
        return;
    }
    // Clamped to QTimer's int range; a time already past gives 0, and the timer fires at once.
    timer.start(int(qBound<qint64>(0, next - now, std::numeric_limits<int>::max())));
}

void ReturnWatcher::reply(const Datagram::DeviceInfo &device, const QHostAddress &source)
{
    // Copied for the same reason as in step: watchReply may change the set of watches.
    const QList<Client *> clients = watches.keys();
    for (Client *client : clients) {
        auto it = watches.find(client);
        if (it == watches.end() || it->mac != device.mac)
            continue;
        // Only a reply inside an open window counts as answered; one between windows is still
        // handed on to the client.
        if (it->openedAt >= 0)
            it->answered = true;
        client->watchReply(device, source);
    }
}
