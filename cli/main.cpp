// orvoctl: the ORVO devices from the command line, without a display. It shares the
// controller and the configuration run with the window and links no GUI library.
#include "commandline.h"
#include "configure.h"
#include "defaults.h"
#include "devicecommands.h"
#include "devicename.h"
#include "help.h"
#include "history.h"
#include "interfacechoice.h"
#include "interrupt.h"
#include "output.h"
#include "report.h"
#include "rerun.h"
#include "restore.h"
#include "runjournal.h"
#include "session.h"
#include "settingscheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>
#include <iostream>
#include <optional>
#include <string>

using namespace Cli;

namespace {

void err(const QString &text)
{
    writeErr(text);
}

int usageError(const QString &message, const QString &command = QString())
{
    err(QStringLiteral("orvoctl: %1\nSee orvoctl %2.")
            .arg(message, command.isEmpty() ? QStringLiteral("--help") : QStringLiteral("help ") + command));
    return UsageError;
}

// What a discovery reply says of a device the table had no room for.
DeviceRecord recordOf(const Datagram::DeviceInfo &info)
{
    DeviceRecord record;
    record.takeAnnounced(info);
    return record;
}

QString notListed(const QString &mac)
{
    return QStringLiteral("orvoctl: %1 not listed: the table holds %2 devices").arg(mac).arg(DeviceTable::MaxEntries);
}

// The devices whose runs the journal could not keep, with why.
QHash<QString, QString> unjournaled;

// A device's JSON object, saying so when its run is not in the journal.
QJsonObject journalNoted(QJsonObject object)
{
    const QString error = unjournaled.value(object.value(QStringLiteral("mac")).toString());
    if (!error.isEmpty())
        object.insert(QStringLiteral("journal"), QStringLiteral("not written: ") + error);
    return object;
}

// list, show and history: a reader that stops reading is no error of theirs.
bool listing = false;

// A write error on standard output outranks every other outcome: the results were lost. A
// run that went as asked but is missing from the journal is no success either. A listing
// whose reader closed the pipe ends quietly, as a program ended by SIGPIPE (head, git).
int finalCode(int code)
{
    if (outputFailure().isEmpty())
        return code == Success && !unjournaled.isEmpty() ? NotJournaled : code;
    if (listing && outputPipeClosed())
        return PipeClosed;
    err(QStringLiteral("orvoctl: cannot write to standard output: %1").arg(outputFailure()));
    return Failure;
}

QList<DeviceRecord> listedDevices(const ORVO &orvo)
{
    return DeviceCommands::everyDevice(orvo);
}

// Discovery with the count of devices found on the progress line.
void discover(ORVO &orvo, Session &session, ProgressLine &progress, int timeoutMs, const QStringList &macs = {})
{
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &tick,
                     [&] { progress.show(QStringLiteral("orvoctl: found %1").arg(orvo.table().size())); });
    tick.start(100);
    session.discover(timeoutMs, macs);
}

int list(ORVO &orvo, Session &session, const Invocation &invocation, ProgressLine &progress)
{
    discover(orvo, session, progress, invocation.timeoutMs);
    QStringList macs;
    for (const DeviceRecord &device : listedDevices(orvo))
        macs << device.mac;
    session.queryModels(macs);
    progress.clear();
    const QList<DeviceRecord> devices = listedDevices(orvo);
    QList<DeviceRecord> unlisted;
    for (const Datagram::DeviceInfo &info : session.unlisted())
        unlisted << recordOf(info);
    if (!invocation.quiet) {
        switch (invocation.format) {
        case Format::Json:
            writeOut(deviceJson(devices, invocation.fields, unlisted));
            break;
        case Format::JsonLines:
            writeOut(deviceJsonLines(devices, invocation.fields, unlisted));
            break;
        case Format::Csv:
            writeOut(deviceCsv(devices, invocation.fields, !invocation.noHeader));
            break;
        case Format::Table:
            if (!devices.isEmpty())
                writeOut(deviceTable(devices, invocation.fields, !invocation.noHeader));
            break;
        }
    }
    if (!unlisted.isEmpty()) {
        err(QStringLiteral("orvoctl: %1 more device%2 answered, not listed: the table holds %3 devices")
                .arg(unlisted.size())
                .arg(unlisted.size() == 1 ? QString() : QStringLiteral("s"))
                .arg(DeviceTable::MaxEntries));
    }
    if (devices.isEmpty()) {
        err(QStringLiteral("orvoctl: no device answered within %1 s").arg(invocation.timeoutMs / 1000.0));
        return finalCode(NoneFound);
    }
    return finalCode(Success);
}

