/*
 * Paints the program's pictures in code. Two local helpers draw a shaded ball and a floodlight,
 * and the public functions combine them into the stadium intro picture, a ball on grass and two
 * button glyphs. Every picture starts from ArtworkImage or ArtworkPixmap, which allocate `scale`
 * times the layout size in device pixels and set that device pixel ratio, so all later drawing is
 * in layout pixels. ArtworkScale gives the default scale.
 */
#include "ui/widgets/artwork.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// Draws a grey-shaded disc lit from its upper left, then one black pentagon in the middle and five
// more around it. The outer five are clipped to the disc, so only their inner parts show. save and
// restore keep this pen, brush and clip from reaching the caller.
void DrawBall(QPainter& p, QPointF centre, double radius) {
    p.save();
    // The light spot sits 0.35 radius up and left of the centre, and the gradient reaches 1.3
    // radius. With radius 16 the spot is 5.6 pixels off the centre and the gradient spans 20.8
    // pixels, so even the far rim stays mid grey.
    QRadialGradient shade(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(170, 170, 170));
    // Outline width grows with the ball but never drops below one pixel: radius 22 gives about
    // 1.83, and radius 6 gives 1.
    p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, radius / 12)));
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
    // A black pentagon in the middle and parts of five around it.
    p.setBrush(QColor(25, 25, 25));
    p.setPen(Qt::NoPen);
    // Five corners 72 degrees apart; the -π/2 puts the first corner straight up when `turn` is 0.
    auto pentagon = [&](QPointF c, double r, double turn) {
        QPolygonF poly;
        for (int k = 0; k < 5; ++k) {
            const double a = turn + k * 2 * M_PI / 5 - M_PI / 2;
            poly << c + QPointF(r * std::cos(a), r * std::sin(a));
        }
        p.drawPolygon(poly);
    };
    pentagon(centre, radius * 0.32, 0);
    QPainterPath clip;
    clip.addEllipse(centre, radius, radius);
    // The clip is set only after the centre pentagon. The outer pentagons sit 0.9 radius out with
    // radius 0.28, so they reach 1.18 radius and would spill past the rim.
    p.setClipPath(clip);
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5 + M_PI / 2;
        // Each outer pentagon is turned half a turn from the centre one.
        pentagon(centre + QPointF(radius * 0.9 * std::cos(a), radius * 0.9 * std::sin(a)), radius * 0.28, M_PI);
    }
    // restore also removes the clip, so later drawing on the same painter is not cut to this ball.
    p.restore();
}

