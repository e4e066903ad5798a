/*
 * Turns the page's plan into one settings job per device, previews what each device would get,
 * runs the jobs as a batch and keeps a results table that follows each run. Each plan setter drops
 * an imported plan and calls replan, which builds planJobs (from the pattern through jobsOfPlan,
 * or from importedJobs), asks Batch::checkSaves for a preview of each job and fills the preview
 * model, skips, questions and problems. start, rebootDevices and rerunFailed all go through
 * launch, which creates the BatchRun, maps each job to a results row through lineOfJob and
 * connects the run's signals to updateLine. Ended rows are worded by describeEnd, which a language
 * change calls again, and summary and exportResults read the results table alongside lineResults
 * by row index.
 */
#include "batchconfiguration.h"

#include "batchfile.h"
#include "batchmodels.h"
#include "batchplanner.h"
#include "controllerevents.h"
#include "devicecommands.h"
#include "devicecsv.h"
#include "orvo.h"
#include "resultkinds.h"
#include "settingscheck.h"
#include "settingschecker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

namespace {

// Both the current and the planned mode of a preview line come from here, and replan compares
// plannedMode with modeText(true) to spot DHCP, so the two texts must stay distinct.
QString modeText(bool isDhcp)
{
    // As the device list shows the mode.
    return isDhcp ? QStringLiteral("DHCP") : QStringLiteral("Fixed");
}

// "Mask, Gateway": the settings named as the details panel names them.
QString labels(const QStringList &keys)
{
    QStringList texts;
    for (const QString &key : keys)
        texts << ConfigurationRun::settingLabel(key);
    return texts.join(QStringLiteral(", "));
}

QString addressText(quint32 address)
{
    return QHostAddress(address).toString();
}

} // namespace

// Both models are children of this object and live as long as it; the controller is not deleted
// here.
BatchConfiguration::BatchConfiguration(ORVO *controller, QObject *parent)
    : QObject(parent), controller(controller), previewModel(new BatchPreviewModel(this)),
      resultsModel(new BatchResultsModel(this))
{
    // The texts of both tables follow a change of language.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    // A device of the table that announces new values (back from its restart at a new
    // address, renamed) shows them; read once the device list has relisted it.
    connect(controller->events(), &ControllerEvents::discoveryReplySeen, this, [this](const Datagram::DeviceInfo &device) {
        // Only a device already on a results line triggers a refresh; replies from other devices
        // are ignored.
        for (const BatchResultLine &line : resultsModel->lines()) {
            if (line.mac == device.mac) {
                QMetaObject::invokeMethod(this, &BatchConfiguration::followDevices, Qt::QueuedConnection);
                // Returns after the first match, so one reply queues at most one refresh even if
                // its MAC is on several lines.
                return;
            }
        }
    });
}

// Works on a copy of the lines and writes back only those whose name or address differ, so an
// unchanged table emits nothing.
void BatchConfiguration::followDevices()
{
    QList<BatchResultLine> lines = resultsModel->lines();
    bool changed = false;
    for (int i = 0; i < lines.size(); ++i) {
        // A line whose device has dropped out of the controller's table keeps the last values it
        // showed.
        if (!DeviceCommands::holds(*controller, lines.at(i).mac))
            continue;
        const DeviceRecord device = DeviceCommands::recordOf(*controller, lines.at(i).mac);
        if (device.hostName == lines.at(i).name && device.ip == lines.at(i).ip)
            continue;
        BatchResultLine line = lines.at(i);
        line.name = device.hostName;
        line.ip = device.ip;
        resultsModel->setLine(i, line);
        changed = true;
    }
    if (changed)
        emit resultsChanged();
}

BatchConfiguration::~BatchConfiguration()
{
    // The runs go before the controller they talk through.
    batch.reset();
}

// On a language change the preview is rebuilt, every ended line gets its state text again from its
// stored result, and lines of the batch are refreshed from their runs; the event is always passed
// on.
bool BatchConfiguration::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) {
        replan();
        QList<BatchResultLine> lines = resultsModel->lines();
        for (int i = 0; i < lines.size() && i < lineResults.size(); ++i) {
            // An empty result text marks a line that has not ended, so it is left for updateLine
            // below.
            if (!lineResults.at(i).result.isEmpty()) {
                describeEnd(lineResults.at(i), &lines[i]);
                resultsModel->setLine(i, lines.at(i));
            }
        }
        // updateLine takes the batch's job index, not the table row; it maps through lineOfJob
        // itself.
        for (int i = 0; batch && i < batch->size(); ++i)
            updateLine(i);
    }
    return QObject::eventFilter(watched, event);
}

