#include "suggest_interface.h"

#include "ui_suggest_interface.h"

#include "common/message_routines.h"
#include "core/shell/app_version.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <thread>

TfrmSuggestInterface::TfrmSuggestInterface(QWidget *parent, TransportFactory transport)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmSuggestInterface>()), m_transport(std::move(transport)),
      m_settings(LoadMailSettings())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSuggestInterface"));
    ui->txtVersion->setText(KasomirVersion());
    ui->cboType->addItems(ReportTypes());
    ui->cboType->setCurrentIndex(-1);
    ui->cboType->setEditText(QString());
    connect(ui->btnSend, &QPushButton::clicked, this, &TfrmSuggestInterface::btnSendClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSuggestInterface::~TfrmSuggestInterface() = default;

ReportForm TfrmSuggestInterface::form() const
{
    return {ui->txtName->text(), ui->txtEmail->text(), ui->cboType->currentText(),
            ui->txtComment->toPlainText()};
}

void TfrmSuggestInterface::btnSendClick()
{
    if (m_sending)
        return;
    const ReportForm f = form();
    const ReportCheck check = CheckReportForm(f);
    if (!check.ok) {
        ShowMessageDialog(ReportCheckTitle(), check.message, mkMessage);
        return;
    }
    m_sending = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<IMailTransport> transport =
        m_transport ? m_transport(m_settings) : std::make_unique<TCurlMailTransport>(m_settings);
    ReportSendResult result;
    if (!transport) {
        result.state = ReportSendState::ClientFailed;
        result.errorText = QStringLiteral("Utworzenie klienta poczty jest niemożliwe.");
    } else {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const ReportDiagnostics diagnostics = CollectReportDiagnostics(
            App().profile, screen ? screen->size() : QSize(), transport->available());
        const ReportMessage message = BuildReportMessage(f, diagnostics, m_settings, QDate::currentDate());
        // The exchange with the server runs beside the window, which waits here.
        setEnabled(false);
        QEventLoop loop;
        bool finished = false;
        std::thread worker([&] {
            result = SendReportMessage(message, m_settings, *transport);
            QMetaObject::invokeMethod(
                &loop,
                [&] {
                    finished = true;
                    loop.quit();
                },
                Qt::QueuedConnection);
        });
        while (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker.join();
        setEnabled(true);
    }
    QGuiApplication::restoreOverrideCursor();
    m_sending = false;
    if (result.state != ReportSendState::Sent) {
        const SupportNotice n = ReportSendFailureNotice(result);
        ShowInfoDialog(n.title, n.text, n.detail, n.secondDetail);
        return;
    }
    AssistantAnimate(QStringLiteral("Announce"));
    ShowMessageDialog(ReportSentTitle(), ReportSentText(), mkMessage);
    accept();
}

void ShowSuggestion(QWidget *parent)
{
    TfrmSuggestInterface window(parent);
    window.exec();
}
