/*
 * Picks the local address the command line binds to, without asking. With no wish, the only
 * candidate is taken. Otherwise the candidates whose address or interface name equals the wish are
 * gathered, and exactly one must match. Any other outcome leaves the address empty and writes an
 * error that lists the candidates.
 */
#include "interfacechoice.h"

namespace Cli {

namespace {

// One indented line per candidate, with the address left-aligned in 15 characters so the names
// line up. Each line starts with a newline, so the text can follow a colon directly.
QString listed(const QList<ORVO::InterfaceCandidate> &candidates)
{
    QString text;
    for (const ORVO::InterfaceCandidate &candidate : candidates)
        text += QStringLiteral("\n  %1  %2").arg(candidate.address, -15).arg(candidate.interfaceName);
    return text;
}

} // namespace

InterfaceChoice chooseInterface(const QList<ORVO::InterfaceCandidate> &candidates, const QString &wanted,
                                const QString &named)
{
    InterfaceChoice choice;
    if (candidates.isEmpty()) {
        choice.error = QStringLiteral("no usable network interface: none that is up carries an IPv4 address "
                                      "(loopback and 127.x are not offered)");
        return choice;
    }
    // With several candidates and no wish, no guess is made: it is the user's error.
    if (wanted.isEmpty()) {
        if (candidates.size() == 1) {
            choice.address = candidates.first().address;
            return choice;
        }
        choice.usage = true;
        choice.error = QStringLiteral("%1 addresses of this computer's network interfaces can reach devices; "
                                      "choose one with --interface ADDRESS or --interface NAME:%2")
                           .arg(candidates.size())
                           .arg(listed(candidates));
        return choice;
    }

    QList<ORVO::InterfaceCandidate> matching;
    for (const ORVO::InterfaceCandidate &candidate : candidates) {
        if (candidate.address == wanted || candidate.interfaceName == wanted)
            matching << candidate;
    }
    if (matching.size() == 1) {
        choice.address = matching.first().address;
        return choice;
    }
    choice.usage = true;
    if (matching.isEmpty()) {
        // When `named` is set (e.g. "ORVOCTL_INTERFACE=eth0"), it replaces "--interface eth0" in
        // the message.
        choice.error = QStringLiteral("%1 is not offered; the candidates are:%2")
                           .arg(named.isEmpty() ? QStringLiteral("--interface ") + wanted : named, listed(candidates));
    } else {
        choice.error = QStringLiteral("interface %1 carries %2 addresses; choose one with --interface ADDRESS:%3")
                           .arg(named.isEmpty() ? wanted : QStringLiteral("%1 (%2)").arg(wanted, named))
                           .arg(matching.size())
                           .arg(listed(matching));
    }
    return choice;
}

} // namespace Cli
