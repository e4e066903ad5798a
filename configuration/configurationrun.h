#pragma once
// One configuration run on one listed device: the steps of a save, a factory reset or a
// reboot, paced by timers so the GUI thread never sleeps; every acknowledgement matched to
// its step by command code and by the device's address; the outcome; and, after a reboot, a
// watch for the device to answer discovery again with what was saved. The window publishes
// one run as "configurationRun"; the command line makes one per device and runs them side
// by side on one controller.

#include "datagram.h"
#include "settingscheck.h"
#include "settingschecker.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class ORVO;

class ConfigurationRun : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY stateChanged)
    Q_PROPERTY(bool watching READ isWatching NOTIFY stateChanged)
    // The result message, translated when read (bind it with qmlTranslator.e_str).
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // What the check after the reboot found; empty when no reboot was sent.
    Q_PROPERTY(QString returnMessage READ returnMessage NOTIFY stateChanged)
    // How the result reads at a glance, for its colour and icon: "confirmed" (the device
    // did all and, after a reboot, came back as saved), "refused" (it refused a command, or
    // came back otherwise), "noAnswer" (an answer or the device itself stayed away),
    // "pending" (sending, or watching for the device), or empty (nothing was sent).
    Q_PROPERTY(QString resultTone READ resultTone NOTIFY stateChanged)
    // Whole seconds left of the watch after a reboot (rounded up); 0 when not watching.
    Q_PROPERTY(int watchSecondsLeft READ watchSecondsLeft NOTIFY watchSecondsLeftChanged)
    // Keys ("name", "ip", "mask", "gateway", "dns1", "dns2") of the fields that stopped a save.
    Q_PROPERTY(QStringList invalidFields READ invalidFieldKeys NOTIFY stateChanged)

public:
    // NeedsAnswer: the check asks a question (an address another device uses, one this
    // computer may not reach); nothing goes out until it is answered.
    enum Start { Started, Busy, UnknownDevice, NothingToSave, InvalidInput, NeedsAnswer };
    Q_ENUM(Start)
    enum class Kind { Save, FactoryDefault, Reboot };
    enum class Outcome { None, Confirmed, Refused, NotConfirmed, NothingToSave, InvalidInput };
    enum class Return { NotChecked, Watching, AsSaved, Different, NotSeen };
    enum class StepState { NotSent, Pending, Confirmed, Refused, NoAnswer };
    struct Step {
        Datagram::Command command;
        StepState state = StepState::NotSent;
    };
    // The devices' own pauses; tests scale them down, the window and the command line keep them.
    struct Timing {
        int commandPauseMs = 500;     // after every command but the host name
        int addressPauseMs = 200;     // after the address, before the gateway
        int settleMs = 3000;          // before the reboot, and after a factory reset
        int lastAnswerWaitMs = 1000;  // for the answer to the last command
        int returnTimeoutMs = 60000;  // how long to watch for the device after a reboot
        int returnIntervalMs = 2000;  // between discovery requests while watching

        // Every wait times factor, for tests and pictures. The wait for the last answer is no
        // pause a device needs: it stays at least half a second, so that a busy machine does
        // not turn a late answer into none.
        Timing scaled(double factor) const;
    };

    explicit ConfigurationRun(ORVO *controller, QObject *parent = nullptr);

    void setTiming(const Timing &timing) { this->timing = timing; }
    const Timing &currentTiming() const { return timing; }

    Start startSave(const SaveRequest &request, bool questionsAccepted = false);
    Start startFactoryDefault(const QString &mac);
    Start startReboot(const QString &mac);

    bool isRunning() const { return running; }
    bool isWatching() const { return returnState == Return::Watching; }
    Kind kind() const { return runKind; }
    Outcome outcome() const { return result; }
    QList<Step> steps() const { return stepList; }
    bool rebootSent() const { return rebootWasSent; }
    Return returnCheck() const { return returnState; }
    // Keys ("name", "mode", "ip", "mask", "gateway", "dns1", "dns2") of the settings the
    // device reported back otherwise than saved.
    QStringList differences() const { return differenceKeys; }
    QList<SettingsCheck::Field> invalidInput() const { return invalid; }
    // The check of the last save, whether it went out or not.
    const SettingsChecker::Result &lastCheck() const { return checked; }
    QStringList invalidFieldKeys() const;
    // The listed row whose address the last refused save wanted, or -1.
    int addressInUseBy() const { return conflictRow; }
    QString deviceName() const { return displayName; }
    QString deviceMac() const { return mac; }

    QString message() const;
    QString returnMessage() const;
    int watchSecondsLeft() const;
    QString resultTone() const;
    // The label of the setting a command carries ("IP address", "Reboot", ...), translated.
    static QString settingLabel(Datagram::Command command);

    // The window's entry points; `row` is the controller's row of the selected device. A save
    // returns the questions to answer first (an address another device uses, or one this
    // computer may not reach), else an empty text.
    Q_INVOKABLE QString save(int row, const QString &name, bool nameChanged, bool fixedAddress, const QString &ip,
                         const QString &mask, const QString &gateway, const QString &dns1, const QString &dns2,
                         bool questionsAccepted);
    Q_INVOKABLE int restoreDefaults(int row);
    // RESET alone, with the watch for the device to come back.
    Q_INVOKABLE int reboot(int row);
    // The question asked before a factory reset, naming the device by host name and MAC.
    Q_INVOKABLE QString defaultQuestion(int row) const;
    // The question asked before saving an address another listed device uses.
    Q_INVOKABLE QString addressInUseQuestion(int row, const QString &ip) const;

signals:
    void stateChanged();
    // The commands are done: outcome() and steps() are final.
    void finished();
    // The watch after a reboot is done.
    void returnChecked();
    // The device list no longer shows the truth: search again.
    void refreshRequested();
    void watchSecondsLeftChanged();

private:
    struct Planned {
        Datagram::Command command;
        int pauseMs;
        std::function<bool(int row)> send;  // to the device's row as the table holds it now
    };
    struct Expected {
        bool checkName = false;
        QString hostName;
        bool checkSettings = false;
        bool isDhcp = false;
        QString ip, netmask, gateway, primaryDns, secondaryDns;
    };

    bool prepare(Kind kind, const QString &mac, Start *refusal);
    void begin(const QList<Planned> &plan, int initialDelayMs = 0);
    void sendNext();
    void finish();
    void startWatch();
    void probe();
    void endWatch(Return how);
    void acknowledgement(const QHostAddress &source, quint8 code, quint8 status);
    void discoveryReply(const Datagram::DeviceInfo &device);
    bool isFromDevice(const QHostAddress &source) const;
    void setResult(Kind kind, Outcome outcome);

    ORVO *controller;
    Timing timing;
    Kind runKind = Kind::Save;
    Outcome result = Outcome::None;
    bool running = false;
    int row = -1;
    QString mac;
    QString displayName;
    QHostAddress replyAddress;
    QHostAddress deviceAddress;
    QList<Planned> plan;
    QList<Step> stepList;
    int nextStep = 0;
    bool rebootWasSent = false;
    QList<SettingsCheck::Field> invalid;
    SettingsChecker::Result checked;
    int conflictRow = -1;
    QTimer stepTimer;

    Expected expected;
    Return returnState = Return::NotChecked;
    QStringList differenceKeys;
    QTimer probeTimer;
    QElapsedTimer watchClock;
    QElapsedTimer differentSince;
    // Ticks the countdown faster than once a second, so that no whole second is skipped.
    QTimer countdownTimer;
    int shownSecondsLeft = 0;
    void updateCountdown();
};
