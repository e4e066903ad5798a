/*
 * Sends configuration and model commands to a device named by its MAC text, choosing the path by
 * where the device is held. A MAC found in a controller row hands the send to that row's own
 * sender; otherwise the device table entry must exist or nothing goes out. Class 0x80 commands
 * then go by broadcast carrying the MAC, the others by unicast to the given target or to where the
 * entry last answered from. The static lookups follow the same order, with the row's values
 * winning over the table's.
 */
#include "devicecommands.h"

#include "logging.h"
#include "orvo.h"

#include <QSet>

int DeviceCommands::rowOf(const ORVO &orvo, const QString &mac)
{
    // An empty text stops here, so it is never matched against a row's MAC.
    return mac.isEmpty() ? -1 : orvo.rowOfMac(mac);
}

bool DeviceCommands::holds(const ORVO &orvo, const QString &mac)
{
    return rowOf(orvo, mac) >= 0 || (!mac.isEmpty() && orvo.table().find(mac));
}

DeviceRecord DeviceCommands::recordOf(const ORVO &orvo, const QString &mac)
{
    // The row is read before the table, so a device held in both reports the controller row's
    // values.
    const int row = rowOf(orvo, mac);
    if (row >= 0)
        return orvo.deviceAt(row);
    const DeviceTable::Entry *entry = mac.isEmpty() ? nullptr : orvo.table().find(mac);
    return entry ? entry->record() : DeviceRecord();
}

QHostAddress DeviceCommands::replyAddressOf(const ORVO &orvo, const QString &mac)
{
    const int row = rowOf(orvo, mac);
    if (row >= 0)
        return orvo.replyAddressAt(row);
    const DeviceTable::Entry *entry = mac.isEmpty() ? nullptr : orvo.table().find(mac);
    return entry ? entry->replyAddress : QHostAddress();
}

QList<DeviceRecord> DeviceCommands::everyDevice(const ORVO &orvo)
{
    QList<DeviceRecord> devices;
    QSet<QString> inRows;
    // Rows come first and their MACs are noted, so a device in both places is listed once.
    // Example: rows A, B and table order C, A, D give A, B, C, D.
    for (int row = 0; row < orvo.listedDeviceCount(); ++row) {
        devices << orvo.deviceAt(row);
        inRows.insert(devices.last().mac);
    }
    const DeviceTable &table = orvo.table();
    for (const QString &mac : table.macsInOrder()) {
        if (!inRows.contains(mac))
            devices << table.find(mac)->record();
    }
    return devices;
}

bool DeviceCommands::broadcast(const QString &mac, Datagram::Command command, const QByteArray &arguments)
{
    // The table entry is required even though the datagram carries only the MAC, so a device never
    // seen gets nothing.
    if (!orvo.table().find(mac))
        return false;
    const QByteArray datagram = Datagram::buildBroadcastCommand(command, mac, arguments);
    if (datagram.isEmpty())
        return false;  // the MAC text is not six groups: nothing to address
    qCDebug(lcCommands).noquote() << Datagram::commandInfo(command).keyword << "to" << mac;
    // A broadcast send always waits for the write.
    orvo.sendCommandDatagram(datagram, QHostAddress::Broadcast, true);
    return true;
}

bool DeviceCommands::unicast(const QString &mac, Datagram::Command command, const QByteArray &arguments, const QHostAddress &to,
                             bool wait)
{
    const DeviceTable::Entry *entry = orvo.table().find(mac);
    if (!entry)
        return false;
    // The explicit target wins over the reply address; either goes through toIPv4Address, so an
    // IPv4-mapped form is sent as a plain IPv4 address.
    const QHostAddress target(to.isNull() ? entry->replyAddress.toIPv4Address() : to.toIPv4Address());
    qCDebug(lcCommands).noquote() << Datagram::commandInfo(command).keyword << "to" << mac << "at"
                                  << target.toString();
    orvo.sendCommandDatagram(Datagram::buildUnicastCommand(command, arguments), target, wait);
    return true;
}

bool DeviceCommands::addressCommand(const QString &mac, Datagram::Command command, const QString &address, const QHostAddress &to)
{
    const std::optional<QByteArray> bytes = Datagram::ipv4Bytes(address);
    if (!bytes) {
        qCWarning(lcCommands).noquote() << Datagram::commandInfo(command).keyword
                                        << "refused: not an IPv4 address:" << address;
        return false;
    }
    // Address commands do not wait for the write, unlike the host name send.
    return unicast(mac, command, *bytes, to, false);
}

