/*
 * Checks a batch of per-device save jobs before anything is sent, and sums up each device's run
 * once it is over. checkSaves builds each job's request with saveRequest and runs it through
 * SettingsChecker one device at a time, with the listed addresses removed. It then weighs the new
 * fixed addresses against each other and against every listed device. conclude copies a finished
 * ConfigurationRun into a DeviceResult: one result word, plus lists of setting keys made by
 * settingKey. The JSON and summary functions only render DeviceResults, using stepStateKey and
 * returnKey for their words.
 */
#include "batchresult.h"

#include "devicecommands.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Batch {

// A value the switch does not name gives an empty string.
QString stepStateKey(ConfigurationRun::StepState state)
{
    switch (state) {
    case ConfigurationRun::StepState::NotSent:
        return QStringLiteral("not-sent");
    case ConfigurationRun::StepState::Pending:
        return QStringLiteral("pending");
    case ConfigurationRun::StepState::Confirmed:
        return QStringLiteral("confirmed");
    case ConfigurationRun::StepState::Refused:
        return QStringLiteral("refused");
    case ConfigurationRun::StepState::NoAnswer:
        return QStringLiteral("no-answer");
    case ConfigurationRun::StepState::SendFailed:
        return QStringLiteral("send-failed");
    }
    return QString();
}

QString returnKey(ConfigurationRun::Return how)
{
    switch (how) {
    case ConfigurationRun::Return::NotChecked:
        return QStringLiteral("not-checked");
    case ConfigurationRun::Return::Watching:
        return QStringLiteral("watching");
    case ConfigurationRun::Return::AsSaved:
        return QStringLiteral("as-saved");
    case ConfigurationRun::Return::Different:
        return QStringLiteral("different");
    case ConfigurationRun::Return::NotSeen:
        return QStringLiteral("not-seen");
    case ConfigurationRun::Return::NotRestarted:
        return QStringLiteral("not-restarted");
    case ConfigurationRun::Return::Interrupted:
        return QStringLiteral("interrupted");
    }
    return QString();
}

namespace {

// Appends the key of each step still NotSent, in step order, after whatever the list already
// holds.
void notSentOf(DeviceResult *result)
{
    for (const ConfigurationRun::Step &step : qAsConst(result->steps)) {
        if (step.state == ConfigurationRun::StepState::NotSent)
            result->notSent << settingKey(step.command);
    }
}

// The address cells of a dhcp line that are not what the device reports, as "ip 10.77.0.12".
QStringList differingFromReported(const DeviceRecord &device, const SettingChanges &reported)
{
    // Only cells present in the report are compared, after normalising the reported text. The text
    // written out carries the listed value, not the reported one.
    QStringList differing;
    const std::pair<const char *, std::pair<const std::optional<QString> *, QString>> cells[] = {
        {"ip", {&reported.ip, device.ip}},
        {"mask", {&reported.netmask, device.netmask}},
        {"gateway", {&reported.gateway, device.gateway}},
        {"dns1", {&reported.primaryDns, device.primaryDns}},
        {"dns2", {&reported.secondaryDns, device.secondaryDns}},
    };
    for (const auto &cell : cells) {
        const std::optional<QString> &given = *cell.second.first;
        if (given && SettingsCheck::normalisedIpv4(*given) != cell.second.second)
            differing << QStringLiteral("%1 %2").arg(QLatin1String(cell.first), cell.second.second);
    }
    return differing;
}

} // namespace

