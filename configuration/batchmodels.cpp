/*
 * Two list models for the batch views. BatchPreviewModel keeps its rows in plan order and a
 * separate list of row indexes, shown, which order() rebuilds and sorts by the chosen column.
 * data, rowCount and shownMacs all go through shown, so they agree with what the view displays.
 * sortBy picks the column and direction and announces a layout change, while setLines replaces
 * everything with a reset that keeps the current sort. BatchResultsModel shows its rows in the
 * order given, and setLine updates one row, signalling only when some field actually differs.
 */
#include "batchmodels.h"

#include <QHostAddress>

#include <algorithm>

namespace {

// An IPv4 text as one number; a line without an address sorts after every address.
quint64 addressKey(const QString &text)
{
    bool ok = false;
    const quint32 value = QHostAddress(text).toIPv4Address(&ok);
    return ok ? value : (quint64(1) << 32);
}

int compareLines(const BatchPreviewLine &a, const BatchPreviewLine &b, int column)
{
    auto byText = [](const QString &x, const QString &y) {
        // Case is folded first, so "Rack" and "rack" compare equal and fall to the MAC tie-break.
        return QString::localeAwareCompare(x.toCaseFolded(), y.toCaseFolded());
    };
    auto byAddress = [](const QString &x, const QString &y) {
        const quint64 p = addressKey(x), q = addressKey(y);
        return p < q ? -1 : (p > q ? 1 : 0);
    };
    switch (column) {
    case BatchPreviewModel::CurrentNameColumn:
        return byText(a.currentName, b.currentName);
    case BatchPreviewModel::PlannedNameColumn:
        return byText(a.plannedName, b.plannedName);
    case BatchPreviewModel::ModeColumn: {
        // Modes compare as plain strings: by current mode first, then by planned mode.
        const int current = QString::compare(a.currentMode, b.currentMode);
        return current != 0 ? current : QString::compare(a.plannedMode, b.plannedMode);
    }
    case BatchPreviewModel::CurrentIpColumn:
        return byAddress(a.currentIp, b.currentIp);
    case BatchPreviewModel::PlannedIpColumn:
        return byAddress(a.plannedIp, b.plannedIp);
    // The MAC column and any other column compare equal here, so order() sorts them wholly by its
    // MAC tie-break.
    default:
        return 0;
    }
}

} // namespace

int BatchPreviewModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: children of a valid parent are none.
    return parent.isValid() ? 0 : shown.size();
}

