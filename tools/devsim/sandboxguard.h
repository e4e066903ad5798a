#pragma once
// The simulator answers broadcasts from anyone who can reach it, so it must never stand on
// a real network: it runs only inside a private network namespace made by the project's
// scripts, or bound to loopback addresses alone.

#include <QHostAddress>
#include <QList>
#include <QString>

namespace DevSim {

// True when the devices may start on these addresses here; otherwise the reason.
bool mayRunOn(const QList<QHostAddress> &addresses, QString *reason);

// Adds the addresses that no interface carries yet to the interface (inside the sandbox only,
// on an orvo* interface); false with a reason when that is not allowed or `ip` fails.
bool createAddresses(const QList<QHostAddress> &addresses, const QString &interfaceName, QString *reason);

} // namespace DevSim
