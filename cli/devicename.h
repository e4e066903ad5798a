#pragma once
// A device named on the command line by MAC, IPv4 address or host name, found among the
// listed devices.

#include "orvo.h"

#include <QString>
#include <QStringList>

namespace Cli {

struct NamedDevice {
    QString mac;          // the device held; empty when none or several fit
    QStringList several;  // "02:4E:56:06:01:01  Cam-1  10.77.0.11" for each fitting device, when several fit
};

// A MAC names its device; an address or a host name (case does not matter) may fit several.
NamedDevice findNamedDevice(const ORVO &orvo, const QString &name);
// Whether a device with this MAC, address and host name is the one so named.
bool fitsName(const QString &name, const QString &mac, const QString &ip, const QString &hostName);

} // namespace Cli
