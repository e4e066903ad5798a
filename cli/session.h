#pragma once
// The command line's side of the controller: discovery with a deadline, the model queries,
// and waiting on the event loop (never by sleeping) until something is done.

#include "devicecommands.h"
#include "orvo.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>

namespace Cli {

class Session
{
public:
    explicit Session(ORVO *controller);

    // Listens for discovery replies for up to timeoutMs, asking ten times, evenly spread over
    // the time (a lost request or reply gets another chance); when `wanted` is not empty, it
    // stops as soon as every MAC in it is listed. Neither the discovery nor the model queries
    // send anything once a stop signal came.
    void discover(int timeoutMs, const QStringList &wanted = {});
    // Asks a device held for its vendor and product id and its model name. One device at a
    // time: the answers carry no MAC, so the controller stores them for the device last asked.
    void queryModel(const QString &mac);
    // Asks many devices: those that answer from an address of their own side by side, a
    // bounded number at a time (the controller stores an answer for its sender), the others
    // one at a time.
    void queryModels(const QStringList &macs);
    enum class Wait { ThroughStop, UntilStop };
    // Runs the event loop until done() holds or timeoutMs have passed; returns done(). A stop
    // signal has done() asked again at once (ThroughStop: a run that winds down on its own),
    // or ends the wait at once (UntilStop: discovery and model queries).
    static bool waitUntil(const std::function<bool()> &done, int timeoutMs, Wait wait = Wait::ThroughStop);
    // Devices that answered but found the tool's device table full, in the order they
    // answered, as their discovery reply described them.
    QList<Datagram::DeviceInfo> unlisted() const;
    bool isUnlisted(const QString &mac) const;

private:
    using Query = bool (DeviceCommands::*)(const QString &);
    bool askAndWait(const QString &mac, Query query);

    ORVO *orvo;
    int stored = 0;  // model answers stored so far
    QSet<QString> storedMacs;  // devices whose answers arrived since the set was last emptied
    QList<Datagram::DeviceInfo> answered;  // every device that answered, once
    QHash<QString, int> answeredIndex;     // MAC -> its place in `answered`
};

} // namespace Cli
