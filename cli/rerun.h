#pragma once
// `--failed FILE`: the devices of a batch that did not end as asked, as an apply file that
// asks the same of them again.

#include "batchfile.h"
#include "configure.h"

#include <QByteArray>
#include <QList>

namespace Cli {

// The header line, then one line per job whose result is neither confirmed nor unchanged,
// in the order of the jobs.
QByteArray rerunFile(const QList<Job> &jobs, const QList<DeviceResult> &results);

} // namespace Cli
