#include "history.h"

#include "report.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Cli {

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
    return changes.isEmpty() ? QStringLiteral("save") : changes.join(QStringLiteral(", "));
}

QByteArray historyTable(const QList<RunJournal::Entry> &entries, bool header)
{
    QList<QStringList> rows;
    if (header)
        rows << QStringList{"ID", "TIME", "FROM", "MAC", "NAME", "ASKED", "RESULT"};
    for (const RunJournal::Entry &entry : entries) {
        QString result = entry.result;
        if (entry.result == QLatin1String("different") && !entry.differences.isEmpty())
            result += QStringLiteral(": ") + entry.differences.join(QStringLiteral(", "));
        rows << QStringList{entry.id,
                            entry.time.toUTC().toString(Qt::ISODate),
                            entry.origin,
                            entry.mac,
                            entry.before.name.isEmpty() ? QStringLiteral("-") : entry.before.name,
                            historyAsked(entry),
                            result};
    }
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
