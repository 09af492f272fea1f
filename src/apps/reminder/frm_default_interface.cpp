#include "frm_default_interface.h"

#include "reminder_list_delegate.h"
#include "reminder_pictures.h"

#include "common/message_routines.h"
#include "core/planning/restriction_routines.h"
#include "core/reminder/autorun_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace reminder {

namespace {

constexpr int kClientWidth = 382;
constexpr int kClientHeight = 359;

} // namespace

TfrmDefaultInterface::TfrmDefaultInterface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDefaultInterface"));
    setWindowTitle(ReminderCaption());
    // A fixed border with the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    setAutoFillBackground(true);

    m_imgHeader = new QLabel(this);
    m_imgHeader->setObjectName(QStringLiteral("imgHeader"));
    m_imgHeader->setGeometry(0, 0, kHeaderSize.width(), kHeaderSize.height());

    m_lblHeader1 = new QLabel(QStringLiteral("Ograniczenia i płatności do uregulowania:"), m_imgHeader);
    m_lblHeader1->setObjectName(QStringLiteral("lblHeader1"));
    QFont bold = font;
    bold.setBold(true);
    m_lblHeader1->setFont(bold);
    m_lblHeader1->move(14, 12);
    m_lblHeader1->adjustSize();

    m_lblHeader2 = new QLabel(QStringLiteral("Poniższe wpisy wymagają Twojej uwagi"), m_imgHeader);
    m_lblHeader2->setObjectName(QStringLiteral("lblHeader2"));
    m_lblHeader2->move(26, 30);
    m_lblHeader2->adjustSize();

    m_lsvDocument = new QListWidget(this);
    m_lsvDocument->setObjectName(QStringLiteral("lsvDocument"));
    m_lsvDocument->setGeometry(9, 60, 365, 245);
    m_lsvDocument->setFrameShape(QFrame::NoFrame);
    m_lsvDocument->setSortingEnabled(false);
    m_lsvDocument->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lsvDocument->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lsvDocument->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lsvDocument->setUniformItemSizes(false);
    m_lsvDocument->setWordWrap(true);
    m_delegate = new TReminderListDelegate(m_lsvDocument);
    m_delegate->setPictures({ListPicture(0), ListPicture(1)});
    m_lsvDocument->setItemDelegate(m_delegate);
    connect(m_delegate, &TReminderListDelegate::anchorClicked, this, &TfrmDefaultInterface::lsvDocumentAnchorClick);
    m_lsvDocument->viewport()->setMouseTracking(true);
    m_lsvDocument->viewport()->installEventFilter(this);

    m_imgFooter = new QLabel(this);
    m_imgFooter->setObjectName(QStringLiteral("imgFooter"));
    m_imgFooter->setGeometry(0, kClientHeight - kFooterSize.height(), kFooterSize.width(), kFooterSize.height());

    m_chkAutorun = new QCheckBox(QStringLiteral("&Uruchamiaj na starcie systemu"), m_imgFooter);
    m_chkAutorun->setObjectName(QStringLiteral("chkAutorun"));
    m_chkAutorun->move(10, 13);
    m_chkAutorun->adjustSize();
    // Every change of state, by the user or by FormShow, writes or removes the entry.
    connect(m_chkAutorun, &QCheckBox::toggled, this, &TfrmDefaultInterface::chkAutorunClick);

    m_btnOpen = new QPushButton(QStringLiteral("Uruchom"), m_imgFooter);
    m_btnOpen->setObjectName(QStringLiteral("btnOpen"));
    m_btnOpen->setGeometry(220, 10, 75, 25);
    m_btnOpen->setDefault(true);
    connect(m_btnOpen, &QPushButton::clicked, this, &TfrmDefaultInterface::btnOpenClick);

    m_btnClose = new QPushButton(QStringLiteral("Zamknij"), m_imgFooter);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setGeometry(299, 10, 75, 25);
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmDefaultInterface::btnCloseClick);

    setTabOrder(m_chkAutorun, m_btnOpen);
    setTabOrder(m_btnOpen, m_btnClose);
    setTabOrder(m_btnClose, m_lsvDocument);

    // Centred on the desktop.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
}

bool TfrmDefaultInterface::FormCreate(const QDate &today)
{
    ReadProfileName();
    LoadPictures();
    QString error;
    if (!ConnectReminderDatabase(&error)) {
        ShowMessageDialog(ReminderConnectionFailureTitle(), ReminderConnectionFailureText(error), mkMessage);
        return false;
    }
    ShowItems(today);
    return true;
}

void TfrmDefaultInterface::ReadProfileName()
{
    m_profile = ReminderProfileName();
    App().profile = m_profile;
}

void TfrmDefaultInterface::LoadPictures()
{
    m_imgHeader->setPixmap(HeaderPicture());
    m_imgFooter->setPixmap(FooterPicture());
}

void TfrmDefaultInterface::ShowItems(const QDate &today)
{
    m_list = BuildReminderList(m_profile, today);
    m_lsvDocument->setUpdatesEnabled(false);
    m_lsvDocument->clear();
    for (const QString &item : std::as_const(m_list.items)) {
        auto *row = new QListWidgetItem(item, m_lsvDocument);
        row->setData(Qt::UserRole, RestrictionItemID(item));
    }
    m_lsvDocument->setUpdatesEnabled(true);
}

QStringList TfrmDefaultInterface::items() const
{
    QStringList texts;
    for (int i = 0; i < m_lsvDocument->count(); ++i)
        texts << m_lsvDocument->item(i)->text();
    return texts;
}

void TfrmDefaultInterface::FormShow()
{
    // Checking by code writes the entry again with this program's path; clearing a clear box
    // changes nothing.
    m_chkAutorun->setChecked(IsAutorunEnabled());
}

void TfrmDefaultInterface::chkAutorunClick(bool checked)
{
    // As with a registry key that does not open, a failure passes without a message.
    SetAutorun(checked, ReminderProgramPath());
}

void TfrmDefaultInterface::btnOpenClick()
{
    StartKasomir();
    close();
}

void TfrmDefaultInterface::btnCloseClick()
{
    if (!m_chkAutorun->isChecked())
        ShowMessageDialog(ReminderCloseNoticeTitle(), ReminderCloseNoticeText(), mkMessage);
    close();
}

void TfrmDefaultInterface::lsvDocumentAnchorClick(const QString &href)
{
    if (IsProgramOpenAnchor(href))
        btnOpenClick();
}

bool TfrmDefaultInterface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lsvDocument->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = m_lsvDocument->indexAt(pos);
        QString href;
        if (index.isValid()) {
            QStyleOptionViewItem option;
            option.initFrom(m_lsvDocument->viewport());
            option.font = m_lsvDocument->font();
            option.widget = m_lsvDocument;
            option.rect = m_lsvDocument->visualRect(index);
            href = m_delegate->anchorAt(option, index, pos);
        }
        if (href.isEmpty())
            m_lsvDocument->viewport()->unsetCursor();
        else
            m_lsvDocument->viewport()->setCursor(Qt::PointingHandCursor);
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmDefaultInterface::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        m_btnClose->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the focused button, otherwise the default one.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            m_btnOpen->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace reminder
