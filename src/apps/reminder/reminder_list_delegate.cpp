#include "reminder_list_delegate.h"

#include "gui/planning/restrict_list_delegate.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

namespace reminder {

namespace {
constexpr int kMargin = 2;
constexpr int kPictureGap = 4;
constexpr int kSeparatorHeight = 9;

// The separator item is drawn as a rule of its own: a rich-text rule alone in a document
// shows as next to nothing.
bool IsSeparator(const QString &item)
{
    return item.trimmed().compare(QStringLiteral("<hr>"), Qt::CaseInsensitive) == 0;
}
} // namespace

ItemDisplay ReminderItemDisplay(const QString &item)
{
    ItemDisplay display;
    display.html = RestrictItemDisplayHtml(item);
    static const QRegularExpression picture(QStringLiteral("^\\s*<img\\s+src=\"idx:(\\d+)\"\\s*/?>"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = picture.match(display.html);
    if (m.hasMatch()) {
        display.picture = m.captured(1).toInt();
        display.html.remove(0, m.capturedLength());
    }
    return display;
}

TReminderListDelegate::TReminderListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

int TReminderListDelegate::layout(QTextDocument &doc, const QStyleOptionViewItem &option, const QModelIndex &index,
                                  int *picture) const
{
    const ItemDisplay display = ReminderItemDisplay(index.data(Qt::DisplayRole).toString());
    *picture = display.picture;
    int left = 0;
    if (display.picture >= 0 && display.picture < m_pictures.size())
        left = m_pictures.at(display.picture).width() + kPictureGap;
    doc.setDefaultFont(option.font);
    doc.setDefaultStyleSheet(QStringLiteral("a { color: %1; } p { margin: 0px; }").arg(m_link.name()));
    doc.setDocumentMargin(kMargin);
    doc.setHtml(display.html);
    doc.setTextWidth(qMax(50, option.rect.width() - left));
    return left;
}

void TReminderListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    painter->save();
    if (opt.state & QStyle::State_Selected)
        painter->fillRect(opt.rect, m_selection);
    if (IsSeparator(index.data(Qt::DisplayRole).toString())) {
        const int y = opt.rect.top() + opt.rect.height() / 2;
        painter->setPen(QColor(128, 148, 176));
        painter->drawLine(opt.rect.left() + kMargin, y, opt.rect.right() - kMargin, y);
        painter->restore();
        return;
    }
    QTextDocument doc;
    int picture = -1;
    const int left = layout(doc, opt, index, &picture);
    painter->translate(opt.rect.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), opt.rect.size()));
    if (left > 0)
        painter->drawPixmap(QPoint(kMargin, kMargin + 1), m_pictures.at(picture));
    painter->translate(left, 0);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = opt.palette;
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize TReminderListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        opt.rect.setWidth(view->viewport()->width());
    if (IsSeparator(index.data(Qt::DisplayRole).toString()))
        return QSize(opt.rect.width(), kSeparatorHeight);
    QTextDocument doc;
    int picture = -1;
    const int left = layout(doc, opt, index, &picture);
    int height = int(doc.size().height());
    if (left > 0)
        height = qMax(height, m_pictures.at(picture).height() + 2 * kMargin);
    return QSize(left + int(doc.idealWidth()), height);
}

QString TReminderListDelegate::anchorAt(const QStyleOptionViewItem &option, const QModelIndex &index,
                                        const QPoint &point) const
{
    QTextDocument doc;
    int picture = -1;
    const int left = layout(doc, option, index, &picture);
    return doc.documentLayout()->anchorAt(QPointF(point - option.rect.topLeft() - QPoint(left, 0)));
}

bool TReminderListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QString href = anchorAt(option, index, mouse->position().toPoint());
            if (!href.isEmpty()) {
                Q_EMIT anchorClicked(href);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace reminder