QVariant BatchPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= shown.size())
        return QVariant();
    // A view row is mapped through shown to the row in plan order.
    const BatchPreviewLine &line = rows.at(shown.at(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case MacRole:
        return line.mac;
    case CurrentNameRole:
        return line.currentName;
    case PlannedNameRole:
        return line.plannedName;
    case CurrentModeRole:
        return line.currentMode;
    case PlannedModeRole:
        return line.plannedMode;
    case CurrentIpRole:
        return line.currentIp;
    case PlannedIpRole:
        return line.plannedIp;
    case PlannedMaskRole:
        return line.plannedMask;
    case PlannedGatewayRole:
        return line.plannedGateway;
    case PlannedDns1Role:
        return line.plannedDns1;
    case PlannedDns2Role:
        return line.plannedDns2;
    case RefusalsRole:
        return line.refusals;
    case QuestionsRole:
        return line.questions;
    case ChangesRole:
        return line.changes;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> BatchPreviewModel::roleNames() const
{
    // The names under which delegates read each role; DisplayRole is not named and gives the MAC.
    return {
        {MacRole, "mac"},
        {CurrentNameRole, "currentName"},
        {PlannedNameRole, "plannedName"},
        {CurrentModeRole, "currentMode"},
        {PlannedModeRole, "plannedMode"},
        {CurrentIpRole, "currentIp"},
        {PlannedIpRole, "plannedIp"},
        {PlannedMaskRole, "plannedMask"},
        {PlannedGatewayRole, "plannedGateway"},
        {PlannedDns1Role, "plannedDns1"},
        {PlannedDns2Role, "plannedDns2"},
        {RefusalsRole, "refusals"},
        {QuestionsRole, "questions"},
        {ChangesRole, "changes"},
    };
}

void BatchPreviewModel::setLines(const QList<BatchPreviewLine> &lines)
{
    beginResetModel();
    rows = lines;
    // The column and direction last chosen are kept across new lines.
    order();
    endResetModel();
}

QStringList BatchPreviewModel::shownMacs() const
{
    QStringList macs;
    for (int at : shown)
        macs << rows.at(at).mac;
    return macs;
}

void BatchPreviewModel::sortBy(int chosen)
{
    // The check relies on the columns being numbered from PlanOrder to PlannedIpColumn; other
    // values are ignored.
    if (chosen < PlanOrder || chosen > PlannedIpColumn)
        return;
    // Choosing the same column again flips the direction; a new column, or plan order, starts
    // ascending. Choosing PlannedIp twice gives ascending, then descending.
    ascending = chosen == column && chosen != PlanOrder ? !ascending : true;
    column = chosen;
    // Rows are only reordered, never added, so a layout change is announced instead of a reset.
    emit layoutAboutToBeChanged();
    order();
    emit layoutChanged();
    emit sortChanged();
}

void BatchPreviewModel::order()
{
    // shown starts as 0..n−1, which is already plan order.
    shown.clear();
    for (int i = 0; i < rows.size(); ++i)
        shown << i;
    if (column == PlanOrder)
        return;
    // Equal keys go by MAC, then by the plan, whichever way the column is turned.
    std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) {
        const int order = compareLines(rows.at(a), rows.at(b), column);
        if (order != 0)
            return ascending ? order < 0 : order > 0;
        const int byMac = QString::compare(rows.at(a).mac, rows.at(b).mac);
        return column == MacColumn && !ascending ? byMac > 0 : byMac < 0;
    });
}

int BatchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

QVariant BatchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows.size())
        return QVariant();
    const BatchResultLine &line = rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case MacRole:
        return line.mac;
    case NameRole:
        return line.name;
    case IpRole:
        return line.ip;
    case StateRole:
        return line.state;
    case StateTextRole:
        return line.stateText;
    case ToneRole:
        return line.tone;
    case SecondsLeftRole:
        return line.secondsLeft;
    case PreviousNameRole:
        return line.previousName;
    case PreviousIpRole:
        return line.previousIp;
    case PlannedNameRole:
        return line.plannedName;
    case PlannedIpRole:
        return line.plannedIp;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> BatchResultsModel::roleNames() const
{
    return {
        {MacRole, "mac"},       {NameRole, "name"}, {IpRole, "ip"},
        {StateRole, "state"},   {StateTextRole, "stateText"},
        {ToneRole, "tone"},     {SecondsLeftRole, "secondsLeft"},
        {PreviousNameRole, "previousName"}, {PreviousIpRole, "previousIp"},
        {PlannedNameRole, "plannedName"},   {PlannedIpRole, "plannedIp"},
    };
}

void BatchResultsModel::setLines(const QList<BatchResultLine> &lines)
{
    beginResetModel();
    rows = lines;
    endResetModel();
}

void BatchResultsModel::setLine(int row, const BatchResultLine &line)
{
    // A row out of range is ignored.
    if (row < 0 || row >= rows.size())
        return;
    BatchResultLine &held = rows[row];
    // Every field is compared, so an update that changes nothing emits no signal and the view is
    // not redrawn.
    if (held.mac == line.mac && held.name == line.name && held.ip == line.ip && held.state == line.state
        && held.stateText == line.stateText && held.tone == line.tone && held.secondsLeft == line.secondsLeft
        && held.previousName == line.previousName && held.previousIp == line.previousIp
        && held.plannedName == line.plannedName && held.plannedIp == line.plannedIp)
        return;
    held = line;
    // A list model has one column, so the row's single index is both ends of the range.
    emit dataChanged(index(row), index(row));
}
