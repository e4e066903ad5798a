/*
 * Holds two pieces of view state for the device details: whether the shown address mode is DHCP,
 * and whether the fields and labels are editable. setMode and setEditable emit modeChanged and
 * editableChanged only when a value really changes. Entries, modes reported by the device and the
 * fixed-address switch all go through these two setters. A DHCP mode locks the fields, while a
 * static one leaves editability as it was, except in setFixedAddress.
 */
#include "detailspresenter.h"

DetailsPresenter::DetailsPresenter(QObject *parent)
    : QObject(parent)
{
}

bool DetailsPresenter::isDhcpMode(const QString &mode)
{
    return mode == QLatin1String("DHCP");
}

QString DetailsPresenter::formatModelText(const QString &name, const QString &vid, const QString &pid)
{
    // A lost answer leaves ids empty: "(VID:, PID:)" would only look broken.
    if (vid.isEmpty() || pid.isEmpty())
        return name;
    return QStringLiteral("%1\n(VID:%2, PID:%3)").arg(name, vid, pid);
}

QString DetailsPresenter::entryModelText(const QVariantMap &entry)
{
    const QString name = entry.value(QStringLiteral("modelname")).toString();
    // A missing model name gives an empty text even when the ids are present.
    if (name.isEmpty())
        return QString();
    return formatModelText(name, entry.value(QStringLiteral("vid")).toString(),
                           entry.value(QStringLiteral("pid")).toString());
}

void DetailsPresenter::clear()
{
    setMode(false);
    setEditable(true, true);
}

void DetailsPresenter::showEntry(const QVariantMap &entry)
{
    const bool entryIsDhcp = isDhcpMode(entry.value(QStringLiteral("isdhcp")).toString());
    // A DHCP entry locks the fields but keeps the labels as they were; a static entry changes
    // neither.
    if (entryIsDhcp)
        setEditable(false, labelsEnabled);
    setMode(entryIsDhcp);
}

void DetailsPresenter::showReportedMode(const QString &mode)
{
    const bool reportedDhcp = isDhcpMode(mode);
    // A mode reported as DHCP locks both the fields and the labels.
    if (reportedDhcp)
        setEditable(false, false);
    setMode(reportedDhcp);
}

void DetailsPresenter::setFixedAddress(bool fixed)
{
    // Fixed address makes fields and labels editable and sets the mode to static; not fixed locks
    // both and sets the mode to DHCP.
    setEditable(fixed, fixed);
    setMode(!fixed);
}

void DetailsPresenter::unlockFields()
{
    setEditable(true, labelsEnabled);
}

void DetailsPresenter::setMode(bool isDhcp)
{
    if (dhcp == isDhcp)
        return;
    dhcp = isDhcp;
    emit modeChanged();
}

void DetailsPresenter::setEditable(bool fields, bool labels)
{
    if (fieldsEditable == fields && labelsEnabled == labels)
        return;
    fieldsEditable = fields;
    labelsEnabled = labels;
    emit editableChanged();
}

