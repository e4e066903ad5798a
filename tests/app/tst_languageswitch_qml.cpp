// Runs the QML language-switch test against the real QmlTranslator, published as
// "qmlTranslator" the way start-up publishes it.

#include "isolatedsettings.h"
#include "qmltranslator.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class LanguageSwitchSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("qmlTranslator"), &m_translator);
    }

private:
    IsolatedSettings m_settings;
    QmlTranslator m_translator;
};

QUICK_TEST_MAIN_WITH_SETUP(languageswitch, LanguageSwitchSetup)

#include "tst_languageswitch_qml.moc"
