#include "about_dialog.h"

#include "core/shell/app_version.h"
#include "gui/shell/shell_pictures.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAboutInterface::TfrmAboutInterface(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutInterface"));
    QString title = QApplication::applicationDisplayName();
    if (title.isEmpty())
        title = QStringLiteral("Kasomir");
    setWindowTitle(QStringLiteral("Veltaro ") + title);
    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(DrawShellIcon(QStringLiteral("kasomir"), 48));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto *name = new QLabel(QStringLiteral("<b style='font-size:15pt; color:#1F3F6E'>Kasomir</b><br>Veltaro"), this);
    head->addWidget(name, 1);
    layout->addLayout(head);
    auto *form = new QFormLayout;
    auto *installed = new QLineEdit(KasomirVersion(), this);
    installed->setObjectName(QStringLiteral("txtVersion"));
    installed->setReadOnly(true);
    form->addRow(QStringLiteral("Zainstalowana wersja:"), installed);
    auto *available = new QLineEdit(this);
    available->setObjectName(QStringLiteral("txtUpdate"));
    available->setReadOnly(true);
    form->addRow(QStringLiteral("Dostępna aktualizacja:"), available);
    layout->addLayout(form);
    auto *notice = new QPlainTextEdit(this);
    notice->setObjectName(QStringLiteral("memLegal"));
    notice->setReadOnly(true);
    notice->setTextInteractionFlags(Qt::NoTextInteraction);
    notice->setPlainText(QStringLiteral("Kasomir — program do prowadzenia finansów domu i małej firmy.\n\n"
                                        "Program jest chroniony prawem autorskim. Kopiowanie i rozpowszechnianie "
                                        "programu bez zgody producenta jest zabronione."));
    notice->setMaximumHeight(110);
    layout->addWidget(notice);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Zamknij"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(400);
}
