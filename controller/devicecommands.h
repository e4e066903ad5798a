#pragma once
// The configuration commands by MAC, for every device the tool holds. A device in one of the
// controller's hundred rows is sent to through that row's own sender (the same datagram, log
// lines and target); any other device that answered is addressed from the device table: class
// 0x80 commands by broadcast with its MAC, class 0x81 commands to where it answered from (or
// to `to`, where its caller decided at this send). A value object: make one where needed.

#include "devicerecord.h"

#include <QHostAddress>
#include <QList>
#include <QString>

class ORVO;

class DeviceCommands
{
public:
    explicit DeviceCommands(ORVO &controller) : orvo(controller) {}

    // Whether the device is in a controller row or in the device table.
    static bool holds(const ORVO &controller, const QString &mac);
    // Its values: the row's when it has one, else the table's; empty when not held.
    static DeviceRecord recordOf(const ORVO &controller, const QString &mac);
    // Where it answered from last; null when not held.
    static QHostAddress replyAddressOf(const ORVO &controller, const QString &mac);
    // Every device held: the controller's rows in their order, then the table's other
    // devices in the order they first answered.
    static QList<DeviceRecord> everyDevice(const ORVO &controller);

    // Each false when nothing was sent (not held, or a value the datagram cannot carry).
    bool sendDhcpMode(const QString &mac, int dhcp);
    bool sendIpAdr(const QString &mac, const QString &ip, const QString &gateway);
    bool sendReset(const QString &mac);
    bool sendFactoryDefault(const QString &mac);
    bool sendDhcpName(const QString &mac, const QString &name, const QHostAddress &to = QHostAddress());
    bool sendNetmask(const QString &mac, const QString &netmask, const QHostAddress &to = QHostAddress());
    bool sendGateway(const QString &mac, const QString &gateway, const QHostAddress &to = QHostAddress());
    bool sendPrimaryDns(const QString &mac, const QString &dns, const QHostAddress &to = QHostAddress());
    bool sendSecondaryDns(const QString &mac, const QString &dns, const QHostAddress &to = QHostAddress());
    bool sendModelQuery(const QString &mac);
    bool sendModelNameQuery(const QString &mac);

private:
    static int rowOf(const ORVO &controller, const QString &mac);
    bool broadcast(const QString &mac, Datagram::Command command, const QByteArray &arguments);
    bool unicast(const QString &mac, Datagram::Command command, const QByteArray &arguments, const QHostAddress &to, bool wait);
    bool addressCommand(const QString &mac, Datagram::Command command, const QString &address, const QHostAddress &to);

    ORVO &orvo;
};
