// Configuration commands: one datagram each, by broadcast with the row's MAC (class 0x80)
// or by unicast to the row's reply address (class 0x81), then the command's pause.
#include "orvo.h"

#include "logging.h"

#include <QThread>
#include <QUdpSocket>

namespace {
// The longest a send asked to wait will block, in milliseconds, for the socket to report the
// datagram written; the wait's own result is not checked.
constexpr int WriteWaitMs = 500;
// Pause after most configuration commands, so commands sent one after another from the same thread
// leave at least this far apart.
constexpr int CommandPauseMs = 500;
// Shorter pause, used only after the GetModel query; getModelName sends without any pause.
constexpr int ModelQueryPauseMs = 200;
} // namespace

// Every public command calls this before `devices` or `deviceAddresses` is indexed, so -1 or
// MaxDevices is refused and logged under the operation's name instead of reaching the arrays.
bool ORVO::isRowIndex(int index, const char *operation) const
{
    if (index >= 0 && index < MaxDevices)
        return true;
    qCWarning(lcCommands) << operation << "refused: row" << index << "is outside the device table";
    return false;
}

QHostAddress ORVO::targetAddress(int index)
{
    // Always a plain IPv4 address; an entry without one yields 0.0.0.0.
    const QString text = QHostAddress(deviceAddresses[size_t(index)].toIPv4Address()).toString();
    qCDebug(lcCommands).noquote() << "target IP :" << text;
    return QHostAddress(text);
}

// Every datagram goes to DevicePort. The return value is writeDatagram's, -1 when the socket
// refuses the datagram.
qint64 ORVO::sendDatagram(const QByteArray &datagram, const QHostAddress &destination, bool waitForWrite)
{
    const qint64 written = udpSocket->writeDatagram(datagram, destination, Datagram::DevicePort);
    if (waitForWrite)
        udpSocket->waitForBytesWritten(WriteWaitMs);
    return written;
}

// Class 0x80 datagrams go to the broadcast address; the row's MAC, carried inside the payload,
// names the one device meant. There is no index check here, so callers check first. A MAC text
// that is not six groups means nothing is sent and false is returned.
bool ORVO::sendBroadcastCommand(int index, Datagram::Command command, const QByteArray &arguments)
{
    const QByteArray datagram = Datagram::buildBroadcastCommand(command, devices[size_t(index)].mac, arguments);
    if (datagram.isEmpty())
        return false;  // the row's MAC text is not six groups: nothing to address
    sendDatagram(datagram, QHostAddress::Broadcast, true);
    return true;
}

// Shared path of the commands without arguments (reset, e2p_default, getFWVersion): check the row,
// broadcast, log, pause. A bad row or MAC sends nothing and skips the pause.
void ORVO::sendRowCommand(int index, Datagram::Command command, const char *operation, const char *closingLabel)
{
    if (!isRowIndex(index, operation))
        return;
    if (!sendBroadcastCommand(index, command, {}))
        return;
    qCDebug(lcCommands) << closingLabel << index;
    msleep(CommandPauseMs);
}

// Unicast path of the four-byte address commands, sent to the row's reply address without waiting
// for the write. `written` is left untouched when the text is refused, which is why callers preset
// it to -1.
bool ORVO::sendAddressCommand(int index, Datagram::Command command, const QString &address, qint64 *written)
{
    const std::optional<QByteArray> bytes = Datagram::ipv4Bytes(address);
    if (!bytes) {
        qCWarning(lcCommands).noquote() << Datagram::commandInfo(command).keyword
                                        << "refused: not an IPv4 address:" << address;
        return false;
    }
    const QHostAddress target = targetAddress(index);
    *written = sendDatagram(Datagram::buildUnicastCommand(command, *bytes), target, false);
    return true;
}

