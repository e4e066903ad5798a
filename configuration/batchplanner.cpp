/*
 * Fills host names from a pattern with a counter, and counts a run of IPv4 addresses up from a
 * first one. Each function works only on its arguments and keeps no state between calls. Addresses
 * that are in use, the gateway and the network's own address are passed over. The count stops
 * below the broadcast address.
 */
#include "batchplanner.h"

namespace BatchPlanner {

// Text outside braces is copied as it is. A stray '}' is copied too, but marks the result bad. For
// example, "lab-{n:03}" with counter 7 gives "lab-007".
QString expandName(const QString &pattern, int counter, bool *ok)
{
    bool good = true;
    QString name;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('{')) {
            good &= c != QLatin1Char('}');
            name += c;
            continue;
        }
        // With no closing brace the field is empty and goes to the else branch, so the '{' is
        // copied as text and ok becomes false.
        const int close = pattern.indexOf(QLatin1Char('}'), i);
        const QString field = close < 0 ? QString() : pattern.mid(i + 1, close - i - 1);
        int width = 0;
        if (field == QLatin1String("n")) {
            width = 0;
        } else if (field.size() == 4 && field.startsWith(QLatin1String("n:0")) && field.at(3).isDigit()
                   && field.at(3) != QLatin1Char('0')) {
            width = field.at(3).digitValue();
        } else {
            good = false;
            name += c;
            continue;
        }
        // rightJustified pads but never cuts, so counter 123 with "{n:02}" still gives "123".
        name += QString::number(counter).rightJustified(width, QLatin1Char('0'));
        // The loop's ++i then steps past the '}'.
        i = close;
    }
    if (ok)
        *ok = good;
    return name;
}

Addresses countAddresses(quint32 first, int count, const QHash<quint32, QString> &used, int prefixLength,
                         quint32 gateway)
{
    Addresses result;
    // /31 and /32 have no network or broadcast address of their own.
    const quint32 hostMask = prefixLength >= 0 && prefixLength <= 30 ? (prefixLength == 0 ? ~0u : (1u << (32 - prefixLength)) - 1) : 0;
    result.last = hostMask ? (first | hostMask) - 1 : 0xFFFFFFFFu;
    // Kept 64-bit so that passing 0xFFFFFFFF ends the loop instead of wrapping to 0.
    quint64 next = first;
    while (result.planned.size() < count && next <= result.last) {
        const quint32 address = quint32(next++);
        if (hostMask && (address & hostMask) == 0) {
            result.skips << Skip{address, Skip::Reason::NetworkAddress, QString()};
        } else if (gateway != 0 && address == gateway) {
            result.skips << Skip{address, Skip::Reason::Gateway, QString()};
        } else if (used.contains(address)) {
            result.skips << Skip{address, Skip::Reason::Used, used.value(address)};
        } else {
            result.planned << address;
        }
    }
    result.missing = count - result.planned.size();
    return result;
}

} // namespace BatchPlanner
