/*
 * Plays devices for the QML tests over real UDP sockets: listen() binds one shared socket for
 * broadcasts, and each add() binds a further socket on the device's own address and wires its
 * readyRead to readUnicast. Both read paths feed handle(), which logs every parsed command and
 * then answers from the device's own socket unless the device is restarting. Discovery requests
 * reach every device; other broadcasts reach only the device whose MAC they target. The devices
 * list owns each Device through a raw pointer until the destructor deletes it.
 */
#include "standindevices.h"

#include "datagram.h"
#include "sandboxpeer.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>

// One played device: the settings it reports on discovery, the ids and name for the model queries,
// and a socket bound to its address; restarting starts at zero milliseconds, so it has already
// expired and a new device answers at once.
struct StandInDevices::Device {
    QHostAddress address;
    Datagram::DeviceInfo info;
    quint16 vid = 0;
    quint16 pid = 0;
    QString modelName;
    UdpPeer socket;
    QDeadlineTimer restarting{0};  // after RESET it is silent for a while, as a device restarts
};

namespace {

// Status byte of every acknowledgement that handle() sends for commands other than discovery and
// the model queries.
constexpr quint8 Accepted = 0x06;
// Long enough that the watch after the reboot finds it gone before it is back.
constexpr int RestartMs = 1500;

// Turns a command's argument bytes into readable log text; SetIpAdr carries two four-byte
// addresses, bytes 0–3 and 4–7, shown joined by one space, and unknown commands fall back to hex,
// so a command with no arguments gives empty text and handle() appends nothing.
QString argumentText(Datagram::Command command, const QByteArray &arguments)
{
    using Datagram::Command;
    switch (command) {
    case Command::SetDhcpName:
        return Datagram::hostNameFromField(arguments);
    case Command::SetIpAdr:
        return Datagram::ipv4Text(arguments.left(4)) + QLatin1Char(' ') + Datagram::ipv4Text(arguments.mid(4, 4));
    case Command::SetNetmask:
    case Command::SetGateway:
    case Command::SetPriDns:
    case Command::SetSecDns:
        return Datagram::ipv4Text(arguments);
    case Command::SetMacAdr:
        return Datagram::macText(arguments);
    default:
        return QString::fromLatin1(arguments.toHex());
    }
}

} // namespace

StandInDevices::StandInDevices(QObject *parent)
    : QObject(parent)
{
}

StandInDevices::~StandInDevices()
{
    // Each Device came out of add() through release(), so this is where it is freed, along with
    // its socket.
    qDeleteAll(devices);
}

bool StandInDevices::listen()
{
    broadcasts = std::make_unique<UdpPeer>();
    // UdpPeer::bind shares the address, so this socket on any address can hold the device port
    // beside the per-device sockets bound to the same port.
    if (!broadcasts->bind(QHostAddress::AnyIPv4, Datagram::DevicePort)) {
        error = broadcasts->errorString();
        return false;
    }
    connect(&broadcasts->socket, &QUdpSocket::readyRead, this, &StandInDevices::readBroadcasts);
    return true;
}

bool StandInDevices::add(const QVariantMap &description)
{
    // Held by unique_ptr until the bind succeeds, so a failed add frees the device and leaves the
    // list unchanged.
    auto device = std::make_unique<Device>();
    device->address = QHostAddress(description.value(QStringLiteral("address")).toString());
    const auto text = [&description](const char *key, const QString &fallback = {}) {
        return description.value(QLatin1String(key), fallback).toString();
    };
    device->info.hostName = text("name");
    device->info.mac = text("mac");
    device->info.isDhcp = description.value(QStringLiteral("dhcp")).toBool();
    // Without an "ip" key the reported IP is the address the device answers from.
    device->info.ip = text("ip", device->address.toString());
    device->info.netmask = text("netmask", QStringLiteral("255.255.255.0"));
    device->info.gateway = text("gateway", QStringLiteral("10.77.0.254"));
    device->info.primaryDns = text("dns1", QStringLiteral("10.77.0.253"));
    device->info.secondaryDns = text("dns2", QStringLiteral("8.8.4.4"));
    // Ids are hex text: "0410" gives 0x0410, and a missing key gives 0x0927 or 0x0001.
    device->vid = quint16(text("vid", QStringLiteral("0927")).toUInt(nullptr, 16));
    device->pid = quint16(text("pid", QStringLiteral("0001")).toUInt(nullptr, 16));
    device->modelName = text("modelName");
    if (!device->socket.bind(device->address, Datagram::DevicePort)) {
        error = device->socket.errorString();
        return false;
    }
    // The lambda keeps the raw pointer, which stays valid until the destructor deletes the device
    // and its socket together.
    Device *added = device.release();
    connect(&added->socket.socket, &QUdpSocket::readyRead, this, [this, added] { readUnicast(added); });
    devices << added;
    return true;
}

