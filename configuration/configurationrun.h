#pragma once
// One configuration run on one listed device: the steps of a save, a factory reset or a
// reboot, paced by timers so the GUI thread never sleeps; one step answered (or clearly
// unanswered) before the next goes out; the settings resent when unanswered; the outcome;
// and, after a reboot, the return of the device as the controller's one watcher sees it.
// Where a command goes is decided when it is sent, from the controller's device table: a
// command without a MAC goes only to an address on this computer's network that no other
// device uses, reports or is about to take. Otherwise the device is first moved to its new
// address with MAC-addressed commands and a restart, and the run goes on there.
// The window publishes one run as "configurationRun"; the command line makes one per
// device, and the controller's scheduler runs them side by side where that is safe.

#include "datagram.h"
#include "returnwatcher.h"
#include "runscheduler.h"
#include "saveplan.h"
#include "settingscheck.h"
#include "settingschecker.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>

class ORVO;

class ConfigurationRun : public QObject, private ReturnWatcher::Client, private RunScheduler::Client
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY stateChanged)
    // Commands go out now (or wait their turn): the list must not be searched or cleared.
    Q_PROPERTY(bool sending READ isSending NOTIFY stateChanged)
    // Sending, or watching for the device after its reboot.
    Q_PROPERTY(bool busy READ isBusy NOTIFY stateChanged)
    Q_PROPERTY(bool watching READ isWatching NOTIFY stateChanged)
    // The result message, translated when read (bind it with qmlTranslator.e_str).
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // What the check after the reboot found; empty when no reboot was sent.
    Q_PROPERTY(QString returnMessage READ returnMessage NOTIFY stateChanged)
    // The watch of another device that this run's start ended; empty when it ended none.
    Q_PROPERTY(QString endedWatchMessage READ endedWatchMessage NOTIFY stateChanged)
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
    // computer may not reach); nothing goes out until it is answered. AddressShared: another
    // listed device shares the device's address and no new address of its own was given.
    enum Start { Started, Busy, UnknownDevice, NothingToSave, InvalidInput, NeedsAnswer, AddressShared };
    Q_ENUM(Start)
    enum class Kind { Save, FactoryDefault, Reboot };
    // Stopped: the device left the list; NotMoved: a device on a shared address did not come
    // back at its new one, so the rest was not sent; AddressShared: nothing was sent.
    // SendFailed: the computer could not send a command (the step says which); nothing more
    // went out. Unreachable: the device's address is not on this computer's network and no
    // new fixed address on it was given to move it there: nothing was sent.
    enum class Outcome { None, Confirmed, Refused, NotConfirmed, NothingToSave, InvalidInput, Stopped, NotMoved, AddressShared,
                         SendFailed, Unreachable };
    // NotRestarted: it kept answering with its old settings; Interrupted: the list was cleared.
    enum class Return { NotChecked, Watching, AsSaved, Different, NotSeen, NotRestarted, Interrupted };
    // SendFailed: the computer could not send it (no route, the socket refused it).
    enum class StepState { NotSent, Pending, Confirmed, Refused, NoAnswer, SendFailed };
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
        int retries = 2;              // resends of a setting unanswered when its pause ends
        // A device that did not acknowledge its reboot, was never seen gone and still shows
        // its old settings this long after the reboot went out did not get it: it is sent
        // again (within `retries`).
        int restartAllowanceMs = 10000;

        // Every wait times factor, for tests and pictures. The wait for the last answer is no
        // pause a device needs: it stays at least half a second, so that a busy machine does
        // not turn a late answer into none.
        Timing scaled(double factor) const;
    };

    // Whoever keeps a record of the runs on a controller (the journal): told of each run once,
    // when nothing more will happen with it, or when it goes while still busy.
    class Recorder
    {
    public:
        virtual ~Recorder() = default;
        virtual void runEnded(const ConfigurationRun &run) = 0;
    };
    // The recorder of every run on this controller from now on; null for none.
    static void setRecorder(const ORVO *controller, Recorder *recorder);
    static Recorder *recorderOf(const ORVO *controller);

    explicit ConfigurationRun(ORVO *controller, QObject *parent = nullptr);
    ~ConfigurationRun() override;

    void setTiming(const Timing &timing) { this->timing = timing; }
    const Timing &currentTiming() const { return timing; }

    Start startSave(const SaveRequest &request, bool questionsAccepted = false);
    Start startFactoryDefault(const QString &mac);
    Start startReboot(const QString &mac);

    bool isRunning() const { return running; }
    bool isSending() const { return running; }
    bool isBusy() const { return running || isWatching(); }
    bool isWatching() const { return returnState == Return::Watching || movingWatch; }
    // Waiting for the run of a device that shares an address with this one.
    bool isQueued() const { return queued; }
    Kind kind() const { return runKind; }
    Outcome outcome() const { return result; }
    QList<Step> steps() const { return stepList; }
    // A reboot went out and was not refused.
    bool rebootSent() const { return rebootWasSent && !rebootRefused(); }
    // The device came back with the saved settings, whatever acknowledgements were lost.
    bool confirmedByReturn() const { return byReturn; }
    // The new address a device on a shared address is moved to first; null otherwise.
    QHostAddress movedTo() const { return moveTarget; }
    // The listed device that shares this device's address, as "name (MAC)"; empty when none.
    QString sharedWith() const { return sharer; }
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
    // The device's settings as listed when the run started.
    const DeviceRecord &settingsBefore() const { return before; }
    // What the last save asked for, the host name as the device will hold it.
    const SaveRequest &requestedSettings() const { return asked; }

    QString message() const;
    QString returnMessage() const;
    QString endedWatchMessage() const;
    int watchSecondsLeft() const;
    QString resultTone() const;
    // The label of the setting a command carries ("IP address", "Reboot", ...), translated.
    static QString settingLabel(Datagram::Command command);
    // The same for a setting's key ("name", "mode", "ip", ..., "reboot", "default"), as
    // results and the journal name settings; an unknown key as it stands.
    static QString settingLabel(const QString &key);

    // What is still to be sent, translated ("Mask, Reboot"); empty when nothing is.
    QString stepsToSend() const;
    // Sends nothing more: a step already out gets at most `graceMs` for its answer, then
    // the run finishes; a watch ends as not checked.
    void interrupt(int graceMs);
    bool wasInterrupted() const { return interruptedByUser; }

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
    // The same entry points by MAC, for every device the tool holds (also one beyond the
    // controller's hundred rows).
    Q_INVOKABLE QString saveDevice(const QString &mac, const QString &name, bool nameChanged, bool fixedAddress,
                                   const QString &ip, const QString &mask, const QString &gateway, const QString &dns1,
                                   const QString &dns2, bool questionsAccepted);
    Q_INVOKABLE int restoreDefaultsOf(const QString &mac) { return startFactoryDefault(mac); }
    Q_INVOKABLE int rebootDevice(const QString &mac) { return startReboot(mac); }
    Q_INVOKABLE QString defaultQuestionOf(const QString &mac) const;
    // The question asked before the window closes while commands still go out, naming the
    // device and what is still to be sent; empty when nothing is being sent.
    Q_INVOKABLE QString closeQuestion() const;

