/*
 * Keeps the details panel's edited request in step with the device it shows, and runs the shared
 * checker again after every change. A device is picked by row or by MAC; read() fetches its
 * context through the matching source, adopt() installs it, and recheck() rebuilds the result that
 * the panel's properties read. Each setter stores its field, drops that field's invalid mark and
 * rechecks. After a confirmed save, takeSaved() makes the saved values the baseline. adopt() keeps
 * that baseline while fresh reads still announce what the device had before the save.
 */
#include "detailscheck.h"

#include "configurationrun.h"
#include "controllerevents.h"
#include "orvo.h"

#include <QCoreApplication>

DetailsCheck::DetailsCheck(ORVO *controller, QObject *parent)
    : DetailsCheck(ContextSource([controller](int row) { return SettingsChecker::contextFor(*controller, row); }), parent)
{
    // Only this constructor sets macSource; under the test constructor a MAC selection reads an
    // empty context.
    macSource = [controller](const QString &mac) { return SettingsChecker::contextFor(*controller, mac); };
    // Read once the reply has been handled: the device list relists a device that
    // announces new values as it hears the reply.
    connect(controller->events(), &ControllerEvents::discoveryReplySeen, this, [this](const Datagram::DeviceInfo &device) {
        // Only replies from the device shown now count; reread() itself returns when neither a row
        // nor a MAC is selected.
        if (device.mac == context.device.mac)
            QMetaObject::invokeMethod(this, &DetailsCheck::reread, Qt::QueuedConnection);
    });
}

DetailsCheck::DetailsCheck(ContextSource source, QObject *parent)
    : QObject(parent)
    , source(std::move(source))
{
    // Always the whole request: the checker itself leaves out what does not change.
    request.sendName = true;
    // No device is selected yet, so the context has no MAC and recheck() yields an empty result.
    recheck();
}

void DetailsCheck::setRow(int row)
{
    // Read again even for the same row: a search since may have brought new values.
    if (row != shownRow || !shownMac.isEmpty())
        clearMarks();
    shownRow = row;
    // read() prefers the MAC, so it must be cleared for the row to take effect.
    shownMac.clear();
    adopt(read());
    recheck();
    emit inputChanged();
}

void DetailsCheck::setMac(const QString &mac)
{
    // Marks survive only a repeated selection of the same MAC; switching device, or switching from
    // a row to a MAC, clears them.
    if (mac != shownMac || shownRow >= 0)
        clearMarks();
    shownMac = mac;
    shownRow = -1;
    adopt(read());
    recheck();
    emit inputChanged();
}

SettingsChecker::Context DetailsCheck::read() const
{
    // Only one selection is live at a time, because setRow clears the MAC and setMac sets the row
    // to -1.
    if (!shownMac.isEmpty())
        return macSource ? macSource(shownMac) : SettingsChecker::Context();
    return shownRow >= 0 ? source(shownRow) : SettingsChecker::Context();
}

void DetailsCheck::edited(const QString &key)
{
    // removeAll returns how many entries it removed, so marksChanged fires only when a mark was
    // actually dropped.
    if (marks.removeAll(key) > 0)
        emit marksChanged();
    recheck();
    emit inputChanged();
}

void DetailsCheck::setName(const QString &value)
{
    // Writing back an unchanged value causes no recheck and no signal, so a binding that echoes
    // the value does not loop.
    if (value == request.hostName)
        return;
    request.hostName = value;
    edited(QStringLiteral("name"));
}

void DetailsCheck::setFixedAddress(bool value)
{
    if (value == request.fixedAddress)
        return;
    request.fixedAddress = value;
    // The mode decides whether the address fields count at all.
    if (!marks.isEmpty() && !value) {
        marks.removeAll(QStringLiteral("ip"));
        for (const char *key : {"mask", "gateway", "dns1", "dns2"})
            marks.removeAll(QLatin1String(key));
        emit marksChanged();
    }
    edited(QStringLiteral("mode"));
}

void DetailsCheck::setIp(const QString &value)
{
    if (value == request.ip)
        return;
    request.ip = value;
    edited(QStringLiteral("ip"));
}

void DetailsCheck::setMask(const QString &value)
{
    if (value == request.netmask)
        return;
    request.netmask = value;
    edited(QStringLiteral("mask"));
}

void DetailsCheck::setGateway(const QString &value)
{
    if (value == request.gateway)
        return;
    request.gateway = value;
    edited(QStringLiteral("gateway"));
}

void DetailsCheck::setDns1(const QString &value)
{
    if (value == request.primaryDns)
        return;
    request.primaryDns = value;
    edited(QStringLiteral("dns1"));
}

void DetailsCheck::setDns2(const QString &value)
{
    if (value == request.secondaryDns)
        return;
    request.secondaryDns = value;
    edited(QStringLiteral("dns2"));
}

