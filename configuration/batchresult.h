#pragma once
// One result per device of a batch (orvoctl's set, reboot, default and apply, and the
// window's configuration of many devices): the request a job makes of a listed device, the
// checks of every save of the batch before anything is sent, the result a finished run
// leaves, and the result's JSON.

#include "batchfile.h"
#include "configurationrun.h"
#include "orvo.h"
#include "settingschecker.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <functional>

namespace Batch {

enum class Action { Save, Reboot, FactoryDefault };

// One setting a save would change, as the device reported it and as it would be.
struct SettingChange {
    QString key;  // name, mode, ip, mask, gateway, dns1, dns2
    QString from;
    QString to;
};

struct DeviceResult {
    QString mac;
    int line = 0;          // the apply file's line; 0 for the command line
    QString name;          // as listed before the run
    QString ip;
    // confirmed, unchanged, refused, no-answer, different, not-seen, not-restarted, not-found,
    // not-listed (it answered, but the controller's table was full), address-shared,
    // not-moved, stopped, interrupted, send-failed, unreachable, not-sent (its run never sent a
    // command: it waited its turn and the batch ended first); a dry run: would-change, unchanged, not-found
    QString result;
    QList<SettingChange> changes;  // a dry run: what would change
    QStringList questions;         // a dry run: what the checks would ask
    QStringList refusals;          // a dry run: what the checks refuse, named as the problems are
    QStringList refused;      // keys of the settings the device refused
    // A refusal: keys of the settings the device had already taken (confirmed, or sent
    // without an answer) since its last restart; they take effect at its next one.
    QStringList taken;
    QStringList unanswered;   // keys of the settings it did not confirm
    QStringList differences;  // keys of the settings that came back otherwise after the restart
    QStringList notSent;      // keys of the settings never sent (stopped, not moved)
    QString sharedWith;       // the device sharing its address, "name (MAC)"
    QString movedTo;          // the address it was moved to first, when its own was shared
    bool confirmedByReturn = false;  // confirmed by its return with the saved settings
    QList<ConfigurationRun::Step> steps;
    bool rebootSent = false;
    ConfigurationRun::Return returned = ConfigurationRun::Return::NotChecked;
};

// The request that changes a listed device as asked; what is not asked keeps its value.
SaveRequest saveRequest(const DeviceRecord &device, const SettingChanges &changes);

// Every save checked before anything is sent, by the checker the window uses.
struct SaveChecks {
    // What stops the saves, one text per problem named by `where` (a file line, or the
    // command line), in the order of the jobs: settings the device cannot take, and
    // addresses that another listed device keeps or that two devices would get. A device
    // that gives its address away in the same batch frees it.
    QStringList problems;
    // What must be answered before sending, named the same way.
    QStringList questions;
    // Per job, in the order of the jobs, what would change: the dry run's report. Each
    // carries its own refusals and questions.
    QList<DeviceResult> previews;
};
SaveChecks checkSaves(const ORVO &orvo, const QList<Job> &jobs,
                      const std::function<QString(const Job &, const QString &)> &where);

// The result of a run whose commands and watch are over (or cut short).
void conclude(const ConfigurationRun &run, DeviceResult *result);

// One object per device, always with the same keys.
QByteArray resultJson(const QList<DeviceResult> &results);
QJsonObject resultObject(const DeviceResult &result);
// Confirmed, or nothing to change: the device is as asked.
bool endedAsAsked(const DeviceResult &result);
// A dry run's report: per device what would change and what would be asked.
QByteArray previewJson(const QList<DeviceResult> &previews);
QJsonObject previewObject(const DeviceResult &preview);
// "50 devices: 45 confirmed, 3 refused, 2 no answer"
QString resultSummary(const QList<DeviceResult> &results);

// The key of the setting a command carries: name, mode, ip, gateway, mask, dns1, dns2,
// reboot, default.
QString settingKey(Datagram::Command command);
// The words a step's state and the check after the restart are written with, in the JSON
// results and the journal: "not-sent", "confirmed", "no-answer", ...; "as-saved", "not-seen", ...
QString stepStateKey(ConfigurationRun::StepState state);
QString returnKey(ConfigurationRun::Return how);

} // namespace Batch
