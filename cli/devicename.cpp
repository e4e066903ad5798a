#include "devicename.h"

#include "commandline.h"
#include "settingscheck.h"

namespace Cli {

NamedDevice findNamedDevice(const ORVO &orvo, const QString &name)
{
    NamedDevice found;
    const QString mac = normalizedMac(name);
    if (!mac.isEmpty()) {
        found.row = orvo.rowOfMac(mac);
        return found;
    }
    const bool byAddress = SettingsCheck::isCompleteIpv4(name);
    const QString address = byAddress ? SettingsCheck::normalisedIpv4(name) : QString();
    QList<int> rows;
    for (int row = 0; row < orvo.listedDeviceCount(); ++row) {
        const DeviceRecord device = orvo.deviceAt(row);
        if (byAddress ? device.ip == address : device.hostName.compare(name, Qt::CaseInsensitive) == 0)
            rows << row;
    }
    if (rows.size() == 1) {
        found.row = rows.first();
    } else {
        for (int row : qAsConst(rows)) {
            const DeviceRecord device = orvo.deviceAt(row);
            found.several << QStringLiteral("%1  %2  %3").arg(device.mac, device.hostName, device.ip);
        }
    }
    return found;
}

bool fitsName(const QString &name, const QString &mac, const QString &ip, const QString &hostName)
{
    const QString namedMac = normalizedMac(name);
    if (!namedMac.isEmpty())
        return namedMac == mac;
    if (SettingsCheck::isCompleteIpv4(name))
        return SettingsCheck::normalisedIpv4(name) == ip;
    return hostName.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace Cli
