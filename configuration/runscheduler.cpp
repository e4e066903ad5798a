/*
 * Keeps one scheduler per controller and sends each acknowledgement the controller reports to the
 * single active run that awaits it. A run enters through admit, which either adds it to `active`
 * or appends it to `waiting`. `release`, `addressesChanged`, `sendingEnded` and `endBatch` all end
 * in `admitWaiting`. That pass reorders the waiting runs and admits those blocked neither by an
 * active run nor by an earlier waiting one, up to MaxSending sending runs.
 */
#include "runscheduler.h"

#include "logging.h"
#include "orvo.h"

namespace {
const char *const SchedulerName = "runScheduler";
} // namespace

// The object name lets every later call find the same scheduler among the controller's direct
// children; the controller, as Qt parent, owns it.
RunScheduler *RunScheduler::of(ORVO *controller)
{
    if (auto *existing = controller->findChild<RunScheduler *>(QLatin1String(SchedulerName), Qt::FindDirectChildrenOnly))
        return existing;
    return new RunScheduler(controller);
}

RunScheduler::RunScheduler(ORVO *controller)
    : QObject(controller)
    , controller(controller)
{
    setObjectName(QLatin1String(SchedulerName));
    connect(controller->events(), &ControllerEvents::acknowledgementReceived, this, &RunScheduler::acknowledgement);
}

// Only active runs other than the client count; a run with an empty address set never conflicts.
bool RunScheduler::conflicts(const Client *client) const
{
    const QSet<quint32> mine = client->addresses();
    for (const Client *other : active) {
        if (other != client && other->addresses().intersects(mine))
            return true;
    }
    return false;
}

bool RunScheduler::admit(Client *client)
{
    // A run already active is admitted again without being added twice.
    if (active.contains(client))
        return true;
    // Inside a batch nothing goes; the outermost endBatch orders and admits the whole batch.
    if (batchDepth > 0) {
        if (!waiting.contains(client))
            waiting << client;
        return false;
    }
    // Waiting runs keep their order: a later run never overtakes one that shares with it.
    bool blockedByEarlier = false;
    const QSet<quint32> mine = client->addresses();
    for (const Client *earlier : qAsConst(waiting)) {
        if (earlier != client && earlier->addresses().intersects(mine))
            blockedByEarlier = true;
    }
    // Example: with 128 active runs still sending, sendingCount equals MaxSending, so the run
    // waits even though it shares no address; runs that only watch do not count.
    if (!halted && !blockedByEarlier && !conflicts(client) && sendingCount() < MaxSending) {
        waiting.removeAll(client);
        active << client;
        return true;
    }
    if (!waiting.contains(client))
        waiting << client;
    return false;
}

void RunScheduler::release(Client *client)
{
    waiting.removeAll(client);
    // Only a run leaving `active` starts a new pass; removing a waiting run alone admits nothing.
    if (active.removeAll(client) > 0)
        admitWaiting();
}

void RunScheduler::addressesChanged(Client *client)
{
    if (active.contains(client))
        admitWaiting();
}

void RunScheduler::sendingEnded(Client *client)
{
    if (active.contains(client))
        admitWaiting();
}

int RunScheduler::sendingCount() const
{
    int sending = 0;
    for (const Client *client : active)
        sending += client->isSending() ? 1 : 0;
    return sending;
}

void RunScheduler::endBatch()
{
    if (batchDepth > 0 && --batchDepth == 0)
        admitWaiting();  // which orders the waiting runs first
}

void RunScheduler::orderWaiting()
{
    QList<Client *> rest = waiting;
    QList<Client *> ordered;
    while (!rest.isEmpty()) {
        // The first run whose new address no other run still to go holds; in a cycle, the
        // first run of all (its last device will be moved by MAC first).
        int pick = 0;
        for (int i = 0; i < rest.size(); ++i) {
            const quint32 wanted = rest.at(i)->takes();
            bool heldByOther = false;
            for (int j = 0; j < rest.size() && !heldByOther; ++j)
                heldByOther = j != i && wanted != 0 && rest.at(j)->holds() == wanted;
            if (!heldByOther) {
                pick = i;
                break;
            }
        }
        ordered << rest.takeAt(pick);
    }
    waiting = ordered;
}

void RunScheduler::admitWaiting()
{
    if (halted || batchDepth > 0)
        return;
    // Runs that wait may go in any order their addresses allow: holders of an address first.
    orderWaiting();
    QList<Client *> go;
    for (int i = 0; i < waiting.size(); ++i) {
        Client *candidate = waiting.at(i);
        bool blocked = conflicts(candidate);
        const QSet<quint32> mine = candidate->addresses();
        // A waiting run sharing an address with any run placed before it stays behind, so the
        // order just built decides which of the two goes.
        for (int j = 0; j < i && !blocked; ++j)
            blocked = waiting.at(j)->addresses().intersects(mine);
        if (!blocked)
            go << candidate;
    }
    int room = MaxSending - sendingCount();
    for (Client *client : go) {
        // A run admitted earlier in this loop may have taken an address that this one shares.
        if (room <= 0)
            break;
        // Checked again because `active` grows inside this loop.
        if (conflicts(client))
            continue;
        waiting.removeAll(client);
        active << client;
        --room;
    }
    // Each run admitted in this pass is told only after the lists are settled. Runs of `go`
    // skipped for lack of room or for a conflict stay waiting and hear nothing.
    for (Client *client : go) {
        if (active.contains(client))
            client->admitted();
    }
}

void RunScheduler::acknowledgement(const QHostAddress &source, quint8 code, quint8 status)
{
    QList<Client *> candidates;
    for (Client *client : qAsConst(active)) {
        if (client->awaits(source, code))
            candidates << client;
    }
    // With no candidate the acknowledgement is dropped without a word; with several, none is
    // credited and a warning is logged.
    if (candidates.size() == 1) {
        candidates.first()->credit(code, status);
        return;
    }
    if (candidates.size() > 1)
        qCWarning(lcCommands).noquote() << "Acknowledgement from" << source.toString() << "code" << code
                                        << "could answer" << candidates.size() << "runs: credited to none";
}
