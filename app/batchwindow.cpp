/*
 * Serves QML's batch window with the question asked before it closes and with the file dialogs for
 * importing a plan and exporting results. closeQuestion joins the configuration run's own question
 * with a list of unfinished devices. devicesInProgress builds that list from the batch's results
 * model, reading it through its role names. Both dialogs open in DeviceCsv's export folder, and
 * the export hands the chosen path to the batch, which writes the file.
 */
#include "batchwindow.h"

#include "batchconfiguration.h"
#include "configurationrun.h"
#include "devicecsv.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
// The close question names this many devices; the rest are counted.
constexpr int NamedDevices = 8;
} // namespace

// Both pointers are kept as given. closeQuestion and devicesInProgress tolerate null for either,
// but exportResultsWithDialog calls into batch, so it needs a batch.
BatchWindow::BatchWindow(ConfigurationRun *run, BatchConfiguration *batch, QObject *parent)
    : QObject(parent), run(run), batch(batch)
{
}

QStringList BatchWindow::devicesInProgress() const
{
    QStringList devices;
    // Without a batch, without a results model, or when the batch is not running, the list stays
    // empty.
    const QAbstractItemModel *results = batch ? batch->results() : nullptr;
    if (!results || !batch->isRunning())
        return devices;
    // Roles are looked up by name, not by number, so this works with any model that publishes
    // "state", "name" and "mac".
    const QHash<int, QByteArray> roles = results->roleNames();
    const int stateRole = roles.key("state", -1);
    const int nameRole = roles.key("name", -1);
    const int macRole = roles.key("mac", -1);
    for (int row = 0; row < results->rowCount(); ++row) {
        const QModelIndex index = results->index(row, 0);
        const QString state = index.data(stateRole).toString();
        // Queued runs would still send; a run that watches has sent everything.
        if (state != QLatin1String("queued") && state != QLatin1String("sending"))
            continue;
        const QString name = index.data(nameRole).toString();
        const QString mac = index.data(macRole).toString();
        // A device without a name shows as its MAC alone; otherwise it shows as "name (MAC)".
        devices << (name.isEmpty() ? mac : QStringLiteral("%1 (%2)").arg(name, mac));
    }
    return devices;
}

QString BatchWindow::closeQuestion() const
{
    QStringList lines;
    const QString own = run ? run->closeQuestion() : QString();
    if (!own.isEmpty())
        lines << own;
    const QStringList devices = devicesInProgress();
    if (!devices.isEmpty()) {
        // Example: with 11 devices, the first 8 are joined by commas and followed by "and 3 more",
        // while the sentence still counts 11.
        QString named = devices.mid(0, NamedDevices).join(QStringLiteral(", "));
        if (devices.size() > NamedDevices)
            named = tr("%1 and %2 more").arg(named).arg(devices.size() - NamedDevices);
        lines << tr("The batch is still configuring %1 devices: %2.\nClosing now leaves them half configured. Close anyway?")
                     .arg(devices.size())
                     .arg(named);
    }
    // When both parts are present they are separated by a blank line. When neither is, the result
    // is empty, which the window takes as leave to close without asking.
    return lines.join(QStringLiteral("\n\n"));
}

QUrl BatchWindow::chooseImportFile()
{
    QFileDialog dialog(nullptr, tr("Import plan"), DeviceCsv::exportFolder(), tr("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setObjectName(QStringLiteral("importPlanDialog"));
    // Cancelling, or accepting with no file, returns an empty URL, which tells the caller to
    // import nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QUrl();
    return QUrl::fromLocalFile(dialog.selectedFiles().constFirst());
}

QVariantMap BatchWindow::exportResultsWithDialog()
{
    const QString csvFilter = tr("CSV files (*.csv)");
    const QString jsonFilter = tr("JSON files (*.json)");
    QFileDialog dialog(nullptr, tr("Export results"),
                       QDir(DeviceCsv::exportFolder()).filePath(QStringLiteral("orvo-batch-results.csv")),
                       csvFilter + QStringLiteral(";;") + jsonFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setObjectName(QStringLiteral("exportResultsDialog"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("cancelled"), true}};
    QString path = dialog.selectedFiles().constFirst();
    // A name without a suffix gets the chosen filter's (the dialog's default suffix would not
    // follow the filter).
    if (QFileInfo(path).suffix().isEmpty())
        path += dialog.selectedNameFilter() == jsonFilter ? QStringLiteral(".json") : QStringLiteral(".csv");
    // The batch writes the file, and its result map goes back to QML unchanged.
    return batch->exportResults(QUrl::fromLocalFile(path));
}
