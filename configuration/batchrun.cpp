#include "batchrun.h"

#include "devicecommands.h"
#include "orvo.h"
#include "runscheduler.h"

#include <QTimer>

namespace Batch {

BatchRun::BatchRun(ORVO *orvo, Action action, const QList<Job> &jobs, const ConfigurationRun::Timing &timing,
                   const std::function<bool(const QString &)> &unlisted, QObject *parent)
    : QObject(parent), orvo(orvo), action(action), jobList(jobs), timing(timing), unlisted(unlisted)
{
}

BatchRun::~BatchRun() = default;

const ConfigurationRun *BatchRun::runOf(int index) const
{
    return index >= 0 && index < int(runs.size()) ? runs[size_t(index)].get() : nullptr;
}

namespace {

// What a run is given beyond its steps: a busy machine's timers, a reply on its way.
constexpr int DeadlineSlackMs = 10000;
// What a run cut at its deadline gives a command already out.
constexpr int OverdueGraceMs = 1000;

} // namespace

int BatchRun::runDeadlineMs(const QList<ConfigurationRun::Step> &steps, const ConfigurationRun::Timing &t)
{
    const qint64 tries = qint64(qMax(0, t.retries)) + 1;
    qint64 total = DeadlineSlackMs;
    for (const ConfigurationRun::Step &step : steps) {
        // The longest pause a step has (the address's, a settling time before a restart),
        // the same for every resend, then the bounded wait for its last answer.
        total += tries * (t.commandPauseMs + t.addressPauseMs + t.settleMs) + t.lastAnswerWaitMs;
        if (step.command == Datagram::Command::Reset)  // the watch for its return, asked again within the retries
            total += tries * (t.returnTimeoutMs + 3 * t.returnIntervalMs);
    }
    return int(qMin<qint64>(total, std::numeric_limits<int>::max() / 4));
}

int BatchRun::longestBatchMs() const
{
    qint64 total = OverdueGraceMs;
    for (const auto &run : runs) {
        if (run)
            total += runDeadlineMs(run->steps(), timing);
    }
    return int(qMin<qint64>(total, std::numeric_limits<int>::max() / 2));
}

void BatchRun::armDeadline(int index)
{
    ConfigurationRun *run = index < int(runs.size()) ? runs[size_t(index)].get() : nullptr;
    if (!run || armed.value(index, true) || !run->isBusy() || run->isQueued())
        return;
    armed[index] = true;
    QTimer::singleShot(runDeadlineMs(run->steps(), timing), run, [this, run, index] {
        if (!run->isBusy() || ended.value(index))
            return;
        qWarning().noquote() << "Run on" << run->deviceMac() << "cut short: it outlasted its deadline";
        ++overdue;
        run->interrupt(OverdueGraceMs);
    });
}

void BatchRun::end(int index, const ConfigurationRun *run)
{
    // A run may end while it starts, before its result is in the list: it is told later.
    if (index >= resultList.size() || ended.value(index))
        return;
    if (run && resultList[index].result.isEmpty())
        conclude(*run, &resultList[index]);
    ended[index] = true;
    emit deviceEnded(index);
}

void BatchRun::start()
{
    if (started)
        return;
    started = true;
    starting = true;
    auto notThere = [this](const QString &mac) {
        return unlisted && unlisted(mac) ? QStringLiteral("not-listed") : QStringLiteral("not-found");
    };
    // The runs go as one ordered plan: a device that holds an address another one takes first.
    RunScheduler *scheduler = RunScheduler::of(orvo);
    scheduler->beginBatch();
    for (const Job &job : qAsConst(jobList)) {
        ended << false;
        armed << false;
        const int index = resultList.size();
        DeviceResult result;
        result.mac = job.mac;
        result.line = job.line;
        if (!DeviceCommands::holds(*orvo, job.mac)) {
            result.result = notThere(job.mac);
            resultList << result;
            runs.emplace_back();
            end(index, nullptr);
            continue;
        }
        const DeviceRecord device = DeviceCommands::recordOf(*orvo, job.mac);
        result.name = device.hostName;
        result.ip = device.ip;

        auto run = std::make_unique<ConfigurationRun>(orvo);
        run->setTiming(timing);
        ConfigurationRun *raw = run.get();
        // Done once the commands are over and, after a reboot, the watch too.
        connect(raw, &ConfigurationRun::completed, this, [this, raw, index] {
            --open;
            end(index, raw);
            finishIfDone();
        });
        connect(raw, &ConfigurationRun::stateChanged, this, [this, index] {
            armDeadline(index);
            emit deviceChanged(index);
        });
        connect(raw, &ConfigurationRun::watchSecondsLeftChanged, this, [this, index] { emit deviceChanged(index); });
        ++open;
        ConfigurationRun::Start start = ConfigurationRun::Started;
        switch (action) {
        case Action::Save:
            // The batch's own check has cleared the address (checkSaves).
            start = raw->startSave(saveRequest(device, job.changes), true);
            break;
        case Action::Reboot:
            start = raw->startReboot(job.mac);
            break;
        case Action::FactoryDefault:
            start = raw->startFactoryDefault(job.mac);
            break;
        }
        if (start != ConfigurationRun::Started) {
            --open;
            conclude(*raw, &result);
            if (start == ConfigurationRun::UnknownDevice)
                result.result = notThere(job.mac);
        }
        resultList << result;
        runs.push_back(std::move(run));
        if (start != ConfigurationRun::Started)
            end(index, nullptr);
        else
            armDeadline(index);  // its first state change came before it was in the list
    }
    scheduler->endBatch();
    starting = false;
    finishIfDone();
}

void BatchRun::finishIfDone()
{
    if (starting || open > 0 || finishedSent)
        return;
    finishedSent = true;
    endAll();
    emit finished();
}

void BatchRun::interrupt(int graceMs)
{
    RunScheduler::of(orvo)->halt();
    for (const auto &run : runs) {
        if (run)
            run->interrupt(graceMs);
    }
}

void BatchRun::endAll()
{
    bool open = false;
    for (const auto &run : runs)
        open |= run && run->isBusy();
    if (open) {
        // Nothing goes out once the results are told: no waiting run is let go, no step follows.
        RunScheduler::of(orvo)->halt();
        for (const auto &run : runs) {
            if (run)
                run->interrupt(0);
        }
    }
    for (size_t i = 0; i < runs.size(); ++i)
        end(int(i), runs[i].get());
}

RunCounts BatchRun::counts() const
{
    RunCounts now;
    for (int i = 0; i < resultList.size(); ++i)
        now.found += resultList.at(i).result == QLatin1String("not-found")
                || resultList.at(i).result == QLatin1String("not-listed") ? 0 : 1;
    for (size_t i = 0; i < runs.size(); ++i) {
        const ConfigurationRun *run = runs[i].get();
        if (!run)
            continue;
        const DeviceResult &result = resultList.at(int(i));
        bool sent = false;
        for (const ConfigurationRun::Step &step : run->steps())
            sent |= step.state != ConfigurationRun::StepState::NotSent;
        now.sent += sent ? 1 : 0;
        now.confirmed += ended.value(int(i)) && endedAsAsked(result) ? 1 : 0;
        now.watching += run->rebootSent() && run->returnCheck() == ConfigurationRun::Return::Watching ? 1 : 0;
    }
    return now;
}

} // namespace Batch
