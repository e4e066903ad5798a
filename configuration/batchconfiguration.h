#pragma once
// The window's configuration of many devices at once: a plan (host names from a pattern with
// a counter, addresses counting up from a first one, mask, gateway and DNS for all), its
// preview with every device's refusals and questions from the checks `orvoctl apply` makes,
// then one configuration run per device on the controller's scheduler, with a live result per
// device. Published to QML as "batchConfiguration"; the page shows what this decides.

#include "batchrun.h"
#include "configurationrun.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class ORVO;
class BatchPreviewModel;
class BatchResultsModel;
struct BatchResultLine;

class BatchConfiguration : public QObject
{
    Q_OBJECT
    // The selected devices' MACs, in the order the list shows them; the plan follows it.
    Q_PROPERTY(QStringList devices READ devices WRITE setDevices NOTIFY planChanged)
    // Empty: the names are kept. "{n}" is the counter, "{n:02}" the counter in two digits.
    Q_PROPERTY(QString namePattern READ namePattern WRITE setNamePattern NOTIFY planChanged)
    Q_PROPERTY(int nameStart READ nameStart WRITE setNameStart NOTIFY planChanged)
    // "keep", "dhcp" or "fixed".
    Q_PROPERTY(QString addressMode READ addressMode WRITE setAddressMode NOTIFY planChanged)
    // "fixed": the first address; it counts up past addresses that are in use.
    Q_PROPERTY(QString firstAddress READ firstAddress WRITE setFirstAddress NOTIFY planChanged)
    // For every device of a fixed plan; empty keeps the device's own.
    Q_PROPERTY(QString mask READ mask WRITE setMask NOTIFY planChanged)
    Q_PROPERTY(QString gateway READ gateway WRITE setGateway NOTIFY planChanged)
    Q_PROPERTY(QString dns1 READ dns1 WRITE setDns1 NOTIFY planChanged)
    Q_PROPERTY(QString dns2 READ dns2 WRITE setDns2 NOTIFY planChanged)

    // One line per planned device: current and planned values, refusals and questions.
    Q_PROPERTY(QAbstractItemModel *preview READ preview CONSTANT)
    // Addresses passed over while counting up, one translated line each.
    Q_PROPERTY(QStringList skips READ skips NOTIFY planChanged)
    // What is wrong with the plan as a whole (the pattern, the first address), said once.
    Q_PROPERTY(QStringList planProblems READ planProblems NOTIFY planChanged)
    // No problem of the plan, no refusal anywhere, something to change, nothing running.
    Q_PROPERTY(bool canStart READ canStart NOTIFY planChanged)
    // Why Start is off, in a line ("2 devices refused: …"); empty when it can start.
    Q_PROPERTY(QString startBlocker READ startBlocker NOTIFY planChanged)
    // What must be answered yes before the batch starts.
    Q_PROPERTY(QStringList questions READ questions NOTIFY planChanged)
    // The plan came from an imported file; writing any plan input goes back to the pattern.
    Q_PROPERTY(bool imported READ isImported NOTIFY planChanged)

    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    // One line per device of the last batch, updated as its run goes on.
    Q_PROPERTY(QAbstractItemModel *results READ results CONSTANT)
    // "20 devices: 18 confirmed, 1 refused, 1 no answer", translated.
    Q_PROPERTY(QString summary READ summary NOTIFY resultsChanged)
    // A device of the last batch did not end as asked.
    Q_PROPERTY(bool hasFailed READ hasFailed NOTIFY resultsChanged)

public:
    explicit BatchConfiguration(ORVO *controller, QObject *parent = nullptr);
    ~BatchConfiguration() override;

    QStringList devices() const { return plan.devices; }
    QString namePattern() const { return plan.namePattern; }
    int nameStart() const { return plan.nameStart; }
    QString addressMode() const { return plan.addressMode; }
    QString firstAddress() const { return plan.firstAddress; }
    QString mask() const { return plan.mask; }
    QString gateway() const { return plan.gateway; }
    QString dns1() const { return plan.dns1; }
    QString dns2() const { return plan.dns2; }
    void setDevices(const QStringList &value);
    void setNamePattern(const QString &value);
    void setNameStart(int value);
    void setAddressMode(const QString &value);
    void setFirstAddress(const QString &value);
    void setMask(const QString &value);
    void setGateway(const QString &value);
    void setDns1(const QString &value);
    void setDns2(const QString &value);