// The result of a run whose commands and watch are over.
void conclude(const ConfigurationRun &run, DeviceResult *result)
{
    // Copied before any early return, so every result word below still carries the steps, the
    // restart flag and the return check.
    result->steps = run.steps();
    result->rebootSent = run.rebootSent();
    result->returned = run.returnCheck();
    result->confirmedByReturn = run.confirmedByReturn();
    // A null address becomes an empty string.
    result->movedTo = run.movedTo().isNull() ? QString() : run.movedTo().toString();
    // Refused and unanswered keys are gathered for every outcome, before the outcome is weighed.
    for (const ConfigurationRun::Step &step : qAsConst(result->steps)) {
        if (step.state == ConfigurationRun::StepState::Refused)
            result->refused << settingKey(step.command);
        else if (step.state == ConfigurationRun::StepState::NoAnswer)
            result->unanswered << settingKey(step.command);
    }
    // A run that never sent a command (it waited for a device sharing its address, or was
    // cut short first) left the device as it was: it is no more "no answer" than "interrupted".
    const bool nothingSent = !result->steps.isEmpty()
        && std::all_of(result->steps.cbegin(), result->steps.cend(),
                       [](const ConfigurationRun::Step &step) { return step.state == ConfigurationRun::StepState::NotSent; });
    const ConfigurationRun::Outcome outcome = run.outcome();
    // An empty step list never counts as nothing sent. For example, three steps all NotSent in an
    // interrupted run give "not-sent" with three notSent keys, not "interrupted".
    if (nothingSent && (run.isRunning() || outcome == ConfigurationRun::Outcome::None || run.wasInterrupted())) {
        result->result = QStringLiteral("not-sent");
        notSentOf(result);
        return;
    }
    // A refusal outranks the interruption: a refused run goes on to the switch and keeps its
    // details.
    if (run.wasInterrupted() && outcome != ConfigurationRun::Outcome::Refused) {
        result->result = QStringLiteral("interrupted");
        notSentOf(result);
        return;
    }
    // Reached only by runs that sent something, or that ended with an outcome other than None
    // without interruption.
    switch (run.outcome()) {
    case ConfigurationRun::Outcome::Refused:
        result->result = QStringLiteral("refused");
        // As the details word it: what came before the refusal, since the last restart sent
        // (a device moved first has already applied what preceded its move).
        for (const ConfigurationRun::Step &step : qAsConst(result->steps)) {
            // For example: name confirmed, Reset sent, ip confirmed, mask refused gives taken =
            // ["ip"]. The sent restart drops "name", which has already applied. A confirmed
            // E2pDefault is never counted as taken.
            if (step.command == Datagram::Command::Reset && step.state != ConfigurationRun::StepState::NotSent)
                result->taken.clear();
            else if ((step.state == ConfigurationRun::StepState::Confirmed || step.state == ConfigurationRun::StepState::NoAnswer)
                     && step.command != Datagram::Command::E2pDefault)
                result->taken << settingKey(step.command);
        }
        // A setting sent more than once since the last restart is named once.
        result->taken.removeDuplicates();
        return;
    case ConfigurationRun::Outcome::NotConfirmed:
        result->result = QStringLiteral("no-answer");
        result->differences = run.differences();
        if (result->unanswered.isEmpty()) {  // the controller could not build a command
            // With no unanswered step, the steps never sent are named as unanswered instead.
            for (const ConfigurationRun::Step &step : qAsConst(result->steps)) {
                if (step.state == ConfigurationRun::StepState::NotSent)
                    result->unanswered << settingKey(step.command);
            }
        }
        return;
    case ConfigurationRun::Outcome::NothingToSave:
        result->result = QStringLiteral("unchanged");
        return;
    // sharedWith is copied only for this outcome.
    case ConfigurationRun::Outcome::AddressShared:
        result->result = QStringLiteral("address-shared");
        result->sharedWith = run.sharedWith();
        return;
    case ConfigurationRun::Outcome::SendFailed:
        result->result = QStringLiteral("send-failed");
        notSentOf(result);
        return;
    case ConfigurationRun::Outcome::Unreachable:
        result->result = QStringLiteral("unreachable");
        return;
    case ConfigurationRun::Outcome::Stopped:
    case ConfigurationRun::Outcome::NotMoved:
        // Both outcomes list the unsent keys; only the word differs.
        result->result = run.outcome() == ConfigurationRun::Outcome::Stopped ? QStringLiteral("stopped")
                                                                              : QStringLiteral("not-moved");
        notSentOf(result);
        return;
    case ConfigurationRun::Outcome::Confirmed:
        break;
    // Any other outcome is reported as "no-answer", without differences or unsent keys.
    default:
        result->result = QStringLiteral("no-answer");
        return;
    }
    // Only a confirmed outcome gets here; the check after the restart then decides the final word.
    switch (run.returnCheck()) {
    case ConfigurationRun::Return::Different:
        result->result = QStringLiteral("different");
        result->differences = run.differences();
        break;
    case ConfigurationRun::Return::NotSeen:
        result->result = QStringLiteral("not-seen");
        break;
    case ConfigurationRun::Return::NotRestarted:
        result->result = QStringLiteral("not-restarted");
        break;
    // A watch still going when concluded is reported the same as a cut-off check.
    case ConfigurationRun::Return::Interrupted:
    case ConfigurationRun::Return::Watching:
        result->result = QStringLiteral("interrupted");
        break;
    // NotChecked and AsSaved both end as "confirmed".
    default:
        result->result = QStringLiteral("confirmed");
        break;
    }
}