bool DeviceCommands::sendDhcpMode(const QString &mac, int dhcp)
{
    const int row = rowOf(orvo, mac);
    if (row >= 0)
        return orvo.sendDhcpMode(row, dhcp);
    // The mode goes out as one byte, its low eight bits: 1 sends 0x01, and 257 would also send
    // 0x01.
    return broadcast(mac, Datagram::Command::SetDhcpMode, QByteArray(1, char(dhcp & 0xFF)));
}

bool DeviceCommands::sendIpAdr(const QString &mac, const QString &ip, const QString &gateway)
{
    const int row = rowOf(orvo, mac);
    if (row >= 0)
        return orvo.sendIpAdr(row, ip, gateway);
    // Both texts must parse before anything is sent; the arguments are the address bytes followed
    // by the gateway bytes.
    const std::optional<QByteArray> address = Datagram::ipv4Bytes(ip);
    const std::optional<QByteArray> gatewayBytes = Datagram::ipv4Bytes(gateway);
    if (!address || !gatewayBytes) {
        qCWarning(lcCommands).noquote() << "setIpAdr refused: not an IPv4 address:" << ip << gateway;
        return false;
    }
    return broadcast(mac, Datagram::Command::SetIpAdr, *address + *gatewayBytes);
}

bool DeviceCommands::sendReset(const QString &mac)
{
    const int row = rowOf(orvo, mac);
    return row >= 0 ? orvo.sendReset(row) : broadcast(mac, Datagram::Command::Reset, {});
}

bool DeviceCommands::sendFactoryDefault(const QString &mac)
{
    const int row = rowOf(orvo, mac);
    return row >= 0 ? orvo.sendFactoryDefault(row) : broadcast(mac, Datagram::Command::E2pDefault, {});
}

bool DeviceCommands::sendDhcpName(const QString &mac, const QString &name, const QHostAddress &to)
{
    const int row = rowOf(orvo, mac);
    if (row >= 0)
        return orvo.sendDhcpName(row, name, to);
    const DeviceTable::Entry *entry = orvo.table().find(mac);
    if (!entry)
        return false;
    // The name is first turned into the form sent for this entry's vid and pid, and that form is
    // what the ASCII test checks.
    const QString sent = Datagram::panelHostName(name, entry->vid, entry->pid);
    // A device host name is printable ASCII; anything else would reach it garbled.
    if (!Datagram::isAsciiHostName(sent)) {
        qCWarning(lcCommands).noquote() << "setDhcpName refused: host name is not printable ASCII:" << name;
        return false;
    }
    return unicast(mac, Datagram::Command::SetDhcpName, Datagram::hostNameField(sent), to, true);
}

bool DeviceCommands::sendNetmask(const QString &mac, const QString &netmask, const QHostAddress &to)
{
    const int row = rowOf(orvo, mac);
    return row >= 0 ? orvo.sendNetmask(row, netmask, to)
                    : addressCommand(mac, Datagram::Command::SetNetmask, netmask, to);
}

bool DeviceCommands::sendGateway(const QString &mac, const QString &gateway, const QHostAddress &to)
{
    const int row = rowOf(orvo, mac);
    return row >= 0 ? orvo.sendGateway(row, gateway, to)
                    : addressCommand(mac, Datagram::Command::SetGateway, gateway, to);
}

bool DeviceCommands::sendPrimaryDns(const QString &mac, const QString &dns, const QHostAddress &to)
{
    const int row = rowOf(orvo, mac);
    return row >= 0 ? orvo.sendPrimaryDns(row, dns, to) : addressCommand(mac, Datagram::Command::SetPriDns, dns, to);
}

bool DeviceCommands::sendSecondaryDns(const QString &mac, const QString &dns, const QHostAddress &to)
{
    const int row = rowOf(orvo, mac);
    return row >= 0 ? orvo.sendSecondaryDns(row, dns, to)
                    : addressCommand(mac, Datagram::Command::SetSecDns, dns, to);
}

bool DeviceCommands::sendModelQuery(const QString &mac)
{
    const int row = rowOf(orvo, mac);
    if (row >= 0)
        return orvo.sendModelQuery(row);
    // Recorded before the broadcast so that modelAnswerFrom can attribute an answer from a shared
    // address to this device; it stays recorded even when the broadcast sends nothing.
    orvo.table().askedForModel(mac);
    return broadcast(mac, Datagram::Command::GetModel, {});
}

bool DeviceCommands::sendModelNameQuery(const QString &mac)
{
    const int row = rowOf(orvo, mac);
    if (row >= 0)
        return orvo.sendModelNameQuery(row);
    // Same attribution as the model query; a later question replaces the earlier one.
    orvo.table().askedForModel(mac);
    return broadcast(mac, Datagram::Command::GetModelName, {});
}
