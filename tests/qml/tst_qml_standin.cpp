// Runs one QML test file (-input) against the stand-in controller and the real translator.
#include "batchconfiguration.h"
#include "batchwindow.h"
#include "configurationrun.h"
#include "detailscheck.h"
#include "controllerstandin.h"
#include "detailspresenter.h"
#include "devicelist.h"
#include "historymodel.h"
#include "samplejournal.h"
#include "orvo.h"
#include "qmltestsupport.h"
#include "qmltranslator.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

class StandInSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        failTestsOnQmlWarnings();
        engine->rootContext()->setContextProperty(QStringLiteral("orvoObject"), &controller);
        engine->rootContext()->setContextProperty(QStringLiteral("qmlTranslator"), &translator);
        engine->rootContext()->setContextProperty(QStringLiteral("deviceList"), new DeviceList(&controller, engine));
        engine->rootContext()->setContextProperty(QStringLiteral("detailsPresenter"), new DetailsPresenter(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), &support);
        // The page's Save and Default go through a configuration run; here it has no device
        // to reach (the stand-in records calls, it lists nothing).
        engine->rootContext()->setContextProperty(QStringLiteral("configurationRun"), &run);
        engine->rootContext()->setContextProperty(QStringLiteral("detailsCheck"), &check);
        engine->rootContext()->setContextProperty(QStringLiteral("historyModel"),
                                                  new HistoryModel(&unboundController, &run, writeSampleJournal(journalFolder.path()), engine));
        // The batch plans for devices of the unbound controller: none.
        engine->rootContext()->setContextProperty(QStringLiteral("batchConfiguration"), &batch);
        engine->rootContext()->setContextProperty(QStringLiteral("batchWindow"), &batchWindow);
    }

private:
    QTemporaryDir journalFolder;
    ControllerStandIn controller;
    QmlTranslator translator;
    QmlTestSupport support;
    ORVO unboundController;
    ConfigurationRun run{&unboundController};
    DetailsCheck check{&unboundController};
    BatchConfiguration batch{&unboundController};
    BatchWindow batchWindow{&run, &batch};
};

QUICK_TEST_MAIN_WITH_SETUP(qml_standin, StandInSetup)

#include "tst_qml_standin.moc"
