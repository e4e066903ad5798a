// The start-up baseline: the least a Qt Quick Controls 1 program does to show a window
// (application object, QML engine, one ApplicationWindow from the resources), built
// with the same compiler flags as the tool.
#include <QApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/minimal_window.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
