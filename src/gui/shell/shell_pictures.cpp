#include "shell_pictures.h"

#include "common/folder_routines.h"
#include "core/shell/app_version.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor kNavy(0x1F, 0x3F, 0x6E);
const QColor kBlue(0x2E, 0x6D, 0xB4);
const QColor kSky(0xCB, 0xE4, 0xFC);
const QColor kPale(0xEE, 0xF5, 0xFD);
const QColor kGold(0xE8, 0xB4, 0x2C);
const QColor kGreen(0x2E, 0x8B, 0x3E);
const QColor kRed(0xC0, 0x39, 0x2B);

QPixmap FromFile(const QString &name)
{
    const QString base = ProgramFolder() + QStringLiteral("pictures/") + name;
    for (const char *ext : {".png", ".bmp"}) {
        const QString path = base + QLatin1String(ext);
        if (QFileInfo(path).isFile()) {
            QPixmap pixmap(path);
            if (!pixmap.isNull())
                return pixmap;
        }
    }
    return QPixmap();
}

void DrawCoin(QPainter &p, const QPointF &centre, qreal radius)
{
    QRadialGradient g(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    g.setColorAt(0, QColor(0xFF, 0xE8, 0x9A));
    g.setColorAt(1, kGold.darker(115));
    p.setBrush(g);
    p.setPen(QPen(kGold.darker(150), qMax<qreal>(1, radius / 10)));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(kGold.darker(160), qMax<qreal>(1, radius / 12)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.72, radius * 0.72);
}

QPixmap DrawSplash()
{
    QPixmap pixmap(402, 247);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 247);
    back.setColorAt(0, QColor(0x2B, 0x5C, 0x9C));
    back.setColorAt(1, QColor(0x14, 0x2E, 0x55));
    p.fillRect(pixmap.rect(), back);
    // A quiet chart line across the lower part.
    QPainterPath line;
    line.moveTo(0, 200);
    const qreal ys[] = {200, 186, 192, 170, 176, 150, 158, 132, 140, 118};
    for (int i = 1; i < 10; ++i)
        line.lineTo(i * 45.0, ys[i]);
    QPainterPath area = line;
    area.lineTo(405, 247);
    area.lineTo(0, 247);
    area.closeSubpath();
    p.fillPath(area, QColor(255, 255, 255, 28));
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.drawPath(line);
    // Coins.
    DrawCoin(p, QPointF(330, 74), 30);
    DrawCoin(p, QPointF(360, 112), 22);
    DrawCoin(p, QPointF(308, 122), 17);
    // Texts.
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(28, 40, 280, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kasomir"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(13);
    p.setFont(small);
    p.setPen(QColor(0xDD, 0xE9, 0xF7));
    p.drawText(QRect(30, 92, 280, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veltaro"));
    p.drawText(QRect(30, 112, 280, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Finanse domowe i małej firmy"));
    small.setPixelSize(11);
    p.setFont(small);
    p.drawText(QRect(30, 214, 340, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Wersja ") + KasomirVersion() + QStringLiteral("   •   Trwa uruchamianie programu…"));
    p.setPen(QColor(255, 255, 255, 60));
    p.setBrush(Qt::NoBrush);
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

QPixmap DrawLeftBar()
{
    QPixmap pixmap(160, 600);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 160, 0);
    g.setColorAt(0, kSky);
    g.setColorAt(1, kPale);
    p.fillRect(pixmap.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(QColor(255, 255, 255, 40 + i * 8));
        p.drawEllipse(QPointF(140 - i * 18, 560 - i * 30), 60 - i * 8, 60 - i * 8);
    }
    return pixmap;
}

QPixmap DrawBand(int width, int height, const QColor &top, const QColor &bottom, bool line)
{
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(pixmap.rect(), g);
    if (line) {
        p.setPen(QColor(0xA9, 0xC4, 0xE3));
        p.drawLine(0, height - 1, width, height - 1);
    }
    return pixmap;
}

void Sheet(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    const qreal fold = r.width() * 0.3;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.setBrush(kSky);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.drawPath(corner);
}

} // namespace

QPixmap DrawShellIcon(const QString &name, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const QPen outline(kNavy, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    if (name == QLatin1String("document")) {
        Sheet(p, QRectF(6, 3, 20, 26));
        p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(10, 13 + i * 4), QPointF(22 - (i == 3 ? 5 : 0), 13 + i * 4));
    } else if (name == QLatin1String("account")) {
        p.setBrush(kSky);
        QPolygonF roof({QPointF(3, 12), QPointF(16, 4), QPointF(29, 12)});
        p.drawPolygon(roof);
        p.setBrush(Qt::white);
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(6 + i * 6, 14, 3, 10));
        p.setBrush(kBlue);
        p.drawRect(QRectF(3, 25, 26, 3.5));
    } else if (name == QLatin1String("exchange")) {
        p.setBrush(kSky);
        p.drawRect(QRectF(5, 18, 5, 10));
        p.drawRect(QRectF(13, 13, 5, 15));
        p.drawRect(QRectF(21, 8, 5, 20));
        p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(12, 10), QPointF(18, 12), QPointF(27, 4)}));
        p.drawPolyline(QPolygonF({QPointF(22, 4), QPointF(27, 4), QPointF(27, 9)}));
    } else if (name == QLatin1String("contact")) {
        p.setBrush(kSky);
        p.drawEllipse(QPointF(16, 11), 6, 6.5);
        QPainterPath body;
        body.moveTo(5, 29);
        body.cubicTo(5, 19, 27, 19, 27, 29);
        body.closeSubpath();
        p.setBrush(kBlue);
        p.drawPath(body);
    } else if (name == QLatin1String("planner")) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(4, 6, 24, 22), 2, 2);
        p.setBrush(kRed);
        p.drawRect(QRectF(4, 6, 24, 6));
        p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 3), QPointF(10, 8));
        p.drawLine(QPointF(22, 3), QPointF(22, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(7 + c * 5, 14.5 + r * 4.3, 3, 2.8));
    } else if (name == QLatin1String("restrict")) {
        p.setBrush(Qt::white);
        p.drawPie(QRectF(3, 6, 26, 26), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPie(QRectF(5, 8, 22, 22), 120 * 16, 60 * 16);
        p.setBrush(kGold);
        p.drawPie(QRectF(5, 8, 22, 22), 60 * 16, 60 * 16);
        p.setBrush(kRed);
        p.drawPie(QRectF(5, 8, 22, 22), 0, 60 * 16);
        p.setBrush(Qt::white);
        p.drawPie(QRectF(10, 13, 12, 12), 0, 180 * 16);
        p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 19), QPointF(24, 11));
        p.setPen(outline);
        p.drawLine(QPointF(3, 19), QPointF(29, 19));
    } else if (name == QLatin1String("report")) {
        p.setBrush(kSky);
        p.drawEllipse(QRectF(4, 5, 23, 23));
        p.setBrush(kBlue);
        p.drawPie(QRectF(4, 5, 23, 23), 90 * 16, -130 * 16);
        p.setBrush(kGold);
        p.drawPie(QRectF(7, 2, 23, 23), 90 * 16, 70 * 16);
    } else if (name == QLatin1String("help")) {
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(18);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
    } else if (name == QLatin1String("create")) {
        Sheet(p, QRectF(5, 3, 18, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(15, 15, 15, 15));
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22.5, 18.5), QPointF(22.5, 26.5));
        p.drawLine(QPointF(18.5, 22.5), QPointF(26.5, 22.5));
    } else if (name == QLatin1String("kasomir")) {
        QLinearGradient g(0, 0, 0, 32);
        g.setColorAt(0, kBlue);
        g.setColorAt(1, kNavy);
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        DrawCoin(p, QPointF(16, 16), 10);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kGold.darker(170));
        p.drawText(QRectF(6, 6, 20, 20), Qt::AlignCenter, QStringLiteral("K"));
    } else {
        p.end();
        return QPixmap();
    }
    return pixmap;
}

QPixmap ShellPicture(const QString &name)
{
    const QPixmap own = FromFile(name);
    if (!own.isNull())
        return own;
    if (name == QLatin1String("splashscreen"))
        return DrawSplash();
    if (name == QLatin1String("leftbar"))
        return DrawLeftBar();
    if (name == QLatin1String("backgroundtoolbar1"))
        return DrawBand(64, 72, QColor(0xFA, 0xFC, 0xFF), QColor(0xDC, 0xE9, 0xF8), true);
    if (name == QLatin1String("backgroundtoolbar2"))
        return DrawBand(64, 72, QColor(0xEA, 0xF2, 0xFC), QColor(0xC9, 0xDC, 0xF3), true);
    if (name == QLatin1String("backgroundstatusbar1"))
        return DrawBand(64, 32, QColor(0xF4, 0xF8, 0xFD), QColor(0xDD, 0xE8, 0xF5), false);
    return QPixmap();
}

QIcon ShellIcon(const QString &name)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        const QPixmap pixmap = DrawShellIcon(name, size);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}