// Each generated setter ignores an unchanged value, otherwise stores it, drops any imported plan
// so the pattern plans again, and rebuilds the preview, which emits planChanged.
#define BATCH_SETTER(Name, member, Type)                                                                     \
    void BatchConfiguration::Name(Type value)                                                                \
    {                                                                                                        \
        if (plan.member == value)                                                                            \
            return;                                                                                          \
        plan.member = value;                                                                                 \
        importedJobs.clear();                                                                                \
        replan();                                                                                            \
    }
BATCH_SETTER(setDevices, devices, const QStringList &)
BATCH_SETTER(setNamePattern, namePattern, const QString &)
BATCH_SETTER(setNameStart, nameStart, int)
BATCH_SETTER(setAddressMode, addressMode, const QString &)
BATCH_SETTER(setFirstAddress, firstAddress, const QString &)
BATCH_SETTER(setMask, mask, const QString &)
BATCH_SETTER(setGateway, gateway, const QString &)
BATCH_SETTER(setDns1, dns1, const QString &)
BATCH_SETTER(setDns2, dns2, const QString &)
#undef BATCH_SETTER

QAbstractItemModel *BatchConfiguration::preview() const
{
    return previewModel;
}

QAbstractItemModel *BatchConfiguration::results() const
{
    return resultsModel;
}

// Start needs a plan with no plan-wide problem, no refused line and at least one line that would
// change; e.g. three devices that already hold the plan give false.
bool BatchConfiguration::canStart() const
{
    if (isRunning() || planJobs.isEmpty() || !problemTexts.isEmpty())
        return false;
    bool anyChange = false;
    for (const BatchPreviewLine &line : previewModel->lines()) {
        // A single refused line blocks the whole batch.
        if (!line.refusals.isEmpty())
            return false;
        anyChange |= line.changes;
    }
    return anyChange;
}

// A finished batch object stays for results and reruns, so only its isDone state decides.
bool BatchConfiguration::isRunning() const
{
    return batch && !batch->isDone();
}

// Checks the same conditions as canStart in the same order, so its text is empty exactly when
// canStart is true.
QString BatchConfiguration::startBlocker() const
{
    if (isRunning())
        return tr("The batch is running.");
    if (planJobs.isEmpty())
        return tr("No device is planned.");
    if (!problemTexts.isEmpty())
        return problemTexts.join(QLatin1Char(' '));
    int refused = 0;
    QString first;
    bool anyChange = false;
    for (const BatchPreviewLine &line : previewModel->lines()) {
        anyChange |= line.changes;
        if (line.refusals.isEmpty())
            continue;
        if (refused++ == 0)
            first = line.refusals.section(QLatin1Char('\n'), 0, 0);
    }
    if (refused == 1)
        return tr("1 device refused: %1").arg(first);
    if (refused > 1)
        return tr("%1 devices refused, the first: %2").arg(refused).arg(first);
    if (!anyChange)
        return tr("Nothing to change: every device already holds the plan.");
    return QString();
}

void BatchConfiguration::refresh()
{
    replan();
}

// Takes the order the preview is sorted in as the plan's order, then resets the sort to plan order
// so rows match planJobs by index again.
bool BatchConfiguration::renumber()
{
    if (isImported() || isRunning())
        return false;
    const QStringList shown = previewModel->shownMacs();
    previewModel->sortBy(BatchPreviewModel::PlanOrder);
    // Same order: nothing to replan, and the sort is already reset, so it still reports success.
    if (shown == plan.devices)
        return true;
    plan.devices = shown;
    replan();
    return true;
}

