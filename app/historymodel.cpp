/*
 * Presents the run journal as a list model for QML and turns its entries into readable text. The
 * model holds every entry in `all`, oldest first, and keeps a filtered index list `shown`, newest
 * first. Every row lookup goes through `shown`. reload, appended and setFilter each rebuild that
 * list through refilter, which resets the model. restore re-checks an entry with restoreQuestion,
 * builds a SaveRequest from the entry's earlier settings, and starts it on the shared
 * ConfigurationRun. The commissioning export builds its CSV from all entries and writes it through
 * QSaveFile.
 */
#include "historymodel.h"

#include "configurationrun.h"
#include "devicecommands.h"
#include "devicecsv.h"
#include "orvo.h"
#include "restore.h"
#include "resultkinds.h"
#include "settingschecker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>

HistoryModel::HistoryModel(ORVO *controller, ConfigurationRun *run, const QString &journalPath, QObject *parent)
    : QAbstractListModel(parent)
    , controller(controller)
    , run(run)
    , path(journalPath)
{
    // The window's own runs arrive as they are journaled; orvoctl's with reload().
    if (RunJournal *journal = RunJournal::of(controller)) {
        // New entries arrive live only when this model reads the same file the journal writes;
        // otherwise they appear only after reload().
        if (journal->path() == path)
            connect(journal, &RunJournal::appended, this, &HistoryModel::appended);
    }
    reload();
}

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    // This is a flat list, so only the invisible root has rows.
    return parent.isValid() ? 0 : shown.size();
}

