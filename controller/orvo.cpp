/*
 * Defines the logging categories and builds the controller with its two sockets; the row accessors
 * check their index before reading.
 */
#include "orvo.h"

#include "logging.h"

#include <QTcpSocket>
#include <QUdpSocket>

Q_LOGGING_CATEGORY(lcDiscovery, "orvo.discovery")
Q_LOGGING_CATEGORY(lcCommands, "orvo.commands")
Q_LOGGING_CATEGORY(lcInterface, "orvo.interface")
Q_LOGGING_CATEGORY(lcPanel, "orvo.panel")

ORVO::ORVO(QObject *parent)
    : QObject(parent)
    , panelHostText(QString::fromLatin1(PanelHostAddress))
    , panelAddress(panelHostText)
{
    // Both sockets are children of the controller, which deletes them with itself.
    udpSocket = new QUdpSocket(this);
    // One datagram is read per notification; the socket notifies again while more wait.
    connect(udpSocket, &QUdpSocket::readyRead, this, &ORVO::processDatagrams);
    tcpSocket = new QTcpSocket(this);
}

ORVO::~ORVO() = default;

DeviceRecord ORVO::deviceAt(int row) const
{
    // Only the fixed table bound is checked here, not deviceCount.
    return row >= 0 && row < MaxDevices ? devices[size_t(row)] : DeviceRecord();
}

QHostAddress ORVO::replyAddressAt(int row) const
{
    return row >= 0 && row < MaxDevices ? deviceAddresses[size_t(row)] : QHostAddress();
}

quint16 ORVO::boundPort() const
{
    return udpSocket->localPort();
}

int ORVO::rowOfMac(const QString &mac) const
{
    // Only listed rows are scanned; with duplicate MACs the lowest row wins.
    for (int row = 0; row < deviceCount; ++row) {
        if (devices[size_t(row)].mac == mac)
            return row;
    }
    return -1;
}

int ORVO::rowOfReplyAddress(const QHostAddress &address) const
{
    for (int row = 0; row < deviceCount; ++row) {
        // The comparison converts IPv4-mapped IPv6 forms, so such a source matches its IPv4 row.
        if (deviceAddresses[size_t(row)].isEqual(address, QHostAddress::ConvertV4MappedToIPv4))
            return row;
    }
    return -1;
}
