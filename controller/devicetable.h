#pragma once
// Every device that answers, keyed by its MAC, beside the controller's fixed table: what it
// last announced, where it answered from, and which addresses devices are about to take (a
// run that rebooted a device into a new address claims it until the device is seen there).
// Runs read it at every send to decide where a command without a MAC may go: only to an
// address on this computer's network that no other device uses, reports or claims.

#include "datagram.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QStringList>

class DeviceTable
{
public:
    struct Entry {
        Datagram::DeviceInfo announced;
        QHostAddress replyAddress;
    };
    // Devices beyond this are not remembered (their replies are still handled as before).
    static constexpr int MaxEntries = 4096;

    // Every decoded discovery reply: the device's announced settings and reply address.
    void seen(const Datagram::DeviceInfo &device, const QHostAddress &source);
    // The list was emptied: only what answers again counts. Claims stay.
    void clear() { entries.clear(); }
    const Entry *find(const QString &mac) const;
    int size() const { return entries.size(); }

    // The network of the address the controller is bound to (its interface's prefix).
    void setLocalAddress(const QHostAddress &address);
    void setLocalNetwork(const QHostAddress &address, int prefixLength);
    // True when the address is on the bound interface's network (always true while the
    // network is unknown: the controller is not bound to a configured interface).
    bool isOnLink(const QHostAddress &address) const;

    // The device `mac` is about to take `address` (its reboot into it went out).
    void claim(const QString &mac, const QHostAddress &address);
    void unclaim(const QString &mac);

    // Other devices that use, report or claim this address, as MAC texts.
    QStringList othersAt(const QHostAddress &address, const QString &mac) const;

private:
    QHash<QString, Entry> entries;
    QHash<QString, quint32> claims;
    quint32 network = 0;
    quint32 netmask = 0;
    bool networkKnown = false;
};
