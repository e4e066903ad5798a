#pragma once
// Every device that answers, keyed by its MAC, beside the controller's fixed table: what it
// last announced, where it answered from, and which addresses devices are about to take (a
// run that rebooted a device into a new address claims it until the device is seen there).
// Runs read it at every send to decide where a command without a MAC may go: only to an
// address on this computer's network that no other device uses, reports or claims.
// It is also the list of every device beyond the controller's hundred rows: the model each
// one told, and the order in which they first answered.

#include "datagram.h"
#include "devicerecord.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QStringList>

class DeviceTable
{
public:
    struct Entry {
        Datagram::DeviceInfo announced;
        QHostAddress replyAddress;
        QString vid, pid, modelName;  // empty until the device told them
        DeviceRecord record() const;
    };
    // The devices the tool holds: a site's camera network, with room to spare. Devices beyond
    // it are counted (notHeld), not remembered; their replies are still handled as before.
    static constexpr int MaxEntries = 4096;

    // Every decoded discovery reply: the device's announced settings and reply address.
    void seen(const Datagram::DeviceInfo &device, const QHostAddress &source);
    // The list was emptied: only what answers again counts. Claims stay.
    void clear();
    const Entry *find(const QString &mac) const;
    int size() const { return entries.size(); }
    // The MACs held, in the order the devices first answered since the last clear.
    const QStringList &macsInOrder() const { return order; }
    // How many other devices answered since the last clear while the table was full.
    int notHeld() const { return overflow.size(); }

    // A model or model-name question went to this device: its answer is attributed to it
    // when its sender is ambiguous (devices sharing one address).
    void askedForModel(const QString &mac) { modelAsked = mac; }
    // The device a model answer from this sender belongs to: the one asked when it answers
    // from its own address, else the only device at that address, else the one asked.
    QString modelAnswerFrom(const QHostAddress &source) const;
    void storeModelIds(const QString &mac, const QString &vid, const QString &pid);
    void storeModelName(const QString &mac, const QString &modelName);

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
    // The addresses an entry answers from or reports.
    static QList<quint32> addressesOf(const Entry &entry);

    QHash<QString, Entry> entries;
    // Address -> the MACs that answer from it or report it: a lookup per send, not a walk
    // through thousands of devices.
    QMultiHash<quint32, QString> byAddress;
    QStringList order;
    QSet<QString> overflow;
    QString modelAsked;
    QHash<QString, quint32> claims;
    quint32 network = 0;
    quint32 netmask = 0;
    bool networkKnown = false;
};
