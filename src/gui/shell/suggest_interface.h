#pragma once
// TfrmSuggestInterface: "Zgłaszanie poprawki", a problem report, suggestion, question or remark
// sent by e-mail with the diagnostic lines (core/shell/report_routines.h). The mail goes out on a
// worker thread while the window waits, so the program keeps painting; a failure keeps the window.

#include "core/shell/report_routines.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui
{
class TfrmSuggestInterface;
}

class TfrmSuggestInterface : public QDialog
{
    Q_OBJECT
public:
    // transport empty: libcurl's SMTP with the settings of the file.
    using TransportFactory = std::function<std::unique_ptr<IMailTransport>(const MailSettings &)>;
    explicit TfrmSuggestInterface(QWidget *parent = nullptr, TransportFactory transport = {});
    ~TfrmSuggestInterface() override;

    ReportForm form() const;
    void setMailSettings(const MailSettings &settings) { m_settings = settings; }

public slots:
    void btnSendClick();

private:
    std::unique_ptr<Ui::TfrmSuggestInterface> ui;
    TransportFactory m_transport;
    MailSettings m_settings;
    bool m_sending = false;
};

// "Prześlij sugestię": the window, modal.
void ShowSuggestion(QWidget *parent = nullptr);
