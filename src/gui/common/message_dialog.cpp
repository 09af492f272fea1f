#include "message_dialog.h"

#include "common/message_routines.h"
#include "common/shell_routines.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>

#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

namespace {
// The message box: its least size, and the room the rest of the dialog takes on the screen.
constexpr int kMessageWidth = 320;
constexpr int kMessageHeight = 90;
constexpr int kDialogChrome = 220;

QString g_supportAddress;

// Button texts of the dialogs.
const QString kOK = QStringLiteral("OK");
const QString kYes = QStringLiteral("Tak");
const QString kNo = QStringLiteral("Nie");
const QString kCancel = QStringLiteral("Anuluj");
const QString kCopy = QStringLiteral("Kopiuj");
const QString kSend = QStringLiteral("Wyślij");
const QString kClose = QStringLiteral("Zamknij");

QString HeaderOf(int kind)
{
    switch (kind) {
    case mkMessage: return QStringLiteral("zwróć uwagę, komunikat");
    case mkInformation: return QStringLiteral("zwróć uwagę, potwierdzenie");
    case mkQuestion: return QStringLiteral("zwróć uwagę, zapytanie");
    case mkWarning: return QStringLiteral("zwróć uwagę, ostrzeżenie");
    default: return QString();
    }
}

QStyle::StandardPixmap PictureOf(int kind)
{
    switch (kind) {
    case mkInformation: return QStyle::SP_MessageBoxInformation;
    case mkQuestion: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxWarning;
    }
}

} // namespace

void SetSupportAddress(const QString &address) { g_supportAddress = address.trimmed(); }

QString SupportAddress() { return g_supportAddress; }