// The MAC of the device named on the command line, its model asked; empty with the message
// given and the exit code set when there is none.
QString namedDeviceMac(ORVO &orvo, Session &session, const Invocation &invocation, ProgressLine &progress, int *code)
{
    // A MAC is known once it answers; an address or a name may fit a device still to answer,
    // and a save checks addresses against the whole list, so it listens for the full time.
    const bool listenFully = invocation.mac.isEmpty() || invocation.command == QLatin1String("set");
    discover(orvo, session, progress, invocation.timeoutMs, listenFully ? QStringList() : QStringList{invocation.mac});
    progress.clear();
    const NamedDevice found = findNamedDevice(orvo, invocation.device);
    if (!found.several.isEmpty()) {
        err(QStringLiteral("orvoctl: \"%1\" fits %2 devices; name one by its MAC:\n  %3")
                .arg(invocation.device)
                .arg(found.several.size())
                .arg(found.several.join(QStringLiteral("\n  "))));
        *code = UsageError;
        return QString();
    }
    if (found.mac.isEmpty()) {
        if (invocation.command == QLatin1String("show")) {
            for (const Datagram::DeviceInfo &info : session.unlisted()) {
                if (fitsName(invocation.device, info.mac, info.ip, info.hostName)) {
                    err(notListed(info.mac));
                    *code = Failure;  // it did answer: there was no room for it
                    return QString();
                }
            }
        }
        // set, reboot and default report a MAC that did not answer among their results.
        if (invocation.command == QLatin1String("show") || invocation.mac.isEmpty())
            err(QStringLiteral("orvoctl: %1 did not answer within %2 s").arg(invocation.device).arg(invocation.timeoutMs / 1000.0));
        *code = NoneFound;
        return QString();
    }
    session.queryModel(found.mac);
    return found.mac;
}

int show(ORVO &orvo, Session &session, const Invocation &invocation, ProgressLine &progress)
{
    int code = Success;
    const QString mac = namedDeviceMac(orvo, session, invocation, progress, &code);
    if (mac.isEmpty())
        return code;
    const DeviceRecord device = DeviceCommands::recordOf(orvo, mac);
    if (invocation.quiet)
        return Success;
    switch (invocation.format) {
    case Format::Json:
        writeOut(QJsonDocument(deviceObject(device)).toJson(QJsonDocument::Indented));
        break;
    case Format::JsonLines:
        writeOut(deviceJsonLines({device}));
        break;
    case Format::Csv:
        writeOut(deviceCsv({device}, {}, !invocation.noHeader));
        break;
    case Format::Table:
        writeOut(deviceDetails(device));
        break;
    }
    return finalCode(Success);
}

// Why the file of --failed could not be written at the end, found before anything is sent:
// its folder is tried with a file of its own (the file is replaced as a whole at the end).
QString failedFileProblem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("is a folder");
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("the folder %1 does not exist").arg(folder);
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".orvoctl-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("cannot write in %1: %2").arg(folder, probe.errorString());
    return QString();
}

bool writeFailedFile(const Invocation &invocation, const QList<Job> &jobs, const QList<DeviceResult> &results)
{
    QSaveFile file(invocation.failedFile);
    if (file.open(QIODevice::WriteOnly) && file.write(rerunFile(jobs, results)) >= 0 && file.commit())
        return true;
    err(QStringLiteral("orvoctl: cannot write %1: %2").arg(invocation.failedFile, file.errorString()));
    return false;
}

