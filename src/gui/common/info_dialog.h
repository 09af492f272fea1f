#pragma once
// The information window of ShowInfoDialog: a title, a message line and, when given, a details
// list (typically the error text and the statement) shown on demand.

#include <QDialog>
#include <QStyledItemDelegate>

class QLabel;
class QListWidget;
class QPushButton;

// Draws every item word-wrapped; an item is as high as its wrapped text, at least 20, plus 6.
class TWrappedItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class TfrmInfoDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShortHeight = 120;
    static constexpr int kExpandedHeight = 304;

    TfrmInfoDialog(const QString &title, const QString &text, const QString &detail,
                   const QString &secondDetail, QWidget *parent = nullptr);

    bool expanded() const { return m_expanded; }
    // Shows the dialog modally; always 0.
    static int execute(const QString &title, const QString &text, const QString &detail,
                       const QString &secondDetail, QWidget *parent = nullptr);

public slots:
    void btnDetailsClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyHeight();

    QLabel *imgPicture = nullptr;
    QLabel *lblMessage = nullptr;
    QListWidget *lsvDetails = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnDetails = nullptr;
    QPushButton *btnSend = nullptr;
    bool m_expanded = false;
    int m_shortHeight = kShortHeight;
};
