#include "dialog_header.h"

#include "core/shell/shell_context.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

QPixmap DialogPicture(const QString &name)
{
    for (const QString &suffix : {QStringLiteral(".bmp"), QStringLiteral(".png")}) {
        const QString path = Shell().picturesFolder + name + suffix;
        if (!Shell().picturesFolder.isEmpty() && QFileInfo(path).isFile()) {
            QPixmap picture(path);
            if (!picture.isNull())
                return picture;
        }
    }
    return QPixmap(QStringLiteral(":/pictures/") + name + QStringLiteral(".png"));
}

TDialogHeader::TDialogHeader(const QString &header, const QString &subheader, const QString &pictureName,
                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(header, this);
    title->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    title->setFont(bold);
    title->setStyleSheet(QStringLiteral("color: #1F3F6E;"));
    texts->addWidget(title);
    if (!subheader.isEmpty()) {
        auto *sub = new QLabel(subheader, this);
        sub->setObjectName(QStringLiteral("lblSubheader"));
        sub->setWordWrap(true);
        sub->setStyleSheet(QStringLiteral("color: #505A66;"));
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgHeader"));
    picture->setPixmap(DialogPicture(pictureName)); // a missing picture leaves the place empty
    row->addWidget(picture, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void TDialogHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xDF, 0xEF, 0xFD));
    p.fillRect(rect(), g);
    p.setPen(QColor(0xA9, 0xC4, 0xE3));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

TDialogFooter::TDialogFooter(QWidget *parent)
    : QWidget(parent), m_picture(DialogPicture(QStringLiteral("DialogFooter")))
{
    setObjectName(QStringLiteral("imgFooter"));
    setFixedHeight(6);
}

void TDialogFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        p.drawPixmap(rect(), m_picture);
        return;
    }
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0x1F, 0x3F, 0x6E));
    g.setColorAt(1, QColor(0xA9, 0xC4, 0xE3));
    p.fillRect(rect(), g);
}
