#pragma once
// The window's history: the journal newest first, filtered by MAC or name, with each
// entry's time, device, what was asked and the result; the commissioning list (each
// device's last confirmed settings) as CSV; and "Restore these settings", a save of the
// device's settings from before an entry's run through the window's own run and checks.
// Published to QML as "historyModel"; rows are the shown (filtered) entries.

#include "runjournal.h"

#include <QAbstractListModel>
#include <QVariantMap>

class ConfigurationRun;
class ORVO;

class HistoryModel : public QAbstractListModel
{
    Q_OBJECT
    // Shows only entries whose MAC or host name (before or asked) contains it, in any case.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY countChanged)

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        TimeRole,      // local time, as people read it
        DeviceRole,    // "name (MAC)"
        MacRole,
        AskedRole,     // what the run was to do, translated
        ResultRole,    // the result, translated
        ToneRole,      // "confirmed", "refused", "noAnswer" or "" as the window colours results
        OriginRole,    // "window" or "orvoctl"
        RestorableRole,  // the entry holds settings to bring back
    };

    HistoryModel(ORVO *controller, ConfigurationRun *run, const QString &journalPath = RunJournal::defaultPath(),
                 QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString filter() const { return filterText; }
    void setFilter(const QString &text);
    int totalCount() const { return all.size(); }
    const RunJournal::Entry *shownEntry(int row) const;

    // Reads the journal again (the window's own runs come in by themselves; orvoctl's do not).
    Q_INVOKABLE void reload();
    // Before a restore: {ok: true, text: the question naming the device and the settings},
    // or {ok: false, text: why nothing can be sent}.
    Q_INVOKABLE QVariantMap restoreQuestion(int row) const;
    // The save of the entry's settings from before its run, through the window's run:
    // {started, text}; text is the checks' question when `questionsAccepted` is false and
    // they ask one, or why nothing was sent.
    Q_INVOKABLE QVariantMap restore(int row, bool questionsAccepted);
    // The commissioning list: each device's last confirmed settings and their time, in the
    // columns orvoctl apply reads, formulas neutralised as the list's export does.
    QByteArray commissioningCsv() const;
    Q_INVOKABLE QVariantMap exportWithDialog();
    QVariantMap exportTo(const QString &path);

signals:
    void filterChanged();
    void countChanged();

private:
    void refilter();
    void appended(const RunJournal::Entry &entry);
    QString askedText(const RunJournal::Entry &entry) const;
    // The result kind of an entry in the one table of result kinds.
    static QString kindOf(const RunJournal::Entry &entry);
    QString resultText(const RunJournal::Entry &entry) const;
    QString settingsText(const RunJournal::Settings &settings) const;

    ORVO *controller;
    ConfigurationRun *run;
    QString path;
    QList<RunJournal::Entry> all;  // oldest first, as in the file
    QList<int> shown;              // indexes into `all`, newest first
    QString filterText;
};
