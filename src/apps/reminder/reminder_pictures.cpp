#include "reminder_pictures.h"

#include "common/folder_routines.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace reminder {

namespace {

// program folder + "pictures/" + name + ".png" or ".bmp", when there is a readable one.
QPixmap InstalledPicture(const QString &name)
{
    for (const char *suffix : {".png", ".bmp"}) {
        const QString path = ProgramFolder() + QStringLiteral("pictures/") + name + QLatin1String(suffix);
        if (QFileInfo(path).isFile()) {
            QPixmap pixmap(path);
            if (!pixmap.isNull())
                return pixmap;
        }
    }
    return QPixmap();
}

// A bell with a small calendar sheet behind it: what Reminder is for.
void DrawEmblem(QPainter &p, const QRectF &box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The calendar sheet.
    const QRectF sheet(box.left(), box.top() + box.height() * 0.08, box.width() * 0.72, box.height() * 0.78);
    p.setPen(QPen(QColor(120, 140, 165), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 64, 52));
    p.drawRoundedRect(QRectF(sheet.left(), sheet.top(), sheet.width(), sheet.height() * 0.26), 3, 3);
    p.setBrush(QColor(176, 190, 207));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(sheet.left() + 4 + col * (sheet.width() - 8) / 4.0,
                              sheet.top() + sheet.height() * 0.36 + row * sheet.height() * 0.2,
                              (sheet.width() - 8) / 4.0 - 2, sheet.height() * 0.12));
    // The bell.
    const double w = box.width() * 0.5;
    const double x = box.right() - w;
    const double y = box.top() + box.height() * 0.3;
    const double h = box.height() * 0.6;
    QPainterPath bell;
    bell.moveTo(x + w * 0.5, y);
    bell.cubicTo(x + w * 0.95, y, x + w * 0.85, y + h * 0.7, x + w, y + h * 0.8);
    bell.lineTo(x, y + h * 0.8);
    bell.cubicTo(x + w * 0.15, y + h * 0.7, x + w * 0.05, y, x + w * 0.5, y);
    QLinearGradient gold(x, y, x + w, y + h);
    gold.setColorAt(0, QColor(255, 214, 92));
    gold.setColorAt(1, QColor(214, 150, 28));
    p.setPen(QPen(QColor(150, 100, 20), 1));
    p.setBrush(gold);
    p.drawPath(bell);
    p.drawEllipse(QPointF(x + w * 0.5, y + h * 0.88), w * 0.12, w * 0.12);
    p.restore();
}

QPixmap DrawHeader()
{
    QPixmap pixmap(kHeaderSize);
    QPainter p(&pixmap);
    QLinearGradient band(0, 0, 0, kHeaderSize.height());
    band.setColorAt(0, QColor(255, 255, 255));
    band.setColorAt(1, QColor(222, 234, 247));
    p.fillRect(pixmap.rect(), band);
    p.setPen(QColor(160, 180, 205));
    p.drawLine(0, kHeaderSize.height() - 1, kHeaderSize.width(), kHeaderSize.height() - 1);
    DrawEmblem(p, QRectF(kHeaderSize.width() - 58, 6, 46, 44));
    return pixmap;
}

QPixmap DrawFooter()
{
    QPixmap pixmap(kFooterSize);
    QPainter p(&pixmap);
    QLinearGradient band(0, 0, 0, kFooterSize.height());
    band.setColorAt(0, QColor(236, 240, 245));
    band.setColorAt(1, QColor(214, 222, 232));
    p.fillRect(pixmap.rect(), band);
    p.setPen(QColor(160, 180, 205));
    p.drawLine(0, 0, kFooterSize.width(), 0);
    p.setPen(Qt::white);
    p.drawLine(0, 1, kFooterSize.width(), 1);
    return pixmap;
}

// A restriction: an amber warning triangle with its exclamation mark.
QPixmap DrawRestriction()
{
    QPixmap pixmap(kListPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(8, 1.5);
    triangle.lineTo(15, 14.5);
    triangle.lineTo(1, 14.5);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(170, 100, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 190, 40));
    p.drawPath(triangle);
    p.setPen(QPen(QColor(60, 40, 0), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 9.8));
    p.drawPoint(QPointF(8, 12.3));
    return pixmap;
}

// An overdue payment: a coin with a red clock mark.
QPixmap DrawOverdue()
{
    QPixmap pixmap(kListPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 30, 30), 1.2));
    p.setBrush(QColor(222, 60, 50));
    p.drawEllipse(QRectF(1, 1.5, 14, 14));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8.5), QPointF(8, 4.2));
    p.drawLine(QPointF(8, 8.5), QPointF(11.2, 10.4));
    return pixmap;
}

} // namespace

QPixmap HeaderPicture()
{
    const QPixmap installed = InstalledPicture(QStringLiteral("ReminderHeader"));
    return installed.isNull() ? DrawHeader() : installed;
}

QPixmap FooterPicture()
{
    const QPixmap installed = InstalledPicture(QStringLiteral("DialogFooter"));
    return installed.isNull() ? DrawFooter() : installed;
}

QPixmap ListPicture(int index)
{
    switch (index) {
    case 0: return DrawRestriction();
    case 1: return DrawOverdue();
    default: return QPixmap();
    }
}

} // namespace reminder
