// The one table of result kinds: every kind a run can end with has a label for the window
// and for orvoctl and a tone; the batch table and History take the tone from it, so a
// result reads in the same colour and with the same mark everywhere.
#include "batchresult.h"
#include "historymodel.h"
#include "orvo.h"
#include "resultkinds.h"
#include "runjournal.h"

#include <QTemporaryDir>
#include <QtTest>

// Each test reads its expectations from ResultKinds, so the window, orvoctl, the batch table and
// History are all checked against one source: the table itself, keyOf() for batch results, and
// HistoryModel's tone.
class TestResultKinds : public QObject
{
    Q_OBJECT

private slots:
    // There are seventeen keys, each with the tone it must get. "stopped", "interrupted" and
    // "not-sent" expect an empty tone, so those kinds carry no colour at all.
    void everyKindHasLabelsAndATone_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tone");
        const QList<QPair<const char *, const char *>> kinds{
            {"confirmed", "confirmed"},     {"restart-needed", "confirmed"}, {"unchanged", "confirmed"},
            {"refused", "refused"},         {"different", "refused"},        {"address-shared", "refused"},
            {"unreachable", "refused"},     {"no-answer", "noAnswer"},       {"not-seen", "noAnswer"},
            {"not-restarted", "noAnswer"},  {"not-moved", "noAnswer"},       {"send-failed", "noAnswer"},
            {"not-found", "noAnswer"},      {"not-listed", "noAnswer"},      {"stopped", ""},
            {"interrupted", ""},            {"not-sent", ""}};
        // The row tag is the key itself, so a failing row names the kind that broke.
        for (const auto &kind : kinds)
            QTest::newRow(kind.first) << QString::fromLatin1(kind.first) << QString::fromLatin1(kind.second);
    }

    void everyKindHasLabelsAndATone()
    {
        QFETCH(QString, key);
        QFETCH(QString, tone);
        QCOMPARE(ResultKinds::tone(key), tone);
        // of() must give back an entry whose key is set for every key in the list; a key outside
        // the table would fail here even if its labels were filled.
        QVERIFY(ResultKinds::of(key).key);
        QVERIFY(!ResultKinds::windowLabel(key).isEmpty());
        QVERIFY(!ResultKinds::terminalLabel(key).isEmpty());
    }

    // "restart-needed" is only expected for a confirmed save that set a name and sent no reboot. A
    // factory reset without a reboot stays "confirmed", and a refused result is never turned into
    // a restart case.
    void restartNeededIsToldApart_data()
    {
        using C = Datagram::Command;
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("rebooted");
        QTest::addColumn<QList<int>>("commands");
        QTest::addColumn<QString>("kind");
        QTest::newRow("save of the maker's device") << "confirmed" << true << QList<int>{int(C::SetDhcpName), int(C::Reset)}
                                                    << "confirmed";
        QTest::newRow("save of another device") << "confirmed" << false << QList<int>{int(C::SetDhcpName)} << "restart-needed";
        QTest::newRow("factory settings") << "confirmed" << false << QList<int>{int(C::E2pDefault)} << "confirmed";
        QTest::newRow("refused") << "refused" << false << QList<int>{int(C::SetDhcpName)} << "refused";
    }

    void restartNeededIsToldApart()
    {
        QFETCH(QString, result);
        QFETCH(bool, rebooted);
        QFETCH(QList<int>, commands);
        QFETCH(QString, kind);
        Batch::DeviceResult device;
        device.result = result;
        device.rebootSent = rebooted;
        // Every step is marked Confirmed, so only the result, the reboot flag and the list of
        // commands decide the kind.
        for (int command : commands)
            device.steps << ConfigurationRun::Step{Datagram::Command(command), ConfigurationRun::StepState::Confirmed};
        QCOMPARE(ResultKinds::keyOf(device), kind);
    }

    // History's colour and mark come from the same table: "not restarted" is amber there as
    // in the batch table.
    void historyTakesTheTone()
    {
        // The temporary folder is deleted with the object, so the journal file lives only as long
        // as this test.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("journal.jsonl"));
        ORVO controller;
        // The journal is written to this path, and HistoryModel later reads the same file, so both
        // sides meet only through what append() stored.
        RunJournal *journal = RunJournal::install(&controller, QStringLiteral("window"), path);
        const RunJournal::Settings before{"Cam-1", "static", "10.77.0.11", "255.255.255.0", "10.77.0.254", "10.77.0.53",
                                          "0.0.0.0"};
        RunJournal::Settings requested = before;
        requested.name = QStringLiteral("Cam-2");
        // There are twelve keys, appended in this order; History is expected to list them newest
        // first, after the extra entry below.
        const QStringList keys{"confirmed", "refused", "no-answer", "different", "not-seen", "not-restarted",
                               "not-moved", "stopped", "interrupted", "send-failed", "unreachable", "not-sent"};
        int n = 0;
        for (const QString &key : keys) {
            RunJournal::Entry entry;
            // The ids run kind0000 to kind0011, zero-padded to four digits.
            entry.id = QStringLiteral("kind%1").arg(n++, 4, 10, QLatin1Char('0'));
            entry.time = QDateTime::currentDateTimeUtc();
            entry.origin = QStringLiteral("window");
            entry.mac = QStringLiteral("02:4E:56:06:00:01");
            entry.kind = QStringLiteral("save");
            entry.before = before;
            entry.requested = requested;
            // Each of these entries has both a name step and a reboot step, unlike the entry
            // below, which has only the name step.
            entry.steps = {{"name", "confirmed"}, {"reboot", "confirmed"}};
            entry.result = key;
            QVERIFY(journal->append(entry));
        }
        // This entry has a confirmed name step, no reboot step and no origin. It is appended last,
        // so it is the newest and lands in row 0. There History must show it as "Confirmed —
        // restart needed" while keeping the confirmed tone.
        RunJournal::Entry unrebooted;
        unrebooted.id = QStringLiteral("kind9999");
        unrebooted.time = QDateTime::currentDateTimeUtc();
        unrebooted.mac = QStringLiteral("00:11:22:33:44:55");
        unrebooted.kind = QStringLiteral("save");
        unrebooted.before = before;
        unrebooted.requested = requested;
        unrebooted.steps = {{"name", "confirmed"}};
        unrebooted.result = QStringLiteral("confirmed");
        QVERIFY(journal->append(unrebooted));

        HistoryModel history(&controller, nullptr, path);
        // That is twelve keyed entries plus the one without a reboot, so 13 rows.
        QCOMPARE(history.rowCount(), keys.size() + 1);
        QCOMPARE(history.data(history.index(0), HistoryModel::ToneRole).toString(), QStringLiteral("confirmed"));
        QCOMPARE(history.data(history.index(0), HistoryModel::ResultRole).toString(), QStringLiteral("Confirmed — restart needed"));
        for (int row = 1; row < history.rowCount(); ++row) {
            // Row 1 is the last key appended: keys.size() - 1 = 11 gives "not-sent". Row 12 gives
            // index 0, "confirmed".
            const QString key = keys.at(keys.size() - row);  // newest first
            QCOMPARE(history.data(history.index(row), HistoryModel::ToneRole).toString(), ResultKinds::tone(key));
            QVERIFY(!history.data(history.index(row), HistoryModel::ResultRole).toString().isEmpty());
        }
    }
};

QTEST_MAIN(TestResultKinds)
#include "tst_resultkinds.moc"
