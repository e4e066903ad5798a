#pragma once
// The simulator's log: one line per datagram received or sent and per change of state,
// on standard output, flushed at once so that a watching process sees it immediately.

#include <QString>

namespace DevSim {

void setQuiet(bool quiet);
// False under --quiet: callers on the busy paths skip building lines nobody reads.
bool logsTraffic();
// A line about traffic; suppressed by --quiet.
void logTraffic(const QString &line);
// A line that is always written (start, changes of state, errors).
void logEvent(const QString &line);

} // namespace DevSim
