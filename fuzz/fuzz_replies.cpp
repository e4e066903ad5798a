// Any bytes as a received datagram: classification, every decoder and the device-side
// command parser. The datagram is handed over without a copy, so a read past its end
// is an AddressSanitizer error. Beyond "no crash", the properties the controller relies
// on are checked: what classify() calls a reply decodes as one, a decoded discovery reply
// encodes back to the same device, and a parsed command is rebuilt byte for byte.
#include "datagram.h"
#include "fuzzcheck.h"

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Datagram;

namespace {

bool isDottedQuad(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value < 0 || value > 255 || part != QString::number(value))
            return false;
    }
    return true;
}

void checkDiscovery(const QByteArray &datagram)
{
    const std::optional<DiscoveryReply> reply = decodeDiscoveryReply(datagram);
    require(reply.has_value() == (datagram.size() >= DiscoveryReplySize), "a discovery reply decodes iff it holds 47 bytes");
    if (!reply)
        return;
    const DeviceInfo &device = reply->device;
    require(reply->rawHostName.size() <= HostNameFieldSize, "host name within its field");
    require(device.hostName == reply->rawHostName.trimmed(), "host name is the trimmed raw name");
    require(device.mac.size() == 17 && macBytes(device.mac).has_value(), "MAC text of six groups");
    for (const QString *address : {&device.ip, &device.netmask, &device.gateway, &device.primaryDns, &device.secondaryDns})
        require(isDottedQuad(*address), "dotted decimal address");

    // What the device would send for these values reads back as the same device.
    const QByteArray again = encodeDiscoveryReply(device);
    require(again.size() == DiscoveryReplySize && classify(again) == ReplyKind::Discovery, "re-encoded reply");
    const std::optional<DiscoveryReply> reread = decodeDiscoveryReply(again);
    require(reread.has_value(), "re-encoded reply decodes");
    const DeviceInfo &same = reread->device;
    require(same.isDhcp == device.isDhcp && same.hostName == device.hostName && same.mac == device.mac
                && same.ip == device.ip && same.netmask == device.netmask && same.gateway == device.gateway
                && same.primaryDns == device.primaryDns && same.secondaryDns == device.secondaryDns,
            "discovery reply round trip");
}

void checkCommand(const QByteArray &datagram)
{
    const std::optional<ParsedCommand> parsed = parseCommand(datagram);
    if (!parsed)
        return;
    const CommandInfo &info = commandInfo(parsed->command);
    require(datagram.size() == info.length, "parsed command has its table length");
    require(parsed->arguments.size() == info.argumentBytes, "parsed command has its arguments");
    QByteArray rebuilt;
    if (parsed->command == Command::EthReq)
        rebuilt = discoveryRequest();
    else if (info.commandClass == BroadcastClass)
        rebuilt = buildBroadcastCommand(parsed->command, macText(parsed->targetMac), parsed->arguments);
    else
        rebuilt = buildUnicastCommand(parsed->command, parsed->arguments);
    require(rebuilt == datagram, "a parsed command is rebuilt byte for byte");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65535)
        return 0;  // more than a UDP datagram holds
    const QByteArray datagram = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));

    const ReplyKind kind = classify(datagram);
    const quint16 length = headerLength(datagram);
    require(kind != ReplyKind::Discovery || length == datagram.size(), "discovery reply length matches");
    require(kind != ReplyKind::Acknowledgement || datagram.size() == AcknowledgementSize, "acknowledgement is 5 bytes");
    require((kind == ReplyKind::Model || kind == ReplyKind::ModelName) ? length == datagram.size() : true,
            "model replies' length matches");

    // Every decoder on every datagram: the controller only calls the one that fits, but
    // none may read out of bounds whatever it is given.
    checkDiscovery(datagram);
    const ModelIds ids = decodeModelReply(datagram);
    require(ids.vid.size() == 4 && ids.pid.size() == 4, "four-digit ids");
    const QString modelName = decodeModelName(datagram);
    require(modelName.size() <= qMax(0, datagram.size() - 4), "model name within the datagram");
    const std::optional<Acknowledgement> ack = decodeAcknowledgement(datagram);
    require(ack.has_value() == (datagram.size() == AcknowledgementSize), "acknowledgement decodes iff 5 bytes");
    if (ack)
        (void)commandName(ack->code);
    for (int offset = -1; offset <= datagram.size(); ++offset)
        (void)byteAt(datagram, offset);
    checkCommand(datagram);
    return 0;
}
