// Start-up of the real program, run in a child process per case: the language chosen and
// stored, the interface dialog (accepted or cancelled), the splash screen, the main window.
#include "orvo.h"
#include "qmltranslator.h"
#include "sandboxpeer.h"
#include "startup.h"

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QScreen>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {

// One executable is both the test and the program under test. main() treats this flag as the first
// argument to mean "run start-up" instead of the test functions.
const char *const ChildFlag = "--startup-child";
// runChild sets this once from argv[2], before any event loop starts, and the probe's timer reads
// it. "cancel" makes the probe reject the interface dialog, and anything else accepts it.
bool cancelDialog = false;

// Runs inside the child's event loops: answers the interface dialog, then reports what the
// running program shows once its main window is up, and ends the program.
void installProbe()
{
    // installProbe runs through qAddPreRoutine, which Qt calls from the QCoreApplication
    // constructor. The timer is parented to that application object, so it exists before start-up
    // shows anything and lives as long as the program.
    auto *timer = new QTimer(QCoreApplication::instance());
    // The probe polls every 20 ms. It finds dialogs and windows only through the application's
    // top-level lists, so polling is how it notices them appear.
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        // The tick that finds the modal dialog answers it and returns. Looking for the main window
        // waits for a later tick, after the dialog's own event loop has ended.
        if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            std::printf("dialog=shown\n");
            cancelDialog ? dialog->reject() : dialog->accept();
            return;
        }
        QQuickWindow *window = nullptr;
        // The last visible QQuickWindow in the list is taken. Invisible ones, such as a window
        // still being set up, are skipped, so the report waits until the main window shows.
        for (QWindow *candidate : QGuiApplication::topLevelWindows()) {
            if (auto *quick = qobject_cast<QQuickWindow *>(candidate); quick && quick->isVisible())
                window = quick;
        }
        // With no visible window yet, polling goes on. A program that never shows one keeps
        // running until the parent's 60-second wait gives up.
        if (!window)
            return;
        // The timer stops before the report is printed, so the report comes out exactly once.
        timer->stop();
        bool splashVisible = false;
        for (QWidget *widget : QApplication::topLevelWidgets())
            splashVisible |= qobject_cast<QSplashScreen *>(widget) && widget->isVisible();
        QQmlContext *context = qmlEngine(window)->rootContext();
        // Both objects come from the main window's root context under the names start-up publishes
        // them by. A missing one is nullptr, which prints "?" as the language and 0 as bound.
        auto *orvo = qobject_cast<ORVO *>(context->contextProperty("orvoObject").value<QObject *>());
        auto *translator = qobject_cast<QmlTranslator *>(context->contextProperty("qmlTranslator").value<QObject *>());
        std::printf("title=%s\n", window->title().toUtf8().constData());
        std::printf("splashVisible=%d\n", splashVisible);
        std::printf("language=%s\n", translator ? translator->currentLanguage().toUtf8().constData() : "?");
        // bound is 1 only when the object exists, its port is non-zero and its address is set.
        std::printf("bound=%d\n", orvo && orvo->boundPort() != 0 && !orvo->boundAddress().isNull());
        // The first page is drawn without the controls' module (Qt Quick Controls 2): it would
        // add about 3 MiB to every start. Pop-ups, the details and long lists load it.
        QFile maps(QStringLiteral("/proc/self/maps"));
        // /proc/self/maps lists every file mapped into this process. If any mapping names
        // libQt5QuickTemplates2, that library has been loaded by the time the first page is up.
        std::printf("controlsModule=%d\n",
                    maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt5QuickTemplates2"));
        // In device pixels, as the screen counts them.
        const qreal ratio = window->devicePixelRatio();
        const QRect frame = window->frameGeometry();
        const QRect available = window->screen()->availableGeometry();
        std::printf("ratio=%.3f\n", ratio);
        // Frame and available area are in logical pixels. Multiplying by the ratio and rounding
        // gives device pixels: for example, a 1024-wide frame at ratio 1.25 prints 1280.
        std::printf("window=%d,%d,%d,%d\n", qRound(frame.x() * ratio), qRound(frame.y() * ratio),
                    qRound(frame.width() * ratio), qRound(frame.height() * ratio));
        std::printf("available=%d,%d,%d,%d\n", qRound(available.x() * ratio), qRound(available.y() * ratio),
                    qRound(available.width() * ratio), qRound(available.height() * ratio));
        // Standard output to a pipe is fully buffered. Flushing puts the whole report into the
        // pipe before the program starts shutting down.
        std::fflush(stdout);
        // This ends runNetconfig's event loop with 0, the code the parent checks.
        QCoreApplication::exit(0);
    });
    timer->start();
}

