#include "commandline.h"

#include "settingscheck.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace Cli {

namespace {

const char *Help = R"(Usage: orvoctl [OPTIONS] COMMAND [ARGUMENTS]

Finds ORVO cameras and KPL-500 panels on the local network (UDP port 5002) and changes
their network settings, without a display. Every change goes through the same steps as
the window's Save and Default buttons, and every device's answer is reported.

Commands:
  list                 the devices that answer: a table, or --json, or --csv
  show MAC             one device with its model
  set MAC SETTINGS     change a device's settings (below); the device restarts when it
                       carries the maker's MAC prefix 02:4E:56:06:
  reboot MAC           restart a device
  default MAC          restore a device's factory settings (asks first unless --yes)
  apply FILE.csv       change many devices at once, side by side: one line per device
  help                 this text

Settings of set (a setting not given keeps the device's value):
  --name NAME          host name
  --dhcp               take the address from a DHCP server
  --static             keep a fixed address (the device's own values unless given)
  --ip A  --mask M  --gateway G  --dns1 D  --dns2 D
                       a fixed address and its settings (implies --static)

The apply file: comma-separated values (RFC 4180) with a header line naming the columns:
  mac (required), name, mode (dhcp or static), ip, mask, gateway, dns1, dns2, in any
  order. An empty cell keeps the device's value; an address cell implies mode static.
  Lines starting with # and empty lines are skipped. A bad line or setting stops the run
  before any device is changed, naming the line and the field.

Options:
  -i, --interface ADDR|NAME  the local IPv4 address or interface to work on; needed when
                       the computer has several (the error lists them)
  -t, --timeout SECONDS      how long to listen for devices (default 3); set, show,
                       reboot, default and apply stop listening once all their devices answered
  --json               results (or the list) as JSON: one object per device
  --csv                the list as CSV (list and show)
  -y, --yes            do not ask before restoring factory settings
  -v, --verbose        the protocol's debug lines on standard error
  -h, --help           this text
  --version            the version

Results: one line per device: confirmed, refused (with the settings refused), no answer
(with the commands unanswered), different after the restart (with the settings),
not found, or not listed (it answered, but the table holds 100 devices).

Exit codes:
  0  every device confirmed (list, show: devices found)
  1  could not work: no usable interface, the socket could not be bound, or the factory
     reset was not confirmed at the question
  2  usage error: bad command line, bad CSV line or setting, several interfaces and no
     --interface, or an --interface that is not offered; nothing was changed
  3  some device refused a setting
  4  some device did not confirm: no answer, not found, or different after the restart
  5  no device found

Examples:
  orvoctl list --timeout 2
  orvoctl --interface eth0 set 02:4E:56:06:00:01 --ip 192.168.1.20 --mask 255.255.255.0 \
      --gateway 192.168.1.1 --dns1 192.168.1.1 --dns2 8.8.8.8
  orvoctl apply rack.csv --json > rack-result.json
)";

struct SettingOption {
    const char *name;
    std::optional<QString> SettingChanges::*field;
};

const SettingOption AddressOptions[] = {
    {"ip", &SettingChanges::ip},
    {"mask", &SettingChanges::netmask},
    {"gateway", &SettingChanges::gateway},
    {"dns1", &SettingChanges::primaryDns},
    {"dns2", &SettingChanges::secondaryDns},
};

} // namespace

QString normalizedMac(const QString &text)
{
    QString hex = text.trimmed();
    static const QRegularExpression separated(QStringLiteral("^([0-9A-Fa-f]{2})([:-][0-9A-Fa-f]{2}){5}$"));
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Fa-f]{12}$"));
    if (separated.match(hex).hasMatch())
        hex.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    else if (!plain.match(hex).hasMatch())
        return QString();
    hex = hex.toUpper();
    QStringList groups;
    for (int i = 0; i < 12; i += 2)
        groups << hex.mid(i, 2);
    return groups.join(QLatin1Char(':'));
}

QString helpText()
{
    return QString::fromLatin1(Help);
}

