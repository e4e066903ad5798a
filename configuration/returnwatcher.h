#pragma once
// The one watch of a controller for devices coming back after a reboot: however many runs
// wait, one discovery request goes out per interval, and every reply is handed to the runs
// that wait for its MAC. Runs never send discovery requests of their own.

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
        // One interval is over: `answered` tells whether the MAC replied during it.
        virtual void watchTick(bool answered) = 0;
    };

    // The controller's watcher, made on first use; it lives as long as the controller.
    static ReturnWatcher *of(ORVO *controller);

    void watch(Client *client, const QString &mac, int intervalMs);
    void unwatch(Client *client);
    bool isWatching(const Client *client) const { return watches.contains(const_cast<Client *>(client)); }
    int watchCount() const { return watches.size(); }
    // Discovery requests sent by the watch so far (for benchmarks and tests).
    int requestsSent() const { return sent; }

private:
    explicit ReturnWatcher(ORVO *controller);
    void tick();
    void reply(const Datagram::DeviceInfo &device, const QHostAddress &source);
    void reschedule();

    struct Watch {
        QString mac;
        int intervalMs = 0;
        bool answered = false;
        bool asked = false;  // a request went out since the watch began
    };
    ORVO *controller;
    QHash<Client *, Watch> watches;
    QTimer timer;
    QElapsedTimer sinceLastRequest;
    int sent = 0;
};
