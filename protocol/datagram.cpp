/*
 * Builds and reads the controller's UDP datagrams, each opening with a four-byte header:
 * big-endian total length, class byte, code byte. Commands follow a fixed table of class, code,
 * total length and argument size; broadcast commands other than the discovery request put six
 * target MAC bytes before the ASCII keyword, and arguments follow it. classify() sorts incoming
 * datagrams, whose decoders read through byteAt() or after a size check, so missing bytes read as
 * zeros. The encoders and parseCommand() cover the device's side of the same layouts.
 */
#include "datagram.h"

#include <QStringList>

namespace Datagram {

namespace {

// 4 header bytes + 2 vendor id bytes + 2 product id bytes = 8.
constexpr int ModelReplySize = 8;
// Discovery reply: DHCP flag at byte 4, 16-byte host name at 5 to 20, MAC at 21 to 26, five
// four-byte addresses from 27, ending at 27 + 5 × 4 = 47.
constexpr int HostNameOffset = 5;
constexpr int HostNameEnd = 21;  // one past byte 20
constexpr int MacOffset = 21;
constexpr int FirstAddressOffset = 27;
constexpr int ModelNameOffset = 4;

// commandInfo() indexes this by enum value, so entries must stay in enum order. Length is header,
// MAC for broadcast commands but ETH_REQ, keyword and arguments: SET_IPADR is 4 + 6 + 9 + 8 = 27.
const std::array<CommandInfo, 14> table = {{
    {Command::EthReq, "ETH_REQ", BroadcastClass, 0x00, 11, 0},
    {Command::FwVerReq, "FWVER_REQ", BroadcastClass, 0x01, 19, 0},
    {Command::SetDhcpMode, "SET_DHCPMODE", BroadcastClass, 0x02, 23, 1},
    {Command::SetIpAdr, "SET_IPADR", BroadcastClass, 0x03, 27, 8},
    {Command::Reset, "RESET", BroadcastClass, 0x04, 15, 0},
    {Command::E2pDefault, "E2P_DEFAULT", BroadcastClass, 0x06, 21, 0},
    {Command::GetModel, "GET_MODEL", BroadcastClass, 0x40, 19, 0},
    {Command::GetModelName, "GET_MODEL_NAME", BroadcastClass, 0x41, 24, 0},
    {Command::SetDhcpName, "SET_DHCPNAME", UnicastClass, 0x09, 32, HostNameFieldSize},
    {Command::SetMacAdr, "SET_MACADR", UnicastClass, 0x0A, 20, 6},
    {Command::SetNetmask, "SET_NETMASK", UnicastClass, 0x0B, 19, 4},
    {Command::SetGateway, "SET_GATEWAY", UnicastClass, 0x0C, 19, 4},
    {Command::SetPriDns, "SET_PRIDNS", UnicastClass, 0x0D, 18, 4},
    {Command::SetSecDns, "SET_SECDNS", UnicastClass, 0x0E, 18, 4},
}};

// Low 8 bits of a number text; a text that is not a number gives 0.
char lowByte(const QString &part, int base)
{
    // "1FF" in base 16 is 511 and gives 0xFF.
    return char(part.toInt(nullptr, base) & 0xFF);
}

// The text conversions write their characters directly: a discovery reply carries seven
// of them, and QString::arg() chains made decoding one reply cost microseconds.
QString hex2(quint8 value, bool upper)
{
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    const QChar text[2] = {QLatin1Char(digits[value >> 4]), QLatin1Char(digits[value & 0xF])};
    return QString(text, 2);
}

// MAC text of the six bytes from offset; bytes beyond the end count as 0.
QString macTextAt(const QByteArray &bytes, int offset)
{
    static const char digits[] = "0123456789ABCDEF";
    // Starts as 17 colons; byte i fills positions 3i and 3i+1, leaving the separators in place.
    QString text(17, QLatin1Char(':'));
    QChar *out = text.data();
    for (int i = 0; i < 6; ++i) {
        const quint8 value = byteAt(bytes, offset + i);
        out[3 * i] = QLatin1Char(digits[value >> 4]);
        out[3 * i + 1] = QLatin1Char(digits[value & 0xF]);
    }
    return text;
}

// Dotted decimal of the four bytes from offset; bytes beyond the end count as 0.
QString ipv4TextAt(const QByteArray &bytes, int offset)
{
    char text[16];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text[n++] = '.';
        const int value = byteAt(bytes, offset + i);
        if (value >= 100)
            text[n++] = char('0' + value / 100);
        // The tens digit follows any hundreds digit even when it is 0: 205 gives 2, 0, 5.
        if (value >= 10)
            text[n++] = char('0' + value / 10 % 10);
        text[n++] = char('0' + value % 10);
    }
    return QString::fromLatin1(text, n);
}

void appendBigEndian16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
}

