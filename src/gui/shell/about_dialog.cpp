#include "about_dialog.h"

#include "common/message_routines.h"
#include "core/shell/app_version.h"
#include "core/shell/shell_seams.h"
#include "core/shell/update_routines.h"
#include "gui/shell/shell_pictures.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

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
    installed->installEventFilter(this);
    m_installed = installed;
    form->addRow(QStringLiteral("Zainstalowana wersja:"), installed);
    auto *available = new QLineEdit(AvailableUpdateVersion(), this);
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

    auto *test = new QAction(QStringLiteral("Testuj integrację z raportowaniem"), this);
    test->setObjectName(QStringLiteral("popTestReport"));
    connect(test, &QAction::triggered, this, [this] { popTestReportClick(); });
    addAction(test);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TfrmAboutInterface::popTestReportClick()
{
    throw std::out_of_range("This is a beta test error message");
}

bool TfrmAboutInterface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_installed && event->type() == QEvent::MouseButtonDblClick) {
        ShowMessageDialog(QStringLiteral("Szczegolowe informacje"),
                          QFileInfo(QCoreApplication::applicationFilePath()).fileName() + u':' +
                              KasomirVersion(),
                          mkMessage);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAboutInterface::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmAboutInterface::done(int result)
{
    AssistantAnimate(QStringLiteral("blink"));
    QDialog::done(result);
}
