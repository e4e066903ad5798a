#pragma once
// The device list as CSV (RFC 4180, UTF-8, a header row): the window's export and the
// command line's `list --csv` write the same columns, the ones `orvoctl apply` reads
// (mac, name, mode, ip, mask, gateway, dns1, dns2) followed by model, vid and pid, which
// apply ignores. A file written here can be edited and applied; applied unchanged it asks
// for nothing new.

#include <QByteArray>
#include <QList>
#include <QString>

struct DeviceRecord;

namespace DeviceCsv {

enum class Cells {
    AsAnnounced,      // every value exactly as the device told it: for programs
    ForSpreadsheets,  // values a spreadsheet would run as a formula are neutralised
};

QByteArray header();
QByteArray row(const DeviceRecord &device, Cells cells = Cells::AsAnnounced);
QByteArray table(const QList<DeviceRecord> &devices, Cells cells = Cells::AsAnnounced);
// One field, quoted when it holds a comma, a quote or a line break.
QByteArray field(const QString &text, Cells cells = Cells::AsAnnounced);

// A host name is whatever any host on the network announces: one that begins with "=",
// "+", "-", "@", a tab or a carriage return (or with the quote itself) gets a leading "'",
// which spreadsheets take as "text" and hide.
QString neutralised(const QString &text);
// Undoes neutralised(), so that such a file applied unchanged renames nothing.
QString restored(const QString &text);

// The folder the exports' file dialogs open in: the user's documents, or the home folder
// where there is none (the dialog would otherwise open in the working directory).
QString exportFolder();

} // namespace DeviceCsv
