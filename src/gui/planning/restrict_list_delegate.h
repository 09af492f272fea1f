#pragma once
// Draws the rich-text items of the restrictions list ("<:ID:>" followed by HTML with the part
// markers <1>..<4> and the picture "idx:0") and reports a click on a link of an item.

#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTextDocument>

// The HTML a list shows for an item: the key prefix and the part markers removed.
QString RestrictItemDisplayHtml(const QString &item);

class TRestrictListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TRestrictListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The link of the item at a point of its rectangle; empty when none.
    QString anchorAt(const QStyleOptionViewItem &option, const QModelIndex &index, const QPoint &pos) const;

    void setLinkColour(const QColor &colour) { m_link = colour; }
    void setSelectionColour(const QColor &colour) { m_selection = colour; }
    void setPicture(const QPixmap &picture) { m_picture = picture; }

Q_SIGNALS:
    void anchorClicked(const QString &href);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void layout(QTextDocument &doc, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QColor m_link = QColor(30, 61, 96);
    QColor m_selection = QColor(203, 228, 252);
    QPixmap m_picture;
};
