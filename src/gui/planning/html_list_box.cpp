#include "html_list_box.h"

#include "common/list_item_routines.h"
#include "gui/common/rich_text_item_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace {

constexpr int kFullTextRole = Qt::UserRole + 1;
constexpr int kMargin = 4;

void Prepare(QTextDocument &doc, const QString &item, int width, const QList<QPixmap> &images, const QFont &font)
{
    doc.setDefaultFont(font);
    doc.setDocumentMargin(kMargin);
    for (int i = 0; i < images.size(); ++i)
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("idx:%1").arg(i)), images.at(i));
    doc.setHtml(THtmlListBox::displayHtml(item));
    doc.setTextWidth(width);
}

class HtmlItemDelegate : public QStyledItemDelegate {
public:
    explicit HtmlItemDelegate(THtmlListBox *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        PaintItemPanel(painter, opt);
        QTextDocument doc;
        Prepare(doc, index.data(kFullTextRole).toString(), option.rect.width(), m_list->images(), option.font);
        PaintItemDocument(painter, option, doc);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QTextDocument doc;
        const int width = m_list->viewport()->width();
        Prepare(doc, index.data(kFullTextRole).toString(), width > 0 ? width : 300, m_list->images(), option.font);
        return QSize(int(doc.idealWidth()), int(doc.size().height()));
    }

private:
    THtmlListBox *m_list;
};

} // namespace

THtmlListBox::THtmlListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new HtmlItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
}

void THtmlListBox::setItems(const QStringList &items)
{
    clear();
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(this);
        item->setData(kFullTextRole, text);
        // Plain text for accessibility and keyboard search.
        QTextDocument doc;
        doc.setHtml(displayHtml(text));
        item->setData(Qt::DisplayRole, doc.toPlainText().simplified());
    }
}

QStringList THtmlListBox::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

QString THtmlListBox::itemText(int row) const
{
    const QListWidgetItem *it = item(row);
    return it ? it->data(kFullTextRole).toString() : QString();
}

void THtmlListBox::setImages(const QList<QPixmap> &images)
{
    m_images = images;
    viewport()->update();
}

QString THtmlListBox::displayHtml(const QString &item) { return ListItemBody(item); }

QString THtmlListBox::anchorAt(const QPoint &viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return QString();
    const QRect rect = visualRect(index);
    QTextDocument doc;
    Prepare(doc, index.data(kFullTextRole).toString(), rect.width(), m_images, font());
    return doc.documentLayout()->anchorAt(QPointF(viewportPos - rect.topLeft()));
}

void THtmlListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QString target = anchorAt(event->position().toPoint());
    if (!target.isEmpty())
        emit anchorClicked(target);
}

void THtmlListBox::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    // Item heights depend on the width the texts wrap at.
    doItemsLayout();
}
