/*
 * Writes an apply file for the jobs that did not end as asked. Results are indexed by MAC, each
 * job is looked up in turn, and the job's requested changes are written back as CSV cells, with
 * unset changes left empty.
 */
#include "rerun.h"

#include <QHash>

namespace Cli {

namespace {

QString cell(const std::optional<QString> &value)
{
    // An unset change gives an empty cell.
    if (!value)
        return QString();
    QString text = *value;
    // Host names may hold commas and quotes.
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

} // namespace

QByteArray rerunFile(const QList<Job> &jobs, const QList<DeviceResult> &results)
{
    QHash<QString, const DeviceResult *> resultOf;
    for (const DeviceResult &result : results)
        resultOf.insert(result.mac, &result);
    QByteArray text = "mac,name,mode,ip,mask,gateway,dns1,dns2\n";
    for (const Job &job : jobs) {
        const DeviceResult *result = resultOf.value(job.mac);
        // A job that has no result at all is written again, as is one whose result did not end as
        // asked.
        if (result && endedAsAsked(*result))
            continue;
        const SettingChanges &changes = job.changes;
        const QString mode = changes.mode == SettingChanges::Mode::Dhcp ? QStringLiteral("dhcp")
            : changes.mode == SettingChanges::Mode::Static            ? QStringLiteral("static")
                                                                      : QString();
        const QStringList cells{job.mac,           cell(changes.name),    mode,
                                cell(changes.ip),  cell(changes.netmask), cell(changes.gateway),
                                cell(changes.primaryDns), cell(changes.secondaryDns)};
        // Lines end in LF, and the MAC is written as it stands, without the quoting that cell
        // applies.
        text += cells.join(QLatin1Char(',')).toUtf8() + '\n';
    }
    return text;
}

} // namespace Cli
