/*
 * Holds orvoctl's help as fixed raw-string sections and a table of commands, each with its
 * synopsis, summary, details, options and examples, built once on first use. helpText joins the
 * sections with every command's summary, option names and first example into the program's help.
 * commandHelpText gives one command's details, its own and the common options, all its examples
 * and the exit codes. optionNamesOf and commandsTaking read long option names from the same table.
 * The columns are fixed: option text at column 29, command summaries at 23, and the per-command
 * option summary wraps before 88.
 */
#include "help.h"

namespace Cli {

namespace {

// Printed only at the top of the program's help, after the usage line.
const char *Intro = R"(Finds ORVO cameras and KPL-500 panels on the local network (UDP port 5002) and changes
their network settings, without a display. Every change goes through the same steps as
the window's Save and Default buttons, and every device's answer is reported.
)";

// Shared by the program's help and by the help of each command whose synopsis names DEVICE: show,
// set, reboot and default.
const char *Devices = R"(A DEVICE is named by its MAC address (02:4E:56:06:00:01, 02-4e-56-06-00-01 or
024E56060001), its IPv4 address or its host name. A name or an address that fits several
listed devices is an error that lists them; a device named by MAC stops the listening
as soon as it answers, one named otherwise is looked for during the whole --timeout.
set and apply always listen the whole --timeout: a device that holds an address involved
may answer later, and nothing is sent before it could be seen.
)";

// Printed in full in the program's help and, trimmed, as part of apply's details.
const char *ApplyFile = R"(The apply file: comma-separated values (RFC 4180) with a header line naming the columns:
mac (required), name, mode (dhcp or static), ip, mask, gateway, dns1, dns2, in any
order; model, vid and pid (as list --csv writes them) and time (as the window's
commissioning list writes it) are read over. An empty cell keeps
the device's value; an address cell implies mode static; on a dhcp line the address cells
may only hold what the device reports now (its lease).
Lines starting with # and empty lines are skipped. A file of more than 4096 device lines
(the most devices the tool holds, counted as the records are read) or of more than
1 MiB is refused, and so is one holding a NUL, another control character than tab and
line ends, a byte that is not UTF-8, or an address with a leading zero. Bad lines, refused
settings and address conflicts are all reported in one run, in the order of the file, each
naming the line, the field and the reason; then nothing is sent.
)";

// Never printed on its own: trimmed, it ends the details of set and of apply.
const char *Checks = R"(Every setting is checked before anything is sent, by the checker the window uses.
Refused, with the reason (exit code 2): an address in 0.0.0.0/8, 255.255.255.255, 127/8,
224/4 or 240/4, the network or broadcast address of the device's subnet, or this
computer's own; a mask that is not /8 to /30; a gateway outside the device's subnet or
equal to the device (0.0.0.0 means none); a DNS server that is no unicast address (0.0.0.0
or "" means none); a host name of other characters than letters, digits, - and _, or of
more than 15 characters as the device holds it (a KPL-500 adds KPL500_ unless the name
holds KPL500 or KPL-500). Asked before sending, on a terminal or with --yes: an address
outside the subnet of this computer's interface. A device whose settings already are the
ones asked for is reported unchanged: nothing is sent and it does not restart.
)";

// Like DefaultInterface, it appears only in the program's help and not in any command's help.
const char *Results = R"(Results: one line per device: confirmed (or confirmed by its return, when answers were
lost but the device came back with the saved settings), unchanged, refused (with the
settings refused and those it had taken), no answer (with the commands unanswered),
different after the restart (with the settings), not restarted (it still answers with
its old settings), no answer after the restart, not found, nothing sent because it
shares its address with another device and has no --ip of its own, not back at its new
address (with what was not sent), interrupted, or not listed (it answered, but the
table holds 4096 devices). With --json-lines one JSON object
per line as each device ends; with a terminal on standard error, one line of progress
(found, sent, confirmed, watching) while the run lasts.

A device whose address another listed device uses or reports gets only commands that
name its MAC until it has an address of its own: the mode and the new address with the
gateway, a restart, and once it answers at its new address the rest and a second
restart. Runs on devices that share an address go one after the other, all others side
by side. A setting not answered within its pause is sent again (--retries); a reboot or
a factory reset never is.

On Ctrl+C (SIGINT) or SIGTERM nothing new is sent, a command already out gets up to a
second for its answer, every device's state so far is printed (--json too), and the
exit code is 130; a discovery, the model queries and a question end at once.

