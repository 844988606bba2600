/*
 * Paints the tree's closed and opened folder pictures with QPainter. treeImage builds each QIcon
 * on its first call as a function-local static and returns copies afterwards; any index other than
 * 1 or 2 gives an empty icon. draw renders each picture at 1x and 2x into a transparent 16-unit
 * square and adds both pixmaps to the icon. Coordinates ending in .5 put the 1-pixel pens on pixel
 * centres.
 */
#include "qt/TreeIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace hq::ui {
namespace {

constexpr int kSize = 16;

QPixmap canvas(qreal scale) {
    // At scale 2 the pixmap is 32 by 32 pixels, but with the ratio set it paints and lays out as
    // 16 by 16 units.
    QPixmap pm(int(kSize * scale), int(kSize * scale));
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    return pm;
}

void drawClosed(QPainter& p) {
    const QColor edge(0x8A, 0x64, 0x1A), fill(0xF2, 0xC8, 0x5B);
    QPainterPath tab;
    tab.moveTo(1.5, 4.5);
    tab.lineTo(6.0, 4.5);
    tab.lineTo(7.5, 3.0);
    tab.lineTo(1.5, 3.0);
    tab.closeSubpath();
    p.setPen(QPen(edge, 1.0));
    p.setBrush(fill.darker(110));
    p.drawPath(tab);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 4.5, 13.0, 9.0), 1.0, 1.0);
}

void drawOpened(QPainter& p) {
    const QColor edge(0x8A, 0x64, 0x1A), back(0xE0, 0xAE, 0x3C), front(0xF8, 0xD8, 0x7A);
    p.setPen(QPen(edge, 1.0));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(1.5, 3.5, 11.0, 10.0), 1.0, 1.0);
    // The page sticking out of the opened folder.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 2.5, 8.0, 7.0));
    p.setPen(QPen(QColor(0x7F, 0x8C, 0x9E), 1.0));
    for (double y : {4.5, 6.5}) p.drawLine(QPointF(5.0, y), QPointF(10.0, y));
    QPainterPath flap;
    flap.moveTo(1.5, 13.5);
    flap.lineTo(4.0, 7.5);
    flap.lineTo(15.0, 7.5);
    flap.lineTo(12.5, 13.5);
    flap.closeSubpath();
    p.setPen(QPen(edge, 1.0));
    p.setBrush(front);
    p.drawPath(flap);
}

QIcon draw(int index) {
    QIcon icon;
    for (qreal scale : {1.0, 2.0}) {
        QPixmap pm = canvas(scale);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Any index other than 1 draws the opened folder.
        if (index == 1)
            drawClosed(p);
        else
            drawOpened(p);
        // The painter is ended before the pixmap is added, since it is still painting on it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

QIcon treeImage(int index) {
    if (index != 1 && index != 2) return {};
    static const QIcon closed = draw(1);
    static const QIcon opened = draw(2);
    return index == 1 ? closed : opened;
}

}  // namespace hq::ui