// The bytes before the first zero byte, or all of them.
QByteArray untilFirstZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return zero >= 0 ? bytes.left(zero) : bytes;
}

// The bytes followed by zero bytes up to size (the bytes must not be longer).
QByteArray zeroPadded(QByteArray bytes, int size)
{
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

} // namespace

const std::array<CommandInfo, 14> &commandTable()
{
    return table;
}

const CommandInfo &commandInfo(Command command)
{
    return table[static_cast<size_t>(command)];
}

// A class and code pair with no table entry gives nullopt.
std::optional<CommandInfo> commandForCode(quint8 commandClass, quint8 code)
{
    for (const CommandInfo &info : table) {
        if (info.commandClass == commandClass && info.code == code)
            return info;
    }
    return std::nullopt;
}

// Names end in a space; codes with no case, such as 6 or 0x40, give an empty text.
QString commandName(int code)
{
    switch (code) {
    case 0: return QStringLiteral("ORVO Scan ");
    case 1: return QStringLiteral("FW Version Request ");
    case 2: return QStringLiteral("Set DHCP Mode ");
    case 3: return QStringLiteral("Set IP ");
    case 4: return QStringLiteral("Reset ");
    case 8: return QStringLiteral("Bootloader ");
    case 9: return QStringLiteral("Set DHCP Name ");
    case 10: return QStringLiteral("Set MAC ");
    case 11: return QStringLiteral("Set NetMask ");
    case 12: return QStringLiteral("Set Gateway ");
    case 13: return QStringLiteral("Set Primary DNS ");
    case 14: return QStringLiteral("Set Second DNS ");
    default: return QString();
    }
}

quint8 byteAt(const QByteArray &datagram, int offset)
{
    // Offsets outside the datagram, negative ones too, read as 0.
    return offset >= 0 && offset < datagram.size() ? quint8(datagram.at(offset)) : 0;
}

quint16 headerLength(const QByteArray &datagram)
{
    if (datagram.size() < 2)
        return 0;
    // Big-endian: bytes 0x00 0x2F give 47.
    return quint16(byteAt(datagram, 0) << 8 | byteAt(datagram, 1));
}

ReplyKind classify(const QByteArray &datagram)
{
    const int n = datagram.size();
    if (n < 4)  // too short to hold a header
        return ReplyKind::Ignored;
    const bool lengthMatches = headerLength(datagram) == n;
    const quint8 code = byteAt(datagram, 3);
    // Order matters: a five-byte datagram with matching length and code 0 is a discovery reply;
    // any other five-byte one is an acknowledgement whatever its length field says.
    if (lengthMatches && code == 0x00)
        return ReplyKind::Discovery;
    if (n == AcknowledgementSize)
        return ReplyKind::Acknowledgement;
    if (lengthMatches && code == 0x40)
        return ReplyKind::Model;
    if (lengthMatches && code == 0x41)
        return ReplyKind::ModelName;
    return ReplyKind::Ignored;
}

