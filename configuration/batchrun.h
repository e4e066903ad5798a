#pragma once
// A batch running: one configuration run per job, side by side on the controller's scheduler
// where the devices' addresses allow it. It tells of every device's progress as it changes,
// of each result as it ends, and when all ended. Each run has a deadline of its own, from
// its own steps, counted from when the scheduler lets it go: runs that wait for a device
// sharing their address take as long as they must, and a run past its deadline is cut
// short like an interrupted one. orvoctl waits for it on its own event loop; the window
// follows it live.

#include "batchresult.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class ORVO;

namespace Batch {

// How far a batch is, for the command line's progress line.
struct RunCounts {
    int found = 0;      // devices of the batch that are listed
    int sent = 0;       // devices whose commands went out
    int confirmed = 0;  // devices done and confirmed (or with nothing to change)
    int watching = 0;   // devices restarting, watched until they answer again
};

class BatchRun : public QObject
{
    Q_OBJECT

public:
    // `unlisted` tells a device that answered but found the controller's table full (reported
    // "not-listed" rather than "not-found").
    BatchRun(ORVO *orvo, Action action, const QList<Job> &jobs, const ConfigurationRun::Timing &timing,
             const std::function<bool(const QString &mac)> &unlisted = {}, QObject *parent = nullptr);
    ~BatchRun() override;

    // Starts every job; a device that is not listed, or whose run cannot start, ends at once.
    // A save goes out as the batch's own check (checkSaves) cleared it.
    void start();
    // Nothing new is sent: no waiting run starts, no step follows the one out now, which gets
    // up to `graceMs` for its answer; a watch ends as not checked.
    void interrupt(int graceMs);
    // Ends the devices still open with what their runs have so far (the caller gave up
    // waiting). Nothing goes out afterwards: no waiting run is let go and every open run is
    // interrupted at once.
    void endAll();

    bool isDone() const { return started && !starting && open <= 0; }
    int size() const { return jobList.size(); }
    const QList<Job> &jobs() const { return jobList; }
    // Per job: the final result once ended, else the device as listed with an empty result.
    const QList<DeviceResult> &results() const { return resultList; }
    bool hasEnded(int index) const { return ended.value(index); }
    // The job's run; null when it has none (its device was not listed).
    const ConfigurationRun *runOf(int index) const;
    RunCounts counts() const;
    // The longest a run with these steps may take once the scheduler let it go: every step
    // with its pause, its resends and the wait for its last answer, the settling times, and
    // after every restart the watch (asked again within the retries).
    static int runDeadlineMs(const QList<ConfigurationRun::Step> &steps, const ConfigurationRun::Timing &timing);
    // The longest this whole batch may take: every run's deadline one after the other, as if
    // all shared one address, plus the grace of the last answer. A bound for the caller's
    // wait; the runs' own deadlines end it long before.
    int longestBatchMs() const;
    // Runs cut short at their deadline.
    int overdueCount() const { return overdue; }

signals:
    // A device's run changed (it went out, was answered, watches, counts down).
    void deviceChanged(int index);
    // A device's result is final.
    void deviceEnded(int index);
    // Every device ended.
    void finished();

private:
    void end(int index, const ConfigurationRun *run);
    void finishIfDone();
    // Starts the run's deadline once the scheduler lets it go (at once when nothing waits).
    void armDeadline(int index);

    ORVO *orvo;
    Action action;
    QList<Job> jobList;
    ConfigurationRun::Timing timing;
    std::function<bool(const QString &)> unlisted;
    QList<DeviceResult> resultList;
    QList<bool> ended;
    QList<bool> armed;  // per job: its run's deadline runs
    int overdue = 0;
    std::vector<std::unique_ptr<ConfigurationRun>> runs;  // per job; null when not listed
    int open = 0;  // runs not done yet
    bool started = false;
    bool starting = false;  // in start(): the devices ending at once do not end the batch
    bool finishedSent = false;
};

} // namespace Batch
