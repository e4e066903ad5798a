// orvoctl end to end: the program as a child process without a display, the simulated
// devices of orvo-devsim on orvo1, both inside the test's private network namespace. The
// tool works on orvo0 (10.77.0.1).
#include "describeddevice.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Most runs keep a tenth of the devices' pauses; one test keeps them all.
const QString Fast = QStringLiteral("0.1");

// This holds the outcome of one orvoctl run. exitCode stays -1 when the program never started, its
// terminal or input could not be set up, or it did not end in time (err then says so). It becomes
// -2 when the program ended abnormally, for example by a signal.
struct Ctl {
    int exitCode = -1;
    // These are the raw bytes of standard output, kept as bytes so that JSON and CSV parse from
    // exactly what was written.
    QByteArray out;
    // Standard error is decoded with the local 8-bit codec. In terminal runs fd 2 is the
    // pseudo-terminal, so this stays empty and the text is in `terminal` instead.
    QString err;
    QByteArray terminal;  // what the program wrote to its terminal, when it had one

    // Output that is not a JSON array, or is empty, gives an empty array. Size checks then fail
    // instead of crashing.
    QJsonArray jsonArray() const { return QJsonDocument::fromJson(out).array(); }
};

// How orvoctl is started beside its arguments.
struct Run {
    QByteArray input;         // standard input (a pipe), or typed on the terminal
    bool terminal = false;    // standard input and standard error on a pseudo-terminal
    QStringList environment;  // NAME=VALUE added
    QString shellRedirect;    // started through sh with this redirection, such as ">&-"
    QByteArray interruptWhen; // SIGINT once the terminal shows this text (Ctrl+C there)
};

// A child whose standard input and error are the slave side of a pseudo-terminal.
class TerminalProcess : public QProcess
{
public:
    // The master stays in this process and is read by drain(), and the slave becomes the child's
    // fd 0 and 2. Both are closed only in the destructor, so they outlive the child.
    int master = -1;
    int slave = -1;

    bool openTerminal()
    {
        // On failure both descriptors stay -1, and orvoctl() gives up before starting any process.
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            return false;
        // A non-blocking master lets drain() stop at the first read that finds nothing, instead of
        // stalling the polling loop.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        return true;
    }
    ~TerminalProcess() override
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    // Whatever is waiting on the master side.
    QByteArray drain()
    {
        QByteArray text;
        char buffer[4096];
        ssize_t n;
        // Reading stops at the first read that returns 0 or -1. For the non-blocking master that
        // means nothing more is waiting for now, not that the child has ended.
        while (master >= 0 && (n = ::read(master, buffer, sizeof buffer)) > 0)
            text.append(buffer, int(n));
        return text;
    }

protected:
    // Qt runs this in the child just before exec. fd 0 and 2 become the terminal, while stdout
    // stays the pipe QProcess reads, so the data output and the text shown on the terminal are
    // kept apart.
    void setupChildProcess() override
    {
        if (slave >= 0) {
            dup2(slave, 0);
            dup2(slave, 2);
        }
    }
};

// Runs orvoctl with no display at all (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM),
// no default interface, an empty configuration folder and an empty journal unless the run
// gives them.
Ctl orvoctl(const QStringList &arguments, const Run &run, int timeoutMs = 150000)
{
    // The process and the temporary folder live only for this call. Each run gets a fresh
    // configuration and journal folder that is removed when the call returns.
    TerminalProcess process;
    QTemporaryDir configuration;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without any display variable, the run shows that orvoctl needs no display. ORVOCTL_INTERFACE
    // is removed so a default set in the runner's own environment cannot choose the interface.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "ORVOCTL_INTERFACE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), configuration.path());  // its journal
    // Every run starts at the fast pace. The run's own environment list is applied after this, so
    // it can override the scale or empty it, as setWithTheDevicesOwnPauses does.
    environment.insert(QStringLiteral("ORVO_TEST_TIMING_SCALE"), Fast);
    for (const QString &pair : run.environment)
        environment.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    Ctl result;
    // A failed openpty returns with exitCode -1 and no process started.
    if (run.terminal && !process.openTerminal())
        return result;
    if (run.shellRedirect.isEmpty()) {
        process.start(QStringLiteral(ORVOCTL_PROGRAM), arguments);
    } else {
        // In the sh -c script, "$0" is the orvoctl path and "$@" its arguments, so they pass
        // through untouched. The redirection applies to the exec, and therefore to orvoctl itself:
        // ">&-" closes its stdout, and ">/dev/full" makes every write fail.
        process.start(QStringLiteral("/bin/sh"), QStringList{"-c", "exec \"$0\" \"$@\" " + run.shellRedirect,
                                                             QStringLiteral(ORVOCTL_PROGRAM)}
                                                     + arguments);
    }
    // A program that cannot be started leaves exitCode -1 and empty output.
    if (!process.waitForStarted())
        return result;
    if (run.terminal) {
        // On a terminal the input is written to the master, as if typed. The terminal then
        // delivers it line by line at the child's stdin, so "y\n" answers a question and a lone
        // "\x04" reads as end of input.
        if (!run.input.isEmpty() && ::write(process.master, run.input.constData(), size_t(run.input.size())) < 0)
            return result;
    } else {
        // Without a terminal the input goes down the stdin pipe in one piece.
        process.write(run.input);
    }
    // Closing the write channel gives a pipe reader end of input at once, so orvoctl never waits
    // on stdin. In terminal mode stdin is the pseudo-terminal, and this closes only the pipe
    // QProcess made.
    process.closeWriteChannel();
    // The event loop runs meanwhile, so the simulator's log keeps being read.
    bool interrupted = false;
    // qWaitFor processes events between polls. The terminal is drained as the child writes, so an
    // unread pseudo-terminal cannot fill up and block it, and the simulator's log keeps being
    // read.
    if (!QTest::qWaitFor(
            [&] {
                result.terminal += process.drain();
                // The interrupt is sent only once, the first time the awaited text has shown. It
                // goes to orvoctl's own pid, as the Ctrl+C a user would type at that moment; with
                // shellRedirect that pid is the shell's, which exec has replaced by orvoctl.
                if (!interrupted && !run.interruptWhen.isEmpty() && result.terminal.contains(run.interruptWhen)) {
                    ::kill(pid_t(process.processId()), SIGINT);
                    interrupted = true;
                }
                return process.state() == QProcess::NotRunning;
            },
            timeoutMs)) {
        // On timeout the child is killed and reaped, and the result keeps exitCode -1 with err
        // naming the timeout.
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("orvoctl did not end");
        return result;
    }
    QTest::qWait(100);  // the simulator's last lines
    result.terminal += process.drain();
    // A crash, or an end by any signal orvoctl does not handle, gives -2, kept apart from every
    // code orvoctl returns. interruptStopsEveryWait expects a normal end with 130 after SIGINT.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = process.readAllStandardOutput();
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// This is the plain form most tests use: input on a pipe, no terminal, no extra environment, no
// redirection.
Ctl orvoctl(const QStringList &arguments, const QByteArray &input = QByteArray(), int timeoutMs = 150000)
{
    Run run;
    run.input = input;
    return orvoctl(arguments, run, timeoutMs);
}

// The common options: the tool's side of the sandbox and a short discovery. The pauses are
// scaled by the sandbox's hook (ORVO_TEST_TIMING_SCALE, Fast unless a run sets it).
QStringList on(const QStringList &arguments)
{
    QStringList all = arguments;
    // orvo0 is named explicitly because the sandbox offers addresses on both orvo0 and orvo1.
    // Without a choice, orvoctl stops with exit code 2 (see defaultInterface).
    all << QStringLiteral("--interface") << QStringLiteral("orvo0") << QStringLiteral("--timeout")
        << QStringLiteral("1.5");
    return all;
}

bool ipCommand(const QString &arguments)
{
    // The text is split at single blanks, so no argument may contain one. An empty result counts
    // as failure.
    return Sandbox::ip(arguments.split(QLatin1Char(' '))).has_value();
}

DescribedDevice camera(int n, const QString &extra = QString(), bool dhcp = false)
{
    DescribedDevice device;
    device.address = QStringLiteral("10.77.0.%1").arg(10 + n);
    device.mac = QStringLiteral("02:4E:56:06:01:%1").arg(n, 2, 10, QLatin1Char('0'));
    device.name = QStringLiteral("Cam-%1").arg(n);
    device.dhcp = dhcp;
    // The behaviour string is handed to the simulator for this device, such as
    // "refuse=SET_NETMASK", "silent=SET_PRIDNS", "ip=..." or "mac=...".
    device.extra = extra;
    return device;
}

// The setting a command carries, as orvoctl names it.
QString settingOf(const QString &keyword)
{
    // This maps a command word in the simulator's log to the key orvoctl reports for it, as in its
    // refused and unanswered arrays. A word not in the table gives an empty string.
    static const QMap<QString, QString> keys{{"SET_DHCPNAME", "name"}, {"SET_DHCPMODE", "mode"},
                                             {"SET_IPADR", "ip"},      {"SET_GATEWAY", "gateway"},
                                             {"SET_NETMASK", "mask"},  {"SET_PRIDNS", "dns1"},
                                             {"SET_SECDNS", "dns2"},   {"RESET", "reboot"}};
    return keys.value(keyword);
}

// This matches the simulator's log line for any command that changes a device: a setting, a
// restart or a factory reset. Discovery and reads do not match, so a count of 0 means nothing was
// changed or restarted.
const QRegularExpression ConfigurationCommand(QStringLiteral("<- (SET_|RESET|E2P_DEFAULT)"));

} // namespace

class TestOrvoctl : public QObject
{
    Q_OBJECT

private:
    // There is one simulator at a time. startSimulator replaces it, which destroys the previous
    // one, and cleanup resets it after each test.
    std::unique_ptr<SimulatorProcess> simulator;

    void startSimulator(const QList<DescribedDevice> &devices, const QStringList &more = {})
    {
        simulator = std::make_unique<SimulatorProcess>();
        // Every simulator gets "--reboot-ms 150" first, with a test's extra options after it. For
        // example, setWithTheDevicesOwnPauses adds "--reboot-ms 1000".
        QVERIFY2(simulator->start(simulatorArguments(devices, QStringList{"--reboot-ms", "150"} + more)),
                 qPrintable(simulator->errorText()));
    }

