#pragma once
// One simulated device: its socket on its own address, port 5002, its settings and the
// way it answers. Broadcasts reach it through the simulator's shared listener.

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
    SimulatedDevice(const DeviceProfile &profile, quint32 seed, QObject *parent = nullptr);

    // Binds the device's socket (and, for answers from another port, a second one).
    bool open(QString *error);

    QHostAddress address() const { return profile.address; }
    const DeviceSettings &settings() const { return state; }
    // True when a class 0x80 command names this device.
    bool isNamedBy(const QByteArray &targetMac) const;

    // A command that reached the device, by broadcast or on its own socket.
    void receive(const Datagram::ParsedCommand &command, const QHostAddress &from, quint16 port,
                 bool viaBroadcast);

    // "[10.77.0.10 02:4E:56:06:00:00]", the prefix of the device's log lines.
    QString label() const;

private:
    void readUnicast();
    void handle(const Datagram::ParsedCommand &command, const QHostAddress &from, quint16 port);
    bool apply(const Datagram::ParsedCommand &command);
    void restart();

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
    QUdpSocket *socket = nullptr;
    QUdpSocket *otherPortSocket = nullptr;
    QRandomGenerator random;
    bool restarting = false;
    int garbageKind = 0;
};

} // namespace DevSim
