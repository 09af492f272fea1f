#pragma once
// Draws the rich-text items of Reminder's list: the key prefix "<:ID:>" and the part markers
// <1>..<4> are dropped, a leading picture "idx:N" is drawn at the item's left with the text beside
// it, and a click on a link reports its target.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

class QTextDocument;

namespace reminder {

// What an item shows: its HTML without the prefix, the markers and the leading picture, and the
// index of that picture (-1 when it has none).
struct ItemDisplay {
    QString html;
    int picture = -1;
};
ItemDisplay ReminderItemDisplay(const QString &item);

class TReminderListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TReminderListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // imlDocument: the pictures by index.
    void setPictures(const QList<QPixmap> &pictures) { m_pictures = pictures; }
    // The link under a point of the item (view coordinates); empty when none.
    QString anchorAt(const QStyleOptionViewItem &option, const QModelIndex &index, const QPoint &point) const;

Q_SIGNALS:
    void anchorClicked(const QString &href);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // Lays the item's text out; returns the left offset of the text within the item.
    int layout(QTextDocument &doc, const QStyleOptionViewItem &option, const QModelIndex &index,
               int *picture) const;

    QList<QPixmap> m_pictures;
    QColor m_link = QColor(30, 61, 96);
    QColor m_selection = QColor(203, 228, 252);
};

} // namespace reminder
