#pragma once
// The one watch of a controller for devices coming back after a reboot: however many runs
// wait, the discovery requests are shared, and every reply is handed to the runs that wait
// for its MAC. Runs never send discovery requests of their own.
//
// Each watch is judged in windows: a request opens a window, and when it is over the watch
// is told whether its device answered in it. A new watch (a device that just took its
// reboot) is asked at once, in a short window of its own during which no other request goes
// out: a device that is down for a fraction of a second is then seen gone, and an answer to
// a later request cannot hide its silence. Otherwise one request goes out per interval.

#include "datagram.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

class ORVO;

class ReturnWatcher : public QObject
{
    Q_OBJECT

public:
    // What a watching party is told.
    class Client
    {
    public:
        virtual ~Client() = default;
        // A discovery reply from the watched MAC (from any port, before the flood guard).
        virtual void watchReply(const Datagram::DeviceInfo &device, const QHostAddress &source) = 0;
        // One window is over: `answered` tells whether the MAC replied during it.
        virtual void watchTick(bool answered) = 0;
    };

    // The controller's watcher, made on first use; it lives as long as the controller.
    static ReturnWatcher *of(ORVO *controller);
    // The longest window of the first request for a new watch.
    static constexpr int ProbeWindowMs = 500;

    // Starts (or starts again) watching for `mac`; the first request goes out at once.
    void watch(Client *client, const QString &mac, int intervalMs);
    void unwatch(Client *client);
    bool isWatching(const Client *client) const { return watches.contains(const_cast<Client *>(client)); }
    int watchCount() const { return watches.size(); }
    // Discovery requests sent by the watch so far (for benchmarks and tests).
    int requestsSent() const { return sent; }

private:
    explicit ReturnWatcher(ORVO *controller);
    void step();
    void reply(const Datagram::DeviceInfo &device, const QHostAddress &source);
    void scheduleNext();

    struct Watch {
        QString mac;
        int intervalMs = 0;
        bool wantsProbe = false;  // new: to be asked at once, in a short window of its own
        bool answered = false;
        qint64 openedAt = -1;     // the window's request, on the watcher's clock; -1 when none is open
        int windowMs = 0;
        bool probing = false;     // the open window is a first, short one
    };
    ORVO *controller;
    QHash<Client *, Watch> watches;
    QTimer timer;
    QElapsedTimer clock;
    qint64 lastRequestAt = -1;
    int sent = 0;
};
