/*
 * Runs the simulated devices on shared sockets. start checks that an interface carries each
 * profile address, creates the devices and binds a wildcard listener on the device port, while
 * socketAt binds one socket per address on first use and caches it by IPv4 value. Unicasts reach
 * readUnicast, which hands each to one device on that address. Broadcasts reach readBroadcasts,
 * which skips datagrams meant for the host's own addresses and second copies from other
 * interfaces, then passes each command to every device. carried is the interface snapshot from
 * start; socketAt asks the interfaces again for addresses added later.
 */
#include "simulator.h"

#include "log.h"
#include "sandboxguard.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <sys/socket.h>

namespace DevSim {

namespace {
// Both copies of one broadcast arrive within this time; a repeat by the sender comes later.
constexpr qint64 CopyWindowMs = 200;
} // namespace

bool onSendersNetwork(const QHostAddress &sender, const QHostAddress &address)
{
    if (sender.isLoopback() || address.isLoopback())
        return true;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        for (const QNetworkAddressEntry &entry : netInterface.addressEntries()) {
            if (entry.ip().isEqual(sender, QHostAddress::ConvertV4MappedToIPv4) && entry.prefixLength() > 0)
                return address.isInSubnet(entry.ip(), entry.prefixLength());
        }
    }
    return true;  // a sender this host does not carry: nothing to say about its route
}

QHash<quint32, QString> interfacesByAddress()
{
    // Only IPv4 entries; an address that two interfaces carry maps to the one listed last, as
    // insert replaces the earlier name.
    QHash<quint32, QString> carried;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        for (const QNetworkAddressEntry &entry : netInterface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                carried.insert(entry.ip().toIPv4Address(), netInterface.name());
        }
    }
    return carried;
}

QString interfaceOf(const QHostAddress &address)
{
    if (address.isLoopback())
        return QStringLiteral("lo");
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        for (const QNetworkAddressEntry &entry : netInterface.addressEntries()) {
            if (entry.ip().isEqual(address, QHostAddress::ConvertV4MappedToIPv4))
                return netInterface.name();
        }
    }
    return QString();
}

Simulator::Simulator(QObject *parent)
    : QObject(parent)
{
    // The clock must run before the first broadcast, as isCopyOfRecent times arrivals by it.
    clock.start();
}

