/*
 * Checks a save request against the device's reported record, the listed devices and the
 * computer's bound interface, and returns a verdict per field plus the keys of what changed.
 * contextFor takes that snapshot from the controller. check first works out what differs, then
 * refuses fields whose values are malformed. Only for a well-formed new fixed address does it go
 * on to ask about the computer's own address, another device's address or the computer's subnet.
 * reason and fieldLabel turn problems and fields into translated text, and Result's helpers read
 * the verdicts back in field order.
 */
#include "settingschecker.h"

#include "devicecommands.h"

#include <QCoreApplication>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>

using SettingsCheck::Field;
using SettingsCheck::Problem;

namespace {

// Not "tr": lupdate would take a call of that name for its own and miss the text inside.
QString translated(const char *text)
{
    // The context must match the one given to each QT_TRANSLATE_NOOP below, or the text is looked
    // up under another context and stays untranslated.
    return QCoreApplication::translate("SettingsChecker", text);
}

// The same address however it was typed (010.77.0.12 is 10.77.0.12).
bool sameAddress(const QString &a, const QString &b)
{
    const std::optional<quint32> left = SettingsCheck::ipv4Value(a);
    const std::optional<quint32> right = SettingsCheck::ipv4Value(b);
    return left && right ? *left == *right : a.trimmed() == b.trimmed();
}

bool sameDns(const QString &a, const QString &b)
{
    // Two "no address" values are equal however each was typed; one such value never equals a real
    // address.
    if (SettingsCheck::isNoAddress(a) || SettingsCheck::isNoAddress(b))
        return SettingsCheck::isNoAddress(a) && SettingsCheck::isNoAddress(b);
    return sameAddress(a, b);
}

QString subnetOf(const QString &ip, const QString &mask)
{
    const std::optional<quint32> address = SettingsCheck::ipv4Value(ip);
    const int prefix = SettingsCheck::prefixLength(mask);
    // Empty when the address does not parse or the mask gives no prefix (a negative length).
    return address && prefix >= 0 ? SettingsCheck::subnetText(*address, prefix) : QString();
}

} // namespace

SettingsChecker::Interface SettingsChecker::Interface::of(const QHostAddress &bound)
{
    Interface computer;
    computer.address = bound;
    // Every interface is scanned; the last matching IPv4 entry sets the prefix, and without a
    // match prefixLength keeps Interface's default.
    for (const QNetworkInterface &networkInterface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry &entry : networkInterface.addressEntries()) {
            // ConvertV4MappedToIPv4 lets a socket bound to an IPv4-mapped IPv6 address match the
            // interface's plain IPv4 entry.
            if (entry.ip().isEqual(bound, QHostAddress::ConvertV4MappedToIPv4)
                && entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                computer.prefixLength = entry.prefixLength();
        }
    }
    return computer;
}

SettingsChecker::Context SettingsChecker::contextFor(const ORVO &controller, const QString &mac)
{
    Context context;
    // A copy taken now: later changes to the device table are not seen by a check made with this
    // context.
    context.device = DeviceCommands::recordOf(controller, mac);
    context.listed = DeviceCommands::everyDevice(controller);
    context.computer = Interface::of(controller.boundAddress());
    return context;
}

SettingsChecker::Context SettingsChecker::contextFor(const ORVO &controller, int row)
{
    // The row is resolved to its MAC, so both overloads build the context the same way.
    return contextFor(controller, controller.deviceAt(row).mac);
}

QList<Field> SettingsChecker::Result::fieldsWith(Verdict verdict) const
{
    QList<Field> found;
    // Walks allFields rather than the map, so lists come out in field order and fields without an
    // entry compare by their default verdict.
    for (Field field : SettingsCheck::allFields()) {
        if (fields.value(field).verdict == verdict)
            found << field;
    }
    return found;
}

QStringList SettingsChecker::Result::keysWith(Verdict verdict) const
{
    QStringList keys;
    for (Field field : fieldsWith(verdict))
        keys << SettingsCheck::fieldKey(field);
    return keys;
}

QStringList SettingsChecker::Result::texts(Verdict verdict) const
{
    QStringList found;
    for (Field field : fieldsWith(verdict))
        found << fields.value(field).text;
    return found;
}

QString SettingsChecker::fieldLabel(Field field)
{
    // The details panel's own labels, so the window and its messages name a field alike.
    switch (field) {
    case Field::HostName:
        return QCoreApplication::translate("ModelListItem", "Host Name");
    case Field::IpAddress:
        return QCoreApplication::translate("ModelListItem", "IP address");
    case Field::Netmask:
        return QCoreApplication::translate("ModelListItem", "Mask");
    case Field::Gateway:
        return QCoreApplication::translate("ModelListItem", "Gateway");
    case Field::PrimaryDns:
        return QCoreApplication::translate("ModelListItem", "Primary DNS");
    case Field::SecondaryDns:
        return QCoreApplication::translate("ModelListItem", "Secondary DNS");
    }
    return QString();
}

