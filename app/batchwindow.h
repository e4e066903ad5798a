#pragma once
// What the window's batch needs of the desktop and of both kinds of run, published to QML as
// `batchWindow`: the file dialogs for a plan to import and for the results to export (both
// open in the Documents folder), and the question before the window closes, naming the
// device of the window's own run and the batch's devices that are still being configured.

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class BatchConfiguration;
class ConfigurationRun;

class BatchWindow : public QObject
{
    Q_OBJECT

public:
    BatchWindow(ConfigurationRun *run, BatchConfiguration *batch, QObject *parent = nullptr);

    // Empty when nothing is being sent: the window closes without asking.
    Q_INVOKABLE QString closeQuestion() const;
    // An `orvoctl apply` file to read into the batch's preview; an empty URL when cancelled.
    Q_INVOKABLE QUrl chooseImportFile();
    // Asks where to write the batch's results (CSV or JSON, by the name's suffix), then writes
    // them: {ok, message}, or {cancelled} when the user closed the dialog.
    Q_INVOKABLE QVariantMap exportResultsWithDialog();

    // "name (MAC)" of every device of the batch still queued or being sent to.
    QStringList devicesInProgress() const;

private:
    ConfigurationRun *run;
    BatchConfiguration *batch;
};