std::optional<DiscoveryReply> decodeDiscoveryReply(const QByteArray &datagram)
{
    // Longer datagrams still decode; bytes after the 47th are ignored.
    if (datagram.size() < DiscoveryReplySize)
        return std::nullopt;

    DiscoveryReply reply;
    // The size check above keeps the whole host-name field inside the datagram.
    const char *name = datagram.constData() + HostNameOffset;
    // Host names are ASCII; any other byte is shown as its Latin-1 character, never dropped.
    reply.rawHostName = QString::fromLatin1(name, int(qstrnlen(name, HostNameEnd - HostNameOffset)));

    DeviceInfo &device = reply.device;
    device.isDhcp = byteAt(datagram, 4) != 0;
    // rawHostName keeps surrounding white space; the shown name drops it.
    device.hostName = reply.rawHostName.trimmed();
    device.mac = macTextAt(datagram, MacOffset);
    QString *addresses[] = {&device.ip, &device.netmask, &device.gateway, &device.primaryDns,
                            &device.secondaryDns};
    // Addresses sit at 27, 31, 35, 39 and 43: ip, netmask, gateway, primary and secondary DNS.
    int offset = FirstAddressOffset;
    for (QString *address : addresses) {
        *address = ipv4TextAt(datagram, offset);
        offset += 4;
    }
    return reply;
}

ModelIds decodeModelReply(const QByteArray &datagram)
{
    // No size check: missing bytes read as 0, so an empty datagram gives "0000" for both; bytes
    // 0x09 0x27 give "0927".
    return {hex2(byteAt(datagram, 4), false) + hex2(byteAt(datagram, 5), false),
            hex2(byteAt(datagram, 6), false) + hex2(byteAt(datagram, 7), false)};
}

QString decodeModelName(const QByteArray &datagram)
{
    // Four bytes or fewer give an empty name; the name stops at the first zero byte.
    return QString::fromUtf8(untilFirstZero(datagram.mid(ModelNameOffset)));
}

std::optional<Acknowledgement> decodeAcknowledgement(const QByteArray &datagram)
{
    if (datagram.size() != AcknowledgementSize)
        return std::nullopt;
    // Byte 3 is the acknowledged code, byte 4 the status.
    return Acknowledgement{byteAt(datagram, 3), byteAt(datagram, 4)};
}

QString macText(const QByteArray &sixBytes)
{
    return macTextAt(sixBytes, 0);
}

QString ipv4Text(const QByteArray &fourBytes)
{
    return ipv4TextAt(fourBytes, 0);
}

std::optional<QByteArray> macBytes(const QString &text)
{
    // Needs exactly six groups; each is read as hex in either case, and a group that is not hex
    // becomes 0 rather than failing.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return std::nullopt;
    QByteArray bytes;
    for (const QString &part : parts)
        bytes.append(lowByte(part, 16));
    return bytes;
}

std::optional<QByteArray> ipv4Bytes(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 4)
        return std::nullopt;
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(lowByte(parts.at(i), 10));
    return bytes;
}

QByteArray header(quint16 length, quint8 commandClass, quint8 code)
{
    QByteArray bytes;
    bytes.reserve(length);
    appendBigEndian16(bytes, length);
    bytes.append(char(commandClass));
    bytes.append(char(code));
    return bytes;
}

QByteArray header(Command command)
{
    const CommandInfo &info = commandInfo(command);
    return header(info.length, info.commandClass, info.code);
}

QByteArray discoveryRequest()
{
    // No target MAC: 4 + 7 = 11 bytes.
    return header(Command::EthReq) + QByteArray(commandInfo(Command::EthReq).keyword);
}

QByteArray buildBroadcastCommand(Command command, const QString &targetMac, const QByteArray &arguments)
{
    // Arguments are appended as given, without a check against the table's argument size.
    const std::optional<QByteArray> mac = macBytes(targetMac);
    if (!mac)
        return {};
    return header(command) + *mac + QByteArray(commandInfo(command).keyword) + arguments;
}

QByteArray buildUnicastCommand(Command command, const QByteArray &arguments)
{
    return header(command) + QByteArray(commandInfo(command).keyword) + arguments;
}

