#include "report_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace
{

// The size of a text: one line when it has no line break and fits (or is not wrapped), else the
// lines a layout gives, breaking words only where a word alone is too long for the width.
QSize measureText(const QFont &font, const QFontMetrics &metrics, const QString &text, int flags, int width)
{
    const bool wrap = flags & Qt::TextWordWrap;
    if (!text.contains(u'\n')) {
        const int advance = metrics.horizontalAdvance(text);
        if (!wrap || advance <= width)
            return {advance, metrics.height()};
    }
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    QString layoutText = text;
    layoutText.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(layoutText, font);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? std::max(1, width) : 1e9);
        height += metrics.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {int(std::ceil(widest)), int(std::ceil(height))};
}

} // namespace

qreal TReportCanvas::Advances::of(QChar c)
{
    const char16_t u = c.unicode();
    if (u < latin.size()) {
        if (latin[u] < 0)
            latin[u] = metrics.horizontalAdvance(c);
        return latin[u];
    }
    auto it = other.find(u);
    if (it == other.end())
        it = other.insert(u, metrics.horizontalAdvance(c));
    return *it;
}

TReportCanvas::Advances &TReportCanvas::advances(const QFont &font) const
{
    for (const auto &a : m_advances)
        if (a->font == font)
            return *a;
    m_advances.push_back(
        std::shared_ptr<Advances>(new Advances{font, QFontMetricsF(font), QList<qreal>(0x250, -1), {}}));
    return *m_advances.back();
}

QSize TReportCanvas::textSize(const QFont &font, const QString &text, int flags, int width) const
{
    Advances &a = advances(font);
    const bool wrap = flags & Qt::TextWordWrap;
    const qreal limit = std::max(1, width);
    qreal widest = 0;
    qreal line = 0;   // the line so far
    qreal blanks = 0; // blanks read after it
    int lines = 1;
    const auto breakLine = [&] {
        widest = std::max(widest, line);
        ++lines;
        line = 0;
        blanks = 0;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            breakLine();
            ++i;
            continue;
        }
        if (c == u' ') {
            blanks += a.of(c);
            ++i;
            continue;
        }
        qsizetype end = i;
        qreal word = 0;
        while (end < n && text.at(end) != u' ' && text.at(end) != u'\n')
            word += a.of(text.at(end++));
        if (wrap && line > 0 && line + blanks + word > limit)
            breakLine(); // the blanks at a break are not drawn
        if (wrap && word > limit && line == 0) {
            // A word alone too long for the width breaks anywhere.
            line = blanks;
            for (qsizetype k = i; k < end; ++k) {
                const qreal w = a.of(text.at(k));
                if (line > 0 && line + w > limit)
                    breakLine();
                line += w;
            }
        } else {
            line += blanks + word;
        }
        blanks = 0;
        i = end;
    }
    if (line == 0)
        line = blanks; // a text of blanks keeps their width
    widest = std::max(widest, line);
    return {int(std::ceil(widest)), lines * int(std::ceil(a.metrics.height()))};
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
    if (!m_deviceMetrics || !(m_deviceFont == font)) {
        m_deviceFont = font;
        m_deviceMetrics = std::make_shared<QFontMetrics>(font, m_painter->device());
    }
    return measureText(font, *m_deviceMetrics, text, flags, width);
}

void TPainterCanvas::paintItem(QPainter *painter, const TReportItem &item)
{
    painter->save();
    // Only a band that cuts a control clips it (a line has no area to clip to).
    if (item.clip != item.rect)
        painter->setClipRect(item.clip);
    switch (item.kind) {
    case TReportItem::Kind::Text:
        if (item.filled)
            painter->fillRect(item.rect, item.fill);
        if (!item.text.isEmpty()) {
            painter->setFont(item.font);
            painter->setPen(item.textColor);
            // An ampersand is printed as it stands: no mnemonic flag.
            if (item.flags & Qt::TextWordWrap) {
                QTextOption option(Qt::Alignment(item.flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                painter->drawText(QRectF(item.rect), item.text, option);
            } else {
                painter->drawText(item.rect, (item.flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                                  item.text);
            }
        }
        break;
    case TReportItem::Kind::Shape: {
        QRect r = item.rect;
        if (item.shape == TAlShapeType::stSquare || item.shape == TAlShapeType::stRoundSquare ||
            item.shape == TAlShapeType::stCircle) {
            const int side = std::min(r.width(), r.height());
            r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
        }
        painter->setRenderHint(QPainter::Antialiasing,
                               item.shape == TAlShapeType::stEllipse || item.shape == TAlShapeType::stCircle);
        QPen pen = item.pen;
        const bool rectangular =
            item.shape == TAlShapeType::stRectangle || item.shape == TAlShapeType::stSquare;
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
        if (!item.picture)
            break;
        const QRect source = item.picture->boundingRect();
        if (source.isEmpty())
            break;
        painter->translate(item.rect.topLeft());
        painter->scale(double(item.rect.width()) / source.width(),
                       double(item.rect.height()) / source.height());
        painter->translate(-source.topLeft());
        painter->drawPicture(0, 0, *item.picture);
        break;
    }
    }
    painter->restore();
}

// --- Page pictures --------------------------------------------------------------------------

TPictureCanvas::TPictureCanvas(QSize page, int dpi, QList<QPicture> *pages)
    : m_page(page), m_dpi(dpi), m_pages(pages)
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

TRecordingCanvas::TRecordingCanvas(QSize page, int dpiX, int dpiY) : m_page(page), m_dpiX(dpiX), m_dpiY(dpiY)
{
}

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
