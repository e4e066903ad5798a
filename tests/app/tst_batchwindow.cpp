// The batch's desktop side against simulated devices: the question before the window closes
// names the batch's devices while they are being sent to, and the results go to the file
// chosen in a save dialog that opens in the documents folder, as CSV or JSON by the chosen
// filter; a plan file is chosen in an open dialog.
#include "batchconfiguration.h"
#include "batchwindow.h"
#include "configurationrun.h"
#include "describeddevice.h"
#include "listeverydevice.h"
#include "orvo.h"
#include "sandboxpeer.h"
#include "simulatorprocess.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

DescribedDevice device(int n)
{
    DescribedDevice described;
    described.address = QStringLiteral("10.77.0.%1").arg(20 + n);
    described.mac = QStringLiteral("02:4E:56:06:60:%1").arg(n, 2, 10, QLatin1Char('0'));
    described.name = QStringLiteral("Cam-%1").arg(n);
    return described;
}

// Answers the next file dialog with `answer` once it shows; the folder it opened in is kept.
class DialogAnswer
{
public:
    // The dialog's exec blocks the test inside a nested event loop, so a 20 ms timer polls for the
    // dialog there. It stops on the first visible modal file dialog, so answer runs once, and
    // folder and title are read before answer closes the dialog. The object must outlive that
    // dialog, since the lambda keeps this.
    explicit DialogAnswer(std::function<void(QFileDialog *)> answer)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer.stop();
            folder = dialog->directory().absolutePath();
            title = dialog->windowTitle();
            answer(dialog);
        });
        timer.start();
    }
    QString folder;
    QString title;

private:
    QTimer timer;
};

// Types the name and accepts in one step: the dialog, loading its folder in the background,
// cannot select another name in between.
void acceptWithName(QFileDialog *dialog, const QString &path)
{
    // fileNameEdit is the name field of Qt's own widget dialog; without it the dialog is rejected,
    // so the test fails on its comparisons instead of waiting forever.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
        dialog->reject();
        return;
    }
    name->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
}

// The folder both dialogs are expected to open in: the documents location, or the home folder when
// that location does not exist.
QString documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).exists() ? folder : QDir::homePath();
}

} // namespace

