#pragma once
// What orvoctl prints: the device list and one device as a table, JSON or CSV.

#include "orvo.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace Cli {

// One device as JSON; the keys are always the same.
QJsonObject deviceObject(const DeviceRecord &device);
// The model as people read it: "OC-410 PTZ (0927:4101)", or what is known of it.
QString modelText(const DeviceRecord &device);

QByteArray deviceTable(const QList<DeviceRecord> &devices);
// The listed devices with "listed": true; then those that answered but did not fit in the
// controller's table, with what their discovery reply said and "listed": false.
QByteArray deviceJson(const QList<DeviceRecord> &devices, const QList<DeviceRecord> &unlisted = {});
QByteArray deviceDetails(const DeviceRecord &device);

// Columns padded to their widest cell, two blanks apart; the last column is not padded.
QByteArray alignedTable(const QList<QStringList> &rows);

} // namespace Cli
