// Runs one QML test file (-input) against the stand-in controller and the real translator.
#include "controllerstandin.h"
#include "devicelist.h"
#include "qmltestsupport.h"
#include "qmltranslator.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class StandInSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("orvoObject"), &controller);
        engine->rootContext()->setContextProperty(QStringLiteral("qmlTranslator"), &translator);
        engine->rootContext()->setContextProperty(QStringLiteral("deviceList"), new DeviceList(&controller, engine));
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), &support);
    }

private:
    ControllerStandIn controller;
    QmlTranslator translator;
    QmlTestSupport support;
};

QUICK_TEST_MAIN_WITH_SETUP(qml_standin, StandInSetup)

#include "tst_qml_standin.moc"
