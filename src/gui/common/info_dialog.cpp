#include "info_dialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 460;
constexpr int kMinItemHeight = 20;
constexpr int kItemPadding = 6;
constexpr int kTextMargin = 4;

QRect WrappedTextRect(const QStyleOptionViewItem &option, const QString &text)
{
    const int width = qMax(1, option.rect.width() - 2 * kTextMargin);
    return option.fontMetrics.boundingRect(QRect(0, 0, width, 100000),
                                           Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
}

} // namespace

void TWrappedItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    const QRect area = opt.rect.adjusted(kTextMargin, kItemPadding / 2, -kTextMargin, -kItemPadding / 2);
    painter->drawText(area, Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

QSize TWrappedItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (const auto *view = qobject_cast<const QAbstractItemView *>(opt.widget))
        opt.rect.setWidth(view->viewport()->width());
    const int textHeight = WrappedTextRect(opt, opt.text).height();
    return QSize(opt.rect.width(), qMax(textHeight, kMinItemHeight) + kItemPadding);
}

TfrmInfoDialog::TfrmInfoDialog(const QString &title, const QString &text, const QString &detail,
                               const QString &secondDetail, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfoDialog"));
    setModal(true);
    const QString caption = title.trimmed();
    setWindowTitle(caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption);
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) {
        QFont tahoma(QStringLiteral("Tahoma"), font().pointSize());
        setFont(tahoma);
    }

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgPicture->setAlignment(Qt::AlignTop);
    top->addWidget(imgPicture);
    lblMessage = new QLabel(text, this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A line of text stands in the middle of the picture beside it.
    lblMessage->setMinimumHeight(32);
    top->addWidget(lblMessage, 1);
    layout->addLayout(top);

    lsvDetails = new QListWidget(this);
    lsvDetails->setObjectName(QStringLiteral("lsvDetails"));
    lsvDetails->setItemDelegate(new TWrappedItemDelegate(lsvDetails));
    lsvDetails->setWordWrap(true);
    lsvDetails->setTextElideMode(Qt::ElideNone);
    lsvDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lsvDetails->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lsvDetails->setResizeMode(QListView::Adjust);
    lsvDetails->setUniformItemSizes(false);
    lsvDetails->setVisible(false);
    layout->addWidget(lsvDetails, 1);
    // The short window keeps the message at the top, beside its picture; the list takes the room
    // when shown.
    layout->addStretch(0);

    auto *buttons = new QHBoxLayout;
    btnSend = new QPushButton(QStringLiteral("&Send"), this);
    btnSend->setObjectName(QStringLiteral("btnSend"));
    btnSend->setToolTip(QStringLiteral("Send this message"));
    btnSend->setVisible(false);
    btnSend->setAutoDefault(false);
    buttons->addWidget(btnSend);
    buttons->addStretch(1);
    btnDetails = new QPushButton(QStringLiteral("&Details"), this);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    buttons->addWidget(btnDetails);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    const bool hasDetails = !detail.isEmpty();
    if (hasDetails) {
        lsvDetails->addItem(detail);
        lsvDetails->addItem(secondDetail);
    }
    btnDetails->setEnabled(hasDetails);
    // Enter toggles the details; without details it closes.
    btnDetails->setDefault(hasDetails);
    btnDetails->setAutoDefault(hasDetails);
    btnClose->setDefault(!hasDetails);
    btnClose->setAutoDefault(!hasDetails);

    connect(btnDetails, &QPushButton::clicked, this, &TfrmInfoDialog::btnDetailsClick);
    connect(btnClose, &QPushButton::clicked, this, [this] { done(0); });

    // The short window holds the whole message, however long it is.
    lblMessage->setMinimumWidth(kDialogWidth - 80);
    m_shortHeight = qMax(kShortHeight, sizeHint().height());
    applyHeight();
    if (hasDetails)
        btnDetails->setFocus(Qt::OtherFocusReason);
    else
        btnClose->setFocus(Qt::OtherFocusReason);
}

void TfrmInfoDialog::applyHeight()
{
    lsvDetails->setVisible(m_expanded);
    const int height = m_expanded ? m_shortHeight + (kExpandedHeight - kShortHeight) : m_shortHeight;
    setFixedSize(kDialogWidth, height);
    if (m_expanded)
        lsvDetails->doItemsLayout();
}

void TfrmInfoDialog::btnDetailsClick()
{
    if (!btnDetails->isEnabled())
        return;
    m_expanded = !m_expanded;
    applyHeight();
}

void TfrmInfoDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        done(0);
        return;
    }
    QDialog::keyPressEvent(event);
}

int TfrmInfoDialog::execute(const QString &title, const QString &text, const QString &detail,
                            const QString &secondDetail, QWidget *parent)
{
    TfrmInfoDialog dialog(title, text, detail, secondDetail, parent);
    dialog.exec();
    return 0;
}
