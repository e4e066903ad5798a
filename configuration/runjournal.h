#pragma once
// The journal of every change: one JSON object per line in the user's data folder, appended
// as each configuration run ends (its watch after the reboot included). The window and
// orvoctl append to the same file, each line in one write on a file opened for appending,
// so neither loses the other's lines; a crash loses at most the run in progress. Reading
// skips a torn last line and lines of a shape it does not know. A write that fails is told
// (notWritten) and leaves no fragment; past a size the journal is rotated, and reading goes
// through the older files too, one line at a time.

#include "configurationrun.h"
#include "orvo.h"

#include <QDateTime>
#include <QIODevice>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class RunJournal : public QObject, public ConfigurationRun::Recorder
{
    Q_OBJECT

public:
    // The settings the device list shows, as the journal keeps them; mode "dhcp" or "static".
    struct Settings {
        QString name, mode, ip, mask, gateway, dns1, dns2;
        bool isEmpty() const { return mode.isEmpty(); }
        static Settings of(const DeviceRecord &device);
        QJsonObject toJson() const;
        static Settings fromJson(const QJsonObject &object);
    };
    struct Step {
        QString setting;  // name, mode, ip, gateway, mask, dns1, dns2, reboot, default
        QString state;    // not-sent, confirmed, refused, no-answer
    };
    struct Entry {
        QString id;  // short enough to type: "orvoctl history --restore ID"
        QDateTime time;  // when the run ended, UTC
        QString interfaceName, interfaceAddress;
        QString origin;  // "window" or "orvoctl"
        QString mac;
        QString kind;  // save, reboot, default
        Settings before;
        Settings requested;  // empty unless a save
        QList<Step> steps;
        // confirmed, refused, no-answer, different, not-seen, not-restarted, stopped,
        // not-moved, interrupted (the same words as orvoctl's results)
        QString result;
        QString returnState;  // not-checked, as-saved, different, not-seen, not-restarted, interrupted
        QStringList differences;

        QJsonObject toJson() const;
        // Empty id when the object is not an entry of this journal's shape.
        static Entry fromJson(const QJsonObject &object);
    };
    // What a device last confirmed, for the commissioning list.
    struct Confirmed {
        QString mac;
        Settings settings;
        QDateTime time;
    };

    // The file in the user's data folder that the window and orvoctl share.
    static QString defaultPath();
    // Journals every run on this controller from now on; `origin` names the program.
    static RunJournal *install(ORVO *controller, const QString &origin, const QString &path = defaultPath());
    // The controller's journal, or none.
    static RunJournal *of(ORVO *controller);

    QString path() const { return file; }
    QString origin() const { return from; }
    // The entry of a run that has ended; appended, and returned with its id.
    Entry record(const ConfigurationRun &run);
    void runEnded(const ConfigurationRun &run) override { record(run); }
    bool append(const Entry &entry);
    QString lastError() const { return error; }

    // The files of a journal, oldest first: the rotated ones (path.9 ... path.1), then path.
    static QStringList files(const QString &path);
    // Every entry, oldest first, across the files; one line in memory at a time. `skipped`
    // counts the lines that were torn, too long or of another shape.
    static void forEach(const QString &path, const std::function<void(const Entry &)> &visit, int *skipped = nullptr);
    // The entries of one file's lines, oldest first, one line in memory at a time; returns
    // how many lines were torn, too long or of another shape.
    static int readLines(QIODevice &in, const std::function<void(const Entry &)> &visit);
    // Oldest first. `skipped` counts the lines that were torn or of another shape.
    static QList<Entry> read(const QString &path, int *skipped = nullptr);
    static QString newId();
    // Per device, the settings of its newest confirmed save or reboot, in address order (DHCP
    // devices last, ties by MAC); a device whose newest confirmed run was a factory reset has none.
    static QList<Confirmed> lastConfirmed(const QList<Entry> &entries);

signals:
    void appended(const RunJournal::Entry &entry);
    // The entry could not be written (the path is a folder, read-only, the disk is full);
    // nothing of it is left in the file.
    void notWritten(const RunJournal::Entry &entry, const QString &error);

private:
    RunJournal(ORVO *controller, const QString &origin, const QString &path);
    ~RunJournal() override;

    ORVO *controller;
    QString from;
    QString file;
    QString error;
    QString namedAddress, interfaceName;  // the bound address and its interface, as last looked up
};