QString SettingsChecker::reason(Field field, Problem problem, const QString &value, const QString &subnet)
{
    // Computed for every problem but read only by the two mask-width texts.
    const int prefix = SettingsCheck::prefixLength(value);
    switch (problem) {
    case Problem::None:
        return QString();
    case Problem::NotAnAddress:
        return field == Field::Netmask ? translated(QT_TRANSLATE_NOOP("SettingsChecker", "\"%1\" is not a netmask")).arg(value)
                                       : translated(QT_TRANSLATE_NOOP("SettingsChecker", "\"%1\" is not a complete IPv4 address")).arg(value);
    case Problem::ThisNetwork:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is in 0.0.0.0/8, which means \"no address\"")).arg(value);
    case Problem::LimitedBroadcast:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is the broadcast address")).arg(value);
    case Problem::Loopback:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is a loopback address (127.0.0.0/8)")).arg(value);
    case Problem::Multicast:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is a multicast address (224.0.0.0/4)")).arg(value);
    case Problem::Reserved:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is a reserved address (240.0.0.0/4)")).arg(value);
    case Problem::NetworkAddress:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is the network address of %2")).arg(value, subnet);
    case Problem::SubnetBroadcast:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is the broadcast address of %2")).arg(value, subnet);
    case Problem::MaskNotContiguous:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is not a netmask: its ones are not contiguous")).arg(value);
    case Problem::MaskTooWide:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 (/%2) is wider than /8; a mask is /8 to /30"))
            .arg(value)
            .arg(prefix);
    case Problem::MaskTooNarrow:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker",
                                    "%1 (/%2) leaves no room for a device and a gateway; a mask is /8 to /30"))
            .arg(value)
            .arg(prefix);
    case Problem::OutsideSubnet:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is outside the device's subnet %2")).arg(value, subnet);
    case Problem::DeviceOwnAddress:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is the device's own address")).arg(value);
    case Problem::NameEmpty:
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "the host name is empty"));
    case Problem::NameCharacter:
        // A single blank gets words of its own, as the quoted form would show only empty-looking
        // quotes.
        if (value == QLatin1String(" "))
            return translated(QT_TRANSLATE_NOOP("SettingsChecker",
                                        "a blank cannot be in a host name (letters, digits, - and _ only)"));
        return translated(QT_TRANSLATE_NOOP("SettingsChecker", "\"%1\" cannot be in a host name (letters, digits, - and _ only)"))
            .arg(value);
    case Problem::NameTooLong:
        // Empty here because check builds that text itself from the held name, its length and the
        // maximum.
        return QString();  // told with the counts, see check()
    }
    return QString();
}