// The mode goes out as one byte holding the low 8 bits of `dhcp`: 1 gives 0x01, 256 gives 0x00.
// The broadcast is written inline instead of through sendBroadcastCommand, so the socket state and
// the bytes written can be logged.
void ORVO::setDhcpMode(int index, int dhcp)
{
    if (!isRowIndex(index, "setDhcpMode"))
        return;
    qCDebug(lcCommands) << "setDhcpMode 1";
    const DeviceRecord &row = devices[size_t(index)];
    // Set before the MAC check below, so it changes even when no datagram goes out.
    commandTarget = QHostAddress(row.ip);
    const QHostAddress target = targetAddress(index);
    const QByteArray datagram = Datagram::buildBroadcastCommand(
        Datagram::Command::SetDhcpMode, row.mac, QByteArray(1, char(dhcp & 0xFF)));
    if (datagram.isEmpty())
        return;
    qCDebug(lcCommands) << "udpSocket :" << udpSocket->state();
    const qint64 written = udpSocket->writeDatagram(datagram, QHostAddress::Broadcast, Datagram::DevicePort);
    qCDebug(lcCommands).noquote() << "setDhcpMode to :" << written << target.toString() << udpSocket->localPort();
    udpSocket->waitForBytesWritten(WriteWaitMs);
    qCDebug(lcCommands) << "set DHCP mode:" << dhcp;
    msleep(CommandPauseMs);
}

void ORVO::setIpAdr(int index, QString ipadd, QString gateway)
{
    if (!isRowIndex(index, "setIpAdr"))
        return;
    qCDebug(lcCommands).noquote() << "setIpAdr 1:" << index << ipadd << gateway;
    // Called only for its debug line naming the row's current address; the result is unused.
    targetAddress(index);
    const std::optional<QByteArray> address = Datagram::ipv4Bytes(ipadd);
    const std::optional<QByteArray> gatewayBytes = Datagram::ipv4Bytes(gateway);
    if (!address || !gatewayBytes) {
        qCWarning(lcCommands).noquote() << "setIpAdr refused: not an IPv4 address:" << ipadd << gateway;
        return;
    }
    if (!sendBroadcastCommand(index, Datagram::Command::SetIpAdr, *address + *gatewayBytes))
        return;
    qCDebug(lcCommands).noquote() << "set IP Address:" << ipadd;
    msleep(CommandPauseMs);
}

void ORVO::reset(int index)
{
    sendRowCommand(index, Datagram::Command::Reset, "reset", "Reset:");
}

void ORVO::e2p_default(int index)
{
    sendRowCommand(index, Datagram::Command::E2pDefault, "e2p_default", "E2P_DEFAULT:");
}

void ORVO::getFWVersion(int index)
{
    sendRowCommand(index, Datagram::Command::FwVerReq, "getFWVersion", "getFWVersion:");
}

void ORVO::getModel(int index)
{
    if (!isRowIndex(index, "getModel"))
        return;
    qCDebug(lcCommands) << "Get Model" << index;
    // Set before the send and kept even when a bad MAC text stops it.
    queryIndex = index;
    // The 200 ms pause follows only a datagram that was actually sent.
    if (sendBroadcastCommand(index, Datagram::Command::GetModel, {}))
        msleep(ModelQueryPauseMs);
}

void ORVO::getModelName(int index)
{
    if (!isRowIndex(index, "getModelName"))
        return;
    qCDebug(lcCommands) << "Get Model Name" << index;
    queryIndex = index;
    sendBroadcastCommand(index, Datagram::Command::GetModelName, {});
}

