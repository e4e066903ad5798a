/*
 * Paints each picture with QPainter from lines, arcs, ellipses and gradients, with no fonts, so
 * the result does not depend on installed typefaces. The anonymous-namespace helpers hold the
 * shared brand colours, a cleared transparent canvas, a round-capped pen and the three letter
 * painters. The letter painters each return their width, so brandLogo can chain them left to
 * right. Every Pictures function makes a new image, paints it with its own painter and returns it,
 * so no state carries over between calls.
 */
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// Shared by every picture. appIcon and searchIcon also use navy as a rim around other shapes, to
// separate them from the blue strokes.
const QColor brandBlue(0x5B, 0x8D, 0xB6);
const QColor brandYellow(0xFD, 0xC8, 0x09);
const QColor brandNavy(0x0E, 0x2A, 0x45);

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// The fill is needed because a new QImage has undefined pixels, and the icons paint only part of
// their area.
QImage transparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// With round caps, a stroke reaches half its width past each endpoint, so the letter painters
// inset their endpoints by stroke / 2 to stay inside their box.
QPen roundPen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Geometric capitals of the wordmark, stroked with round ends. Each letter fills the box
// from top to top + height exactly; returns the letter's width.
qreal drawLetterO(QPainter &p, qreal x, qreal top, qreal height, qreal stroke, const QColor &color)
{
    // The radius is chosen so that the pen's outer edge touches the box. With height 180 and
    // stroke 32.4 (the 1280×720 logo), r = 73.8, and 73.8 + 16.2 = 90 = height / 2.
    const qreal r = (height - stroke) / 2;
    p.setPen(roundPen(color, stroke));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(x + height / 2, top + height / 2), r, r);
    return height;
}

qreal drawLetterR(QPainter &p, qreal x, qreal top, qreal height, qreal stroke, const QColor &color)
{
    const qreal width = 0.74 * height;
    const qreal t = top + stroke / 2;
    const qreal b = top + height - stroke / 2;
    // t and b are pen centre lines. The bowl spans t to mid (54% of the way down), so its radius
    // is half that span.
    const qreal mid = t + 0.54 * (b - t);
    const qreal r = (mid - t) / 2;
    const qreal stemX = x + stroke / 2;
    // arcX is the bowl's centre, so its rightmost point, arcX + r, plus half a stroke lands
    // exactly on x + width.
    const qreal arcX = x + width - stroke / 2 - r;

    QPainterPath path;
    path.moveTo(stemX, b);
    path.lineTo(stemX, t);
    path.lineTo(arcX, t);
    // Starts at the top (90°) and sweeps 180° clockwise through the right side, ending at (arcX,
    // mid), where the line back to the stem continues.
    path.arcTo(QRectF(arcX - r, t, 2 * r, 2 * r), 90, -180);
    path.lineTo(stemX, mid);
    // moveTo begins a separate subpath for the leg, starting a little inside the bowl's end so the
    // two strokes overlap.
    path.moveTo(arcX - 0.15 * r, mid);
    path.lineTo(x + width - stroke / 2, b);

    p.setPen(roundPen(color, stroke));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    return width;
}

qreal drawLetterV(QPainter &p, qreal x, qreal top, qreal height, qreal stroke, const QColor &color)
{
    // Two strokes go from the inset top corners to the bottom centre. RoundJoin rounds the point.
    const qreal width = 0.88 * height;
    QPainterPath path;
    path.moveTo(x + stroke / 2, top + stroke / 2);
    path.lineTo(x + width / 2, top + height - stroke / 2);
    path.lineTo(x + width - stroke / 2, top + stroke / 2);
    p.setPen(roundPen(color, stroke));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    return width;
}

} // namespace