void StandInDevices::readBroadcasts()
{
    // Drains the whole queue, since one readyRead can stand for several datagrams.
    while (broadcasts->socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = broadcasts->socket.receiveDatagram();
        const QByteArray bytes = datagram.data();
        const std::optional<Datagram::ParsedCommand> command = Datagram::parseCommand(bytes);
        // Datagrams that do not parse as commands are dropped without a log entry.
        if (!command)
            continue;
        // Discovery is handled by every device in the order they were added, so each answers; any
        // other command goes to the first device with the target MAC, and an unknown MAC is
        // ignored.
        if (command->command == Datagram::Command::EthReq) {
            for (Device *device : qAsConst(devices))
                handle(device, bytes, datagram.senderAddress(), quint16(datagram.senderPort()));
        } else if (Device *device = deviceWithMac(command->targetMac)) {
            handle(device, bytes, datagram.senderAddress(), quint16(datagram.senderPort()));
        }
    }
}

// Datagrams sent straight to this device's address; no MAC check, the device takes every command
// it parses.
void StandInDevices::readUnicast(Device *device)
{
    while (device->socket.socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = device->socket.socket.receiveDatagram();
        handle(device, datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void StandInDevices::handle(Device *device, const QByteArray &datagram, const QHostAddress &from,
                            quint16 fromPort)
{
    // Parsed again here because readUnicast hands over raw bytes.
    const std::optional<Datagram::ParsedCommand> command = Datagram::parseCommand(datagram);
    if (!command)
        return;
    const Datagram::CommandInfo &info = Datagram::commandInfo(command->command);
    QString entry = QString::fromLatin1(info.keyword) + QLatin1Char(' ') + device->info.hostName;
    const QString arguments = argumentText(command->command, command->arguments);
    if (!arguments.isEmpty())
        entry += QLatin1Char(' ') + arguments;
    // Logged before the restart check, so tests also see commands a restarting device does not
    // answer.
    log << entry;
    if (!device->restarting.hasExpired())
        return;

    QByteArray reply;
    switch (command->command) {
    case Datagram::Command::EthReq:
        reply = Datagram::encodeDiscoveryReply(device->info);
        break;
    case Datagram::Command::GetModel:
        reply = Datagram::encodeModelReply(device->vid, device->pid);
        break;
    case Datagram::Command::GetModelName:
        reply = Datagram::encodeModelNameReply(device->modelName);
        break;
    default:
        reply = Datagram::encodeAcknowledgement(info.code, Accepted);
        break;
    }
    // Sent from the device's own socket to the sender's port, so even a reply to a broadcast comes
    // from the device's address.
    device->socket.send(reply, from, fromPort);
    // The silence starts after the reply, so RESET itself is acknowledged; commands in the next
    // 1500 ms are logged but unanswered.
    if (command->command == Datagram::Command::Reset)
        device->restarting.setRemainingTime(RestartMs);
}

StandInDevices::Device *StandInDevices::deviceWithMac(const QByteArray &macBytes) const
{
    // Compares the encoded bytes of each device's MAC text; the first match wins, so with
    // duplicate MACs only the earliest added device answers.
    for (Device *device : devices) {
        if (Datagram::macBytes(device->info.mac) == macBytes)
            return device;
    }
    return nullptr;
}
