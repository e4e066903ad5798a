#pragma once
// What orvoctl prints: the device list and one device as a table, JSON or CSV.

#include "orvo.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace Cli {

// One device as JSON; the keys are always the same, or the `fields` chosen, in that order.
QJsonObject deviceObject(const DeviceRecord &device, const QStringList &fields = {});
// The model as people read it: "OC-410 PTZ (0927:4101)", or what is known of it.
QString modelText(const DeviceRecord &device);

// The list as a table, with the columns of `fields` (all when empty) and a header line.
QByteArray deviceTable(const QList<DeviceRecord> &devices, const QStringList &fields = {}, bool header = true);
// The listed devices, then those that answered but did not fit in the controller's table,
// with what their discovery reply said. Each object carries "listed" (true or false), unless
// `fields` chose the keys and every device is listed.
QByteArray deviceJson(const QList<DeviceRecord> &devices, const QStringList &fields = {},
                      const QList<DeviceRecord> &unlisted = {});
// One compact JSON object per line, marked as deviceJson marks them.
QByteArray deviceJsonLines(const QList<DeviceRecord> &devices, const QStringList &fields = {},
                           const QList<DeviceRecord> &unlisted = {});
// The list as CSV: the window's export, or the columns of `fields` under their keys.
QByteArray deviceCsv(const QList<DeviceRecord> &devices, const QStringList &fields = {}, bool header = true);
QByteArray deviceDetails(const DeviceRecord &device);

// Columns padded to their widest cell, two blanks apart; the last column is not padded.
// Control characters in the cells are escaped (escapeControls).
QByteArray alignedTable(const QList<QStringList> &rows);
// The same a line at a time, for a table written as it is read: the cells escaped, the
// widths widened by every row, then each line with the final widths.
QStringList escapedCells(const QStringList &cells);
void widenColumns(const QStringList &escaped, QList<int> *widths);
QByteArray alignedLine(const QStringList &escaped, const QList<int> &widths);

} // namespace Cli