    QAbstractItemModel *preview() const;
    QStringList skips() const { return skipTexts; }
    QStringList planProblems() const { return problemTexts; }
    bool canStart() const;
    QString startBlocker() const;
    QStringList questions() const { return questionTexts; }
    bool isImported() const;

    bool isRunning() const;
    QAbstractItemModel *results() const;
    QString summary() const;
    bool hasFailed() const;

    // Reads the list again: the preview shows the devices as they are listed now.
    Q_INVOKABLE void refresh();
    // The plan takes the order the preview shows: the counter and the addresses follow it.
    // Not for an imported plan, whose lines say what each device gets.
    Q_INVOKABLE bool renumber();
    // Reads an `orvoctl apply` file into the preview: its devices, in the file's order, with
    // their lines' settings. Returns "" or the errors as one translated text.
    Q_INVOKABLE QString importPlan(const QUrl &file);
    // One run per planned device that has something to change; false when it cannot start.
    Q_INVOKABLE bool start(bool questionsAccepted);
    // RESET alone for these devices, through the same results.
    Q_INVOKABLE bool rebootDevices(const QStringList &macs);
    // The devices of the last batch that did not end as asked, with the same requests.
    Q_INVOKABLE bool rerunFailed();
    // ".json": the form of `orvoctl apply --json`; ".csv": one line per device.
    // Returns {"ok": bool, "message": translated text}.
    Q_INVOKABLE QVariantMap exportResults(const QUrl &file);

    // The pauses of the runs; tests and pictures scale them.
    void setTiming(const ConfigurationRun::Timing &timing);

signals:
    void planChanged();
    void runningChanged();
    void resultsChanged();
    // A batch that changed devices is over: the list no longer shows the truth; search again.
    void refreshRequested();

private:
    struct Plan {
        QStringList devices;
        QString namePattern;
        int nameStart = 1;
        QString addressMode = QStringLiteral("keep");
        QString firstAddress;
        QString mask, gateway, dns1, dns2;
    };
    void replan();
    // The jobs of the pattern's plan. From `*withoutAddress` on (-1: none) the lines got no
    // address, which `*noAddress` tells.
    QList<Batch::Job> jobsOfPlan(QStringList *skips, QStringList *planProblems, int *withoutAddress,
                                 QString *noAddress) const;
    // Starts the runs. `keepRows`: the table keeps every line and the jobs' lines (found by
    // MAC) start again; otherwise the table holds the jobs alone.
    bool launch(Batch::Action action, const QList<Batch::Job> &jobs, bool keepRows = false);
    // The line of the batch's job `index` follows its run.
    void updateLine(int index);
    // The name and address of every line as the controller's table holds them now.
    void followDevices();
    void describeEnd(const Batch::DeviceResult &result, BatchResultLine *line) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    ORVO *controller;
    ConfigurationRun::Timing timing;
    Plan plan;
    QList<Batch::Job> importedJobs;  // the imported file's lines; empty when the pattern plans
    QList<Batch::Job> planJobs;      // what the preview shows, one per planned device
    std::unique_ptr<Batch::BatchRun> batch;  // the last batch started
    // Per line of the table: the job it shows and its last result (empty while it runs);
    // the batch's job i is on line lineOfJob[i] (a rerun's jobs are on the lines they had).
    QList<Batch::Job> lineJobs;
    QList<Batch::DeviceResult> lineResults;
    QList<int> lineOfJob;
    Batch::Action lastAction = Batch::Action::Save;
    QStringList skipTexts;
    QStringList questionTexts;
    QStringList problemTexts;
    BatchPreviewModel *previewModel;
    BatchResultsModel *resultsModel;
};
