/*
 * Turns run-journal entries into a table, a JSON array or JSON lines. writeHistory streams them
 * from the journal at a path, filtered by a HistoryQuery and written in pieces through Chunked,
 * while historyTable, historyJson and historyJsonLines render entries already in memory.
 * historyAsked sums up what a run asked for, and restoreChanges turns an entry's settings from
 * before its run into the changes of a restore run.
 */
#include "history.h"

#include "output.h"
#include "report.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <deque>

namespace Cli {

// reboot and default runs are summed up by their kind alone. Any other kind compares the settings
// before the run with those asked for.
QString historyAsked(const RunJournal::Entry &entry)
{
    if (entry.kind == QLatin1String("reboot"))
        return QStringLiteral("reboot");
    if (entry.kind == QLatin1String("default"))
        return QStringLiteral("factory settings");
    const RunJournal::Settings &from = entry.before;
    const RunJournal::Settings &to = entry.requested;
    const bool fixed = to.mode == QLatin1String("static");
    const QList<std::pair<const char *, std::pair<QString, QString>>> keys{
        {"name", {from.name, to.name}},
        {"mode", {from.mode, to.mode}},
        {"ip", {from.ip, fixed ? to.ip : from.ip}},
        {"mask", {from.mask, fixed ? to.mask : from.mask}},
        {"gateway", {from.gateway, fixed ? to.gateway : from.gateway}},
        {"dns1", {from.dns1, fixed ? to.dns1 : from.dns1}},
        {"dns2", {from.dns2, fixed ? to.dns2 : from.dns2}},
    };
    QStringList changes;
    for (const auto &key : keys) {
        if (key.second.first != key.second.second)
            changes << QStringLiteral("%1 %2 -> %3").arg(QLatin1String(key.first), key.second.first, key.second.second);
    }
    // When nothing differs, for example the same settings saved again, the text is "save".
    return changes.isEmpty() ? QStringLiteral("save") : changes.join(QStringLiteral(", "));
}

namespace {

const QStringList HistoryHeader{"ID", "TIME", "FROM", "MAC", "NAME", "ASKED", "RESULT"};

QStringList historyRow(const RunJournal::Entry &entry)
{
    // Only a "different" result that lists its differences gets them appended after a colon.
    QString result = entry.result;
    if (entry.result == QLatin1String("different") && !entry.differences.isEmpty())
        result += QStringLiteral(": ") + entry.differences.join(QStringLiteral(", "));
    // The NAME column shows the name before the run, or "-" when it was empty.
    return QStringList{entry.id,
                       entry.time.toUTC().toString(Qt::ISODate),
                       entry.origin,
                       entry.mac,
                       entry.before.name.isEmpty() ? QStringLiteral("-") : entry.before.name,
                       historyAsked(entry),
                       result};
}

// Output in pieces of about 64 KiB: few writes, and little held.
class Chunked
{
public:
    // The destructor writes whatever is left, so writeHistory's last rows and its closing "]\n" go
    // out when out leaves scope.
    ~Chunked() { flush(); }
    void add(const QByteArray &bytes)
    {
        pending += bytes;
        if (pending.size() >= 64 * 1024)
            flush();
    }
    void flush()
    {
        if (!pending.isEmpty())
            writeOut(pending);
        pending.clear();
    }

private:
    QByteArray pending;
};

// A JSON object as an element of an indented array, as QJsonDocument writes one.
QByteArray arrayElement(const QJsonObject &object)
{
    // Indented output ends in a line feed. Chopping it lets the next ",\n" or the closing "\n]"
    // follow the brace directly; then every line gets four blanks, so the object sits one level
    // deep.
    QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    text.chop(1);  // its last line feed
    return "    " + text.replace("\n", "\n    ");
}

} // namespace

bool HistoryQuery::matches(const RunJournal::Entry &entry) const
{
    // An empty mac or an invalid since turns that filter off. The time bound is inclusive.
    return (mac.isEmpty() || entry.mac == mac) && (!since.isValid() || entry.time >= since);
}

int writeHistory(const QString &path, const HistoryQuery &query, Format format, bool header, int *skipped)
{
    // The entries picked, oldest first: straight from the file, or the newest N kept aside.
    std::deque<RunJournal::Entry> newest;
    // With --last, one pass through the journal keeps only the newest N matching entries: each
    // push past N drops the oldest, so no more than N are ever held. With last 20 and 50 matches,
    // matches 31 to 50 remain, oldest first.
    if (query.last > 0) {
        RunJournal::forEach(path, [&](const RunJournal::Entry &entry) {
            if (!query.matches(entry))
                return;
            newest.push_back(entry);
            if (int(newest.size()) > query.last)
                newest.pop_front();
        }, skipped);
    }
    // Visits the picked entries. Without --last it reads the journal again on each call and hands
    // no entry over once outputFailure() reports something.
    const auto picked = [&](const std::function<void(const RunJournal::Entry &)> &visit, int *bad) {
        if (query.last > 0) {
            for (const RunJournal::Entry &entry : newest)
                visit(entry);
            return;
        }
        RunJournal::forEach(path, [&](const RunJournal::Entry &entry) {
            if (query.matches(entry) && outputFailure().isEmpty())
                visit(entry);
        }, bad);
    };
    // Skipped lines are counted once: by the --last pass above, or else by the first read of the
    // file. The table's second read passes nullptr.
    int *firstPass = query.last > 0 ? nullptr : skipped;

    int count = 0;
    Chunked out;
    if (format == Format::Json || format == Format::JsonLines) {
        const bool array = format == Format::Json;
        if (array)
            out.add("[\n");
        picked([&](const RunJournal::Entry &entry) {
            if (array)
                out.add((count > 0 ? ",\n" : "") + arrayElement(entry.toJson()));
            else
                out.add(QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact) + '\n');
            ++count;
        }, firstPass);
        // With no entries, the array is "[\n]\n"; JSON lines write nothing.
        if (array)
            out.add(count > 0 ? "\n]\n" : "]\n");
        return count;
    }
    // The table: the widths of every row first, then the rows with them.
    QList<int> widths;
    // The table reads the entries twice, because every column width must be known before the first
    // line is written.
    if (header)
        widenColumns(HistoryHeader, &widths);
    picked([&](const RunJournal::Entry &entry) {
        widenColumns(escapedCells(historyRow(entry)), &widths);
        ++count;
    }, firstPass);
    // No matching entry prints nothing, not even the header.
    if (count == 0)
        return 0;
    if (header)
        out.add(alignedLine(HistoryHeader, widths));
    picked([&](const RunJournal::Entry &entry) { out.add(alignedLine(escapedCells(historyRow(entry)), widths)); }, nullptr);
    return count;
}

