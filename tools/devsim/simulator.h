#pragma once
// The set of simulated devices and the one broadcast listener that feeds them: a wildcard
// socket on port 5002. When the tool sits in the same network namespace, a broadcast can
// arrive twice, once looped back through the sender's interface and once across the link;
// such a second copy, on another interface, is dropped, so each device sees every
// broadcast once.

#include "simulateddevice.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>

class QNetworkDatagram;
class QUdpSocket;

namespace DevSim {

// Devices may share one address, as factory-fresh devices on one bridge do: a unicast to it
// reaches the one of them that is up and announced the address last (the one the sender's
// ARP cache points to), a broadcast reaches all. A unicast from a sender whose network does
// not hold the address never arrives: the sender's router takes it, and nothing answers there.
class Simulator : public QObject
{
    Q_OBJECT

public:
    explicit Simulator(QObject *parent = nullptr);

    // Binds every device and the listener; false with a reason when any bind fails. A
    // listener tied to an interface (such as "lo") hears only broadcasts that arrive there.
    bool start(const QList<DeviceProfile> &profiles, quint32 seed, const QByteArray &listenOn, QString *error);
    // The orvo* interface that takes the addresses devices move to (inside the sandbox only).
    void setCreateOn(const QString &interfaceName) { createOn = interfaceName; }
    const QList<SimulatedDevice *> &devices() const { return simulated; }

private:
    struct Arrival {
        QHostAddress sender;
        quint16 port;
        QByteArray data;
        uint interfaceIndex;
        qint64 atMs;
    };

    void readBroadcasts();
    void readUnicast(QUdpSocket *socket, const QHostAddress &address);
    // The socket on this address, bound on first use; null when the address cannot be had.
    QUdpSocket *socketAt(const QHostAddress &address);
    bool isCopyOfRecent(const QNetworkDatagram &datagram);

    QList<SimulatedDevice *> simulated;
    QHash<quint32, QUdpSocket *> sockets;
    QHash<quint32, QString> carried;  // the interfaces' addresses when the devices started
    QString createOn;
    QUdpSocket *listener = nullptr;
    QList<QHostAddress> localAddresses;  // unicast to these is not a broadcast
    QList<Arrival> recent;
    QElapsedTimer clock;
};

// Every IPv4 address of this host's interfaces, with the interface's name.
QHash<quint32, QString> interfacesByAddress();
// The name of the interface that carries the address ("lo" for any loopback address);
// empty when no interface does.
QString interfaceOf(const QHostAddress &address);
// Whether a unicast from `sender` to `address` stays on the sender's network (its interface's
// prefix holds the address), so that it can arrive without a router.
bool onSendersNetwork(const QHostAddress &sender, const QHostAddress &address);

} // namespace DevSim