QUrl SupportMailUrl(const QString &address, const QString &subject, const QString &body)
{
    QString to = address.trimmed();
    if (to.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        to = to.mid(7);
    if (to.isEmpty())
        return QUrl();
    // Mail handlers expect CR LF line breaks in a mailto body.
    QString lines = body;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(to, "@") +
                               "?subject=" + QUrl::toPercentEncoding(subject) +
                               "&body=" + QUrl::toPercentEncoding(lines);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

TfrmMessageDialog::TfrmMessageDialog(const QString &title, const QString &text, int kind, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_kind(kind), m_title(title), m_text(text)
{
    setObjectName(QStringLiteral("frmMessageDialog"));
    setWindowTitle(title);
    setModal(true);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pnlFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto *layout = new QVBoxLayout(frame);

    // Title line: title, the drop-down menu and the close button.
    auto *titleLine = new QHBoxLayout;
    lblTitle = new QLabel(title, frame);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    titleLine->addWidget(lblTitle, 1);

    mnuMessage = new QMenu(this);
    mnuMessage->setObjectName(QStringLiteral("mnuMessage"));
    QAction *popCopy = mnuMessage->addAction(kCopy, this, &TfrmMessageDialog::popCopyClick);
    popCopy->setObjectName(QStringLiteral("popCopy"));
    QAction *popSend = mnuMessage->addAction(kSend, this, &TfrmMessageDialog::popSendClick);
    popSend->setObjectName(QStringLiteral("popSend"));
    popSend->setEnabled(!g_supportAddress.isEmpty());
    mnuMessage->addSeparator();
    QAction *popClose = mnuMessage->addAction(kClose, this, &TfrmMessageDialog::reject);
    popClose->setObjectName(QStringLiteral("popClose"));

    btnMenu = new QToolButton(frame);
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setArrowType(Qt::DownArrow);
    btnMenu->setAutoRaise(true);
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    btnMenu->setMenu(mnuMessage);
    btnMenu->setFocusPolicy(Qt::NoFocus);
    titleLine->addWidget(btnMenu);

    btnClose = new QToolButton(frame);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    btnClose->setAutoRaise(true);
    btnClose->setToolTip(kClose);
    btnClose->setFocusPolicy(Qt::NoFocus);
    connect(btnClose, &QToolButton::clicked, this, &TfrmMessageDialog::reject);
    titleLine->addWidget(btnClose);
    layout->addLayout(titleLine);

    // Header line and picture of the kind, then the text.
    const QString header = HeaderOf(kind);
    auto *body = new QHBoxLayout;
    imgPicture = new QLabel(frame);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    if (!header.isEmpty())
        imgPicture->setPixmap(style()->standardIcon(PictureOf(kind)).pixmap(32, 32));
    imgPicture->setVisible(!header.isEmpty());
    body->addWidget(imgPicture);

    auto *column = new QVBoxLayout;
    lblHeader = new QLabel(header, frame);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setVisible(!header.isEmpty());
    column->addWidget(lblHeader);

    txtMessage = new QPlainTextEdit(frame);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setPlainText(text);
    txtMessage->setReadOnly(true);
    // No caret and no focus: the keys belong to the buttons; the text is copied through the menu.
    txtMessage->setTextInteractionFlags(Qt::NoTextInteraction);
    txtMessage->setFocusPolicy(Qt::NoFocus);
    txtMessage->setFont(QFont(QStringLiteral("Tahoma"), 10));
    txtMessage->setFrameShape(QFrame::NoFrame);
    txtMessage->viewport()->setCursor(Qt::ArrowCursor);
    {
        // The box grows with its text, first in height, then in width, up to what the screen
        // holds; only a text longer than the screen scrolls.
        const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const int widest = qMax(kMessageWidth, room.width() * 2 / 3);
        const int highest = qMax(kMessageHeight, room.height() - kDialogChrome);
        QTextDocument laidOut;
        laidOut.setDefaultFont(txtMessage->font());
        laidOut.setDocumentMargin(txtMessage->document()->documentMargin());
        laidOut.setPlainText(text);
        const int frame = 2 * txtMessage->frameWidth() + 4;
        auto neededAt = [&](int width) {
            laidOut.setTextWidth(width - frame);
            // A line to spare: the plain-text box lays lines out a little higher than the document.
            return int(std::ceil(laidOut.size().height())) + frame + txtMessage->fontMetrics().lineSpacing();
        };
        int width = kMessageWidth;
        while (neededAt(width) > highest && width < widest)
            width = qMin(widest, width + 80);
        txtMessage->setMinimumSize(width, qBound(kMessageHeight, neededAt(width), highest));
    }
    column->addWidget(txtMessage, 1);
    body->addLayout(column, 1);
    layout->addLayout(body, 1);

    // Buttons of the kind, left to right.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    layout->addLayout(buttons);
    const auto add = [&](const QString &name, const QString &caption) {
        QPushButton *b = addButton(name, caption);
        buttons->addWidget(b);
        return b;
    };
    switch (kind) {
    case mkMessage:
    case mkInformation:
        m_default = add(QStringLiteral("btnOK"), kOK);
        break;
    case mkQuestion:
        add(QStringLiteral("btnNo"), kNo);
        m_default = add(QStringLiteral("btnYes"), kYes);
        break;
    case mkWarning:
        add(QStringLiteral("btnCancel"), kCancel);
        add(QStringLiteral("btnNo"), kNo);
        m_default = add(QStringLiteral("btnYes"), kYes);
        break;
    default:
        break;
    }
    if (m_default)
        m_default->setDefault(true);
    resize(minimumSizeHint());

    for (QWidget *w : {static_cast<QWidget *>(frame), static_cast<QWidget *>(lblTitle),
                       static_cast<QWidget *>(lblHeader), static_cast<QWidget *>(imgPicture),
                       txtMessage->viewport()})
        watchForDrag(w);
}

QPushButton *TfrmMessageDialog::addButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, &TfrmMessageDialog::buttonClick);
    m_buttons.append(button);
    return button;
}

int TfrmMessageDialog::resultForCaption(const QString &caption)
{
    const QString c = QString(caption).remove(u'&');
    if (c.compare(kOK, Qt::CaseInsensitive) == 0)
        return mrOk;
    if (c.compare(kYes, Qt::CaseInsensitive) == 0)
        return mrYes;
    if (c.compare(kNo, Qt::CaseInsensitive) == 0)
        return mrNo;
    return mrCancel;
}

int TfrmMessageDialog::escapeResult() const
{
    switch (m_kind) {
    case mkMessage:
    case mkInformation: return mrOk;
    case mkQuestion: return mrNo;
    default: return mrCancel;
    }
}

void TfrmMessageDialog::buttonClick()
{
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        done(resultForCaption(button->text()));
}

void TfrmMessageDialog::reject() { done(mrCancel); }

void TfrmMessageDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        done(escapeResult());
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmMessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_default)
        m_default->setFocus(Qt::OtherFocusReason);
}

void TfrmMessageDialog::watchForDrag(QWidget *widget) { widget->installEventFilter(this); }

bool TfrmMessageDialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // The window system moves the window where it can; elsewhere the dialog follows the mouse.
        if (windowHandle() && windowHandle()->startSystemMove())
            return true;
        m_dragging = true;
        m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            move(mouse->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmMessageDialog::popCopyClick()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_text);
}

void TfrmMessageDialog::popSendClick()
{
    const QUrl url = SupportMailUrl(g_supportAddress, m_title, m_text);
    if (url.isValid() && !url.isEmpty())
        OpenDesktopUrl(url);
}

int TfrmMessageDialog::execute(const QString &title, const QString &text, int kind, QWidget *parent)
{
    TfrmMessageDialog dialog(title, text, kind, parent);
    return dialog.exec();
}
