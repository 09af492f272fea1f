#include "report_canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

QSize TReportCanvas::textSize(const QFont &font, const QString &text, int flags, int width) const
{
    const QFontMetrics metrics(font);
    const QRect bounds = (flags & Qt::TextWordWrap) ? metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20),
                                                                           flags | Qt::AlignLeft | Qt::AlignTop, text)
                                                    : metrics.boundingRect(QRect(), flags, text);
    return bounds.size();
}

// --- QPainter ---------------------------------------------------------------------------------

TPainterCanvas::TPainterCanvas(QPainter *painter, QSize page, int dpiX, int dpiY, QPoint offset)
    : m_painter(painter), m_page(page), m_dpiX(dpiX), m_dpiY(dpiY), m_offset(offset)
{
}

bool TPainterCanvas::newPage()
{
    return m_newPage ? m_newPage() : true;
}

void TPainterCanvas::draw(const TReportItem &item)
{
    paintItem(m_painter, item);
}

QSize TPainterCanvas::textSize(const QFont &font, const QString &text, int flags, int width) const
{
    const QFontMetrics metrics(font, m_painter->device());
    const QRect bounds = (flags & Qt::TextWordWrap) ? metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20),
                                                                           flags | Qt::AlignLeft | Qt::AlignTop, text)
                                                    : metrics.boundingRect(QRect(), flags, text);
    return bounds.size();
}

void TPainterCanvas::paintItem(QPainter *painter, const TReportItem &item)
{
    painter->save();
    painter->setClipRect(item.clip);
    switch (item.kind) {
    case TReportItem::Kind::Text:
        if (item.filled)
            painter->fillRect(item.rect, item.fill);
        if (!item.text.isEmpty()) {
            painter->setFont(item.font);
            painter->setPen(item.textColor);
            // An ampersand is printed as it stands: no mnemonic flag.
            painter->drawText(item.rect, item.flags | Qt::AlignTop, item.text);
        }
        break;
    case TReportItem::Kind::Shape: {
        QRect r = item.rect;
        if (item.shape == TAlShapeType::stSquare || item.shape == TAlShapeType::stRoundSquare
            || item.shape == TAlShapeType::stCircle) {
            const int side = std::min(r.width(), r.height());
            r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
        }
        painter->setRenderHint(QPainter::Antialiasing, item.shape == TAlShapeType::stEllipse
                                                           || item.shape == TAlShapeType::stCircle);
        QPen pen = item.pen;
        const bool rectangular = item.shape == TAlShapeType::stRectangle || item.shape == TAlShapeType::stSquare;
        if (rectangular && (r.width() <= 1 || r.height() <= 1)) {
            // A rectangle one pixel thin is a line: along the top when it is wide, else the left.
            pen.setCapStyle(Qt::FlatCap);
            painter->setPen(pen);
            if (r.width() > 1)
                painter->drawLine(QPointF(r.left(), r.top() + 0.5 * pen.widthF()),
                                  QPointF(r.left() + r.width(), r.top() + 0.5 * pen.widthF()));
            else
                painter->drawLine(QPointF(r.left() + 0.5 * pen.widthF(), r.top()),
                                  QPointF(r.left() + 0.5 * pen.widthF(), r.top() + r.height()));
            break;
        }
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen.style() == Qt::NoPen ? Qt::NoPen : pen);
        painter->setBrush(item.brush);
        // The pen is drawn inside the rectangle.
        const qreal half = pen.style() == Qt::NoPen ? 0 : pen.widthF() / 2;
        const QRectF inside = QRectF(r).adjusted(half, half, -half, -half);
        switch (item.shape) {
        case TAlShapeType::stRectangle:
        case TAlShapeType::stSquare:
            painter->drawRect(inside);
            break;
        case TAlShapeType::stRoundRect:
        case TAlShapeType::stRoundSquare: {
            const qreal radius = std::min(r.width(), r.height()) / 4.0;
            painter->drawRoundedRect(inside, radius, radius);
            break;
        }
        case TAlShapeType::stEllipse:
        case TAlShapeType::stCircle:
            painter->drawEllipse(inside);
            break;
        }
        break;
    }
    case TReportItem::Kind::Picture: {
        const QRect source = item.picture.boundingRect();
        if (source.isEmpty())
            break;
        painter->translate(item.rect.topLeft());
        painter->scale(double(item.rect.width()) / source.width(), double(item.rect.height()) / source.height());
        painter->translate(-source.topLeft());
        painter->drawPicture(0, 0, item.picture);
        break;
    }
    }
    painter->restore();
}

// --- Page pictures --------------------------------------------------------------------------

TPictureCanvas::TPictureCanvas(QSize page, int dpi, QList<QPicture> *pages) : m_page(page), m_dpi(dpi), m_pages(pages)
{
    begin();
}

TPictureCanvas::~TPictureCanvas()
{
    if (m_painter)
        end();
}

void TPictureCanvas::begin()
{
    m_current = QPicture();
    m_current.setBoundingRect(QRect(QPoint(0, 0), m_page));
    m_painter = std::make_unique<QPainter>(&m_current);
    // A white page, so the picture keeps the paper's size.
    m_painter->fillRect(QRect(QPoint(0, 0), m_page), Qt::white);
}

void TPictureCanvas::end()
{
    m_painter->end();
    m_painter.reset();
    m_current.setBoundingRect(QRect(QPoint(0, 0), m_page));
    m_pages->append(m_current);
}

bool TPictureCanvas::newPage()
{
    end();
    begin();
    return true;
}

void TPictureCanvas::draw(const TReportItem &item)
{
    TPainterCanvas::paintItem(m_painter.get(), item);
}

bool TPictureCanvas::finish()
{
    if (m_painter)
        end();
    return true;
}

// --- Recording ------------------------------------------------------------------------------

TRecordingCanvas::TRecordingCanvas(QSize page, int dpiX, int dpiY) : m_page(page), m_dpiX(dpiX), m_dpiY(dpiY) {}

bool TRecordingCanvas::newPage()
{
    ++m_pages;
    return true;
}

void TRecordingCanvas::draw(const TReportItem &item)
{
    m_items.append({m_pages, item.control, item.clip, item.text, item.kind});
}

QList<TRecordedItem> TRecordingCanvas::itemsOf(const QString &control) const
{
    QList<TRecordedItem> found;
    for (const TRecordedItem &i : m_items)
        if (i.control == control)
            found << i;
    return found;
}
