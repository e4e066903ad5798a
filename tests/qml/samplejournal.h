/*
 * Writes a JSON Lines journal with three fixed entries into the given folder and returns its path.
 * One lambda builds a Settings that shares its mask, gateway and DNS values across entries.
 * Another lambda builds an Entry whose return state and steps follow from its result.
 */
#pragma once
// The journal the QML tests' history view shows.
#include "runjournal.h"

#include <QFile>
#include <QJsonDocument>

// Three changes for the history view: a save of CAM-Stage, a reboot of CAM-Hall that
// was not seen back, and a refused save of a device no search lists.
inline QString writeSampleJournal(const QString &folder)
{
    const QString path = folder + QStringLiteral("/journal.jsonl");
    // An existing file is kept unchanged and its path returned, so repeated calls add no duplicate
    // entries.
    if (QFile::exists(path))
        return path;
    const auto settings = [](const QString &name, const QString &mode, const QString &ip) {
        return RunJournal::Settings{name, mode, ip, QStringLiteral("255.255.255.0"), QStringLiteral("10.77.0.254"),
                                    QStringLiteral("10.77.0.253"), QStringLiteral("8.8.4.4")};
    };
    const auto entry = [](const QString &id, int minute, const QString &mac, const QString &kind,
                          const QString &result, const RunJournal::Settings &before,
                          const RunJournal::Settings &requested) {
        RunJournal::Entry e;
        e.id = id;
        // Entries share one UTC date and differ only by minute, so they order as 09:01, 09:02 and
        // 09:03.
        e.time = QDateTime(QDate(2026, 12, 1), QTime(9, minute), Qt::UTC);
        e.origin = QStringLiteral("window");
        e.mac = mac;
        e.kind = kind;
        e.before = before;
        e.requested = requested;
        e.result = result;
        // Only "not-seen" keeps that return state, so "confirmed" and "refused" both become
        // "as-saved".
        e.returnState = result == QLatin1String("not-seen") ? QStringLiteral("not-seen") : QStringLiteral("as-saved");
        // A refused result carries one step, the "ip" field marked refused.
        if (result == QLatin1String("refused"))
            e.steps << RunJournal::Step{QStringLiteral("ip"), QStringLiteral("refused")};
        return e;
    };
    QFile file(path);
    // A failure to open stops the whole test run.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("Cannot write the history's journal");
    // The reboot entry passes {} as its requested settings, so it asks for no change.
    for (const RunJournal::Entry &e :
         {entry(QStringLiteral("stage001"), 1, QStringLiteral("02:4E:56:06:00:21"), QStringLiteral("save"),
                QStringLiteral("confirmed"), settings(QStringLiteral("CAM-Old"), QStringLiteral("static"), QStringLiteral("10.77.0.2")),
                settings(QStringLiteral("CAM-Stage"), QStringLiteral("static"), QStringLiteral("10.77.0.2"))),
          entry(QStringLiteral("hall0002"), 2, QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("reboot"),
                QStringLiteral("not-seen"), settings(QStringLiteral("CAM-Hall"), QStringLiteral("dhcp"), QStringLiteral("10.77.0.3")), {}),
          entry(QStringLiteral("gone0003"), 3, QStringLiteral("02:4E:56:06:00:99"), QStringLiteral("save"),
                QStringLiteral("refused"), settings(QStringLiteral("Gone-9"), QStringLiteral("static"), QStringLiteral("10.77.0.9")),
                settings(QStringLiteral("Gone-9"), QStringLiteral("static"), QStringLiteral("10.77.0.19")))})
        file.write(QJsonDocument(e.toJson()).toJson(QJsonDocument::Compact) + '\n');
    return path;
}
