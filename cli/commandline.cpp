/*
 * Turns orvoctl's argument list into a ParseResult that holds a help or version request, a usage
 * error, or a checked Invocation. Every option is first registered with QCommandLineParser, with
 * the address options taken from the AddressOptions table, and the line is parsed without making
 * the process exit. Help is decided first, then parse errors, version, the command and its
 * positional arguments. Then come the options each command may take, and the output, timing,
 * history and set rules. The AddressOptions table maps each address option name to its
 * SettingChanges field, so the same loops register, read and check all of them.
 */
#include "commandline.h"

#include "help.h"
#include "settingscheck.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <cmath>

namespace Cli {

namespace {

// Pairs a long option name with a pointer to the SettingChanges member it fills, so one loop can
// handle every address option.
struct SettingOption {
    const char *name;
    std::optional<QString> SettingChanges::*field;
};

// The order here is the order of the checks in parseCommandLine, so the first bad value in this
// order is the one reported.
const SettingOption AddressOptions[] = {
    {"ip", &SettingChanges::ip},
    {"mask", &SettingChanges::netmask},
    {"gateway", &SettingChanges::gateway},
    {"dns1", &SettingChanges::primaryDns},
    {"dns2", &SettingChanges::secondaryDns},
};

} // namespace


const QStringList &deviceFieldKeys()
{
    // Built once; the order is the default column order and is also the order of the list quoted
    // in the --fields error.
    static const QStringList keys{"mac", "name", "mode", "ip", "mask", "gateway", "dns1", "dns2", "model", "vid", "pid"};
    return keys;
}

namespace {

// A number that is finite and within [low, high]; none otherwise (nan, inf, 1e999, text).
std::optional<double> boundedNumber(const QString &text, double low, double high)
{
    bool ok = false;
    // Surrounding blanks are allowed, so " 5 " reads as 5.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

// The pace the test sandbox asks for (ORVO_TEST_TIMING_SCALE, 0.001 to 10), honoured only
// inside it: scripts/sandbox marks its private network namespace with ORVO_SANDBOX=1, and
// the host's own namespace is never one. Anywhere else a run keeps the devices' pauses.
double sandboxTimingScale()
{
    const QString wanted = qEnvironmentVariable("ORVO_TEST_TIMING_SCALE");
    // Both variables are needed; with either missing the pace stays 1.0.
    if (wanted.isEmpty() || qEnvironmentVariable("ORVO_SANDBOX") != QLatin1String("1"))
        return 1.0;
    // Each network namespace link names its namespace. The scale is refused when either link
    // cannot be read, or when this process shares pid 1's namespace.
    const QString ours = QFileInfo(QStringLiteral("/proc/self/ns/net")).symLinkTarget();
    const QString hosts = QFileInfo(QStringLiteral("/proc/1/ns/net")).symLinkTarget();
    if (ours.isEmpty() || ours == hosts)
        return 1.0;
    // A scale outside 0.001 to 10, or one that is not a number, falls back silently to 1.0 rather
    // than being a usage error.
    return boundedNumber(wanted, 0.001, 10).value_or(1.0);
}

// --since: an ISO 8601 date or date and time (UTC unless it names its offset), or a span
// back from now: 30m, 12h, 7d. Invalid when it is none of these.
QDateTime sinceTime(const QString &given, const QDateTime &now)
{
    const QString text = given.trimmed();
    // At most six digits and a lower-case unit, so "12H" or "1234567d" falls through to the ISO
    // parse and comes out invalid.
    static const QRegularExpression span(QStringLiteral("^([0-9]{1,6})([mhd])$"));
    const QRegularExpressionMatch match = span.match(text);
    if (match.hasMatch()) {
        const qint64 amount = match.captured(1).toLongLong();
        // For example, "12h" gives 12 * 3600 = 43200 seconds, and the result lies that far before
        // now.
        const qint64 unit = match.captured(2) == QLatin1String("m") ? 60 : match.captured(2) == QLatin1String("h") ? 3600 : 86400;
        return now.addSecs(-amount * unit);
    }
    // An ISO date and time written without an offset comes back as local time.
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid()) {
        // When the text is not a full date and time, a bare date is tried and taken as midnight
        // UTC.
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            time = QDateTime(date, QTime(0, 0), Qt::UTC);
    } else if (time.timeSpec() == Qt::LocalTime) {
        // This relabels the wall-clock time as UTC without shifting it, so 08:00 stays 08:00 UTC.
        time.setTimeSpec(Qt::UTC);
    }
    // A time that names its offset is converted here, so 08:00+02:00 becomes 06:00 UTC. An invalid
    // time stays invalid.
    return time.toUTC();
}

// An address typed with a leading zero, refused: other programs read 010 as octal (8).
QString leadingZero(const QString &text)
{
    // Expects text that hasLeadingZero has flagged and that ipv4Value can still read, because its
    // result is dereferenced unchecked. The suggested spelling is that value written back without
    // leading zeros.
    return QStringLiteral("\"%1\" has a number with a leading zero, which other programs read as octal; write %2")
        .arg(text, SettingsCheck::ipv4Text(*SettingsCheck::ipv4Value(text)));
}

// "a, b and c"
QString spoken(const QStringList &names)
{
    // No names give an empty string and one name gives itself.
    if (names.size() < 2)
        return names.join(QString());
    // For example, three names a, b, c give "a, b" then " and c".
    return QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + names.last();
}

// How a DEVICE argument names its device; empty error when it is usable.
QString checkDeviceName(const QString &text, QString *mac)
{
    *mac = normalizedMac(text);
    // The leading-zero refusal comes before every other check, so such text is never taken as a
    // host name.
    if (SettingsCheck::hasLeadingZero(text))
        return leadingZero(text);
    // A normalised MAC or a full IPv4 address is enough. When the text is a MAC, *mac now holds
    // its normalised form.
    if (!mac->isEmpty() || SettingsCheck::isCompleteIpv4(text))
        return QString();
    // Text that only looks like a MAC or an address gets an error about that form rather than
    // being taken as a host name. For example, "192.168.1" matches addressLike, and so does any
    // name made only of digits and dots.
    static const QRegularExpression macLike(QStringLiteral("^[0-9A-Fa-f]{1,2}([:-][0-9A-Fa-f]{1,2})+$"));
    static const QRegularExpression addressLike(QStringLiteral("^[0-9.]+$"));
    if (macLike.match(text).hasMatch())
        return QStringLiteral("\"%1\" is not a MAC address (such as 02:4E:56:06:00:01)").arg(text);
    if (addressLike.match(text).hasMatch())
        return QStringLiteral("\"%1\" is not an IPv4 address (four numbers from 0 to 255, such as 192.168.1.20)").arg(text);
    // A device already named otherwise than the checks allow today must still be reachable.
    const bool printable = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
    // What is left is a host name of 1 to HostNameMaxLength characters, each printable ASCII from
    // 0x21 to 0x7E, so no blank.
    if (text.isEmpty() || text.size() > SettingsCheck::HostNameMaxLength || !printable)
        return QStringLiteral("\"%1\" is neither a MAC address, an IPv4 address nor a host name (up to 15 letters, "
                              "digits and punctuation, no blank)")
            .arg(text);
    return QString();
}

// 24 -> 255.255.255.0
QString prefixMask(int prefix)
{
    // Prefix 0 is special-cased because shifting a 32-bit value by 32 is undefined. For 24, ~0 <<
    // 8 is 0xFFFFFF00, which gives 255.255.255.0.
    const quint32 mask = prefix == 0 ? 0 : ~quint32(0) << (32 - prefix);
    return QStringLiteral("%1.%2.%3.%4").arg(mask >> 24).arg((mask >> 16) & 255).arg((mask >> 8) & 255).arg(mask & 255);
}

} // namespace

ParseResult parseCommandLine(const QStringList &arguments)
{
    ParseResult result;
    QCommandLineParser parser;
    // The option names are listed short first, so names().last() is the long name that the later
    // checks use.
    const QCommandLineOption interfaceOption({QStringLiteral("i"), QStringLiteral("interface")}, QString(),
                                             QStringLiteral("ADDR|NAME"));
    const QCommandLineOption timeoutOption({QStringLiteral("t"), QStringLiteral("timeout")}, QString(),
                                           QStringLiteral("SECONDS"));
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption jsonLinesOption(QStringLiteral("json-lines"));
    const QCommandLineOption csvOption(QStringLiteral("csv"));
    const QCommandLineOption noHeaderOption(QStringLiteral("no-header"));
    const QCommandLineOption fieldsOption(QStringLiteral("fields"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption failedOption(QStringLiteral("failed"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption yesOption(QStringList{QStringLiteral("y"), QStringLiteral("yes")});
    const QCommandLineOption quietOption(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    const QCommandLineOption verboseOption(QStringList{QStringLiteral("v"), QStringLiteral("verbose")});
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption retriesOption({QStringLiteral("r"), QStringLiteral("retries")}, QString(), QStringLiteral("N"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption dhcpOption(QStringLiteral("dhcp"));
    const QCommandLineOption staticOption(QStringLiteral("static"));
    const QCommandLineOption dryRunOption(QStringLiteral("dry-run"));
    const QCommandLineOption macOption(QStringLiteral("mac"), QString(), QStringLiteral("MAC"));
    const QCommandLineOption restoreOption(QStringLiteral("restore"), QString(), QStringLiteral("ENTRY"));
    const QCommandLineOption lastOption(QStringLiteral("last"), QString(), QStringLiteral("N"));
    const QCommandLineOption sinceOption(QStringLiteral("since"), QString(), QStringLiteral("TIME"));
    parser.addOptions({interfaceOption, timeoutOption, jsonOption, jsonLinesOption, csvOption, noHeaderOption,
                       fieldsOption, failedOption, yesOption, quietOption, verboseOption, helpOption, versionOption,
                       retriesOption, nameOption, dhcpOption, staticOption, dryRunOption, macOption,
                       restoreOption, lastOption, sinceOption});
    // These options are left out of the lookup list further down, so they are checked under their
    // own names and then again in the loop that follows it.
    for (const SettingOption &option : AddressOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), QString(), QStringLiteral("ADDRESS")));

    // Returns a copy of result that has the error set, so an errorCommand recorded earlier goes
    // with it.
    auto usage = [&result](const QString &error) {
        result.error = error;
        return result;
    };
    // parse() rather than process(), so a bad line neither prints nor exits, and its error can
    // wait until help has been ruled out.
    const bool parsed = parser.parse(arguments);
    QStringList positional = parser.positionalArguments();
    // The first positional argument is the command; only its arguments stay in positional.
    const QString command = positional.isEmpty() ? QString() : positional.takeFirst();
    QStringList commandNames;
    for (const CommandHelp &help : commands())
        commandNames << help.name;
    // Set only for a known command, so the hint to its help never names a command that does not
    // exist.
    if (commandNames.contains(command))
        result.errorCommand = command;
    const QString known = commandNames.join(QStringLiteral(", "));

    // Help wins over everything else on the line, so that "set --help" needs no device.
    if (command == QLatin1String("help") || (parsed && parser.isSet(helpOption))) {
        // "help set" and "set --help" both give the topic set; a bare "--help" or "help" gives an
        // empty topic, meaning the general help.
        const QString topic = command == QLatin1String("help") ? positional.value(0) : command;
        // "help" itself wins even when parsing failed, but --help counts only on a line that
        // parsed.
        if (positional.size() > 1 && command == QLatin1String("help"))
            return usage(QStringLiteral("help takes one command (%1)").arg(known));
        if (!topic.isEmpty() && !commandNames.contains(topic))
            return usage(QStringLiteral("no help for \"%1\"; the commands are %2").arg(topic, known));
        result.help = true;
        result.helpCommand = topic;
        return result;
    }
    if (!parsed)
        return usage(parser.errorText());
    // Checked before the command, so "--version" alone is enough.
    if (parser.isSet(versionOption)) {
        result.version = true;
        return result;
    }
    if (command.isEmpty())
        return usage(QStringLiteral("no command given (%1)").arg(known));
    if (!commandNames.contains(command))
        return usage(QStringLiteral("unknown command \"%1\" (%2)").arg(command, known));

    Invocation invocation;
    invocation.command = command;
    if (command == QLatin1String("list") || command == QLatin1String("history")) {
        if (!positional.isEmpty())
            return usage(QStringLiteral("%1 takes no arguments, found \"%2\"").arg(command, positional.first()));
    } else if (command == QLatin1String("apply")) {
        // The name is kept as given, including "-".
        if (positional.size() != 1)
            return usage(QStringLiteral("apply takes one file name, or - for standard input"));
        invocation.file = positional.first();
    } else {
        if (positional.size() != 1)
            return usage(QStringLiteral("%1 takes one device: a MAC address, an IPv4 address or a host name").arg(command));
        // The device is trimmed before the checks, and checkDeviceName fills invocation.mac when
        // the text is a MAC.
        const QString problem = checkDeviceName(positional.first().trimmed(), &invocation.mac);
        if (!problem.isEmpty())
            return usage(problem);
        // A device named by MAC is stored in its normalised form; otherwise the trimmed text is
        // kept.
        invocation.device = invocation.mac.isEmpty() ? positional.first().trimmed() : invocation.mac;
    }

    // Options that belong to some commands only, as their help lists them.
    const QStringList accepted = optionNamesOf(command);
    // optionNames() gives the names as typed, so "-t" appears as "t" and must be mapped to its
    // long name.
    for (const QString &name : parser.optionNames()) {
        const QCommandLineOption *definition = nullptr;
        for (const QCommandLineOption *option : {&interfaceOption, &timeoutOption, &jsonOption, &jsonLinesOption,
                                                 &csvOption, &noHeaderOption, &fieldsOption, &failedOption, &yesOption,
                                                 &quietOption, &verboseOption, &nameOption, &dhcpOption, &staticOption,
                                                 &dryRunOption, &macOption, &restoreOption, &lastOption, &sinceOption}) {
            // A name found in none of these options stays as typed for the test that follows.
            if (option->names().contains(name))
                definition = option;
        }
        const QString longName = definition ? definition->names().last() : name;
        // For example, a --csv given to a command whose help does not list it is refused here,
        // naming every command that takes it.
        if (commandsTaking(longName).isEmpty() || accepted.contains(longName))
            continue;  // --version and the address options handled below
        return usage(QStringLiteral("--%1 belongs to %2, not to %3").arg(longName, spoken(commandsTaking(longName)), command));
    }
    for (const SettingOption &option : AddressOptions) {
        const QString name = QString::fromLatin1(option.name);
        // Every address option belongs only to set, so the message can name set directly.
        if (parser.isSet(name) && !accepted.contains(name))
            return usage(QStringLiteral("--%1 belongs to set, not to %2").arg(name, command));
    }

    // Each flag counts as 0 or 1; two or more is a conflict.
    const int formats = int(parser.isSet(jsonOption)) + int(parser.isSet(jsonLinesOption)) + int(parser.isSet(csvOption));
    if (formats > 1)
        return usage(QStringLiteral("--json, --json-lines and --csv exclude each other; choose one"));
    // Without any of the three flags the output is the table.
    invocation.format = parser.isSet(jsonOption)    ? Format::Json
        : parser.isSet(jsonLinesOption)             ? Format::JsonLines
        : parser.isSet(csvOption)                   ? Format::Csv
                                                    : Format::Table;
    invocation.quiet = parser.isSet(quietOption);
    if (invocation.quiet && formats > 0)
        return usage(QStringLiteral("--quiet prints nothing on standard output, so it takes no --json, --json-lines "
                                    "or --csv"));
    invocation.noHeader = parser.isSet(noHeaderOption);
    // Allowed with the table and with --csv only.
    if (invocation.noHeader && (invocation.format == Format::Json || invocation.format == Format::JsonLines))
        return usage(QStringLiteral("--no-header belongs to the table and --csv; JSON has no header"));
    if (parser.isSet(fieldsOption)) {
        const QString allowed = deviceFieldKeys().join(QLatin1Char(','));
        // Case and blanks around each name are ignored and the order given is kept. An empty part,
        // as in "mac,,ip", is refused as not a field.
        for (const QString &part : parser.value(fieldsOption).split(QLatin1Char(','))) {
            const QString field = part.trimmed().toLower();
            if (!deviceFieldKeys().contains(field))
                return usage(QStringLiteral("--fields: \"%1\" is not a field; the fields are %2").arg(part.trimmed(), allowed));
            if (invocation.fields.contains(field))
                return usage(QStringLiteral("--fields: \"%1\" is named twice").arg(field));
            invocation.fields << field;
        }
    }
    if (parser.isSet(failedOption)) {
        invocation.failedFile = parser.value(failedOption);
        // An explicit empty value such as --failed= is refused here.
        if (invocation.failedFile.isEmpty())
            return usage(QStringLiteral("--failed needs a file name"));
    }
    invocation.interface = parser.value(interfaceOption);
    // A blank value is refused, but a non-blank one is stored untrimmed.
    if (parser.isSet(interfaceOption) && invocation.interface.trimmed().isEmpty())
        return usage(QStringLiteral("--interface needs an address or an interface name"));
    invocation.verbose = parser.isSet(verboseOption);
    invocation.yes = parser.isSet(yesOption);
    invocation.dryRun = parser.isSet(dryRunOption);
    if (parser.isSet(timeoutOption)) {
        // The value is taken in seconds and must be finite.
        const std::optional<double> seconds = boundedNumber(parser.value(timeoutOption), 0.001, 3600);
        if (!seconds)
            return usage(QStringLiteral("--timeout needs a number of seconds from 0.001 to 3600, found \"%1\"")
                             .arg(parser.value(timeoutOption)));
        // Milliseconds, rounded: 2.5 gives 2500 and 0.0014 gives 1, and the result is never below
        // 1.
        invocation.timeoutMs = qMax(1, int(std::lround(*seconds * 1000)));
    }
    if (parser.isSet(retriesOption)) {
        bool ok = false;
        invocation.retries = parser.value(retriesOption).toInt(&ok);
        // Any text that toInt cannot read, or a count outside 0 to 5, is refused.
        if (!ok || invocation.retries < 0 || invocation.retries > 5)
            return usage(QStringLiteral("--retries needs a number from 0 to 5, found \"%1\"").arg(parser.value(retriesOption)));
    }
    // Read for every command; outside the sandbox it is always 1.0.
    invocation.timingScale = sandboxTimingScale();

    if (command == QLatin1String("history")) {
        if (parser.isSet(macOption)) {
            // An empty result means the value is not a MAC at all.
            invocation.historyMac = normalizedMac(parser.value(macOption));
            if (invocation.historyMac.isEmpty())
                return usage(QStringLiteral("--mac \"%1\" is not a MAC address (such as 02:4E:56:06:00:01)")
                                 .arg(parser.value(macOption)));
        }
        // Trimmed and lower-cased, so entry ids match regardless of case.
        invocation.restoreEntry = parser.value(restoreOption).trimmed().toLower();
        if (parser.isSet(restoreOption) && invocation.restoreEntry.isEmpty())
            return usage(QStringLiteral("--restore needs the id of a journal entry, as history lists it"));
        if (parser.isSet(restoreOption) && parser.isSet(macOption))
            return usage(QStringLiteral("--mac and --restore exclude each other: an entry names its device"));
        if (parser.isSet(restoreOption) && (parser.isSet(lastOption) || parser.isSet(sinceOption)))
            return usage(QStringLiteral("--last and --since list entries; --restore takes one"));
        // A restore names one entry, so it can take neither of the listing filters.
        if (parser.isSet(lastOption)) {
            // The digit pattern keeps signs, blanks and more than seven digits out before toInt is
            // trusted; "0" matches but is refused by the test against 1.
            static const QRegularExpression count(QStringLiteral("^[0-9]{1,7}$"));
            const QString text = parser.value(lastOption).trimmed();
            invocation.historyLast = text.toInt();
            if (!count.match(text).hasMatch() || invocation.historyLast < 1)
                return usage(QStringLiteral("--last needs a number of entries from 1 to 9999999, found \"%1\"").arg(text));
        }
        if (parser.isSet(sinceOption)) {
            // A span such as 7d counts back from the current UTC time.
            invocation.historySince = sinceTime(parser.value(sinceOption), QDateTime::currentDateTimeUtc());
            if (!invocation.historySince.isValid())
                return usage(QStringLiteral("--since needs a time such as 2026-12-01, 2026-12-01T08:00 (UTC), 12h or 7d, "
                                            "found \"%1\"").arg(parser.value(sinceOption)));
        }
        if (!parser.isSet(restoreOption)) {
            // These options only make sense when history restores an entry.
            for (const QCommandLineOption *option : {&dryRunOption, &yesOption, &failedOption, &retriesOption}) {
                if (parser.isSet(*option))
                    return usage(QStringLiteral("--%1 belongs to history --restore").arg(option->names().last()));
            }
        }
    }
    if (command == QLatin1String("set")) {
        SettingChanges &changes = invocation.changes;
        // The name is taken as given, while the address values below are trimmed.
        if (parser.isSet(nameOption))
            changes.name = parser.value(nameOption);
        for (const SettingOption &option : AddressOptions) {
            if (parser.isSet(QString::fromLatin1(option.name)))
                changes.*option.field = parser.value(QString::fromLatin1(option.name)).trimmed();
        }
        // --ip A/PREFIX: the prefix gives the mask.
        if (changes.ip && changes.ip->contains(QLatin1Char('/'))) {
            const QString given = *changes.ip;
            // Everything after the first slash, so "a/24/5" gives "24/5", which the digit pattern
            // refuses.
            const QString prefixText = given.section(QLatin1Char('/'), 1);
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
            // Allows one or two digits only, so "024" is refused even though it reads as 24.
            const int prefix = prefixText.toInt();
            // The masks a device may take are /8 to /30 (the settings checker's rule).
            if (!digits.match(prefixText).hasMatch() || prefix < 8 || prefix > 30)
                return usage(QStringLiteral("--ip \"%1\": the prefix length is a number from 8 to 30, such as "
                                            "192.168.1.20/24")
                                 .arg(given));
            changes.ip = given.section(QLatin1Char('/'), 0, 0);
            const QString mask = prefixMask(prefix);
            // Only a --mask that is itself a contiguous mask can conflict, and it is compared in
            // normalised form, so one equal to the prefix's mask passes.
            if (changes.netmask && SettingsCheck::isContiguousMask(*changes.netmask)
                && SettingsCheck::normalisedIpv4(*changes.netmask) != mask)
                return usage(QStringLiteral("--ip %1 means the mask %2, but --mask is %3; give one of them")
                                 .arg(given, mask, *changes.netmask));
            changes.netmask = mask;
        }
        // Runs after the prefix has been split off, so a mask that came from a prefix is checked
        // with the rest.
        for (const SettingOption &option : AddressOptions) {
            const std::optional<QString> &value = changes.*option.field;
            const bool mask = option.field == &SettingChanges::netmask;
            const bool dns = option.field == &SettingChanges::primaryDns || option.field == &SettingChanges::secondaryDns;
            if (value && SettingsCheck::hasLeadingZero(*value))
                return usage(QStringLiteral("--%1 %2").arg(QLatin1String(option.name), leadingZero(*value)));
            // A DNS value that names no server is accepted without the IPv4 check.
            if (value && dns && SettingsCheck::isNoAddress(*value))
                continue;  // no server
            // The mask must have contiguous ones; every other option must be a full IPv4 address.
            if (value && !(mask ? SettingsCheck::isContiguousMask(*value) : SettingsCheck::isCompleteIpv4(*value)))
                return usage(QStringLiteral("--%1 \"%2\" is not %3")
                                 .arg(QLatin1String(option.name), *value,
                                      mask ? QStringLiteral("a netmask (contiguous ones, such as 255.255.255.0)")
                                           : QStringLiteral("an IPv4 address (four numbers from 0 to 255)")));
        }
        if (parser.isSet(dhcpOption) && parser.isSet(staticOption))
            return usage(QStringLiteral("--dhcp and --static exclude each other"));
        if (parser.isSet(dhcpOption) && changes.anyAddress())
            return usage(QStringLiteral("--dhcp takes no --ip, --mask, --gateway, --dns1 or --dns2"));
        // Any address option implies a static address even without --static.
        if (parser.isSet(dhcpOption))
            changes.mode = SettingChanges::Mode::Dhcp;
        else if (parser.isSet(staticOption) || changes.anyAddress())
            changes.mode = SettingChanges::Mode::Static;
        // For example, "set DEVICE --static" alone passes, because the mode counts as a setting.
        if (changes.isEmpty())
            return usage(QStringLiteral("set needs a setting: --name, --dhcp, --static, --ip, --mask, --gateway, "
                                        "--dns1 or --dns2"));
    }
    // Reached only when every check above has passed.
    result.invocation = invocation;
    return result;
}

} // namespace Cli
