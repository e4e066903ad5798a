#pragma once
// A restore of a journal entry: the device gets the entry's "before" value of every setting
// the entry's run shows as taken, whether the device applied it already or keeps it stored
// for its next restart. A device that took a new name but was never restarted still
// announces its old one; compared with what it announces, the restore would send nothing,
// and the stored name would come up at the next restart. So before the checks, the device's
// row of the controller's table holds what the device will hold at its next start.

#include "runjournal.h"

#include <QStringList>

class ORVO;

namespace Restore {

// Keys ("name", "mode", "ip", ...) of the settings the entry's run sent and the device did
// not refuse: confirmed, or sent without an answer (it may have taken them).
QStringList takenKeys(const RunJournal::Entry &entry);

// What the device will hold at its next start: what it announces, with each taken setting
// it still announces at its "before" value replaced by the value the run sent.
DeviceRecord heldAtNextStart(const RunJournal::Entry &entry, const DeviceRecord &announced);

// Puts what the device will hold at its next start into its row of the controller's table,
// so that the checks and the run send the "before" value of every taken setting. Returns
// the row as it was, for undo() when nothing is sent after all; an empty record when the
// device is not listed or nothing differs.
DeviceRecord holdTakenSettings(ORVO *controller, const RunJournal::Entry &entry);
// Puts the announced record back (the restore did not start).
void undo(ORVO *controller, const DeviceRecord &announced);

} // namespace Restore
