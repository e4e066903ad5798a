#pragma once
// The file of `orvoctl apply`, which the window imports as a plan: one device per line, a MAC
// and the settings for it.

#include "devicetable.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Batch {

// The settings a `set` or one line of an `apply` file asks for; nothing = keep the device's value.
struct SettingChanges {
    enum class Mode { Keep, Dhcp, Static };
    std::optional<QString> name;
    Mode mode = Mode::Keep;
    std::optional<QString> ip;
    std::optional<QString> netmask;
    std::optional<QString> gateway;
    std::optional<QString> primaryDns;
    std::optional<QString> secondaryDns;

    bool anyAddress() const { return ip || netmask || gateway || primaryDns || secondaryDns; }
    bool isEmpty() const { return !name && mode == Mode::Keep && !anyAddress(); }
};

// "02:4e:56:06:00:01", "02-4E-56-06-00-01" or "024E56060001" as 02:4E:56:06:00:01; empty when
// the text is not a MAC address.
QString normalizedMac(const QString &text);

// One device to change: from the command line (line 0) or from a line of the file.
struct Job {
    QString mac;
    int line = 0;
    SettingChanges changes;
    // The address cells of a dhcp line. An exported file carries a DHCP device's lease
    // there; they are no request, and are accepted only when the device reports them.
    SettingChanges reported;
};

struct BatchFile {
    QList<Job> jobs;
    QStringList errors;  // "rack.csv line 4, field ip: ..."; nothing may be sent when any
};

// Reads comma-separated values (RFC 4180: quoted cells may hold commas, quotes and line
// breaks) with a header line naming the columns. The columns model, vid and pid, which the
// exports write, are read over; a cell the window's export neutralised for spreadsheets
// ("'=...") is taken as the device told it. Checks the form of every cell here; the
// host name is checked once the device's model is known.
BatchFile readBatchFile(const QByteArray &content, const QString &fileName);

// The most device lines a file may hold: the tool holds at most this many devices.
constexpr int MaxBatchDevices = DeviceTable::MaxEntries;
constexpr qint64 MaxBatchBytes = 1024 * 1024;

// The line where the first record beyond MaxBatchDevices device lines starts in content (a
// whole file or its beginning), counted on the records as readBatchFile reads them; 0 when
// there is none.
int lineBeyondLimit(const QByteArray &content);

// Reads a file (or standard input) for readBatchFile, in bounded memory: a file of more
// than MaxBatchDevices device lines, or of more than MaxBatchBytes, is refused as soon as
// that is known, without reading the rest. The lines are counted on the records (a line end
// inside a quoted cell, a CR alone), and a byte that cannot be part of the format (a NUL, a
// control character, what is not UTF-8) refuses the file with its line.
BatchFile readBatchInput(QIODevice &input, const QString &fileName);

} // namespace Batch