int runChild(int argc, char *argv[])
{
    // This is called before runNetconfig creates the application object, so whatever it sets is in
    // place when that object is constructed.
    setUpScreenScaling();
    // The argc guard keeps a bare child flag with no second argument from reading past argv. That
    // case accepts the dialog.
    cancelDialog = argc > 2 && std::strcmp(argv[2], "cancel") == 0;
    qAddPreRoutine(installProbe);
    // argv still holds the child flag, "accept" or "cancel", and any further options such as -v,
    // and runNetconfig gets them all.
    return runNetconfig(argc, argv);
}

// Each stdout line is split at its first '=', so a title containing '=' keeps the rest as its
// value. Lines without '=', or starting with it, are skipped, and a repeated key keeps its last
// value.
QMap<QString, QString> reportOf(QProcess &child)
{
    QMap<QString, QString> report;
    for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            report.insert(line.left(equals), line.mid(equals + 1));
    }
    return report;
}

// This parses "x,y,w,h" into integers. A non-numeric part becomes 0, and an absent report gives a
// single 0 (an empty string splits into one part), which the later size checks reject.
QList<int> numbers(const QString &text)
{
    QList<int> values;
    for (const QString &part : text.split(QLatin1Char(',')))
        values << part.toInt();
    return values;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
    }

    void startup_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("stored");  // invalid: no settings file
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");

        const QString english = QStringLiteral("ORVO Network Configuration Tool v1.1.6");
        QTest::newRow("first run, zh_TW locale") << "zh_TW" << QVariant() << false << "zh_TW"
                                                 << QString::fromUtf8("ORVO網路組態工具 v1.1.6");
        // A stored empty string counts as no stored language: the zh_CN locale decides, and the
        // file ends up holding zh_CN.
        QTest::newRow("stored empty counts as absent") << "zh_CN" << QVariant(QString()) << false << "zh_CN"
                                                       << QString::fromUtf8("ORVO网络组态工具 v1.1.6");
        QTest::newRow("German locale shows English") << "de_DE" << QVariant() << false << "de_DE" << english;
        // A stored code wins over the locale, zh_CN here, and is kept as it was.
        QTest::newRow("stored language wins") << "zh_CN" << QVariant("en_US") << false << "en_US" << english;
        QTest::newRow("dialog cancelled") << "en_US" << QVariant() << true << "en_US" << english;
    }

    void startup()
    {
        QFETCH(QString, locale);
        QFETCH(QVariant, stored);
        QFETCH(bool, cancel);
        QFETCH(QString, language);
        QFETCH(QString, title);

        QTemporaryDir config;
        QVERIFY(config.isValid());
        const QString iniPath = config.path() + QStringLiteral("/tarvel/vorozede.ini");
        // QSettings writes the value out when `ini` is destroyed at the end of this block, before
        // the child is started.
        if (stored.isValid()) {
            QSettings ini(iniPath, QSettings::IniFormat);
            ini.setValue(QStringLiteral("setting/language"), stored);
        }

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child reads and writes the same vorozede.ini that was prepared above and is checked
        // afterwards.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // LC_ALL takes precedence over LANG in the locale rules. Both are set so the child's
        // locale is the row's, whatever the runner's environment holds.
        env.insert(QStringLiteral("LC_ALL"), locale + QStringLiteral(".UTF-8"));
        env.insert(QStringLiteral("LANG"), locale + QStringLiteral(".UTF-8"));
        child.setProcessEnvironment(env);
        // stdout carries only the probe's report and stderr only the program's messages, so
        // neither parse sees the other's lines.
        child.setProcessChannelMode(QProcess::SeparateChannels);
        // -v: the interface choice's debug line tells whether the dialog was cancelled.
        child.start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(ChildFlag), cancel ? QStringLiteral("cancel") : QStringLiteral("accept"),
                     QStringLiteral("-v")});
        // The wait ends when the probe calls exit. A program stuck before its main window fails
        // here after 60 seconds.
        QVERIFY2(child.waitForFinished(60000), "the program did not reach its main window");
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        QCOMPARE(child.exitCode(), 0);

        const QMap<QString, QString> report = reportOf(child);
        QCOMPARE(report.value("dialog"), QStringLiteral("shown"));  // orvo0 and orvo1: two candidates
        QCOMPARE(report.value("splashVisible"), QStringLiteral("0"));
        QCOMPARE(report.value("bound"), QStringLiteral("1"));
        QCOMPARE(report.value("controlsModule"), QStringLiteral("0"));
        QCOMPARE(report.value("language"), language);
        QCOMPARE(report.value("title"), title);
        // The code start-up settles on is also stored. In the cancelled row, en_US comes from the
        // locale.
        QCOMPARE(QSettings(iniPath, QSettings::IniFormat).value("setting/language").toString(), language);
        QVERIFY2(!errors.contains(QLatin1String("qrc:/")), qPrintable(errors));  // no QML warning
        // Exactly one "Netcard Canceled." line appears when the dialog was rejected, and none when
        // it was accepted. -v is what lets that debug line through.
        QCOMPARE(errors.count(QStringLiteral("Netcard Canceled.")), cancel ? 1 : 0);
    }

    // The debug lines of the controller's categories come only when asked for, by -v or by
    // QT_LOGGING_RULES, as with orvoctl.
    void debugLinesOnlyWhenAsked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("rules");  // QT_LOGGING_RULES; empty: unset
        QTest::addColumn<bool>("expected");

        QTest::newRow("quiet by default") << QStringList() << QString() << false;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << QString() << true;
        QTest::newRow("--verbose") << QStringList{QStringLiteral("--verbose")} << QString() << true;
        QTest::newRow("QT_LOGGING_RULES asks") << QStringList() << QStringLiteral("orvo.interface.debug=true") << true;
        QTest::newRow("QT_LOGGING_RULES silences -v")
            << QStringList{QStringLiteral("-v")} << QStringLiteral("orvo.*.debug=false") << false;
    }

    void debugLinesOnlyWhenAsked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, rules);
        QFETCH(bool, expected);

        QTemporaryDir config;
        QVERIFY(config.isValid());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // This pattern makes every message line start with "category|type|". Debug lines of the
        // controller's categories then read "orvo.<name>|debug|...".
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}|%{type}|%{message}"));
        // An inherited QT_LOGGING_RULES is removed first, so the "quiet by default" row does not
        // depend on the runner's environment.
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        if (!rules.isEmpty())
            env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QLatin1String(ChildFlag), QStringLiteral("accept")} + arguments);
        QVERIFY2(child.waitForFinished(60000), "the program did not reach its main window");
        QCOMPARE(child.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        int debugLines = 0;
        // The bool adds 1 for each line that is both in an orvo category and of type debug.
        for (const QString &line : errors.split(QLatin1Char('\n')))
            debugLines += line.startsWith(QLatin1String("orvo.")) && line.contains(QLatin1String("|debug|"));
        QVERIFY2((debugLines > 0) == expected, qPrintable(errors));
        // When quiet is expected, a "|debug|" line of any category fails the row, not only the
        // orvo ones.
        QVERIFY2(!errors.contains(QLatin1String("|debug|")) || expected, qPrintable(errors));  // nor any other
    }

    // The real program on an X screen (Xvfb, no window manager) scaled by the factor Qt
    // takes from QT_SCALE_FACTOR or from the screen's logical DPI: the whole window lies on
    // the screen.
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("scaleFactor");  // empty: from the DPI
        // This is the expected device-pixel ratio: a set factor as it is, otherwise the DPI over
        // 96. For example, 120 dpi gives 1.25 and 100 dpi gives 1.0417.
        QTest::addColumn<double>("ratio");

        QTest::newRow("1280x800 at 1.25 scale") << "1280x800" << 96 << "1.25" << 1.25;
        QTest::newRow("1280x800 at 100 dpi") << "1280x800" << 100 << QString() << 100.0 / 96;
        QTest::newRow("1280x800 at 120 dpi") << "1280x800" << 120 << QString() << 1.25;
        QTest::newRow("1366x768 at 1.5 scale") << "1366x768" << 96 << "1.5" << 1.5;
        QTest::newRow("1366x768 at 2 scale") << "1366x768" << 96 << "2" << 2.0;
        QTest::newRow("1920x1080 at 2 scale") << "1920x1080" << 96 << "2" << 2.0;
    }

    void windowFitsTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(int, dpi);
        QFETCH(QString, scaleFactor);
        QFETCH(double, ratio);

        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfbRun.isEmpty())
            QSKIP("xvfb-run is not installed (scripts/setup installs it)");
        QTemporaryDir config;
        QVERIFY(config.isValid());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // An inherited QT_QPA_PLATFORM, such as offscreen, would keep the child off the X screen
        // that xvfb-run provides.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (!scaleFactor.isEmpty())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
        child.setProcessEnvironment(env);
        // -a picks a free display number. -s hands the server its screen: for example, "-screen 0
        // 1280x800x24 -dpi 120" is 1280x800 at 24 bits and 120 dpi.
        child.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"),
                              QStringLiteral("-screen 0 %1x24 -dpi %2").arg(screen).arg(dpi),
                              QCoreApplication::applicationFilePath(), QLatin1String(ChildFlag),
                              QStringLiteral("accept")});
        QVERIFY2(child.waitForFinished(60000), "the program did not reach its main window");
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        QCOMPARE(child.exitCode(), 0);
        const QMap<QString, QString> report = reportOf(child);
        // The 0.01 tolerance covers 100/96 = 1.0417 printed with three decimals.
        QVERIFY2(qAbs(report.value("ratio").toDouble() - ratio) < 0.01, qPrintable(report.value("ratio")));

        const QList<int> window = numbers(report.value("window"));
        const QList<int> available = numbers(report.value("available"));
        QCOMPARE(window.size(), 4);
        QCOMPARE(available.size(), 4);
        const QString where = report.value("window") + QStringLiteral(" on ") + report.value("available");
        // All four edges are in device pixels: left and top not before the available area's, right
        // and bottom not beyond it. For example, 1366x768 at ratio 2 leaves only 683x384 logical
        // pixels for the window.
        QVERIFY2(window[0] >= available[0] && window[1] >= available[1], qPrintable(where));
        QVERIFY2(window[0] + window[2] <= available[0] + available[2], qPrintable(where));
        QVERIFY2(window[1] + window[3] <= available[1] + available[3], qPrintable(where));
        QVERIFY2(!errors.contains(QLatin1String("qrc:/")), qPrintable(errors));  // no QML warning
    }

    void mainDocumentThatFailsToLoadEndsTheProgram()
    {
        // A copy of this program whose qt.conf hides every QML module: "qrc:/main.qml" cannot
        // load, and the program must say so and end instead of running without a window.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("startup-copy"));
        // The copy sits beside its own qt.conf, which Qt reads from the executable's folder. The
        // test's own binary and its paths stay untouched.
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QFile conf(dir.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // Plugins keeps the real plugin path so a platform still loads. Qml2Imports names a folder
        // that is never created, so no QML module can be imported.
        conf.write("[Paths]\nPlugins = " + QLibraryInfo::location(QLibraryInfo::PluginsPath).toUtf8()
                   + "\nQml2Imports = " + dir.filePath(QStringLiteral("no-modules")).toUtf8() + "\n");
        conf.close();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The config folder need not exist: the program is expected to end before it stores
        // anything.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        child.setProcessEnvironment(env);
        child.start(copy, {QLatin1String(ChildFlag), QStringLiteral("accept")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // The program ends normally with code 1: it reports the failed load and quits, rather than
        // crashing or waiting without a window.
        QCOMPARE(child.exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(child.readAllStandardError())
                    .contains(QLatin1String("the main window (qrc:/main.qml) failed to load")));
        // No title line means the probe never found a visible window.
        QVERIFY(!child.readAllStandardOutput().contains("title="));
    }
};

int main(int argc, char *argv[])
{
    // Only the exact flag as the first argument selects child mode. Any other arguments go to
    // QTest, which parses its own options.
    if (argc > 1 && std::strcmp(argv[1], ChildFlag) == 0)
        return runChild(argc, argv);
    // The parent only starts processes and compares their output, so a QCoreApplication is enough.
    QCoreApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
