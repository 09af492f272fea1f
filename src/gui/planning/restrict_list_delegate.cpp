#include "restrict_list_delegate.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

namespace {
constexpr int kMargin = 4;
}

QString RestrictItemDisplayHtml(const QString &item)
{
    QString html = item;
    if (html.startsWith(QStringLiteral("<:"))) {
        const qsizetype end = html.indexOf(QStringLiteral(":>"));
        if (end >= 0)
            html = html.mid(end + 2);
    }
    static const QRegularExpression markers(QStringLiteral("</?[1-4]>"));
    html.remove(markers);
    return html;
}

TRestrictListDelegate::TRestrictListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void TRestrictListDelegate::layout(QTextDocument &doc, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    doc.setDefaultFont(option.font);
    doc.setDefaultStyleSheet(QStringLiteral("a { color: %1; } p { margin: 0px; }").arg(m_link.name()));
    doc.setDocumentMargin(kMargin);
    if (!m_picture.isNull())
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("idx:0")), m_picture);
    doc.setHtml(RestrictItemDisplayHtml(index.data(Qt::DisplayRole).toString()));
    doc.setTextWidth(qMax(50, option.rect.width()));
}

void TRestrictListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    painter->save();
    if (opt.state & QStyle::State_Selected)
        painter->fillRect(opt.rect, m_selection);
    QTextDocument doc;
    layout(doc, opt, index);
    painter->translate(opt.rect.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = opt.palette;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(0, 0, opt.rect.width(), opt.rect.height());
    painter->setClipRect(context.clip);
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize TRestrictListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        opt.rect.setWidth(view->viewport()->width());
    QTextDocument doc;
    layout(doc, opt, index);
    return QSize(int(doc.idealWidth()), int(doc.size().height()) + 2);
}

QString TRestrictListDelegate::anchorAt(const QStyleOptionViewItem &option, const QModelIndex &index, const QPoint &pos) const
{
    QTextDocument doc;
    layout(doc, option, index);
    return doc.documentLayout()->anchorAt(QPointF(pos - option.rect.topLeft()));
}

bool TRestrictListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QString href = anchorAt(option, index, mouse->position().toPoint());
        if (!href.isEmpty()) {
            emit anchorClicked(href);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
