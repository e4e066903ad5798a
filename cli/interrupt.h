#pragma once
// Ctrl+C (SIGINT) and SIGTERM for orvoctl: the signal is noted (requestStop) and a byte goes
// into a pipe whose read end every wait on the event loop watches, so that a wait for
// answers ends at once; a read of the terminal at a question is not resumed after it.

namespace Cli {

void installStopHandlers();
// The pipe's read end, readable from the first signal on; -1 before installStopHandlers().
int stopDescriptor();

} // namespace Cli