QString settingKey(Datagram::Command command)
{
    switch (command) {
    case Datagram::Command::SetDhcpName:
        return QStringLiteral("name");
    case Datagram::Command::SetDhcpMode:
        return QStringLiteral("mode");
    case Datagram::Command::SetIpAdr:
        return QStringLiteral("ip");
    case Datagram::Command::SetGateway:
        return QStringLiteral("gateway");
    case Datagram::Command::SetNetmask:
        return QStringLiteral("mask");
    case Datagram::Command::SetPriDns:
        return QStringLiteral("dns1");
    case Datagram::Command::SetSecDns:
        return QStringLiteral("dns2");
    case Datagram::Command::Reset:
        return QStringLiteral("reboot");
    case Datagram::Command::E2pDefault:
        return QStringLiteral("default");
    default:
        // Commands without a short key fall back to their protocol keyword.
        return QString::fromLatin1(Datagram::commandInfo(command).keyword);
    }
}

SaveRequest saveRequest(const DeviceRecord &device, const SettingChanges &changes)
{
    SaveRequest request;
    request.mac = device.mac;
    // An unasked name keeps the listed one. sendName is true only when the asked name differs, so
    // asking for the current name sends nothing for it.
    request.hostName = changes.name.value_or(device.hostName);
    request.sendName = changes.name && *changes.name != device.hostName;
    // Keep follows the device's current mode: a fixed device stays fixed, and a DHCP device stays
    // DHCP.
    request.fixedAddress = changes.mode == SettingChanges::Mode::Static
        || (changes.mode == SettingChanges::Mode::Keep && !device.isDhcp);
    // A DHCP request leaves every address field unset. A fixed one takes each unasked field from
    // the listing.
    if (request.fixedAddress) {
        request.ip = changes.ip.value_or(device.ip);
        request.netmask = changes.netmask.value_or(device.netmask);
        request.gateway = changes.gateway.value_or(device.gateway);
        request.primaryDns = changes.primaryDns.value_or(device.primaryDns);
        request.secondaryDns = changes.secondaryDns.value_or(device.secondaryDns);
    }
    return request;
}

