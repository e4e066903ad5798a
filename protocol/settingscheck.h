#pragma once
// What a device's new settings must be before anything is sent: addresses a device can
// use, a mask of contiguous ones from /8 to /30, a gateway inside the device's subnet, and a
// host name the device holds exactly as it was typed. Plain rules on texts; the checker of
// the configuration layer turns their answers into reasons and questions.

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

struct SaveRequest {
    QString mac;                // the listed device
    bool sendName = false;      // the host name goes out only when it changed
    QString hostName;
    bool fixedAddress = false;  // false: DHCP
    QString ip;
    QString netmask;
    QString gateway;
    QString primaryDns;
    QString secondaryDns;
};

namespace SettingsCheck {

enum class Field { HostName, IpAddress, Netmask, Gateway, PrimaryDns, SecondaryDns };

// Why a value cannot go out; None when it can.
enum class Problem {
    None,
    NotAnAddress,      // not four decimal parts of 0 to 255
    ThisNetwork,       // 0.0.0.0/8: "no address" or "this network"
    LimitedBroadcast,  // 255.255.255.255
    Loopback,          // 127.0.0.0/8
    Multicast,         // 224.0.0.0/4
    Reserved,          // 240.0.0.0/4 but the limited broadcast
    NetworkAddress,    // the host part all zeros
    SubnetBroadcast,   // the host part all ones
    MaskNotContiguous,
    MaskTooWide,       // shorter than /8
    MaskTooNarrow,     // longer than /30: no room for a device and a gateway
    OutsideSubnet,     // a gateway the device cannot reach
    DeviceOwnAddress,  // a gateway equal to the device's address
    NameEmpty,
    NameCharacter,     // a character a host name cannot hold
    NameTooLong,       // more than 15 characters as the device will hold it
};

constexpr int HostNameMaxLength = 15;
constexpr int ShortestPrefix = 8;
constexpr int LongestPrefix = 30;

// Four decimal parts, each 0 to 255 (at most three digits).
bool isCompleteIpv4(const QString &text);
// The address as a number, first octet highest; nothing unless complete.
std::optional<quint32> ipv4Value(const QString &text);
QString ipv4Text(quint32 value);
// Whether one of the four numbers has a leading zero ("010.77.0.40"): read here as decimal,
// but as octal by inet_aton and the programs that use it, so text from a person or a file
// is refused with it. The decimal form to suggest is ipv4Text(*ipv4Value(text)).
bool hasLeadingZero(const QString &text);
// A complete address whose ones are contiguous from the top (255.255.255.0, 0.0.0.0, ...).
bool isContiguousMask(const QString &text);
// The number of ones of a contiguous mask; -1 for any other text.
int prefixLength(const QString &mask);
quint32 maskOfPrefix(int prefixLength);
// "10.77.0.0/24": the subnet of an address with a prefix length.
QString subnetText(quint32 address, int prefixLength);

// An address a device can be given, as a number: not in 0/8, 127/8, 224/4 or 240/4.
Problem unicastProblem(quint32 address);
// The device's address with its mask: a usable address, neither the network nor the
// broadcast address of its subnet (checked only when the mask itself is good).
Problem ipProblem(const QString &ip, const QString &mask);
Problem maskProblem(const QString &mask);
// 0.0.0.0 means no gateway. Otherwise a usable host of the device's subnet, not the device.
Problem gatewayProblem(const QString &gateway, const QString &ip, const QString &mask);
// Empty or 0.0.0.0 means no server. Otherwise a usable unicast address.
Problem dnsProblem(const QString &dns);
// Empty or 0.0.0.0: the "none" of a DNS server.
bool isNoAddress(const QString &text);
// The DNS text as it goes out: 0.0.0.0 for none.
QString dnsToSend(const QString &dns);

// The prefix a KPL-500 puts in front of a name without its model marker; empty for any
// other device or name.
QString hostNamePrefix(const QString &name, const QString &vid, const QString &pid);
struct NameVerdict {
    Problem problem = Problem::None;
    QChar character;  // NameCharacter: the first one refused
    int length = 0;   // characters the device would hold, prefix included
    QString held;     // the name as the device would hold it
};
// Letters, digits, hyphen and underscore; one to 15 characters once the prefix is added.
NameVerdict hostNameVerdict(const QString &name, const QString &vid, const QString &pid);

// "name", "ip", "mask", "gateway", "dns1", "dns2": the keys the window and the command line use.
QString fieldKey(Field field);
QList<Field> allFields();
// The address text as a device reports it back (no leading zeros).
QString normalisedIpv4(const QString &text);

} // namespace SettingsCheck
