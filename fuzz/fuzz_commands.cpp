// Commands built from arbitrary texts, as the user interface hands them to the controller.
// Input: one byte choosing the command, then lines separated by '\n': MAC text, IPv4
// text, host name, vendor id, product id, raw argument bytes, model name (UTF-8).
// Checked besides "no crash": every built datagram has the size its header claims, and a
// command whose arguments have the right size is read back by the device-side parser.
#include "datagram.h"
#include "fuzzcheck.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Datagram;

namespace {

QByteArray line(const QList<QByteArray> &lines, int index)
{
    return index < lines.size() ? lines.at(index) : QByteArray();
}

void checkCommand(Command command, const QByteArray &built, const QByteArray &mac, const QByteArray &arguments)
{
    const CommandInfo &info = commandInfo(command);
    const std::optional<ParsedCommand> parsed = parseCommand(built);
    if (arguments.size() != info.argumentBytes || built.size() != info.length) {
        require(!parsed.has_value(), "a command of the wrong size is not read back");
        return;
    }
    require(headerLength(built) == built.size(), "header length is the size");
    require(parsed.has_value() && parsed->command == command, "a well-sized command is read back");
    require(parsed->arguments == arguments, "arguments read back");
    if (info.commandClass == BroadcastClass && command != Command::EthReq)
        require(parsed->targetMac == mac, "target MAC read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const Command command = Command(data[0] % commandTable().size());
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char *>(data) + 1, int(size) - 1).split('\n');
    const QString macTextIn = QString::fromUtf8(line(lines, 0));
    const QString ipText = QString::fromUtf8(line(lines, 1));
    const QString name = QString::fromUtf8(line(lines, 2));
    const QString vid = QString::fromUtf8(line(lines, 3));
    const QString pid = QString::fromUtf8(line(lines, 4));
    const QByteArray arguments = line(lines, 5);
    const QString modelName = QString::fromUtf8(line(lines, 6));

    // Text conversions.
    const std::optional<QByteArray> mac = macBytes(macTextIn);
    require(mac.has_value() == (macTextIn.split(QLatin1Char(':')).size() == 6), "MAC text of six groups");
    if (mac) {
        require(mac->size() == 6, "six MAC bytes");
        require(macBytes(macText(*mac)) == mac, "MAC bytes round trip");
    }
    const std::optional<QByteArray> ip = ipv4Bytes(ipText);
    require(ip.has_value() == (ipText.split(QLatin1Char('.')).size() >= 4), "IPv4 text of four parts");
    if (ip) {
        require(ip->size() == 4, "four address bytes");
        require(ipv4Bytes(ipv4Text(*ip)) == ip, "address bytes round trip");
    }

    // Commands.
    const QByteArray broadcast = buildBroadcastCommand(command, macTextIn, arguments);
    require(broadcast.isEmpty() == !mac.has_value(), "a broadcast command needs a MAC of six groups");
    if (!broadcast.isEmpty() && commandInfo(command).commandClass == BroadcastClass && command != Command::EthReq)
        checkCommand(command, broadcast, *mac, arguments);
    const QByteArray unicast = buildUnicastCommand(command, arguments);
    if (commandInfo(command).commandClass == UnicastClass)
        checkCommand(command, unicast, QByteArray(), arguments);
    require(parseCommand(discoveryRequest()).has_value(), "the discovery request parses");

    // Host names, as setDhcpName builds them.
    const QString sent = panelHostName(name, vid, pid);
    require(sent == name || sent == QStringLiteral("KPL500_") + name, "panel rule only adds the prefix");
    require(sent == name || isPanel(vid, pid), "only panels get the prefix");
    if (isAsciiHostName(sent)) {
        const QByteArray field = hostNameField(sent);
        require(field.size() == HostNameFieldSize && field.endsWith('\0'), "16-byte field with a zero byte");
        require(hostNameFromField(field) == sent.left(HostNameMaxBytes), "name field read back");
        const QByteArray named = buildUnicastCommand(Command::SetDhcpName, field);
        checkCommand(Command::SetDhcpName, named, QByteArray(), field);
    }
    (void)hostNameField(name);  // refused names never reach it, but it must stay in bounds

    // The device side: replies built from the same texts are read as such.
    DeviceInfo device;
    device.isDhcp = !arguments.isEmpty() && arguments.at(0) != 0;
    device.hostName = name;
    device.mac = macTextIn;
    device.ip = device.netmask = device.gateway = device.primaryDns = device.secondaryDns = ipText;
    const QByteArray reply = encodeDiscoveryReply(device);
    require(reply.size() == DiscoveryReplySize && classify(reply) == ReplyKind::Discovery, "encoded discovery reply");
    const std::optional<DiscoveryReply> decoded = decodeDiscoveryReply(reply);
    require(decoded.has_value(), "encoded discovery reply decodes");
    if (mac)
        require(decoded->device.mac == macText(*mac), "MAC survives the reply");
    const QByteArray named = encodeModelNameReply(modelName);
    require(headerLength(named) == named.size(), "model-name reply length");
    require(named.size() == AcknowledgementSize || classify(named) == ReplyKind::ModelName, "model-name reply");
    (void)commandName(int(data[0]) - 1);
    return 0;
}