// Two passes. The first checks each job on its own and records the address it would end with. The
// second checks those addresses against every listed device. `where` gives the prefix naming a job
// and setting key.
SaveChecks checkSaves(const ORVO &orvo, const QList<Job> &jobs,
                      const std::function<QString(const Job &, const QString &)> &where)
{
    SaveChecks checks;
    // Only jobs whose device is listed get an entry, so not-found jobs drop out of the second
    // pass.
    QHash<QString, QString> newAddress;  // MAC -> the address it will have ("" for DHCP)
    // Points into `jobs`, which outlives this function's use of it.
    QHash<QString, const Job *> wantedBy;
    QList<QPair<int, QString>> problems;  // by the job's line, told in the order of the file
    // Each refusal goes both into the file-ordered problem list and into that job's own preview.
    auto refuse = [&](DeviceResult *preview, const Job &job, const QString &key, const QString &text) {
        const QString problem = where(job, key) + text;
        problems << qMakePair(job.line, problem);
        preview->refusals << problem;
    };
    for (const Job &job : jobs) {
        DeviceResult preview;
        preview.mac = job.mac;
        preview.line = job.line;
        if (!DeviceCommands::holds(orvo, job.mac)) {
            preview.result = QStringLiteral("not-found");
            checks.previews << preview;
            continue;
        }
        {
            // Reported cells that differ from the listing are refused under the "mode" key.
            const QStringList otherwise = differingFromReported(DeviceCommands::recordOf(orvo, job.mac), job.reported);
            if (!otherwise.isEmpty()) {
                refuse(&preview, job, QStringLiteral("mode"),
                       QCoreApplication::translate("BatchChecks", "dhcp takes no ip, mask, gateway, dns1 or dns2 other "
                                                                  "than the device's own (%1 reports %2)")
                           .arg(job.mac, otherwise.join(QStringLiteral(", "))));
            }
        }
        // The checker would refuse an address kept by another listed device. That is cleared here
        // because a device later in this batch may give the address away.
        SettingsChecker::Context context = SettingsChecker::contextFor(orvo, job.mac);
        // Addresses kept by the other listed devices are weighed below, with the whole batch.
        context.listed.clear();
        const DeviceRecord &device = context.device;
        const SaveRequest request = saveRequest(device, job.changes);
        const SettingsChecker::Result check = SettingsChecker::check(request, context);
        for (const SettingsCheck::Field field : check.fieldsWith(SettingsChecker::Verdict::Refused))
            refuse(&preview, job, SettingsCheck::fieldKey(field), check.field(field).text);
        for (const SettingsCheck::Field field : check.fieldsWith(SettingsChecker::Verdict::Ask)) {
            // The window's closing "Save anyway?" line is left to the prompt.
            const QString text = check.field(field).text;
            // Every line except the last is kept. A one-line text is kept whole.
            const QString question = text.contains(QLatin1Char('\n')) ? text.section(QLatin1Char('\n'), 0, -2) : text;
            checks.questions << where(job, SettingsCheck::fieldKey(field)) + question;
            preview.questions << question;
        }
        preview.name = device.hostName;
        preview.ip = device.ip;
        // "unchanged" when the checker finds nothing to change, otherwise "would-change", even
        // when refusals stand.
        preview.result = check.unchanged() ? QStringLiteral("unchanged") : QStringLiteral("would-change");
        // DNS text goes through dnsToSend before normalising, so the preview shows what would be
        // sent.
        const auto dns = [](const QString &text) { return SettingsCheck::normalisedIpv4(SettingsCheck::dnsToSend(text)); };
        // Each changed key gets its listed value and its new value. The name uses the checker's
        // heldName. An unknown key keeps empty from and to values.
        for (const QString &key : check.changed) {
            SettingChange change{key, QString(), QString()};
            if (key == QLatin1String("name")) {
                change = {key, device.hostName, check.heldName};
            } else if (key == QLatin1String("mode")) {
                change = {key, device.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC"),
                          request.fixedAddress ? QStringLiteral("STATIC") : QStringLiteral("DHCP")};
            } else if (key == QLatin1String("ip")) {
                change = {key, device.ip, SettingsCheck::normalisedIpv4(request.ip)};
            } else if (key == QLatin1String("mask")) {
                change = {key, device.netmask, SettingsCheck::normalisedIpv4(request.netmask)};
            } else if (key == QLatin1String("gateway")) {
                change = {key, device.gateway, SettingsCheck::normalisedIpv4(request.gateway)};
            } else if (key == QLatin1String("dns1")) {
                change = {key, device.primaryDns, dns(request.primaryDns)};
            } else if (key == QLatin1String("dns2")) {
                change = {key, device.secondaryDns, dns(request.secondaryDns)};
            }
            preview.changes << change;
        }
        checks.previews << preview;

        // A DHCP request, or an ip the checker refused or questions, counts as an empty address.
        // It then takes no part in the clash checks.
        const QString address = request.fixedAddress && check.field(SettingsCheck::Field::IpAddress).verdict
                == SettingsChecker::Verdict::Ok ? SettingsCheck::normalisedIpv4(request.ip) : QString();
        newAddress.insert(job.mac, address);
        // A device keeping its own address changes nothing about who uses it; when another
        // device shares it, the run says so and sends nothing.
        if (address.isEmpty() || address == device.ip)
            continue;
        // The first job asking for an address keeps it. Each later job asking for the same address
        // is refused, naming the earlier job's line when it has one.
        if (const Job *other = wantedBy.value(address)) {
            // Two devices of the window's plan have no lines to name.
            refuse(&checks.previews.last(), job, QStringLiteral("ip"),
                   other->line > 0 ? QCoreApplication::translate("BatchChecks", "%1 is wanted for %2 as well (line %3)")
                                         .arg(address, other->mac)
                                         .arg(other->line)
                                   : QCoreApplication::translate("BatchChecks", "%1 is wanted for %2 as well")
                                         .arg(address, other->mac));
        }
        // Replaces the earlier entry, so a third request names the second job.
        wantedBy.insert(address, &job);
    }
    // An address kept by another listed device that does not give it away in this batch.
    QHash<QString, QList<DeviceRecord>> byAddress;
    // Several listed devices may share one current address, so each address keeps a list.
    for (const DeviceRecord &device : DeviceCommands::everyDevice(orvo))
        byAddress[device.ip] << device;
    for (int index = 0; index < jobs.size(); ++index) {
        const Job &job = jobs.at(index);
        const QString address = newAddress.value(job.mac);
        // Jobs with no new address, or keeping their own, are skipped before recordOf is reached.
        if (address.isEmpty() || address == DeviceCommands::recordOf(orvo, job.mac).ip)
            continue;
        for (const DeviceRecord &other : byAddress.value(address)) {
            if (other.mac == job.mac)
                continue;
            // A holder frees the address only when it is also in the batch with a different new
            // address. An empty one, such as a move to DHCP, counts as different.
            const bool givesItAway = newAddress.contains(other.mac) && newAddress.value(other.mac) != address;
            if (!givesItAway)
                refuse(&checks.previews[index], job, QStringLiteral("ip"),
                       QCoreApplication::translate("BatchChecks", "%1 is used by %2 (%3)")
                           .arg(address, other.hostName, other.mac));
        }
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const QPair<int, QString> &a, const QPair<int, QString> &b) { return a.first < b.first; });
    for (const auto &problem : qAsConst(problems))
        checks.problems << problem.second;
    return checks;
}

