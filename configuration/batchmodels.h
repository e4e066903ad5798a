#pragma once
// The two tables of the window's batch configuration: the preview of a plan and the results
// of its runs. Plain list models of rows the batch hands in; they decide nothing.

#include <QAbstractListModel>
#include <QList>
#include <QString>

struct BatchPreviewLine {
    QString mac;
    QString currentName, plannedName;
    QString currentMode, plannedMode;  // "DHCP" or "Fixed", as the list shows them
    QString currentIp, plannedIp;
    QString plannedMask, plannedGateway, plannedDns1, plannedDns2;
    QString refusals;   // translated; empty when none
    QString questions;  // translated; empty when none
    bool changes = false;
};

class BatchPreviewModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        MacRole = Qt::UserRole + 1,
        CurrentNameRole,
        PlannedNameRole,
        CurrentModeRole,
        PlannedModeRole,
        CurrentIpRole,
        PlannedIpRole,
        PlannedMaskRole,
        PlannedGatewayRole,
        PlannedDns1Role,
        PlannedDns2Role,
        RefusalsRole,
        QuestionsRole,
        ChangesRole,
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setLines(const QList<BatchPreviewLine> &lines);
    const QList<BatchPreviewLine> &lines() const { return rows; }

private:
    QList<BatchPreviewLine> rows;
};

struct BatchResultLine {
    QString mac;
    QString name;
    QString ip;
    // queued, sending, confirmed, restartNeeded, refused, noAnswer, watching, backAsSaved,
    // backDifferent, notSeen, notRestarted, notMoved, stopped, addressShared, unchanged,
    // sendFailed, unreachable, notSent
    QString state;
    QString stateText;  // translated, naming the settings concerned
    QString tone;       // confirmed, refused, noAnswer, pending, or "" (from ResultKinds)
    int secondsLeft = 0;
};

class BatchResultsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { MacRole = Qt::UserRole + 1, NameRole, IpRole, StateRole, StateTextRole, ToneRole, SecondsLeftRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setLines(const QList<BatchResultLine> &lines);
    // Replaces one line; tells the views only when something shown changed.
    void setLine(int row, const BatchResultLine &line);
    const QList<BatchResultLine> &lines() const { return rows; }

private:
    QList<BatchResultLine> rows;
};
