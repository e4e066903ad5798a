#pragma once
// The command line of orvoctl: subcommands, options, exit codes and the help text. Pure:
// nothing here opens a socket.

#include <QString>
#include <QStringList>

#include <optional>

namespace Cli {

// What orvoctl returns; the help text and README list them.
enum ExitCode {
    Success = 0,           // every device addressed confirmed; list and show found devices
    Failure = 1,           // could not work: no usable interface, no socket, reset not confirmed
    UsageError = 2,        // bad command line, bad CSV line or setting, interface not chosen
    SomeRefused = 3,       // at least one device refused a setting
    SomeNotConfirmed = 4,  // at least one device did not confirm (no answer, not found, came back different)
    NoneFound = 5,         // no device answered (none of the devices asked for)
};

enum class Format { Table, Json, Csv };

// The settings a `set` or one line of an `apply` file asks for; nothing = keep the device's value.
struct SettingChanges {
    enum class Mode { Keep, Dhcp, Static };
    std::optional<QString> name;
    Mode mode = Mode::Keep;
    std::optional<QString> ip;
    std::optional<QString> netmask;
    std::optional<QString> gateway;
    std::optional<QString> primaryDns;
    std::optional<QString> secondaryDns;

    bool anyAddress() const { return ip || netmask || gateway || primaryDns || secondaryDns; }
    bool isEmpty() const { return !name && mode == Mode::Keep && !anyAddress(); }
};

struct Invocation {
    QString command;          // list, show, set, reboot, default, apply
    QString mac;              // show, set, reboot, default: upper case, colons
    QString file;             // apply
    QString interface;        // --interface: an address or an interface name
    int timeoutMs = 3000;     // how long to listen for discovery replies
    Format format = Format::Table;
    bool verbose = false;
    bool yes = false;
    bool dryRun = false;       // set, apply: say what would change and ask nothing; send nothing
    double timingScale = 1.0;  // hidden: scales the pauses of a configuration run (tests)
    SettingChanges changes;
};

struct ParseResult {
    std::optional<Invocation> invocation;
    QString error;       // a usage error, when there is no invocation and no help
    bool help = false;   // print helpText() and succeed
    bool version = false;
};

ParseResult parseCommandLine(const QStringList &arguments);
QString helpText();

// "02:4e:56:06:00:01", "02-4E-56-06-00-01" or "024E56060001" as 02:4E:56:06:00:01; empty when
// the text is not a MAC address.
QString normalizedMac(const QString &text);

} // namespace Cli
