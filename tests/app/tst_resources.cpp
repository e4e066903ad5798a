// The embedded pictures: each at its resource path, in its format and pixel size.

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>

class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    void pictureHasItsFormatAndSize_data();
    void pictureHasItsFormatAndSize();
    void bitmapStoresTwentyFourBitsPerPixel_data();
    void bitmapStoresTwentyFourBitsPerPixel();
    void iconHoldsSixSizesWithTransparentCorners();
    void documentsAndCataloguesAreEmbedded_data();
    void documentsAndCataloguesAreEmbedded();
};

void tst_Resources::pictureHasItsFormatAndSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");

    // QImageReader::read gives the first image of the icon.
    // iconHoldsSixSizesWithTransparentCorners requires that to be the 256-pixel one, hence 256x256
    // here.
    QTest::newRow("window icon") << QStringLiteral(":/myapp.ico") << QByteArray("ico") << QSize(256, 256);
    QTest::newRow("splash") << QStringLiteral(":/images/brandlogo.png") << QByteArray("png") << QSize(1280, 720);
    QTest::newRow("search") << QStringLiteral(":/images/search.png") << QByteArray("png") << QSize(54, 54);
    QTest::newRow("clear") << QStringLiteral(":/images/clear.png") << QByteArray("png") << QSize(54, 55);
    QTest::newRow("page landscape") << QStringLiteral(":/images/panel.bmp") << QByteArray("bmp") << QSize(1280, 720);
    QTest::newRow("page portrait") << QStringLiteral(":/images/panelPortrait.bmp") << QByteArray("bmp") << QSize(561, 972);
}

void tst_Resources::pictureHasItsFormatAndSize()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);

    QImageReader reader(path);
    // Judge the format by the content, not by the file name.
    reader.setDecideFormatFromContent(true);
    // format() inspects the first bytes of the data. A .bmp resource that actually holds PNG data
    // fails here even though its name says bmp.
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    // A decode failure reports the reader's reason instead of just a null image.
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

void tst_Resources::bitmapStoresTwentyFourBitsPerPixel_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("page landscape") << QStringLiteral(":/images/panel.bmp");
    QTest::newRow("page portrait") << QStringLiteral(":/images/panelPortrait.bmp");
}

void tst_Resources::bitmapStoresTwentyFourBitsPerPixel()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    // Exactly 54 bytes are read: the 14-byte file header and the 40-byte BITMAPINFOHEADER. A
    // shorter file fails the size check before any offset is read.
    const QByteArray header = file.read(54);  // file header (14) + BITMAPINFOHEADER (40)
    QCOMPARE(header.size(), 54);
    QCOMPARE(header.left(2), QByteArray("BM"));
    // Offset 28 is 14 (file header) + 4 (header size) + 4 (width) + 4 (height) + 2 (planes). A
    // 32-bit or palette bitmap fails here.
    QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 28), quint16(24));  // bits per pixel
    // The 4-byte compression field follows the 2-byte bit count at offset 30. BI_RGB is 0, so
    // run-length or bit-field bitmaps fail.
    QCOMPARE(qFromLittleEndian<quint32>(header.constData() + 30), quint32(0));   // uncompressed
}

void tst_Resources::iconHoldsSixSizesWithTransparentCorners()
{
    QImageReader reader(QStringLiteral(":/myapp.ico"));
    // Exactly six images. An icon with an extra or missing size fails before any image is read.
    QCOMPARE(reader.imageCount(), 6);

    // The sizes are expected in this order in the file, largest first. jumpToImage(i) reads them
    // by index, so a reordered icon fails.
    const int sizes[] = {256, 128, 64, 48, 32, 16};
    for (int i = 0; i < 6; ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), QSize(sizes[i], sizes[i]));
        QVERIFY(image.hasAlphaChannel());
        // The top-left corner must be fully transparent and the centre fully opaque. For the
        // 16-pixel image the centre sampled is (8, 8), so an icon drawn without an alpha mask
        // fails one of the two checks.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(sizes[i] / 2, sizes[i] / 2)), 255);
    }
}

void tst_Resources::documentsAndCataloguesAreEmbedded_data()
{
    QTest::addColumn<QString>("path");
    // Each resource path doubles as the row's name, so a failure names the missing file.
    for (const char *path : {":/main.qml", ":/ModelListItem.qml", ":/PageBusy.qml", ":/app_zh_CN.qm",
                             ":/app_zh_TW.qm", ":/app_en_US.qm"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void tst_Resources::documentsAndCataloguesAreEmbedded()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    // A positive size catches an entry that exists in the resources but was embedded empty.
    QVERIFY(file.size() > 0);
}

QTEST_GUILESS_MAIN(tst_Resources)
#include "tst_resources.moc"
