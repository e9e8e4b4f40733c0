/*
 * Draws the category folder icons and the application icon with QPainter at run time. Each icon is
 * built once into a function-local static and then returned by value. A folder icon holds a closed
 * folder for the Normal mode and an open one for Selected, at both 16 and 32 pixels. Every shape
 * is drawn on a 16-unit grid that is scaled to the pixmap size.
 */
#include "icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap folder(const QColor &base, bool open, int size = 16)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The grid is 16 units wide, so at 32 pixels s is 2 and every coordinate below doubles.
    const qreal s = size / 16.0;
    p.scale(s, s);
    // The outline is the base colour darkened, the back face slightly darker than the base, and
    // the front lighter than it.
    p.setPen(QPen(base.darker(170), 1));
    // Tab and back.
    QPainterPath back;
    // Half-unit coordinates put a 1-wide outline on pixel centres at 16 pixels, so antialiasing
    // does not spread it over two pixels.
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setBrush(base.darker(115));
    p.drawPath(back);
    // Front: flat when closed, tilted when open.
    QPainterPath front;
    // The open front's top edge runs 2 units further right than its bottom edge, so it leans back
    // over the folder. The closed front is a plain rectangle.
    if (open) {
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
    } else {
        front.moveTo(1.5, 6.5);
        front.lineTo(14.5, 6.5);
        front.lineTo(14.5, 13.5);
        front.lineTo(1.5, 13.5);
    }
    front.closeSubpath();
    p.setBrush(base.lighter(125));
    p.drawPath(front);
    return pm;
}

QIcon folderIcon(const QColor &base)
{
    QIcon icon;
    for (int size : {16, 32}) {
        // Normal holds the closed folder and Selected the open one, each at both sizes, so the
        // view can pick the pixmap for its own icon size.
        icon.addPixmap(folder(base, false, size), QIcon::Normal);
        icon.addPixmap(folder(base, true, size), QIcon::Selected);
    }
    return icon;
}

} // namespace

namespace Icons {

QIcon TopCategory()
{
    static const QIcon icon = folderIcon(QColor(70, 130, 210));
    return icon;
}

QIcon ChildCategory()
{
    static const QIcon icon = folderIcon(QColor(90, 170, 70));
    return icon;
}

QIcon Application()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 32, 64}) {
            QPixmap pm(size, size);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 150, 60));
            // The corner radius is a fifth of the size: 3.2 at 16 pixels and 12.8 at 64.
            p.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
            p.setPen(Qt::white);
            QFont f = p.font();
            f.setBold(true);
            // The letter's height is 62% of the size, truncated: 9 pixels at 16 and 39 at 64.
            f.setPixelSize(int(size * 0.62));
            p.setFont(f);
            p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("F"));
            i.addPixmap(pm);
        }
        return i;
    }();
    return icon;
}

} // namespace Icons
