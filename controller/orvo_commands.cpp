// Configuration commands: one datagram each, by broadcast with the row's MAC (class 0x80)
// or by unicast to the row's reply address (class 0x81), then the command's pause.
#include "orvo.h"

#include "logging.h"

#include <QThread>
#include <QUdpSocket>

namespace {
// Upper bound, in milliseconds, on how long a send blocks in waitForBytesWritten after the
// datagram is queued.
constexpr int WriteWaitMs = 500;
// Default pause after a configuration command; pauseAfter returns it for every command it does not
// list.
constexpr int CommandPauseMs = 500;
// Pause after a model query, shorter than the default pause.
constexpr int ModelQueryPauseMs = 200;
} // namespace

// Valid rows run from 0 to MaxDevices - 1. The sendX methods call this before indexing devices or
// deviceAddresses, because sendBroadcastCommand, sendAddressCommand and targetAddress do not check
// the index themselves. The operation text only labels the warning.
bool ORVO::isRowIndex(int index, const char *operation) const
{
    if (index >= 0 && index < MaxDevices)
        return true;
    qCWarning(lcCommands) << operation << "refused: row" << index << "is outside the device table";
    return false;
}

// Precondition: index is a valid row. The stored reply address is rebuilt from its 32-bit IPv4
// value and its text, so the result is always a plain IPv4 address.
QHostAddress ORVO::targetAddress(int index)
{
    // Always a plain IPv4 address; an entry without one yields 0.0.0.0.
    const QString text = QHostAddress(deviceAddresses[size_t(index)].toIPv4Address()).toString();
    qCDebug(lcCommands).noquote() << "target IP :" << text;
    return QHostAddress(text);
}

QHostAddress ORVO::unicastTarget(int index, const QHostAddress &to)
{
    if (to.isNull())
        return targetAddress(index);
    const QString text = QHostAddress(to.toIPv4Address()).toString();
    qCDebug(lcCommands).noquote() << "target IP :" << text;
    return QHostAddress(text);
}

// Forwards to sendDatagram unchanged, with the same destination, port and wait behaviour.
qint64 ORVO::sendCommandDatagram(const QByteArray &datagram, const QHostAddress &destination, bool waitForWrite)
{
    return sendDatagram(datagram, destination, waitForWrite);
}

// Every datagram goes to Datagram::DevicePort. lastWritten keeps the writeDatagram result, which
// is -1 on failure, so a caller can inspect the last send. The result of the optional wait is
// ignored.
qint64 ORVO::sendDatagram(const QByteArray &datagram, const QHostAddress &destination, bool waitForWrite)
{
    const qint64 written = udpSocket->writeDatagram(datagram, destination, Datagram::DevicePort);
    lastWritten = written;
    if (waitForWrite)
        udpSocket->waitForBytesWritten(WriteWaitMs);
    return written;
}

// The datagram is broadcast and carries the row's MAC, so it can reach the device whatever its
// current IP settings. Precondition: index has already passed isRowIndex.
bool ORVO::sendBroadcastCommand(int index, Datagram::Command command, const QByteArray &arguments)
{
    const QByteArray datagram = Datagram::buildBroadcastCommand(command, devices[size_t(index)].mac, arguments);
    if (datagram.isEmpty())
        return false;  // the row's MAC text is not six groups: nothing to address
    sendDatagram(datagram, QHostAddress::Broadcast, true);
    return true;
}

// Shared path for commands without arguments: row check, broadcast, then the closing label is
// logged only if the datagram was built.
bool ORVO::sendRowCommand(int index, Datagram::Command command, const char *operation, const char *closingLabel)
{
    if (!isRowIndex(index, operation))
        return false;
    if (!sendBroadcastCommand(index, command, {}))
        return false;
    qCDebug(lcCommands) << closingLabel << index;
    return true;
}

