#pragma once
// Draws the HTML-like items of a document list (paragraph alignment, bold, underline, the pictures
// "idx:0" (paid) and "idx:1" (unpaid), links) and reports a click on a link by its target.

#include <QPixmap>
#include <QStyledItemDelegate>

class QTextDocument;

class TDocumentItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TDocumentItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The pictures by index ("idx:N" of the items).
    void setPicture(int index, const QPixmap &picture);
    void setLinkColour(const QColor &colour) { m_linkColour = colour; }
    // The link target under a point of the item's rectangle (item coordinates), or empty.
    QString linkAt(const QStyleOptionViewItem &option, const QModelIndex &index, const QPoint &point) const;

Q_SIGNALS:
    void linkActivated(const QString &target);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void prepare(QTextDocument &document, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    QList<QPixmap> m_pictures;
    QColor m_linkColour;
};

// The two pictures of document items, drawn: a green tick for a paid document, an amber clock
// for an unpaid one.
QPixmap DocumentStatePicture(bool unpaid, int size = 16);
