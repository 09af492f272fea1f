#pragma once
// THtmlListBox: a list whose items are HTML-formatted texts beginning with "<:%d:>" (the key of
// their row). Items are drawn as rich text (paragraph alignment, bold, underline, pictures by
// index "idx:N"); a click on a link reports its target.

#include <QListWidget>
#include <QPixmap>
#include <QStringList>

class THtmlListBox : public QListWidget {
    Q_OBJECT
public:
    explicit THtmlListBox(QWidget *parent = nullptr);

    // Replaces the items (the full texts, key prefix included).
    void setItems(const QStringList &items);
    QStringList items() const;
    // The full text of a row, key prefix included.
    QString itemText(int row) const;
    // Pictures for "idx:0", "idx:1", ...
    void setImages(const QList<QPixmap> &images);
    const QList<QPixmap> &images() const { return m_images; }

    // The link target at a point of the viewport; empty when there is none.
    QString anchorAt(const QPoint &viewportPos) const;
    // The HTML drawn for an item: the text without its key prefix.
    static QString displayHtml(const QString &item);

signals:
    void anchorClicked(const QString &target);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QPixmap> m_images;
};
