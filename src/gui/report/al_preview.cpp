#include "al_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <array>

namespace
{

constexpr int kMargin = 15;
constexpr std::array<int, 5> kSteps = {50, 75, 100, 150, 200};

QCursor magnifierCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 5));
    p.drawEllipse(QRectF(3, 3, 17, 17));
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 2.5));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QRectF(3, 3, 17, 17));
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.end();
    return QCursor(pixmap, 11, 11);
}

} // namespace

tAlPreview::tAlPreview(QWidget *parent) : QAbstractScrollArea(parent), m_magnifier(magnifierCursor())
{
    setObjectName(QStringLiteral("rptPreview"));
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    Title = QStringLiteral("Podgląd wydruku");
}

void tAlPreview::setPages(const QList<QPicture> &pages)
{
    m_pages = pages;
    m_page = 1;
    updateScroll();
    viewport()->update();
}

void tAlPreview::setShadow(bool on)
{
    m_shadow = on;
    updateScroll();
    viewport()->update();
}

void tAlPreview::ShowPage(int n)
{
    if (n < 1 || n > m_pages.size())
        return;
    m_page = n;
    updateScroll();
    viewport()->update();
}

void tAlPreview::SetZoom(int percent)
{
    if (percent == m_zoom || percent < 25 || percent > 200)
        return;
    m_zoom = percent;
    updateScroll();
    viewport()->update();
}

int tAlPreview::zoomIn(int zoom)
{
    for (std::size_t i = 0; i + 1 < kSteps.size(); ++i)
        if (kSteps[i] == zoom)
            return kSteps[i + 1];
    return zoom;
}

int tAlPreview::zoomOut(int zoom)
{
    for (std::size_t i = 1; i < kSteps.size(); ++i)
        if (kSteps[i] == zoom)
            return kSteps[i - 1];
    return zoom;
}

QSize tAlPreview::pageSize() const
{
    if (m_page < 1 || m_page > m_pages.size())
        return {};
    return m_pages.at(m_page - 1).boundingRect().size();
}

QRect tAlPreview::pageRect() const
{
    const QSize size = pageSize() * m_zoom / 100;
    return QRect(QPoint(kMargin - horizontalScrollBar()->value(), kMargin - verticalScrollBar()->value()),
                 size);
}

void tAlPreview::updateScroll()
{
    QSize size = pageSize() * m_zoom / 100;
    if (m_shadow)
        size += QSize(5, 5);
    size += QSize(2 * kMargin, 2 * kMargin);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height() - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void tAlPreview::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    if (m_page < 1 || m_page > m_pages.size())
        return;
    const QRect page = pageRect();
    if (m_shadow) {
        p.fillRect(QRect(page.right() + 1, page.top() + 4, 4, page.height()), Qt::black);
        p.fillRect(QRect(page.left() + 4, page.bottom() + 1, page.width(), 4), Qt::black);
    }
    p.fillRect(page, Qt::white);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(page);
    p.translate(page.topLeft());
    const QPicture &picture = m_pages.at(m_page - 1);
    const QRect source = picture.boundingRect();
    if (!source.isEmpty())
        p.scale(double(page.width()) / source.width(), double(page.height()) / source.height());
    p.drawPicture(0, 0, picture);
    p.restore();
    if (m_shadow) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(page.adjusted(0, 0, -1, -1));
    }
}

void tAlPreview::mousePressEvent(QMouseEvent *event)
{
    if (!pageRect().contains(event->position().toPoint())) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton)
        SetZoom(zoomIn(m_zoom));
    else if (event->button() == Qt::RightButton)
        SetZoom(zoomOut(m_zoom));
}

void tAlPreview::mouseMoveEvent(QMouseEvent *event)
{
    if (pageRect().contains(event->position().toPoint()))
        viewport()->setCursor(m_magnifier);
    else
        viewport()->unsetCursor();
    QAbstractScrollArea::mouseMoveEvent(event);
}

void tAlPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScroll();
}

void tAlPreview::scrollContentsBy(int, int)
{
    viewport()->update();
}
