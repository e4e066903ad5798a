// Start-up: application and icon, splash screen, language, controller, interface choice
// with the first scan, QML engine, main window; tear-down in reverse order.
#include "startup.h"

#include "configurationrun.h"
#include "orvo.h"
#include "qmltranslator.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSettings>
#include <QSplashScreen>
#include <QUrl>

#include <cstdio>

namespace {
QSplashScreen *splash = nullptr;
}

int runNetconfig(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/myapp.ico")));

    splash = new QSplashScreen(QPixmap(), Qt::WindowFlags());
    QPixmap brandLogo;
    brandLogo.load(QStringLiteral(":/images/brandlogo.png"));
    splash->setPixmap(brandLogo);
    splash->show();

    QmlTranslator translator;
    QSettings languageSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tarvel"),
                               QStringLiteral("vorozede"));
    languageSettings.sync();
    languageSettings.beginGroup(QStringLiteral("setting"));
    const QString storedLanguage = languageSettings.value(QStringLiteral("language")).toString();
    translator.setTranslation(storedLanguage.isEmpty() ? QLocale::system().name() : storedLanguage);
    languageSettings.endGroup();

    ORVO controller;
    controller.oRVOpreScanProcess();
    ConfigurationRun configurationRun(&controller);

    int exitCode = 0;
    {
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("orvoObject"), &controller);
        engine.rootContext()->setContextProperty(QStringLiteral("qmlTranslator"), &translator);
        engine.rootContext()->setContextProperty(QStringLiteral("configurationRun"), &configurationRun);
        engine.load(QUrl(QStringLiteral("qrc:/main.qml"), QUrl::TolerantMode));

        if (splash) {
            delete splash;
            splash = nullptr;
        }
        if (engine.rootObjects().isEmpty()) {
            std::fprintf(stderr, "orvo-netconfig: the main window (qrc:/main.qml) failed to load; see the "
                                 "QML errors above.\n");
            return 1;
        }
        exitCode = app.exec();
    }
    return exitCode;
}
