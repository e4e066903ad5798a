#pragma once
// The steps of a save, from what was asked and what is known of the device at this moment:
// a pure function, no controller and no socket, so that every case is a row of a table.
// The configuration run turns the steps into commands and decides again, at each send of a
// command without a MAC, whether the device's address is still safe to use.

#include "datagram.h"
#include "settingscheck.h"

#include <QList>
#include <QString>

namespace SavePlan {

// The devices' own pauses.
struct Pauses {
    int command = 500;  // after every command but the host name
    int address = 200;  // after the address, before the gateway
    int settle = 3000;  // before the reboot
};

// What is known of the device now.
struct Facts {
    QString listedIp;       // the address it reports
    QString replyAddress;   // the address it answers from
    bool maker = false;     // its MAC has the maker's prefix: the tool reboots it
    bool onLink = true;     // its reply address is on this computer's network
    bool shared = false;    // another device uses, reports or is about to take that address
    bool wantedOnLink = true;  // the new fixed address asked for is on this computer's network
    bool nameChanged = false;     // the checker's findings
    bool addressChanged = false;
};

struct Step {
    Datagram::Command command = Datagram::Command::EthReq;
    int pauseMs = 0;
    QString value;     // the name, the mode's "1"/"0", the address, mask, gateway or DNS server
    QString gateway;   // the gateway sent with the address
    bool moves = false;  // the reboot that moves the device to its new address
};

enum class Refusal { None, AddressShared, Unreachable };

struct Plan {
    Refusal refusal = Refusal::None;
    QList<Step> steps;
    int phaseTwoFrom = -1;  // the first step sent at the new address; -1 without a move
    QList<Step> move;       // the MAC-addressed move (mode, address with gateway, reboot)
    QString moveTo;         // where the move takes the device; empty when it cannot be moved
    QString newAddress;     // the fixed address the save gives when it differs from the reply address
};

// `request` as the checker cleared it; `facts` as the device table tells them now.
Plan forSave(const SaveRequest &request, const Facts &facts, const Pauses &pauses);

} // namespace SavePlan
