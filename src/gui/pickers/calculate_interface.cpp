#include "calculate_interface.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The close button's picture: a green tick.
QIcon tickIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x2e, 0x8b, 0x36), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path;
    path.moveTo(3, 8.5);
    path.lineTo(6.5, 12);
    path.lineTo(13, 4);
    painter.drawPath(path);
    return QIcon(picture);
}

} // namespace

TfrmCalculateInterface::TfrmCalculateInterface(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalculateInterface"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Kalkulator"));
    setFocusPolicy(Qt::StrongFocus);

    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(6, 6, 6, 6);
    frame->setSpacing(4);

    auto *top = new QHBoxLayout;
    m_lblDisplay = new QLabel(this);
    m_lblDisplay->setObjectName(QStringLiteral("lblDisplay"));
    m_lblDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblDisplay->setFrameShape(QFrame::StyledPanel);
    m_lblDisplay->setFrameShadow(QFrame::Sunken);
    m_lblDisplay->setAutoFillBackground(true);
    QPalette palette = m_lblDisplay->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_lblDisplay->setPalette(palette);
    QFont font = m_lblDisplay->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    m_lblDisplay->setFont(font);
    m_lblDisplay->setMinimumHeight(28);
    m_lblDisplay->setMinimumWidth(150);
    m_lblDisplay->setTextInteractionFlags(Qt::NoTextInteraction);
    top->addWidget(m_lblDisplay, 1);
    m_btnClose = new QToolButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setIcon(tickIcon());
    m_btnClose->setToolTip(QStringLiteral("Wstaw wynik"));
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setAutoRaise(true);
    m_btnClose->setMinimumSize(28, 28);
    connect(m_btnClose, &QToolButton::clicked, this, &TfrmCalculateInterface::btnCloseClick);
    top->addWidget(m_btnClose);
    frame->addLayout(top);

    auto *keys = new QGridLayout;
    keys->setSpacing(3);
    struct Key {
        const char *caption;
        const char *name;
        char key;
        int row;
        int column;
    };
    static const Key layout[] = {
        {"7", "btnDigit7", '7', 0, 0}, {"8", "btnDigit8", '8', 0, 1}, {"9", "btnDigit9", '9', 0, 2},
        {"/", "btnDivide", ':', 0, 3}, {"4", "btnDigit4", '4', 1, 0}, {"5", "btnDigit5", '5', 1, 1},
        {"6", "btnDigit6", '6', 1, 2}, {"x", "btnMultiply", 'x', 1, 3}, {"1", "btnDigit1", '1', 2, 0},
        {"2", "btnDigit2", '2', 2, 1}, {"3", "btnDigit3", '3', 2, 2}, {"-", "btnSubtract", '-', 2, 3},
        {"0", "btnDigit0", '0', 3, 0}, {".", "btnSeparator", '.', 3, 1}, {"=", "btnEquals", '=', 3, 2},
        {"+", "btnAdd", '+', 3, 3},
    };
    for (const Key &k : layout)
        keys->addWidget(addKey(QString::fromLatin1(k.caption), k.name, QChar::fromLatin1(k.key)), k.row, k.column);
    keys->addWidget(addKey(QStringLiteral("C"), "btnClear", u'C'), 4, 0, 1, 4);
    frame->addLayout(keys);

    setStyleSheet(QStringLiteral("TfrmCalculateInterface { border: 1px solid #7a7a7a; background: #f0f0f0; }"));
    showDisplay();
}

QPushButton *TfrmCalculateInterface::addKey(const QString &caption, const char *name, QChar key)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // The pop-up reads the keyboard itself; buttons never take the focus (nor Enter).
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setMinimumSize(34, 26);
    connect(button, &QPushButton::clicked, this, [this, key] { pressKey(key); });
    return button;
}

void TfrmCalculateInterface::setDisplay(const QString &text)
{
    m_calculator.setDisplay(text);
    showDisplay();
}

void TfrmCalculateInterface::pressKey(QChar key)
{
    m_calculator.pressKey(key);
    showDisplay();
}

void TfrmCalculateInterface::showDisplay() { m_lblDisplay->setText(m_calculator.display()); }

void TfrmCalculateInterface::btnCloseClick() { accept(); }

void TfrmCalculateInterface::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressKey(u'=');
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && m_calculator.pressKey(text.at(0))) {
        showDisplay();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmCalculateInterface::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TfrmCalculateInterface::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void TfrmCalculateInterface::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