namespace Pictures {

QImage appIcon(int size)
{
    QImage image = transparentImage(QSize(size, size));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure is a fraction of size, so the six icon sizes are identical shapes. At 16
    // pixels the ring pen is 1.92 pixels wide.
    const qreal s = size;

    // Rounded navy tile.
    const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QLinearGradient tileShade(tile.topLeft(), tile.bottomLeft());
    tileShade.setColorAt(0, brandNavy.lighter(150));
    tileShade.setColorAt(1, brandNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(tileShade);
    p.drawRoundedRect(tile, s * 0.2, s * 0.2);

    // The "O" of the wordmark as a blue ring, with a yellow node sitting on it.
    const QPointF centre(s * 0.5, s * 0.5);
    const qreal ringRadius = s * 0.27;
    p.setPen(roundPen(brandBlue, s * 0.12));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, ringRadius, ringRadius);

    // Because y points down, -π/4 places the node at the ring's upper right. The navy disc is
    // 0.045·s wider than the yellow one and cuts a gap into the blue ring.
    const qreal angle = -M_PI / 4;
    const QPointF node(centre.x() + ringRadius * std::cos(angle), centre.y() + ringRadius * std::sin(angle));
    p.setPen(Qt::NoPen);
    p.setBrush(brandNavy);
    p.drawEllipse(node, s * 0.15, s * 0.15);
    p.setBrush(brandYellow);
    p.drawEllipse(node, s * 0.105, s * 0.105);
    return image;
}

QImage brandLogo(const QSize &size)
{
    // There is no transparent fill here, because the gradient fillRect covers every pixel.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    QRadialGradient glow(QPointF(w * 0.5, h * 0.42), w * 0.7);
    glow.setColorAt(0, brandNavy.lighter(160));
    glow.setColorAt(0.55, brandNavy);
    glow.setColorAt(1, brandNavy.darker(140));
    p.fillRect(image.rect(), glow);

    // Wordmark, centred a little above the middle.
    const qreal letterHeight = h * 0.25;
    const qreal stroke = letterHeight * 0.18;
    const qreal gap = letterHeight * 0.22;
    // The sum of the widths of O, R, V and O plus three gaps. At 720 pixels high: 180 × 3.62 + 3 ×
    // 39.6 = 770.4, so left = 254.8.
    const qreal totalWidth = letterHeight * (1 + 0.74 + 0.88 + 1) + 3 * gap;
    const qreal left = (w - totalWidth) / 2;
    const qreal top = h * 0.42 - letterHeight / 2;
    const QColor letterColour(0xF4, 0xF7, 0xFA);

    qreal x = left;
    // Each call advances x by the letter's width and a gap. After the V, x is the left edge of the
    // final O.
    x += drawLetterO(p, x, top, letterHeight, stroke, letterColour) + gap;
    x += drawLetterR(p, x, top, letterHeight, stroke, letterColour) + gap;
    x += drawLetterV(p, x, top, letterHeight, stroke, letterColour) + gap;
    drawLetterO(p, x, top, letterHeight, stroke, brandYellow);

    // Signal waves running out of the last letter: the tool finding devices.
    const QPointF source(x + letterHeight / 2, top + letterHeight / 2);
    for (int i = 0; i < 3; ++i) {
        // Radii are 0.78, 1.04 and 1.30 letter heights, all outside the O, with alpha 200, 145 and
        // 90. drawArc takes sixteenths of a degree: an 80° span centred on 0°, to the right.
        const qreal r = letterHeight * (0.78 + 0.26 * i);
        p.setPen(roundPen(withAlpha(brandBlue, 200 - 55 * i), stroke * 0.38));
        p.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    }

    // A network line under the wordmark: blue link, yellow nodes.
    const qreal lineY = top + letterHeight + h * 0.12;
    p.setPen(roundPen(brandBlue, h * 0.008));
    p.drawLine(QPointF(left, lineY), QPointF(left + totalWidth, lineY));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // The five nodes sit at quarters of the line, the first and last on its ends. Even indices
        // are yellow.
        const QPointF node(left + totalWidth * i / 4, lineY);
        p.setBrush(brandNavy);
        p.drawEllipse(node, h * 0.02, h * 0.02);
        p.setBrush(i % 2 ? brandBlue : brandYellow);
        p.drawEllipse(node, h * 0.013, h * 0.013);
    }
    return image;
}