Names and other texts from the devices or the journal are printed with their control
characters written out (\\ \e \r \n \t \xHH), so that none can act on the terminal;
JSON and CSV keep them as they are.
)";

// Closes both the program's help and every command's help.
const char *ExitCodes = R"(Exit codes:
  0  every device confirmed or unchanged (list, show: devices found)
  1  could not work: no usable interface, the socket could not be bound, or standard
     output could not be written
  2  usage error: bad command line, value, CSV line or setting; an apply file too long;
     several interfaces and none chosen, or one not offered; a name or address that
     fits several devices; a setting the checks refuse; the factory-reset question or a
     question of the checks on a standard input that is not a terminal, without --yes.
     Nothing was sent
  3  some device refused a setting
  4  some device did not confirm: no answer, not found, different or not restarted
     after the restart, nothing sent on a shared address, or not back at its new address
  5  no device found (none of the devices asked for)
  6  the factory reset or a question of the checks was declined; nothing was sent
  7  every device as asked, but a run could not be written to the journal (a folder,
     read-only, a full disk); said on standard error and in the JSON
  130  interrupted (SIGINT or SIGTERM); the results so far are printed
When several apply, the first of 1, 5, 3, 4 in this order is returned; --failed FILE
writes the line of every device that did not end confirmed, ready for apply.
)";

const char *DefaultInterface = R"(The default interface: --interface, else the environment variable ORVOCTL_INTERFACE,
else the line "interface = ADDR|NAME" of $XDG_CONFIG_HOME/orvoctl.conf
(~/.config/orvoctl.conf when XDG_CONFIG_HOME is not set; lines starting with # are
comments).
)";

// Built on the first call and returned by reference. buildCommands copies it for set, reboot,
// default and apply, while list, show and history carry their own --json wording.
const QList<OptionHelp> &jsonOptions()
{
    static const QList<OptionHelp> options{
        {"--json", "", "results as a JSON array: one object per device"},
        {"--json-lines", "", "one JSON object per line, each as its device's result is known"},
    };
    return options;
}

