#include "interrupt.h"

#include "configure.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Cli {

namespace {

int stopPipe[2] = {-1, -1};

// Only async-signal-safe work: an atomic store and a write.
void onStopSignal(int signalNumber)
{
    requestStop(signalNumber);
    if (stopPipe[1] >= 0) {
        const char byte = 's';
        const ssize_t written = ::write(stopPipe[1], &byte, 1);
        (void)written;  // a full pipe wakes every wait already
    }
}

} // namespace

void installStopHandlers()
{
    if (stopPipe[0] < 0 && ::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        stopPipe[0] = stopPipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read waiting at a question returns with EINTR
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopDescriptor()
{
    return stopPipe[0];
}

} // namespace Cli
