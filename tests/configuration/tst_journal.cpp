// The journal of every change against simulated devices: the window's run and orvoctl
// append to one file; a torn last line and lines of another shape are skipped; a restore
// from the window's history and from `orvoctl history --restore` sends the settings from
// before the entry's run, as the simulator's log shows; and the commissioning list.
#include "configurationrun.h"
#include "describeddevice.h"
#include "historymodel.h"
#include "listeverydevice.h"
#include "orvo.h"
#include "runjournal.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Only the address, MAC and name are set here. The address's host part is 10 + n and the MAC's
// last byte is n as two digits, so camera(1) and camera(2) differ in both. The netmask, gateway
// and DNS fields that tests copy into save requests are whatever DescribedDevice starts with.
DescribedDevice camera(int n)
{
    DescribedDevice device;
    device.address = QStringLiteral("10.77.0.%1").arg(10 + n);
    device.mac = QStringLiteral("02:4E:56:06:40:%1").arg(n, 2, 10, QLatin1Char('0'));
    device.name = QStringLiteral("Cam-%1").arg(n);
    return device;
}

// A hundredth of the devices' pauses; the answers still come well inside them.
ConfigurationRun::Timing quick()
{
    // All values are milliseconds. quick() is set on each window-side run; orvoctl gets its pace
    // from the environment variable set in orvoctl().
    ConfigurationRun::Timing timing;
    timing.commandPauseMs = 20;
    timing.addressPauseMs = 10;
    timing.settleMs = 40;
    timing.lastAnswerWaitMs = 150;
    timing.returnTimeoutMs = 1500;
    timing.returnIntervalMs = 100;
    return timing;
}

// exitCode stays -1 when orvoctl did not end in time, in which case err says so. It is -2 when
// orvoctl crashed, so neither value matches any exit code the tests expect. out keeps raw bytes so
// it can be parsed as JSON.
struct Ctl {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// orvoctl on the sandbox's tool side, with the test's data folder (and so its journal).
Ctl orvoctl(const QStringList &arguments)
{
    // The display variables and ORVOCTL_INTERFACE are removed so the child does not inherit them
    // from the test's environment. The interface is passed on the command line instead.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ORVOCTL_INTERFACE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("ORVO_TEST_TIMING_SCALE"), QStringLiteral("0.1"));  // the sandbox's pace
    process.setProcessEnvironment(environment);
    // Every call appends the sandbox interface and a 0.5 s timeout after the caller's own
    // arguments.
    process.start(QStringLiteral(ORVOCTL_PROGRAM), arguments + QStringList{"--interface", "orvo0", "--timeout", "0.5"});
    Ctl result;
    // qWaitFor keeps the event loop running while it waits, up to 60 s. On timeout the child is
    // killed and reaped, and exitCode stays -1.
    if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 60000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("orvoctl did not end");
        return result;
    }
    QTest::qWait(100);  // the simulator's last lines
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = process.readAllStandardOutput();
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// Builds a journal entry whose time is a fixed base plus the id's last character read as minutes:
// "e5" is five minutes past the base, "aaaa0001" one minute. A last character that is not a digit
// gives zero. Origin is always "window" and the return state "as-saved"; steps stay empty, and
// requested is empty unless given.
RunJournal::Entry entry(const QString &id, const QString &mac, const QString &kind, const QString &result,
                        const RunJournal::Settings &before, const RunJournal::Settings &requested = {})
{
    RunJournal::Entry e;
    e.id = id;
    e.time = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC).addSecs(60 * id.right(1).toInt());
    e.origin = QStringLiteral("window");
    e.mac = mac;
    e.kind = kind;
    e.before = before;
    e.requested = requested;
    e.result = result;
    e.returnState = QStringLiteral("as-saved");
    return e;
}

// A fixed-address Settings. Its fields run in the order name, mode, ip, mask, gateway, dns1, dns2,
// the same order as the export's columns after mac.
RunJournal::Settings fixed(const QString &name, const QString &ip)
{
    return RunJournal::Settings{name, "static", ip, "255.255.255.0", "10.77.0.254", "10.77.0.53", "0.0.0.0"};
}

} // namespace