// The order of this list is the order of the program's help, of its option summary and of its
// examples. Options that several commands share (retries, failed, checks) are built once here and
// joined with +, so their text is the same wherever they appear. A command's options come out in
// the order of these joins.
QList<CommandHelp> buildCommands()
{
    const QList<OptionHelp> json = jsonOptions();
    const OptionHelp retries{"-r, --retries", "N",
                             "send a setting again up to N times when it is not answered\n"
                             "within its pause: 0 to 5 (default 2)"};
    const OptionHelp failed{"--failed", "FILE",
                            "write the line of every device that did not end confirmed\n"
                            "to FILE, in the apply format (only the header when all did)"};
    const QList<OptionHelp> checks{
        {"--dry-run", "", "show per device the settings that would change and the\n"
                          "questions of the checks; send nothing"},
        {"-y, --yes", "", "answer the questions of the checks with yes"}};
    QList<CommandHelp> list;
    // Every command needs at least one example: helpText prints examples.first() for each, which
    // is not valid on an empty list.
    list << CommandHelp{
        "list",
        "list",
        "the devices that answer: a table, --json, --json-lines or --csv",
        "Lists the devices that answer within the timeout, with their model.",
        {{"--json", "", "the list as a JSON array: one object per device"},
         {"--json-lines", "", "one JSON object per line and device"},
         {"--csv", "", "the list as CSV"},
         {"--no-header", "", "the table or CSV without its header line"},
         {"--fields", "LIST", "only these columns, in this order, comma-separated, from\n"
                              "mac,name,mode,ip,mask,gateway,dns1,dns2,model,vid,pid"}},
        {"orvoctl list --timeout 2", "orvoctl list --no-header --fields mac,ip",
         "orvoctl list --csv --fields mac,name,ip > devices.csv"},
    };
    list << CommandHelp{
        "show",
        "show DEVICE",
        "one device with its model",
        "Shows one device with its model, vendor id and product id.",
        {{"--json", "", "the device as a JSON object"},
         {"--json-lines", "", "the device as a JSON object on one line"},
         {"--csv", "", "the device as CSV"}},
        {"orvoctl show 02:4E:56:06:00:01", "orvoctl show 192.168.1.20 --json", "orvoctl show Stage-Left"},
    };
    // The line break in the summary is kept: helpText indents its second line by 23 columns under
    // the first. The details end with the Checks text, so set's help repeats the rules that apply
    // also shows.
    list << CommandHelp{
        "set",
        "set DEVICE SETTINGS",
        "change a device's settings; the device restarts when it carries the\n"
        "maker's MAC prefix 02:4E:56:06:",
        "Changes the settings given; a setting not given keeps the device's value. --ip, --mask,\n"
        "--gateway, --dns1 and --dns2 imply a fixed address.\n\n"
            + QString::fromLatin1(Checks).trimmed(),
        QList<OptionHelp>{
            {"--name", "NAME", "host name"},
            {"--dhcp", "", "take the address from a DHCP server"},
            {"--static", "", "keep a fixed address (the device's own values unless given)"},
            {"--ip", "A[/PREFIX]", "the address; a prefix length (8 to 30) sets the mask too"},
            {"--mask", "M", "the netmask: contiguous ones, such as 255.255.255.0"},
            {"--gateway", "G", "the gateway"},
            {"--dns1", "D", "the first DNS server"},
            {"--dns2", "D", "the second DNS server"},
        } + checks + json + QList<OptionHelp>{failed, retries},
        {"orvoctl set 02:4E:56:06:00:01 --name Stage-Left --ip 192.168.1.20/24 --gateway 192.168.1.1",
         "orvoctl set Cam-7 --dhcp", "orvoctl set 192.168.1.20 --dns1 192.168.1.1 --dns2 8.8.8.8"},
    };
    list << CommandHelp{
        "reboot",
        "reboot DEVICE",
        "restart a device",
        "Restarts the device and waits until it answers again.",
        json + QList<OptionHelp>{retries},
        {"orvoctl reboot 02:4E:56:06:00:01", "orvoctl reboot Stage-Left --json-lines"},
    };
    list << CommandHelp{
        "default",
        "default DEVICE",
        "restore a device's factory settings (asks first unless --yes)",
        "Restores the device's factory settings. Asks first on standard error and reads the\n"
        "answer from standard input, which must be a terminal unless --yes is given.",
        QList<OptionHelp>{{"-y, --yes", "", "do not ask"}} + json + QList<OptionHelp>{retries},
        {"orvoctl default 02:4E:56:06:00:01", "orvoctl default 192.168.1.20 --yes"},
    };
    // apply's details join the ApplyFile and Checks texts with one blank line. The program's help
    // prints ApplyFile again after the option summary.
    list << CommandHelp{
        "apply",
        "apply FILE.csv|-",
        "change many devices at once, side by side: one line per device",
        "Changes many devices at once, side by side, each with its own pauses. - reads the\n"
        "file from standard input.\n\n"
            + QString::fromLatin1(ApplyFile).trimmed() + QStringLiteral("\n\n") + QString::fromLatin1(Checks).trimmed(),
        checks + json + QList<OptionHelp>{failed, retries},
        {"orvoctl apply rack.csv --json > rack-result.json", "orvoctl apply rack.csv --failed again.csv || orvoctl apply again.csv",
         "generate-rack | orvoctl apply - --json-lines"},
    };
    // history takes checks, failed and retries for --restore. Its --json and --json-lines are its
    // own because they also describe the restore result.
    list << CommandHelp{
        "history",
        "history",
        "the journal of every change, from the window and from orvoctl;\n"
        "--restore ENTRY brings a device's settings before that change back",
        "Lists the journal of every change, oldest first: the window and orvoctl append one entry\n"
        "per configuration run as it ends (its check after the restart included) to\n"
        "$XDG_DATA_HOME/orvo-netconfig/journal.jsonl (~/.local/share when XDG_DATA_HOME is not\n"
        "set). Each entry has an id, the time (UTC), where it came from, the device, its settings\n"
        "before the run, what was asked, every step's answer and the result. A torn last line\n"
        "(a run cut short) and lines of another shape are skipped. Past 8 MiB the journal is\n"
        "renamed journal.jsonl.1 (older ones move up, nine are kept) and history reads them\n"
        "too, one line at a time. A run that cannot be journaled is said on standard error\n"
        "and in the JSON (\"journal\": \"not written: ...\"), and the exit code is 7.\n\n"
        "--restore ENTRY sends the device the settings it had before that entry's run: the same\n"
        "checks, run, results and exit codes as set, with --dry-run, --yes, --json and\n"
        "--json-lines as there.",
        QList<OptionHelp>{
            {"--mac", "MAC", "only the entries of this device"},
            {"--last", "N", "only the newest N entries (of the device, with --mac)"},
            {"--since", "TIME", "only the entries from TIME on: 2026-12-01, 2026-12-01T08:00 (UTC),\n"
                                "or back from now: 30m, 12h, 7d"},
            {"--restore", "ENTRY", "restore the device's settings from before this entry's run"},
            {"--json", "", "the entries as a JSON array (with --restore: the result)"},
            {"--json-lines", "", "one JSON object per line and entry (with --restore: per result)"},
        } + checks + QList<OptionHelp>{failed, retries},
        {"orvoctl history --mac 02:4E:56:06:00:01", "orvoctl history --last 20 --since 7d",
         "orvoctl history --json > journal.json",
         "orvoctl history --restore k7m2x9qa --dry-run"},
    };
    return list;
}