const RunJournal::Entry *HistoryModel::shownEntry(int row) const
{
    if (row < 0 || row >= shown.size())
        return nullptr;
    // A row is mapped through `shown` into `all`. Rows out of range give null, which data,
    // restoreQuestion and restore each treat as nothing to show or send.
    return &all.at(shown.at(row));
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    const RunJournal::Entry *entry = index.isValid() ? shownEntry(index.row()) : nullptr;
    if (!entry)
        return QVariant();
    switch (role) {
    case EntryIdRole:
        return entry->id;
    case TimeRole:
        // The time is converted to local time and formatted with a fixed pattern rather than the
        // locale's own date format.
        return QLocale().toString(entry->time.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Qt::DisplayRole:
    case DeviceRole:
        // Display and device roles share this text, built from the name the device had before the
        // run.
        return entry->before.name.isEmpty() ? entry->mac : QStringLiteral("%1 (%2)").arg(entry->before.name, entry->mac);
    case MacRole:
        return entry->mac;
    case AskedRole:
        return askedText(*entry);
    case ResultRole:
        return resultText(*entry);
    case ToneRole:
        return ResultKinds::tone(kindOf(*entry));
    case OriginRole:
        return entry->origin;
    case RestorableRole:
        // An entry with empty earlier settings is not restorable; restoreQuestion refuses the same
        // entries.
        return !entry->before.isEmpty();
    }
    return QVariant();
}

QHash<int, QByteArray> HistoryModel::roleNames() const
{
    return {{EntryIdRole, "entryId"}, {TimeRole, "time"},       {DeviceRole, "device"},
            {MacRole, "mac"},         {AskedRole, "asked"},     {ResultRole, "result"},
            {ToneRole, "tone"},       {OriginRole, "origin"},   {RestorableRole, "restorable"}};
}

void HistoryModel::setFilter(const QString &text)
{
    // Setting the same text again returns early, so the model is not reset and no signal is
    // emitted.
    if (text == filterText)
        return;
    filterText = text;
    refilter();
    emit filterChanged();
}

void HistoryModel::reload()
{
    // The whole list is replaced from the file, and the current filter is applied to it again.
    all = RunJournal::read(path);
    refilter();
}

void HistoryModel::appended(const RunJournal::Entry &entry)
{
    // Appending keeps `all` oldest first, and refilter then puts the new entry at the top of the
    // shown rows.
    all << entry;
    refilter();
}

void HistoryModel::refilter()
{
    const QString wanted = filterText.trimmed();
    beginResetModel();
    shown.clear();
    // The loop walks backwards to get newest first. Example: with three entries where only indexes
    // 0 and 2 match, `shown` becomes [2, 0], so row 0 is the newest.
    for (int i = all.size() - 1; i >= 0; --i) {
        const RunJournal::Entry &entry = all.at(i);
        // A blank or whitespace-only filter shows everything. Otherwise the MAC, the earlier name
        // or the requested name must contain the text, ignoring case.
        if (wanted.isEmpty() || entry.mac.contains(wanted, Qt::CaseInsensitive)
            || entry.before.name.contains(wanted, Qt::CaseInsensitive)
            || entry.requested.name.contains(wanted, Qt::CaseInsensitive))
            shown << i;
    }
    endResetModel();
    // Emitted after every rebuild, because both count and totalCount read from here.
    emit countChanged();
}

QString HistoryModel::settingsText(const RunJournal::Settings &settings) const
{
    const auto label = [](SettingsCheck::Field field) { return SettingsChecker::fieldLabel(field); };
    QStringList parts;
    parts << QStringLiteral("%1: %2").arg(label(SettingsCheck::Field::HostName), settings.name);
    // For DHCP only the mode is named; every other mode lists all five address fields.
    if (settings.mode == QLatin1String("dhcp")) {
        parts << tr("DHCP");
    } else {
        parts << QStringLiteral("%1: %2").arg(label(SettingsCheck::Field::IpAddress), settings.ip)
              << QStringLiteral("%1: %2").arg(label(SettingsCheck::Field::Netmask), settings.mask)
              << QStringLiteral("%1: %2").arg(label(SettingsCheck::Field::Gateway), settings.gateway)
              << QStringLiteral("%1: %2").arg(label(SettingsCheck::Field::PrimaryDns), settings.dns1)
              << QStringLiteral("%1: %2").arg(label(SettingsCheck::Field::SecondaryDns), settings.dns2);
    }
    return parts.join(QStringLiteral(", "));
}

QString HistoryModel::askedText(const RunJournal::Entry &entry) const
{
    if (entry.kind == QLatin1String("reboot"))
        return tr("Reboot");
    if (entry.kind == QLatin1String("default"))
        return tr("Factory settings");
    // Only what the save changed.
    const RunJournal::Settings &from = entry.before;
    const RunJournal::Settings &to = entry.requested;
    const auto label = [](SettingsCheck::Field field) { return SettingsChecker::fieldLabel(field); };
    QStringList parts;
    if (to.name != from.name)
        parts << QStringLiteral("%1: %2").arg(label(SettingsCheck::Field::HostName), to.name);
    // Under DHCP the address fields are not shown, and "DHCP" appears only when the mode actually
    // changed.
    if (to.mode == QLatin1String("dhcp")) {
        if (from.mode != to.mode)
            parts << tr("DHCP");
    } else {
        const QList<std::pair<SettingsCheck::Field, std::pair<QString, QString>>> fields{
            {SettingsCheck::Field::IpAddress, {from.ip, to.ip}},
            {SettingsCheck::Field::Netmask, {from.mask, to.mask}},
            {SettingsCheck::Field::Gateway, {from.gateway, to.gateway}},
            {SettingsCheck::Field::PrimaryDns, {from.dns1, to.dns1}},
            {SettingsCheck::Field::SecondaryDns, {from.dns2, to.dns2}}};
        if (from.mode != to.mode)
            parts << tr("Fixed address");
        for (const auto &field : fields) {
            // After a switch to a fixed address, all five fields are listed even if unchanged,
            // because the whole address set is newly in force.
            if (field.second.first != field.second.second || from.mode != to.mode)
                parts << QStringLiteral("%1: %2").arg(label(field.first), field.second.second);
        }
    }
    // Example: a static-to-static save that changed only the gateway reads as the gateway's label
    // and its new value; a save that changed nothing reads as "Save".
    return parts.isEmpty() ? tr("Save") : parts.join(QStringLiteral(", "));
}

QString HistoryModel::kindOf(const RunJournal::Entry &entry)
{
    // A save confirmed without a reboot (a device without the maker's prefix) takes effect
    // at its next restart.
    if (entry.result == QLatin1String("confirmed") && entry.kind == QLatin1String("save")) {
        // Example: a confirmed save whose steps set the name and IP but include no "reboot" step
        // becomes "restart-needed". A confirmed save with no steps at all keeps "confirmed".
        const bool rebooted = std::any_of(entry.steps.cbegin(), entry.steps.cend(), [](const RunJournal::Step &step) {
            return step.setting == QLatin1String("reboot");
        });
        if (!rebooted && !entry.steps.isEmpty())
            return QStringLiteral("restart-needed");
    }
    return entry.result;
}

QString HistoryModel::resultText(const RunJournal::Entry &entry) const
{
    const QString &result = entry.result;
    // This is checked first so that such entries never reach the plain "Confirmed" wording below.
    if (kindOf(entry) == QLatin1String("restart-needed"))
        return tr("Confirmed — restart needed");
    // The refused and unanswered step labels are collected up front; only the branch that matches
    // the result uses them.
    QStringList refused;
    QStringList unanswered;
    for (const RunJournal::Step &step : entry.steps) {
        if (step.state == QLatin1String("refused"))
            refused << ConfigurationRun::settingLabel(step.setting);
        else if (step.state == QLatin1String("no-answer"))
            unanswered << ConfigurationRun::settingLabel(step.setting);
    }
    QStringList differences;
    for (const QString &key : entry.differences)
        differences << ConfigurationRun::settingLabel(key);
    if (result == QLatin1String("confirmed"))
        return entry.returnState == QLatin1String("as-saved") ? tr("Confirmed, back as saved") : tr("Confirmed");
    if (result == QLatin1String("refused"))
        return tr("Refused: %1").arg(refused.join(QStringLiteral(", ")));
    if (result == QLatin1String("no-answer"))
        return tr("No answer: %1").arg(unanswered.join(QStringLiteral(", ")));
    if (result == QLatin1String("different"))
        return tr("Back different: %1").arg(differences.join(QStringLiteral(", ")));
    if (result == QLatin1String("not-seen"))
        return tr("Not seen after the restart");
    if (result == QLatin1String("not-restarted"))
        return tr("Not restarted");
    if (result == QLatin1String("not-moved"))
        return tr("Not back at its new address");
    if (result == QLatin1String("stopped"))
        return tr("Stopped: it left the list");
    if (result == QLatin1String("interrupted"))
        return tr("Interrupted");
    // The kinds without a wording of their own here speak as the batch table does.
    return ResultKinds::windowLabel(result);
}

QVariantMap HistoryModel::restoreQuestion(int row) const
{
    const RunJournal::Entry *entry = shownEntry(row);
    if (!entry || entry->before.isEmpty())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("text"), tr("This entry holds no settings to restore.")}};
    // Restore works only on a device that is in the controller's list now. When it is listed, the
    // question names its current host name rather than the journaled one.
    const bool listed = DeviceCommands::holds(*controller, entry->mac);
    const QString name = listed ? DeviceCommands::recordOf(*controller, entry->mac).hostName : entry->before.name;
    if (!listed)
        return {{QStringLiteral("ok"), false},
                {QStringLiteral("text"), tr("%1 (%2) is not in the device list now: search for it first.\nNothing was sent.")
                                             .arg(name, entry->mac)}};
    return {{QStringLiteral("ok"), true},
            {QStringLiteral("text"),
             tr("Restore the settings of %1 (%2) from before %3?\n%4")
                 .arg(name, entry->mac, QLocale().toString(entry->time.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm")),
                      settingsText(entry->before))}};
}

