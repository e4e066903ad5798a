/*
 * Checks the texts of a device's new network settings and answers with a Problem for each field,
 * without keeping any state. ipv4Value is the one strict parser; masks become prefix lengths, and
 * the subnet checks of address and gateway run only when the mask gives /8 to /30, so a bad mask
 * is reported by maskProblem alone. Name and normalisation checks reuse Datagram's panel-name and
 * byte conversions, so they judge the same text that goes out.
 */
#include "settingscheck.h"

#include "datagram.h"

#include <QStringList>

namespace SettingsCheck {

bool isCompleteIpv4(const QString &text)
{
    return ipv4Value(text).has_value();
}

std::optional<quint32> ipv4Value(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    quint32 value = 0;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        const int octet = part.toInt();
        if (octet > 255)
            return std::nullopt;
        value = (value << 8) | quint32(octet);
    }
    return value;
}

// Only complete addresses are judged; a lone "0" is fine, while "00" or "010" counts.
bool hasLeadingZero(const QString &text)
{
    if (!ipv4Value(text))
        return false;
    for (const QString &part : text.split(QLatin1Char('.'))) {
        if (part.size() > 1 && part.startsWith(QLatin1Char('0')))
            return true;
    }
    return false;
}

QString ipv4Text(quint32 value)
{
    return QStringLiteral("%1.%2.%3.%4").arg(value >> 24).arg((value >> 16) & 0xFF).arg((value >> 8) & 0xFF).arg(value & 0xFF);
}

int prefixLength(const QString &mask)
{
    const std::optional<quint32> value = ipv4Value(mask);
    if (!value)
        return -1;
    // Contiguous ones from the top: the inverted mask plus one is a power of two.
    const quint32 inverted = ~*value;
    if ((inverted & (inverted + 1)) != 0)
        return -1;
    int ones = 0;
    for (quint32 bit = 0x80000000u; bit != 0 && (*value & bit); bit >>= 1)
        ++ones;
    return ones;
}

bool isContiguousMask(const QString &text)
{
    return prefixLength(text) >= 0;
}

// The edge cases are handled apart because shifting a 32-bit value by 32 is undefined. For 24:
// ~(0x100 - 1) = 0xFFFFFF00.
quint32 maskOfPrefix(int prefixLength)
{
    if (prefixLength <= 0)
        return 0;
    if (prefixLength >= 32)
        return 0xFFFFFFFFu;
    return ~((quint32(1) << (32 - prefixLength)) - 1);
}

QString subnetText(quint32 address, int prefixLength)
{
    return QStringLiteral("%1/%2").arg(ipv4Text(address & maskOfPrefix(prefixLength))).arg(prefixLength);
}

Problem unicastProblem(quint32 address)
{
    const quint32 first = address >> 24;
    if (address == 0xFFFFFFFFu)
        return Problem::LimitedBroadcast;
    if (first == 0)
        return Problem::ThisNetwork;
    if (first == 127)
        return Problem::Loopback;
    if (first >= 224 && first <= 239)
        return Problem::Multicast;
    if (first >= 240)
        return Problem::Reserved;
    return Problem::None;
}

namespace {

// The network and broadcast addresses of a subnet are no host's.
Problem hostOfSubnetProblem(quint32 address, int prefix)
{
    const quint32 hostBits = ~maskOfPrefix(prefix);
    if ((address & hostBits) == 0)
        return Problem::NetworkAddress;
    if ((address & hostBits) == hostBits)
        return Problem::SubnetBroadcast;
    return Problem::None;
}

bool isGoodPrefix(int prefix)
{
    return prefix >= ShortestPrefix && prefix <= LongestPrefix;
}

} // namespace

Problem ipProblem(const QString &ip, const QString &mask)
{
    const std::optional<quint32> address = ipv4Value(ip);
    if (!address)
        return Problem::NotAnAddress;
    const Problem unicast = unicastProblem(*address);
    if (unicast != Problem::None)
        return unicast;
    const int prefix = prefixLength(mask);
    // A mask outside /8 to /30 leaves only the unicast check, since maskProblem already reports
    // it.
    return isGoodPrefix(prefix) ? hostOfSubnetProblem(*address, prefix) : Problem::None;
}

