#pragma once
// Assembles a Windows icon file holding several sizes of one picture. QImageWriter stores
// only one image per .ico, so the directory and the image records are written here.

#include <QByteArray>
#include <QImage>
#include <QVector>

/// Returns the bytes of an .ico file with one record per image, in the given order.
/// Every image is stored as a 32-bit BGRA bitmap with an AND mask (256 pixels included).
QByteArray icoFileBytes(const QVector<QImage> &images);
