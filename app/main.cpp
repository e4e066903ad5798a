#include "startup.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // The window and its text follow the screen's scale (150 %, 200 %): without this Qt 5
    // draws at one device pixel per point, a small window on a 4K laptop.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Fractional scales as they are (150 % stays 1.5, not rounded to 2).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    return runNetconfig(argc, argv);
}
