#pragma once
// Which local address the command line works on, chosen without asking: the address or
// interface named by --interface (or the user's default), or the only candidate.

#include "orvo.h"

#include <QList>
#include <QString>

namespace Cli {

struct InterfaceChoice {
    QString address;     // the chosen candidate's address; empty when there is none
    QString error;       // why there is none, listing the candidates
    bool usage = false;  // the error is the user's to fix (a choice is missing or not offered)
};

// `wanted` is an address or an interface name; empty when the user named none. `named` says
// where it came from for the messages ("ORVOCTL_INTERFACE=eth0"); empty for --interface.
InterfaceChoice chooseInterface(const QList<ORVO::InterfaceCandidate> &candidates, const QString &wanted,
                                const QString &named = QString());

} // namespace Cli
