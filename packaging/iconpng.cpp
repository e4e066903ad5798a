// Writes the window icon at 256 px as a PNG for the desktop's icon theme, drawn by the
// same code that draws the embedded icon.
#include "pictures.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvo-iconpng OUTPUT.png\n");
        return 2;
    }
    if (!Pictures::appIcon(256).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "orvo-iconpng: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
