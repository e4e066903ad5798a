#pragma once
// The two tables of the window's batch configuration: the preview of a plan and the results
// of its runs. List models of rows the batch hands in; the preview shows them in the order
// of a chosen column, the plan's order until one is chosen.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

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
    // -1: the plan's order; otherwise a Column.
    Q_PROPERTY(int sortColumn READ sortColumn NOTIFY sortChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortChanged)

public:
    enum Column { PlanOrder = -1, MacColumn, CurrentNameColumn, PlannedNameColumn, ModeColumn, CurrentIpColumn, PlannedIpColumn };
    Q_ENUM(Column)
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

    // In the plan's order; shown in the chosen column's order.
    void setLines(const QList<BatchPreviewLine> &lines);
    const QList<BatchPreviewLine> &lines() const { return rows; }
    // The MACs in the order shown.
    QStringList shownMacs() const;

    int sortColumn() const { return column; }
    bool sortAscending() const { return ascending; }
    // A second choice of the same column turns the order round; PlanOrder goes back.
    Q_INVOKABLE void sortBy(int column);

signals:
    void sortChanged();

private:
    void order();

    QList<BatchPreviewLine> rows;  // the plan's order
    QList<int> shown;              // shown row -> index in rows
    int column = PlanOrder;
    bool ascending = true;
};

struct BatchResultLine {
    QString mac;
    QString name;  // as the list holds it now
    QString ip;
    // Before the run, and what it asks for (empty: not changed; a DHCP plan has no address).
    QString previousName, previousIp;
    QString plannedName, plannedIp;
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
    enum Role {
        MacRole = Qt::UserRole + 1,
        NameRole,
        IpRole,
        StateRole,
        StateTextRole,
        ToneRole,
        SecondsLeftRole,
        PreviousNameRole,
        PreviousIpRole,
        PlannedNameRole,
        PlannedIpRole,
    };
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