bool endedAsAsked(const DeviceResult &result)
{
    // Every other result word, "not-sent" included, counts as not as asked.
    return result.result == QLatin1String("confirmed") || result.result == QLatin1String("unchanged");
}

QByteArray resultJson(const QList<DeviceResult> &results)
{
    QJsonArray array;
    for (const DeviceResult &result : results)
        array.append(resultObject(result));
    // Each element is resultObject's object, in the order of `results`.
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QJsonObject resultObject(const DeviceResult &result)
{
    QJsonArray steps;
    for (const ConfigurationRun::Step &step : result.steps) {
        steps.append(QJsonObject{{QStringLiteral("command"), QLatin1String(Datagram::commandInfo(step.command).keyword)},
                                 {QStringLiteral("setting"), settingKey(step.command)},
                                 {QStringLiteral("state"), stepStateKey(step.state)}});
    }
    return QJsonObject{
        {QStringLiteral("mac"), result.mac},
        {QStringLiteral("line"), result.line > 0 ? QJsonValue(result.line) : QJsonValue()},
        {QStringLiteral("name"), result.name},
        {QStringLiteral("ip"), result.ip},
        {QStringLiteral("result"), result.result},
        {QStringLiteral("refused"), QJsonArray::fromStringList(result.refused)},
        {QStringLiteral("taken"), QJsonArray::fromStringList(result.taken)},
        {QStringLiteral("unanswered"), QJsonArray::fromStringList(result.unanswered)},
        {QStringLiteral("differences"), QJsonArray::fromStringList(result.differences)},
        {QStringLiteral("notSent"), QJsonArray::fromStringList(result.notSent)},
        {QStringLiteral("sharedWith"), result.sharedWith},
        {QStringLiteral("movedTo"), result.movedTo},
        {QStringLiteral("confirmedByReturn"), result.confirmedByReturn},
        {QStringLiteral("steps"), steps},
        {QStringLiteral("rebooted"), result.rebootSent},
        {QStringLiteral("returned"), returnKey(result.returned)},
    };
}

// `changes` is empty for a device that is unchanged or not found.
QJsonObject previewObject(const DeviceResult &preview)
{
    QJsonArray changes;
    for (const SettingChange &change : preview.changes) {
        changes.append(QJsonObject{{QStringLiteral("setting"), change.key},
                                   {QStringLiteral("from"), change.from},
                                   {QStringLiteral("to"), change.to}});
    }
    return QJsonObject{
        {QStringLiteral("mac"), preview.mac},
        {QStringLiteral("line"), preview.line > 0 ? QJsonValue(preview.line) : QJsonValue()},
        {QStringLiteral("name"), preview.name},
        {QStringLiteral("ip"), preview.ip},
        {QStringLiteral("result"), preview.result},
        {QStringLiteral("changes"), changes},
        {QStringLiteral("questions"), QJsonArray::fromStringList(preview.questions)},
    };
}

QByteArray previewJson(const QList<DeviceResult> &previews)
{
    QJsonArray array;
    for (const DeviceResult &preview : previews)
        array.append(previewObject(preview));
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QString resultSummary(const QList<DeviceResult> &results)
{
    // QMap orders the words alphabetically. For example, two confirmed and one refused give "3
    // devices: 2 confirmed, 1 refused".
    QMap<QString, int> counts;
    for (const DeviceResult &result : results)
        ++counts[result.result];
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    // An empty list gives "0 devices: " followed by nothing.
    return QStringLiteral("%1 device%2: %3")
        .arg(results.size())
        .arg(results.size() == 1 ? QString() : QStringLiteral("s"))
        .arg(parts.join(QStringLiteral(", ")));
}

} // namespace Batch