// Each test starts a simulator with its own devices, a controller bound to the tool side, the
// window's journal and one ConfigurationRun. cleanup() tears these down between tests. The journal
// path follows XDG_DATA_HOME, which initTestCase points at the temporary folder.
class TestJournal : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole test case, since XDG_DATA_HOME points into it and both the journal and
    // the orvoctl children write there.
    QTemporaryDir data;
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<ORVO> orvo;
    std::unique_ptr<ConfigurationRun> run;
    // Set afresh by each startWith.
    RunJournal *journal = nullptr;

    // Resolved on each call, so it follows XDG_DATA_HOME as the environment changes.
    QString path() const { return RunJournal::defaultPath(); }

    void startWith(const QList<DescribedDevice> &devices)
    {
        // Each test begins with an empty journal; rotated files are not removed here.
        QFile::remove(path());
        simulator = std::make_unique<SimulatorProcess>();
        QVERIFY2(simulator->start(simulatorArguments(devices, {QStringLiteral("--reboot-ms"), QStringLiteral("200")})),
                 qPrintable(simulator->errorText()));
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        // The journal is installed before listing, with origin "window", so every run the
        // window-side ConfigurationRun makes is recorded.
        journal = RunJournal::install(orvo.get(), QStringLiteral("window"));
        QVERIFY(listEveryDevice(*orvo, devices.size()));
        // As the window holds it: one run beside the controller.
        run = std::make_unique<ConfigurationRun>(orvo.get());
        run->setTiming(quick());
        // Clearing the log here means received() counts only commands the test itself causes.
        simulator->clearLog();
    }

    void waitUntilDone()
    {
        // A run counts as done only when it has stopped sending and stopped watching the device
        // come back. The check allows up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning() && !run->isWatching(), 10000);
    }

    int received(const QString &mac, const QString &command)
    {
        // Counts the simulator's log lines showing that the device with this MAC received exactly
        // this command.
        return simulator->count(line(QStringLiteral("%1] <- %2").arg(mac, command)));
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        QVERIFY(data.isValid());
        // The journal of this test and of the orvoctl it starts, never the user's.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        // Checks that the default path resolves inside the temporary folder before anything is
        // written.
        QVERIFY(path().startsWith(data.path()));
    }

    void cleanup()
    {
        // Torn down in reverse order: the run first, then the controller it was built on, then the
        // simulator the controller talks to.
        run.reset();
        orvo.reset();
        simulator.reset();
    }

    void windowAndOrvoctlShareOneFile()
    {
        const DescribedDevice first = camera(1);
        const DescribedDevice second = camera(2);
        startWith({first, second});

        SaveRequest request;
        request.mac = first.mac;
        request.sendName = true;
        request.hostName = QStringLiteral("Stage-1");
        request.fixedAddress = true;
        request.ip = QStringLiteral("10.77.0.31");
        request.netmask = first.netmask;
        request.gateway = first.gateway;
        request.primaryDns = first.dns1;
        request.secondaryDns = first.dns2;
        // Changes only the name and address of the first camera; every other field is sent as the
        // device reported it.
        QCOMPARE(run->startSave(request), ConfigurationRun::Started);
        waitUntilDone();
        // A separate process writes to the same journal file, after the window's save has ended.
        const Ctl ctl = orvoctl({"set", second.mac, "--name", "Stage-2"});
        QVERIFY2(ctl.exitCode == 0, qPrintable(ctl.err));

        // Starts at -1, so a read that never writes the count fails the compare below.
        int skipped = -1;
        const QList<RunJournal::Entry> entries = RunJournal::read(path(), &skipped);
        QCOMPARE(skipped, 0);
        QCOMPARE(entries.size(), 2);
        const RunJournal::Entry &window = entries.at(0);
        QCOMPARE(window.origin, QStringLiteral("window"));
        QCOMPARE(window.mac, first.mac);
        QCOMPARE(window.kind, QStringLiteral("save"));
        QCOMPARE(window.interfaceAddress, QStringLiteral("10.77.0.1"));
        QCOMPARE(window.interfaceName, QStringLiteral("orvo0"));
        QCOMPARE(window.before.name, first.name);
        QCOMPARE(window.before.ip, first.address);
        QCOMPARE(window.requested.name, QStringLiteral("Stage-1"));
        QCOMPARE(window.requested.ip, QStringLiteral("10.77.0.31"));
        QCOMPARE(window.result, QStringLiteral("confirmed"));
        QCOMPARE(window.returnState, QStringLiteral("as-saved"));
        QStringList settings;
        for (const RunJournal::Step &step : window.steps) {
            settings << step.setting;
            QCOMPARE(step.state, QStringLiteral("confirmed"));
        }
        // Every setting is sent and confirmed in this order, with the restart last.
        QCOMPARE(settings, (QStringList{"name", "mode", "ip", "gateway", "mask", "dns1", "dns2", "reboot"}));

        const RunJournal::Entry &cli = entries.at(1);
        QCOMPARE(cli.origin, QStringLiteral("orvoctl"));
        QCOMPARE(cli.mac, second.mac);
        QCOMPARE(cli.before.name, second.name);
        QCOMPARE(cli.requested.name, QStringLiteral("Stage-2"));
        QCOMPARE(cli.result, QStringLiteral("confirmed"));
        QVERIFY(cli.time >= window.time);
        QVERIFY(cli.id != window.id);

        // Printed by orvoctl: the one device asked for, with the journal's keys.
        const Ctl json = orvoctl({"history", "--json", "--mac", first.mac.toLower()});
        QCOMPARE(json.exitCode, 0);
        const QJsonArray array = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(array.size(), 1);
        const QJsonObject object = array.first().toObject();
        // QJsonObject keeps its keys sorted, so this compares the exact set of twelve keys that
        // orvoctl prints.
        QCOMPARE(object.keys(), (QStringList{"before", "id", "interface", "journal", "kind", "mac", "origin", "requested",
                                             "result", "return", "steps", "time"}));
        QCOMPARE(object.value("id").toString(), window.id);
        const Ctl table = orvoctl({"history"});
        QCOMPARE(table.exitCode, 0);
        const QList<QByteArray> lines = table.out.trimmed().split('\n');
        // A header line, then one line per entry, oldest first. The window's line shows the name
        // change as old -> new.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(1).startsWith(window.id.toUtf8()) && lines.at(1).contains("name Cam-1 -> Stage-1"), lines.at(1).constData());
        QVERIFY2(lines.at(2).startsWith(cli.id.toUtf8()) && lines.at(2).contains("orvoctl"), lines.at(2).constData());
    }

    void unreadableLinesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("skipped");

        // One valid entry as a single compact JSON line. Its "journal":1 field is what the "newer
        // shape" row rewrites.
        const QByteArray good = QJsonDocument(entry("aaaa0001", "02:4E:56:06:40:01", "reboot", "confirmed",
                                                    fixed("Cam-1", "10.77.0.11"))
                                                  .toJson())
                                    .toJson(QJsonDocument::Compact);
        // Each row holds exactly one unreadable line. Empty lines are not counted, so "garbage"
        // plus blank lines still gives 1.
        QTest::newRow("torn last line") << good + "\n" + good.left(good.size() / 2) << 1;
        QTest::newRow("a newer shape") << good + "\n" + QByteArray(good).replace("\"journal\":1", "\"journal\":2") + "\n" << 1;
        QTest::newRow("not JSON, empty lines") << "garbage\n\n" + good + "\n\n" << 1;
        QTest::newRow("another program's object") << "{\"id\":\"x\",\"mac\":\"y\"}\n" + good + "\n" << 1;
    }

    // The entries that can be read are read, the others counted; a run appended after a torn
    // line is read as well.
    void unreadableLinesAreSkipped()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, skipped);
        const DescribedDevice device = camera(1);
        startWith({device});
        QFile file(path());
        // Overwrites the journal that startWith left empty with exactly these bytes.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size());
        file.close();

        int counted = -1;
        QCOMPARE(RunJournal::read(path(), &counted).size(), 1);
        QCOMPARE(counted, skipped);
        QCOMPARE(run->startReboot(device.mac), ConfigurationRun::Started);
        waitUntilDone();
        const QList<RunJournal::Entry> entries = RunJournal::read(path(), &counted);
        // The count of skipped lines is unchanged after the append, so the new run did not join
        // the torn line into a new unreadable one.
        QCOMPARE(counted, skipped);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.last().kind, QStringLiteral("reboot"));
        QCOMPARE(entries.last().result, QStringLiteral("confirmed"));

        const Ctl ctl = orvoctl({"history"});
        QCOMPARE(ctl.exitCode, 0);
        QCOMPARE(ctl.out.trimmed().split('\n').size(), 3);
        // orvoctl names the number of skipped lines on standard error, for example "1 line".
        QVERIFY2(ctl.err.contains(QStringLiteral("%1 line").arg(skipped)), qPrintable(ctl.err));
    }

    // A run the journal cannot keep is said: by orvoctl on standard error, in its JSON and
    // in its exit status, by the window's journal in a signal; nothing of it is written.
    void aRunThatCannotBeJournaledIsSaid_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the journal is a folder") << "folder" << "Is a directory";
        QTest::newRow("the disk is full") << "full" << "No space left on device";
        QTest::newRow("its folder cannot be made") << "file" << "Not a directory";
    }

    void aRunThatCannotBeJournaledIsSaid()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, reason);
        const DescribedDevice device = camera(1);
        startWith({device});
        const QString folder = QFileInfo(path()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        if (obstacle == QLatin1String("folder")) {
            // A directory at the journal's own path; opening it for writing fails with "Is a
            // directory".
            QVERIFY(QDir().mkpath(path()));
        } else if (obstacle == QLatin1String("full")) {
            QVERIFY(QDir().mkpath(folder));
            // A symbolic link to /dev/full, where every write fails with ENOSPC.
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), path()));
        } else {
            // A plain file where the journal's folder should be, so the folder cannot be made and
            // the failure reads "Not a directory".
            QFile blocking(folder);
            QVERIFY(blocking.open(QIODevice::WriteOnly));
        }

        const Ctl ctl = orvoctl({"reboot", device.mac, "--json"});
        // The restart itself is confirmed, but exit status 7 reports that the journal was not
        // written.
        QCOMPARE(ctl.exitCode, 7);
        QVERIFY2(ctl.err.contains(QStringLiteral("could not be written")) && ctl.err.contains(reason), qPrintable(ctl.err));
        const QJsonObject result = QJsonDocument::fromJson(ctl.out).array().first().toObject();
        QCOMPARE(result.value("result").toString(), QStringLiteral("confirmed"));
        QVERIFY2(result.value("journal").toString().startsWith(QStringLiteral("not written: "))
                     && result.value("journal").toString().contains(reason),
                 qPrintable(result.value("journal").toString()));

        // In the test process the same failure is reported by one notWritten signal, with the
        // reason kept in lastError.
        QSignalSpy notWritten(journal, &RunJournal::notWritten);
        QCOMPARE(run->startReboot(device.mac), ConfigurationRun::Started);
        waitUntilDone();
        QCOMPARE(notWritten.count(), 1);
        QVERIFY2(journal->lastError().contains(reason), qPrintable(journal->lastError()));

        // Removes whichever obstacle this row made and recreates an empty folder for the next row.
        QFile::remove(path());
        QFile::remove(folder);
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder));
    }

    // A write the file system takes only in part (here at a file size limit): the reason is
    // told, and the fragment is taken back, so the journal ends where it ended before.
    void aLineThatFitsOnlyInPartLeavesNoFragment()
    {
        const DescribedDevice device = camera(1);
        startWith({device});
        const QByteArray old = QJsonDocument(entry("aaaa0001", device.mac, "reboot", "confirmed", fixed("Cam-1", "10.77.0.11"))
                                                 .toJson())
                                   .toJson(QJsonDocument::Compact)
            + '\n';
        // 2040 bytes: entries, then a line of blanks (read over); the limit is 2048.
        QByteArray before = old + old;
        // Worked sizes: two entry lines, then blanks up to 2039 bytes and a newline, give exactly
        // 2040 bytes. With bash's ulimit -f 2, that is 2 × 1024 = 2048, only 8 bytes remain, less
        // than any entry line.
        before += QByteArray(2040 - before.size() - 1, ' ') + '\n';
        QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(before), before.size());
        }
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORVO_TEST_TIMING_SCALE"), QStringLiteral("0.1"));  // the sandbox's pace
        process.setProcessEnvironment(environment);
        // bash sets the file-size limit, then exec replaces the shell with orvoctl ($0 is its path
        // and $@ its arguments), so the limit applies to orvoctl itself.
        process.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("ulimit -f 2; exec \"$0\" \"$@\""),
                                               QStringLiteral(ORVOCTL_PROGRAM), QStringLiteral("reboot"), device.mac,
                                               QStringLiteral("--interface"), QStringLiteral("orvo0"),
                                               QStringLiteral("--timeout"), QStringLiteral("0.5")});
        QVERIFY(QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 60000));
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 7);
        QVERIFY2(errors.contains(QStringLiteral("could not be written: File too large")), qPrintable(errors));
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is byte for byte what it was before, so the part that did fit was taken back.
        QCOMPARE(file.readAll(), before);
    }

    // Past its size the journal moves aside and a new one begins; history reads both, one line
    // at a time, and picks by count and time.
    void aLargeJournalRotatesAndIsStillRead()
    {
        const DescribedDevice device = camera(1);
        startWith({device});
        const QByteArray old = QJsonDocument(entry("aaaa0001", device.mac, "reboot", "confirmed", fixed("Cam-1", "10.77.0.11"))
                                                 .toJson())
                                   .toJson(QJsonDocument::Compact)
            + '\n';
        // One line more than fits in 8 MiB puts the file just past that size. With a 300-byte
        // line, for example, 8388608 / 300 gives 27962, and 27963 lines are written.
        const int oldEntries = 8 * 1024 * 1024 / old.size() + 1;
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray many;
            for (int i = 0; i < oldEntries; ++i)
                many += old;
            QCOMPARE(file.write(many), many.size());
        }
        QCOMPARE(orvoctl({"reboot", device.mac}).exitCode, 0);
        // The old file now has ".1" appended. read() on the main path returns the entries of both
        // files, and files() lists the older one first.
        QVERIFY(QFile::exists(path() + QStringLiteral(".1")));
        QCOMPARE(RunJournal::read(path()).size(), oldEntries + 1);
        QCOMPARE(RunJournal::files(path()), (QStringList{path() + QStringLiteral(".1"), path()}));

        const Ctl all = orvoctl({"history", "--json-lines"});
        QCOMPARE(all.exitCode, 0);
        // --json-lines prints one line per entry across both files.
        QCOMPARE(all.out.count('\n'), oldEntries + 1);
        const Ctl last = orvoctl({"history", "--json-lines", "--last", "2"});
        const QList<QByteArray> lines = last.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        // --last 2 gives the two newest entries: the last copied old entry, then the restart just
        // made.
        QCOMPARE(QJsonDocument::fromJson(lines.first()).object().value("id").toString(), QStringLiteral("aaaa0001"));
        QVERIFY(QJsonDocument::fromJson(lines.last()).object().value("id").toString() != QStringLiteral("aaaa0001"));
        const Ctl since = orvoctl({"history", "--json", "--since", "2026-12-02"});
        QCOMPARE(since.exitCode, 0);
        // Only one entry passes --since: all the copied old entries carry the time entry() gave
        // them.
        QCOMPARE(QJsonDocument::fromJson(since.out).array().size(), 1);

        // A reader that stops after one line: history ends quietly, as at a SIGPIPE.
        QProcess history;
        QProcess head;
        // Pipes history into head -1, which ends after the first line. history's next write then
        // hits a closed pipe.
        history.setStandardOutputProcess(&head);
        head.start(QStringLiteral("head"), {QStringLiteral("-1")});
        history.start(QStringLiteral(ORVOCTL_PROGRAM), {QStringLiteral("history")});
        QVERIFY(head.waitForFinished(30000));
        QVERIFY(history.waitForFinished(30000));
        QCOMPARE(head.readAllStandardOutput().left(2), QByteArray("ID"));
        // 141 is 128 + 13, the shell's status for SIGPIPE; history also writes nothing to standard
        // error.
        QCOMPARE(history.exitCode(), 141);
        QCOMPARE(history.readAllStandardError(), QByteArray());

        // startWith removes only the main file, so the rotated one is removed here.
        QFile::remove(path() + QStringLiteral(".1"));
    }

    // The folders made for the journal are the user's alone, and a relative XDG_DATA_HOME,
    // which XDG calls invalid, is not used.
    void dataFoldersArePrivate_data()
    {
        QTest::addColumn<QString>("dataHome");  // relative to the test's folder unless "relative/"
        QTest::addColumn<QString>("journal");   // where the journal is written, likewise
        QTest::addColumn<QStringList>("made");  // folders that must be made 0700
        // An absolute data home that does not exist yet: all three folders down to the journal's
        // must be made 0700.
        QTest::newRow("absolute, not there yet") << "fresh/data" << "fresh/data/orvo-netconfig/journal.jsonl"
                                                 << QStringList{"fresh", "fresh/data", "fresh/data/orvo-netconfig"};
        // A relative XDG_DATA_HOME is ignored in favour of HOME/.local/share. home already exists,
        // so only the folders below it are checked.
        QTest::newRow("relative") << "relative/data" << "home/.local/share/orvo-netconfig/journal.jsonl"
                                  << QStringList{"home/.local", "home/.local/share", "home/.local/share/orvo-netconfig"};
    }

    void dataFoldersArePrivate()
    {
        QFETCH(QString, dataHome);
        QFETCH(QString, journal);
        QFETCH(QStringList, made);
        const DescribedDevice device = camera(1);
        startWith({device});
        QTemporaryDir place;
        QVERIFY(QDir(place.path()).mkpath(QStringLiteral("home")));
        const QByteArray savedData = qgetenv("XDG_DATA_HOME");
        const QByteArray savedHome = qgetenv("HOME");
        // A relative value is passed as it stands, so it would resolve against the working
        // directory that the child inherits.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.startsWith(QLatin1String("relative/")) ? dataHome : place.filePath(dataHome)));
        qputenv("HOME", QFile::encodeName(place.filePath(QStringLiteral("home"))));
        const Ctl ctl = orvoctl({"reboot", device.mac});
        // Restored right after the child ends, so path() points at the test's folder again.
        qputenv("XDG_DATA_HOME", savedData);
        qputenv("HOME", savedHome);
        QCOMPARE(ctl.exitCode, 0);
        QVERIFY(QFileInfo::exists(place.filePath(journal)));
        // No "relative" folder was made in the working directory.
        QVERIFY(!QFileInfo::exists(QStringLiteral("relative")));
        // The mask 0x7777 keeps the owner, user, group and other bits. Only the owner and user
        // bits may remain: 0700 for folders, and 0600 for the journal below.
        for (const QString &folder : made)
            QCOMPARE(QFileInfo(place.filePath(folder)).permissions() & 0x7777,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        QCOMPARE(QFileInfo(place.filePath(journal)).permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    // history's options for picking entries are checked.
    void historyPicksAreChecked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("--last zero") << QStringList{"history", "--last", "0"} << "--last needs a number of entries";
        QTest::newRow("--last not a number") << QStringList{"history", "--last", "ten"} << "--last needs a number of entries";
        QTest::newRow("--since not a time") << QStringList{"history", "--since", "yesterday"} << "--since needs a time";
        QTest::newRow("--since and --restore") << QStringList{"history", "--restore", "aaaa0001", "--since", "7d"}
                                              << "--last and --since list entries";
    }

    void historyPicksAreChecked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Ctl ctl = orvoctl(arguments);
        // Exit status 2 marks an argument error, with the message on standard error.
        QCOMPARE(ctl.exitCode, 2);
        QVERIFY2(ctl.err.contains(message), qPrintable(ctl.err));
    }

    // A start for another device ends the watch of the one before: that run is journaled
    // with its watch interrupted, the new one as it ends.
    void aWatchEndedByANewStartIsJournaled()
    {
        DescribedDevice slow = camera(1);
        // This camera takes 5 s to come back, so its run is still watching when the second start
        // arrives.
        slow.extra = QStringLiteral("reboot-ms=5000");
        const DescribedDevice other = camera(2);
        startWith({slow, other});
        QCOMPARE(run->startReboot(slow.mac), ConfigurationRun::Started);
        QTRY_VERIFY_WITH_TIMEOUT(run->isWatching(), 5000);
        QCOMPARE(run->startReboot(other.mac), ConfigurationRun::Started);
        // The interrupted entry is already written when the new start returns, before the new run
        // ends.
        QCOMPARE(RunJournal::read(path()).size(), 1);
        waitUntilDone();
        const QList<RunJournal::Entry> entries = RunJournal::read(path());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).mac, slow.mac);
        QCOMPARE(entries.at(0).returnState, QStringLiteral("interrupted"));
        QCOMPARE(entries.at(0).result, QStringLiteral("interrupted"));
        QCOMPARE(entries.at(1).mac, other.mac);
        QCOMPARE(entries.at(1).result, QStringLiteral("confirmed"));
    }

    // The window closed while its run watches the device: the run is journaled as interrupted.
    void aRunStillWatchingWhenTheWindowClosesIsJournaled()
    {
        DescribedDevice slow = camera(1);
        slow.extra = QStringLiteral("reboot-ms=5000");
        startWith({slow});
        QCOMPARE(run->startReboot(slow.mac), ConfigurationRun::Started);
        QTRY_VERIFY_WITH_TIMEOUT(run->isWatching(), 5000);
        // Destroying the run writes its entry at once; the read right after finds it.
        run.reset();
        const QList<RunJournal::Entry> entries = RunJournal::read(path());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().result, QStringLiteral("interrupted"));
        QCOMPARE(entries.first().returnState, QStringLiteral("interrupted"));
        // The run is interrupted, but the step it did send stays confirmed.
        QCOMPARE(entries.first().steps.first().state, QStringLiteral("confirmed"));
    }

    // A save from the window, restored from the window's history, and that restore undone by
    // orvoctl: each time the device gets the settings from before the entry's run.
    void restoreSendsTheSettingsFromBefore()
    {
        const DescribedDevice device = camera(1);
        const DescribedDevice other = camera(2);
        startWith({device, other});
        HistoryModel history(orvo.get(), run.get(), path());

        SaveRequest request;
        request.mac = device.mac;
        request.sendName = true;
        request.hostName = QStringLiteral("Moved-1");
        request.fixedAddress = true;
        request.ip = QStringLiteral("10.77.0.41");
        request.netmask = device.netmask;
        request.gateway = device.gateway;
        // The primary DNS is changed too, so the restore below must send it back.
        request.primaryDns = QStringLiteral("10.77.0.99");
        request.secondaryDns = device.dns2;
        QCOMPARE(run->startSave(request), ConfigurationRun::Started);
        waitUntilDone();
        QCOMPARE(history.rowCount(), 1);
        // The device list is read again, so deviceAt shows the saved address.
        QVERIFY(listEveryDevice(*orvo, 2));
        QCOMPARE(orvo->deviceAt(orvo->rowOfMac(device.mac)).ip, QStringLiteral("10.77.0.41"));

        // The window: the question names the device and the settings; the save goes out.
        const QVariantMap question = history.restoreQuestion(0);
        QVERIFY(question.value("ok").toBool());
        const QString text = question.value("text").toString();
        QVERIFY2(text.contains("Moved-1") && text.contains(device.mac) && text.contains(device.address)
                     && text.contains("10.77.0.53"),
                 qPrintable(text));
        simulator->clearLog();
        QCOMPARE(history.restore(0, true).value("started").toBool(), true);
        waitUntilDone();
        // Each before-setting is sent exactly once: the old name, the old address and the old
        // primary DNS.
        QCOMPARE(received(device.mac, QStringLiteral("SET_DHCPNAME name \"Cam-1\"")), 1);
        QCOMPARE(received(device.mac, QStringLiteral("SET_IPADR ip %1").arg(device.address)), 1);
        QCOMPARE(received(device.mac, QStringLiteral("SET_PRIDNS 10.77.0.53")), 1);
        QCOMPARE(simulator->count(line(QStringLiteral("%1] <- SET_").arg(other.mac))), 0);
        QCOMPARE(history.rowCount(), 2);  // the window's own run comes in by itself, newest first
        QCOMPARE(history.data(history.index(0), HistoryModel::ResultRole).toString(), QStringLiteral("Confirmed, back as saved"));
        const RunJournal::Entry restored = RunJournal::read(path()).last();
        QCOMPARE(restored.requested.name, device.name);
        QCOMPARE(restored.requested.ip, device.address);
        // The restore's own entry has the save's result as "before" and the save's "before" as
        // "requested".
        QCOMPARE(restored.before.ip, QStringLiteral("10.77.0.41"));

        // orvoctl: a dry run sends nothing; the restore sends what the window's restore replaced.
        simulator->clearLog();
        // The id is accepted in upper case as well.
        Ctl ctl = orvoctl({"history", "--restore", restored.id.toUpper(), "--dry-run"});
        QCOMPARE(ctl.exitCode, 0);
        QVERIFY2(ctl.out.contains("would change"), ctl.out.constData());
        QCOMPARE(simulator->count(line(QStringLiteral("] <- SET_"))), 0);
        ctl = orvoctl({"history", "--restore", restored.id, "--json"});
        QVERIFY2(ctl.exitCode == 0, qPrintable(ctl.err));
        const QJsonArray results = QJsonDocument::fromJson(ctl.out).array();
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().toObject().value("result").toString(), QStringLiteral("confirmed"));
        // Restoring the restore sends the settings from before it, which are the settings the save
        // made.
        QCOMPARE(received(device.mac, QStringLiteral("SET_DHCPNAME name \"Moved-1\"")), 1);
        QCOMPARE(received(device.mac, QStringLiteral("SET_IPADR ip 10.77.0.41")), 1);
        QCOMPARE(received(device.mac, QStringLiteral("SET_PRIDNS 10.77.0.99")), 1);
        // Three entries: the save, the window's restore and orvoctl's restore.
        QCOMPARE(RunJournal::read(path()).size(), 3);  // the dry run is no change

        // The commissioning list holds what the device holds now: applied, it changes nothing.
        history.reload();
        QTemporaryDir folder;
        const QString list = folder.filePath(QStringLiteral("commissioning.csv"));
        QVERIFY(history.exportTo(list).value("ok").toBool());
        ctl = orvoctl({"apply", list, "--dry-run"});
        QVERIFY2(ctl.exitCode == 0, qPrintable(ctl.err));
        // The exported list matches what the device holds, so apply reports it unchanged.
        QVERIFY2(ctl.out.contains(device.mac.toUtf8()) && ctl.out.contains("unchanged"), ctl.out.constData());

        ctl = orvoctl({"history", "--restore", "nosuchid"});
        QCOMPARE(ctl.exitCode, 2);
        // An unknown id is an argument error, exit status 2, and the message names the id.
        QVERIFY2(ctl.err.contains("no entry \"nosuchid\""), qPrintable(ctl.err));
    }

    void restoreSendsTakenSettingsNotYetApplied_data()
    {
        QTest::addColumn<bool>("fromWindow");
        QTest::newRow("History") << true;
        QTest::newRow("orvoctl history --restore") << false;
    }

    // An interrupted run left a new name taken but not applied: the device still announces its
    // old name, which it would take up at its next restart. Restoring the entry sends the old
    // name (and nothing it did not take).
    void restoreSendsTakenSettingsNotYetApplied()
    {
        QFETCH(bool, fromWindow);
        const DescribedDevice device = camera(1);
        startWith({device});
        RunJournal::Settings before{device.name,    "static",    device.address, device.netmask,
                                    device.gateway, device.dns1, device.dns2};
        RunJournal::Settings requested = before;
        requested.name = QStringLiteral("Taken-1");
        requested.ip = QStringLiteral("10.77.0.61");
        RunJournal::Entry taken = entry("cccc0001", device.mac, "save", "interrupted", before, requested);
        taken.returnState = QStringLiteral("not-checked");
        // Only the name step was confirmed; every other step was not sent.
        taken.steps = {{"name", "confirmed"}, {"mode", "not-sent"}, {"ip", "not-sent"}, {"gateway", "not-sent"},
                       {"mask", "not-sent"}, {"dns1", "not-sent"}, {"dns2", "not-sent"}, {"reboot", "not-sent"}};
        QVERIFY(journal->append(taken));
        simulator->clearLog();
        if (fromWindow) {
            // A fresh model reads this single entry as row 0.
            HistoryModel history(orvo.get(), run.get(), path());
            QCOMPARE(history.restore(0, true).value("started").toBool(), true);
            waitUntilDone();
        } else {
            const Ctl ctl = orvoctl({"history", "--restore", taken.id, "--json"});
            QVERIFY2(ctl.exitCode == 0, qPrintable(ctl.err));
            QCOMPARE(QJsonDocument::fromJson(ctl.out).array().first().toObject().value("result").toString(),
                     QStringLiteral("confirmed"));
        }
        QCOMPARE(received(device.mac, QStringLiteral("SET_DHCPNAME name \"%1\"").arg(device.name)), 1);
        // The address was never sent in the interrupted run, so the restore sends no address at
        // all.
        QCOMPARE(simulator->count(line(QStringLiteral("] <- SET_IPADR"))), 0);
        const RunJournal::Entry restored = RunJournal::read(path()).last();
        // "before" holds the taken name, not the name the device still announces.
        QCOMPARE(restored.before.name, QStringLiteral("Taken-1"));
        QCOMPARE(restored.requested.name, device.name);
        QCOMPARE(restored.result, QStringLiteral("confirmed"));
    }

    // A device no longer listed gets nothing, and the message says so.
    void restoreOfADeviceNotListedSendsNothing()
    {
        const DescribedDevice device = camera(1);
        startWith({device});
        // The MAC belongs to no listed device.
        QVERIFY(journal->append(entry("bbbb0001", "02:4E:56:06:40:77", "save", "confirmed", fixed("Gone-7", "10.77.0.77"),
                                      fixed("Gone-8", "10.77.0.78"))));
        HistoryModel history(orvo.get(), run.get(), path());
        QCOMPARE(history.rowCount(), 1);
        const QVariantMap question = history.restoreQuestion(0);
        QVERIFY(!question.value("ok").toBool());
        QVERIFY2(question.value("text").toString().contains("02:4E:56:06:40:77"), qPrintable(question.value("text").toString()));
        QCOMPARE(history.restore(0, true).value("started").toBool(), false);
        // A row past the end is refused as well.
        QCOMPARE(history.restoreQuestion(5).value("ok").toBool(), false);  // no such row
        // Waits 200 ms, so any command that did go out would appear in the log.
        QTest::qWait(200);
        QCOMPARE(simulator->count(line(QStringLiteral("] <- SET_"))), 0);
        QVERIFY(!run->isBusy());
    }

    // Per device the settings of its newest confirmed save or reboot, formulas neutralised, in
    // address order with devices left to DHCP last.
    void commissioningListHoldsTheLastConfirmedSettings()
    {
        // A journal of its own with an unbound controller and an idle run: the model only reads,
        // and nothing is sent.
        QTemporaryDir folder;
        const QString journalPath = folder.filePath(QStringLiteral("journal.jsonl"));
        ORVO controller;
        ConfigurationRun idle(&controller);
        RunJournal *writer = RunJournal::install(&controller, QStringLiteral("window"), journalPath);
        const QString cam1 = QStringLiteral("02:4E:56:06:40:01");
        const QString cam2 = QStringLiteral("02:4E:56:06:40:02");
        const QString cam3 = QStringLiteral("02:4E:56:06:40:03");
        const QString cam4 = QStringLiteral("02:4E:56:06:40:04");
        RunJournal::Settings dhcp{"Hall", "dhcp", "10.77.0.200", "255.255.255.0", "10.77.0.254", "", ""};
        // Worked through: cam1's newest confirmed entry is e1, so it is listed with e1's requested
        // name (e3 was refused). cam2's newest confirmed entry is e4, a default, and cam2 does not
        // appear in the list. cam3's restart gives its before-settings. cam4 was saved to DHCP.
        // The time column is the base time plus the id's digit in minutes.
        for (const RunJournal::Entry &e :
             {entry("e1", cam1, "save", "confirmed", fixed("Cam-1", "10.77.0.11"), fixed("=cmd|x", "10.77.0.21")),
              entry("e2", cam2, "save", "confirmed", fixed("Cam-2", "10.77.0.12"), fixed("Cam-2b", "10.77.0.22")),
              entry("e3", cam1, "save", "refused", fixed("=cmd|x", "10.77.0.21"), fixed("Cam-1c", "10.77.0.31")),
              entry("e4", cam2, "default", "confirmed", fixed("Cam-2b", "10.77.0.22")),
              entry("e5", cam3, "reboot", "confirmed", fixed("Cam-3", "10.77.0.13")),
              entry("e6", cam4, "save", "confirmed", fixed("Cam-4", "10.77.0.14"), dhcp)})
            QVERIFY(writer->append(e));

        HistoryModel history(&controller, &idle, journalPath);
        QCOMPARE(history.rowCount(), 6);
        const QString exported = folder.filePath(QStringLiteral("commissioning.csv"));
        QVERIFY(history.exportTo(exported).value("ok").toBool());
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The export is ordered by address, .13 before .21, with DHCP last. The name starting with
        // "=" gets a leading apostrophe, and a DHCP row has empty address fields. Lines end in
        // CRLF, so the split leaves a final empty string.
        QCOMPARE(QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n")),
                 (QStringList{"mac,name,mode,ip,mask,gateway,dns1,dns2,time",
                              cam3 + ",Cam-3,STATIC,10.77.0.13,255.255.255.0,10.77.0.254,10.77.0.53,0.0.0.0,2026-12-01T08:05:00Z",
                              cam1 + ",'=cmd|x,STATIC,10.77.0.21,255.255.255.0,10.77.0.254,10.77.0.53,0.0.0.0,2026-12-01T08:01:00Z",
                              cam4 + ",Hall,DHCP,,,,,,2026-12-01T08:06:00Z", ""}));

        // The filter by MAC or name, newest first.
        history.setFilter(QStringLiteral("40:02"));
        QCOMPARE(history.rowCount(), 2);
        QCOMPARE(history.data(history.index(0), HistoryModel::EntryIdRole).toString(), QStringLiteral("e4"));
        // Matches e3 by its requested name, ignoring case.
        history.setFilter(QStringLiteral("cam-1c"));
        QCOMPARE(history.rowCount(), 1);
        QCOMPARE(history.data(history.index(0), HistoryModel::ToneRole).toString(), QStringLiteral("refused"));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestJournal)

#include "tst_journal.moc"
