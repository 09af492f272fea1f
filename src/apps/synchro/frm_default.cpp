#include "frm_default.h"

#include "frm_about.h"

#include "core/device_folder.h"
#include "core/synchro_routines.h"

#include "common/folder_routines.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel *textLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// The picture beside the texts: a handheld with a synchronisation mark (the style's drive icon is
// only drawn small and left the column empty).
QPixmap HandheldPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(size * 0.20, size * 0.04, size * 0.52, size * 0.88);
    p.setPen(QPen(QColor(55, 60, 70), 2));
    p.setBrush(QColor(125, 135, 155));
    p.drawRoundedRect(body, size * 0.08, size * 0.08);
    const QRectF screen = body.adjusted(size * 0.06, size * 0.08, -size * 0.06, -size * 0.30);
    p.setPen(QPen(QColor(40, 45, 55), 1));
    p.setBrush(QColor(205, 228, 246));
    p.drawRect(screen);
    p.setPen(QPen(QColor(90, 120, 165), 2));
    for (int i = 0; i < 4; ++i) {
        const qreal y = screen.top() + screen.height() * (0.2 + 0.18 * i);
        p.drawLine(QPointF(screen.left() + 4, y), QPointF(screen.right() - 4 - (i % 2) * screen.width() * 0.3, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 85, 100));
    p.drawEllipse(QPointF(body.center().x(), body.bottom() - size * 0.13), size * 0.06, size * 0.06);
    const QRectF badge(size * 0.56, size * 0.56, size * 0.40, size * 0.40);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(55, 145, 70));
    p.drawEllipse(badge);
    const QRectF arc = badge.adjusted(size * 0.09, size * 0.09, -size * 0.09, -size * 0.09);
    p.setPen(QPen(Qt::white, qMax(2.0, size * 0.03), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(arc, 30 * 16, 140 * 16);
    p.drawArc(arc, 210 * 16, 140 * 16);
    return pixmap;
}

} // namespace

TfrmDefault::TfrmDefault(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDefault"));
    setWindowTitle(synchro::ApplicationTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto *outer = new QHBoxLayout(this);
    imgPicture = new QLabel;
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setPixmap(HandheldPicture(96));
    imgPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    imgPicture->setMinimumWidth(120);
    imgPicture->installEventFilter(this);
    outer->addWidget(imgPicture);

    auto *layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    lblHeader = textLabel(QStringLiteral("lblHeader"), QStringLiteral("Synchronizacja płatności"));
    QFont headerFont = lblHeader->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    lblHeader->setFont(headerFont);
    layout->addWidget(lblHeader);
    layout->addWidget(textLabel(QStringLiteral("lblDescription1"),
                                QStringLiteral("Ten program pozwoli Państwu na automatyczne pobranie płatności "
                                               "zapisanych na urządzeniu PocketPC i zapisanie ich w programie Kasomir.")));
    layout->addWidget(textLabel(QStringLiteral("lblDescription2"),
                                QStringLiteral("Proszę podłączyć urządzenie na którym zainstalowano przenośną wersję "
                                               "programu Kasomir i nacisnąć przycisk Synchronizuj. Pobrane płatności "
                                               "zostaną usunięte z urzadzenia i zapisane w programie.")));
    layout->addWidget(textLabel(QStringLiteral("lblDescription3"),
                                QStringLiteral("Transakcje pochodzące z urządzenia zostaną zaimportowane do domyślnego "
                                               "rachunku lub budżetu zdefiniowanego w programie.")));

    auto *folderRow = new QGridLayout;
    auto *folderLabel = textLabel(QStringLiteral("lblDeviceFolder"), QStringLiteral("Folder urządzenia przenośnego:"));
    txtDeviceFolder = new QLineEdit;
    txtDeviceFolder->setObjectName(QStringLiteral("txtDeviceFolder"));
    txtDeviceFolder->setReadOnly(true);
    folderLabel->setBuddy(txtDeviceFolder);
    btnDeviceFolder = new QPushButton(QStringLiteral("&Wybierz..."));
    btnDeviceFolder->setObjectName(QStringLiteral("btnDeviceFolder"));
    btnDeviceFolder->setAutoDefault(false);
    folderRow->addWidget(folderLabel, 0, 0, 1, 2);
    folderRow->addWidget(txtDeviceFolder, 1, 0);
    folderRow->addWidget(btnDeviceFolder, 1, 1);
    layout->addLayout(folderRow);

    lblSystemInfo = textLabel(QStringLiteral("lblSystemInfo"),
                              QStringLiteral("<a href=\"system-info\">Informacje o systemie</a>"));
    lblSystemInfo->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    layout->addWidget(lblSystemInfo);
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSynchronize = new QPushButton(QStringLiteral("&Synchronizuj"));
    btnSynchronize->setObjectName(QStringLiteral("btnSynchronize"));
    btnSynchronize->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("&Zamknij"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnSynchronize);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    connect(btnSynchronize, &QPushButton::clicked, this, &TfrmDefault::btnSynchronizeClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject); // Esc closes as well
    connect(btnDeviceFolder, &QPushButton::clicked, this, &TfrmDefault::btnDeviceFolderClick);
    connect(lblSystemInfo, &QLabel::linkActivated, this, &TfrmDefault::lblSystemInfoClick);

    m_deviceFolder = synchro::LoadDeviceFolder();
    txtDeviceFolder->setText(m_deviceFolder);

    setFixedSize(sizeHint().expandedTo(QSize(560, 340)));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmDefault::setDeviceFolder(const QString &folder)
{
    m_deviceFolder = folder;
    txtDeviceFolder->setText(folder);
    synchro::SaveDeviceFolder(folder);
}

QString TfrmDefault::localFolder() const { return DataHomeFolder(); }

void TfrmDefault::btnDeviceFolderClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Wybierz folder urządzenia przenośnego"),
                                                             m_deviceFolder);
    if (!folder.isEmpty())
        setDeviceFolder(folder);
}

void TfrmDefault::btnSynchronizeClick()
{
    if (m_deviceFolder.isEmpty())
        btnDeviceFolderClick();
    synchro::DeviceFolder device(m_deviceFolder);
    synchro::Synchronize(device, localFolder());
}

void TfrmDefault::imgPictureDblClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Wybierz plik importu"), localFolder(),
                                                      QStringLiteral("Pliki CSV (*.csv);;Wszystkie pliki (*)"));
    if (path.isEmpty())
        return;
    synchro::ReadChosenFile(path);
}

void TfrmDefault::lblSystemInfoClick()
{
    synchro::DeviceFolder device(m_deviceFolder);
    QList<synchro::SystemInfoRow> rows;
    if (!synchro::ReadSystemInformation(device, rows))
        return;
    TfrmAbout about(this);
    about.setRows(rows);
    about.exec();
}

bool TfrmDefault::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgPicture && event->type() == QEvent::MouseButtonDblClick) {
        imgPictureDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
