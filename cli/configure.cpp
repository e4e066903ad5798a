/*
 * Runs a batch of device jobs to its end, keeps an eye out for a stop signal, and turns the
 * per-device results into an exit code and a printable table. requestStop records a signal number
 * in a shared atomic. runJobs polls it while waiting and turns a first request into one
 * interruption of the batch. exitCodeFor ranks the results as the ExitCode comment orders them,
 * and resultTable spells each result out with what it concerns.
 */
#include "configure.h"

#include "commandline.h"
#include "report.h"
#include "resultkinds.h"
#include "session.h"

#include <atomic>

namespace Cli {

namespace {

// Zero means no stop was asked for; otherwise it holds the last signal number passed to
// requestStop.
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
    // Each device's result goes to watch.ended as soon as that device ends, not at the end of the
    // batch.
    QObject::connect(&batch, &Batch::BatchRun::deviceEnded, &batch, [&batch, &watch](int index) {
        if (watch.ended)
            watch.ended(batch.results().at(index));
    });
    batch.start();
    // Makes sure the batch is interrupted once only, however many later polls still see the stop
    // request.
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
    // A last report, so the counts include whatever endAll just cut off.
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
        // For example, two not-found devices and one confirmed device give SomeNotConfirmed,
        // because not-found also counts as not confirmed.
        notFound += result.result == QLatin1String("not-found") ? 1 : 0;
        refused |= result.result == QLatin1String("refused");
        // Any result other than confirmed, unchanged, would-change or refused counts as not
        // confirmed.
        unconfirmed |= result.result != QLatin1String("confirmed") && result.result != QLatin1String("unchanged")
            && result.result != QLatin1String("would-change") && result.result != QLatin1String("refused");
    }
    // An empty list is never NoneFound and ends as Success.
    if (!results.isEmpty() && notFound == results.size())
        return NoneFound;
    if (refused)
        return SomeRefused;
    return unconfirmed ? SomeNotConfirmed : Success;
}

QByteArray resultTable(const QList<DeviceResult> &results, bool withLines)
{
    QList<QStringList> rows;
    const auto keys = [](const QStringList &list) { return list.join(QStringLiteral(", ")); };
    for (const DeviceResult &result : results) {
        // The kind's words from the one table of result kinds, and what it concerns.
        const QString kind = ResultKinds::keyOf(result);
        // Kinds with no special case below keep just this label.
        QString text = ResultKinds::terminalLabel(kind);
        if (kind == QLatin1String("refused")) {
            text += QStringLiteral(": ") + keys(result.refused);
            if (!result.taken.isEmpty())
                text += QStringLiteral(" (taken, in effect at its next restart: %1)").arg(keys(result.taken));
        } else if (kind == QLatin1String("no-answer")) {
            text += QStringLiteral(": ") + keys(result.unanswered);
        } else if (kind == QLatin1String("different")) {
            text += QStringLiteral(": ") + keys(result.differences);
        } else if (kind == QLatin1String("address-shared")) {
            text += QStringLiteral(": shares its address with %1; give it an --ip of its own").arg(result.sharedWith);
        } else if (kind == QLatin1String("not-moved")) {
            // Replaces the label entirely, as do confirmed by return, would-change and not-listed.
            text = QStringLiteral("did not come back at %1; not sent: %2").arg(result.movedTo, keys(result.notSent));
        } else if (kind == QLatin1String("stopped") || kind == QLatin1String("send-failed")
                   || (kind == QLatin1String("interrupted") && !result.notSent.isEmpty())) {
            text += QStringLiteral("; not sent: ") + keys(result.notSent);
        } else if (kind == QLatin1String("confirmed") && result.confirmedByReturn) {
            text = QStringLiteral("confirmed by its return (some answers were lost)");
        } else if (kind == QLatin1String("would-change")) {
            QStringList changes;
            for (const SettingChange &change : result.changes)
                changes << QStringLiteral("%1 %2 -> %3").arg(change.key, change.from, change.to);
            text = QStringLiteral("would change: ") + changes.join(QStringLiteral(", "));
            for (const QString &question : result.questions)
                text += QStringLiteral("; would ask: ") + QString(question).replace(QLatin1Char('\n'), QLatin1Char(' '));
        } else if (kind == QLatin1String("not-listed")) {
            text = QStringLiteral("not listed: the table holds %1 devices").arg(DeviceTable::MaxEntries);
        }
        QStringList row;
        if (withLines)
            row << QStringLiteral("line %1").arg(result.line);
        // A device without a name shows "-" so the column is never blank; with withLines the
        // file's line number comes first.
        row << result.mac << (result.name.isEmpty() ? QStringLiteral("-") : result.name) << text;
        rows << row;
    }
    return alignedTable(rows);
}

} // namespace Cli
