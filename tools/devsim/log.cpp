/*
 * Writes log lines to standard output and flushes each one. A process-wide flag, set by setQuiet,
 * drops traffic lines but never event lines.
 */
#include "log.h"

#include <cstdio>

namespace DevSim {

namespace {
bool quietTraffic = false;

void writeLine(const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
} // namespace

void setQuiet(bool quiet)
{
    quietTraffic = quiet;
}

bool logsTraffic()
{
    return !quietTraffic;
}

void logTraffic(const QString &line)
{
    if (!quietTraffic)
        writeLine(line);
}

void logEvent(const QString &line)
{
    writeLine(line);
}

} // namespace DevSim
