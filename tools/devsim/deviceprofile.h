#pragma once
// What one simulated device is: its address, its settings (what it reports and what the
// commands change) and how it behaves on the wire (delays, refusals, hostile extras).

#include "datagram.h"

#include <QHostAddress>
#include <QList>
#include <QString>

namespace DevSim {

enum class ModelKind { Camera, Panel };

// Everything a device keeps in its settings memory; E2P_DEFAULT goes back to the factory copy.
struct DeviceSettings {
    Datagram::DeviceInfo network;
    quint16 vid = 0;
    quint16 pid = 0;
    QString modelName;
};

struct Behaviour {
    int delayMs = 0;                    // before every answer
    int jitterMs = 0;                   // plus a random 0..jitter ms
    QList<Datagram::Command> refused;   // answered with a negative acknowledgement, state kept
    QList<Datagram::Command> silent;    // received, not applied, never answered
    QList<Datagram::Command> ignored;   // acknowledged (0x06) but not applied
    QList<Datagram::Command> loseFirst; // the first arrival of each is lost on the way
    int dropPercent = 0;                // this share of received commands and of answers is lost
    int duplicates = 0;                 // extra copies of every answer
    bool wrongPort = false;             // answers leave from a port other than 5002
    int garbage = 0;                    // malformed datagrams after every discovery answer
    int flood = 0;                      // copies of the discovery answer from another port
    int rebootMs = 1000;                // silence after RESET
    int restartLagMs = 0;               // after RESET, still answering with the settings of the last start
    bool moves = false;                 // after a restart, answers at its new fixed address
};

struct DeviceProfile {
    QHostAddress address;  // the local address its socket binds; fixed for the whole run
    DeviceSettings settings;
    Behaviour behaviour;
};

// Defaults shared by all devices unless a device description overrides them.
struct Defaults {
    enum class Models { Camera, Panel, Mixed } models = Models::Mixed;
    enum class Modes { Dhcp, Static, Mixed } modes = Modes::Mixed;
    // The network the generated devices announce: its mask, and its last two host
    // addresses as gateway and DNS (.254 and .253 of a /24).
    int prefixLength = 24;
    Behaviour behaviour;
};

// The maker's MAC prefix; the tool reboots only devices that carry it.
constexpr const char *MakerMacPrefix = "02:4E:56:06:";
constexpr quint16 MakerVendorId = 0x0927;
constexpr quint16 PanelProductId = 0x5713;

// A device of the given position in the run, on its address, with generated settings:
// in the mixed set every fourth device is a KPL-500 panel, every sixth carries a MAC
// without the maker's prefix, every third uses DHCP.
DeviceProfile generatedProfile(int index, const QHostAddress &address, const Defaults &defaults);
// Turns a device into a camera or a panel model (ids, model name, a host name that fits).
void applyModel(DeviceProfile &profile, ModelKind kind, int index);

// Applies "key=value,key=value" to a profile; false with a reason on an unknown key or value.
bool applyDescription(DeviceProfile &profile, const QString &description, int index, QString *error);
// The address named by "address=" in a description, or a null address.
QHostAddress addressInDescription(const QString &description);

// "SET_IPADR" (or "set_ipadr") to its command; nothing for an unknown keyword.
std::optional<Datagram::Command> commandForKeyword(const QString &keyword);
// Several keywords separated by "+", "," or blanks; false with a reason on an unknown one.
bool parseRefusals(const QString &keywords, QList<Datagram::Command> *into, QString *error);

} // namespace DevSim
