#pragma once
// The ORVO device protocol on the wire: bytes in, bytes or values out.
// No sockets, no signals, no logging; every bound is checked here, once.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace Datagram {

constexpr quint16 DevicePort = 5002;
constexpr int DiscoveryReplySize = 47;
constexpr int AcknowledgementSize = 5;
constexpr int HostNameFieldSize = 16;
constexpr int HostNameMaxBytes = HostNameFieldSize - 1;
constexpr quint8 BroadcastClass = 0x80;
constexpr quint8 UnicastClass = 0x81;
constexpr quint8 NegativeAcknowledge = 0x15;

enum class Command {
    EthReq,
    FwVerReq,
    SetDhcpMode,
    SetIpAdr,
    Reset,
    E2pDefault,
    GetModel,
    GetModelName,
    SetDhcpName,
    SetMacAdr,
    SetNetmask,
    SetGateway,
    SetPriDns,
    SetSecDns,
};

struct CommandInfo {
    Command command;
    const char *keyword;
    quint8 commandClass;
    quint8 code;
    quint16 length;      // total datagram length written into the header
    int argumentBytes;   // bytes after the keyword
};

// Every datagram the tool sends, in the order of the protocol's command table.
const std::array<CommandInfo, 14> &commandTable();
const CommandInfo &commandInfo(Command command);
std::optional<CommandInfo> commandForCode(quint8 commandClass, quint8 code);

// The log name of a command code ("Set IP " ...); empty for codes without a name.
QString commandName(int code);

// Header `length` (big-endian); 0 when the datagram holds fewer than two bytes.
quint16 headerLength(const QByteArray &datagram);
// Byte at offset, or 0 beyond the end.
quint8 byteAt(const QByteArray &datagram, int offset);

// ---- Replies (device -> tool) --------------------------------------------

enum class ReplyKind { Discovery, Acknowledgement, Model, ModelName, Ignored };
ReplyKind classify(const QByteArray &datagram);

struct DeviceInfo {
    bool isDhcp = false;
    QString hostName;   // trimmed
    QString mac;        // 12:34:5A:BC:0D:EF
    QString ip;
    QString netmask;
    QString gateway;
    QString primaryDns;
    QString secondaryDns;
};

struct DiscoveryReply {
    QString rawHostName;  // before trimming, as logged
    DeviceInfo device;
};

// Decodes the 47-byte discovery reply; nothing for a shorter datagram.
std::optional<DiscoveryReply> decodeDiscoveryReply(const QByteArray &datagram);

struct ModelIds {
    QString vid;  // four lower-case hex digits
    QString pid;
};
// Bytes beyond the end of the datagram count as 0.
ModelIds decodeModelReply(const QByteArray &datagram);
// UTF-8 from byte 4 up to the first zero byte or the end.
QString decodeModelName(const QByteArray &datagram);

struct Acknowledgement {
    quint8 code = 0;
    quint8 status = 0;
    bool refused() const { return status == NegativeAcknowledge; }
};
std::optional<Acknowledgement> decodeAcknowledgement(const QByteArray &datagram);

// ---- Text conversions ----------------------------------------------------

QString macText(const QByteArray &sixBytes);
QString ipv4Text(const QByteArray &fourBytes);
// Six raw bytes from a MAC text split at ":"; nothing unless there are exactly six parts.
// A part that is not hexadecimal gives 0, a larger value its low 8 bits.
std::optional<QByteArray> macBytes(const QString &text);
// Four raw bytes from the first four "."-separated parts; nothing for fewer than four parts.
std::optional<QByteArray> ipv4Bytes(const QString &text);

// ---- Commands (tool -> device) -------------------------------------------

QByteArray header(Command command);
// The four header bytes for any class and code: the panel's own requests use them too.
QByteArray header(quint16 length, quint8 commandClass, quint8 code);
QByteArray discoveryRequest();
// Class 0x80: header, target MAC, keyword, arguments. Empty when the MAC text is not six groups.
QByteArray buildBroadcastCommand(Command command, const QString &targetMac, const QByteArray &arguments = {});
// Class 0x81: header, keyword, arguments.
QByteArray buildUnicastCommand(Command command, const QByteArray &arguments = {});

// The panel (KPL-500) rule: a panel's name carries the model prefix.
bool isPanel(const QString &vid, const QString &pid);
QString panelHostName(const QString &name, const QString &vid, const QString &pid);
// True when every character is printable ASCII, the only bytes a device host name holds.
bool isAsciiHostName(const QString &name);
// The 16-byte name field: at most 15 name bytes, then zero bytes. The name must be ASCII.
QByteArray hostNameField(const QString &asciiName);
// The host name a name field carries, as a device reads it: the bytes up to the first zero byte.
QString hostNameFromField(const QByteArray &field);

// ---- Device side: what a device sends and how it reads commands --------

QByteArray encodeDiscoveryReply(const DeviceInfo &device);
QByteArray encodeModelReply(quint16 vid, quint16 pid);
QByteArray encodeModelNameReply(const QString &modelName);
QByteArray encodeAcknowledgement(quint8 code, quint8 status);

struct ParsedCommand {
    Command command;
    QByteArray targetMac;   // six bytes for class 0x80 (except the discovery request), else empty
    QByteArray arguments;
};
// Reads a command datagram as a device does: length, class, code and keyword must all match.
std::optional<ParsedCommand> parseCommand(const QByteArray &datagram);

} // namespace Datagram
