#pragma once
// orvoctl history: the journal of every change as a table or JSON, and the settings a
// restore of one entry asks for (a `set` of the device's settings before that run).

#include "commandline.h"
#include "runjournal.h"

#include <QByteArray>
#include <QList>

namespace Cli {

// Which entries history shows.
struct HistoryQuery {
    QString mac;       // only this device's; empty for all
    int last = 0;      // only the newest this many; 0 for all
    QDateTime since;   // only those from then on; invalid for all
    bool matches(const RunJournal::Entry &entry) const;
};

// Writes the entries of the journal at `path` that the query picks, oldest first, as the
// format asks, to standard output as they are read: memory holds one entry (N with --last)
// and, for the table, the column widths found in a first pass. Stops once standard output
// fails. Returns how many entries were written; `skipped` counts the unreadable lines.
int writeHistory(const QString &path, const HistoryQuery &query, Format format, bool header, int *skipped);

// One line per entry, oldest first: id, time, origin, MAC, name, what was asked, result.
QByteArray historyTable(const QList<RunJournal::Entry> &entries, bool header = true);
// The entries as the journal holds them, one object each, always with the same keys.
QByteArray historyJson(const QList<RunJournal::Entry> &entries);
QByteArray historyJsonLines(const QList<RunJournal::Entry> &entries);
// "ip 10.77.0.12 -> 10.77.0.20, dns1 ... ", "reboot" or "factory settings".
QString historyAsked(const RunJournal::Entry &entry);
// The `set` that brings the device back to its settings before the entry's run.
SettingChanges restoreChanges(const RunJournal::Entry &entry);

} // namespace Cli