// On success, *written receives the sendDatagram result. On refusal it is left untouched, which is
// why callers preset it to -1. The send does not wait for the write to finish.
bool ORVO::sendAddressCommand(int index, Datagram::Command command, const QString &address, qint64 *written,
                              const QHostAddress &to)
{
    const std::optional<QByteArray> bytes = Datagram::ipv4Bytes(address);
    if (!bytes) {
        qCWarning(lcCommands).noquote() << Datagram::commandInfo(command).keyword
                                        << "refused: not an IPv4 address:" << address;
        return false;
    }
    const QHostAddress target = unicastTarget(index, to);
    *written = sendDatagram(Datagram::buildUnicastCommand(command, *bytes), target, false);
    return true;
}

// Delay in ms that the invokable wrappers sleep after a successful send. GetModel gives 200,
// GetModelName, SetDhcpName and EthReq give 0, and every other command gives 500. A 0 makes msleep
// do nothing.
int ORVO::pauseAfter(Datagram::Command command)
{
    switch (command) {
    case Datagram::Command::GetModel:
        return ModelQueryPauseMs;
    case Datagram::Command::GetModelName:
    case Datagram::Command::SetDhcpName:
    case Datagram::Command::EthReq:
        return 0;
    default:
        return CommandPauseMs;
    }
}

// commandTarget is set to the row's IP before sending, so handleAcknowledgement can log a NACK
// that comes from this device. Only the low byte of dhcp is sent: 257 goes out as 1.
bool ORVO::sendDhcpMode(int index, int dhcp)
{
    if (!isRowIndex(index, "setDhcpMode"))
        return false;
    qCDebug(lcCommands) << "setDhcpMode 1";
    const DeviceRecord &row = devices[size_t(index)];
    commandTarget = QHostAddress(row.ip);
    // target is used only in the log line; the datagram itself is broadcast.
    const QHostAddress target = targetAddress(index);
    const QByteArray datagram = Datagram::buildBroadcastCommand(
        Datagram::Command::SetDhcpMode, row.mac, QByteArray(1, char(dhcp & 0xFF)));
    if (datagram.isEmpty())
        return false;
    qCDebug(lcCommands) << "udpSocket :" << udpSocket->state();
    const qint64 written = udpSocket->writeDatagram(datagram, QHostAddress::Broadcast, Datagram::DevicePort);
    lastWritten = written;
    qCDebug(lcCommands).noquote() << "setDhcpMode to :" << written << target.toString() << udpSocket->localPort();
    udpSocket->waitForBytesWritten(WriteWaitMs);
    qCDebug(lcCommands) << "set DHCP mode:" << dhcp;
    return true;
}

// Both addresses are validated before anything is sent. The command argument is the address bytes
// followed by the gateway bytes, so a bad gateway also blocks the address change.
bool ORVO::sendIpAdr(int index, const QString &ipadd, const QString &gateway)
{
    if (!isRowIndex(index, "setIpAdr"))
        return false;
    qCDebug(lcCommands).noquote() << "setIpAdr 1:" << index << ipadd << gateway;
    // Called only for its debug output of the row's address; the return value is discarded.
    targetAddress(index);
    const std::optional<QByteArray> address = Datagram::ipv4Bytes(ipadd);
    const std::optional<QByteArray> gatewayBytes = Datagram::ipv4Bytes(gateway);
    if (!address || !gatewayBytes) {
        qCWarning(lcCommands).noquote() << "setIpAdr refused: not an IPv4 address:" << ipadd << gateway;
        return false;
    }
    if (!sendBroadcastCommand(index, Datagram::Command::SetIpAdr, *address + *gatewayBytes))
        return false;
    qCDebug(lcCommands).noquote() << "set IP Address:" << ipadd;
    return true;
}

bool ORVO::sendReset(int index)
{
    return sendRowCommand(index, Datagram::Command::Reset, "reset", "Reset:");
}

bool ORVO::sendFactoryDefault(int index)
{
    return sendRowCommand(index, Datagram::Command::E2pDefault, "e2p_default", "E2P_DEFAULT:");
}

bool ORVO::sendFirmwareVersionRequest(int index)
{
    return sendRowCommand(index, Datagram::Command::FwVerReq, "getFWVersion", "getFWVersion:");
}