bool Simulator::start(const QList<DeviceProfile> &profiles, quint32 seed, const QByteArray &listenOn, QString *error)
{
    // One look at the interfaces for all devices: asked once per device, a thousand
    // devices on a thousand addresses would cost a million address entries.
    carried = interfacesByAddress();
    for (int i = 0; i < profiles.size(); ++i) {
        const DeviceProfile &profile = profiles.at(i);
        // Loopback addresses need no interface entry; any other first address must already exist
        // on an interface.
        if (!profile.address.isLoopback() && !carried.contains(profile.address.toIPv4Address())) {
            *error = QStringLiteral("no interface carries %1 (add it, e.g. with --create-on)")
                         .arg(profile.address.toString());
            return false;
        }
        // Each device gets seed + i, so devices draw different numbers while the whole run still
        // follows from one seed.
        auto *device = new SimulatedDevice(profile, seed + quint32(i),
                                           [this](const QHostAddress &address) { return socketAt(address); }, this);
        if (!device->open(error))
            return false;
        simulated.append(device);
    }

    // Unicasts to any of the host's addresses can also reach the wildcard listener; listing them
    // lets readBroadcasts skip those.
    localAddresses += QNetworkInterface::allAddresses();
    listener = new QUdpSocket(this);
    // ShareAddress and ReuseAddressHint let the wildcard listener share the device port with the
    // per-address sockets.
    if (!listener->bind(QHostAddress::AnyIPv4, Datagram::DevicePort,
                        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        *error = QStringLiteral("cannot listen for broadcasts on port %1: %2")
                     .arg(Datagram::DevicePort)
                     .arg(listener->errorString());
        return false;
    }
    // SO_BINDTODEVICE is a Linux socket option that takes the interface name as raw bytes.
    if (!listenOn.isEmpty()
        && setsockopt(int(listener->socketDescriptor()), SOL_SOCKET, SO_BINDTODEVICE, listenOn.constData(),
                      socklen_t(listenOn.size()))
            != 0) {
        *error = QStringLiteral("cannot tie the broadcast listener to %1").arg(QString::fromLatin1(listenOn));
        return false;
    }
    connect(listener, &QUdpSocket::readyRead, this, &Simulator::readBroadcasts);
    return true;
}

QUdpSocket *Simulator::socketAt(const QHostAddress &address)
{
    const quint32 key = address.toIPv4Address();
    if (QUdpSocket *socket = sockets.value(key))
        return socket;
    QString reason;
    // An address is usable when it was carried at start, is carried now, or can be added on
    // createOn; otherwise this logs and returns null.
    if (!carried.contains(key) && interfaceOf(address).isEmpty()
        && (createOn.isEmpty() || !createAddresses({address}, createOn, &reason))) {
        logEvent(QStringLiteral("[simulator] cannot stand on %1: %2")
                     .arg(address.toString(), reason.isEmpty() ? QStringLiteral("no interface carries it") : reason));
        return nullptr;
    }
    auto *socket = new QUdpSocket(this);
    if (!socket->bind(address, Datagram::DevicePort, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        logEvent(QStringLiteral("[simulator] cannot bind %1:%2: %3")
                     .arg(address.toString())
                     .arg(Datagram::DevicePort)
                     .arg(socket->errorString()));
        delete socket;
        return nullptr;
    }
    // Each socket gets its own reader, which knows the address the socket stands on.
    connect(socket, &QUdpSocket::readyRead, this, [this, socket, address] { readUnicast(socket, address); });
    sockets.insert(key, socket);
    // Once a device stands on an address, the listener treats datagrams sent to it as unicasts.
    if (!localAddresses.contains(address))
        localAddresses << address;
    return socket;
}

void Simulator::readUnicast(QUdpSocket *socket, const QHostAddress &address)
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        const QHostAddress from = datagram.senderAddress();
        const quint16 port = quint16(datagram.senderPort());
        const std::optional<Datagram::ParsedCommand> command = Datagram::parseCommand(datagram.data());
        if (!command) {
            logTraffic(QStringLiteral("[%1] ignores %2 bytes from %3:%4: not a command")
                           .arg(address.toString())
                           .arg(datagram.data().size())
                           .arg(from.toString())
                           .arg(port));
            continue;
        }
        if (!onSendersNetwork(from, address)) {
            logTraffic(QStringLiteral("[%1] never gets %2 from %3:%4: not on the sender's network, its router takes it")
                           .arg(address.toString(), QString::fromLatin1(Datagram::commandInfo(command->command).keyword),
                                from.toString())
                           .arg(port));
            continue;
        }
        // The device that is up and announced the address last answers ARP, and so takes it.
        SimulatedDevice *holder = nullptr;
        for (SimulatedDevice *device : qAsConst(simulated)) {
            if (!device->address().isEqual(address))
                continue;
            // A device that is up beats one that is down; between two in the same state, the
            // larger announcement wins. E.g. A up with 3 and B down with 5: A takes it. When all
            // are down the latest still gets it and stays silent.
            const bool better = !holder || (holder->isDown() && !device->isDown())
                || (holder->isDown() == device->isDown() && device->announced() > holder->announced());
            if (better)
                holder = device;
        }
        // With no device on the address, the datagram is dropped without a log line.
        if (holder)
            holder->receive(*command, from, port, false);
    }
}

bool Simulator::isCopyOfRecent(const QNetworkDatagram &datagram)
{
    const qint64 now = clock.elapsed();
    // recent is in arrival order, so pruning from the front removes every entry older than the
    // window.
    while (!recent.isEmpty() && now - recent.first().atMs > CopyWindowMs)
        recent.removeFirst();
    const quint16 port = quint16(datagram.senderPort());
    for (const Arrival &arrival : qAsConst(recent)) {
        // A copy must come from another interface; the same datagram again on the same interface
        // is a repeat by the sender and passes.
        if (arrival.interfaceIndex != datagram.interfaceIndex() && arrival.port == port
            && arrival.sender == datagram.senderAddress() && arrival.data == datagram.data())
            return true;
    }
    // Only datagrams that are not copies are stored.
    recent.append({datagram.senderAddress(), port, datagram.data(), datagram.interfaceIndex(), now});
    return false;
}

void Simulator::readBroadcasts()
{
    while (listener->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = listener->receiveDatagram();
        const QHostAddress from = datagram.senderAddress();
        const quint16 port = quint16(datagram.senderPort());
        const QString source = QStringLiteral("%1:%2").arg(from.toString()).arg(port);
        // This check comes first, so unicasts never enter recent and cannot mark a later broadcast
        // as a copy.
        if (localAddresses.contains(datagram.destinationAddress())) {
            logTraffic(QStringLiteral("[listener] ignores a datagram for %1 from %2: no device there")
                           .arg(datagram.destinationAddress().toString(), source));
            continue;
        }
        if (isCopyOfRecent(datagram))
            continue;  // the same broadcast, seen again on another interface
        const std::optional<Datagram::ParsedCommand> command = Datagram::parseCommand(datagram.data());
        if (!command) {
            logTraffic(QStringLiteral("[listener] ignores %1 bytes from %2: not a command")
                           .arg(datagram.data().size())
                           .arg(source));
            continue;
        }
        // Every device gets the command; receive then drops what its class or target MAC leave to
        // other devices.
        for (SimulatedDevice *device : qAsConst(simulated))
            device->receive(*command, from, port, true);
    }
}

} // namespace DevSim
