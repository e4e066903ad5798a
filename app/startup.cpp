// Start-up: application and icon, splash screen, language, controller, interface choice
// with the first scan, QML engine, main window; tear-down in reverse order.
#include "startup.h"

#include "batchconfiguration.h"
#include "batchwindow.h"
#include "configurationrun.h"
#include "detailscheck.h"
#include "orvo.h"
#include "qmltranslator.h"
#include "runjournal.h"
#include "windowcontext.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QLoggingCategory>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QSplashScreen>
#include <QUrl>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
QSplashScreen *splash = nullptr;
}

void setUpScreenScaling()
{
    // The window and its text follow the screen's scale (150 %, 200 %): without this Qt 5
    // draws at one device pixel per point, a small window on a 4K laptop.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Fractional scales as they are (150 % stays 1.5, not rounded to 2).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

int runNetconfig(int argc, char *argv[])
{
#ifdef __GLIBC__
    // Picture buffers of a few MiB come and go while the window is built (decoded splash and
    // page pictures, their compressed resource data). A fixed threshold keeps each of them in
    // its own mapping, returned to the system when freed; glibc's moving threshold would
    // place later ones in the heap, where they stay resident (about 1 MiB more at the peak).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    QApplication app(argc, argv);
    // Quiet unless asked, as orvoctl: the protocol's debug lines only with -v (--verbose);
    // QT_LOGGING_RULES still overrides these rules either way.
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.contains(QStringLiteral("-v")) && !arguments.contains(QStringLiteral("--verbose")))
        QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/myapp.ico")));

    splash = new QSplashScreen(QPixmap(), Qt::WindowFlags());
    // The splash's picture lives only as long as the splash: a pixmap that nothing else holds.
    // QPixmap::load would also file it in the process's pixmap cache, which keeps it (3.5 MiB)
    // for the program's whole life.
    splash->setPixmap(QPixmap::fromImage(QImage(QStringLiteral(":/images/brandlogo.png"))));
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
    RunJournal::install(&controller, QStringLiteral("window"));
    ConfigurationRun configurationRun(&controller);
    DetailsCheck detailsCheck(&controller);
    detailsCheck.followRun(&configurationRun);
    BatchConfiguration batchConfiguration(&controller);
    BatchWindow batchWindow(&configurationRun, &batchConfiguration);

    int exitCode = 0;
    {
        QQmlApplicationEngine engine;
        publishWindowObjects(&engine, {&controller, &translator, &configurationRun, &detailsCheck,
                                       &batchConfiguration, &batchWindow, RunJournal::defaultPath()});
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
