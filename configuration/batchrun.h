#pragma once
// A batch running: one configuration run per job, side by side on the controller's scheduler
// where the devices' addresses allow it. It tells of every device's progress as it changes,
// of each result as it ends, and when all ended. orvoctl waits for it on its own event loop;
// the window follows it live.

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
    // Ends the devices still open with what their runs have so far (the caller gave up waiting).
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
    // The longest a batch with these pauses may take, the watch after the restart included.
    static int longestRunMs(const ConfigurationRun::Timing &timing);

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

    ORVO *orvo;
    Action action;
    QList<Job> jobList;
    ConfigurationRun::Timing timing;
    std::function<bool(const QString &)> unlisted;
    QList<DeviceResult> resultList;
    QList<bool> ended;
    std::vector<std::unique_ptr<ConfigurationRun>> runs;  // per job; null when not listed
    int open = 0;  // runs not done yet
    bool started = false;
    bool starting = false;  // in start(): the devices ending at once do not end the batch
    bool finishedSent = false;
};

} // namespace Batch
