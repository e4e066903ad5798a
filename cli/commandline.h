#pragma once
// The command line of orvoctl: subcommands, options and exit codes (the help texts are in
// help.h). Pure: nothing here opens a socket.

#include "batchfile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace Cli {

// What orvoctl returns; the help texts, the manual page and README list them. When several
// apply: Failure, then NoneFound, then SomeRefused, then SomeNotConfirmed.
enum ExitCode {
    Success = 0,           // every device addressed confirmed; list and show found devices
    Failure = 1,           // could not work: no usable interface, no socket, standard output not written
    UsageError = 2,        // bad command line, value, CSV line or setting, interface not chosen, ambiguous device
    SomeRefused = 3,       // at least one device refused a setting
    SomeNotConfirmed = 4,  // at least one device did not confirm (no answer, not found, came back different)
    NoneFound = 5,         // no device answered (none of the devices asked for)
    Declined = 6,          // "no" at the factory-reset question; nothing was sent
    NotJournaled = 7,      // every device as asked, but a run could not be written to the journal
    Interrupted = 130,     // SIGINT or SIGTERM: nothing new was sent, the results so far printed
    PipeClosed = 141,      // list, show, history: the reader of standard output went away (as SIGPIPE)
};

enum class Format { Table, Json, JsonLines, Csv };

using Batch::SettingChanges;

struct Invocation {
    QString command;          // list, show, set, reboot, default, apply, history
    QString device;           // show, set, reboot, default: a MAC (as `mac`), an IPv4 address or a host name
    QString mac;              // when the device is named by MAC: upper case, colons
    QString file;             // apply; "-" for standard input
    QString interface;        // --interface: an address or an interface name
    int timeoutMs = 3000;     // how long to listen for discovery replies
    Format format = Format::Table;
    bool verbose = false;
    bool yes = false;
    bool dryRun = false;       // set, apply: say what would change and ask nothing; send nothing
    bool quiet = false;       // nothing on standard output
    bool noHeader = false;    // list: the table or CSV without its header
    QStringList fields;       // list: the columns chosen; empty for all
    QString failedFile;       // set, apply: where the lines of devices not confirmed go
    int retries = 2;           // --retries: resends of a setting left unanswered
    QString historyMac;       // history --mac: only this device's entries
    QString restoreEntry;     // history --restore: the id of the entry whose settings come back
    int historyLast = 0;      // history --last: only the newest this many entries; 0 for all
    QDateTime historySince;   // history --since: only the entries from then on; invalid for all
    double timingScale = 1.0;  // the test sandbox's pace (ORVO_TEST_TIMING_SCALE), 1 elsewhere
    SettingChanges changes;
};

struct ParseResult {
    std::optional<Invocation> invocation;
    QString error;       // a usage error, when there is no invocation and no help
    QString errorCommand;  // the command the error is about, when known (for the hint to its help)
    bool help = false;   // print helpText(), or the help of helpCommand, and succeed
    QString helpCommand;
    bool version = false;
};

ParseResult parseCommandLine(const QStringList &arguments);

using Batch::normalizedMac;

// The columns `list --fields` offers, in their default order.
const QStringList &deviceFieldKeys();

} // namespace Cli