Problem maskProblem(const QString &mask)
{
    if (!isCompleteIpv4(mask))
        return Problem::NotAnAddress;
    const int prefix = prefixLength(mask);
    if (prefix < 0)
        return Problem::MaskNotContiguous;
    if (prefix < ShortestPrefix)
        return Problem::MaskTooWide;
    if (prefix > LongestPrefix)
        return Problem::MaskTooNarrow;
    return Problem::None;
}

Problem gatewayProblem(const QString &gateway, const QString &ip, const QString &mask)
{
    const std::optional<quint32> value = ipv4Value(gateway);
    if (!value)
        return Problem::NotAnAddress;
    if (*value == 0)
        return Problem::None;  // no gateway
    const Problem unicast = unicastProblem(*value);
    if (unicast != Problem::None)
        return unicast;
    // Where the device's own address or mask is wrong, that field says so; the gateway is
    // checked against a subnet only when there is one.
    const std::optional<quint32> device = ipv4Value(ip);
    const int prefix = prefixLength(mask);
    if (!device || !isGoodPrefix(prefix))
        return Problem::None;
    if (*value == *device)
        return Problem::DeviceOwnAddress;
    if ((*value & maskOfPrefix(prefix)) != (*device & maskOfPrefix(prefix)))
        return Problem::OutsideSubnet;
    return hostOfSubnetProblem(*value, prefix);
}

bool isNoAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || ipv4Value(trimmed) == quint32(0);
}

QString dnsToSend(const QString &dns)
{
    // Any other text goes out as typed, untrimmed.
    return isNoAddress(dns) ? QStringLiteral("0.0.0.0") : dns;
}

Problem dnsProblem(const QString &dns)
{
    if (isNoAddress(dns))
        return Problem::None;
    const std::optional<quint32> value = ipv4Value(dns);
    if (!value)
        return Problem::NotAnAddress;
    // There is no subnet test: a DNS server need not sit in the device's subnet.
    return unicastProblem(*value);
}

QString hostNamePrefix(const QString &name, const QString &vid, const QString &pid)
{
    const QString held = Datagram::panelHostName(name, vid, pid);
    // When panelHostName adds nothing, left(0) gives the empty prefix; if the result does not end
    // with the name, the answer is empty too.
    return held.endsWith(name) ? held.left(held.size() - name.size()) : QString();
}

NameVerdict hostNameVerdict(const QString &name, const QString &vid, const QString &pid)
{
    NameVerdict verdict;
    // Filled before any check, so every return carries the held name and its length.
    verdict.held = Datagram::panelHostName(name, vid, pid);
    verdict.length = verdict.held.size();
    if (name.isEmpty()) {
        verdict.problem = Problem::NameEmpty;
        return verdict;
    }
    // Characters are checked on the typed name only, while the length rule below uses the held
    // name with its prefix: a p-character prefix and an n-character name fail once p + n exceeds
    // 15.
    for (const QChar c : name) {
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!allowed) {
            verdict.problem = Problem::NameCharacter;
            verdict.character = c;
            return verdict;
        }
    }
    // The device keeps 15 bytes: a longer name, prefix included, would arrive cut.
    if (verdict.length > HostNameMaxLength)
        verdict.problem = Problem::NameTooLong;
    return verdict;
}

QString fieldKey(Field field)
{
    switch (field) {
    case Field::HostName:
        return QStringLiteral("name");
    case Field::IpAddress:
        return QStringLiteral("ip");
    case Field::Netmask:
        return QStringLiteral("mask");
    case Field::Gateway:
        return QStringLiteral("gateway");
    case Field::PrimaryDns:
        return QStringLiteral("dns1");
    case Field::SecondaryDns:
        return QStringLiteral("dns2");
    }
    // Reached only for a value outside the enum.
    return QString();
}

QList<Field> allFields()
{
    return {Field::HostName, Field::IpAddress, Field::Netmask, Field::Gateway, Field::PrimaryDns, Field::SecondaryDns};
}

QString normalisedIpv4(const QString &text)
{
    const std::optional<QByteArray> bytes = Datagram::ipv4Bytes(text);
    // Rewritten only when both the strict check and Datagram's conversion accept the text;
    // anything else comes back unchanged.
    return bytes && isCompleteIpv4(text) ? Datagram::ipv4Text(*bytes) : text;
}

} // namespace SettingsCheck
