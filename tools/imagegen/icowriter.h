#pragma once
// Assembles a Windows icon file holding several sizes of one picture. QImageWriter stores
// only one image per .ico, so the directory and the image records are written here.

#include <QByteArray>
#include <QImage>
#include <QVector>

/// Returns the bytes of an .ico file with one record per image, in the given order.
/// Images of 256 pixels are stored as PNG; smaller ones as 32-bit BGRA bitmaps with an AND mask.
QByteArray icoFileBytes(const QVector<QImage> &images);