// The typed name first passes through panelHostName with the row's vid and pid, so the ASCII check
// and the 16-byte field both see the name as the device will hold it. It is sent by unicast, and
// no pause follows.
void ORVO::setDhcpName(int index, QString name)
{
    if (!isRowIndex(index, "setDhcpName"))
        return;
    qCDebug(lcCommands) << "setDhcpName 1";
    const QHostAddress target = targetAddress(index);
    const DeviceRecord &row = devices[size_t(index)];
    const QString sent = Datagram::panelHostName(name, row.vid, row.pid);
    // A device host name is printable ASCII; anything else would reach it garbled.
    if (!Datagram::isAsciiHostName(sent)) {
        qCWarning(lcCommands).noquote() << "setDhcpName refused: host name is not printable ASCII:" << name;
        return;
    }
    const QByteArray datagram =
        Datagram::buildUnicastCommand(Datagram::Command::SetDhcpName, Datagram::hostNameField(sent));
    const qint64 written = udpSocket->writeDatagram(datagram, target, Datagram::DevicePort);
    qCDebug(lcCommands).noquote() << "setDhcpName to :" << written << target.toString() << udpSocket->localPort();
    udpSocket->waitForBytesWritten(WriteWaitMs);
}

// Needs exactly six colon-separated parts; otherwise the method returns without sending and
// without a log line.
void ORVO::setMacAdr(int index, QString MAC_ADDR)
{
    if (!isRowIndex(index, "setMacAdr"))
        return;
    const QHostAddress target = targetAddress(index);
    const std::optional<QByteArray> mac = Datagram::macBytes(MAC_ADDR);
    if (!mac)
        return;
    sendDatagram(Datagram::buildUnicastCommand(Datagram::Command::SetMacAdr, *mac), target, false);
    qCDebug(lcCommands).noquote() << "set Mac Address:" << MAC_ADDR;
    msleep(CommandPauseMs);
}

// Like setGateway, setPrimDNS and setSecDNS, this sends by unicast and pauses only after a send;
// `written` is logged only by setSecDNS.
void ORVO::setNetmask(int index, QString netMask)
{
    if (!isRowIndex(index, "setNetmask"))
        return;
    qCDebug(lcCommands).noquote() << "setNetmask 1:" << netMask;
    qint64 written = -1;
    if (!sendAddressCommand(index, Datagram::Command::SetNetmask, netMask, &written))
        return;
    qCDebug(lcCommands).noquote() << "set MASK Address:" << netMask;
    msleep(CommandPauseMs);
}

void ORVO::setGateway(int index, QString gateway)
{
    if (!isRowIndex(index, "setGateway"))
        return;
    qCDebug(lcCommands) << "setGateway 1";
    qint64 written = -1;
    if (!sendAddressCommand(index, Datagram::Command::SetGateway, gateway, &written))
        return;
    qCDebug(lcCommands).noquote() << "set Gateway:" << gateway;
    msleep(CommandPauseMs);
}

void ORVO::setPrimDNS(int index, QString primDNS)
{
    if (!isRowIndex(index, "setPrimDNS"))
        return;
    qCDebug(lcCommands) << "setPrimDNS 1";
    qint64 written = -1;
    if (!sendAddressCommand(index, Datagram::Command::SetPriDns, primDNS, &written))
        return;
    qCDebug(lcCommands).noquote() << "set prim DNS:" << primDNS;
    msleep(CommandPauseMs);
}

void ORVO::setSecDNS(int index, QString secDNS)
{
    if (!isRowIndex(index, "setSecDNS"))
        return;
    qCDebug(lcCommands) << "setSecDNS 1";
    qint64 written = -1;
    if (!sendAddressCommand(index, Datagram::Command::SetSecDns, secDNS, &written))
        return;
    qCDebug(lcCommands).noquote() << "set sec DNS:" << secDNS << written;
    msleep(CommandPauseMs);
}

void ORVO::setAll(int index, int dhcp, QString ipadd, QString gateway, QString name, QString netMask,
                  QString primDNS, QString secDNS)
{
    qCDebug(lcCommands).noquote() << "setAll" << index << dhcp << ipadd << gateway << name << netMask
                                  << primDNS << secDNS;
}

// Blocks whichever thread calls the command methods; a zero or negative delay returns at once.
void ORVO::msleep(int delay)
{
    if (delay > 0)
        QThread::msleep(static_cast<unsigned long>(delay));
}

QString ORVO::getVersion()
{
    return QStringLiteral("v%1.%2.%3").arg(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("6"));
}