class TestBatchWindow : public QObject
{
    Q_OBJECT

private:
    SimulatorProcess simulator;
    std::unique_ptr<ORVO> orvo;
    std::unique_ptr<ConfigurationRun> run;
    std::unique_ptr<BatchConfiguration> batch;
    std::unique_ptr<BatchWindow> window;
    // Cam-1's and Cam-2's MACs, in that order, the devices every batch in these tests is sent to.
    const QStringList macs{device(1).mac, device(2).mac};

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        QVERIFY2(simulator.start(simulatorArguments({device(1), device(2)}, {QStringLiteral("--reboot-ms"), QStringLiteral("200")})),
                 qPrintable(simulator.errorText()));
        orvo = std::make_unique<ORVO>();
        QVERIFY(orvo->bindToAddress(Sandbox::toolAddress()));
        QVERIFY(listEveryDevice(*orvo, 2));
        run = std::make_unique<ConfigurationRun>(orvo.get());
        batch = std::make_unique<BatchConfiguration>(orvo.get());
        // Timing at 5% of its defaults keeps runs short; the return timeout is set to 3000 ms on
        // its own so the simulator's 200 ms reboot fits within it.
        ConfigurationRun::Timing quick = ConfigurationRun::Timing().scaled(0.05);
        quick.returnTimeoutMs = 3000;
        batch->setTiming(quick);
        window = std::make_unique<BatchWindow>(run.get(), batch.get());
    }

    // Reverse order of creation: the window uses run and batch, and both of those were built on
    // orvo.
    void cleanupTestCase()
    {
        window.reset();
        batch.reset();
        run.reset();
        orvo.reset();
    }

    // While the batch sends, closing asks and names both devices; once it is over, not.
    void closeQuestionNamesTheDevicesBeingSentTo()
    {
        // An empty question means the window closes without asking.
        QCOMPARE(window->closeQuestion(), QString());
        QVERIFY(batch->rebootDevices(macs));
        const QString question = window->closeQuestion();
        QVERIFY2(question.contains(QStringLiteral("Cam-1 (%1)").arg(macs.at(0)))
                     && question.contains(QStringLiteral("Cam-2 (%1)").arg(macs.at(1))),
                 qPrintable(question));
        QVERIFY2(question.startsWith(QStringLiteral("The batch is still configuring 2 devices")), qPrintable(question));
        // Waits up to 15 s for both reboots to finish; the question must then be empty again.
        QTRY_VERIFY_WITH_TIMEOUT(!batch->isRunning(), 15000);
        QCOMPARE(window->closeQuestion(), QString());
    }

    // The name typed without a suffix gets the chosen filter's; cancelled, nothing is written.
    void exportAsksForTheFile_data()
    {
        QTest::addColumn<int>("filter");  // -1: cancel
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("CSV, the suffix added") << 0 << "results" << "results.csv";
        QTest::newRow("JSON, the suffix added") << 1 << "results" << "results.json";
        QTest::newRow("JSON named so under the CSV filter") << 0 << "named.json" << "named.json";
        QTest::newRow("cancelled") << -1 << "results" << QString();
    }

    void exportAsksForTheFile()
    {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // Results left by an earlier test or row are reused; only when none exist is a reboot
        // batch of both devices run, which gives two result rows.
        if (batch->results()->rowCount() == 0) {
            QVERIFY(batch->rebootDevices(macs));
            QTRY_VERIFY_WITH_TIMEOUT(!batch->isRunning(), 15000);
        }
        // A fresh folder for each row, so the listing below sees only the file this row wrote.
        QTemporaryDir folder;
        // Set up before the call, because exportResultsWithDialog returns only after the dialog
        // has closed.
        DialogAnswer answer([&](QFileDialog *dialog) {
            if (filter < 0) {
                dialog->reject();
                return;
            }
            // As a user picks it: the filter list's own choice.
            auto *filters = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            if (filters) {
                filters->setCurrentIndex(filter);
                // setCurrentIndex does not emit activated, which fires on a user's choice only, so
                // both signals are emitted by hand for the dialog to switch its filter.
                emit filters->activated(filter);
                emit filters->textActivated(filters->itemText(filter));
            }
            acceptWithName(dialog, folder.filePath(typed));
        });
        const QVariantMap result = window->exportResultsWithDialog();
        QCOMPARE(answer.title, QStringLiteral("Export results"));
        QCOMPARE(answer.folder, documents());
        QCOMPARE(result.value(QStringLiteral("cancelled")).toBool(), filter < 0);
        QCOMPARE(result.value(QStringLiteral("ok")).toBool(), filter >= 0);
        // Exactly the expected file: results gains the filter's suffix, named.json keeps its own
        // under the CSV filter, and a cancel leaves the folder empty.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), written.isEmpty() ? QStringList() : QStringList{written});
        if (written.isEmpty())
            return;
        QFile file(folder.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        if (written.endsWith(QLatin1String(".json"))) {
            QCOMPARE(QJsonDocument::fromJson(content).array().size(), 2);
        } else {
            QVERIFY2(content.startsWith("mac,name,ip,plannedName,plannedIp,result"), content.constData());
            // The header plus one line for each device, each ending in a line break: 3 in all for
            // the two devices.
            QCOMPARE(content.count('\n'), 3);
        }
    }

    void importAsksForAFile_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void importAsksForAFile()
    {
        QFETCH(bool, accept);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plan.csv"));
        QFile plan(path);
        QVERIFY(plan.open(QIODevice::WriteOnly));
        // The file has to exist, because the dialog runs in ExistingFile mode; a header line is
        // its only content.
        plan.write("mac,name\n");
        plan.close();
        DialogAnswer answer([&](QFileDialog *dialog) {
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            if (accept)
                acceptWithName(dialog, path);
            else
                dialog->reject();
        });
        const QUrl chosen = window->chooseImportFile();
        QCOMPARE(answer.title, QStringLiteral("Import plan"));
        QCOMPARE(answer.folder, documents());
        // An accepted dialog yields the plan's path as a local file URL, a cancelled one an empty
        // URL.
        QCOMPARE(chosen, accept ? QUrl::fromLocalFile(path) : QUrl());
    }
};

// With QtWidgets in use, QTEST_MAIN creates a QApplication, which the window and its file dialogs
// need.
QTEST_MAIN(TestBatchWindow)
#include "tst_batchwindow.moc"
