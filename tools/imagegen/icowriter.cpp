#include "icowriter.h"

#include <QDataStream>

namespace {

constexpr int directorySize = 6;
constexpr int entrySize = 16;
constexpr int bitmapHeaderSize = 40;

// A device-independent bitmap as icons store it: the header declares twice the height,
// colour rows run bottom-up, then a 1-bit mask (1 = transparent) with rows padded to 32 bits.
QByteArray bitmapPayload(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const int maskRowBytes = ((width + 31) / 32) * 4;

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(bitmapHeaderSize) << qint32(width) << qint32(2 * height) << quint16(1) << quint16(32)
        << quint32(0) << quint32(width * height * 4 + maskRowBytes * height) << qint32(0) << qint32(0)
        << quint32(0) << quint32(0);

    for (int y = height - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x])) << quint8(qAlpha(row[x]));
    }
    for (int y = height - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray maskRow(maskRowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) == 0)
                maskRow[x / 8] = char(quint8(maskRow[x / 8]) | (0x80 >> (x % 8)));
        }
        out.writeRawData(maskRow.constData(), maskRow.size());
    }
    return bytes;
}

} // namespace

QByteArray icoFileBytes(const QVector<QImage> &images)
{
    QVector<QByteArray> payloads;
    for (const QImage &image : images)
        // Every size as a bitmap, 256 pixels too: the window icon is read at every start, and a
        // 256-pixel PNG took more than half of its decoding.
        payloads.append(bitmapPayload(image));

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());  // reserved, type 1 = icon, count

    quint32 offset = directorySize + entrySize * images.size();
    for (int i = 0; i < images.size(); ++i) {
        // A width or height of 256 does not fit the byte and is written as 0.
        out << quint8(images[i].width() & 0xff) << quint8(images[i].height() & 0xff) << quint8(0) << quint8(0)
            << quint16(1) << quint16(32) << quint32(payloads[i].size()) << quint32(offset);
        offset += payloads[i].size();
    }
    for (const QByteArray &payload : payloads)
        out.writeRawData(payload.constData(), payload.size());
    return bytes;
}