ParseResult parseCommandLine(const QStringList &arguments)
{
    ParseResult result;
    QCommandLineParser parser;
    const QCommandLineOption interfaceOption({QStringLiteral("i"), QStringLiteral("interface")}, QString(),
                                             QStringLiteral("ADDR|NAME"));
    const QCommandLineOption timeoutOption({QStringLiteral("t"), QStringLiteral("timeout")}, QString(),
                                           QStringLiteral("SECONDS"));
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption csvOption(QStringLiteral("csv"));
    const QCommandLineOption yesOption(QStringList{QStringLiteral("y"), QStringLiteral("yes")});
    const QCommandLineOption verboseOption(QStringList{QStringLiteral("v"), QStringLiteral("verbose")});
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption timingOption(QStringLiteral("timing-scale"), QString(), QStringLiteral("FACTOR"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption dhcpOption(QStringLiteral("dhcp"));
    const QCommandLineOption staticOption(QStringLiteral("static"));
    parser.addOptions({interfaceOption, timeoutOption, jsonOption, csvOption, yesOption, verboseOption, helpOption,
                       versionOption, timingOption, nameOption, dhcpOption, staticOption});
    for (const SettingOption &option : AddressOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), QString(), QStringLiteral("ADDRESS")));

    auto usage = [&result](const QString &error) {
        result.error = error;
        return result;
    };
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (parser.isSet(helpOption)) {
        result.help = true;
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.version = true;
        return result;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QStringLiteral("no command given (list, show, set, reboot, default, apply)"));
    Invocation invocation;
    invocation.command = positional.takeFirst();
    const QString &command = invocation.command;
    if (command == QLatin1String("help")) {
        result.help = true;
        return result;
    }
    static const QStringList commands{"list", "show", "set", "reboot", "default", "apply"};
    if (!commands.contains(command))
        return usage(QStringLiteral("unknown command \"%1\" (list, show, set, reboot, default, apply)").arg(command));

    if (command == QLatin1String("list")) {
        if (!positional.isEmpty())
            return usage(QStringLiteral("list takes no arguments, found \"%1\"").arg(positional.first()));
    } else if (command == QLatin1String("apply")) {
        if (positional.size() != 1)
            return usage(QStringLiteral("apply takes one file name"));
        invocation.file = positional.first();
    } else {
        if (positional.size() != 1)
            return usage(QStringLiteral("%1 takes one MAC address").arg(command));
        invocation.mac = normalizedMac(positional.first());
        if (invocation.mac.isEmpty())
            return usage(QStringLiteral("\"%1\" is not a MAC address (such as 02:4E:56:06:00:01)").arg(positional.first()));
    }

    // Options that belong to one command only.
    const bool isSet = command == QLatin1String("set");
    QStringList settingOptions{QStringLiteral("name"), QStringLiteral("dhcp"), QStringLiteral("static")};
    for (const SettingOption &option : AddressOptions)
        settingOptions << QString::fromLatin1(option.name);
    for (const QString &name : qAsConst(settingOptions)) {
        if (!isSet && parser.isSet(name))
            return usage(QStringLiteral("--%1 belongs to set, not to %2").arg(name, command));
    }
    if (parser.isSet(csvOption) && command != QLatin1String("list") && command != QLatin1String("show"))
        return usage(QStringLiteral("--csv belongs to list and show; %1 reports with --json").arg(command));
    if (parser.isSet(csvOption) && parser.isSet(jsonOption))
        return usage(QStringLiteral("--json and --csv exclude each other"));
    if (parser.isSet(yesOption) && command != QLatin1String("default"))
        return usage(QStringLiteral("--yes belongs to default, not to %1").arg(command));

    invocation.format = parser.isSet(jsonOption) ? Format::Json : parser.isSet(csvOption) ? Format::Csv : Format::Table;
    invocation.interface = parser.value(interfaceOption);
    invocation.verbose = parser.isSet(verboseOption);
    invocation.yes = parser.isSet(yesOption);
    if (parser.isSet(timeoutOption)) {
        bool ok = false;
        const double seconds = parser.value(timeoutOption).toDouble(&ok);
        if (!ok || seconds <= 0 || seconds > 3600)
            return usage(QStringLiteral("--timeout needs a number of seconds above 0, found \"%1\"")
                             .arg(parser.value(timeoutOption)));
        invocation.timeoutMs = qMax(1, int(seconds * 1000));
    }
    if (parser.isSet(timingOption)) {
        bool ok = false;
        invocation.timingScale = parser.value(timingOption).toDouble(&ok);
        if (!ok || invocation.timingScale <= 0 || invocation.timingScale > 10)
            return usage(QStringLiteral("--timing-scale needs a factor above 0"));
    }

    if (isSet) {
        SettingChanges &changes = invocation.changes;
        if (parser.isSet(nameOption))
            changes.name = parser.value(nameOption);
        for (const SettingOption &option : AddressOptions) {
            if (parser.isSet(QString::fromLatin1(option.name)))
                changes.*option.field = parser.value(QString::fromLatin1(option.name));
        }
        for (const SettingOption &option : AddressOptions) {
            const std::optional<QString> &value = changes.*option.field;
            const bool mask = option.field == &SettingChanges::netmask;
            if (value && !(mask ? SettingsCheck::isContiguousMask(*value) : SettingsCheck::isCompleteIpv4(*value)))
                return usage(QStringLiteral("--%1 \"%2\" is not %3")
                                 .arg(QLatin1String(option.name), *value,
                                      mask ? QStringLiteral("a netmask") : QStringLiteral("an IPv4 address")));
        }
        if (parser.isSet(dhcpOption) && parser.isSet(staticOption))
            return usage(QStringLiteral("--dhcp and --static exclude each other"));
        if (parser.isSet(dhcpOption) && changes.anyAddress())
            return usage(QStringLiteral("--dhcp takes no --ip, --mask, --gateway, --dns1 or --dns2"));
        if (parser.isSet(dhcpOption))
            changes.mode = SettingChanges::Mode::Dhcp;
        else if (parser.isSet(staticOption) || changes.anyAddress())
            changes.mode = SettingChanges::Mode::Static;
        if (changes.isEmpty())
            return usage(QStringLiteral("set needs a setting: --name, --dhcp, --static, --ip, --mask, --gateway, "
                                        "--dns1 or --dns2"));
    }
    result.invocation = invocation;
    return result;
}

} // namespace Cli