QImage searchIcon(const QSize &size)
{
    QImage image = transparentImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Using the shorter side keeps the glass round and inside a non-square size.
    const qreal s = qMin(size.width(), size.height());

    const QPointF lensCentre(s * 0.41, s * 0.41);
    const qreal lensRadius = s * 0.26;
    const qreal ring = s * 0.09;

    // Handle first, so that the ring covers its inner end.
    const qreal handleStart = lensRadius + ring * 0.3;
    const qreal handleEnd = s * 0.5;
    const QPointF diagonal(M_SQRT1_2, M_SQRT1_2);
    p.setPen(roundPen(brandNavy, s * 0.15));
    p.drawLine(lensCentre + diagonal * handleStart, lensCentre + diagonal * handleEnd);

    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(QColor(Qt::white), 215));
    p.drawEllipse(lensCentre, lensRadius, lensRadius);

    // A glint on the glass.
    p.setPen(roundPen(withAlpha(brandBlue, 170), s * 0.045));
    p.setBrush(Qt::NoBrush);
    const qreal glint = lensRadius * 0.62;
    // Runs from 100° to 170°, on the upper left of the lens.
    p.drawArc(QRectF(lensCentre.x() - glint, lensCentre.y() - glint, 2 * glint, 2 * glint), 100 * 16, 70 * 16);

    p.setPen(roundPen(brandBlue, ring));
    p.drawEllipse(lensCentre, lensRadius, lensRadius);
    return image;
}

QImage clearIcon(const QSize &size)
{
    QImage image = transparentImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    // The erased line along the bottom.
    p.setPen(roundPen(brandNavy, h * 0.06));
    p.drawLine(QPointF(w * 0.14, h * 0.86), QPointF(w * 0.86, h * 0.86));

    // The eraser, tilted, with its blue rubber end towards the line.
    p.save();
    // After this transform the body rectangle is centred on the origin, and the whole eraser is
    // tilted by 40°.
    p.translate(w * 0.52, h * 0.47);
    p.rotate(-40);
    const qreal length = w * 0.72;
    const qreal thickness = h * 0.34;
    const QRectF body(-length / 2, -thickness / 2, length, thickness);
    const qreal radius = thickness * 0.22;

    QPainterPath outline;
    outline.addRoundedRect(body, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(brandYellow);
    p.drawPath(outline);

    // Clipping to the outline gives the blue end the body's rounded corners. Clipping is switched
    // off before the stroke so the outline pen is not cut to half its width.
    p.setClipPath(outline);
    p.setBrush(brandBlue);
    p.drawRect(QRectF(body.left(), body.top(), length * 0.36, thickness));
    p.setClipping(false);

    p.setPen(roundPen(brandNavy, h * 0.055));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.drawLine(QPointF(body.left() + length * 0.36, body.top()), QPointF(body.left() + length * 0.36, body.bottom()));
    // Undoes the translation, rotation and pen, so the painter state ends as it was set up above.
    p.restore();
    return image;
}

QImage pageBackground(const QSize &size)
{
    QImage image(size, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0xF5, 0xF8, 0xFB));
    sky.setColorAt(1, QColor(0xDD, 0xE7, 0xF0));
    p.fillRect(image.rect(), sky);

    // Two soft waves across the lower part.
    const auto crest = [&](qreal base, qreal swing, qreal phase) {
        QPainterPath path;
        path.moveTo(0, base);
        path.cubicTo(QPointF(w * (0.30 + phase), base - swing), QPointF(w * (0.60 - phase), base + swing),
                     QPointF(w, base - swing * 0.4));
        return path;
    };
    // Takes the path by value, so closing it leaves upper open for the thread drawn later.
    const auto area = [&](QPainterPath path) {
        path.lineTo(w, h);
        path.lineTo(0, h);
        path.closeSubpath();
        return path;
    };
    const QPainterPath upper = crest(h * 0.74, h * 0.08, 0.05);
    const QPainterPath lower = crest(h * 0.84, h * 0.06, -0.04);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(brandBlue, 28));
    p.drawPath(area(upper));
    p.setBrush(withAlpha(brandBlue, 40));
    p.drawPath(area(lower));

    // A fine yellow thread along the upper crest and a navy base line.
    p.setBrush(Qt::NoBrush);
    // The pen is never thinner than 1.5 pixels: 2.16 for the 720-pixel page and 2.916 for the
    // 972-pixel one.
    p.setPen(roundPen(withAlpha(brandYellow, 140), qMax(1.5, h * 0.003)));
    p.drawPath(upper);
    p.fillRect(QRectF(0, h - h * 0.012, w, h * 0.012), brandNavy);
    return image;
}

} // namespace Pictures
