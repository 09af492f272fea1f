#include "document_item_delegate.h"

#include "document_list_routines.h"

#include "gui/common/rich_text_item_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>

namespace {
constexpr int kMargin = 4;
}

TDocumentItemDelegate::TDocumentItemDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    m_pictures << DocumentStatePicture(false) << DocumentStatePicture(true);
    m_linkColour = QColor(0x00, 0x00, 0xB9);
}

void TDocumentItemDelegate::setPicture(int index, const QPixmap &picture)
{
    while (m_pictures.size() <= index)
        m_pictures << QPixmap();
    m_pictures[index] = picture;
}

void TDocumentItemDelegate::prepare(QTextDocument &document, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    document.setDefaultFont(option.font);
    document.setDocumentMargin(kMargin);
    document.setDefaultStyleSheet(QStringLiteral("a { color: %1; } p { margin: 0; }").arg(m_linkColour.name()));
    for (int i = 0; i < m_pictures.size(); ++i)
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("idx:%1").arg(i)), m_pictures.at(i));
    document.setHtml(DocumentItemHtml(index.data(Qt::DisplayRole).toString()));
    document.setTextWidth(qMax(option.rect.width(), 50));
}

void TDocumentItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    PaintItemPanel(painter, opt);

    QTextDocument document;
    prepare(document, option, index);
    PaintItemDocument(painter, option, document);
}

QSize TDocumentItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTextDocument document;
    QStyleOptionViewItem opt = option;
    if (opt.rect.width() <= 0 && option.widget)
        opt.rect.setWidth(option.widget->width());
    prepare(document, opt, index);
    return QSize(int(document.idealWidth()), int(document.size().height()) + 2);
}

QString TDocumentItemDelegate::linkAt(const QStyleOptionViewItem &option, const QModelIndex &index,
                                      const QPoint &point) const
{
    QTextDocument document;
    prepare(document, option, index);
    return document.documentLayout()->anchorAt(QPointF(point));
}

bool TDocumentItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QString target = linkAt(option, index, mouse->position().toPoint() - option.rect.topLeft());
            if (!target.isEmpty()) {
                Q_EMIT linkActivated(target);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QPixmap DocumentStatePicture(bool unpaid, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size - 2, size - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(unpaid ? QColor(0xE0, 0xA0, 0x00) : QColor(0x2E, 0x9E, 0x44));
    p.drawEllipse(r);
    QPen pen(Qt::white, qMax(1.5, size / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const double s = size;
    if (unpaid) {
        p.drawLine(QPointF(s / 2, s / 2), QPointF(s / 2, s * 0.25));
        p.drawLine(QPointF(s / 2, s / 2), QPointF(s * 0.7, s * 0.6));
    } else {
        p.drawLine(QPointF(s * 0.28, s * 0.52), QPointF(s * 0.45, s * 0.68));
        p.drawLine(QPointF(s * 0.45, s * 0.68), QPointF(s * 0.74, s * 0.34));
    }
    return pixmap;
}