SettingsChecker::Result SettingsChecker::check(const SaveRequest &request, const Context &context)
{
    Result result;
    const DeviceRecord &device = context.device;
    // A later refusal of the same field replaces the earlier text.
    const auto refuse = [&result](Field field, const QString &text) {
        result.fields[field] = FieldResult{Verdict::Refused, text};
    };

    // What differs from what the device reported: the name as the device would hold it.
    const SettingsCheck::NameVerdict name = SettingsCheck::hostNameVerdict(request.hostName, device.vid, device.pid);
    // When the name is sent, the result carries the name as the device would hold it; otherwise it
    // keeps the reported one. A typed name whose held form equals the current one is no change.
    result.heldName = request.sendName ? name.held : device.hostName;
    const bool nameDiffers = request.sendName && name.held != device.hostName;
    if (nameDiffers)
        result.changed << SettingsCheck::fieldKey(Field::HostName);
    // The mode changes when these are equal: a fixed address asked of a DHCP device, or DHCP asked
    // of a fixed one.
    if (request.fixedAddress == device.isDhcp)
        result.changed << QStringLiteral("mode");
    // Address fields are compared only for a fixed address; a DHCP request records at most the
    // mode.
    if (request.fixedAddress) {
        const QList<QPair<Field, bool>> same{
            {Field::IpAddress, sameAddress(request.ip, device.ip)},
            {Field::Netmask, sameAddress(request.netmask, device.netmask)},
            {Field::Gateway, sameAddress(request.gateway, device.gateway)},
            {Field::PrimaryDns, sameDns(request.primaryDns, device.primaryDns)},
            {Field::SecondaryDns, sameDns(request.secondaryDns, device.secondaryDns)}};
        for (const auto &field : same) {
            if (!field.second)
                result.changed << SettingsCheck::fieldKey(field.first);
        }
    }

    // The name is checked when it goes out: a device's old name never stops another change.
    if (nameDiffers) {
        if (name.problem == Problem::NameTooLong) {
            refuse(Field::HostName,
                   translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 has %2 characters; a host name holds at most %3"))
                       .arg(name.held)
                       .arg(name.length)
                       .arg(SettingsCheck::HostNameMaxLength));
        } else if (name.problem != Problem::None) {
            // The offending character is passed as the value, so reason can quote it or name the
            // blank.
            refuse(Field::HostName, reason(Field::HostName, name.problem, QString(name.character)));
        }
    }
    // The address settings are checked when they go out: with a new mode or a new value.
    if (!request.fixedAddress || !result.addressChanged())
        return result;

    // Empty when the address or mask is invalid; it fills the texts for network address, broadcast
    // and outside-subnet problems.
    const QString subnet = subnetOf(request.ip, request.netmask);
    // Each field is checked on its own, so every bad field is refused in one pass rather than the
    // first alone.
    const Problem mask = SettingsCheck::maskProblem(request.netmask);
    if (mask != Problem::None)
        refuse(Field::Netmask, reason(Field::Netmask, mask, request.netmask));
    const Problem ip = SettingsCheck::ipProblem(request.ip, request.netmask);
    if (ip != Problem::None)
        refuse(Field::IpAddress, reason(Field::IpAddress, ip, request.ip, subnet));
    const Problem gateway = SettingsCheck::gatewayProblem(request.gateway, request.ip, request.netmask);
    if (gateway != Problem::None)
        refuse(Field::Gateway, reason(Field::Gateway, gateway, request.gateway, subnet));
    const Problem dns1 = SettingsCheck::dnsProblem(request.primaryDns);
    if (dns1 != Problem::None)
        refuse(Field::PrimaryDns, reason(Field::PrimaryDns, dns1, request.primaryDns));
    const Problem dns2 = SettingsCheck::dnsProblem(request.secondaryDns);
    if (dns2 != Problem::None)
        refuse(Field::SecondaryDns, reason(Field::SecondaryDns, dns2, request.secondaryDns));
    // The checks below compare the parsed address, which they can only read once it has passed.
    if (ip != Problem::None)
        return result;

    // The address against this computer and the other listed devices.
    const QString wanted = SettingsCheck::normalisedIpv4(request.ip);
    // An address counts as new when it differs from the reported one or the device is in DHCP,
    // whose reported address was leased rather than set.
    const bool newAddress = !sameAddress(request.ip, device.ip) || device.isDhcp;
    const std::optional<quint32> computer = SettingsCheck::ipv4Value(context.computer.address.toString());
    const std::optional<quint32> value = SettingsCheck::ipv4Value(request.ip);
    // Checked before the newAddress test, so keeping the computer's own address as a device's
    // fixed one is refused too.
    if (computer && *computer == *value) {
        refuse(Field::IpAddress, translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is this computer's own address")).arg(wanted));
        return result;
    }
    // An unchanged fixed address raises neither the in-use nor the subnet question.
    if (!newAddress)
        return result;
    // The first other device listed at the wanted address turns the verdict into a question, and
    // its row goes into addressInUseBy. The early return keeps the subnet question from replacing
    // this one.
    for (int row = 0; row < context.listed.size(); ++row) {
        const DeviceRecord &other = context.listed.at(row);
        if (other.mac != device.mac && sameAddress(other.ip, wanted)) {
            result.addressInUseBy = row;
            result.fields[Field::IpAddress] = FieldResult{
                Verdict::Ask, QCoreApplication::translate("ModelListItem", "%1 is already used by %2 (%3).\nSave this address anyway?")
                                  .arg(wanted, other.hostName, other.mac)};
            return result;
        }
    }
    const int computerPrefix = context.computer.prefixLength;
    if (computer && computerPrefix >= 0 && computerPrefix <= 32) {
        const quint32 computerMask = SettingsCheck::maskOfPrefix(computerPrefix);
        if ((*computer & computerMask) != (*value & computerMask)) {
            result.fields[Field::IpAddress] = FieldResult{
                Verdict::Ask,
                translated(QT_TRANSLATE_NOOP("SettingsChecker", "%1 is outside %2, the subnet of this computer's interface: "
                                                        "after the restart this computer may not reach it.\nSave anyway?"))
                    .arg(wanted, SettingsCheck::subnetText(*computer, computerPrefix))};
        }
    }
    return result;
}
