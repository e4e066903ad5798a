#pragma once
// The device list as CSV (RFC 4180, UTF-8, a header row): the window's export and the
// command line's `list --csv` write the same columns.

#include <QByteArray>
#include <QList>
#include <QString>

struct DeviceRecord;

namespace DeviceCsv {

// Host name, IP address, MAC address, mode ("DHCP" or "STATIC"), model name, vendor id, product id.
QByteArray header();
QByteArray row(const DeviceRecord &device);
QByteArray table(const QList<DeviceRecord> &devices);
// One field, quoted when it holds a comma, a quote or a line break.
QByteArray field(const QString &text);

} // namespace DeviceCsv
