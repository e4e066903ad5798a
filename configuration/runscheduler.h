#pragma once
// The runs of one controller side by side: a run whose device shares or reports an address
// with the device of another active run waits until that one is done (acknowledgements
// carry no MAC, so two such runs could not tell theirs apart), every other run starts at
// once; and every acknowledgement is credited to the one run that can have caused it, or
// to none. The runs of a batch are admitted as an ordered plan: the device that holds an
// address goes before the device that takes it, so a renumbering in place never puts two
// devices on one address while the second still needs commands without its MAC; a swap or
// a cycle starts with one of its devices, and the last one is then moved by MAC first.
// At most MaxSending runs send at once; a run watching for its device's return no longer
// counts, so the watches of a long batch overlap freely (they share one request an interval).

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>

class ORVO;

class RunScheduler : public QObject
{
    Q_OBJECT

public:
    class Client
    {
    public:
        virtual ~Client() = default;
        // The addresses the run's device uses, reports or is about to take.
        virtual QSet<quint32> addresses() const = 0;
        // The address the device answers from now, and the new one it is to take (0: none).
        virtual quint32 holds() const = 0;
        virtual quint32 takes() const = 0;
        // Whether the run waits for an acknowledgement of this code from this sender.
        virtual bool awaits(const QHostAddress &source, quint8 code) const = 0;
        virtual void credit(quint8 code, quint8 status) = 0;
        // The scheduler lets a waiting run go.
        virtual void admitted() = 0;
        // The run still has commands to send (false once it only watches for its device).
        virtual bool isSending() const = 0;
    };

    // Runs sending side by side. A run spends most of its time in the devices' pauses (half
    // a second after each command, three before the reboot). Measured renaming 300 devices
    // on one segment: 17.6 s with 64 at once, 11.6 s with 128, 15.6 s with all 300 (their
    // timers and acknowledgements then crowd each other); 30 devices take 5.5 s.
    static constexpr int MaxSending = 128;

    static RunScheduler *of(ORVO *controller);

    // True when the run may go now; otherwise it waits and hears admitted() later.
    bool admit(Client *client);
    // Runs asking between these two calls are a batch: none goes before the batch is
    // complete, then they go in the order that keeps renumbering safe.
    void beginBatch() { ++batchDepth; }
    void endBatch();
    // The run is done (or gives up waiting): others that waited for it may go.
    void release(Client *client);
    // The run's addresses changed (its device moved to an address of its own).
    void addressesChanged(Client *client);
    // The run has sent its last command and watches: a waiting run may send in its place.
    void sendingEnded(Client *client);
    // No waiting run is let go any more (the command line was interrupted).
    void halt() { halted = true; }
    bool isWaiting(const Client *client) const { return waiting.contains(const_cast<Client *>(client)); }
    int activeCount() const { return active.size(); }
    int sendingCount() const;

private:
    explicit RunScheduler(ORVO *controller);
    bool conflicts(const Client *client) const;
    void admitWaiting();
    // The waiting runs in the order they may go: holders of an address before its takers.
    void orderWaiting();
    void acknowledgement(const QHostAddress &source, quint8 code, quint8 status);

    ORVO *controller;
    QList<Client *> active;
    QList<Client *> waiting;  // in the order they asked
    bool halted = false;
    int batchDepth = 0;
};
