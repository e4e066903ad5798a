#pragma once
// One simulated device: its address, its settings and the way it answers. The simulator
// owns one socket per address (port 5002), shared by every device that stands on it, and
// hands each device the broadcasts and the unicasts that reach it.

#include "deviceprofile.h"

#include <QObject>
#include <QRandomGenerator>

#include <functional>

class QUdpSocket;

namespace DevSim {

class SimulatedDevice : public QObject
{
    Q_OBJECT

public:
    // The socket standing on an address, made on demand; null when the address cannot be had.
    using SocketAt = std::function<QUdpSocket *(const QHostAddress &)>;

    SimulatedDevice(const DeviceProfile &profile, quint32 seed, const SocketAt &socketAt, QObject *parent = nullptr);

    // Takes the device's place on its address (and, for answers from another port, a second socket).
    bool open(QString *error);

    // Where it answers now: its first address, or the fixed address it moved to at a restart.
    QHostAddress address() const { return current; }
    // Silent while it restarts: another device on the same address answers ARP meanwhile.
    bool isDown() const { return restarting; }
    // When it last announced its address (a gratuitous ARP, at its start and at every
    // restart), in the order of all devices' announcements: of the devices on one address,
    // the last to announce gets the unicasts, as the neighbours' ARP caches then point to it.
    quint64 announced() const { return announcement; }
    const DeviceSettings &settings() const { return state; }
    // True when a class 0x80 command names this device.
    bool isNamedBy(const QByteArray &targetMac) const;

    // A command that reached the device, by broadcast or on its own socket.
    void receive(const Datagram::ParsedCommand &command, const QHostAddress &from, quint16 port,
                 bool viaBroadcast);

    // "[10.77.0.10 02:4E:56:06:00:00]", the prefix of the device's log lines.
    QString label() const;

private:
    void handle(const Datagram::ParsedCommand &command, const QHostAddress &from, quint16 port);
    bool apply(const Datagram::ParsedCommand &command);
    void restart();
    void goDown();
    void comeUp();

    // Sends after the configured delay and jitter, with the configured duplicates.
    void answer(const QByteArray &datagram, const QString &what, const QHostAddress &to, quint16 port,
                const std::function<void()> &afterwards = {});
    void sendGarbage(const QHostAddress &to, quint16 port, int remaining);
    void sendFlood(const QHostAddress &to, quint16 port, int remaining);
    QByteArray garbageDatagram(int kind);
    QUdpSocket *answerSocket() const;
    // True for the share of datagrams that --drop loses.
    bool dropped();
    QString stateText() const;

    DeviceProfile profile;
    DeviceSettings state;  // what the device reports now; profile.settings stays the factory copy
    DeviceSettings bootedWith;  // the settings of its last start: what it reports until it restarts again
    SocketAt socketAt;
    QHostAddress current;
    QUdpSocket *otherPortSocket = nullptr;
    QRandomGenerator random;
    bool restarting = false;
    bool lagging = false;  // RESET taken, not yet gone down
    quint64 announcement = 0;
    QList<Datagram::Command> lostOnce;  // lose-first commands already lost
    void announce();
    int garbageKind = 0;
    mutable QString macBytesOf;  // the MAC text macBytes was parsed from
    mutable std::optional<QByteArray> macBytes;
};

} // namespace DevSim
