/*
 * Turns a device named on the command line into a listed device's MAC. A name that parses as a MAC
 * is only looked up as a MAC; any other name is compared with every device's address or host name.
 * fitsName applies the same order of tests to one given device.
 */
#include "devicename.h"

#include "commandline.h"
#include "devicecommands.h"
#include "settingscheck.h"

namespace Cli {

NamedDevice findNamedDevice(const ORVO &orvo, const QString &name)
{
    NamedDevice found;
    const QString mac = normalizedMac(name);
    // A MAC that is not held gives an empty mac and an empty several, with no fallback to a host
    // name.
    if (!mac.isEmpty()) {
        if (DeviceCommands::holds(orvo, mac))
            found.mac = mac;
        return found;
    }
    const bool byAddress = SettingsCheck::isCompleteIpv4(name);
    const QString address = byAddress ? SettingsCheck::normalisedIpv4(name) : QString();
    QList<DeviceRecord> fitting;
    for (const DeviceRecord &device : DeviceCommands::everyDevice(orvo)) {
        if (byAddress ? device.ip == address : device.hostName.compare(name, Qt::CaseInsensitive) == 0)
            fitting << device;
    }
    if (fitting.size() == 1) {
        found.mac = fitting.first().mac;
    } else {
        for (const DeviceRecord &device : qAsConst(fitting))
            found.several << QStringLiteral("%1  %2  %3").arg(device.mac, device.hostName, device.ip);
    }
    return found;
}

bool fitsName(const QString &name, const QString &mac, const QString &ip, const QString &hostName)
{
    // The same precedence as findNamedDevice: MAC first, then a complete IPv4 address, then host
    // name.
    const QString namedMac = normalizedMac(name);
    if (!namedMac.isEmpty())
        return namedMac == mac;
    if (SettingsCheck::isCompleteIpv4(name))
        return SettingsCheck::normalisedIpv4(name) == ip;
    return hostName.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace Cli