QVariantMap HistoryModel::restore(int row, bool questionsAccepted)
{
    const RunJournal::Entry *entry = shownEntry(row);
    // The question is asked again so that a row whose device left the list since QML showed it is
    // refused, with the same text.
    const QVariantMap question = restoreQuestion(row);
    if (!entry || !question.value(QStringLiteral("ok")).toBool())
        return {{QStringLiteral("started"), false}, {QStringLiteral("text"), question.value(QStringLiteral("text"))}};
    const RunJournal::Settings &before = entry->before;
    // A busy run sends nothing: the table is left as the device announces it.
    const DeviceRecord announced = run->isBusy() ? DeviceRecord() : Restore::holdTakenSettings(controller, *entry);
    const DeviceRecord device = DeviceCommands::recordOf(*controller, entry->mac);
    SaveRequest request;
    request.mac = entry->mac;
    request.hostName = before.name;
    // The name is sent only when it differs from the host name the list holds now.
    request.sendName = before.name != device.hostName;
    // Only "static" counts as a fixed address; the address fields are copied only in that case and
    // otherwise keep their defaults.
    request.fixedAddress = before.mode == QLatin1String("static");
    if (request.fixedAddress) {
        request.ip = before.ip;
        request.netmask = before.mask;
        request.gateway = before.gateway;
        request.primaryDns = before.dns1;
        request.secondaryDns = before.dns2;
    }
    const ConfigurationRun::Start start = run->startSave(request, questionsAccepted);
    if (start != ConfigurationRun::Started)
        Restore::undo(controller, announced);
    switch (start) {
    case ConfigurationRun::Started:
        return {{QStringLiteral("started"), true}};
    case ConfigurationRun::NeedsAnswer:
        // The checks' questions are joined as paragraphs; QML can call restore again with
        // questionsAccepted set to true to go ahead.
        return {{QStringLiteral("started"), false},
                {QStringLiteral("question"), run->lastCheck().texts(SettingsChecker::Verdict::Ask).join(QStringLiteral("\n\n"))}};
    case ConfigurationRun::Busy:
        return {{QStringLiteral("started"), false},
                {QStringLiteral("text"), tr("A save is still running or watching its device; try again when it is done.")}};
    case ConfigurationRun::NothingToSave:
        return {{QStringLiteral("started"), false},
                {QStringLiteral("text"), tr("%1 (%2) already has these settings: nothing was sent.").arg(device.hostName, device.mac)}};
    default:
        // Any other start result reports the run's own message.
        return {{QStringLiteral("started"), false}, {QStringLiteral("text"), run->message()}};
    }
}