// Draws a pole from 8 pixels below `top` down to `height`, a 60-pixel glow fading to transparent,
// and a 22 x 10 lamp centred on `top`. It does not restore the painter, so the caller inherits no
// pen and the lamp brush.
void DrawFloodlight(QPainter& p, QPointF top, double height) {
    p.setPen(QPen(QColor(70, 70, 80), 3));
    p.drawLine(top + QPointF(0, 8), top + QPointF(0, height));
    QRadialGradient glow(top, 60);
    glow.setColorAt(0, QColor(255, 255, 220, 200));
    glow.setColorAt(0.3, QColor(255, 250, 200, 70));
    glow.setColorAt(1, QColor(255, 250, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(top, 60, 60);
    p.setBrush(QColor(255, 255, 235));
    p.drawRect(QRectF(top.x() - 11, top.y() - 5, 22, 10));
}

}  // namespace

// Before a QGuiApplication exists, qGuiApp is null and the scale is 1. A ratio below 1 is also
// raised to 1.
qreal ArtworkScale() { return qGuiApp ? std::max<qreal>(1, qGuiApp->devicePixelRatio()) : 1; }

QImage ArtworkImage(int width, int height, qreal scale, QImage::Format format) {
    // Device pixels are the layout size times the scale: 512 x 380 at scale 2 gives 1024 x 760.
    QImage image(QSize(width, height) * scale, format);
    image.setDevicePixelRatio(scale);
    return image;
}

QPixmap ArtworkPixmap(int width, int height, qreal scale, const QColor& fill) {
    // The pixmap is filled before it is returned, because its pixels start undefined; the glyphs
    // use Qt::transparent.
    QPixmap pixmap(QSize(width, height) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(fill);
    return pixmap;
}

// Paints back to front, each layer covering the one before. The sky covers rows 0..190 and the
// pitch stripes cover 190..380, so every pixel of the unfilled RGB888 image is painted.
QImage DrawIntroPicture(qreal scale) {
    const int w = 512, h = 380;
    QImage image = ArtworkImage(w, h, scale, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 190);
    sky.setColorAt(0, QColor(4, 6, 28));
    sky.setColorAt(1, QColor(20, 34, 84));
    p.fillRect(0, 0, w, 190, sky);
    p.setPen(QColor(200, 200, 230));
    // The 40 stars come from fixed arithmetic, not random numbers, so the picture is the same each
    // time. Their x wraps at the width and their y stays in the top 110 rows.
    for (int k = 0; k < 40; ++k) p.drawPoint((k * 97 + 13) % w, (k * 53 + 7) % 110);

    // The floodlights are drawn before the stands, so the stand polygon from y 135 hides the lower
    // part of each pole (y 48..170).
    DrawFloodlight(p, QPointF(60, 40), 130);
    DrawFloodlight(p, QPointF(452, 40), 130);

    // The stands: dark tiers with a crowd of small lit dots.
    QPolygonF stand;
    stand << QPointF(0, 190) << QPointF(0, 135) << QPointF(w, 135) << QPointF(w, 190);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 36, 52));
    p.drawPolygon(stand);
    // Six rows of 128 dots spaced 4 pixels apart fill the 512-pixel width, and odd rows shift by
    // 2. The colour index (col*37 + row*11) % 5 scatters the colours; col 1, row 0 gives 2, blue.
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 128; ++col) {
            const int x = col * 4 + (row % 2) * 2, y = 140 + row * 8;
            const int hue = (col * 37 + row * 11) % 5;
            static const QColor crowd[] = {QColor(200, 40, 40), QColor(230, 230, 230), QColor(60, 90, 190),
                                           QColor(230, 200, 60), QColor(110, 100, 120)};
            p.fillRect(x, y, 2, 3, crowd[hue]);
        }

    // The pitch in perspective, mown in stripes.
    for (int s = 0; s < 10; ++s) {
        // Ten stripes of 19 pixels run from 190 to exactly 380, alternating two greens.
        const double y0 = 190 + s * 19, y1 = y0 + 19;
        p.fillRect(QRectF(0, y0, w, y1 - y0), s % 2 ? QColor(40, 130, 50) : QColor(52, 150, 60));
    }
    QPen line(QColor(235, 240, 235), 2);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(30, 205), QPointF(482, 205));
    // The side lines end at x -40 and 552, beyond the image, so they run off the bottom corners
    // and give the pitch its perspective.
    p.drawLine(QPointF(30, 205), QPointF(-40, 380));
    p.drawLine(QPointF(482, 205), QPointF(552, 380));
    QPolygonF box;
    box << QPointF(150, 205) << QPointF(130, 262) << QPointF(382, 262) << QPointF(362, 205);
    p.drawPolyline(box);
    // Arc angles are in sixteenths of a degree. The arc starts at 200 degrees and spans 140, so it
    // is the lower part of the ellipse, bulging below the box.
    p.drawArc(QRectF(196, 240, 120, 50), 200 * 16, 140 * 16);

    // The goal with its net.
    const QRectF goal(206, 160, 100, 45);
    p.setPen(QPen(QColor(220, 220, 220, 110), 1));
    // Net lines every 6 pixels: x offsets 0..96 and y offsets 0..42. The posts drawn afterwards
    // cover the right and top edges.
    for (int x = 0; x <= 100; x += 6) p.drawLine(QPointF(goal.left() + x, goal.top()), QPointF(goal.left() + x, goal.bottom()));
    for (int y = 0; y <= 45; y += 6) p.drawLine(QPointF(goal.left(), goal.top() + y), QPointF(goal.right(), goal.top() + y));
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(goal.bottomLeft(), goal.topLeft());
    p.drawLine(goal.topLeft(), goal.topRight());
    p.drawLine(goal.topRight(), goal.bottomRight());

    // The ball on its way in, with a trail.
    p.setPen(Qt::NoPen);
    // The trail's six circles grow and become more opaque as k rises toward the ball. k 0 is at
    // (462, 216) with radius 7 and alpha 25; k 5 is at (352, 286) with radius 12 and alpha 85.
    for (int k = 0; k < 6; ++k) {
        p.setBrush(QColor(255, 255, 255, 25 + k * 12));
        p.drawEllipse(QPointF(330 + (6 - k) * 22, 300 - (6 - k) * 14), 7 + k, 7 + k);
    }
    DrawBall(p, QPointF(300, 215), 16);
    DrawBall(p, QPointF(330, 300), 22);
    return image;
}