    QString writeFile(QTemporaryDir &dir, const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("rack.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return path;
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        QVERIFY(QFile::exists(QStringLiteral(ORVOCTL_PROGRAM)));
    }

    // The program runs as two ctest entries, each well inside its time limit (also under the
    // sanitizers): ORVOCTL_TEST_PART=scripting runs the habits scripts rely on, =commands the
    // rest; unset, everything runs.
    void init()
    {
        static const QStringList scripting{
            "standardOutputThatCannotBeWritten", "applyFromStandardInput", "devicesByAddressOrName",
            "cidrSetsTheMask", "failedFileRunsAgain", "quietTellsOnlyWhatFailed",
            "jsonLinesStreamEachResult", "listTerse", "defaultInterface", "oversizedFile",
            "progressOnlyOnATerminal"};
        const QByteArray part = qgetenv("ORVOCTL_TEST_PART");
        const bool isScripting = scripting.contains(QLatin1String(QTest::currentTestFunction()));
        // Skipping in init() skips the current function for every one of its data rows. An unset
        // or unknown value runs everything.
        if ((part == "scripting" && !isScripting) || (part == "commands" && isScripting))
            QSKIP("run by the other part of this test");
    }

    void cleanup()
    {
        // Ending the simulator after each test keeps devices from one test from answering in the
        // next. listWithoutDevices relies on that.
        simulator.reset();
    }

    void linksNoGuiLibrary()
    {
        // ldd lists every shared library the loader would map, indirect ones included. A GUI
        // library pulled in by any dependency therefore fails too.
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(ORVOCTL_PROGRAM)});
        QVERIFY(ldd.waitForFinished());
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        QVERIFY2(libraries.contains(QLatin1String("libQt5Network")), qPrintable(libraries));
        for (const char *gui : {"libQt5Gui", "libQt5Widgets", "libQt5Qml", "libQt5Quick", "libGL", "libxcb"})
            QVERIFY2(!libraries.contains(QLatin1String(gui)), gui);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << "no command given";
        QTest::newRow("unknown command") << QStringList{"scan"} << "unknown command \"scan\"";
        QTest::newRow("not a MAC") << QStringList{"show", "02:4E:56:06:00"} << "is not a MAC address";
        QTest::newRow("set without a setting") << QStringList{"set", "02:4E:56:06:00:01"} << "set needs a setting";
        QTest::newRow("dhcp with an address")
            << QStringList{"set", "02:4E:56:06:00:01", "--dhcp", "--ip", "10.1.1.1"} << "--dhcp takes no";
        QTest::newRow("incomplete address")
            << QStringList{"set", "02:4E:56:06:00:01", "--ip", "10.1.1"} << "--ip \"10.1.1\" is not an IPv4 address";
        QTest::newRow("mask with a gap")
            << QStringList{"set", "02:4E:56:06:00:01", "--mask", "255.0.255.0"} << "is not a netmask";
        QTest::newRow("option of another command") << QStringList{"list", "--name", "x"} << "--name belongs to set";
        QTest::newRow("csv for results") << QStringList{"reboot", "02:4E:56:06:00:01", "--csv"} << "--csv belongs to list";
        QTest::newRow("bad timeout") << QStringList{"list", "--timeout", "soon"} << "--timeout needs a number";
        // Every refusal of a value says what is allowed.
        const QString seconds = QStringLiteral("from 0.001 to 3600, found");
        QTest::newRow("timeout nan") << QStringList{"list", "--timeout", "nan"} << seconds + " \"nan\"";
        QTest::newRow("timeout inf") << QStringList{"list", "--timeout", "inf"} << seconds + " \"inf\"";
        QTest::newRow("timeout negative") << QStringList{"list", "--timeout=-1"} << seconds + " \"-1\"";
        QTest::newRow("timeout zero") << QStringList{"list", "-t", "0"} << seconds + " \"0\"";
        QTest::newRow("timeout huge") << QStringList{"list", "--timeout", "1e9"} << seconds + " \"1e9\"";
        QTest::newRow("timeout beyond double") << QStringList{"list", "--timeout", "1e999"} << seconds + " \"1e999\"";
        // A leading zero is octal to inet_aton: 010.77.0.11 would be 8.77.0.11 elsewhere.
        QTest::newRow("address with leading zeros") << QStringList{"set", "02:4E:56:06:00:01", "--ip", "010.77.0.11", "--static"}
                                                    << "--ip \"010.77.0.11\" has a number with a leading zero, which other programs read as octal; write 10.77.0.11";
        QTest::newRow("gateway with a leading zero") << QStringList{"set", "02:4E:56:06:00:01", "--gateway", "10.77.0.054"}
                                                     << "--gateway \"10.77.0.054\" has a number with a leading zero, which other programs read as octal; write 10.77.0.54";
        QTest::newRow("device named with leading zeros") << QStringList{"show", "010.077.000.040"}
                                                         << "\"010.077.000.040\" has a number with a leading zero";
        // The file of --failed is found unwritable before anything is sent.
        QTest::newRow("--failed in a missing folder") << QStringList{"set", "02:4E:56:06:00:01", "--name", "A", "--failed", "/nonexistent/again.csv"}
                                                      << "--failed /nonexistent/again.csv: the folder /nonexistent does not exist; nothing was sent";
        QTest::newRow("--failed a folder") << QStringList{"apply", "rack.csv", "--failed", "/tmp"}
                                           << "--failed /tmp: is a folder; nothing was sent";
        // The tests' pace is no option of the shipped program.
        QTest::newRow("timing scale") << QStringList{"list", "--timing-scale", "0.001"} << "timing-scale";
        // The rows require prefix lengths from 8 to 30. /31 and /32 leave no room for a device and
        // a gateway (see applyReportsEveryErrorAtOnce).
        QTest::newRow("prefix too long") << QStringList{"set", "02:4E:56:06:00:01", "--ip", "10.1.1.1/33"}
                                         << "the prefix length is a number from 8 to 30";
        QTest::newRow("prefix too short") << QStringList{"set", "02:4E:56:06:00:01", "--ip", "10.1.1.1/4"}
                                          << "the prefix length is a number from 8 to 30";
        QTest::newRow("prefix not a number") << QStringList{"set", "02:4E:56:06:00:01", "--ip", "10.1.1.1/x"}
                                             << "the prefix length is a number from 8 to 30";
        QTest::newRow("prefix and mask disagree")
            << QStringList{"set", "02:4E:56:06:00:01", "--ip", "10.1.1.1/24", "--mask", "255.255.0.0"}
            << "--ip 10.1.1.1/24 means the mask 255.255.255.0, but --mask is 255.255.0.0";
        QTest::newRow("unknown field") << QStringList{"list", "--fields", "mac,serial"}
                                       << "\"serial\" is not a field; the fields are mac,name,mode,ip,mask,gateway,"
                                          "dns1,dns2,model,vid,pid";
        QTest::newRow("field twice") << QStringList{"list", "--fields", "ip,ip"} << "\"ip\" is named twice";
        QTest::newRow("two forms") << QStringList{"list", "--json", "--json-lines"} << "exclude each other";
        QTest::newRow("quiet with a form") << QStringList{"list", "-q", "--json"} << "--quiet prints nothing";
        QTest::newRow("no header for JSON") << QStringList{"list", "--json", "--no-header"} << "JSON has no header";
        QTest::newRow("failed for reboot") << QStringList{"reboot", "02:4E:56:06:00:01", "--failed", "x.csv"}
                                           << "--failed belongs to set, apply and history, not to reboot";
        QTest::newRow("history of no MAC") << QStringList{"history", "--mac", "02:4E:56"} << "is not a MAC address";
        QTest::newRow("history dry run without restore") << QStringList{"history", "--dry-run"}
                                                         << "--dry-run belongs to history --restore";
        QTest::newRow("history restore and MAC") << QStringList{"history", "--restore", "k7m2x9qa", "--mac",
                                                                "02:4E:56:06:00:01"}
                                                 << "--mac and --restore exclude each other";
        QTest::newRow("history with an argument") << QStringList{"history", "Cam-1"} << "history takes no arguments";
        QTest::newRow("fields for show") << QStringList{"show", "Cam-1", "--fields", "ip"}
                                         << "--fields belongs to list, not to show";
        QTest::newRow("not an address") << QStringList{"show", "10.1.300"} << "\"10.1.300\" is not an IPv4 address";
        QTest::newRow("not a name") << QStringList{"show", "Front Door"}
                                    << "neither a MAC address, an IPv4 address nor a host name";
        QTest::newRow("help of no command") << QStringList{"help", "scan"} << "no help for \"scan\"";
        QTest::newRow("unknown option") << QStringList{"list", "--fast"} << "Unknown option 'fast'";
        QTest::newRow("missing file") << QStringList{"apply", "/nonexistent/rack.csv"} << "cannot read";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Ctl ctl = orvoctl(arguments);
        // Exit code 2 marks a usage error in every row. stdout must stay empty, so a script
        // capturing it gets nothing from a refused command.
        QCOMPARE(ctl.exitCode, 2);
        QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
        QVERIFY(ctl.out.isEmpty());
    }

    // The tests' pace comes from the sandbox's hook, which the program honours only there.
    void paceOnlyInTheSandbox_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("scaled");
        // The sandbox's own environment carries the marker and the fast scale, so the pace line is
        // expected.
        QTest::newRow("in the sandbox") << QStringList{} << true;
        QTest::newRow("without the sandbox's marker") << QStringList{"ORVO_SANDBOX="} << false;
        // A scale of 0 is out of range, so the pace stays unscaled even inside the sandbox.
        QTest::newRow("a scale out of range") << QStringList{"ORVO_TEST_TIMING_SCALE=0"} << false;
    }

    void paceOnlyInTheSandbox()
    {
        QFETCH(QStringList, environment);
        QFETCH(bool, scaled);
        Run run;
        run.environment = environment;
        // -v makes the pace line print. No simulator runs, so nothing answers and every row ends
        // with 5.
        const Ctl ctl = orvoctl(on({"list", "-v", "--timeout", "0.2"}), run);
        QCOMPARE(ctl.exitCode, 5);
        QCOMPARE(ctl.err.contains("the test sandbox's pace: the devices' pauses times 0.1"), scaled);
    }

    void helpForms_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");  // options not listed
        // These texts must appear in both the --help and help forms of the global help, the exit
        // code table included.
        const QStringList global{"Usage: orvoctl [OPTIONS] COMMAND", "show DEVICE", "set DEVICE SETTINGS",
                                 "apply FILE.csv|-", "help [COMMAND]", "ORVOCTL_INTERFACE", "orvoctl.conf",
                                 "Exit codes:", "  6  the factory reset or a question of the checks was declined"};
        QTest::newRow("--help") << QStringList{"--help"} << global << QStringList{};
        QTest::newRow("help") << QStringList{"help"} << global << QStringList{};
        const QStringList set{"Usage: orvoctl [OPTIONS] set DEVICE SETTINGS", "--ip A[/PREFIX]", "--failed FILE",
                              "--interface", "orvoctl set Cam-7 --dhcp", "Exit codes:", "--dry-run", "-y, --yes",
                              "reported unchanged: nothing is sent"};
        QTest::newRow("help set") << QStringList{"help", "set"} << set << QStringList{"--csv", "--no-header"};
        QTest::newRow("set --help") << QStringList{"set", "--help"} << set << QStringList{"--csv"};
        QTest::newRow("set -h with a device") << QStringList{"set", "02:4E:56:06:00:01", "-h"} << set
                                              << QStringList{"--csv"};
        QTest::newRow("help list") << QStringList{"help", "list"}
                                   << QStringList{"--no-header", "--fields LIST", "mac,name,mode,ip", "--json-lines"}
                                   << QStringList{"--failed", "--name"};
        QTest::newRow("default --help") << QStringList{"default", "--help"}
                                        << QStringList{"-y, --yes", "must be a terminal unless --yes"}
                                        << QStringList{"--fields"};
        QTest::newRow("help apply") << QStringList{"help", "apply"}
                                    << QStringList{"more than 4096 device lines", "- reads the", "--failed FILE",
                                                   "--dry-run", "all reported in one run"}
                                    << QStringList{"--name NAME"};
    }

    void helpForms()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const Ctl ctl = orvoctl(arguments);
        QCOMPARE(ctl.exitCode, 0);
        QVERIFY2(ctl.err.isEmpty(), qPrintable(ctl.err));
        for (const QString &text : present)
            QVERIFY2(ctl.out.contains(text.toUtf8()), qPrintable(text));
        // An absent option is searched for at the start of an option line, after a newline and two
        // blanks. A mention of it inside prose therefore does not count.
        for (const QString &option : absent)
            QVERIFY2(!ctl.out.contains("\n  " + option.toUtf8()), qPrintable(option));
    }

    void interfaceChoice_data()
    {
        QTest::addColumn<QStringList>("choice");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("messages");
        // No device answers here: exit code 5 shows the choice itself went through.
        QTest::newRow("several and no choice") << QStringList{} << 2
                                               << QStringList{"choose one with --interface", "10.77.0.1        orvo0",
                                                              "10.77.0.2        orvo1", "10.77.0.3        orvo1"};
        QTest::newRow("by name") << QStringList{"--interface", "orvo0"} << 5 << QStringList{"no device answered"};
        QTest::newRow("by address") << QStringList{"--interface", "10.77.0.3"} << 5 << QStringList{"no device answered"};
        QTest::newRow("name with two addresses")
            << QStringList{"--interface", "orvo1"} << 2 << QStringList{"interface orvo1 carries 2 addresses", "10.77.0.3"};
        QTest::newRow("not offered") << QStringList{"--interface", "10.9.9.9"} << 2
                                     << QStringList{"--interface 10.9.9.9 is not offered", "10.77.0.1"};
        // lo has an address, but orvoctl must not offer it as a choice.
        QTest::newRow("loopback is not offered") << QStringList{"--interface", "lo"} << 2
                                                 << QStringList{"--interface lo is not offered"};
    }

    void interfaceChoice()
    {
        QFETCH(QStringList, choice);
        QFETCH(int, exitCode);
        QFETCH(QStringList, messages);
        QVERIFY(ipCommand("addr add 10.77.0.3/24 dev orvo1"));
        const Ctl ctl = orvoctl(QStringList{"list", "--timeout", "0.3"} + choice);
        QVERIFY(ipCommand("addr del 10.77.0.3/24 dev orvo1"));
        QCOMPARE(ctl.exitCode, exitCode);
        for (const QString &message : messages)
            QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
    }

    void noUsableInterface()
    {
        // With both links down no interface offers an address, and orvoctl must exit 1 rather than
        // with the usage code 2.
        QVERIFY(ipCommand("link set orvo0 down"));
        QVERIFY(ipCommand("link set orvo1 down"));
        const Ctl ctl = orvoctl({QStringLiteral("list")});
        QVERIFY(ipCommand("link set orvo0 up"));
        QVERIFY(ipCommand("link set orvo1 up"));
        // The links come back up before the checks. QTRY waits until the kernel reports the
        // carrier (LOWER_UP) on each, so the next test finds the network working.
        QTRY_VERIFY(Sandbox::ip({"-o", "link", "show", "dev", "orvo0"})->contains("LOWER_UP"));
        QTRY_VERIFY(Sandbox::ip({"-o", "link", "show", "dev", "orvo1"})->contains("LOWER_UP"));
        QCOMPARE(ctl.exitCode, 1);
        QVERIFY2(ctl.err.contains("no usable network interface"), qPrintable(ctl.err));
    }

    void listForms_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("table") << QString();
        QTest::newRow("json") << "--json";
        QTest::newRow("csv") << "--csv";
    }

    void listForms()
    {
        QFETCH(QString, format);
        // Device 2 is a DHCP panel with a panel name. Device 3 announces a MAC outside the
        // 02:4E:56 prefix through its extra, so the listing must show the announced MAC.
        DescribedDevice panel = camera(2, QString(), true);
        panel.panel = true;
        panel.name = QStringLiteral("KPL500_Desk");
        const QList<DescribedDevice> devices{camera(1), panel, camera(3, "mac=00:11:22:33:44:55")};
        startSimulator(devices);
        QStringList arguments{"list"};
        if (!format.isEmpty())
            arguments << format;
        const Ctl ctl = orvoctl(on(arguments));
        QCOMPARE(ctl.exitCode, 0);
        QVERIFY2(ctl.err.isEmpty(), qPrintable(ctl.err));

        QList<DescribedDevice> expected = devices;
        // The third device answers with the MAC given in its extra, not the one camera(3) derived,
        // so the expectations follow the announced one.
        expected[2].mac = QStringLiteral("00:11:22:33:44:55");
        if (format == QLatin1String("--json")) {
            // Listed in the order the answers came.
            const QJsonArray array = ctl.jsonArray();
            QCOMPARE(array.size(), 3);
            // The array follows the order of answers, which varies, so it is indexed by MAC and
            // each expected device is looked up there.
            QMap<QString, QJsonObject> byMac;
            for (const QJsonValue &value : array)
                byMac.insert(value.toObject().value("mac").toString(), value.toObject());
            for (const DescribedDevice &device : expected) {
                QVERIFY(byMac.contains(device.mac));
                const QJsonObject object = byMac.value(device.mac);
                // QJsonObject::keys() comes sorted, so this fixes the exact set of twelve keys,
                // including `listed`, which only the JSON form carries.
                QCOMPARE(object.keys(), (QStringList{"dns1", "dns2", "gateway", "ip", "listed", "mac", "mask", "mode",
                                                     "model", "name", "pid", "vid"}));
                QCOMPARE(object.value("listed").toBool(), true);
                QCOMPARE(object.value("mac").toString(), device.mac);
                QCOMPARE(object.value("name").toString(), device.name);
                QCOMPARE(object.value("mode").toString(), device.mode());
                QCOMPARE(object.value("ip").toString(), device.address);
                QCOMPARE(object.value("mask").toString(), device.netmask);
                QCOMPARE(object.value("gateway").toString(), device.gateway);
                QCOMPARE(object.value("dns1").toString(), device.dns1);
                QCOMPARE(object.value("dns2").toString(), device.dns2);
                QCOMPARE(object.value("model").toString(), device.modelName());
                QCOMPARE(object.value("vid").toString(), device.vid());
                QCOMPARE(object.value("pid").toString(), device.pid());
            }
        } else if (format == QLatin1String("--csv")) {
            // CSV lines end in CR LF, so the last split part is the empty string after the final
            // line end. The header comes first, and the device rows follow in answer order.
            QStringList lines = QString::fromUtf8(ctl.out).split(QStringLiteral("\r\n"));
            QCOMPARE(lines.takeLast(), QString());
            // The columns apply reads, then those it reads over.
            QCOMPARE(lines.takeFirst(), QStringLiteral("mac,name,mode,ip,mask,gateway,dns1,dns2,model,vid,pid"));
            QCOMPARE(lines.size(), 3);
            for (const DescribedDevice &device : expected) {
                QVERIFY(lines.contains(QStringList({device.mac, device.name, device.mode(), device.address, device.netmask,
                                                    device.gateway, device.dns1, device.dns2, device.modelName(),
                                                    device.vid(), device.pid()})
                                           .join(QLatin1Char(','))));
            }
        } else {
            // The table pads its columns with blanks, so each line splits on runs of blanks. The
            // model name's own blanks split too, hence the split model and the trailing
            // "(vid:pid)" item.
            QStringList lines = QString::fromUtf8(ctl.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 4);
            QCOMPARE(lines.takeFirst().split(QLatin1Char(' '), Qt::SkipEmptyParts),
                     (QStringList{"MAC", "NAME", "MODE", "IP", "MASK", "GATEWAY", "DNS1", "DNS2", "MODEL"}));
            QList<QStringList> rows;
            for (const QString &line : qAsConst(lines))
                rows << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const DescribedDevice &device : expected) {
                QVERIFY(rows.contains(QStringList({device.mac, device.name, device.mode(), device.address, device.netmask,
                                                   device.gateway, device.dns1, device.dns2})
                                      + device.modelName().split(QLatin1Char(' '))
                                      + QStringList{QStringLiteral("(%1:%2)").arg(device.vid(), device.pid())}));
            }
        }
    }

    // A device's texts (here its model name: any host on the network can announce one) reach
    // the terminal with their control characters written out, so that none can run an escape
    // sequence; the JSON keeps them as they came.
    void namesPrintEscaped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("printed");
        QTest::newRow("window title") << QStringLiteral("\x1b]0;pwned\x07") << QStringLiteral("\\e]0;pwned\\x07");
        QTest::newRow("colour") << QStringLiteral("\x1b[31mRed") << QStringLiteral("\\e[31mRed");
        QTest::newRow("carriage return") << QStringLiteral("Cam\rEvil") << QStringLiteral("Cam\\rEvil");
        QTest::newRow("line feed") << QStringLiteral("Cam\nline 9") << QStringLiteral("Cam\\nline 9");
        QTest::newRow("backslash") << QStringLiteral("Cam\\e") << QStringLiteral("Cam\\\\e");
        // DEL (0x7f) is above 0x20, so the character check below cannot catch it. Only the
        // expected escaped text proves it was written out.
        QTest::newRow("delete") << QStringLiteral("Cam\x7f") << QStringLiteral("Cam\\x7f");
    }

    void namesPrintEscaped()
    {
        QFETCH(QString, name);
        QFETCH(QString, printed);
        // The simulator announces "Dome " followed by the row's text as the model. The check then
        // finds the escaped form right after "Dome ".
        startSimulator({camera(1, QStringLiteral("model-name=Dome %1").arg(name))});
        const QString mac = camera(1).mac;
        for (const QStringList &command : {QStringList{"list"}, QStringList{"show", mac}}) {
            const Ctl ctl = orvoctl(on(command));
            QCOMPARE(ctl.exitCode, 0);
            const QString out = QString::fromUtf8(ctl.out);
            QVERIFY2(out.contains(QStringLiteral("Dome ") + printed), qPrintable(out));
            // Newline is the only character below 0x20 allowed anywhere in the printed output. No
            // ESC, CR or BEL may reach the terminal, whether through list or show.
            for (const QChar character : out)
                QVERIFY2(character == QLatin1Char('\n') || character.unicode() >= 0x20, qPrintable(command.join(' ')));
        }
        const Ctl json = orvoctl(on({"show", mac, "--json"}));
        QCOMPARE(json.exitCode, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.out).object();
        // The JSON form keeps the raw text: parsing it gives back exactly the characters the
        // device announced.
        QCOMPARE(object.value("model").toString(), QStringLiteral("Dome ") + name);
    }

    void listWithoutDevices()
    {
        // Nothing answers within 0.3 s. The result is exit 5 with an empty JSON array, not missing
        // output, so a script parsing stdout still gets valid JSON.
        const Ctl ctl = orvoctl(on({"list", "--json", "--timeout", "0.3"}));
        QCOMPARE(ctl.exitCode, 5);
        QCOMPARE(ctl.jsonArray().size(), 0);
        QVERIFY(ctl.err.contains("no device answered"));
    }

    void showOneDevice_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("table") << QString()
                               << "MAC:         02:4E:56:06:01:02\nName:        Cam-2\nModel:       OC-410 PTZ\n"
                                  "Vendor id:   0927\nProduct id:  4101\nMode:        STATIC\nIP:          10.77.0.12\n"
                                  "Mask:        255.255.255.0\nGateway:     10.77.0.254\nDNS1:        10.77.0.53\n"
                                  "DNS2:        10.77.0.54\n";
        QTest::newRow("csv") << "--csv"
                             << "mac,name,mode,ip,mask,gateway,dns1,dns2,model,vid,pid\r\n"
                                "02:4E:56:06:01:02,Cam-2,STATIC,10.77.0.12,255.255.255.0,10.77.0.254,10.77.0.53,10.77.0.54,"
                                "OC-410 PTZ,0927,4101\r\n";
        QTest::newRow("json") << "--json"
                              << R"({"dns1":"10.77.0.53","dns2":"10.77.0.54","gateway":"10.77.0.254","ip":"10.77.0.12",)"
                                 R"("mac":"02:4E:56:06:01:02","mask":"255.255.255.0","mode":"STATIC","model":"OC-410 PTZ",)"
                                 R"("name":"Cam-2","pid":"4101","vid":"0927"})";
    }

    void showOneDevice()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        startSimulator({camera(1), camera(2), camera(3)});
        // The MAC in lower case with dashes must find the device that is printed as
        // 02:4E:56:06:01:02.
        QStringList arguments{"show", "02-4e-56-06-01-02"};
        if (!format.isEmpty())
            arguments << format;
        const Ctl ctl = orvoctl(on(arguments));
        QCOMPARE(ctl.exitCode, 0);
        // The JSON is reparsed and written compact. The check ignores the program's whitespace but
        // still fixes the sorted key order and every value.
        const QByteArray out = format == QLatin1String("--json")
            ? QJsonDocument::fromJson(ctl.out).toJson(QJsonDocument::Compact)
            : ctl.out;
        QCOMPARE(QString::fromUtf8(out), expected);

        // A MAC that no simulated device has gives exit 5 and names the device as it was asked
        // for.
        const Ctl absent = orvoctl(on({"show", "02:4E:56:06:01:09", "--timeout", "0.3"}));
        QCOMPARE(absent.exitCode, 5);
        QVERIFY(absent.err.contains("02:4E:56:06:01:09 did not answer"));
    }

    void setOutcomes_data()
    {
        QTest::addColumn<QString>("behaviour");  // of the device, for the simulator
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("keys");  // refused, unanswered or different, as the result says
        QTest::addColumn<QString>("line");

        const QStringList fixed{"--ip", "10.77.0.61", "--mask", "255.255.0.0", "--gateway", "10.77.0.1",
                                "--dns1", "10.77.0.2", "--dns2", "10.77.0.3"};
        // A row's behaviour drives its result. "refuse=X" makes the device reject command X (exit
        // 3), "silent=X" leaves X unanswered (exit 4), and "ignore=X" acknowledges X without
        // applying it, which shows only after the restart (exit 4).
        QTest::newRow("confirmed, back as saved") << "" << false << fixed << 0 << "confirmed" << QStringList{}
                                                  << "Cam-1  confirmed";
        QTest::newRow("name only, DHCP device")
            << "" << true << QStringList{"--name", "Lobby"} << 0 << "confirmed" << QStringList{} << "Cam-1  confirmed";
        QTest::newRow("to DHCP") << "" << false << QStringList{"--dhcp"} << 0 << "confirmed" << QStringList{}
                                 << "Cam-1  confirmed";
        QTest::newRow("refused") << "refuse=SET_NETMASK" << false << fixed << 3 << "refused" << QStringList{"mask"}
                                 << "Cam-1  refused: mask";
        QTest::newRow("no answer") << "silent=SET_NETMASK" << false << fixed << 4 << "no-answer"
                                   << QStringList{"mask"} << "Cam-1  no answer: mask";
        // The gateway also travels with the address: the device comes back with all it was given.
        QTest::newRow("answer lost, back as saved") << "silent=SET_GATEWAY" << false << fixed << 0 << "confirmed"
                                                    << QStringList{} << "Cam-1  confirmed by its return";
        QTest::newRow("acknowledged, not applied")
            << "ignore=SET_PRIDNS" << false << fixed << 4 << "different" << QStringList{"dns1"}
            << "Cam-1  different after the restart: dns1";
        // reboot-ms=100000 keeps the device away far longer than any wait here, so it is never
        // seen again after its restart.
        QTest::newRow("silent after the restart")
            << "reboot-ms=100000" << false << QStringList{"--name", "Hall"} << 4 << "not-seen" << QStringList{}
            << "Cam-1  no answer after the restart";
        // A MAC without the maker's prefix is confirmed, but the line asks for the device to be
        // restarted to apply the settings.
        QTest::newRow("without the maker's prefix")
            << "mac=00:11:22:33:01:01" << false << fixed << 0 << "confirmed" << QStringList{}
            << "Cam-1  confirmed — restart needed (restart the device to apply)";
        QTest::newRow("DHCP device kept as it is: nothing sent, no restart")
            << "" << true << QStringList{"--dhcp"} << 0 << "unchanged" << QStringList{} << "Cam-1  unchanged";
        QTest::newRow("DHCP device kept as it is, nothing to send")
            << "mac=00:11:22:33:01:01" << true << QStringList{"--dhcp"} << 0 << "unchanged" << QStringList{}
            << "Cam-1  unchanged";
        // The device announces another MAC, so the requested 02:4E:56:06:01:01 is not found. Its
        // output line has "-" in place of a name.
        QTest::newRow("not found") << "mac=02:4E:56:06:01:77" << false << fixed << 5 << "not-found" << QStringList{}
                                   << "-  not found";
    }

    void setOutcomes()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, dhcp);
        QFETCH(QStringList, settings);
        QFETCH(int, exitCode);
        QFETCH(QString, result);
        QFETCH(QStringList, keys);
        QFETCH(QString, line);
        DescribedDevice device = camera(1, behaviour, dhcp);
        // In "mac=" rows the device announces that MAC. The target follows it, except in the
        // not-found row, which still asks for the original MAC.
        if (behaviour.startsWith(QLatin1String("mac=")))
            device.mac = behaviour.mid(4);
        startSimulator({device, camera(2)});
        const QString mac = QStringLiteral("02:4E:56:06:01:01");
        const QString target = device.mac == QLatin1String("02:4E:56:06:01:77") ? mac : device.mac;

        const Ctl text = orvoctl(on(QStringList{"set", target} + settings + QStringList{"--timeout", "0.5"}));
        QCOMPARE(text.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(text.out).contains(line), text.out.constData());

        // A fresh simulator runs the JSON form from the same starting state, since the text run
        // has already changed or restarted the device.
        startSimulator({device, camera(2)});  // the same device again, as it was
        const Ctl json = orvoctl(on(QStringList{"set", target, "--json"} + settings + QStringList{"--timeout", "0.5"}));
        QCOMPARE(json.exitCode, exitCode);
        const QJsonArray array = json.jsonArray();
        QCOMPARE(array.size(), 1);
        const QJsonObject object = array.first().toObject();
        // Sixteen keys in sorted order are present whatever the result, including the arrays a
        // given result leaves empty.
        QCOMPARE(object.keys(), (QStringList{"confirmedByReturn", "differences", "ip", "line", "mac", "movedTo", "name",
                                             "notSent", "rebooted", "refused", "result", "returned", "sharedWith", "steps",
                                             "taken", "unanswered"}));
        QCOMPARE(object.value("mac").toString(), target);
        QCOMPARE(object.value("result").toString(), result);
        // `line` is null for set: only apply results have a file line to point at.
        QVERIFY(object.value("line").isNull());
        // Which array holds the row's keys depends on the result: refused, unanswered, or
        // differences for every other result (empty when confirmed).
        const QString keyName = result == QLatin1String("refused") ? "refused"
            : result == QLatin1String("no-answer")                  ? "unanswered"
                                                                   : "differences";
        QStringList found;
        for (const QJsonValue &key : object.value(keyName).toArray())
            found << key.toString();
        QCOMPARE(found, keys);
        if (result == QLatin1String("refused")) {
            // A refusal stops the run: nothing after it, no restart; what came before is named.
            QCOMPARE(object.value("rebooted").toBool(), false);
            // mode, ip and gateway were taken before the mask was refused. The sending order puts
            // the netmask after them (see setWithTheDevicesOwnPauses), and the name was not asked
            // for.
            QCOMPARE(object.value("taken").toArray(), (QJsonArray{"mode", "ip", "gateway"}));
            const QJsonArray steps = object.value("steps").toArray();
            // The step after the refusal is reported as not sent, rather than being left out of
            // the steps.
            QCOMPARE(steps.last().toObject().value("state").toString(), QStringLiteral("not-sent"));
            QCOMPARE(simulator->count(QRegularExpression("restarting")), 0);
        }
    }

    void setStopsOnSettingsTheDeviceCannotTake_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("blank in the name")
            << QStringList{"--name", "Cam 1/Left?"} << QStringList{"--name: a blank cannot be in a host name"};
        QTest::newRow("slash in the name")
            << QStringList{"--name", "Cam1/Left"} << QStringList{"--name: \"/\" cannot be in a host name"};
        // The panel's name gets the KPL500_ prefix: 7 + 10 = 17 characters, over the 15 a host
        // name holds.
        QTest::newRow("panel name too long with its prefix")
            << QStringList{"--name", "ABCDEFGHIJ"}
            << QStringList{"--name: KPL500_ABCDEFGHIJ has 17 characters; a host name holds at most 15"};
        QTest::newRow("limited broadcast") << QStringList{"--ip", "255.255.255.255"}
                                           << QStringList{"--ip: 255.255.255.255 is the broadcast address"};
        QTest::newRow("multicast") << QStringList{"--ip", "224.0.0.1"} << QStringList{"--ip: 224.0.0.1 is a multicast address"};
        QTest::newRow("the subnet's broadcast")
            << QStringList{"--ip", "10.77.0.255"} << QStringList{"--ip: 10.77.0.255 is the broadcast address of 10.77.0.0/24"};
        QTest::newRow("this computer's address")
            << QStringList{"--ip", "10.77.0.1"} << QStringList{"--ip: 10.77.0.1 is this computer's own address"};
        // Both faults are reported in one run, one message per setting, rather than stopping at
        // the first.
        QTest::newRow("mask /32 and 0.0.0.0 everywhere")
            << QStringList{"--ip", "0.0.0.0", "--mask", "255.255.255.255"}
            << QStringList{"--ip: 0.0.0.0 is in 0.0.0.0/8", "--mask: 255.255.255.255 (/32) leaves no room"};
        QTest::newRow("gateway outside the subnet")
            << QStringList{"--gateway", "192.168.1.1"}
            << QStringList{"--gateway: 192.168.1.1 is outside the device's subnet 10.77.0.0/24"};
        QTest::newRow("address of another device")
            << QStringList{"--ip", "10.77.0.12"} << QStringList{"--ip: 10.77.0.12 is used by Cam-2 (02:4E:56:06:01:02)"};
    }

    void setStopsOnSettingsTheDeviceCannotTake()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, messages);
        DescribedDevice panel = camera(1);
        panel.panel = true;
        panel.name = QStringLiteral("KPL500_1");
        startSimulator({panel, camera(2)});
        const Ctl ctl = orvoctl(on(QStringList{"set", panel.mac} + settings));
        QCOMPARE(ctl.exitCode, 2);
        for (const QString &message : messages)
            QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
        QVERIFY(ctl.err.contains("nothing was changed"));
        QVERIFY(ctl.out.isEmpty());
        // Some refusals name the device's subnet or another device, so they come after discovery,
        // but still before any configuration command reaches a device.
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    // Asking for what a device already has sends nothing and restarts nothing, so a rerun
    // is harmless.
    void setUnchangedSendsNothing_data()
    {
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("--dhcp on a DHCP device") << true << QStringList{"--dhcp"};
        QTest::newRow("its own name") << false << QStringList{"--name", "Cam-1"};
        QTest::newRow("its own settings, all of them")
            << false << QStringList{"--name", "Cam-1", "--ip", "10.77.0.11", "--mask", "255.255.255.0",
                                    "--gateway", "10.77.0.254", "--dns1", "10.77.0.53", "--dns2", "10.77.0.54"};
    }

    void setUnchangedSendsNothing()
    {
        QFETCH(bool, dhcp);
        QFETCH(QStringList, settings);
        startSimulator({camera(1, QString(), dhcp)});
        const Ctl ctl = orvoctl(on(QStringList{"set", "02:4E:56:06:01:01"} + settings));
        QCOMPARE(ctl.exitCode, 0);
        // The whole output is a single line of MAC, name and result. Nothing else is printed for
        // an unchanged device.
        QCOMPARE(QString::fromUtf8(ctl.out), QStringLiteral("02:4E:56:06:01:01  Cam-1  unchanged\n"));
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
        QCOMPARE(simulator->count(QRegularExpression("restarting")), 0);
    }

    void setRunTwiceRestartsOnce()
    {
        startSimulator({camera(1)});
        const QStringList settings{"set", "02:4E:56:06:01:01", "--name", "Hall", "--dns2", ""};
        const Ctl first = orvoctl(on(settings));
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.out.contains("confirmed"), first.out.constData());
        QVERIFY(simulator->count(QRegularExpression("now name \"Hall\" .*dns 10.77.0.53 0.0.0.0")) > 0);
        const Ctl second = orvoctl(on(settings));
        QCOMPARE(second.exitCode, 0);
        QVERIFY2(second.out.contains("Hall  unchanged"), second.out.constData());
        QCOMPARE(simulator->count(QRegularExpression("<- RESET")), 1);
    }

    void dryRunSendsNothing_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("table") << QString();
        QTest::newRow("json") << "--json";
    }

    void dryRunSendsNothing()
    {
        QFETCH(QString, format);
        startSimulator({camera(1), camera(2)});
        QTemporaryDir dir;
        const QString file = writeFile(dir, "mac,name,ip,mask,dns1\n02:4E:56:06:01:01,Cam-1,10.77.1.5,255.255.0.0,\n"
                                            "02:4E:56:06:01:02,Cam-2,,,0.0.0.0\n02:4E:56:06:01:09,Gone,,,\n");
        QStringList arguments{"apply", file, "--dry-run"};
        if (!format.isEmpty())
            arguments << format;
        const Ctl ctl = orvoctl(on(arguments));
        // A device not found makes the run incomplete, as a real run would report.
        QCOMPARE(ctl.exitCode, 4);
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
        // In a dry run the question is reported as "would ask" and is not asked, so no --yes is
        // needed.
        const QString question = "10.77.1.5 is outside 10.77.0.0/24, the subnet of this computer's interface";
        if (format.isEmpty()) {
            const QString out = QString::fromUtf8(ctl.out);
            QVERIFY2(out.contains("line 2  02:4E:56:06:01:01  Cam-1  would change: ip 10.77.0.11 -> 10.77.1.5, "
                                  "mask 255.255.255.0 -> 255.255.0.0; would ask: " + question),
                     qPrintable(out));
            QVERIFY2(out.contains("line 3  02:4E:56:06:01:02  Cam-2  would change: dns1 10.77.0.53 -> 0.0.0.0\n"),
                     qPrintable(out));
            QVERIFY2(out.contains("line 4  02:4E:56:06:01:09  -      not found"), qPrintable(out));
            return;
        }
        const QJsonArray array = ctl.jsonArray();
        QCOMPARE(array.size(), 3);
        const QJsonObject first = array.at(0).toObject();
        // Dry-run results have their own seven keys, unlike the sixteen of a real result.
        QCOMPARE(first.keys(), (QStringList{"changes", "ip", "line", "mac", "name", "questions", "result"}));
        QCOMPARE(first.value("result").toString(), QStringLiteral("would-change"));
        QCOMPARE(first.value("changes").toArray().at(0).toObject(),
                 (QJsonObject{{"setting", "ip"}, {"from", "10.77.0.11"}, {"to", "10.77.1.5"}}));
        QVERIFY(first.value("questions").toArray().at(0).toString().startsWith(question));
        QCOMPARE(array.at(2).toObject().value("result").toString(), QStringLiteral("not-found"));
    }

    void setDryRun_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("a new name") << QStringList{"--name", "Hall"} << 0
                                    << "02:4E:56:06:01:01  Cam-1  would change: name Cam-1 -> Hall\n" << "";
        QTest::newRow("as it is") << QStringList{"--name", "Cam-1"} << 0 << "02:4E:56:06:01:01  Cam-1  unchanged\n" << "";
        // Even when refused, the dry run still shows the change it would have made. It exits 2,
        // with the reason on stderr.
        QTest::newRow("refused: shown, and the reason")
            << QStringList{"--ip", "10.77.0.255"} << 2
            << "02:4E:56:06:01:01  Cam-1  would change: ip 10.77.0.11 -> 10.77.0.255\n"
            << "--ip: 10.77.0.255 is the broadcast address of 10.77.0.0/24";
        // The /16 on the address sets the mask and takes the device out of the computer's /24. The
        // result is still exit 0, since the question is only reported.
        QTest::newRow("a question, not asked") << QStringList{"--ip", "10.77.1.5/16"} << 0
                                               << "would ask: 10.77.1.5 is outside 10.77.0.0/24" << "";
    }

    void setDryRun()
    {
        QFETCH(QStringList, settings);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        startSimulator({camera(1)});
        const Ctl ctl = orvoctl(on(QStringList{"set", "02:4E:56:06:01:01", "--dry-run"} + settings));
        QCOMPARE(ctl.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(ctl.out).contains(out), ctl.out.constData());
        QVERIFY2(ctl.err.contains(err), qPrintable(ctl.err));
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    // A question stops the run until it is answered: at a terminal, or with --yes. Standard
    // input here is a pipe, so without --yes the run stops before anything is sent.
    void questionBeforeSending_data()
    {
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no terminal, no --yes") << QStringList{} << QByteArray() << 2;
        // The "y" arrives on a pipe, and a pipe does not count as an answer, so the run is refused
        // just as with no input at all.
        QTest::newRow("a piped yes is no answer") << QStringList{} << QByteArray("y\n") << 2;
        QTest::newRow("--yes") << QStringList{"--yes"} << QByteArray() << 0;
    }

    void questionBeforeSending()
    {
        QFETCH(QStringList, more);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        startSimulator({camera(1)});
        const Ctl ctl = orvoctl(on(QStringList{"set", "02:4E:56:06:01:01", "--ip", "10.77.1.5", "--mask", "255.255.0.0"}
                                   + more),
                                input);
        QCOMPARE(ctl.exitCode, exitCode);
        // The question text appears only in rows without --yes. With --yes it is answered
        // silently.
        QCOMPARE(ctl.err.contains("--ip: 10.77.1.5 is outside 10.77.0.0/24"), more.isEmpty());
        // Commands reach the device exactly in the row that succeeds.
        QCOMPARE(simulator->count(ConfigurationCommand) > 0, exitCode == 0);
        if (exitCode == 2)
            QVERIFY2(ctl.err.contains("give --yes to send anyway"), qPrintable(ctl.err));
    }

    // Ctrl+C ends every wait at once: a discovery of an hour, a question. Nothing is sent
    // after it, and the exit status says so. The program would not end in the test's time
    // if a wait went on.
    void interruptStopsEveryWait_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("timeout");
        QTest::addColumn<QByteArray>("when");  // what the terminal shows when Ctrl+C comes
        // With --timeout 3600, discovery would go on for an hour. Ctrl+C comes as soon as the
        // progress line shows one device found.
        QTest::newRow("discovery of an hour") << QStringList{"set", "02:4E:56:06:01:01", "--name", "Gate"} << "3600"
                                              << QByteArray("orvoctl: found 1");
        QTest::newRow("question before sending") << QStringList{"set", "02:4E:56:06:01:01", "--ip", "10.77.1.5", "--mask", "255.255.0.0"}
                                                 << "1" << QByteArray("Send anyway? [y/N]");
        QTest::newRow("factory reset question") << QStringList{"default", "02:4E:56:06:01:01"} << "1"
                                                << QByteArray("Its network settings will be lost. [y/N]");
    }

    void interruptStopsEveryWait()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, timeout);
        QFETCH(QByteArray, when);
        startSimulator({camera(1)});
        Run run;
        run.terminal = true;
        run.interruptWhen = when;
        // stdin and stderr are the terminal, so the questions are really asked and progress is
        // shown. stdout stays a pipe.
        const Ctl ctl = orvoctl(on(arguments) + QStringList{"--timeout", timeout}, run);
        // 130 is 128 plus SIGINT's number, 2, the usual status after Ctrl+C.
        QCOMPARE(ctl.exitCode, 130);
        // The message goes to stderr, which is the terminal here, so it is found in ctl.terminal
        // rather than ctl.err.
        QVERIFY2(ctl.terminal.contains("orvoctl: interrupted; nothing was sent"), ctl.terminal.constData());
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    // Every --json path answers in JSON, also for a device that did not answer.
    void jsonForAnAbsentDevice_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("key");
        QTest::newRow("reboot by address") << QStringList{"reboot", "10.77.0.99", "--json"} << "ip";
        QTest::newRow("default by name") << QStringList{"default", "Nobody", "--yes", "--json"} << "name";
        QTest::newRow("set by name, JSON lines") << QStringList{"set", "Nobody", "--name", "Somebody", "--json-lines"} << "name";
    }

    void jsonForAnAbsentDevice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, key);
        startSimulator({camera(1)});
        const Ctl ctl = orvoctl(on(arguments) + QStringList{"--timeout", "0.3"});
        QCOMPARE(ctl.exitCode, 5);
        const QByteArray json = ctl.out.trimmed();
        // The output is either one object or an array; an array's first element is taken, so every
        // row checks one result object.
        const QJsonObject object = json.startsWith('[') ? QJsonDocument::fromJson(json).array().first().toObject()
                                                        : QJsonDocument::fromJson(json).object();
        QCOMPARE(object.value("result").toString(), QStringLiteral("not-found"));
        // The result names the device as it was typed, under ip or name. arguments.at(1) is that
        // address or name.
        QCOMPARE(object.value(key).toString(), arguments.at(1));
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    void setWithTheDevicesOwnPauses()
    {
        startSimulator({camera(1)}, {"--reboot-ms", "1000"});
        Run ownPauses;
        // An empty ORVO_TEST_TIMING_SCALE keeps the devices' full pauses, and the restart takes a
        // second of the simulator's time.
        ownPauses.environment = QStringList{"ORVO_TEST_TIMING_SCALE="};
        const Ctl ctl = orvoctl(on({"set", "02:4E:56:06:01:01", "--json", "--name", "Gate", "--ip", "10.77.0.71"}),
                                ownPauses);
        QCOMPARE(ctl.exitCode, 0);
        const QJsonObject object = ctl.jsonArray().first().toObject();
        QCOMPARE(object.value("result").toString(), QStringLiteral("confirmed"));
        QCOMPARE(object.value("returned").toString(), QStringLiteral("as-saved"));
        // The window's sequence, in its order, each command once.
        QStringList received;
        for (const QString &line : simulator->lines()) {
            const QRegularExpressionMatch match = QRegularExpression("<- ([A-Z_]+)").match(line);
            // Only configuration commands are kept, so discovery and reads in the log are left
            // out. With full pauses each appears once, whereas short waits can make a command be
            // sent again (see devicesBeyondTheControllersRows).
            if (match.hasMatch() && ConfigurationCommand.match(line).hasMatch())
                received << match.captured(1);
        }
        // Name, mode, address, gateway, mask and both DNS are sent, in that order and then the
        // restart, although only the name and the address were asked for.
        QCOMPARE(received, (QStringList{"SET_DHCPNAME", "SET_DHCPMODE", "SET_IPADR", "SET_GATEWAY", "SET_NETMASK",
                                        "SET_PRIDNS", "SET_SECDNS", "RESET"}));
        // The address was given without a mask, so the device keeps 255.255.255.0.
        QVERIFY(simulator->count(QRegularExpression("now name \"Gate\" STATIC ip 10.77.0.71 mask 255.255.255.0")) > 0);
    }

    void rebootAndDefault_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("terminal");  // standard input and error on a terminal
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("received");  // the command the device got, or empty
        QTest::newRow("reboot") << QStringList{"reboot"} << QByteArray() << false << 0 << "RESET";
        QTest::newRow("default with --yes") << QStringList{"default", "--yes"} << QByteArray() << false << 0
                                            << "E2P_DEFAULT";
        QTest::newRow("default, yes at the terminal")
            << QStringList{"default"} << QByteArray("y\n") << true << 0 << "E2P_DEFAULT";
        QTest::newRow("default, no at the terminal") << QStringList{"default"} << QByteArray("n\n") << true << 6 << "";
        // \x04 is Ctrl+D. At the start of a line the terminal turns it into end of input, which
        // counts as declining.
        QTest::newRow("default, end of input at the terminal")
            << QStringList{"default"} << QByteArray("\x04") << true << 6 << "";
        // A pipe is refused outright with exit 2, whatever it holds; only a terminal or --yes can
        // answer.
        QTest::newRow("default, yes from a pipe") << QStringList{"default"} << QByteArray("y\n") << false << 2 << "";
        QTest::newRow("default, nothing from a pipe") << QStringList{"default"} << QByteArray() << false << 2 << "";
        // "refuse" and "silent" in a row are markers, not orvoctl arguments. They are removed
        // below and become the device's behaviour for the command being tested.
        QTest::newRow("reboot refused") << QStringList{"reboot", "refuse"} << QByteArray() << false << 3 << "RESET";
        QTest::newRow("default unanswered") << QStringList{"default", "--yes", "silent"} << QByteArray() << false << 4
                                            << "E2P_DEFAULT";
    }

    void rebootAndDefault()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(bool, terminal);
        QFETCH(int, exitCode);
        QFETCH(QString, received);
        const QString command = arguments.first() == QLatin1String("reboot") ? "RESET" : "E2P_DEFAULT";
        QString behaviour;
        if (arguments.removeOne(QStringLiteral("refuse")))
            behaviour = QStringLiteral("refuse=") + command;
        if (arguments.removeOne(QStringLiteral("silent")))
            behaviour = QStringLiteral("silent=") + command;
        startSimulator({camera(1, behaviour)});
        // The device's MAC goes right after the command word. For example, {"default", "--yes"}
        // becomes {"default", MAC, "--yes"}, after the markers are gone.
        arguments.insert(1, QStringLiteral("02:4E:56:06:01:01"));
        Run run;
        run.input = input;
        run.terminal = terminal;
        const Ctl ctl = orvoctl(on(arguments), run);
        // With a terminal, stderr went there, so the questions and messages are read from
        // ctl.terminal.
        const QString errors = terminal ? QString::fromLocal8Bit(ctl.terminal) : ctl.err;
        QCOMPARE(ctl.exitCode, exitCode);
        // At most one command is received. Neither a refusal nor silence makes orvoctl send the
        // reset again.
        QCOMPARE(simulator->count(QRegularExpression("<- " + command)), received.isEmpty() ? 0 : 1);
        if (terminal)
            QVERIFY2(errors.contains("Restore the factory settings of 02:4E:56:06:01:01 (Cam-1, 10.77.0.11)?"),
                     qPrintable(errors));
        if (exitCode == 6)
            QVERIFY2(errors.contains("declined; nothing was sent"), qPrintable(errors));
        if (exitCode == 2) {
            // Refused before the network is used: no search either.
            QVERIFY2(errors.contains("standard input is not a terminal; give --yes"), qPrintable(errors));
            QCOMPARE(simulator->count(QRegularExpression("<- ")), 0);
        }
        if (exitCode == 0)
            QVERIFY(ctl.out.contains("02:4E:56:06:01:01  Cam-1  confirmed"));
    }

    // Fifty devices at once, some refusing a setting and some silent on one: each device's
    // result is what the simulator's log says the device did.
    void applyBatchOfFifty()
    {
        QList<DescribedDevice> devices;
        QByteArray csv = "mac,name,ip,mask,gateway,dns1,dns2\n";
        // The behaviours are assigned by n. Multiples of 7 refuse the netmask (7, 14, ..., 49: 7
        // devices). Multiples of 11 that are not of 7 stay silent on the primary DNS (11, 22, 33,
        // 44: 4 devices). Multiples of 13 that are not of 7 or 11 refuse the name (13, 26, 39: 3
        // devices). That gives 10 refused and 40 confirmed.
        for (int n = 1; n <= 50; ++n) {
            QString behaviour;
            if (n % 7 == 0)
                behaviour = QStringLiteral("refuse=SET_NETMASK");
            else if (n % 11 == 0)
                behaviour = QStringLiteral("silent=SET_PRIDNS");
            else if (n % 13 == 0)
                behaviour = QStringLiteral("refuse=SET_DHCPNAME");
            // Every third device starts on DHCP, and the same file lines move it along with the
            // others.
            DescribedDevice device = camera(n, behaviour, n % 3 == 0);
            devices << device;
            csv += QStringLiteral("%1,Rack-%2,10.77.1.%2,255.255.0.0,10.77.0.1,,\n").arg(device.mac).arg(n).toUtf8();
        }
        startSimulator(devices, {"--quiet"});
        QTemporaryDir dir;
        // Their new subnet lies beyond the tool's interface: --yes answers that question.
        const Ctl ctl = orvoctl(on({"apply", writeFile(dir, csv), "--json", "--yes"}));
        // A refusal anywhere in the batch makes the run's code 3.
        QCOMPARE(ctl.exitCode, 3);
        const QJsonArray array = ctl.jsonArray();
        QCOMPARE(array.size(), 50);
        // The devices silent on the primary DNS keep the value they were given: their return confirms them.
        QVERIFY2(ctl.err.contains("50 devices: 40 confirmed, 10 refused"), qPrintable(ctl.err));

        // What each device did, from the simulator's log.
        QMap<QString, QPair<QString, QStringList>> logged;  // MAC -> result, settings
        // This matches a log line such as "[<address> <MAC>] refuses SET_NETMASK", capturing the
        // MAC, the event and the command.
        const QRegularExpression event(QStringLiteral("^\\[[0-9.]+ ([0-9A-F:]+)\\] (refuses|stays silent on) ([A-Z_]+)"));
        for (const QString &line : simulator->lines()) {
            const QRegularExpressionMatch match = event.match(line);
            if (!match.hasMatch())
                continue;
            // Each device has a single behaviour here, so its entry is set by one kind of event
            // only.
            auto &entry = logged[match.captured(1)];
            entry.first = match.captured(2) == QLatin1String("refuses") ? "refused" : "no-answer";
            // A setting sent again finds the device silent again: one key per setting.
            if (!entry.second.contains(settingOf(match.captured(3))))
                entry.second << settingOf(match.captured(3));
        }
        for (int i = 0; i < 50; ++i) {
            const QJsonObject object = array.at(i).toObject();
            const QString mac = object.value("mac").toString();
            QCOMPARE(mac, devices.at(i).mac);
            QCOMPARE(object.value("line").toInt(), i + 2);
            // A device absent from the log is expected to be confirmed, with no keys.
            auto expected = logged.value(mac, {QStringLiteral("confirmed"), {}});
            // Devices silent on the primary DNS end confirmed by their return. Their unanswered
            // key, dns1, must still be listed.
            QCOMPARE(object.value("confirmedByReturn").toBool(), expected.first == QLatin1String("no-answer"));
            if (expected.first == QLatin1String("no-answer"))
                expected.first = QStringLiteral("confirmed");
            QCOMPARE(object.value("result").toString(), expected.first);
            const QString keyName = expected.first == QLatin1String("refused") ? "refused" : "unanswered";
            QStringList keys;
            for (const QJsonValue &key : object.value(keyName).toArray())
                keys << key.toString();
            QCOMPARE(keys, expected.second);
            // Whether the device restarted is read from the simulator's log and must match
            // `rebooted` for every device, including the refused ones.
            const bool restarted = simulator->count(QRegularExpression(QRegularExpression::escape(mac) + "\\] restarting")) > 0;
            QCOMPARE(object.value("rebooted").toBool(), restarted);
            if (expected.first == QLatin1String("confirmed"))
                QCOMPARE(object.value("returned").toString(), QStringLiteral("as-saved"));
        }
    }

    void applyReportsDevicesNotFound()
    {
        startSimulator({camera(1), camera(2)});
        QTemporaryDir dir;
        const QString file = writeFile(dir, "# rack 4\nmac,name\n02:4E:56:06:01:01,North\n\n02:4E:56:06:01:09,West\n"
                                            "02:4E:56:06:01:02,\"South\"\n");
        const Ctl ctl = orvoctl(on({"apply", file, "--timeout", "0.5"}));
        QCOMPARE(ctl.exitCode, 4);
        QCOMPARE(QString::fromUtf8(ctl.out), QStringLiteral("line 3  02:4E:56:06:01:01  Cam-1  confirmed\n"
                                                            "line 5  02:4E:56:06:01:09  -      not found\n"
                                                            "line 6  02:4E:56:06:01:02  Cam-2  confirmed\n"));
        // The summary counts each result kind over the three device lines.
        QVERIFY(ctl.err.contains("3 devices: 2 confirmed, 1 not-found"));

        const QString nobody = writeFile(dir, "mac,name\n02:4E:56:06:01:08,East\n02:4E:56:06:01:09,West\n");
        // When none of the file's devices answers the exit is 5; one missing among found devices
        // gave 4.
        QCOMPARE(orvoctl(on({"apply", nobody, "--timeout", "0.3"})).exitCode, 5);
    }

    void applyStopsOnBadLines_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        const QByteArray header = "mac,name,mode,ip,mask,gateway,dns1,dns2\n";
        const QByteArray good = "02:4E:56:06:01:01,Ok,,,,,,\n";
        QTest::newRow("not a MAC") << header + good + "02:4E:56:06:01,x,,,,,,\n" << "line 3, field mac: \"02:4E:56:06:01\" is not a MAC address";
        QTest::newRow("MAC missing") << header + good + ",x,,,,,,\n" << "line 3, field mac: empty";
        QTest::newRow("MAC twice") << header + good + "02-4e-56-06-01-01,y,,,,,,\n"
                                   << "line 3, field mac: 02:4E:56:06:01:01 is already on line 2";
        QTest::newRow("address incomplete") << header + good + "02:4E:56:06:01:02,,,10.1.1,,,,\n"
                                            << "line 3, field ip: \"10.1.1\" is not an IPv4 address";
        QTest::newRow("address out of range") << header + good + "02:4E:56:06:01:02,,,,,,10.1.1.256,\n"
                                              << "line 3, field dns1: \"10.1.1.256\" is not an IPv4 address";
        QTest::newRow("mask with a gap") << header + good + "02:4E:56:06:01:02,,,,255.0.255.0,,,\n"
                                         << "line 3, field mask: \"255.0.255.0\" is not a netmask";
        QTest::newRow("unknown mode") << header + good + "02:4E:56:06:01:02,,auto,,,,,\n"
                                      << "line 3, field mode: \"auto\" is neither dhcp nor static";
        QTest::newRow("dhcp with an address") << header + good + "02:4E:56:06:01:02,,dhcp,10.1.1.1,,,,\n"
                                              << "line 3, field mode: dhcp takes no ip";
        // There are 9 cells against the header's 8.
        QTest::newRow("too many cells") << header + good + "02:4E:56:06:01:02,,,,,,,,extra\n"
                                        << "line 3: 9 cells, the header names 8";
        // A line whose setting cells are all empty changes nothing, and that is refused rather
        // than skipped.
        QTest::newRow("nothing to change") << header + good + "02:4E:56:06:01:02,,,,,,,\n"
                                           << "line 3: no setting to change for 02:4E:56:06:01:02";
        QTest::newRow("unknown column") << QByteArray("mac,hostname\n") + "02:4E:56:06:01:02,x\n"
                                        << "line 1, field hostname: unknown column";
        QTest::newRow("quote not closed") << header + good + "02:4E:56:06:01:02,\"x,,,,,,\n"
                                          << "line 3: a quote is not closed";
        // A file holding only a comment has no header.
        QTest::newRow("empty file") << QByteArray("# nothing\n") << "no header line";
        // Bytes no file of this format holds refuse the whole file, with their line.
        QTest::newRow("NUL in a name") << header + good + "02:4E:56:06:01:02,x" + '\0' + "y,,,,,,\n"
                                       << "line 3: a NUL byte";
        QTest::newRow("NUL before the device lines") << header + '\0' + "\n" + good << "line 2: a NUL byte";
        QTest::newRow("bell") << header + good + "02:4E:56:06:01:02,x\ay,,,,,,\n" << "line 3: the control character 0x07";
        QTest::newRow("escape") << header + good + "02:4E:56:06:01:02,\x1b[2Jx,,,,,,\n" << "line 3: the control character 0x1b";
        QTest::newRow("delete") << header + good + "02:4E:56:06:01:02,x\x7f,,,,,,\n" << "line 3: the control character 0x7f";
        QTest::newRow("not UTF-8") << header + good + "02:4E:56:06:01:02,caf\xe9,,,,,,\n" << "line 3: the byte 0xe9 is not UTF-8";
        // The overlong form is refused at its first byte, 0xc0, with that line's number.
        QTest::newRow("overlong UTF-8") << header + good + "02:4E:56:06:01:02,\xc0\xaf,,,,,,\n" << "line 3: the byte 0xc0 is not UTF-8";
        QTest::newRow("after CR-only line ends") << QByteArray("mac,name\r02:4E:56:06:01:01,Ok\r02:4E:56:06:01:02,\x01\r")
                                                 << "line 3: the control character 0x01";
        QTest::newRow("leading zeros") << header + good + "02:4E:56:06:01:02,,,010.077.000.040,,,,\n"
                                       << "line 3, field ip: \"010.077.000.040\" has a number with a leading zero, which other programs read as octal; write 10.77.0.40";
        QTest::newRow("empty header column") << QByteArray("mac,name,\n") + "02:4E:56:06:01:02,x,\n"
                                             << "line 1: column 3 of the header is empty";
        QTest::newRow("blank in a name, known only with the device")
            << header + good + "02:4E:56:06:01:02,Front Door,,,,,,\n"
            << "line 3, field name: a blank cannot be in a host name";
        // When two lines ask for one address, the later line is blamed, and the message points
        // back at the earlier.
        QTest::newRow("two devices, one address") << header + good + "02:4E:56:06:01:02,,,10.77.0.90,,,,\n"
                                                       "02:4E:56:06:01:03,,,10.77.0.90,,,,\n"
                                                  << "line 4, field ip: 10.77.0.90 is wanted for 02:4E:56:06:01:02 as well (line 3)";
    }

    void applyStopsOnBadLines()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        startSimulator({camera(1), camera(2), camera(3)});
        QTemporaryDir dir;
        const Ctl ctl = orvoctl(on({"apply", writeFile(dir, csv)}));
        QCOMPARE(ctl.exitCode, 2);
        QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
        QVERIFY(ctl.out.isEmpty());
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    // Faults of the file's form, of the checks and of conflicts, all in one run in the
    // order of the lines, each with its line, field and reason.
    void applyReportsEveryErrorAtOnce()
    {
        startSimulator({camera(1), camera(2), camera(3)});
        QTemporaryDir dir;
        const QString file = writeFile(dir, "mac,name,ip,mask\n"
                                            "02:4E:56:06:01:01,ThisNameIsWayTooLong,,\n"
                                            "02:4E:56:06:01:02,,10.77.0.90,255.255.255.254\n"
                                            "02:4E:56:06:01:0X,,,\n"
                                            "02:4E:56:06:01:03,,10.77.0.90,\n"
                                            "02:4E:56:06:01:04,,10.77.0.11,\n");
        const Ctl ctl = orvoctl(on({"apply", file}));
        QCOMPARE(ctl.exitCode, 2);
        const QStringList expected{
            "line 2, field name: ThisNameIsWayTooLong has 20 characters; a host name holds at most 15",
            "line 3, field mask: 255.255.255.254 (/31) leaves no room for a device and a gateway",
            "line 4, field mac: \"02:4E:56:06:01:0X\" is not a MAC address",
            "line 5, field ip: 10.77.0.90 is wanted for 02:4E:56:06:01:02 as well (line 3)",
        };
        // Each message must occur after the previous one in stderr, so the order follows the
        // lines. indexOf gives -1 for a missing message, which fails against the previous
        // position.
        int previous = -1;
        for (const QString &message : expected) {
            const int at = ctl.err.indexOf(message);
            QVERIFY2(at > previous, qPrintable(message + QStringLiteral("\n") + ctl.err));
            previous = at;
        }
        QVERIFY(ctl.err.contains("nothing was changed"));
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    // What `list --csv` writes is what `apply` reads: the file applied unchanged sends
    // nothing, every device is unchanged, a DHCP device's lease included. The lease cells of a dhcp line
    // are refused only when they are not the device's own.
    void listedCsvAppliesUnchanged()
    {
        DescribedDevice panel = camera(3);
        panel.panel = true;
        panel.name = QStringLiteral("KPL500_Desk");
        startSimulator({camera(1), camera(2, QString(), true), panel});
        const Ctl before = orvoctl(on({"list", "--csv"}));
        QCOMPARE(before.exitCode, 0);
        QTemporaryDir dir;
        // The listing's own bytes become the apply file: CR LF line ends, and the model, vid and
        // pid columns too.
        const QString file = writeFile(dir, before.out);
        const Ctl applied = orvoctl(on({"apply", file, "--json"}));
        // Every device is unchanged, so the exit is 0 and nothing is sent.
        QVERIFY2(applied.exitCode == 0, qPrintable(applied.err));
        const QJsonArray results = applied.jsonArray();
        QCOMPARE(results.size(), 3);
        for (const QJsonValue &result : results)
            QCOMPARE(result.toObject().value("result").toString(), QStringLiteral("unchanged"));
        QCOMPARE(simulator->count(ConfigurationCommand), 0);
        const Ctl after = orvoctl(on({"list", "--csv"}));
        // The lines are sorted because a listing follows the order of answers.
        auto lines = [](const QByteArray &csv) {
            QStringList all = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
            all.sort();
            return all;
        };
        QCOMPARE(lines(after.out), lines(before.out));

        // The DHCP device's line with another address: that is no lease of its own.
        QByteArray edited = before.out;
        // Device 2 is the DHCP one at 10.77.0.12. Changing the address cell of its DHCP line makes
        // it no longer its own lease.
        edited.replace("DHCP,10.77.0.12,", "DHCP,10.77.0.99,");
        QVERIFY(edited != before.out);
        const Ctl refused = orvoctl(on({"apply", writeFile(dir, edited)}));
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("field mode: dhcp takes no ip, mask, gateway, dns1 or dns2 other than the device's own "
                                      "(02:4E:56:06:01:02 reports ip 10.77.0.12)"),
                 qPrintable(refused.err));
    }

    // More devices answer than the controller's hundred rows: the device table holds them all.
    // list gives every one, show finds one beyond the hundredth by MAC and by address, and
    // apply configures the 101st and the 150th by MAC: each receives its own commands and
    // takes them, and no other device receives any. The fifty late ones answer after the
    // first hundred. The 150 addresses sit on lo, where they are no interface choice of
    // orvoctl's; orvoctl works from 10.78.0.1/16, a second address of orvo0's.
    void devicesBeyondTheControllersRows()
    {
        QByteArray add = "address add 10.78.0.1/16 dev orvo0\n", remove = "address del 10.78.0.1/16 dev orvo0\n";
        // Hosts 10 to 209 are covered but 110 to 159 are skipped. 10 to 109 take the simulator's
        // hundred and 160 to 209 the fifty late devices: 150 addresses on lo in all.
        for (int host = 10; host < 210; ++host) {
            if (host >= 110 && host < 160)
                continue;  // the first hundred, then the fifty late ones
            const QByteArray address = "10.78.0." + QByteArray::number(host) + "/32 dev lo\n";
            add += "address add " + address;
            remove += "address del " + address;
        }
        QTemporaryDir addAddresses, removeAddresses;
        // ip -batch runs one command per file line, so the 151 additions are a single call.
        QVERIFY(Sandbox::ip({"-batch", writeFile(addAddresses, add)}));
        // The removal runs in a destructor, so the addresses go whichever way the test leaves this
        // function. -force makes ip keep going past a failing line.
        struct Removal {
            QString file;
            ~Removal() { Sandbox::ip({"-force", "-batch", file}); }
        } removal{writeFile(removeAddresses, remove)};

        QList<DescribedDevice> late;
        for (int i = 0; i < 50; ++i) {
            // camera(0) supplies the remaining defaults. Each late device gets its own address, a
            // MAC 02:4E:56:06:02:ii and the name Late-i.
            DescribedDevice device = camera(0, QStringLiteral("delay=300"));
            device.address = QStringLiteral("10.78.0.%1").arg(160 + i);
            device.mac = QStringLiteral("02:4E:56:06:02:%1").arg(i, 2, 10, QLatin1Char('0'));
            device.name = QStringLiteral("Late-%1").arg(i);
            late << device;
        }
        startSimulator(late, {"--count", "100", "--first-address", "10.78.0.10"});
        // This stands in place of on(): it works from the second address on orvo0 instead of
        // orvo0's first one.
        const auto site = [](QStringList arguments) {
            return arguments << QStringLiteral("--interface") << QStringLiteral("10.78.0.1") << QStringLiteral("--timeout")
                             << QStringLiteral("1.5");
        };
        const Ctl list = orvoctl(site({"list", "--json"}));
        QCOMPARE(list.exitCode, 0);
        // There is no remark about more devices, so none was left out of the listing.
        QVERIFY2(!list.err.contains("more device"), qPrintable(list.err));
        const QJsonArray array = list.jsonArray();
        QCOMPARE(array.size(), 150);
        int lateListed = 0;
        for (const QJsonValue &value : array) {
            const QJsonObject object = value.toObject();
            QVERIFY(object.value("listed").toBool());
            if (object.value("mac").toString().startsWith(QLatin1String("02:4E:56:06:02:"))) {
                ++lateListed;
                // The late devices must have their model read as well, not only their MAC.
                QVERIFY2(!object.value("model").toString().isEmpty(), qPrintable(object.value("mac").toString()));
            }
        }
        QCOMPARE(lateListed, 50);
        const Ctl table = orvoctl(site({"list"}));
        // There are 151 lines: the header and one per device.
        QCOMPARE(QString::fromUtf8(table.out).count(QLatin1Char('\n')), 151);

        const Ctl show = orvoctl(site({"show", late.at(7).mac}));
        QCOMPARE(show.exitCode, 0);
        QVERIFY2(show.out.contains("Late-7"), show.out.constData());
        const Ctl byAddress = orvoctl(site({"show", late.at(8).address}));
        QCOMPARE(byAddress.exitCode, 0);
        QVERIFY2(byAddress.out.contains(late.at(8).mac.toUtf8()), byAddress.out.constData());

        QTemporaryDir dir;
        // late.at(0) and late.at(49) are the 101st and the 150th devices to answer. Each gets its
        // own gateway and primary DNS.
        const QString file = writeFile(dir, "mac,name,gateway,dns1\n" + late.at(0).mac.toUtf8() + ",Site-101,10.78.0.254,10.78.0.53\n"
                                                 + late.at(49).mac.toUtf8() + ",Site-150,10.78.0.254,10.78.0.54\n");
        const Ctl apply = orvoctl(site({"apply", file, "--json"}));
        QVERIFY2(apply.exitCode == 0, qPrintable(apply.err + apply.out));
        for (const QJsonValue &value : apply.jsonArray())
            QCOMPARE(value.toObject().value("result").toString(), QStringLiteral("confirmed"));
        int theirs = 0;
        for (const auto &[device, name] : {std::pair{late.at(0), QStringLiteral("Site-101")}, std::pair{late.at(49), QStringLiteral("Site-150")}}) {
            // Each device's log lines start with "[address MAC]". ">= 1" allows a late answer to
            // make a command go out again.
            const QString label = QRegularExpression::escape(QStringLiteral("[%1 %2]").arg(device.address, device.mac));
            // Its answers come 300 ms late: the tests' short waits send a command again.
            for (const char *command : {"SET_DHCPNAME", "SET_PRIDNS", "RESET"})
                QVERIFY(simulator->count(QRegularExpression(label + " <- " + command)) >= 1);
            QVERIFY(simulator->count(QRegularExpression(label + ".*now name \"" + name + "\"")) > 0);
            theirs += simulator->count(QRegularExpression(label + " <- (SET_|RESET|E2P_DEFAULT)"));
        }
        // Every configuration command in the log belongs to these two devices, so none of the
        // other 148 received one.
        QCOMPARE(simulator->count(ConfigurationCommand), theirs);
    }

    void applySwapsAddresses()
    {
        // Two devices trade addresses in one batch, each taking its new address at its restart:
        // one goes first, the other is moved by its MAC before anything else reaches it.
        startSimulator({camera(1, QStringLiteral("move=1")), camera(2, QStringLiteral("move=1"))});
        QTemporaryDir dir;
        const QString file = writeFile(dir, "mac,ip\n02:4E:56:06:01:01,10.77.0.12\n02:4E:56:06:01:02,10.77.0.11\n");
        const Ctl ctl = orvoctl(on({"apply", file}));
        QCOMPARE(ctl.exitCode, 0);
        // Each device reports the other's address as its new setting, and the log shows each one
        // moving to it.
        QVERIFY(simulator->count(QRegularExpression("01:01\\] now .* ip 10.77.0.12 ")) > 0);
        QVERIFY(simulator->count(QRegularExpression("01:02\\] now .* ip 10.77.0.11 ")) > 0);
        QVERIFY(simulator->count(QRegularExpression("01:01\\] moves to 10.77.0.12")) > 0);
        QVERIFY(simulator->count(QRegularExpression("01:02\\] moves to 10.77.0.11")) > 0);
    }

    void standardOutputThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("list >&-") << ">&-" << QStringList{"list"} << 1 << "standard output is closed";
        QTest::newRow("set >&-: nothing sent")
            << ">&-" << QStringList{"set", "02:4E:56:06:01:01", "--name", "Gone"} << 1 << "nothing was sent";
        // -q prints nothing, so a closed stdout is no error.
        QTest::newRow("list -q >&-") << ">&-" << QStringList{"list", "-q"} << 0 << "";
        // /dev/full fails every write with ENOSPC, and the program quotes that error's text.
        QTest::newRow("list >/dev/full") << ">/dev/full" << QStringList{"list"} << 1
                                         << "cannot write to standard output: No space left on device";
        QTest::newRow("help >/dev/full") << ">/dev/full" << QStringList{"help", "set"} << 1
                                         << "cannot write to standard output";
    }

    void standardOutputThatCannotBeWritten()
    {
        QFETCH(QString, redirect);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        startSimulator({camera(1)});
        Run run;
        run.shellRedirect = redirect;
        const Ctl ctl = orvoctl(on(arguments), run);
        QCOMPARE(ctl.exitCode, exitCode);
        QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
        // A set that cannot report must not touch the device: no command at all is logged.
        if (arguments.first() == QLatin1String("set"))
            QCOMPARE(simulator->count(QRegularExpression("<- ")), 0);
    }

    void applyFromStandardInput_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected");  // on standard output, or on standard error when exitCode is 2
        QTest::newRow("two devices") << QByteArray("mac,name\n02:4E:56:06:01:01,North\n02:4E:56:06:01:02,South\n") << 0
                                     << "line 2  02:4E:56:06:01:01  Cam-1  confirmed\n"
                                        "line 3  02:4E:56:06:01:02  Cam-2  confirmed\n";
        QTest::newRow("a bad line") << QByteArray("mac,ip\n02:4E:56:06:01:01,10.1.1\n") << 2
                                    << "standard input line 2, field ip: \"10.1.1\" is not an IPv4 address";
        // With empty stdin the message says "standard input" where a file name would be.
        QTest::newRow("nothing") << QByteArray() << 2 << "standard input: no header line";
    }

    void applyFromStandardInput()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        startSimulator({camera(1), camera(2)});
        // "-" reads the CSV from stdin, here the input given through the pipe.
        const Ctl ctl = orvoctl(on({"apply", "-"}), csv);
        QCOMPARE(ctl.exitCode, exitCode);
        if (exitCode == 2) {
            QVERIFY2(ctl.err.contains(expected), qPrintable(ctl.err));
            QCOMPARE(simulator->count(ConfigurationCommand), 0);
        } else {
            QCOMPARE(QString::fromUtf8(ctl.out), expected);
            QVERIFY(simulator->count(QRegularExpression("01:02\\] now name \"South\"")) > 0);
        }
    }

    void devicesByAddressOrName_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected");  // on standard output, or standard error when it failed
        QTest::newRow("show by address") << QStringList{"show", "10.77.0.12", "--json-lines"} << 0
                                         << "\"mac\":\"02:4E:56:06:01:02\"";
        QTest::newRow("show by name, any case") << QStringList{"show", "cam-2", "--json-lines"} << 0
                                                << "\"mac\":\"02:4E:56:06:01:02\"";
        QTest::newRow("set by address") << QStringList{"set", "10.77.0.12", "--name", "Porch"} << 0
                                        << "02:4E:56:06:01:02  Cam-2  confirmed";
        QTest::newRow("reboot by name") << QStringList{"reboot", "Cam-2"} << 0 << "02:4E:56:06:01:02  Cam-2  confirmed";
        QTest::newRow("ambiguous name") << QStringList{"set", "Twin", "--name", "One"} << 2
                                        << "\"Twin\" fits 2 devices; name one by its MAC:\n"
                                           "  02:4E:56:06:01:03  Twin  10.77.0.13\n"
                                           "  02:4E:56:06:01:04  Twin  10.77.0.14";
        QTest::newRow("ambiguous address") << QStringList{"show", "10.77.0.11"} << 2
                                           << "\"10.77.0.11\" fits 2 devices";
        // Cam-9 is not among the simulated devices, so the exit is 5.
        QTest::newRow("nobody of that name") << QStringList{"reboot", "Cam-9"} << 5 << "Cam-9 did not answer";
    }

    void devicesByAddressOrName()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        DescribedDevice twinA = camera(3);
        DescribedDevice twinB = camera(4);
        twinA.name = twinB.name = QStringLiteral("Twin");
        // The fifth reports the first one's address, as a device with a stale setting would.
        startSimulator({camera(1), camera(2), twinA, twinB, camera(5, "ip=10.77.0.11")});
        const Ctl ctl = orvoctl(on(arguments + QStringList{"--timeout", "0.8"}));
        QCOMPARE(ctl.exitCode, exitCode);
        if (exitCode == 0)
            QVERIFY2(ctl.out.contains(expected.toUtf8()), ctl.out.constData());
        else
            QVERIFY2(ctl.err.contains(expected), qPrintable(ctl.err));
        // Any failed lookup, ambiguous or absent, sends nothing.
        if (exitCode != 0)
            QCOMPARE(simulator->count(ConfigurationCommand), 0);
    }

    void cidrSetsTheMask()
    {
        startSimulator({camera(1)});
        const Ctl ctl = orvoctl(on({"set", "02:4E:56:06:01:01", "--ip", "10.77.0.40/16"}));
        QCOMPARE(ctl.exitCode, 0);
        QVERIFY(simulator->count(QRegularExpression("now name \"Cam-1\" STATIC ip 10.77.0.40 mask 255.255.0.0")) > 0);
    }

    // The devices that did not end confirmed are written as an apply file; once the cause is
    // gone, applying that file again confirms them all.
    void failedFileRunsAgain()
    {
        // The gateway travels with the address too: only a device silent on both keeps its old one.
        const QList<DescribedDevice> devices{camera(1), camera(2, "refuse=SET_NETMASK"), camera(3, "silent=SET_GATEWAY+SET_IPADR"),
                                             camera(4)};
        // Device 2 refuses the netmask, and device 3 stays silent on both the address and the
        // gateway. 02:4E:56:06:01:09 is not simulated, so it is not found.
        startSimulator(devices);
        QTemporaryDir dir;
        const QString failed = dir.filePath(QStringLiteral("again.csv"));
        const QString file = writeFile(dir, "mac,name,ip,mask,gateway\n"
                                            "02:4E:56:06:01:01,One,,,\n"
                                            "02:4E:56:06:01:02,\"Two\",10.77.0.52,255.255.0.0,\n"
                                            "02:4E:56:06:01:03,,,,10.77.0.1\n"
                                            "02:4E:56:06:01:04,Four,,,\n"
                                            "02:4E:56:06:01:09,Nine,,,\n");
        const Ctl first = orvoctl(on({"apply", file, "--failed", failed, "--timeout", "0.5"}));
        QCOMPARE(first.exitCode, 3);  // refused before not confirmed
        QFile written(failed);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Unconfirmed lines keep their own cells without quotes, with mode static where an address
        // part was asked for. Devices 1 and 4 were confirmed and are left out; device 9, not
        // found, stays with its name.
        QCOMPARE(QString::fromUtf8(written.readAll()), QStringLiteral("mac,name,mode,ip,mask,gateway,dns1,dns2\n"
                                                                      "02:4E:56:06:01:02,Two,static,10.77.0.52,255.255.0.0,,,\n"
                                                                      "02:4E:56:06:01:03,,static,,,10.77.0.1,,\n"
                                                                      "02:4E:56:06:01:09,Nine,,,,,,\n"));

        // The same devices without their faults, and the missing one present.
        startSimulator({camera(1), camera(2), camera(3), camera(4), camera(9)});
        // The failed file is both input and output. With all three devices confirmed, it is
        // rewritten with only its header.
        const Ctl again = orvoctl(on({"apply", failed, "--failed", failed}));
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.err.contains("3 devices: 3 confirmed"), qPrintable(again.err));
        QVERIFY(simulator->count(QRegularExpression("01:02\\] now name \"Two\" STATIC ip 10.77.0.52 mask 255.255.0.0")) > 0);
        written.close();
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Only the header remains, since nothing is left to retry.
        QCOMPARE(written.readAll(), QByteArray("mac,name,mode,ip,mask,gateway,dns1,dns2\n"));
    }

    void quietTellsOnlyWhatFailed_data()
    {
        QTest::addColumn<QStringList>("arguments");  // the device file is added to apply
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errors");         // all of standard error
        QTest::addColumn<QByteArray>("failed");      // the --failed file
        const QByteArray header = "mac,name,mode,ip,mask,gateway,dns1,dns2\n";
        QTest::newRow("apply") << QStringList{"apply"} << 3
                               << "orvoctl: line 3  02:4E:56:06:01:02  Cam-2  refused: mask (taken, in effect at its next "
                                  "restart: mode, ip, gateway)\n"
                               << header + "02:4E:56:06:01:02,,static,,255.255.0.0,,,\n";
        QTest::newRow("set") << QStringList{"set", "02:4E:56:06:01:02", "--mask", "255.255.0.0"} << 3
                             << "orvoctl: 02:4E:56:06:01:02  Cam-2  refused: mask (taken, in effect at its next restart: "
                                "mode, ip, gateway)\n"
                             << header + "02:4E:56:06:01:02,,static,,255.255.0.0,,,\n";
        // When confirmed, stderr is empty and the failed file holds just the header.
        QTest::newRow("set, confirmed") << QStringList{"set", "Cam-1", "--mask", "255.255.0.0"} << 0 << "" << header;
        QTest::newRow("set, nobody of that name")
            << QStringList{"set", "Cam-7", "--mask", "255.255.0.0"} << 5
            << "orvoctl: Cam-7 did not answer within 1.5 s\n" << header;
    }

    void quietTellsOnlyWhatFailed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, errors);
        QFETCH(QByteArray, failed);
        startSimulator({camera(1), camera(2, "refuse=SET_NETMASK")});
        QTemporaryDir dir;
        if (arguments.first() == QLatin1String("apply"))
            arguments << writeFile(dir, "mac,mask\n02:4E:56:06:01:01,255.255.0.0\n02:4E:56:06:01:02,255.255.0.0\n");
        const QString failedFile = dir.filePath(QStringLiteral("failed.csv"));
        // With -q, stdout stays empty in every row, and stderr holds only the failures, each
        // prefixed with "orvoctl: ".
        const Ctl ctl = orvoctl(on(arguments + QStringList{"-q", "--failed", failedFile}));
        QCOMPARE(ctl.exitCode, exitCode);
        QCOMPARE(ctl.out, QByteArray());
        QCOMPARE(ctl.err, errors);
        QFile file(failedFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), failed);
    }

    // Each device's result comes out as it ends: a refusal ends a device at once, so its
    // line comes before those of the devices watched through their restart.
    void jsonLinesStreamEachResult()
    {
        // Restarts take 1.5 s of the simulator's time, so the devices that go through one end well
        // after the others.
        startSimulator({camera(1), camera(2), camera(3, "refuse=SET_DHCPNAME")}, {"--reboot-ms", "1500"});
        QTemporaryDir dir;
        const QString file = writeFile(dir, "mac,name\n02:4E:56:06:01:01,A\n02:4E:56:06:01:02,B\n"
                                            "02:4E:56:06:01:03,C\n02:4E:56:06:01:08,H\n");
        const Ctl ctl = orvoctl(on({"apply", file, "--json-lines"}));
        QCOMPARE(ctl.exitCode, 3);
        const QList<QByteArray> lines = ctl.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 4);
        QStringList order;
        for (const QByteArray &line : lines) {
            QJsonParseError error;
            const QJsonObject object = QJsonDocument::fromJson(line, &error).object();
            QVERIFY2(error.error == QJsonParseError::NoError, line.constData());
            // Each line has the same sixteen keys as a set result.
            QCOMPARE(object.keys().size(), 16);
            order << object.value("mac").toString().right(2) + QLatin1Char(' ') + object.value("result").toString();
        }
        // The not-found device ends at discovery and the refused one at its first command. Both
        // come before devices 1 and 2, which end only after their restart, in either order.
        QCOMPARE(order.mid(0, 2), (QStringList{"08 not-found", "03 refused"}));
        QCOMPARE(QSet<QString>(order.begin() + 2, order.end()), (QSet<QString>{"01 confirmed", "02 confirmed"}));

        // --fields mac,name limits each line to those two keys, in that order. Sorted, device 1
        // comes first with the name A it was just given.
        const Ctl list = orvoctl(on({"list", "--json-lines", "--fields", "mac,name"}));
        QCOMPARE(list.exitCode, 0);
        QList<QByteArray> listed = list.out.trimmed().split('\n');
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed.first(), QByteArray(R"({"mac":"02:4E:56:06:01:01","name":"A"})"));
        QCOMPARE(listed.size(), 3);
    }

    void listTerse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");  // lines sorted, header first when there is one
        QTest::newRow("table, no header, two fields")
            << QStringList{"--no-header", "--fields", "mac,ip"}
            << "02:4E:56:06:01:01  10.77.0.11\n02:4E:56:06:01:02  10.77.0.12\n";
        QTest::newRow("table, fields in their order")
            << QStringList{"--fields", "ip,name,model"}
            << "IP          NAME   MODEL\n10.77.0.11  Cam-1  OC-410 PTZ\n10.77.0.12  Cam-2  OC-410 PTZ\n";
        QTest::newRow("csv, fields") << QStringList{"--csv", "--fields", "mac,vid,pid"}
                                     << "mac,vid,pid\r\n02:4E:56:06:01:01,0927,4101\r\n02:4E:56:06:01:02,0927,4101\r\n";
        QTest::newRow("csv, no header, fields")
            << QStringList{"--csv", "--no-header", "--fields", "name"} << "Cam-1\r\nCam-2\r\n";
        QTest::newRow("csv, no header") << QStringList{"--csv", "--no-header"}
                                        << "02:4E:56:06:01:01,Cam-1,STATIC,10.77.0.11,255.255.255.0,10.77.0.254,10.77.0.53,"
                                           "10.77.0.54,OC-410 PTZ,0927,4101\r\n"
                                           "02:4E:56:06:01:02,Cam-2,STATIC,10.77.0.12,255.255.255.0,10.77.0.254,10.77.0.53,"
                                           "10.77.0.54,OC-410 PTZ,0927,4101\r\n";
        QTest::newRow("quiet") << QStringList{"-q"} << "";
    }

    void listTerse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        startSimulator({camera(1), camera(2)});
        const Ctl ctl = orvoctl(on(QStringList{"list"} + arguments));
        QCOMPARE(ctl.exitCode, 0);
        QVERIFY2(ctl.err.isEmpty(), qPrintable(ctl.err));
        // The order is the order of the answers: sort the device lines.
        const QString separator = arguments.contains(QLatin1String("--csv")) ? "\r\n" : "\n";
        QStringList lines = QString::fromUtf8(ctl.out).split(separator);
        // A header is recognised by not starting the way every data line here starts, with "Cam"
        // or "02:".
        const bool header = !arguments.contains(QLatin1String("--no-header")) && !lines.first().startsWith("Cam")
            && !lines.first().startsWith("02:");
        QStringList body = header ? lines.mid(1) : lines;
        // Empty strings, the part after the final separator, sort last. The join then puts the
        // trailing separator back at the end.
        std::sort(body.begin(), body.end(), [](const QString &a, const QString &b) {
            return a.isEmpty() ? false : b.isEmpty() ? true : a < b;
        });
        QCOMPARE(((header ? lines.mid(0, 1) : QStringList()) + body).join(separator), expected);
    }

    void defaultInterface_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QByteArray>("file");  // orvoctl.conf, none when empty
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // orvo0 and orvo1 both offer addresses: without a choice, orvoctl stops.
        QTest::newRow("none") << QStringList{} << QStringList{} << QByteArray() << 2 << "choose one with --interface";
        QTest::newRow("from the environment") << QStringList{} << QStringList{"ORVOCTL_INTERFACE=orvo0"} << QByteArray()
                                              << 0 << "";
        QTest::newRow("from the file") << QStringList{} << QStringList{} << QByteArray("# lab\ninterface = 10.77.0.1\n")
                                       << 0 << "";
        QTest::newRow("environment over the file")
            << QStringList{} << QStringList{"ORVOCTL_INTERFACE=orvo0"} << QByteArray("interface = 10.9.9.9\n") << 0 << "";
        QTest::newRow("--interface over both")
            << QStringList{"--interface", "orvo0"} << QStringList{"ORVOCTL_INTERFACE=10.9.9.9"}
            << QByteArray("interface = 10.9.9.8\n") << 0 << "";
        QTest::newRow("environment not offered") << QStringList{} << QStringList{"ORVOCTL_INTERFACE=10.9.9.9"}
                                                 << QByteArray() << 2 << "ORVOCTL_INTERFACE=10.9.9.9 is not offered";
        QTest::newRow("file not offered") << QStringList{} << QStringList{} << QByteArray("interface = 10.9.9.9\n") << 2
                                          << "interface = 10.9.9.9 in CONFIG/orvoctl.conf is not offered";
        QTest::newRow("file with an unknown line") << QStringList{} << QStringList{} << QByteArray("iface eth0\n") << 2
                                                   << "CONFIG/orvoctl.conf line 1: \"iface eth0\" is not a setting";
    }

    void defaultInterface()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QByteArray, file);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        startSimulator({camera(1)});
        QTemporaryDir configuration;
        if (!file.isEmpty()) {
            QFile conf(configuration.filePath(QStringLiteral("orvoctl.conf")));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write(file);
        }
        Run run;
        // This XDG_CONFIG_HOME is applied after orvoctl()'s own temporary one and replaces it, so
        // the conf file written here is the one read.
        run.environment = environment + QStringList{"XDG_CONFIG_HOME=" + configuration.path()};
        const Ctl ctl = orvoctl(QStringList{"list", "--timeout", "0.5"} + arguments, run);
        QCOMPARE(ctl.exitCode, exitCode);
        QVERIFY2(ctl.err.contains(QString(message).replace("CONFIG", configuration.path())), qPrintable(ctl.err));
        if (exitCode == 0)
            QVERIFY(ctl.out.contains("02:4E:56:06:01:01"));
    }

    void oversizedFile_data()
    {
        QTest::addColumn<int>("devices");       // device lines
        QTest::addColumn<int>("padding");       // comment lines between them
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("model");    // a model cell after the name, when not empty
        QTest::addColumn<QByteArray>("lineEnd");
        // A hundred lines are taken: none of these devices is here.
        QTest::newRow("100 device lines") << 100 << 300 << 5 << "100 devices: 100 not-found" << QByteArray() << QByteArray("\n");
        QTest::newRow("4097 device lines") << 4097 << 0 << 2 << "rack.csv line 4098: more than 4096 device lines" << QByteArray() << QByteArray("\n");
        // A 10 MB file is refused with the line count, not the size.
        QTest::newRow("390,008 device lines, 10 MB") << 390008 << 0 << 2 << "rack.csv line 4098: more than 4096 device lines"
                                                     << QByteArray() << QByteArray("\n");
        // Each comment line is 26 characters plus a newline. 40000 of them make 1,080,000 bytes,
        // over 1048576.
        QTest::newRow("more than 1 MiB of comments") << 1 << 40000 << 2 << "rack.csv is larger than 1048576 bytes" << QByteArray() << QByteArray("\n");
        // The lines are counted as the records are read.
        QTest::newRow("4200 lines, a quote inside a model") << 4200 << 0 << 2 << "rack.csv line 4098: more than 4096 device lines"
                                                            << QByteArray("12\" dome") << QByteArray("\n");
        QTest::newRow("4200 lines ended by CR alone") << 4200 << 0 << 2 << "rack.csv line 4098: more than 4096 device lines"
                                                     << QByteArray() << QByteArray("\r");
        QTest::newRow("100 lines ended by CR LF") << 100 << 0 << 5 << "100 devices: 100 not-found" << QByteArray() << QByteArray("\r\n");
    }

    void oversizedFile()
    {
        QFETCH(int, devices);
        QFETCH(int, padding);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, lineEnd);
        startSimulator({camera(1)});
        // The model column is added only for the quote row. Its 12" dome cell holds a quote inside
        // an unquoted cell, which must not start a quoted record.
        QByteArray csv = (model.isEmpty() ? "mac,name" : "mac,name,model") + lineEnd;
        // This reserves about 26 bytes per device line and 30 per comment line.
        csv.reserve(devices * 26 + padding * 30);
        for (int i = 0; i < padding; ++i)
            csv += "# a comment of some length" + lineEnd;
        // The MAC is 02:4E:57 followed by i in hexadecimal. For example, i = 300 gives
        // 02:4E:57:00:01:2C and N300. The 02:4E:57 prefix keeps these apart from the simulated
        // devices.
        for (int i = 0; i < devices; ++i)
            csv += QStringLiteral("02:4E:57:%1:%2:%3,N%4")
                       .arg((i >> 16) & 255, 2, 16, QLatin1Char('0'))
                       .arg((i >> 8) & 255, 2, 16, QLatin1Char('0'))
                       .arg(i & 255, 2, 16, QLatin1Char('0'))
                       .arg(i)
                       .toUpper()
                       .toLatin1()
                   + (model.isEmpty() ? QByteArray() : "," + model) + lineEnd;
        QTemporaryDir dir;
        const Ctl ctl = orvoctl(on({"apply", writeFile(dir, csv), "--timeout", "0.3"}));
        QCOMPARE(ctl.exitCode, exitCode);
        QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
        if (exitCode == 2) {
            QVERIFY(ctl.err.contains("nothing was sent"));
            // Over a limit nothing goes out, not even a discovery request.
            QCOMPARE(simulator->count(QRegularExpression("<- ")), 0);
        }
    }

    void progressOnlyOnATerminal_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("terminal") << true << QStringList{};
        QTest::newRow("pipe") << false << QStringList{};
        QTest::newRow("terminal, quiet") << true << QStringList{"-q"};
    }

    void progressOnlyOnATerminal()
    {
        QFETCH(bool, terminal);
        QFETCH(QStringList, options);
        // Restarts of 600 ms give the progress line a wait to show while watching.
        startSimulator({camera(1), camera(2)}, {"--reboot-ms", "600"});
        QTemporaryDir dir;
        const QString file = writeFile(dir, "mac,name\n02:4E:56:06:01:01,A\n02:4E:56:06:01:02,B\n");
        Run run;
        run.terminal = terminal;
        const Ctl ctl = orvoctl(on(QStringList{"apply", file} + options), run);
        QCOMPARE(ctl.exitCode, 0);
        const QString errors = terminal ? QString::fromLocal8Bit(ctl.terminal) : ctl.err;
        // Progress is shown only on a terminal, and not with -q.
        const bool progress = terminal && options.isEmpty();
        QCOMPARE(errors.contains("orvoctl: found 2, sent 2"), progress);
        QCOMPARE(errors.contains("watching 2"), progress);
        // The line is erased at the end, so the summary stands alone.
        QCOMPARE(errors.contains("\r\033[K2 devices: 2 confirmed"), progress);
        // The summary itself is printed whenever -q is absent, on a pipe as well.
        QCOMPARE(errors.contains("2 devices: 2 confirmed"), options.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOrvoctl)
#include "tst_orvoctl.moc"