// Builds one job per planned device: a name from the pattern when it is valid, DHCP mode, or a
// static address counted up from the first address with the plan's mask, gateway and DNS;
// plan-wide problems and skipped addresses go into the out lists.
QList<Batch::Job> BatchConfiguration::jobsOfPlan(QStringList *skips, QStringList *planProblems, int *withoutAddress,
                                                 QString *noAddress) const
{
    QList<Batch::Job> jobs;
    const bool fixed = plan.addressMode == QLatin1String("fixed");
    bool patternOk = true;
    // Expanded once with the start value only to learn whether the pattern is valid; the name
    // itself is discarded.
    BatchPlanner::expandName(plan.namePattern, plan.nameStart, &patternOk);
    // A pattern that is wrong is said once, for the plan: the names stay as they are.
    const bool naming = !plan.namePattern.isEmpty() && patternOk;
    // Counting needs fixed mode and a complete first address; a fixed plan without one leaves
    // every job's address settings unset.
    const bool counting = fixed && SettingsCheck::isCompleteIpv4(plan.firstAddress);
    QList<quint32> addresses;
    QString lastAddress, subnet;
    if (counting) {
        // Addresses kept by listed devices outside the plan, and this computer's, are passed
        // over; a device of the plan gives its own away.
        const QSet<QString> planned(plan.devices.cbegin(), plan.devices.cend());
        // Maps each taken address to the text its skip line names it by; the computer's own entry
        // has an empty text, which the Used case below words as "this computer".
        QHash<quint32, QString> used;
        for (const DeviceRecord &device : DeviceCommands::everyDevice(*controller)) {
            const QHostAddress address(device.ip);
            // Addresses that are not IPv4, including unparsable ones, are left out of the taken
            // set.
            if (planned.contains(device.mac) || address.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            used.insert(address.toIPv4Address(), QStringLiteral("%1 (%2)").arg(device.hostName, device.mac));
        }
        const QHostAddress computer = controller->boundAddress();
        // An unbound or wildcard address names no real host, so it reserves nothing.
        if (computer.protocol() == QAbstractSocket::IPv4Protocol && !computer.isNull() && computer != QHostAddress::AnyIPv4)
            used.insert(computer.toIPv4Address(), QString());
        // Mask and gateway of the plan, else those of its first device.
        const DeviceRecord firstDevice =
            plan.devices.isEmpty() ? DeviceRecord() : DeviceCommands::recordOf(*controller, plan.devices.first());
        QString mask = plan.mask;
        if (mask.isEmpty())
            mask = firstDevice.netmask;
        QString gateway = plan.gateway;
        if (gateway.isEmpty())
            gateway = firstDevice.gateway;
        const int prefix = SettingsCheck::isContiguousMask(mask) ? SettingsCheck::prefixLength(mask) : -1;
        const quint32 first = QHostAddress(SettingsCheck::normalisedIpv4(plan.firstAddress)).toIPv4Address();
        // 0 stands for no gateway when neither the plan nor the first device gives a complete one.
        const quint32 gatewayAddress = SettingsCheck::isCompleteIpv4(gateway)
            ? QHostAddress(SettingsCheck::normalisedIpv4(gateway)).toIPv4Address()
            : 0;
        const BatchPlanner::Addresses counted =
            BatchPlanner::countAddresses(first, plan.devices.size(), used, prefix, gatewayAddress);
        addresses = counted.planned;
        lastAddress = addressText(counted.last);
        if (prefix >= 0 && prefix <= 30)
            subnet = QStringLiteral("%1/%2").arg(addressText(prefix == 0 ? 0 : first & ~((1u << (32 - prefix)) - 1))).arg(prefix);
        // Each skipped address becomes one translated line, worded by its reason.
        for (const BatchPlanner::Skip &skip : counted.skips) {
            const QString address = addressText(skip.address);
            switch (skip.reason) {
            case BatchPlanner::Skip::Reason::Used:
                *skips << (skip.usedBy.isEmpty() ? tr("%1 skipped: used by this computer").arg(address)
                                                 : tr("%1 skipped: used by %2").arg(address, skip.usedBy));
                break;
            case BatchPlanner::Skip::Reason::NetworkAddress:
                *skips << tr("%1 skipped: the network's own address").arg(address);
                break;
            case BatchPlanner::Skip::Reason::Gateway:
                *skips << tr("%1 skipped: the gateway").arg(address);
                break;
            }
        }
    }
    for (int i = 0; i < plan.devices.size(); ++i) {
        Batch::Job job;
        job.mac = plan.devices.at(i);
        // With an empty or invalid pattern the name stays unset, so the device keeps its own;
        // otherwise device i gets the counter nameStart + i, e.g. start 5 gives 5, 6, 7.
        if (naming)
            job.changes.name = BatchPlanner::expandName(plan.namePattern, plan.nameStart + i);
        // Any mode that is neither DHCP nor a counting fixed plan, e.g. "keep", leaves every
        // address setting unset.
        if (plan.addressMode == QLatin1String("dhcp")) {
            job.changes.mode = Batch::SettingChanges::Mode::Dhcp;
        } else if (counting) {
            job.changes.mode = Batch::SettingChanges::Mode::Static;
            // A device past the end of the count gets no address; its line says so.
            if (i < addresses.size())
                job.changes.ip = addressText(addresses.at(i));
            // Empty plan fields stay unset so the device keeps its own value; the mask and gateway
            // fallbacks above serve only the counting, not the job.
            if (!plan.mask.isEmpty())
                job.changes.netmask = plan.mask;
            if (!plan.gateway.isEmpty())
                job.changes.gateway = plan.gateway;
            if (!plan.dns1.isEmpty())
                job.changes.primaryDns = plan.dns1;
            if (!plan.dns2.isEmpty())
                job.changes.secondaryDns = plan.dns2;
        }
        jobs << job;
    }
    if (!patternOk)
        *planProblems << tr("Host names: use {n} or {n:02} for the counter; no other braces.");
    // A blank first address and an incomplete one get different texts; in both cases no addresses
    // are counted.
    if (fixed && plan.firstAddress.trimmed().isEmpty())
        *planProblems << tr("First address: enter the address to count up from.");
    else if (fixed && !counting)
        *planProblems << tr("First address: %1 is not a complete IPv4 address.").arg(plan.firstAddress);
    if (counting && addresses.size() < plan.devices.size()) {
        *noAddress = subnet.isEmpty() ? tr("IP address: no address left; the count ends at %1").arg(lastAddress)
                                         : tr("IP address: no address left in %1; the count ends at %2").arg(subnet, lastAddress);
        *withoutAddress = addresses.size();
    }
    return jobs;
}

// Rebuilds planJobs, takes each job's preview from Batch::checkSaves and turns it into a line of
// current and planned values, refusals and questions; then publishes skips, questions and problems
// and emits planChanged.
void BatchConfiguration::replan()
{
    QStringList skips;
    QStringList planProblems;
    int firstWithoutAddress = -1;
    QString noAddressText;
    const bool imported = !importedJobs.isEmpty();
    // An imported plan skips jobsOfPlan, so it never has skips, plan problems or a no-address
    // index.
    planJobs = imported ? importedJobs : jobsOfPlan(&skips, &planProblems, &firstWithoutAddress, &noAddressText);
    // The callback gives each setting key's label followed by ": ", e.g. "Mask: ".
    const Batch::SaveChecks checks = Batch::checkSaves(*controller, planJobs, [](const Batch::Job &, const QString &key) {
        return ConfigurationRun::settingLabel(key) + QStringLiteral(": ");
    });
    QList<BatchPreviewLine> lines;
    QStringList questions;
    // Jobs and previews are paired by index; a job beyond the returned previews gets no line.
    for (int i = 0; i < planJobs.size() && i < checks.previews.size(); ++i) {
        const Batch::Job &job = planJobs.at(i);
        const Batch::DeviceResult &preview = checks.previews.at(i);
        BatchPreviewLine line;
        line.mac = job.mac;
        QStringList refusals;
        if (firstWithoutAddress >= 0 && i >= firstWithoutAddress)
            refusals << noAddressText;
        // A device missing from the list still gets a line, with empty current values and its
        // refusals.
        if (!DeviceCommands::holds(*controller, job.mac)) {
            refusals << tr("Not in the list: search again");
        } else {
            const DeviceRecord device = DeviceCommands::recordOf(*controller, job.mac);
            // Planned values start as the current ones and are then overwritten by each change the
            // check reports, so the line shows the device as it would be after the save.
            line.currentName = line.plannedName = device.hostName;
            line.currentMode = line.plannedMode = modeText(device.isDhcp);
            line.currentIp = line.plannedIp = device.ip;
            line.plannedMask = device.netmask;
            line.plannedGateway = device.gateway;
            line.plannedDns1 = device.primaryDns;
            line.plannedDns2 = device.secondaryDns;
            for (const Batch::SettingChange &change : preview.changes) {
                if (change.key == QLatin1String("name"))
                    line.plannedName = change.to;
                else if (change.key == QLatin1String("mode"))
                    line.plannedMode = modeText(change.to == QLatin1String("DHCP"));
                else if (change.key == QLatin1String("ip"))
                    line.plannedIp = change.to;
                else if (change.key == QLatin1String("mask"))
                    line.plannedMask = change.to;
                else if (change.key == QLatin1String("gateway"))
                    line.plannedGateway = change.to;
                else if (change.key == QLatin1String("dns1"))
                    line.plannedDns1 = change.to;
                else if (change.key == QLatin1String("dns2"))
                    line.plannedDns2 = change.to;
            }
            if (line.plannedMode == modeText(true)) {
                // A DHCP server gives these; what the device holds now says nothing of them.
                line.plannedIp.clear();
                line.plannedMask.clear();
                line.plannedGateway.clear();
                line.plannedDns1.clear();
                line.plannedDns2.clear();
            }
            // Only "would-change" counts as a change; start leaves the other lines out and
            // canStart needs at least one.
            line.changes = preview.result == QLatin1String("would-change");
            for (const QString &question : preview.questions)
                questions << QStringLiteral("%1 (%2): %3").arg(device.hostName, device.mac, question);
        }
        // The no-address and not-listed refusals come before the check's own, and startBlocker
        // shows the first line of this joined text.
        refusals << preview.refusals;
        line.refusals = refusals.join(QLatin1Char('\n'));
        line.questions = preview.questions.join(QLatin1Char('\n'));
        lines << line;
    }
    previewModel->setLines(lines);
    skipTexts = skips;
    questionTexts = questions;
    problemTexts = planProblems;
    emit planChanged();
}

bool BatchConfiguration::isImported() const
{
    return !importedJobs.isEmpty();
}

QString BatchConfiguration::importPlan(const QUrl &file)
{
    // A URL that is not a local file is used as a path string as it stands.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return tr("%1 cannot be read: %2").arg(QFileInfo(path).fileName(), input.errorString());
    const Batch::BatchFile read = Batch::readBatchInput(input, QFileInfo(path).fileName());
    // On any read error the current plan and preview stay as they were.
    if (!read.errors.isEmpty())
        return tr("The plan was not imported:\n%1").arg(read.errors.join(QLatin1Char('\n')));
    // The file's devices replace the plan's, in the file's order; the pattern fields are then
    // ignored until a setter clears importedJobs. A file with no jobs leaves importedJobs empty,
    // which counts as not imported.
    importedJobs = read.jobs;
    plan.devices.clear();
    for (const Batch::Job &job : qAsConst(importedJobs))
        plan.devices << job.mac;
    replan();
    return QString();
}

bool BatchConfiguration::start(bool questionsAccepted)
{
    // Replans first so the decision uses the device list as it is now, not the last preview.
    replan();
    // Open questions block the start unless the caller says they were accepted.
    if (!canStart() || (!questionTexts.isEmpty() && !questionsAccepted))
        return false;
    QList<Batch::Job> jobs;
    const QList<BatchPreviewLine> &lines = previewModel->lines();
    // Lines that would not change are left out, so the batch's job indices can differ from the
    // preview's rows.
    for (int i = 0; i < planJobs.size() && i < lines.size(); ++i) {
        if (lines.at(i).changes)
            jobs << planJobs.at(i);
    }
    return launch(Batch::Action::Save, jobs);
}

// Builds bare jobs with no setting changes, one per listed MAC; unlisted and repeated MACs are
// dropped, and if none remain launch returns false.
bool BatchConfiguration::rebootDevices(const QStringList &macs)
{
    if (isRunning() || macs.isEmpty())
        return false;
    QList<Batch::Job> jobs;
    QSet<QString> seen;
    for (const QString &mac : macs) {
        if (!DeviceCommands::holds(*controller, mac) || seen.contains(mac))
            continue;
        seen.insert(mac);
        Batch::Job job;
        job.mac = mac;
        jobs << job;
    }
    return launch(Batch::Action::Reboot, jobs);
}

bool BatchConfiguration::rerunFailed()
{
    if (isRunning() || !batch)
        return false;
    QList<Batch::Job> jobs;
    for (int i = 0; i < lineResults.size() && i < lineJobs.size(); ++i) {
        // Every table row whose stored result Batch::endedAsAsked rejects is run again with the
        // job it last had.
        if (!Batch::endedAsAsked(lineResults.at(i)))
            jobs << lineJobs.at(i);
    }
    if (jobs.isEmpty())
        return false;
    // Only a save rerun is checked again; a reboot rerun goes straight to launch.
    if (lastAction == Batch::Action::Save) {
        // The list may have changed since: the same checks as before the first run.
        const Batch::SaveChecks checks = Batch::checkSaves(*controller, jobs, [](const Batch::Job &, const QString &) {
            return QString();
        });
        // Any problem from the checks cancels the whole rerun, not only the device it concerns.
        if (!checks.problems.isEmpty())
            return false;
    }
    // keepRows puts the rerun's jobs back on the rows they had, leaving the other rows as they
    // were.
    return launch(lastAction, jobs, true);
}

// Replaces the batch, lays out the results table for the jobs, wires the run's signals and starts
// it; it returns false only for an empty job list.
bool BatchConfiguration::launch(Batch::Action action, const QList<Batch::Job> &jobs, bool keepRows)
{
    if (jobs.isEmpty())
        return false;
    lastAction = action;
    if (batch) {
        // The page may start the next batch from a signal of the last one: it goes once that returned.
        batch->disconnect(this);
        batch.release()->deleteLater();
    }
    batch = std::make_unique<Batch::BatchRun>(controller, action, jobs, timing);
    // With keepRows the current table is the base; otherwise the lists restart empty so row i
    // holds job i.
    QList<BatchResultLine> lines = keepRows ? resultsModel->lines() : QList<BatchResultLine>();
    if (!keepRows) {
        lineJobs.clear();
        lineResults.clear();
    }
    lineOfJob.clear();
    for (const Batch::Job &job : jobs) {
        int index = -1;
        // The last row with the job's MAC wins; a MAC not on the table gets a new row at the end,
        // with its job and result appended alongside.
        for (int i = 0; keepRows && i < lines.size(); ++i) {
            if (lines.at(i).mac == job.mac)
                index = i;
        }
        if (index < 0) {
            index = lines.size();
            lines << BatchResultLine();
            lineJobs << job;
            lineResults << Batch::DeviceResult();
        }
        BatchResultLine &line = lines[index];
        line.mac = job.mac;
        if (DeviceCommands::holds(*controller, job.mac)) {
            const DeviceRecord device = DeviceCommands::recordOf(*controller, job.mac);
            line.name = device.hostName;
            line.ip = device.ip;
        }
        // What the device held before the batch, and what it is to hold after (a rerun keeps
        // the first "before").
        if (line.previousName.isEmpty() && line.previousIp.isEmpty()) {
            line.previousName = line.name;
            line.previousIp = line.ip;
        }
        // Unset changes fall back to the values held before the batch; e.g. a reboot job shows its
        // previous name and address as planned.
        line.plannedName = job.changes.name.value_or(line.previousName);
        if (job.changes.mode == Batch::SettingChanges::Mode::Dhcp)
            line.plannedIp = QStringLiteral("DHCP");
        else
            line.plannedIp = job.changes.ip.value_or(line.previousIp);
        line.state = QStringLiteral("queued");
        line.stateText = tr("queued");
        line.tone = QStringLiteral("pending");
        line.secondsLeft = 0;
        lineJobs[index] = job;
        // The row's stored result is reset to a default one for the new run.
        lineResults[index] = Batch::DeviceResult();
        // lineOfJob[k] is the row of the batch's job k, which updateLine needs because rerun jobs
        // sit on their old rows.
        lineOfJob << index;
    }
    resultsModel->setLines(lines);
    Batch::BatchRun *run = batch.get();
    connect(run, &Batch::BatchRun::deviceChanged, this, &BatchConfiguration::updateLine);
    connect(run, &Batch::BatchRun::deviceEnded, this, &BatchConfiguration::updateLine);
    // On finish the preview is rebuilt against the changed devices; only a batch that is not a
    // reboot asks the page to search again.
    connect(run, &Batch::BatchRun::finished, this, [this, action] {
        emit runningChanged();
        replan();
        emit resultsChanged();
        if (action != Batch::Action::Reboot)
            emit refreshRequested();
    });
    emit runningChanged();
    emit planChanged();
    // The connections are made before start, so a signal sent during start reaches updateLine.
    run->start();
    emit resultsChanged();
    return true;
}

// Maps the batch's job index to its row, copies the run's result into lineResults and sets the
// row's state: an ended row from describeEnd, otherwise watching with its countdown, queued, or
// sending.
void BatchConfiguration::updateLine(int index)
{
    // Signals for an index outside the batch or the mapping are ignored.
    if (!batch || index < 0 || index >= batch->size() || index >= lineOfJob.size())
        return;
    const int at = lineOfJob.at(index);
    if (at >= resultsModel->lines().size())
        return;
    const Batch::DeviceResult &result = batch->results().value(index);
    const ConfigurationRun *run = batch->runOf(index);
    BatchResultLine line = resultsModel->lines().at(at);
    if (DeviceCommands::holds(*controller, line.mac)) {
        const DeviceRecord device = DeviceCommands::recordOf(*controller, line.mac);
        line.name = device.hostName;
        line.ip = device.ip;
    }
    line.secondsLeft = 0;
    lineResults[at] = result;
    // Ending is checked first, so an ended job is worded by its result whatever its run object
    // still reports.
    if (batch->hasEnded(index)) {
        describeEnd(result, &line);
    } else if (run && run->isWatching()) {
        line.state = QStringLiteral("watching");
        line.secondsLeft = run->watchSecondsLeft();
        line.stateText = tr("watching for its return: %1 s left").arg(line.secondsLeft);
        line.tone = QStringLiteral("pending");
    } else if (run && (run->isQueued() || !run->isRunning())) {
        line.state = QStringLiteral("queued");
        line.stateText = tr("queued");
        line.tone = QStringLiteral("pending");
    } else {
        line.state = QStringLiteral("sending");
        line.stateText = tr("sending");
        line.tone = QStringLiteral("pending");
    }
    resultsModel->setLine(at, line);
    emit resultsChanged();
}

// Takes the kind, label and tone from ResultKinds, then renames the state to the keys summary
// counts and adds detail text for kinds that carry lists of settings.
void BatchConfiguration::describeEnd(const Batch::DeviceResult &result, BatchResultLine *line) const
{
    // The kind, its label and its tone from the one table of result kinds; the line adds
    // what the result concerns.
    const QString kind = ResultKinds::keyOf(result);
    QString state = kind;
    QString text = ResultKinds::windowLabel(kind);
    if (kind == QLatin1String("confirmed")) {
        // A plain reboot saved nothing: it is back, not "as saved".
        if (result.returned == ConfigurationRun::Return::AsSaved && lastAction == Batch::Action::Reboot) {
            text = tr("back after its restart");
        } else if (result.returned == ConfigurationRun::Return::AsSaved) {
            state = QStringLiteral("backAsSaved");
            text = tr("back as saved");
        }
    } else if (kind == QLatin1String("restart-needed")) {
        state = QStringLiteral("restartNeeded");
    } else if (kind == QLatin1String("refused")) {
        // e.g. a result that refused mask and gateway reads "refused: Mask, Gateway".
        text = tr("refused: %1").arg(labels(result.refused));
        // What the device took before it said no, as the details say it.
        if (!result.taken.isEmpty())
            text += tr("; it had taken: %1 (in effect at its next restart)").arg(labels(result.taken));
    } else if (kind == QLatin1String("no-answer")) {
        state = QStringLiteral("noAnswer");
        text = tr("no answer: %1").arg(labels(result.unanswered));
    } else if (kind == QLatin1String("different")) {
        state = QStringLiteral("backDifferent");
        text = tr("back different: %1").arg(labels(result.differences));
    } else if (kind == QLatin1String("not-seen") || kind == QLatin1String("not-found") || kind == QLatin1String("not-listed")) {
        state = QStringLiteral("notSeen");
    } else if (kind == QLatin1String("not-restarted")) {
        state = QStringLiteral("notRestarted");
    } else if (kind == QLatin1String("address-shared")) {
        state = QStringLiteral("addressShared");
        text = tr("nothing sent: shares its address with %1").arg(result.sharedWith);
    } else if (kind == QLatin1String("not-moved")) {
        state = QStringLiteral("notMoved");
        text = tr("did not come back at %1; not sent: %2").arg(result.movedTo, labels(result.notSent));
    } else if (kind == QLatin1String("send-failed")) {
        state = QStringLiteral("sendFailed");
        text = tr("could not be sent; not sent: %1").arg(labels(result.notSent));
    } else if (kind == QLatin1String("not-sent")) {
        state = QStringLiteral("notSent");
    } else if (kind == QLatin1String("stopped") || kind == QLatin1String("interrupted")) {
        state = QStringLiteral("stopped");
        text = result.notSent.isEmpty() ? tr("stopped") : tr("stopped; not sent: %1").arg(labels(result.notSent));
    }
    // The tone follows the kind, not the renamed state.
    line->state = state;
    line->stateText = text;
    line->tone = ResultKinds::tone(kind);
}

// Counts the table's rows by state and lists the non-zero counts in a fixed order; e.g. rows in
// states confirmed, backAsSaved and refused give "3 devices: 2 confirmed, 1 refused".
QString BatchConfiguration::summary() const
{
    const QList<BatchResultLine> &lines = resultsModel->lines();
    if (lines.isEmpty())
        return QString();
    QMap<QString, int> counts;
    for (const BatchResultLine &line : lines)
        ++counts[line.state];
    auto count = [&counts](std::initializer_list<const char *> states) {
        int n = 0;
        for (const char *state : states)
            n += counts.value(QLatin1String(state));
        return n;
    };
    // In the order a person reads the outcome: what went well first.
    QStringList parts;
    auto add = [&parts](int n, const QString &text) {
        if (n > 0)
            parts << text;
    };
    // confirmed and backAsSaved are counted as one group, as are the three running states below.
    int n = count({"confirmed", "backAsSaved"});
    add(n, tr("%1 confirmed").arg(n));
    n = count({"unchanged"});
    add(n, tr("%1 unchanged").arg(n));
    n = count({"refused"});
    add(n, tr("%1 refused").arg(n));
    n = count({"noAnswer"});
    add(n, tr("%1 no answer").arg(n));
    n = count({"backDifferent"});
    add(n, tr("%1 back different").arg(n));
    n = count({"notSeen"});
    add(n, tr("%1 not seen").arg(n));
    n = count({"restartNeeded"});
    add(n, tr("%1 confirmed, restart needed").arg(n));
    n = count({"notRestarted"});
    add(n, tr("%1 not restarted").arg(n));
    n = count({"addressShared"});
    add(n, tr("%1 sharing an address").arg(n));
    n = count({"notMoved"});
    add(n, tr("%1 not back at the new address").arg(n));
    n = count({"sendFailed"});
    add(n, tr("%1 not sent: sending failed").arg(n));
    n = count({"unreachable"});
    add(n, tr("%1 not on this network").arg(n));
    n = count({"stopped"});
    add(n, tr("%1 stopped").arg(n));
    n = count({"notSent"});
    add(n, tr("%1 not sent").arg(n));
    n = count({"queued", "sending", "watching"});
    add(n, tr("%1 running").arg(n));
    const QString counted = parts.join(QStringLiteral(", "));
    // The device total counts every row, including rows whose state none of the parts above names.
    return lines.size() == 1 ? tr("1 device: %1").arg(counted) : tr("%1 devices: %2").arg(lines.size()).arg(counted);
}

bool BatchConfiguration::hasFailed() const
{
    // Every line that did not end as asked can be run again, whatever its tone.
    for (int i = 0; i < lineResults.size(); ++i) {
        // Rows whose result text is still empty are not counted as failed.
        if (!lineResults.at(i).result.isEmpty() && !Batch::endedAsAsked(lineResults.at(i)))
            return true;
    }
    return false;
}

// Writes lineResults with each row's planned name and address, as JSON or CSV by the file's
// suffix, through QSaveFile so a failed write leaves any old file in place.
QVariantMap BatchConfiguration::exportResults(const QUrl &file)
{
    auto answer = [](bool ok, const QString &message) {
        return QVariantMap{{QStringLiteral("ok"), ok}, {QStringLiteral("message"), message}};
    };
    if (!batch)
        return answer(false, tr("There are no results to export yet."));
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    // The suffix is compared lowercased, so "Results.JSON" writes JSON.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray content;
    // Each device as it was, what it was to become, then the result.
    const QList<BatchResultLine> &lines = resultsModel->lines();
    if (suffix == QLatin1String("json")) {
        QJsonArray array;
        for (int i = 0; i < lineResults.size(); ++i) {
            QJsonObject object = Batch::resultObject(lineResults.at(i));
            // lines.value(i) gives a default line when the table is shorter, so the planned fields
            // then export empty.
            object.insert(QStringLiteral("plannedName"), lines.value(i).plannedName);
            object.insert(QStringLiteral("plannedIp"), lines.value(i).plannedIp);
            array.append(object);
        }
        content = QJsonDocument(array).toJson(QJsonDocument::Indented);
    } else if (suffix == QLatin1String("csv")) {
        // One header row and CRLF line ends; list cells are joined with spaces.
        content = "mac,name,ip,plannedName,plannedIp,result,refused,unanswered,differences,notSent\r\n";
        for (int i = 0; i < lineResults.size(); ++i) {
            const Batch::DeviceResult &result = lineResults.at(i);
            QStringList cells{result.mac, result.name, result.ip, lines.value(i).plannedName, lines.value(i).plannedIp,
                              result.result, result.refused.join(QLatin1Char(' ')),
                              result.unanswered.join(QLatin1Char(' ')), result.differences.join(QLatin1Char(' ')),
                              result.notSent.join(QLatin1Char(' '))};
            QByteArray row;
            for (int cell = 0; cell < cells.size(); ++cell)
                row += (cell ? "," : "") + DeviceCsv::field(cells.at(cell), DeviceCsv::Cells::ForSpreadsheets);
            content += row + "\r\n";
        }
    } else {
        return answer(false, tr("Choose a file name ending in .csv or .json."));
    }
    QSaveFile output(path);
    // Failing to open, a short write or a failed commit all give one error with the file's error
    // text.
    if (!output.open(QIODevice::WriteOnly) || output.write(content) != content.size() || !output.commit())
        return answer(false, tr("%1 could not be written: %2").arg(QFileInfo(path).fileName(), output.errorString()));
    return answer(true, tr("Results saved to %1.").arg(QFileInfo(path).fileName()));
}

void BatchConfiguration::setTiming(const ConfigurationRun::Timing &timing)
{
    // Read by launch when it builds the next BatchRun.
    this->timing = timing;
}