QByteArray HistoryModel::commissioningCsv() const
{
    const DeviceCsv::Cells cells = DeviceCsv::Cells::ForSpreadsheets;
    // Lines end in CRLF, and the header lists the columns in the order the fields are appended
    // below.
    QByteArray csv = "mac,name,mode,ip,mask,gateway,dns1,dns2,time\r\n";
    // The export is built from `all`, not `shown`, so the filter never changes what is exported.
    for (const RunJournal::Confirmed &device : RunJournal::lastConfirmed(all)) {
        const RunJournal::Settings &s = device.settings;
        const bool fixed = s.mode == QLatin1String("static");
        QList<QByteArray> fields{DeviceCsv::field(device.mac, cells), DeviceCsv::field(s.name, cells),
                                 DeviceCsv::field(s.mode.toUpper(), cells)};
        // DHCP rows leave the five address cells empty but still write them, so every row has nine
        // columns.
        for (const QString &value : {s.ip, s.mask, s.gateway, s.dns1, s.dns2})
            fields << DeviceCsv::field(fixed ? value : QString(), cells);
        // The time is written in UTC as ISO text, independent of the local time the table shows.
        fields << DeviceCsv::field(device.time.toUTC().toString(Qt::ISODate), cells);
        csv += fields.join(',') + "\r\n";
    }
    return csv;
}

QVariantMap HistoryModel::exportWithDialog()
{
    QFileDialog dialog(nullptr, tr("Export commissioning list"),
                       QDir(DeviceCsv::exportFolder()).filePath(QStringLiteral("orvo-commissioning.csv")),
                       tr("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setObjectName(QStringLiteral("commissioningDialog"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("cancelled"), true}};
    QString chosen = dialog.selectedFiles().constFirst();
    // A name without a suffix gets ".csv" here as well as through the dialog's default suffix, for
    // cases where the dialog does not apply it.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".csv");
    return exportTo(chosen);
}

QVariantMap HistoryModel::exportTo(const QString &target)
{
    const QByteArray csv = commissioningCsv();
    QSaveFile file(target);
    QString error;
    // An empty path fails before any file is opened. QSaveFile writes to a temporary file and
    // replaces the target only on commit.
    if (target.isEmpty())
        error = tr("No file name given");
    else if (!file.open(QIODevice::WriteOnly))
        error = file.errorString();
    else if (file.write(csv) < 0 || !file.commit())
        error = file.errorString();
    const QString shownPath = QDir::toNativeSeparators(target);
    if (!error.isEmpty()) {
        // Discards the unfinished temporary file, leaving any existing target untouched.
        file.cancelWriting();
        return {{QStringLiteral("ok"), false},
                {QStringLiteral("message"), tr("The commissioning list was not written to %1: %2").arg(shownPath, error)}};
    }
    return {{QStringLiteral("ok"), true},
            {QStringLiteral("message"), tr("%1 devices written to %2").arg(csv.count('\n') - 1).arg(shownPath)}};
}
