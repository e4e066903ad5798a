#pragma once
// orvoctl history: the journal of every change as a table or JSON, and the settings a
// restore of one entry asks for (a `set` of the device's settings before that run).

#include "commandline.h"
#include "runjournal.h"

#include <QByteArray>
#include <QList>

namespace Cli {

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
