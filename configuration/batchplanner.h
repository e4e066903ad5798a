#pragma once
// The pure part of a batch plan: host names from a pattern with a counter, and addresses
// counted up from a first one past those in use. No controller, no socket: the window's
// batch configuration hands in what is listed and reads back the plan.

#include <QHash>
#include <QList>
#include <QString>

namespace BatchPlanner {

// "{n}" becomes the counter, "{n:02}" the counter zero-padded to two digits (any width from
// 1 to 9). False in `ok` when a brace starts anything else.
QString expandName(const QString &pattern, int counter, bool *ok = nullptr);

struct Skip {
    enum class Reason { Used, NetworkAddress, Gateway };
    quint32 address = 0;
    Reason reason = Reason::Used;
    QString usedBy;  // Used: who holds it, as handed in
};

struct Addresses {
    QList<quint32> planned;  // one per device, in the devices' order
    QList<Skip> skips;       // every address passed over, in counting order
    int missing = 0;         // devices left without an address: the count ran past the end
    quint32 last = 0;        // the last address the count may give (the end of the subnet)
};

// Counts `count` addresses up from `first`. An address in `used` (address -> who holds it)
// is passed over, and so are the gateway (0: none) and, when the prefix length is known (0 to
// 32; -1 when not), the network's own address; the count ends below the subnet's broadcast
// address rather than carry into the next subnet, which the devices' mask would not reach.
Addresses countAddresses(quint32 first, int count, const QHash<quint32, QString> &used, int prefixLength = -1,
                         quint32 gateway = 0);

} // namespace BatchPlanner