// Paints a grass gradient, a white line at 78% of the height, a translucent shadow below and right
// of the ball, then the ball with radius 0.36 of the shorter side. At 128 x 86, r is 30.96 and the
// line is max(1, 86/30) = 2 pixels wide.
QImage DrawBallPicture(int width, int height, qreal scale) {
    QImage image = ArtworkImage(width, height, scale, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grass(0, 0, 0, height);
    grass.setColorAt(0, QColor(30, 100, 40));
    grass.setColorAt(1, QColor(60, 160, 70));
    p.fillRect(QRect(0, 0, width, height), grass);
    p.setPen(QPen(QColor(235, 240, 235), std::max(1, height / 30)));
    p.drawLine(QPointF(0, height * 0.78), QPointF(width, height * 0.78));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    const double r = std::min(width, height) * 0.36;
    p.drawEllipse(QPointF(width / 2.0 + r * 0.25, height * 0.5 + r * 0.95), r * 0.9, r * 0.22);
    DrawBall(p, QPointF(width / 2.0, height * 0.5), r);
    return image;
}

// The keypad's three keys of 0.12 plus two gaps of 0.04 take 0.44 of `size`, starting 0.26 from
// the left. They end at 0.70 across and 0.86 down, inside the body's 0.82 and 0.92.
QPixmap DrawComputeGlyph(int size, qreal scale) {
    QPixmap pixmap = ArtworkPixmap(size, size, scale, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A small calculator: the run counts the lines that pass.
    const QRectF body(size * 0.18, size * 0.08, size * 0.64, size * 0.84);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(70, 90, 120));
    p.drawRoundedRect(body, 3, 3);
    p.setBrush(QColor(190, 230, 190));
    p.drawRect(QRectF(body.left() + size * 0.08, body.top() + size * 0.08, body.width() - size * 0.16, size * 0.18));
    p.setBrush(QColor(235, 235, 235));
    const double key = size * 0.12, gap = size * 0.04;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(body.left() + size * 0.08 + col * (key + gap), body.top() + size * 0.34 + row * (key + gap),
                              key, key));
    return pixmap;
}

QPixmap DrawNextStageGlyph(int size, bool enabled, qreal scale) {
    QPixmap pixmap = ArtworkPixmap(size, size, scale, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF arrow;
    const double s = size;
    // A seven-point arrow pointing right: a shaft from 0.12 to 0.52 between heights 0.36 and 0.64,
    // and a head reaching its tip at (0.9, 0.5).
    arrow << QPointF(s * 0.12, s * 0.36) << QPointF(s * 0.52, s * 0.36) << QPointF(s * 0.52, s * 0.16)
          << QPointF(s * 0.9, s * 0.5) << QPointF(s * 0.52, s * 0.84) << QPointF(s * 0.52, s * 0.64)
          << QPointF(s * 0.12, s * 0.64);
    p.setPen(QPen(enabled ? QColor(0, 70, 0) : QColor(128, 128, 128), 1));
    p.setBrush(enabled ? QColor(40, 170, 40) : QColor(200, 200, 200));
    p.drawPolygon(arrow);
    return pixmap;
}