// Each option becomes "  names value" with its text at column 29. A head shorter than 28 is padded
// to 29, so at least two blanks come before the text: "  -i, --interface ADDR|NAME" is 27
// characters and gets two. A longer head stands alone, and its text starts on the next line,
// indented 29.
QString optionLines(const QList<OptionHelp> &options)
{
    QString text;
    for (const OptionHelp &option : options) {
        QString head = QStringLiteral("  ") + option.names;
        if (!option.value.isEmpty())
            head += QLatin1Char(' ') + option.value;
        QString body = option.text;
        // A text of several lines continues at column 29, under its first line.
        body.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(29, QLatin1Char(' ')));
        text += head.size() < 28 ? head.leftJustified(29) + body
                                 : head + QLatin1Char('\n') + QString(29, QLatin1Char(' ')) + body;
        text += QLatin1Char('\n');
    }
    return text;
}

// Takes the last of the comma-separated names and drops its first two characters: "-i,
// --interface" gives "interface", "--json" gives "json". The long form must therefore come last
// and begin with two dashes.
QString longName(const OptionHelp &option)
{
    const QString last = option.names.split(QStringLiteral(", ")).last();
    return last.mid(2);
}

} // namespace

// A function-local static, built on the first call and never changed afterwards, so the references
// and the pointers commandHelp hands out stay valid until the program ends.
const QList<CommandHelp> &commands()
{
    static const QList<CommandHelp> list = buildCommands();
    return list;
}