void DetailsCheck::adopt(SettingsChecker::Context fresh)
{
    if (holdingSaved && fresh.device.announcesAlike(savedFrom)) {
        fresh.device = savedBaseline;
    } else {
        holdingSaved = false;
    }
    context = fresh;
}

void DetailsCheck::reread()
{
    if (shownRow < 0 && shownMac.isEmpty())
        return;
    SettingsChecker::Context fresh = read();
    if (fresh.device.mac != context.device.mac)
        return;  // the row holds another device now: the page selects again
    // Both values are taken before adopt(), because isChanged() and the shown record must reflect
    // the baseline the user was editing against.
    const bool edits = isChanged();
    const DeviceRecord shown = context.device;
    adopt(fresh);
    recheck();
    // Fields are refreshed only when the user has edited nothing, so edits in progress are never
    // overwritten.
    if (!edits && !shown.announcesAlike(context.device))
        emit deviceFollowed();
}

void DetailsCheck::takeSaved(const SaveRequest &saved, const QString &heldName)
{
    if (context.device.mac.isEmpty() || saved.mac != context.device.mac)
        return;
    // On a second save in a row, savedFrom keeps the first pre-save announcement, so the hold
    // still recognises it.
    if (!holdingSaved)
        savedFrom = context.device;
    DeviceRecord baseline = context.device;
    baseline.hostName = heldName;
    // With DHCP the address fields keep their listed values; only the mode changes.
    baseline.isDhcp = !saved.fixedAddress;
    if (saved.fixedAddress) {
        baseline.ip = SettingsCheck::normalisedIpv4(saved.ip);
        baseline.netmask = SettingsCheck::normalisedIpv4(saved.netmask);
        baseline.gateway = SettingsCheck::normalisedIpv4(saved.gateway);
        baseline.primaryDns = SettingsCheck::normalisedIpv4(SettingsCheck::dnsToSend(saved.primaryDns));
        baseline.secondaryDns = SettingsCheck::normalisedIpv4(SettingsCheck::dnsToSend(saved.secondaryDns));
    }
    holdingSaved = true;
    savedBaseline = baseline;
    context.device = baseline;
    recheck();
}

void DetailsCheck::followRun(const ConfigurationRun *run)
{
    connect(run, &ConfigurationRun::finished, this, [this, run] {
        // Only a confirmed save moves the baseline; factory resets, reboots and unconfirmed saves
        // leave it as it was.
        if (run->kind() == ConfigurationRun::Kind::Save && run->outcome() == ConfigurationRun::Outcome::Confirmed)
            takeSaved(run->requestedSettings(), run->requestedSettings().hostName);
    });
}

void DetailsCheck::recheck()
{
    // The request always carries the shown device's MAC, so the checker judges it against that
    // device.
    request.mac = context.device.mac;
    checked = context.device.mac.isEmpty() ? SettingsChecker::Result() : SettingsChecker::check(request, context);
    emit resultChanged();
}

bool DetailsCheck::isChanged() const
{
    return !context.device.mac.isEmpty() && !checked.unchanged();
}

QStringList DetailsCheck::refused() const
{
    return checked.keysWith(SettingsChecker::Verdict::Refused);
}

QString DetailsCheck::namePrefix() const
{
    return SettingsCheck::hostNamePrefix(request.hostName, context.device.vid, context.device.pid);
}

int DetailsCheck::nameLength() const
{
    return namePrefix().size() + request.hostName.size();
}

int DetailsCheck::nameRoom() const
{
    // Clamped at 0 when the prefix and the name together exceed the limit. For example, 7 prefix
    // characters and 6 name characters against 15 leave 2.
    return qMax(0, SettingsCheck::HostNameMaxLength - nameLength());
}

QString DetailsCheck::nameCounter() const
{
    const QString prefix = namePrefix();
    if (prefix.isEmpty())
        return QCoreApplication::translate("ModelListItem", "%1/%2 characters").arg(nameLength()).arg(SettingsCheck::HostNameMaxLength);
    return QCoreApplication::translate("ModelListItem", "With %1: %2/%3 characters, %4 left")
        .arg(prefix)
        .arg(nameLength())
        .arg(SettingsCheck::HostNameMaxLength)
        .arg(nameRoom());
}

QString DetailsCheck::textFor(const QString &key) const
{
    // An unknown key returns empty text, just like a field that may go out.
    for (SettingsCheck::Field field : SettingsCheck::allFields()) {
        if (SettingsCheck::fieldKey(field) == key)
            return checked.field(field).text;
    }
    return QString();
}

void DetailsCheck::markRefused()
{
    const QStringList keys = refused();
    // Marks are unchanged when they equal the refused keys, so no signal is sent.
    if (keys == marks)
        return;
    marks = keys;
    emit marksChanged();
}

void DetailsCheck::clearMarks()
{
    if (marks.isEmpty())
        return;
    marks.clear();
    emit marksChanged();
}