// Renders entries already held in memory; the widths come from alignedTable over all rows at once.
QByteArray historyTable(const QList<RunJournal::Entry> &entries, bool header)
{
    QList<QStringList> rows;
    if (header)
        rows << HistoryHeader;
    for (const RunJournal::Entry &entry : entries)
        rows << historyRow(entry);
    return alignedTable(rows);
}

QByteArray historyJson(const QList<RunJournal::Entry> &entries)
{
    QJsonArray array;
    for (const RunJournal::Entry &entry : entries)
        array.append(entry.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray historyJsonLines(const QList<RunJournal::Entry> &entries)
{
    QByteArray lines;
    for (const RunJournal::Entry &entry : entries)
        lines += QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact) + '\n';
    return lines;
}

// The name is always restored. A mode of exactly "dhcp" before the run asks only for DHCP; any
// other mode asks for a fixed address with every address field as it was recorded.
SettingChanges restoreChanges(const RunJournal::Entry &entry)
{
    const RunJournal::Settings &before = entry.before;
    SettingChanges changes;
    changes.name = before.name;
    if (before.mode == QLatin1String("dhcp")) {
        changes.mode = SettingChanges::Mode::Dhcp;
        return changes;
    }
    changes.mode = SettingChanges::Mode::Static;
    changes.ip = before.ip;
    changes.netmask = before.mask;
    changes.gateway = before.gateway;
    changes.primaryDns = before.dns1;
    changes.secondaryDns = before.dns2;
    return changes;
}

} // namespace Cli
