// Draws the window icon and the pictures that the program embeds, into the folder given
// as the only argument, in the layout of the resource tree (myapp.ico, images/...).

#include "icowriter.h"
#include "pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QVector>

#include <algorithm>
#include <cstdio>

namespace {

bool saveImage(const QImage &image, const QString &path, const char *format)
{
    if (image.save(path, format))
        return true;
    std::fprintf(stderr, "orvo-imagegen: cannot write %s\n", qPrintable(path));
    return false;
}

// The same opaque picture with at most 256 colours: its most frequent ones, every other
// pixel (an anti-aliased edge) as the nearest of them. Decoding an 8-bit palette PNG is about
// half the work of a 32-bit one, and the splash picture is decoded on every start.
QImage withPalette(const QImage &picture)
{
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(opaque.constScanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    QVector<QPair<int, QRgb>> byCount;
    byCount.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.append({it.value(), it.key()});
    // Ties broken by the colour, so that every build draws the same file.
    std::sort(byCount.begin(), byCount.end(), [](const QPair<int, QRgb> &a, const QPair<int, QRgb> &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QVector<QRgb> colours;
    for (int i = 0; i < byCount.size() && i < 256; ++i)
        colours.append(byCount.at(i).second);
    return opaque.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither | Qt::AvoidDither);
}

bool saveIcon(const QString &path)
{
    QVector<QImage> images;
    for (int size : {256, 128, 64, 48, 32, 16})
        images.append(Pictures::appIcon(size));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(icoFileBytes(images)) < 0) {
        std::fprintf(stderr, "orvo-imagegen: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: orvo-imagegen OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(arguments.at(1));
    if (!out.mkpath(QStringLiteral("images"))) {
        std::fprintf(stderr, "orvo-imagegen: cannot create %s\n", qPrintable(out.filePath(QStringLiteral("images"))));
        return 1;
    }

    const bool ok = saveIcon(out.filePath(QStringLiteral("myapp.ico")))
        && saveImage(withPalette(Pictures::brandLogo(QSize(1280, 720))), out.filePath(QStringLiteral("images/brandlogo.png")), "PNG")
        && saveImage(Pictures::searchIcon(QSize(54, 54)), out.filePath(QStringLiteral("images/search.png")), "PNG")
        && saveImage(Pictures::clearIcon(QSize(54, 55)), out.filePath(QStringLiteral("images/clear.png")), "PNG")
        && saveImage(Pictures::pageBackground(QSize(1280, 720)), out.filePath(QStringLiteral("images/panel.bmp")), "BMP")
        && saveImage(Pictures::pageBackground(QSize(561, 972)),
                     out.filePath(QStringLiteral("images/panelPortrait.bmp")), "BMP");
    return ok ? 0 : 1;
}
