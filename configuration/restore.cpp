#include "restore.h"

#include "orvo.h"

namespace Restore {

namespace {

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
    keys.removeAll(QStringLiteral("reboot"));
    keys.removeAll(QStringLiteral("default"));
    keys.removeDuplicates();
    return keys;
}

DeviceRecord heldAtNextStart(const RunJournal::Entry &entry, const DeviceRecord &announced)
{
    DeviceRecord held = announced;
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
    const int row = controller->rowOfMac(entry.mac);
    if (row < 0)
        return DeviceRecord();
    const DeviceRecord announced = controller->deviceAt(row);
    const DeviceRecord held = heldAtNextStart(entry, announced);
    if (RunJournal::Settings::of(held).toJson() == RunJournal::Settings::of(announced).toJson())
        return DeviceRecord();
    controller->relistDevice(announcement(held), controller->replyAddressAt(row));
    return announced;
}

void undo(ORVO *controller, const DeviceRecord &announced)
{
    const int row = announced.mac.isEmpty() ? -1 : controller->rowOfMac(announced.mac);
    if (row >= 0)
        controller->relistDevice(announcement(announced), controller->replyAddressAt(row));
}

} // namespace Restore