signals:
    void stateChanged();
    // The commands are done: outcome() and steps() are final.
    void finished();
    // The watch after a reboot is done.
    void returnChecked();
    // Nothing more will happen: the commands, and the watch if there was one, are over.
    // Also for a watch that a start for another device ends, before the new run begins.
    void completed();
    // The device list no longer shows the truth: search again.
    void refreshRequested();
    void watchSecondsLeftChanged();

private:
    struct Planned {
        Datagram::Command command;
        int pauseMs;
        // To the device by its MAC, wherever the tool holds it now; a command without a MAC
        // goes to `to`, the address chosen at this send.
        std::function<bool(const QString &mac, const QHostAddress &to)> send;
    };
    enum class Watching { None, Return, Move };
    struct Expected {
        bool checkName = false;
        QString hostName;
        bool checkSettings = false;
        bool isDhcp = false;
        QString ip, netmask, gateway, primaryDns, secondaryDns;
    };

    bool prepare(Kind kind, const QString &mac, Start *refusal);
    // The command of a planned step, with the log lines the window's save has always written.
    Planned planned(const SavePlan::Step &step, bool fixedAddress, const QString &model) const;
    void begin(const QList<Planned> &plan, int initialDelayMs = 0);
    void sendNext();
    void sendStep(int index);
    void stepTimeout();
    void proceed();
    void finish();
    void releaseTurn();
    void startWatch(Watching purpose);
    void endWatch(Return how);
    void moved(const Datagram::DeviceInfo &device, const QHostAddress &source);
    void leftTheList();
    bool rebootRefused() const;
    void setResult(Kind kind, Outcome outcome);
    // Hands the run to the controller's recorder, once, when there is one.
    void journalRun();
    QStringList labelsOf(const QList<StepState> &states) const;
    // The MACs of the other devices that use, report or are about to take this address, from
    // the device table and the list (which also holds devices answering from another port),
    // as a run starts.
    QStringList othersAt(const QHostAddress &address) const;
    // "name (MAC)" of the first of them; empty when none is.
    QString othersText(const QHostAddress &address) const;
    // Where the device answers now, as the controller's device table last heard it.
    QHostAddress currentAddress() const;
    // Puts the MAC-addressed move before the step at `index` (dropping the mode and address
    // steps it carries from the rest).
    void insertMove(int index);
    // The device's address is shared or not on the link now: try again shortly, for a while.
    void waitForRoute(int index);
    void resendReset();
    // The device's answer shows none of the settings this save changes (a plain reboot: as
    // it was listed before).
    bool showsNothingSaved(const Datagram::DeviceInfo &device) const;
    // The device acknowledged a setting of this run.
    bool tookSomething() const;

    // ReturnWatcher::Client
    void watchReply(const Datagram::DeviceInfo &device, const QHostAddress &source) override;
    void watchTick(bool answered) override;
    // RunScheduler::Client
    QSet<quint32> addresses() const override;
    quint32 holds() const override;
    quint32 takes() const override;
    bool awaits(const QHostAddress &source, quint8 code) const override;
    void credit(quint8 code, quint8 status) override;
    void admitted() override;

    ORVO *controller;
    Timing timing;
    Kind runKind = Kind::Save;
    Outcome result = Outcome::None;
    bool running = false;
    QString mac;
    QString displayName;
    DeviceRecord before;
    SaveRequest asked;
    bool journaled = true;  // nothing to journal until commands are planned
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
    int current = -1;          // the step out now, or -1
    int tries = 0;             // of the current step
    bool finalWait = false;    // its pause is over; the bounded wait for its answer runs
    QElapsedTimer stepClock;   // since the current step last went out
    int pendingInitialDelay = 0;
    bool queued = false;
    bool stopping = false;     // interrupted: nothing more goes out
    bool leftList = false;
    bool interruptedByUser = false;
    bool watchEndedByStart = false;  // Return::Interrupted by a start for another device
    QString endedWatchName;    // the device whose watch the current run's start ended
    QString endedWatchMac;
    int phaseTwoFrom = -1;     // first step after the move of a device on a shared address
    QHostAddress moveTarget;
    QList<Planned> moveSteps;  // the MAC-addressed move, when the device can be moved
    QHostAddress movableTo;    // where moveSteps take it
    QHostAddress newAddress;   // the fixed address the save gives, when it changes; else null
    QElapsedTimer routeWait;   // since a command without a MAC first found no safe address
    bool routeBlocked = false; // gave up waiting for one
    bool resetAcknowledged = false;
    bool resetResent = false;  // a reboot sent again during the watch waits for its answer
    int resetsSent = 0;
    QElapsedTimer resetClock;  // since the last reboot went out
    QString sharer;
    QSet<quint32> addressSet;
    ReturnWatcher *watcher;
    RunScheduler *scheduler;

    Expected expected;
    Return returnState = Return::NotChecked;
    bool movingWatch = false;
    bool seenGone = false;
    bool answeredOld = false;
    bool stillAsBefore = false;  // its last answer showed none of the settings it acknowledged
    bool byReturn = false;
    QStringList differenceKeys;
    QElapsedTimer watchClock;
    QElapsedTimer differentSince;
    // Ticks the countdown faster than once a second, so that no whole second is skipped.
    QTimer countdownTimer;
    int shownSecondsLeft = 0;
    void updateCountdown();
};
