#include "configure.h"

#include "commandline.h"
#include "report.h"
#include "session.h"

#include <atomic>

namespace Cli {

namespace {

std::atomic<int> stopSignal{0};
// How long a command already out may still be answered after an interruption.
constexpr int InterruptGraceMs = 1000;

} // namespace

void requestStop(int signalNumber)
{
    stopSignal = signalNumber;
}

bool stopRequested()
{
    return stopSignal != 0;
}

QList<DeviceResult> runJobs(ORVO *orvo, Action action, const QList<Job> &jobs, const ConfigurationRun::Timing &timing,
                            const RunWatch &watch, const std::function<bool(const QString &mac)> &unlisted)
{
    Batch::BatchRun batch(orvo, action, jobs, timing, unlisted);
    QObject::connect(&batch, &Batch::BatchRun::deviceEnded, &batch, [&batch, &watch](int index) {
        if (watch.ended)
            watch.ended(batch.results().at(index));
    });
    batch.start();
    bool interrupting = false;
    // Each run keeps its own deadline, from when its turn came; this bound is only for a
    // batch that would not end at all.
    Session::waitUntil(
        [&] {
            if (!interrupting && stopRequested()) {
                interrupting = true;
                batch.interrupt(InterruptGraceMs);
            }
            if (watch.progress)
                watch.progress(batch.counts());
            return batch.isDone();
        },
        batch.longestBatchMs());
    // Whatever is still open is cut off before the results are told.
    batch.endAll();
    if (watch.progress)
        watch.progress(batch.counts());
    return batch.results();
}

int exitCodeFor(const QList<DeviceResult> &results)
{
    int notFound = 0;
    bool refused = false;
    bool unconfirmed = false;
    for (const DeviceResult &result : results) {
        notFound += result.result == QLatin1String("not-found") ? 1 : 0;
        refused |= result.result == QLatin1String("refused");
        unconfirmed |= result.result != QLatin1String("confirmed") && result.result != QLatin1String("unchanged")
            && result.result != QLatin1String("would-change") && result.result != QLatin1String("refused");
    }
    if (!results.isEmpty() && notFound == results.size())
        return NoneFound;
    if (refused)
        return SomeRefused;
    return unconfirmed ? SomeNotConfirmed : Success;
}

QByteArray resultTable(const QList<DeviceResult> &results, bool withLines)
{
    QList<QStringList> rows;
    for (const DeviceResult &result : results) {
        QString text = result.result;
        if (result.result == QLatin1String("refused")) {
            text += QStringLiteral(": ") + result.refused.join(QStringLiteral(", "));
            QStringList taken;
            for (const ConfigurationRun::Step &step : result.steps) {
                if (step.state == ConfigurationRun::StepState::Confirmed && step.command != Datagram::Command::Reset)
                    taken << settingKey(step.command);
            }
            if (!taken.isEmpty())
                text += QStringLiteral(" (taken, in effect at its next restart: %1)").arg(taken.join(QStringLiteral(", ")));
        }
        else if (result.result == QLatin1String("no-answer"))
            text = QStringLiteral("no answer: ") + result.unanswered.join(QStringLiteral(", "));
        else if (result.result == QLatin1String("different"))
            text = QStringLiteral("different after the restart: ") + result.differences.join(QStringLiteral(", "));
        else if (result.result == QLatin1String("not-seen"))
            text = QStringLiteral("no answer after the restart");
        else if (result.result == QLatin1String("not-restarted"))
            text = QStringLiteral("not restarted: still answers with its old settings");
        else if (result.result == QLatin1String("address-shared"))
            text = QStringLiteral("nothing sent: shares its address with %1; give it an --ip of its own").arg(result.sharedWith);
        else if (result.result == QLatin1String("not-moved"))
            text = QStringLiteral("did not come back at %1; not sent: %2").arg(result.movedTo, result.notSent.join(QStringLiteral(", ")));
        else if (result.result == QLatin1String("stopped"))
            text = QStringLiteral("stopped; not sent: ") + result.notSent.join(QStringLiteral(", "));
        else if (result.result == QLatin1String("interrupted"))
            text = result.notSent.isEmpty() ? QStringLiteral("interrupted")
                                            : QStringLiteral("interrupted; not sent: ") + result.notSent.join(QStringLiteral(", "));
        else if (result.result == QLatin1String("not-found"))
            text = QStringLiteral("not found");
        else if (result.result == QLatin1String("not-sent"))
            text = QStringLiteral("not sent: its turn did not come");
        else if (result.result == QLatin1String("send-failed"))
            text = QStringLiteral("send failed; not sent: ") + result.notSent.join(QStringLiteral(", "));
        else if (result.result == QLatin1String("unreachable"))
            text = QStringLiteral("nothing sent: its address is not on this computer's network; give it an --ip on it");
        else if (result.result == QLatin1String("confirmed") && result.confirmedByReturn)
            text = QStringLiteral("confirmed by its return (some answers were lost)");
        else if (result.result == QLatin1String("would-change")) {
            QStringList changes;
            for (const SettingChange &change : result.changes)
                changes << QStringLiteral("%1 %2 -> %3").arg(change.key, change.from, change.to);
            text = QStringLiteral("would change: ") + changes.join(QStringLiteral(", "));
            for (const QString &question : result.questions)
                text += QStringLiteral("; would ask: ") + QString(question).replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        else if (result.result == QLatin1String("not-listed"))
            text = QStringLiteral("not listed: the table holds %1 devices").arg(ORVO::MaxDevices);
        else if (result.result == QLatin1String("confirmed") && !result.rebootSent
                 && result.steps.size() > 0 && result.steps.last().command != Datagram::Command::E2pDefault)
            text += QStringLiteral(" (restart the device to apply)");
        QStringList row;
        if (withLines)
            row << QStringLiteral("line %1").arg(result.line);
        row << result.mac << (result.name.isEmpty() ? QStringLiteral("-") : result.name) << text;
        rows << row;
    }
    return alignedTable(rows);
}

} // namespace Cli