// The answer to a question, read from standard input until the end of its line; "y" or
// "yes" is yes. A stop signal ends the wait at once, as the end of the input does: no.
bool answeredYes()
{
    QByteArray line;
    while (!stopRequested() && !line.endsWith('\n')) {
        pollfd watched[2] = {{0, POLLIN, 0}, {stopDescriptor(), POLLIN, 0}};
        if (::poll(watched, stopDescriptor() >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (watched[1].revents != 0)
            break;
        char buffer[256];
        const ssize_t got = ::read(0, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        line.append(buffer, int(got));
    }
    if (stopRequested())
        return false;
    const QString text = QString::fromLocal8Bit(line.left(line.indexOf('\n'))).trimmed().toLower();
    return text == QLatin1String("y") || text == QLatin1String("yes");
}

bool confirmedAtPrompt(const DeviceRecord &device)
{
    std::cerr << QStringLiteral("Restore the factory settings of %1 (%2, %3)? Its network settings will be lost. [y/N] ")
                     .arg(device.mac, escapeControls(device.hostName), device.ip)
                     .toLocal8Bit()
                     .constData()
              << std::flush;
    return answeredYes();
}

// The line a problem names ("rack.csv line 4, field ip: ..."), 0 when none.
int lineOf(const QString &problem)
{
    static const QRegularExpression line(QStringLiteral(" line (\\d+)"));
    const QRegularExpressionMatch match = line.match(problem);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Ctrl+C at a question: the answer is not waited for, and nothing is sent.
int interruptedAtQuestion()
{
    std::cerr << std::endl;
    err(QStringLiteral("orvoctl: interrupted; nothing was sent"));
    return finalCode(Interrupted);
}

bool questionsConfirmed(const QStringList &questions)
{
    for (const QString &question : questions)
        err(QStringLiteral("orvoctl: ") + question);
    std::cerr << "Send anyway? [y/N] " << std::flush;
    return answeredYes();
}

// A dry run: what each device would get and be asked; nothing is sent.
void preview(const Invocation &invocation, const SaveChecks &checks, bool fromFile)
{
    if (invocation.quiet) {
        // Only what will not go as asked.
    } else if (invocation.format == Format::Json) {
        writeOut(previewJson(checks.previews));
    } else if (invocation.format == Format::JsonLines) {
        for (const DeviceResult &result : checks.previews)
            writeOut(QJsonDocument(previewObject(result)).toJson(QJsonDocument::Compact) + '\n');
    } else {
        writeOut(resultTable(checks.previews, fromFile));
    }
}

// unlisted: whether a MAC answered but found the controller's table full.
int configure(ORVO &orvo, const Invocation &invocation, const QList<Job> &jobs, ProgressLine &progress,
              const QStringList &fileErrors, const std::function<bool(const QString &)> &unlisted)
{
    const bool fromFile = invocation.command == QLatin1String("apply");
    const QString fileName = invocation.file == QLatin1String("-") ? QStringLiteral("standard input") : invocation.file;
    Action action = Action::Save;
    if (invocation.command == QLatin1String("reboot"))
        action = Action::Reboot;
    else if (invocation.command == QLatin1String("default"))
        action = Action::FactoryDefault;

    if (action == Action::Save) {
        const SaveChecks checks = checkSaves(orvo, jobs, [&](const Job &job, const QString &field) {
            return fromFile ? QStringLiteral("%1 line %2, field %3: ").arg(fileName).arg(job.line).arg(field)
                            : QStringLiteral("--%1: ").arg(field);
        });
        // Every fault at once, in the order of the file: its lines, the checks, the conflicts.
        QStringList problems = fileErrors + checks.problems;
        std::stable_sort(problems.begin(), problems.end(),
                         [](const QString &a, const QString &b) { return lineOf(a) < lineOf(b); });
        if (invocation.dryRun)
            preview(invocation, checks, fromFile);
        if (!problems.isEmpty()) {
            for (const QString &problem : qAsConst(problems))
                err(QStringLiteral("orvoctl: ") + problem);
            err(QStringLiteral("orvoctl: nothing was changed"));
            return UsageError;
        }
        if (invocation.dryRun) {
            if (fromFile && !invocation.quiet)
                err(resultSummary(checks.previews));
            return finalCode(exitCodeFor(checks.previews));
        }
        if (!checks.questions.isEmpty() && !invocation.yes) {
            if (!isTerminal(0)) {
                for (const QString &question : checks.questions)
                    err(QStringLiteral("orvoctl: ") + question);
                return usageError(QStringLiteral("these questions need an answer, and standard input is not a "
                                                 "terminal; give --yes to send anyway"),
                                  invocation.command);
            }
            const bool confirmed = questionsConfirmed(checks.questions);
            if (stopRequested())
                return interruptedAtQuestion();
            if (!confirmed) {
                err(QStringLiteral("orvoctl: declined; nothing was sent"));
                return Declined;
            }
        }
    }
    if (action == Action::FactoryDefault && !invocation.yes) {
        const QString mac = jobs.value(0).mac;
        const bool confirmed = !DeviceCommands::holds(orvo, mac) || confirmedAtPrompt(DeviceCommands::recordOf(orvo, mac));
        if (stopRequested())
            return interruptedAtQuestion();
        if (!confirmed) {
            err(QStringLiteral("orvoctl: declined; nothing was sent"));
            return Declined;
        }
    }

    RunWatch watch;
    if (progress.isEnabled()) {
        watch.progress = [&progress](const RunCounts &counts) {
            progress.show(QStringLiteral("orvoctl: found %1, sent %2, confirmed %3, watching %4")
                              .arg(counts.found)
                              .arg(counts.sent)
                              .arg(counts.confirmed)
                              .arg(counts.watching));
        };
    }
    if (invocation.format == Format::JsonLines && !invocation.quiet) {
        watch.ended = [&progress](const DeviceResult &result) {
            progress.clear();
            writeOut(QJsonDocument(journalNoted(resultObject(result))).toJson(QJsonDocument::Compact) + '\n');
        };
    }
    ConfigurationRun::Timing timing = ConfigurationRun::Timing().scaled(invocation.timingScale);
    timing.retries = invocation.retries;
    const QList<DeviceResult> results = runJobs(&orvo, action, jobs, timing, watch, unlisted);
    progress.clear();

    if (invocation.quiet) {
        QList<DeviceResult> failed;
        for (const DeviceResult &result : results) {
            if (!endedAsAsked(result))
                failed << result;
        }
        if (!failed.isEmpty())
            err(QString::fromUtf8(resultTable(failed, fromFile)).trimmed().prepend(QStringLiteral("orvoctl: "))
                    .replace(QLatin1Char('\n'), QStringLiteral("\norvoctl: ")));
    } else if (invocation.format == Format::Json) {
        QJsonArray array;
        for (const DeviceResult &result : results)
            array.append(journalNoted(resultObject(result)));
        writeOut(QJsonDocument(array).toJson(QJsonDocument::Indented));
    } else if (invocation.format == Format::Table) {
        writeOut(resultTable(results, fromFile));
    }
    if ((fromFile || stopRequested()) && !invocation.quiet)
        err(resultSummary(results));
    if (stopRequested()) {
        err(QStringLiteral("orvoctl: interrupted; nothing more was sent"));
        return finalCode(Interrupted);
    }

    if (!invocation.failedFile.isEmpty() && !writeFailedFile(invocation, jobs, results))
        return finalCode(Failure);
    return finalCode(exitCodeFor(results));
}

// The apply file, from a path or standard input. A file without any good line stops here,
// its errors printed; otherwise its errors wait in `errors` to be told with the checks'.
std::optional<QList<Job>> readJobs(const Invocation &invocation, QStringList *errors)
{
    QFile file;
    QString name = invocation.file;
    bool opened = false;
    if (invocation.file == QLatin1String("-")) {
        name = QStringLiteral("standard input");
        opened = file.open(0, QIODevice::ReadOnly);
    } else {
        file.setFileName(invocation.file);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        usageError(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()), invocation.command);
        return std::nullopt;
    }
    const BatchFile batch = readBatchInput(file, name);
    if (!batch.errors.isEmpty() && batch.jobs.isEmpty()) {
        for (const QString &error : batch.errors)
            err(QStringLiteral("orvoctl: ") + error);
        err(QStringLiteral("orvoctl: nothing was sent"));
        return std::nullopt;
    }
    *errors = batch.errors;
    return batch.jobs;
}

// The journal, oldest first; no device is asked anything.
int history(const Invocation &invocation)
{
    const QString path = RunJournal::defaultPath();
    int skipped = 0;
    int shown = 0;
    if (invocation.quiet)
        RunJournal::forEach(path, [](const RunJournal::Entry &) {}, &skipped);
    else
        shown = writeHistory(path, HistoryQuery{invocation.historyMac, invocation.historyLast, invocation.historySince},
                             invocation.format, !invocation.noHeader, &skipped);
    if (skipped > 0)
        err(QStringLiteral("orvoctl: %1 line%2 of %3 skipped: torn, or of another shape")
                .arg(skipped)
                .arg(skipped == 1 ? QString() : QStringLiteral("s"))
                .arg(path));
    if (!invocation.quiet && shown == 0 && invocation.format == Format::Table && outputFailure().isEmpty())
        err(QStringLiteral("orvoctl: no change%1 in the journal (%2)")
                .arg(invocation.historyMac.isEmpty() ? QString() : QStringLiteral(" of ") + invocation.historyMac, path));
    return finalCode(Success);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool outputClosed = guardStandardStreams();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvoctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVO_VERSION));

    const ParseResult parsed = parseCommandLine(QCoreApplication::arguments());
    if (parsed.help) {
        writeOut((parsed.helpCommand.isEmpty() ? helpText() : commandHelpText(parsed.helpCommand)).toUtf8());
        return finalCode(Success);
    }
    if (parsed.version) {
        writeOut(QByteArrayLiteral("orvoctl " ORVO_VERSION "\n"));
        return finalCode(Success);
    }
    if (!parsed.invocation)
        return usageError(parsed.error, parsed.errorCommand);
    Invocation invocation = *parsed.invocation;
    if (!invocation.verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    else if (invocation.timingScale != 1.0)
        err(QStringLiteral("orvoctl: the test sandbox's pace: the devices' pauses times %1").arg(invocation.timingScale));
    if (outputClosed && !invocation.quiet) {
        err(QStringLiteral("orvoctl: standard output is closed; nothing was sent (-q runs without output)"));
        return Failure;
    }
    if (invocation.command == QLatin1String("default") && !invocation.yes && !isTerminal(0))
        return usageError(QStringLiteral("default asks before restoring factory settings, and standard input is not "
                                         "a terminal; give --yes to restore them without asking"),
                          invocation.command);

    if (!invocation.failedFile.isEmpty()) {
        const QString problem = failedFileProblem(invocation.failedFile);
        if (!problem.isEmpty())
            return usageError(QStringLiteral("--failed %1: %2; nothing was sent").arg(invocation.failedFile, problem),
                              invocation.command);
    }
    listing = invocation.command == QLatin1String("list") || invocation.command == QLatin1String("show")
        || (invocation.command == QLatin1String("history") && invocation.restoreEntry.isEmpty());
    std::optional<RunJournal::Entry> restoring;  // the entry of a restore
    if (invocation.command == QLatin1String("history")) {
        if (invocation.restoreEntry.isEmpty())
            return history(invocation);
        // A restore is a set of the device's settings before that entry's run.
        std::optional<RunJournal::Entry> entry;
        RunJournal::forEach(RunJournal::defaultPath(), [&](const RunJournal::Entry &candidate) {
            if (candidate.id == invocation.restoreEntry)
                entry = candidate;
        });
        if (!entry)
            return usageError(QStringLiteral("no entry \"%1\" in the journal (%2); orvoctl history lists them")
                                  .arg(invocation.restoreEntry, RunJournal::defaultPath()),
                              invocation.command);
        if (entry->before.isEmpty())
            return usageError(QStringLiteral("entry %1 holds no settings to restore").arg(entry->id), invocation.command);
        invocation.command = QStringLiteral("set");
        invocation.device = entry->mac;
        invocation.mac = entry->mac;
        invocation.changes = restoreChanges(*entry);
        restoring = *entry;
    }

    // The whole file is read and checked before anything is sent.
    QList<Job> jobs;
    QStringList fileErrors;
    if (invocation.command == QLatin1String("apply")) {
        const std::optional<QList<Job>> read = readJobs(invocation, &fileErrors);
        if (!read)
            return UsageError;
        jobs = *read;
    }

    QString wanted = invocation.interface;
    QString named;
    if (wanted.isEmpty()) {
        const DefaultInterface preset = defaultInterface();
        if (!preset.error.isEmpty())
            return usageError(preset.error, invocation.command);
        wanted = preset.value;
        named = preset.named;
    }
    ORVO orvo;
    const InterfaceChoice choice = chooseInterface(orvo.interfaceCandidates(), wanted, named);
    if (choice.address.isEmpty()) {
        for (const QString &error : qAsConst(fileErrors))
            err(QStringLiteral("orvoctl: ") + error);
        err(QStringLiteral("orvoctl: ") + choice.error);
        return choice.usage ? UsageError : Failure;
    }
    if (!orvo.bindToAddress(QHostAddress(choice.address))) {
        err(QStringLiteral("orvoctl: cannot use %1 for UDP").arg(choice.address));
        return Failure;
    }
    RunJournal *journal = RunJournal::install(&orvo, QStringLiteral("orvoctl"));

    // Progress only for a person watching: a terminal, and no debug lines in between.
    ProgressLine progress(isTerminal(2) && !invocation.quiet && !invocation.verbose);
    // A run the journal cannot keep is said at once, even with -q: the history would miss it.
    QObject::connect(journal, &RunJournal::notWritten, journal,
                     [journal, &progress](const RunJournal::Entry &entry, const QString &error) {
                         progress.clear();
                         err(QStringLiteral("orvoctl: the journal %1 could not be written: %2; the run of %3 is not in the history")
                                 .arg(journal->path(), error, entry.mac));
                         unjournaled.insert(entry.mac, error);
                     });
    Session session(&orvo);
    if (invocation.command == QLatin1String("list"))
        return list(orvo, session, invocation, progress);
    if (invocation.command == QLatin1String("show"))
        return show(orvo, session, invocation, progress);

    // From here on an interruption is answered with the state of every device; it ends a
    // discovery, the model queries and a question at once.
    installStopHandlers();
    if (invocation.command == QLatin1String("apply")) {
        // A save checks addresses against the whole list: it listens for the full time.
        discover(orvo, session, progress, invocation.timeoutMs);
        QStringList macs;
        for (const Job &job : qAsConst(jobs)) {
            if (DeviceCommands::holds(orvo, job.mac))
                macs << job.mac;
        }
        session.queryModels(macs);
    } else {
        int code = Success;
        const QString mac = namedDeviceMac(orvo, session, invocation, progress, &code);
        // A MAC that did not answer is still reported as a device not found.
        if (mac.isEmpty() && (code == UsageError || invocation.mac.isEmpty())) {
            // Its MAC is not known, so the file of devices to rerun can only be empty.
            if (!invocation.failedFile.isEmpty() && !writeFailedFile(invocation, {}, {}))
                return Failure;
            // Every --json path answers in JSON: the device asked for, not found.
            if (code == NoneFound && !invocation.quiet
                && (invocation.format == Format::Json || invocation.format == Format::JsonLines)) {
                DeviceResult absent;
                absent.result = QStringLiteral("not-found");
                (SettingsCheck::isCompleteIpv4(invocation.device) ? absent.ip : absent.name) = invocation.device;
                const QJsonObject object = resultObject(absent);
                writeOut(invocation.format == Format::Json ? QJsonDocument(QJsonArray{object}).toJson(QJsonDocument::Indented)
                                                           : QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
                return finalCode(code);
            }
            return code;
        }
        // A restore sends the "before" value of every setting the entry's run left taken,
        // also one the device keeps for its next restart and does not announce yet.
        if (restoring && !mac.isEmpty())
            Restore::holdTakenSettings(&orvo, *restoring);
        jobs << Job{mac.isEmpty() ? invocation.mac : mac, 0, invocation.changes};
    }
    if (stopRequested()) {
        err(QStringLiteral("orvoctl: interrupted; nothing was sent"));
        return finalCode(Interrupted);
    }
    return configure(orvo, invocation, jobs, progress, fileErrors,
                     [&session](const QString &mac) { return session.isUnlisted(mac); });
}
