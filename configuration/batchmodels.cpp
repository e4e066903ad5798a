#include "batchmodels.h"

int BatchPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

QVariant BatchPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows.size())
        return QVariant();
    const BatchPreviewLine &line = rows.at(index.row());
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
    endResetModel();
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
    if (row < 0 || row >= rows.size())
        return;
    BatchResultLine &held = rows[row];
    if (held.mac == line.mac && held.name == line.name && held.ip == line.ip && held.state == line.state
        && held.stateText == line.stateText && held.tone == line.tone && held.secondsLeft == line.secondsLeft)
        return;
    held = line;
    emit dataChanged(index(row), index(row));
}
