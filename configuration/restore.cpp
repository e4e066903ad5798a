/*
 * Builds, from a journal entry, the record a device will hold at its next start, and swaps it into
 * the controller's table so that a restore is checked against it. takenKeys picks the settings the
 * run sent that were confirmed or went unanswered. heldAtNextStart lays the sent values of those
 * keys over the announced record. holdTakenSettings relists the device with that record and
 * returns the row as it was, which undo relists again when nothing is sent.
 */
#include "restore.h"

#include "devicecommands.h"
#include "orvo.h"

namespace Restore {

namespace {

// Copies only the network fields and the MAC into the shape relistDevice takes; any other field of
// DeviceInfo keeps its default.
Datagram::DeviceInfo announcement(const DeviceRecord &record)
{
    Datagram::DeviceInfo device;
    device.isDhcp = record.isDhcp;
    device.hostName = record.hostName;
    device.mac = record.mac;
    device.ip = record.ip;
    device.netmask = record.netmask;
    device.gateway = record.gateway;
    device.primaryDns = record.primaryDns;
    device.secondaryDns = record.secondaryDns;
    return device;
}

} // namespace

QStringList takenKeys(const RunJournal::Entry &entry)
{
    QStringList keys;
    for (const RunJournal::Step &step : entry.steps) {
        if (step.state == QLatin1String("confirmed") || step.state == QLatin1String("no-answer"))
            keys << step.setting;
    }
    // The reboot and factory-default steps carry no value that Settings holds, so they are
    // dropped; a setting sent twice is listed once.
    keys.removeAll(QStringLiteral("reboot"));
    keys.removeAll(QStringLiteral("default"));
    keys.removeDuplicates();
    return keys;
}

DeviceRecord heldAtNextStart(const RunJournal::Entry &entry, const DeviceRecord &announced)
{
    DeviceRecord held = announced;
    // A reboot, a factory reset, or a save whose requested settings have no mode leaves the
    // announced record as it is.
    if (entry.kind != QLatin1String("save") || entry.requested.isEmpty())
        return held;
    const RunJournal::Settings now = RunJournal::Settings::of(announced);
    const RunJournal::Settings &before = entry.before;
    const RunJournal::Settings &sent = entry.requested;
    for (const QString &key : takenKeys(entry)) {
        // Only a setting the device still announces as it was before: one it applied, or
        // one changed since by someone else, stays as announced.
        if (key == QLatin1String("name") && now.name == before.name)
            held.hostName = sent.name;
        else if (key == QLatin1String("mode") && now.mode == before.mode)
            held.isDhcp = sent.mode == QLatin1String("dhcp");
        else if (key == QLatin1String("ip") && now.ip == before.ip)
            held.ip = sent.ip;
        else if (key == QLatin1String("mask") && now.mask == before.mask)
            held.netmask = sent.mask;
        else if (key == QLatin1String("gateway") && now.gateway == before.gateway)
            held.gateway = sent.gateway;
        else if (key == QLatin1String("dns1") && now.dns1 == before.dns1)
            held.primaryDns = sent.dns1;
        else if (key == QLatin1String("dns2") && now.dns2 == before.dns2)
            held.secondaryDns = sent.dns2;
    }
    return held;
}

DeviceRecord holdTakenSettings(ORVO *controller, const RunJournal::Entry &entry)
{
    if (!DeviceCommands::holds(*controller, entry.mac))
        return DeviceRecord();
    const DeviceRecord announced = DeviceCommands::recordOf(*controller, entry.mac);
    const DeviceRecord held = heldAtNextStart(entry, announced);
    // Compared through Settings' JSON, so only the seven settings count. An empty record tells the
    // caller that nothing was relisted and there is nothing to undo.
    if (RunJournal::Settings::of(held).toJson() == RunJournal::Settings::of(announced).toJson())
        return DeviceRecord();
    // The device keeps the reply address the controller already has for its MAC; only the row's
    // values change.
    controller->relistDevice(announcement(held), DeviceCommands::replyAddressOf(*controller, entry.mac));
    return announced;
}

void undo(ORVO *controller, const DeviceRecord &announced)
{
    // A device that has left the list since is not relisted.
    if (DeviceCommands::holds(*controller, announced.mac))
        controller->relistDevice(announcement(announced), DeviceCommands::replyAddressOf(*controller, announced.mac));
}

} // namespace Restore