// An exact, case-sensitive match on the name. Returns nullptr for "help" and for any unknown name,
// because help has no entry in the table.
const CommandHelp *commandHelp(const QString &name)
{
    for (const CommandHelp &command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// --version is not among these, so optionNamesOf never returns it; helpText prints it as a fixed
// line of its own.
const QList<OptionHelp> &commonOptions()
{
    static const QList<OptionHelp> options{
        {"-i, --interface", "ADDR|NAME", "the local IPv4 address or interface to work on; needed when the\n"
                                         "computer has several and no default is set (below)"},
        {"-t, --timeout", "SECONDS", "how long to listen for devices: 0.001 to 3600 (default 3)"},
        {"-q, --quiet", "", "nothing on standard output; errors, and the devices not\n"
                            "confirmed, on standard error"},
        {"-v, --verbose", "", "the protocol's debug lines on standard error"},
        {"-h, --help", "", "the help of the command, or of orvoctl"},
    };
    return options;
}

// The common names come first, then the command's own in table order. A command with no entry in
// the table gets only the common names.
QStringList optionNamesOf(const QString &command)
{
    QStringList names;
    for (const OptionHelp &option : commonOptions())
        names << longName(option);
    if (const CommandHelp *help = commandHelp(command)) {
        for (const OptionHelp &option : help->options)
            names << longName(option);
    }
    return names;
}

// Rebuilds each command's name list on every call. A common option such as "timeout" therefore
// gives every command in the table, never "help".
QStringList commandsTaking(const QString &option)
{
    QStringList names;
    for (const CommandHelp &command : commands()) {
        if (optionNamesOf(command.name).contains(option))
            names << command.name;
    }
    return names;
}

// The sections, in order: usage and intro, the commands with their summaries, the help line,
// device naming, the common options, each command's option names, the apply file, the default
// interface, results, exit codes, and one example per command.
QString helpText()
{
    QString text = QStringLiteral("Usage: orvoctl [OPTIONS] COMMAND [ARGUMENTS]\n\n") + QString::fromLatin1(Intro)
        + QStringLiteral("\nCommands:\n");
    for (const CommandHelp &command : commands()) {
        QString summary = command.summary;
        summary.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(23, QLatin1Char(' ')));
        // The synopsis is padded to 21 columns, so after the two leading blanks the summary starts
        // at column 23; that is why each line break is followed by 23 blanks. "set DEVICE
        // SETTINGS" is 19 characters and gets two blanks. A synopsis of 21 or more characters is
        // not cut and leaves no gap.
        text += QStringLiteral("  ") + command.synopsis.leftJustified(21) + summary + QLatin1Char('\n');
    }
    // help has no entry in the command table, so its line is written out by hand in the same
    // columns.
    text += QStringLiteral("  help [COMMAND]       this text, or a command's options and examples\n"
                           "                       (the same as orvoctl COMMAND --help)\n\n");
    text += QString::fromLatin1(Devices) + QStringLiteral("\nOptions of every command:\n") + optionLines(commonOptions())
        + QStringLiteral("  --version                  the version\n\n");
    text += QStringLiteral("Options of one command (orvoctl help COMMAND tells more):\n");
    for (const CommandHelp &command : commands()) {
        QStringList names;
        for (const OptionHelp &option : command.options)
            names << (option.value.isEmpty() ? option.names : option.names + QLatin1Char(' ') + option.value);
        // The name, after two blanks, is padded to 9, so the option names begin at column 11;
        // continuation lines use the same indent.
        QString line = QStringLiteral("  ") + command.name.leftJustified(9);
        int width = line.size();
        // Items are "names value" joined by ", ". Before an item that would take the line past 88
        // columns, the blank left after the last comma is chopped, the comma stays at the end of
        // the line, and a new line indented 11 begins.
        for (int i = 0; i < names.size(); ++i) {
            const QString item = names.at(i) + (i + 1 < names.size() ? QStringLiteral(", ") : QString());
            if (width + item.size() > 88) {
                line.chop(1);  // the blank after the comma
                line += QLatin1Char('\n') + QString(11, QLatin1Char(' '));
                width = 11;
            }
            line += item;
            width += item.size();
        }
        // trimmed() drops the two leading blanks as well as any trailing padding, so the two
        // blanks are prepended again.
        text += line.trimmed().prepend(QStringLiteral("  ")) + QLatin1Char('\n');
    }
    // ApplyFile ends in its own line feed; the one added here leaves a blank line before the next
    // section.
    text += QLatin1Char('\n') + QString::fromLatin1(ApplyFile) + QLatin1Char('\n');
    text += QString::fromLatin1(DefaultInterface) + QLatin1Char('\n') + QString::fromLatin1(Results) + QLatin1Char('\n')
        + QString::fromLatin1(ExitCodes);
    text += QStringLiteral("\nExamples:\n");
    // Only each command's first example; commandHelpText prints them all.
    for (const CommandHelp &command : commands())
        text += QStringLiteral("  ") + command.examples.first() + QLatin1Char('\n');
    return text;
}

// Returns an empty string for an unknown name or for "help", so the caller can tell it apart from
// a real text.
QString commandHelpText(const QString &name)
{
    const CommandHelp *command = commandHelp(name);
    if (!command)
        return QString();
    QString text = QStringLiteral("Usage: orvoctl [OPTIONS] %1\n\n%2\n").arg(command->synopsis, command->details);
    // Only show, set, reboot and default have DEVICE in their synopsis and get the naming rules;
    // list, apply and history do not.
    if (command->synopsis.contains(QLatin1String("DEVICE")))
        text += QLatin1Char('\n') + QString::fromLatin1(Devices);
    // Only the command's own options go here; the common ones follow in a block of their own.
    text += QStringLiteral("\nOptions of %1:\n").arg(command->name) + optionLines(command->options);
    text += QStringLiteral("\nOptions of every command:\n") + optionLines(commonOptions());
    text += QStringLiteral("\nExamples:\n");
    for (const QString &example : command->examples)
        text += QStringLiteral("  ") + example + QLatin1Char('\n');
    text += QStringLiteral("\n") + QString::fromLatin1(ExitCodes);
    return text;
}

} // namespace Cli