// queryIndex records the asked row so rowOfModelAnswer can place an answer that does not identify
// its sender. askedForModel is called before the send so the device table already expects the
// reply when it arrives.
bool ORVO::sendModelQuery(int index)
{
    if (!isRowIndex(index, "getModel"))
        return false;
    qCDebug(lcCommands) << "Get Model" << index;
    queryIndex = index;
    deviceTable.askedForModel(devices[size_t(index)].mac);
    return sendBroadcastCommand(index, Datagram::Command::GetModel, {});
}

bool ORVO::sendModelNameQuery(int index)
{
    if (!isRowIndex(index, "getModelName"))
        return false;
    qCDebug(lcCommands) << "Get Model Name" << index;
    queryIndex = index;
    deviceTable.askedForModel(devices[size_t(index)].mac);
    return sendBroadcastCommand(index, Datagram::Command::GetModelName, {});
}

// Unlike the other address commands this one is unicast, to to or else the row's address. It never
// touches commandTarget.
bool ORVO::sendDhcpName(int index, const QString &name, const QHostAddress &to)
{
    if (!isRowIndex(index, "setDhcpName"))
        return false;
    qCDebug(lcCommands) << "setDhcpName 1";
    const QHostAddress target = unicastTarget(index, to);
    const DeviceRecord &row = devices[size_t(index)];
    // The text actually sent is built from name together with the row's vid and pid, so the ASCII
    // check below applies to that result rather than to name alone.
    const QString sent = Datagram::panelHostName(name, row.vid, row.pid);
    // A device host name is printable ASCII; anything else would reach it garbled.
    if (!Datagram::isAsciiHostName(sent)) {
        qCWarning(lcCommands).noquote() << "setDhcpName refused: host name is not printable ASCII:" << name;
        return false;
    }
    const QByteArray datagram =
        Datagram::buildUnicastCommand(Datagram::Command::SetDhcpName, Datagram::hostNameField(sent));
    const qint64 written = udpSocket->writeDatagram(datagram, target, Datagram::DevicePort);
    lastWritten = written;
    qCDebug(lcCommands).noquote() << "setDhcpName to :" << written << target.toString() << udpSocket->localPort();
    udpSocket->waitForBytesWritten(WriteWaitMs);
    return true;
}

// A MAC text that macBytes rejects returns false without a warning, so setMacAdr then skips its
// pause.
bool ORVO::sendMacAdr(int index, const QString &mac)
{
    if (!isRowIndex(index, "setMacAdr"))
        return false;
    const QHostAddress target = targetAddress(index);
    const std::optional<QByteArray> bytes = Datagram::macBytes(mac);
    if (!bytes)
        return false;
    sendDatagram(Datagram::buildUnicastCommand(Datagram::Command::SetMacAdr, *bytes), target, false);
    qCDebug(lcCommands).noquote() << "set Mac Address:" << mac;
    return true;
}

// written is filled but not read afterwards; only success or refusal matters here.
bool ORVO::sendNetmask(int index, const QString &netMask, const QHostAddress &to)
{
    if (!isRowIndex(index, "setNetmask"))
        return false;
    qCDebug(lcCommands).noquote() << "setNetmask 1:" << netMask;
    qint64 written = -1;
    if (!sendAddressCommand(index, Datagram::Command::SetNetmask, netMask, &written, to))
        return false;
    qCDebug(lcCommands).noquote() << "set MASK Address:" << netMask;
    return true;
}

bool ORVO::sendGateway(int index, const QString &gateway, const QHostAddress &to)
{
    if (!isRowIndex(index, "setGateway"))
        return false;
    qCDebug(lcCommands) << "setGateway 1";
    qint64 written = -1;
    if (!sendAddressCommand(index, Datagram::Command::SetGateway, gateway, &written, to))
        return false;
    qCDebug(lcCommands).noquote() << "set Gateway:" << gateway;
    return true;
}

