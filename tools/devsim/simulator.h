#pragma once
// The set of simulated devices and the one broadcast listener that feeds them: a wildcard
// socket on port 5002. When the tool sits in the same network namespace, a broadcast can
// arrive twice, once looped back through the sender's interface and once across the link;
// such a second copy, on another interface, is dropped, so each device sees every
// broadcast once.

#include "simulateddevice.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

class QNetworkDatagram;
class QUdpSocket;

namespace DevSim {

class Simulator : public QObject
{
    Q_OBJECT

public:
    explicit Simulator(QObject *parent = nullptr);

    // Binds every device and the listener; false with a reason when any bind fails. A
    // listener tied to an interface (such as "lo") hears only broadcasts that arrive there.
    bool start(const QList<DeviceProfile> &profiles, quint32 seed, const QByteArray &listenOn, QString *error);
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
    bool isCopyOfRecent(const QNetworkDatagram &datagram);

    QList<SimulatedDevice *> simulated;
    QUdpSocket *listener = nullptr;
    QList<QHostAddress> localAddresses;  // unicast to these is not a broadcast
    QList<Arrival> recent;
    QElapsedTimer clock;
};

// The name of the interface that carries the address ("lo" for any loopback address);
// empty when no interface does.
QString interfaceOf(const QHostAddress &address);

} // namespace DevSim
