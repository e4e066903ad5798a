#include "saveplan.h"

namespace SavePlan {

namespace {

Step step(Datagram::Command command, int pauseMs, const QString &value = QString(), const QString &gateway = QString())
{
    Step made;
    made.command = command;
    made.pauseMs = pauseMs;
    made.value = value;
    made.gateway = gateway;
    return made;
}

} // namespace

Plan forSave(const SaveRequest &request, const Facts &facts, const Pauses &pauses)
{
    using Command = Datagram::Command;
    Plan plan;
    const QString wanted = request.fixedAddress ? SettingsCheck::normalisedIpv4(request.ip) : QString();
    if (!wanted.isEmpty() && wanted != facts.replyAddress)
        plan.newAddress = wanted;
    // Moved by its MAC to an address of its own on this network, with the maker's reboot.
    const bool movable = facts.maker && !wanted.isEmpty() && wanted != facts.replyAddress && wanted != facts.listedIp
        && facts.wantedOnLink;
    if (movable) {
        plan.moveTo = wanted;
        Step reboot = step(Command::Reset, pauses.command);
        reboot.moves = true;
        plan.move << step(Command::SetDhcpMode, pauses.command, QStringLiteral("0"))
                  << step(Command::SetIpAdr, pauses.command + pauses.address + pauses.settle, request.ip, request.gateway)
                  << reboot;
    }
    // Commands without a MAC reach whichever device answers for the address: where that is
    // not this device alone, or not on this network, the device is moved first or nothing goes.
    const bool unsafe = facts.shared || !facts.onLink;
    const bool unicastNeeded = facts.nameChanged || (request.fixedAddress && facts.addressChanged);
    if (unsafe && unicastNeeded && !movable) {
        plan.refusal = facts.onLink ? Refusal::AddressShared : Refusal::Unreachable;
        return plan;
    }

    const QString dns1 = SettingsCheck::dnsToSend(request.primaryDns);
    const QString dns2 = SettingsCheck::dnsToSend(request.secondaryDns);
    const QList<Step> rest{step(Command::SetGateway, pauses.command, request.gateway),
                           step(Command::SetNetmask, pauses.command, request.netmask),
                           step(Command::SetPriDns, pauses.command, dns1),
                           step(Command::SetSecDns, pauses.command + pauses.settle, dns2)};
    const Step name = step(Command::SetDhcpName, 0, request.hostName);
    const Step reboot = step(Command::Reset, pauses.command);
    if (unsafe && movable) {
        // First the MAC-addressed part and a restart; the rest once it answers at its new address.
        plan.steps << plan.move;
        plan.phaseTwoFrom = plan.steps.size();
        if (facts.nameChanged)
            plan.steps << name;
        plan.steps << rest << reboot;
        return plan;
    }
    if (facts.nameChanged)
        plan.steps << name;
    if (request.fixedAddress && facts.addressChanged) {
        // A new mode or address: the whole sequence, as the device has always been given it.
        plan.steps << step(Command::SetDhcpMode, pauses.command, QStringLiteral("0"))
                   << step(Command::SetIpAdr, pauses.command + pauses.address, request.ip, request.gateway) << rest;
    } else if (!request.fixedAddress) {
        // The mode goes out with a new name, and whenever the device is not in DHCP yet.
        plan.steps << step(Command::SetDhcpMode, pauses.command + pauses.settle, QStringLiteral("1"));
    } else if (!plan.steps.isEmpty()) {
        // Only the name of a device keeping its fixed address: the settling time follows it.
        plan.steps.last().pauseMs = pauses.settle;
    }
    if (facts.maker && !plan.steps.isEmpty())
        plan.steps << reboot;
    return plan;
}

} // namespace SavePlan