bool ORVO::sendPrimaryDns(int index, const QString &primDNS, const QHostAddress &to)
{
    if (!isRowIndex(index, "setPrimDNS"))
        return false;
    qCDebug(lcCommands) << "setPrimDNS 1";
    qint64 written = -1;
    if (!sendAddressCommand(index, Datagram::Command::SetPriDns, primDNS, &written, to))
        return false;
    qCDebug(lcCommands).noquote() << "set prim DNS:" << primDNS;
    return true;
}

bool ORVO::sendSecondaryDns(int index, const QString &secDNS, const QHostAddress &to)
{
    if (!isRowIndex(index, "setSecDNS"))
        return false;
    qCDebug(lcCommands) << "setSecDNS 1";
    qint64 written = -1;
    if (!sendAddressCommand(index, Datagram::Command::SetSecDns, secDNS, &written, to))
        return false;
    qCDebug(lcCommands).noquote() << "set sec DNS:" << secDNS << written;
    return true;
}

// The invokable operations: the command, then its pause.
void ORVO::setDhcpMode(int index, int dhcp)
{
    // The pause blocks the calling thread and is taken only when the command was sent, so a
    // refused row or bad input returns at once.
    if (sendDhcpMode(index, dhcp))
        msleep(pauseAfter(Datagram::Command::SetDhcpMode));
}

void ORVO::setIpAdr(int index, QString ipadd, QString gateway)
{
    if (sendIpAdr(index, ipadd, gateway))
        msleep(pauseAfter(Datagram::Command::SetIpAdr));
}

void ORVO::reset(int index)
{
    if (sendReset(index))
        msleep(pauseAfter(Datagram::Command::Reset));
}

void ORVO::e2p_default(int index)
{
    if (sendFactoryDefault(index))
        msleep(pauseAfter(Datagram::Command::E2pDefault));
}

void ORVO::getFWVersion(int index)
{
    if (sendFirmwareVersionRequest(index))
        msleep(pauseAfter(Datagram::Command::FwVerReq));
}

void ORVO::getModel(int index)
{
    if (sendModelQuery(index))
        msleep(pauseAfter(Datagram::Command::GetModel));
}

void ORVO::getModelName(int index)
{
    // No pause follows, matching pauseAfter's 0 for GetModelName.
    sendModelNameQuery(index);
}

void ORVO::setDhcpName(int index, QString name)
{
    // No pause follows, matching pauseAfter's 0 for SetDhcpName.
    sendDhcpName(index, name);
}

void ORVO::setMacAdr(int index, QString MAC_ADDR)
{
    if (sendMacAdr(index, MAC_ADDR))
        msleep(pauseAfter(Datagram::Command::SetMacAdr));
}

void ORVO::setNetmask(int index, QString netMask)
{
    if (sendNetmask(index, netMask))
        msleep(pauseAfter(Datagram::Command::SetNetmask));
}

void ORVO::setGateway(int index, QString gateway)
{
    if (sendGateway(index, gateway))
        msleep(pauseAfter(Datagram::Command::SetGateway));
}

void ORVO::setPrimDNS(int index, QString primDNS)
{
    if (sendPrimaryDns(index, primDNS))
        msleep(pauseAfter(Datagram::Command::SetPriDns));
}

void ORVO::setSecDNS(int index, QString secDNS)
{
    if (sendSecondaryDns(index, secDNS))
        msleep(pauseAfter(Datagram::Command::SetSecDns));
}

void ORVO::setAll(int index, int dhcp, QString ipadd, QString gateway, QString name, QString netMask,
                  QString primDNS, QString secDNS)
{
    // Only logs its arguments; it sends no datagram.
    qCDebug(lcCommands).noquote() << "setAll" << index << dhcp << ipadd << gateway << name << netMask
                                  << primDNS << secDNS;
}

// Zero or negative delays return at once. Positive ones block the current thread through
// QThread::msleep.
void ORVO::msleep(int delay)
{
    if (delay > 0)
        QThread::msleep(static_cast<unsigned long>(delay));
}

QString ORVO::getVersion()
{
    // Built from fixed parts, giving "v1.1.6".
    return QStringLiteral("v%1.%2.%3").arg(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("6"));
}