bool isPanel(const QString &vid, const QString &pid)
{
    // Substring tests: any vid text containing 0927 together with any pid text containing 5713
    // counts.
    return vid.contains(QLatin1String("0927")) && pid.contains(QLatin1String("5713"));
}

QString panelHostName(const QString &name, const QString &vid, const QString &pid)
{
    if (!isPanel(vid, pid))
        return name;
    // Names already mentioning kpl500 or kpl-500 in any case are kept; "Lobby" becomes
    // "KPL500_Lobby".
    if (name.contains(QLatin1String("kpl500"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("kpl-500"), Qt::CaseInsensitive))
        return name;
    return QStringLiteral("KPL500_") + name;
}

bool isAsciiHostName(const QString &name)
{
    for (const QChar c : name) {
        // Printable ASCII only, 0x20 to 0x7E; an empty name passes.
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

QByteArray hostNameField(const QString &asciiName)
{
    return zeroPadded(asciiName.toLatin1().left(HostNameMaxBytes), HostNameFieldSize);
}

QString hostNameFromField(const QByteArray &field)
{
    return QString::fromLatin1(untilFirstZero(field));
}

QByteArray encodeDiscoveryReply(const DeviceInfo &device)
{
    QByteArray bytes = header(DiscoveryReplySize, BroadcastClass, 0x00);
    bytes.append(char(device.isDhcp ? 1 : 0));
    // The name may fill all 16 bytes with no trailing zero, which the decoder's bounded length
    // allows.
    bytes.append(zeroPadded(device.hostName.toLatin1().left(HostNameFieldSize), HostNameFieldSize));
    // Texts that do not parse are written as zero bytes.
    bytes.append(macBytes(device.mac).value_or(QByteArray(6, '\0')));
    for (const QString &address : {device.ip, device.netmask, device.gateway, device.primaryDns,
                                   device.secondaryDns})
        bytes.append(ipv4Bytes(address).value_or(QByteArray(4, '\0')));
    return bytes;
}

QByteArray encodeModelReply(quint16 vid, quint16 pid)
{
    QByteArray bytes = header(ModelReplySize, BroadcastClass, 0x40);
    appendBigEndian16(bytes, vid);
    appendBigEndian16(bytes, pid);
    return bytes;
}

QByteArray encodeModelNameReply(const QString &modelName)
{
    // A datagram's length field holds 16 bits; keep the name well inside one datagram.
    const QByteArray name = modelName.toUtf8().left(1400);
    // The length field is 4 plus the name's bytes, at most 1404.
    return header(quint16(ModelNameOffset + name.size()), BroadcastClass, 0x41) + name;
}

QByteArray encodeAcknowledgement(quint8 code, quint8 status)
{
    return header(AcknowledgementSize, BroadcastClass, code) + char(status);
}

std::optional<ParsedCommand> parseCommand(const QByteArray &datagram)
{
    // The header length must equal the datagram size, and class and code must name a table entry
    // of exactly that length.
    if (datagram.size() < 4 || headerLength(datagram) != datagram.size())
        return std::nullopt;
    const std::optional<CommandInfo> info = commandForCode(byteAt(datagram, 2), byteAt(datagram, 3));
    if (!info || info->length != datagram.size())
        return std::nullopt;

    // Broadcast commands except ETH_REQ hold six target MAC bytes before the keyword.
    const bool carriesMac = info->commandClass == BroadcastClass && info->command != Command::EthReq;
    int offset = 4;
    ParsedCommand parsed{info->command, {}, {}};
    if (carriesMac) {
        parsed.targetMac = datagram.mid(offset, 6);
        offset += 6;
    }
    const QByteArray keyword(info->keyword);
    // The keyword must follow at once; what remains must match the table's argument size.
    if (datagram.mid(offset, keyword.size()) != keyword)
        return std::nullopt;
    offset += keyword.size();
    parsed.arguments = datagram.mid(offset);
    if (parsed.arguments.size() != info->argumentBytes)
        return std::nullopt;
    return parsed;
}

} // namespace Datagram
