#pragma once
// set, reboot, default and apply: one configuration run per device, all side by side on one
// controller, each with its own pauses; one result per device. The batch itself, its checks
// and its results are the configuration layer's (batchrun.h, batchresult.h); here are the
// command line's waiting, interruption, exit code and table.

#include "batchfile.h"
#include "batchresult.h"
#include "batchrun.h"
#include "configurationrun.h"
#include "orvo.h"

#include <QByteArray>
#include <QList>

#include <functional>

namespace Cli {

using Batch::Action;
using Batch::BatchFile;
using Batch::checkSaves;
using Batch::DeviceResult;
using Batch::endedAsAsked;
using Batch::Job;
using Batch::previewJson;
using Batch::previewObject;
using Batch::readBatchInput;
using Batch::resultJson;
using Batch::resultObject;
using Batch::resultSummary;
using Batch::RunCounts;
using Batch::SaveChecks;
using Batch::saveRequest;
using Batch::SettingChange;
using Batch::settingKey;
using Batch::SettingChanges;

// Who hears of a batch while it runs: each device's result as it ends, and the counts.
struct RunWatch {
    std::function<void(const DeviceResult &)> ended;
    std::function<void(const RunCounts &)> progress;
};

// Runs every job, side by side where the devices' addresses allow it, and waits for all of
// them, the check after a reboot included. Once stopRequested() holds, nothing new is sent,
// a command already out gets up to a second for its answer, and the results so far return.
// `unlisted` tells a device that answered but found the controller's table full (reported
// "not-listed" rather than "not-found").
QList<DeviceResult> runJobs(ORVO *orvo, Action action, const QList<Job> &jobs, const ConfigurationRun::Timing &timing,
                            const RunWatch &watch = RunWatch(),
                            const std::function<bool(const QString &mac)> &unlisted = {});

// Set from a signal handler (SIGINT, SIGTERM): the signal's number, 0 while none came.
void requestStop(int signalNumber);
bool stopRequested();

// The exit code for these results (see ExitCode).
int exitCodeFor(const QList<DeviceResult> &results);
// One line per device; with the file's line numbers when `withLines`.
QByteArray resultTable(const QList<DeviceResult> &results, bool withLines);

} // namespace Cli
